/*
 * Shows the selected input's or mix's delay and its bypass state on a tile that takes no input.
 * Setup makes the tile's network object first, then the rows linked to it, and last connects the
 * holder's signals and takes the current channel. ChangeChannel stores the channel's object name
 * and units parameter, then has the rows follow, which read both through the follower lambda.
 * Temperature and units travel separately, from the network object to the delay field's
 * interpreter.
 */
#include "Oru-Core/TouchScreen/Processing/DelayOverviewForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/KivCCFormat.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Processing/DelayPage.h"
#include "Oru-Core/TouchScreen/Processing/OverviewTileParts.h"
#include "Oru-Core/UIModel/Channels/Channel.h"


#include <cstdio>

namespace
{
// At the 48 kHz the delay is counted in, 8188 samples are about 170.6 ms.
constexpr UWORD kMaximumDelay = 8188; // samples, not a method
// "Delay Settings": the units of the input and mix delays and the temperature.
constexpr const char* kDelaySettings = ObjectNameFormat(OBJECT_DELAY_SETTINGS);
// ChangeChannel puts one of these two units parameters in mLinkedUnits; the 0 in the mUnitsLink
// row only holds the place until then.
constexpr UWORD kInputUnits = sDelaySettingsParameters::P_INPUT_UNITS;
constexpr UWORD kMixUnits = sDelaySettingsParameters::P_MIX_UNITS;
constexpr UWORD kTemperature = sDelaySettingsParameters::P_TEMPERATURE;
// The tile's driver ("%s" the tile's prefix) follows the temperature and the units of the shown channel's kind;
// the delay field and the hidden bypass state follow the shown channel's delay object (display only: no
// touch-and-turn).
const sFormRow kLinkRows[] = {
    LinkRow("mTemperatureLink", nullptr, "%s Delay Overview Form Driver", cDelayOverviewFormDriver::kTemperature,
            kDelaySettings, kTemperature, FORM_LINK_FROM_TARGET, true),
    BindRow("mDelayTextField", {FORM_DRIVER_LINEAR, "%s Delay TextField", "", cDelayPage::kDelayParameter,
                                FORM_LINK_BOTH_WAYS, false, cDelayPage::DelayUnitsFormat(0), 0, kMaximumDelay, 0, 0,
                                M_FORM_DRIVER_VALUE, FORM_FOLLOW_CHANNEL}),
    BindRow("mBypassState", {FORM_DRIVER_SWITCH, "%s Delay Bypass", "", cDelayPage::kBypassParameter,
                             FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0, M_FORM_DRIVER_VALUE, FORM_FOLLOW_CHANNEL}),
    LinkRow("mUnitsLink", nullptr, "%s Delay Overview Form Driver", cDelayOverviewFormDriver::kUnits, kDelaySettings,
            0, FORM_LINK_FROM_TARGET, true, FORM_FOLLOW_CHANNEL),
};
// The row count is computed from the array, so a row added above is counted without a change here.
const sFormRowTable kLinkTable = {"Delay Overview Links", "cDelayOverviewForm", kLinkRows,
                                  sizeof kLinkRows / sizeof kLinkRows[0]};
} // namespace

cDelayOverviewFormDriver::cDelayOverviewFormDriver(const char* name, cDelayOverviewForm* tile)
    : cNetObject(name, 2)
    , mTile(tile)
{
}

cDelayOverviewFormDriver::~cDelayOverviewFormDriver()
{
    // Done here while mTile and this class's EntrypointMessage still exist; by the time the base
    // destructor runs, both are gone.
    Unregister();
}

void cDelayOverviewFormDriver::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case kTemperature:
        // The length is tested before the read: the temperature is a two-byte word, the units
        // index one byte. A message that fails the test leaves the display as it was.
        if (RequireLength(message, 2))
        {
            mTile->SetTemperature(message->GetUWORD(0));
        }
        return;
    case kUnits:
        if (RequireLength(message, 1))
        {
            mTile->SetUnits(message->GetUBYTE(0));
        }
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

