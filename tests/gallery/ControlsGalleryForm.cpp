#include "ControlsGalleryForm.h"

#include "Common/Audio/Core/MardoBox.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "Common/Audio/Processing/Delay.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/PanWidget.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/RotaryValueWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/WidgetWithValue.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "bench/EngineBenchGround.h"
#include "kit/MessagePump.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
const QColor kPanel(43, 45, 49);

// Gives every object on the bus its turn: messages, then ticks, until the links are made and the values set.
void Settle(cMardoBox& engine, int ticks)
{
    EngineBench::LinkEverything();
    for (int i = 0; i < ticks; ++i)
    {
        PostActionTick();
        DrainMessages(1000000);
        engine.ServiceUSB();
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

// A caption above a control.
void Caption(QWidget* form, const QString& text, const QRect& rect)
{
    auto* caption = new cTextDisplay(text, SharedTextStyle(TEXT_STYLE_ARIAL_9_WHITE), form);
    caption->setGeometry(rect);
}

// A form with a dark panel behind its controls.
class cGalleryPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(24, 25, 28));
        painter.setPen(QColor(70, 72, 78));
        painter.setBrush(kPanel);
        painter.drawRoundedRect(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), 5, 5);
    }
};

// The picture set of an image knob as an effect panel supplies one, drawn here in the console look: a dark disc
// in a ring (orange while attached), a grey veil when disabled, and a pointer that is a short bright tick near the
// rim, so that the value texts over the knob's middle stay clear. The tick is drawn pointing down; turned by 45
// degrees it starts at the lower left, 135 steps of 2 degrees take it round to the lower right.
const sRotaryImages& GalleryKnobImages()
{
    static const sRotaryImages images = [] {
        constexpr int kSize = 80;
        constexpr int kPointer = 64;
        const auto disc = [](const QColor& ring) {
            QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            QLinearGradient shade(0, 4, 0, kSize - 4);
            shade.setColorAt(0.0, QColor(92, 94, 100));
            shade.setColorAt(1.0, QColor(38, 39, 43));
            painter.setPen(QPen(ring, 3));
            painter.setBrush(shade);
            painter.drawEllipse(QRectF(4.5, 4.5, kSize - 9, kSize - 9));
            QLinearGradient face(0, 12, 0, kSize - 12);
            face.setColorAt(0.0, QColor(52, 53, 58));
            face.setColorAt(1.0, QColor(26, 27, 30));
            painter.setPen(QPen(QColor(110, 112, 118), 1));
            painter.setBrush(face);
            painter.drawEllipse(QRectF(12.5, 12.5, kSize - 25, kSize - 25));
            return image;
        };
        QImage veil(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        veil.fill(Qt::transparent);
        {
            QPainter painter(&veil);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(60, 60, 60, 170));
            painter.drawEllipse(QRectF(4, 4, kSize - 8, kSize - 8));
        }
        QImage pointer(kPointer, kPointer, QImage::Format_ARGB32_Premultiplied);
        pointer.fill(Qt::transparent);
        {
            QPainter painter(&pointer);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(0, 0, 0, 128), 6, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(kPointer / 2.0, kPointer - 6.0), QPointF(kPointer / 2.0, kPointer - 14.0));
            painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(kPointer / 2.0, kPointer - 6.0), QPointF(kPointer / 2.0, kPointer - 14.0));
        }
        return sRotaryImages{disc(QColor(20, 20, 22)), disc(QColor(255, 165, 0)), veil, pointer, 135, 45,
                             (kSize - kPointer) / 2, (kSize - kPointer) / 2, 2};
    }();
    return images;
}

// A value-setting object: sets engine parameters as another unit would.
class cGallerySetter : public EngineBench::cSceneRequester
{
};

QString Save(QWidget* widget, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    widget->grab().save(path);
    return path;
}
} // namespace

