/*
 * Keeps three things in step for one fader bank: the layer keys on screen, the layer driver on the
 * network and the channels shown by the strips. A layer change enters from the keys or from the
 * driver, and each path mutes the other's signal while it passes the layer on. Both end in
 * UpdateStripChannels, as do changes of the strip assignments and of the mixer configuration.
 * Setup must run before LinkToSurface, which needs the bank number and the strips.
 */
#include "Oru-Firmware/SurfaceGUI/ChannelBankWidget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/SwitchWidgetDriver.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Firmware/SurfaceGUI/SimChannelStripWidget.h"
#include "Oru-Firmware/SurfaceGUI/SimControls.h"
#include "Oru-Firmware/TestingModules/NumberedName.h"

#include <QPainter>

#include <cstdio>

using namespace SimControls;

namespace
{
constexpr UWORD kState = 0x1000;
constexpr int kLayerButtonSide = 40;

// Null without a holder, so callers need only one check.
cUIBankSwitcherManager* BankSwitcherManager(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetBankSwitcherManager() : nullptr;
}

} // namespace

cChannelBankWidget::cChannelBankWidget(cOruUIManagerHolder* holder, QWidget* parent)
    : QWidget(parent)
    , mHolder(holder)
{
    if (cUIBankSwitcherManager* manager = BankSwitcherManager(holder))
    {
        manager->AddBankConfigurationChangeListener(this);
    }
    // Queued, so the strips are refreshed from the event loop of this widget's thread and not
    // inside the manager's callback.
    connect(this, &cChannelBankWidget::StripAssignmentsChangedSignal, this,
            &cChannelBankWidget::StripAssignmentsChangedSlot, Qt::QueuedConnection);
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this, &cChannelBankWidget::MixerConfigChangedSlot,
                Qt::QueuedConnection);
    }
}

cChannelBankWidget::~cChannelBankWidget()
{
    // Unregistering uses the holder again, so the holder must outlive this widget.
    if (cUIBankSwitcherManager* manager = BankSwitcherManager(mHolder))
    {
        manager->RemoveBankConfigurationChangeListener(this);
    }
    // The lock is held while the driver is destroyed, as it was when the driver was made.
    cRegistryLocker lock;
    mLayerDriver.reset();
}

void cChannelBankWidget::Setup(eBank bank, int stripOffset, int stripCount)
{
    mBank = bank;
    mStripOffset = stripOffset;
    mStripCount = stripCount;
    for (int i = 0; i < stripCount; ++i)
    {
        auto* strip = new cSimChannelStripWidget(mHolder ? mHolder->GetNameColourManager() : nullptr, this);
        strip->setObjectName(QStringLiteral("Channel Strip %1 Bank %2").arg(i + 1).arg(bank + 1));
        strip->move(3 + i * (cSimChannelStripWidget::kWidth + 1), 5);
        // Numbers run on across banks and start at 1: with an offset of 8 the first strip is 9.
        strip->SetStripNumber(stripOffset + i + 1);
        mStrips.append(strip);
    }
    if (!mStrips.isEmpty())
    {
        // The right edge of the last strip places the layer keys and both painted panels; with no
        // strips it stays 0.
        const cSimChannelStripWidget* last = mStrips.back();
        mStripsEnd = last->x() + last->width() + 1;
    }

    mLayerGroup = new cRadioButtonContainer(this);
    for (int k = 0; k < kLayers; ++k)
    {
        auto* button = new cSwitchWidget(nullptr);
        button->SetStyle(ROUNDED_GREEN_STYLE);
        button->SetMomentary(true);
        mLayerGroup->AddButton(button);
        mLayerButtons.append(button);
        char letter[4];
        // Layers 0 to 3 become the letters A to D.
        std::snprintf(letter, sizeof letter, "%c", 'A' + k);
        auto* component = Place(new cLabeledComponent(nullptr), this,
                                QStringLiteral("Bank %1 Switch").arg(QLatin1Char(letter[0])).toLatin1().constData(),
                                QRect(mStripsEnd + 2, mLayerPanelTop + kLayerButtonSide * k, kLayerButtonSide,
                                      kLayerButtonSide));
        component->Setup(QLatin1String(letter), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE), button, 0,
                         2);
    }
    connect(mLayerGroup, QOverload<UBYTE>::of(&cRadioButtonContainer::SelectedButtonChanged), this,
            &cChannelBankWidget::BankLayerSelectedButtonChanged);

    cRegistryLocker lock;
    // LinkToSurface builds this same name from the bank, so the two must stay alike: bank 0 gives
    // "Control Surface Sim Fader Bank 01 Layer".
    mLayerDriver = std::make_unique<cSwitchWidgetDriver>(
        NumberedName("Control Surface Sim Fader Bank %02d Layer", bank + 1).c_str(), nullptr, nullptr);
    connect(mLayerDriver.get(), &cSwitchWidgetDriver::StateChanged, this, &cChannelBankWidget::BankLayerBackendChanged);
}