// Builds only the visible widgets. mBypassState, mRows and mDriver stay null until Setup, which is
// why the slots test for them.
cDelayOverviewForm::cDelayOverviewForm(cOruUIManagerHolder* holder, QWidget* parent)
    : QWidget(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cDelayOverviewForm"));
    resize(156, 127);
    mPanel = OverviewTile::MakeOuterPanel(this);
    mDelayField = new cValueWidget(TileTextStyle(TILE_TEXT_WHITE), cValueWidget::LAYOUT_COMPACT, mPanel);
    // The row in kLinkRows and the Binding call in Setup use this same string, so a rename has to
    // cover all three.
    mDelayField->setObjectName(QStringLiteral("mDelayTextField"));
    mDelayField->setGeometry(33, 60, 90, 30);
    mDelayField->setFixedSize(90, 30);
    mDelayField->setLayoutDirection(Qt::LeftToRight);
    mBypassedText = new cTextDisplay(mPanel);
    mBypassedText->setObjectName(QStringLiteral("mBypassedTextDisplay"));
    mBypassedText->setGeometry(33, 100, 90, 20);
    mBypassedText->setFixedSize(90, 20);
}

// The drivers go with their controls; the tile's own object goes here, under the registry lock.
cDelayOverviewForm::~cDelayOverviewForm()
{
    // Held while the driver goes, so that the dispatch thread is not inside SetTemperature or
    // SetUnits at that moment. The child widgets, with the delay field's driver, are deleted later
    // by the QWidget destructor, when no message can reach the tile through mDriver.
    cRegistryLocker lock;
    delete mDriver;
    mDriver = nullptr;
}

void cDelayOverviewForm::Setup(const QString& prefix)
{
    OverviewTile::ShowTitle(mPanel, cUICommonTr::tr("Delay"));
    mDelayField->setAttribute(Qt::WA_TransparentForMouseEvents);
    // This switch stays hidden: it holds the bypass state its row delivers, and its change signal
    // shows or hides the "Bypassed" text.
    mBypassState = new cSwitchWidget(this);
    mBypassState->setObjectName(QStringLiteral("mBypassState"));
    mBypassState->hide();
    connect(mBypassState, &cSwitchWidget::StateChangedSignal, this, &cDelayOverviewForm::BypassChanged);

    mBypassedText->SetStyle(TileTextStyle(TILE_TEXT_RED));
    mBypassedText->SetText(cUICommonTr::tr("Bypassed", "Processing control"));
    // Sets the text's visibility once by hand, as no change signal has come yet.
    BypassChanged();

    mEnginePrefix = OverviewTile::EnginePrefix();
    {
        cRegistryLocker lock;
        // Must give the same name as the pattern in the link rows: prefix "Input" makes "Input
        // Delay Overview Form Driver" in both.
        const QByteArray name = OverviewTile::Filled("%s Delay Overview Form Driver", prefix);
        mDriver = new cDelayOverviewFormDriver(name.constData(), this);
    }
    sFormRowContext context = FormRow::OnScreen(mHolder, mEnginePrefix, prefix.toLatin1());
    context.mManager = nullptr;
    // Gives a following row its present target. A link row keeps its settings object and changes
    // only the parameter, to the units of the channel's kind; a control row keeps its parameter
    // and changes the object. False, while no object is stored, means there is no target.
    context.mFollower = [this](const cFormRows&, const sFormRow& row, sFormRowTarget& target) {
        if (mLinkedObject.isEmpty())
        {
            return false;
        }
        if (row.mKind == FORM_ROW_LINK)
        {
            target.mParameter = mLinkedUnits;
        }
        else
        {
            target.mObject = mLinkedObject;
        }
        return true;
    };
    {
        // The tile's driver is registered above: the answers its links are made with come on the dispatch thread,
        // which reads the delay field's driver (SetTemperature, SetUnits) under the registry's lock.
        cRegistryLocker lock;
        mRows = new cFormRows(kLinkTable, this, context);
        // Stays under the same lock as the line above: a temperature handled between the two would
        // find mDelayDriver null and be dropped by Interpreter.
        mDelayDriver = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding("mDelayTextField"));
    }
    if (cOruUIManagerHolder* holder = mHolder)
    {
        connect(holder, &cOruUIManagerHolder::ChannelChanged, this, &cDelayOverviewForm::ChangeChannel);
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
                &cDelayOverviewForm::MixerConfigurationChanged);
        // ChannelChanged reports later changes only, so the channel selected now is passed in
        // directly; a null one is ignored.
        ChangeChannel(holder->GetSelectedChannel());
    }
}

