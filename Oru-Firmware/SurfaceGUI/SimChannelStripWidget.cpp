/*
 * Builds one strip of controls, names their drivers with a prefix taken from a process-wide
 * counter, and links them to the surface objects of the strip's number. SetChannel moves the name
 * and colour listeners from the old channel to the new one and refreshes the label. A later change
 * arrives in NameChanged or ColourChanged, which emit a signal; its queued connection brings the
 * work to the strip's own thread, where the label is set and a repaint requested. LinkToSurface
 * reads the strip number when called, so the number must be set before linking and be the same
 * when unlinking.
 */
#include "Oru-Firmware/SurfaceGUI/SimChannelStripWidget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Firmware/SurfaceGUI/SimControls.h"
#include "Oru-Firmware/TestingModules/NumberedName.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

using namespace SimControls;

namespace
{
constexpr UWORD kValue = 0x1000;
// Linked one way, from surface to strip, whereas kValue is linked both ways.
constexpr UWORD kRange = 0x1002;
constexpr const char* kRotaryBox = "background-color: rgb(170, 0, 127);";

// The strip's keys; the driver's name is the strip's part of it.
const sSimKeyRow kKeys[] = {
    {"mMuteButton", {5, 205, 40, 30}, "background-color: rgb(255, 0, 0);", ROUNDED_RED_STYLE, "Mute", "Mute",
     "Control Surface Channel %02d Mute Switch"},
    {"mSelButton", {5, 235, 40, 30}, "background-color: rgb(0, 255, 0);", ROUNDED_GREEN_STYLE, "Sel", "Sel",
     "Control Surface Channel %02d Select Switch"},
    {"mMixButton", {5, 265, 40, 30}, "background-color: rgb(0, 0, 255);", ROUNDED_BLUE_STYLE, "Mix", "Mix",
     "Control Surface Channel %02d Mix Switch"},
    {"mPAFLButton", {5, 295, 40, 30}, "background-color: rgb(255, 255, 0);", ROUNDED_YELLOW_STYLE, "PAFL", "PAFL",
     "Control Surface Channel %02d PAFL Switch"},
};

// The strip's rotaries, children 1 to 4 of the surface's channel rotary.
struct sRotaryRow
{
    const char* mName;
    QRect mGeometry;
    // The part that Name puts after the prefix: "GainRotary" becomes "ChannelStrip0GainRotary" on
    // the first strip.
    const char* mDriver;
    // The limits the driver is made with; LinkToSurface also links the range from the surface's
    // rotary.
    UWORD mMinimum;
    UWORD mMaximum;
};
// Row order is the child number less one, so "PanRotary" at index 1 is child 2. LinkToSurface
// depends on it.
const sRotaryRow kRotaries[] = {
    {"mGainRotary", {15, 45, 20, 20}, "GainRotary", 0x6800, 0x9800},
    {"mPanRotary", {15, 65, 20, 20}, "PanRotary", 0, 74},
    {"mCustom1Rotary", {15, 85, 20, 20}, "Custom1Rotary", 0, 1},
    {"mCustom2Rotary", {15, 105, 20, 20}, "Custom2Rotary", 0, 1},
};
} // namespace

// Goes up with each strip and never down, so a destroyed strip's prefix is not used again. It has
// no lock: strips must be made on one thread.
int cSimChannelStripWidget::sCreated = 0;

cSimChannelStripWidget::cSimChannelStripWidget(cUINameColourManager* names, QWidget* parent)
    : QWidget(parent)
    , mNames(names)
{
    setObjectName(QStringLiteral("cSimChannelStripWidget"));
    setFixedSize(kWidth, 440);
    setStyleSheet(QStringLiteral("background-color: rgb(108, 108, 108);"));
    // Must come before the first call of Name, which would otherwise return the part without a
    // prefix.
    std::snprintf(mNamePrefix, sizeof mNamePrefix, "ChannelStrip%d", sCreated);

    mLabel = Place(new QLabel(QStringLiteral("TextLabel")), this, "mLabel", QRect(0, 5, 50, 40),
                   "color: rgb(255, 255, 255);\nbackground-color: rgba(255, 255, 255, 0);");
    QFont font(QStringLiteral("Arial"), 10);
    font.setWeight(75);
    mLabel->setFont(font);
    mLabel->setAlignment(Qt::AlignCenter);

    cSwitchWidget* keys[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        const sSimKeyRow& row = kKeys[i];
        keys[i] = Place(LabelledSwitch(nullptr, row.mStyle, LATCHING, QLatin1String(row.mLabel)), this, row.mName,
                        row.mGeometry, row.mBox);
        new cSwitchControlDriverWrapper(keys[i], Name(row.mDriver).c_str());
    }
    // These indexes follow the order of kKeys; a change there must be made here as well.
    mMute = keys[0];
    mSelect = keys[1];
    mMix = keys[2];
    mPAFL = keys[3];
    mSelect->setObjectName(QStringLiteral("Sel"));

    mFader = Place(new cFaderWidget, this, "mFader", QRect(0, 330, 50, 101), "background-color: rgb(0, 0, 0);");
    Continuous(mFader, Name("Fader").c_str(), 0, 255, mDrivers);
    for (const sRotaryRow& row : kRotaries)
    {
        auto* knob = Place(new cRotaryWidget(nullptr), this, row.mName, row.mGeometry, kRotaryBox);
        Continuous(knob, Name(row.mDriver).c_str(), row.mMinimum, row.mMaximum, mDrivers);
    }
    mMeter = Place(new cMeterWidget, this, "mMeter", QRect(20, 130, 9, 66), "background-color: rgb(85, 255, 127);");
    // Numbered by the counter itself, so the first strip passes 0 here although its strip number
    // is 1.
    mMeter->Setup(NumberedName("Control Surface Sim Channel Meter %02d", sCreated).c_str(), -0x3000, 0, 0, nullptr,
                  0x7FFF, -768);

    // Only a default, counting from 1; SetStripNumber can replace it.
    mStripNumber = sCreated + 1;
    connect(this, &cSimChannelStripWidget::NameAndColourChangedSignal, this,
            &cSimChannelStripWidget::NameAndColourChangedSlot, Qt::QueuedConnection);
    // Raised last, because the prefix, the meter's name and the strip number all derive from the
    // same value.
    ++sCreated;
}