QStringList RenderControlsGallery(const QString& folder)
{
    QStringList written;
    if (!QDir().mkpath(folder))
    {
        std::fprintf(stderr, "ControlsGallery: cannot make %s\n", qPrintable(folder));
        return written;
    }
    cComponentManagers::SetExternalControllerQuery([] { return true; });
    // The engine's TCP MIDI server takes a free port, so the gallery runs beside a console.
    cTCPMidiServerThread::SetDefaultPort(0);
    EngineBench::cGround ground;
    auto engine = std::make_unique<cMardoBox>(nullptr, APPLICATION_MODE_CONSOLE);
    if (engine->GetStatus() != cMardoBox::STATUS_STARTED)
    {
        std::fprintf(stderr, "ControlsGallery: the engine did not start\n");
        return written;
    }
    Settle(*engine, 4);
    {
        const sKivCCFormat samples{0, 0, 0};
        auto form = std::make_unique<cGalleryPanel>();
        form->resize(560, 420);

        // Value widgets on the delays of inputs 1 to 6.
        const char* captions[] = {"Plain", "Value bar", "Compact", "Padded", "Attached", "Disabled"};
        const UWORD delays[] = {480, 1200, 2400, 96, 3600, 4000};
        for (int i = 0; i < 6; ++i)
        {
            const QRect place(20 + (i % 3) * 130, 40 + (i / 3) * 90, 110, 44);
            Caption(form.get(), captions[i], QRect(place.left(), place.top() - 18, place.width(), 16));
            const int layout = i == 2 ? cValueWidget::LAYOUT_COMPACT : (i == 0 ? cValueWidget::LAYOUT_PLAIN
                                                                                : cValueWidget::LAYOUT_VALUE_BAR);
            cValueWidget* widget = i == 3 ? new cPaddedValueWidget(SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE), layout,
                                                                   form.get())
                                          : new cValueWidget(SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE), layout,
                                                             form.get());
            if (i == 3)
            {
                static_cast<cPaddedValueWidget*>(widget)->SetPadding(4, false);
            }
            widget->setGeometry(place);
            const std::string name = "Gallery Delay " + std::to_string(i);
            auto* wrapper = new cUserControlDriverWrapper(samples, widget, name.c_str(), 0, 4800, 0, nullptr, LINEAR);
            widget->ConnectTextToDriver(wrapper->GetDriverQObject());
            widget->ConnectTextDisplaysToConnection();
            wrapper->Link(ObjectName(OBJECT_INPUT_DELAY, static_cast<UBYTE>(i)).c_str(), cDelay::P_DELAY, 0);
            if (i == 4)
            {
                widget->ConnectedToExternalControl();
            }
            if (i == 5)
            {
                widget->setEnabled(false);
            }
        }

        // Pan widgets on the main pans of inputs 1 to 4: left, centre detent, right, attached.
        const char* panCaptions[] = {"Pan left", "Pan centre", "Pan right", "Pan attached"};
        const UWORD pans[] = {6, 37, 74, 52};
        for (int i = 0; i < 4; ++i)
        {
            const QRect place(20 + i * 100, 230, 90, 40);
            Caption(form.get(), panCaptions[i], QRect(place.left(), place.top() - 18, place.width(), 16));
            auto* pan = new cPanWidget(form.get());
            pan->setGeometry(place);
            pan->Setup();
            const std::string name = "Gallery Pan " + std::to_string(i);
            auto* wrapper = new cUserControlDriverWrapper(samples, pan, name.c_str(), 0, 74, 0, nullptr, LINEAR);
            wrapper->Link("Input Mixer", static_cast<UWORD>(sInputMixerParameters::MAIN_PAN_BASE + i), 0);
            if (i == 3)
            {
                pan->ConnectedToExternalControl();
            }
        }

        // Rotaries on the delays of inputs 7 to 10: plain, arc from the minimum end, arc from the top, attached.
        const char* rotaryCaptions[] = {"Rotary", "Arc", "Centre arc", "Attached"};
        const UWORD rotaryDelays[] = {1200, 3000, 1000, 4000};
        for (int i = 0; i < 4; ++i)
        {
            const QRect place(20 + i * 100, 320, 90, 80);
            Caption(form.get(), rotaryCaptions[i], QRect(place.left(), place.top() - 18, place.width(), 16));
            auto* rotary = new cRotaryWidget(form.get());
            rotary->setGeometry(place);
            rotary->SetArcType(i == 1 ? 1 : (i == 2 ? 2 : 0));
            if (i == 1 || i == 2)
            {
                rotary->SetColour(QColor(255, 165, 0, 220));
            }
            const std::string name = "Gallery Rotary " + std::to_string(i);
            auto* wrapper = new cUserControlDriverWrapper(samples, rotary, name.c_str(), 0, 4800, 0, nullptr, LINEAR);
            wrapper->Link(ObjectName(OBJECT_INPUT_DELAY, static_cast<UBYTE>(6 + i)).c_str(), cDelay::P_DELAY, 0);
            if (i == 3)
            {
                rotary->ConnectedToExternalControl();
            }
        }

        // A fader on input 1's fader level.
        Caption(form.get(), "Fader", QRect(450, 22, 60, 16));
        auto* fader = new cFaderWidget(form.get());
        fader->setGeometry(450, 40, 60, 360);
        fader->SetTravelGeometry(40, 0, 10, 10);
        fader->UpdatePixmaps();
        // The cap centred on the track.
        fader->SetTravelGeometry(40, static_cast<UWORD>(std::max(0, (60 - fader->GetCapRect().width()) / 2)), 10, 10);
        auto* faderWrapper =
            new cUserControlDriverWrapper(samples, fader, "Gallery Fader", 0x2000, 0x8A00, 1, nullptr, LINEAR);
        faderWrapper->Link("Input Mixer", sInputMixerParameters::FADER_BASE + 0, 0);

        Settle(*engine, 4);
        // The values, set on the engine objects as another unit would.
        cGallerySetter setter;
        for (int i = 0; i < 6; ++i)
        {
            setter.SetParameter(GetRegistryRouter()->FindObject(ObjectName(OBJECT_INPUT_DELAY, static_cast<UBYTE>(i)).c_str())
                                    ->GetHandle(),
                                cDelay::P_DELAY, delays[i]);
        }
        for (int i = 0; i < 4; ++i)
        {
            setter.SetParameter(
                GetRegistryRouter()->FindObject(ObjectName(OBJECT_INPUT_DELAY, static_cast<UBYTE>(6 + i)).c_str())
                    ->GetHandle(),
                cDelay::P_DELAY, rotaryDelays[i]);
        }
        const UWORD mixer = GetRegistryRouter()->FindObject("Input Mixer")->GetHandle();
        for (int i = 0; i < 4; ++i)
        {
            setter.SetParameter(mixer, static_cast<UWORD>(sInputMixerParameters::MAIN_PAN_BASE + i), pans[i]);
        }
        setter.SetParameter(mixer, sInputMixerParameters::FADER_BASE + 0, 0x7600);
        Settle(*engine, 40);
        fader->UpdatePixmaps();
        form->show();
        QApplication::processEvents();
        written << Save(form.get(), folder, "controls-form.png");
        form.reset();
        Settle(*engine, 2);
    }
    {
        // Rotary value widgets, a table choice and a radio group: the controls that show what they hold.
        // Delays in samples at 48 kHz, shown in ms.
        const sKivCCFormat samples{9, 1, 0};
        // The radio buttons' pictures outlive the form.
        const std::unique_ptr<cSwitchImages> onOff(
            cGraphicsFactory::Instance()->GetOnOffSwitchImages(QSize(50, 30), 30, 25));
        auto form = std::make_unique<cGalleryPanel>();
        form->resize(560, 300);
        const sTextStyle* valueStyle = SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE);
        const sTextStyle* unitsStyle = SharedTextStyle(TEXT_STYLE_ARIAL_9_WHITE);

        // Rotary value widgets on the delays of inputs 11 to 13, with the image knob an effect panel gives them; the
        // second disabled, the third attached. (The painted knob, whose pointer runs from its middle, is shown
        // with its texts beside it, "With value".)
        const char* captions[] = {"Image knob", "Disabled", "Attached"};
        const UWORD delays[] = {480, 2400, 4320};
        for (int i = 0; i < 3; ++i)
        {
            const QRect place(20 + i * 100, 40, 80, 80);
            Caption(form.get(), captions[i], QRect(place.left(), place.top() - 18, place.width(), 16));
            auto* knob = new cRotaryValueWidget(valueStyle, unitsStyle, form.get());
            knob->setGeometry(place);
            knob->SetRotaryImages(&GalleryKnobImages(), false);
            knob->setEnabled(i != 1);
            const std::string name = "Gallery Rotary Value " + std::to_string(i);
            auto* wrapper = new cUserControlDriverWrapper(samples, knob, name.c_str(), 0, 4800, 0, nullptr, LINEAR);
            knob->ConnectTextToDriver(wrapper->GetDriverQObject());
            knob->ConnectTextDisplaysToConnection();
            wrapper->Link(ObjectName(OBJECT_INPUT_DELAY, static_cast<UBYTE>(10 + i)).c_str(), cDelay::P_DELAY, 0);
            if (i == 2)
            {
                knob->ConnectedToExternalControl();
            }
        }

        // A table choice: a rotary value widget picking one of five ratios, the third selected.
        static const UWORD kRatioKeys[] = {1, 2, 4, 8, 20};
        static const QString kRatioTexts[] = {"1:1", "2:1", "4:1", "8:1", "20:1"};
        static const sLabelTable kRatios{kRatioKeys, kRatioTexts, 5};
        Caption(form.get(), "Table choice", QRect(320, 22, 80, 16));
        auto* chooser = new cRotaryValueWidget(valueStyle, form.get());
        chooser->setGeometry(320, 40, 80, 80);
        chooser->SetRotaryImages(&GalleryKnobImages(), false);
        auto* representer =
            new cUserControlDataRepresenter(chooser, "Gallery Ratio Choice", &kRatios, nullptr, LINEAR, 0);
        representer->SetSelectedData(4);

        // A value widget with its texts below it, on input 14's delay.
        Caption(form.get(), "With value", QRect(430, 22, 100, 16));
        auto* slider = new cRotaryWidget(nullptr);
        slider->setFixedSize(60, 60);
        auto* sliderWrapper =
            new cUserControlDriverWrapper(samples, slider, "Gallery With Value", 0, 4800, 0, nullptr, LINEAR);
        auto* withValue =
            new cWidgetWithValue(slider, sliderWrapper->GetDriverQObject(), valueStyle, unitsStyle, 4, 1, form.get());
        withValue->setGeometry(430, 40, 100, 100);
        sliderWrapper->Link(ObjectName(OBJECT_INPUT_DELAY, 13).c_str(), cDelay::P_DELAY, 0);

        // A radio group of four buttons bound as one switch, the third selected from the network side.
        Caption(form.get(), "Radio group", QRect(20, 162, 200, 16));
        auto* group = new cRadioButtonContainer(form.get());
        const char* labels[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i)
        {
            auto* button = new cSwitchWidget(form.get());
            button->SetImages(onOff.get());
            button->SetLabel(QString::fromLatin1(labels[i]), SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE),
                             SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE), nullptr);
            button->setGeometry(20 + i * 60, 180, 50, 30);
            group->AddButton(button);
        }
        new cSwitchControlDriverWrapper(group, "Gallery Radio Group");
        group->SetSelectedButtonIndex(2);

        Settle(*engine, 4);
        cGallerySetter setter;
        for (int i = 0; i < 3; ++i)
        {
            setter.SetParameter(
                GetRegistryRouter()->FindObject(ObjectName(OBJECT_INPUT_DELAY, static_cast<UBYTE>(10 + i)).c_str())
                    ->GetHandle(),
                cDelay::P_DELAY, delays[i]);
        }
        setter.SetParameter(GetRegistryRouter()->FindObject(ObjectName(OBJECT_INPUT_DELAY, 13).c_str())->GetHandle(),
                            cDelay::P_DELAY, 1440);
        Settle(*engine, 40);
        form->show();
        QApplication::processEvents();
        written << Save(form.get(), folder, "controls-choice-form.png");
        form.reset();
        Settle(*engine, 2);
    }
    engine.reset();
    cComponentManagers::SetExternalControllerQuery({});
    return written;
}