cKivCCValueInterpreterQObject* cDelayOverviewForm::Interpreter() const
{
    return mDelayDriver ? dynamic_cast<cKivCCValueInterpreterQObject*>(mDelayDriver->GetDriverQObject()) : nullptr;
}

void cDelayOverviewForm::SetTemperature(UWORD temperature)
{
    // Worked in int, so words below 0x8000 give negative degrees: 0x9400 is 37888 - 32768 = 5120,
    // over 256 is 20.0; 0x7F00 gives -1.0.
    const float celsius = static_cast<float>(static_cast<int>(temperature) - 0x8000) / 256.0f;
    if (cKivCCValueInterpreterQObject* interpreter = Interpreter())
    {
        interpreter->SetExponent(cDelayPage::SpeedOfSound(celsius));
    }
}

void cDelayOverviewForm::SetUnits(UBYTE units)
{
    // Returns early because DelayUnitsFormat would turn such an index into milliseconds, while the
    // tile is to keep the format it has.
    if (units > 3)
    {
        return;
    }
    if (cKivCCValueInterpreterQObject* interpreter = Interpreter())
    {
        interpreter->SetFormat(cDelayPage::DelayUnitsFormat(units));
    }
}

void cDelayOverviewForm::ChangeChannel(cChannel* channel)
{
    // A channel of another kind leaves the tile on the last input or mix. Before Setup mDriver is
    // null, and so is mRows, which the end of this method uses.
    if (!channel || channel == mChannel || !mDriver ||
        (channel->GetKind() != CHANNEL_KIND_INPUT && channel->GetKind() != CHANNEL_KIND_MIX))
    {
        return;
    }
    mChannel = channel;
    std::string name;
    if (channel->GetKind() == CHANNEL_KIND_INPUT)
    {
        // An input's object name is built from GetNumber, a mix's from GetIndex; keep that
        // difference when changing either branch.
        name = ObjectName(OBJECT_INPUT_DELAY_INTERMEDIATE, channel->GetNumber());
        mLinkedUnits = kInputUnits;
    }
    else
    {
        name = ObjectName(OBJECT_MIX_DELAY_INTERMEDIATE, channel->GetIndex());
        mLinkedUnits = kMixUnits;
    }
    // Object and units must both be stored before Follow, because the follower reads them to find
    // the new targets.
    mLinkedObject = mEnginePrefix + QByteArray(name.c_str());
    // The delay, the bypass and the units follow the channel (the old channel's links undone).
    mRows->Follow(FORM_FOLLOW_CHANNEL);
}

void cDelayOverviewForm::BypassChanged()
{
    // Any state but 0 counts as bypassed; without the switch, before Setup, the text is hidden.
    mBypassedText->setVisible(mBypassState && mBypassState->GetCurrentState() != 0);
}

// A mix may be another bus in the new configuration: its links go by the names they were made with, and the next
// channel links afresh, the same channel included.
void cDelayOverviewForm::MixerConfigurationChanged()
{
    if (mChannel && mChannel->GetKind() == CHANNEL_KIND_MIX)
    {
        // Cleared before Follow, so the follower returns false and the rows get no target.
        // Resetting mChannel lets ChangeChannel accept the same channel again instead of stopping
        // at its equality test.
        mLinkedObject.clear();
        mChannel = nullptr;
        mRows->Follow(FORM_FOLLOW_CHANNEL);
    }
}