cSimChannelStripWidget::~cSimChannelStripWidget()
{
    // Listeners go first, so the manager holds no registration of this strip while it is taken
    // apart. The drivers follow while the child widgets still exist, as QWidget deletes those
    // after this body.
    RemoveListeners();
    mDrivers.Clear();
}

std::string cSimChannelStripWidget::Name(const char* part) const
{
    return std::string(mNamePrefix) + part;
}

// Asks the channel for its key, so a channel must stay alive while it is shown;
// SetChannel(nullptr) lets go of it.
void cSimChannelStripWidget::RemoveListeners()
{
    if (mChannel && mNames)
    {
        mNames->RemoveColourChangeListener(this, mChannel->GetChannelStripKey());
        mNames->RemoveNameChangeListener(this, mChannel->GetChannelStripKey());
    }
}

void cSimChannelStripWidget::SetChannel(cChannel* channel)
{
    // Has to precede the assignment, since it works on the old mChannel. Setting the same channel
    // again removes and re-adds its listeners rather than doubling them.
    RemoveListeners();
    mChannel = channel;
    if (mChannel && mNames)
    {
        mNames->AddNameChangeListener(this, mChannel->GetChannelStripKey());
        mNames->AddColourChangeListener(this, mChannel->GetChannelStripKey());
    }
    UpdateLabel();
}

void cSimChannelStripWidget::UpdateLabel()
{
    // Two lines, name above short type; with no channel the text is empty.
    mLabel->setText(mChannel ? mChannel->GetName() + QLatin1Char('\n') +
                                   QString::fromLatin1(mChannel->GetChannelTypeShortName())
                             : QString());
    // The header is painted in the channel's colour, so new text alone is not enough.
    cDrawingUtility::UpdateLater(this);
}

void cSimChannelStripWidget::NameChanged(sChannelStripKey, QString)
{
    // The arguments are dropped: UpdateLabel reads the channel afresh, so several queued signals
    // all end at the current name.
    emit NameAndColourChangedSignal();
}

void cSimChannelStripWidget::ColourChanged(sChannelStripKey, eLCDBacklightColours)
{
    emit NameAndColourChangedSignal();
}

void cSimChannelStripWidget::NameAndColourChangedSlot()
{
    UpdateLabel();
}

void cSimChannelStripWidget::LinkToSurface(bool unlink)
{
    const int n = mStripNumber;
    for (const sSimKeyRow& row : kKeys)
    {
        // The surface is the source, as in all links here. For strip number 3 this is "Control
        // Surface Channel 03 Mute Switch" with the strip's own "Mute" driver.
        AddParameterLink(NumberedName(row.mSurface, n).c_str(), kValue, Name(row.mDriver).c_str(), kValue, true, unlink,
                         true);
    }
    const std::string rotary = NumberedName("Control Surface Channel Rotary %02d", n);
    for (int child = 1; child <= 4; ++child)
    {
        char part[128];
        // For strip number 3 and child 2 this gives "Control Surface Channel Rotary 03 - Child
        // 02", the pan rotary.
        std::snprintf(part, sizeof part, "%s - Child %02d", rotary.c_str(), child);
        const std::string driver = Name(kRotaries[child - 1].mDriver);
        AddParameterLink(part, kRange, driver.c_str(), kRange, false, unlink, true);
        AddParameterLink(part, kValue, driver.c_str(), kValue, true, unlink, true);
    }
    AddParameterLink(NumberedName("Control Surface Motor Fader %02d", n).c_str(), kValue, Name("Fader").c_str(), kValue,
                     true, unlink, true);
}

QColor cSimChannelStripWidget::HeaderColour() const
{
    // A factor of 200 halves the brightness. Without a channel the header is white at an alpha of
    // 32 out of 255, a faint tint.
    return mChannel ? mChannel->GetColour().darker(200) : QColor(255, 255, 255, 32);
}

void cSimChannelStripWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    QLinearGradient body(0, 0, width(), height());
    body.setColorAt(0, QColor(20, 20, 20, 190));
    body.setColorAt(1, QColor(90, 90, 90, 190));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(2, 2, width() - 4, height() - 4), 5, 5);
    // Drawn after the body because it covers the body's top. The fill is darkened once more than
    // the outline: a channel brightness of 200 gives an outline of 100 and a fill of 50.
    const QColor header = HeaderColour();
    painter.setPen(QPen(header, 3, Qt::SolidLine));
    painter.setBrush(header.darker(200));
    painter.drawRoundedRect(QRectF(2, 2, width() - 4, 38), 5, 5);
}