void cChannelBankWidget::LinkToSurface(bool unlink)
{
    AddParameterLink(NumberedName("Control Surface Fader Bank %02d Radio Switch Manager", mBank + 1).c_str(), kState,
                     NumberedName("Control Surface Sim Fader Bank %02d Layer", mBank + 1).c_str(), kState, true, unlink,
                     true);
    for (cSimChannelStripWidget* strip : mStrips)
    {
        strip->LinkToSurface(unlink);
    }
    UpdateStripChannels();
}

void cChannelBankWidget::UpdateStripChannels()
{
    cUIBankSwitcherManager* banks = BankSwitcherManager(mHolder);
    cChannelManager* channels = mHolder ? mHolder->GetChannelManager() : nullptr;
    // Without managers the strips keep what they show.
    if (!banks || !channels)
    {
        return;
    }
    const QList<sChannelStripKey> keys = banks->GetAssignedChannelStripKeys(mBank, mLayer);
    for (int i = 0; i < mStrips.size(); ++i)
    {
        // Strips beyond the assigned keys are cleared: with 8 strips and 6 keys, the last two get
        // no channel.
        mStrips[i]->SetChannel(i < keys.size() ? channels->GetChannelByKey(keys[i]) : nullptr);
    }
}

// The events are not examined; every strip is looked up afresh in the slot.
void cChannelBankWidget::BankConfigurationChanged(const QList<sUIStripAssignmentEvent>&)
{
    emit StripAssignmentsChangedSignal();
}

void cChannelBankWidget::BankLayerBackendChanged(UBYTE layer)
{
    // Set before UpdateStripChannels, which reads it to choose the assignments.
    mLayer = layer;
    // Muted while the keys follow the surface; otherwise the new selection would count as a key
    // press and be sent back.
    disconnect(mLayerGroup, QOverload<UBYTE>::of(&cRadioButtonContainer::SelectedButtonChanged), this,
               &cChannelBankWidget::BankLayerSelectedButtonChanged);
    mLayerGroup->SetSelectedButtonIndex(layer);
    connect(mLayerGroup, QOverload<UBYTE>::of(&cRadioButtonContainer::SelectedButtonChanged), this,
            &cChannelBankWidget::BankLayerSelectedButtonChanged);
    UpdateStripChannels();
}

void cChannelBankWidget::BankLayerSelectedButtonChanged(UBYTE layer)
{
    mLayer = layer;
    // The counterpart of the muting in BankLayerBackendChanged: a state change raised by SetState
    // must not return here as a choice made on the surface.
    disconnect(mLayerDriver.get(), &cSwitchWidgetDriver::StateChanged, this, &cChannelBankWidget::BankLayerBackendChanged);
    {
        // The driver's switch object sends the new layer to the surface on its next tick.
        cRegistryLocker lock;
        mLayerDriver->SetState(layer);
    }
    connect(mLayerDriver.get(), &cSwitchWidgetDriver::StateChanged, this, &cChannelBankWidget::BankLayerBackendChanged);
    UpdateStripChannels();
}

void cChannelBankWidget::StripAssignmentsChangedSlot()
{
    UpdateStripChannels();
}

void cChannelBankWidget::MixerConfigChangedSlot()
{
    UpdateStripChannels();
}

void cChannelBankWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    painter.setBrush(QColor(190, 190, 190, 190));
    // The layer panel spans y 250 to 420; the four 40-pixel keys inside it end at 410.
    painter.drawRoundedRect(QRectF(mStripsEnd, mLayerPanelTop, width() - mStripsEnd, mLayerPanelHeight), 5, 5);
    painter.drawRoundedRect(QRectF(2, 2, mStripsEnd, height() - 4), 5, 5);
}
