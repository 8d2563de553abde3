#include "Oru-Core/TouchScreen/Processing/DelayOverviewForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/KivCCFormat.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Common/Channels/Channel.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Managers/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Processing/DelayPage.h"
#include "Oru-Core/TouchScreen/Processing/OverviewTileParts.h"


#include <cstdio>

namespace
{
constexpr UWORD kMaximumDelay = 8188;
// "Delay Settings": the units of the input and mix delays and the temperature.
constexpr const char* kDelaySettings = ObjectNameFormat(OBJECT_DELAY_SETTINGS);
constexpr UWORD kInputUnits = sDelaySettingsParameters::P_INPUT_UNITS;
constexpr UWORD kMixUnits = sDelaySettingsParameters::P_MIX_UNITS;
constexpr UWORD kTemperature = sDelaySettingsParameters::P_TEMPERATURE;
// The tile's driver ("%s" the tile's prefix) follows the temperature.
const sFormRow kLinkRows[] = {
    LinkRow("mTemperatureLink", nullptr, "%s Delay Overview Form Driver", cDelayOverviewFormDriver::kTemperature,
            kDelaySettings, kTemperature, FORM_LINK_FROM_TARGET, true),
};
const sFormRowTable kLinkTable = {"Delay Overview Links", "cDelayOverviewForm", kLinkRows, 1};
} // namespace

cDelayOverviewFormDriver::cDelayOverviewFormDriver(const char* name, cDelayOverviewForm* tile)
    : cNetObject(name, 2)
    , mTile(tile)
{
}

cDelayOverviewFormDriver::~cDelayOverviewFormDriver()
{
    Unregister();
}

void cDelayOverviewFormDriver::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case kTemperature:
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

cDelayOverviewForm::cDelayOverviewForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cDelayOverviewForm"));
    resize(156, 127);
    mPanel = OverviewTile::MakeOuterPanel(this);
    mDelayField = new cValueWidget(TileTextStyle(TILE_TEXT_WHITE), cValueWidget::LAYOUT_COMPACT, mPanel);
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
    cRegistryLocker lock;
    delete mDriver;
    mDriver = nullptr;
}

void cDelayOverviewForm::Setup(const QString& prefix)
{
    OverviewTile::ShowTitle(mPanel, cUICommonTr::tr("Delay"));
    mDelayField->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QByteArray delayName = OverviewTile::Filled("%s Delay TextField", prefix);
    mDelayDriver = new cUserControlDriverWrapper(cDelayPage::DelayUnitsFormat(0), mDelayField, delayName.constData(),
                                                 0, kMaximumDelay, 0, nullptr, LINEAR);
    mDelayField->ConnectTextToDriver(mDelayDriver->GetDriverQObject());

    mBypassState = new cSwitchWidget(this);
    mBypassState->setObjectName(QStringLiteral("mBypassState"));
    mBypassState->hide();
    connect(mBypassState, &cSwitchWidget::StateChangedSignal, this, &cDelayOverviewForm::BypassChanged);
    const QByteArray bypassName = OverviewTile::Filled("%s Delay Bypass", prefix);
    mBypassDriver = new cSwitchControlDriverWrapper(mBypassState, bypassName.constData());

    mBypassedText->SetStyle(TileTextStyle(TILE_TEXT_RED));
    mBypassedText->SetText(cUICommonTr::tr("Bypassed", "Processing control"));
    BypassChanged();

    mEnginePrefix = OverviewTile::EnginePrefix();
    {
        cRegistryLocker lock;
        const QByteArray name = OverviewTile::Filled("%s Delay Overview Form Driver", prefix);
        mDriver = new cDelayOverviewFormDriver(name.constData(), this);
    }
    new cFormRows(kLinkTable, this, sFormRowContext::OnShell(mEnginePrefix, prefix.toLatin1()));
    if (cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance())
    {
        connect(holder, &cOruUIManagerHolder::ChannelChanged, this, &cDelayOverviewForm::ChangeChannel);
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
                &cDelayOverviewForm::MixerConfigurationChanged);
        ChangeChannel(holder->GetSelectedChannel());
    }
}

cKivCCValueInterpreterQObject* cDelayOverviewForm::Interpreter() const
{
    return mDelayDriver ? dynamic_cast<cKivCCValueInterpreterQObject*>(mDelayDriver->GetDriverQObject()) : nullptr;
}

void cDelayOverviewForm::SetTemperature(UWORD temperature)
{
    const float celsius = static_cast<float>(static_cast<int>(temperature) - 0x8000) / 256.0f;
    if (cKivCCValueInterpreterQObject* interpreter = Interpreter())
    {
        interpreter->SetExponent(cDelayPage::SpeedOfSound(celsius));
    }
}

void cDelayOverviewForm::SetUnits(UBYTE units)
{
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
    if (!channel || channel == mChannel || !mDriver ||
        (channel->GetKind() != CHANNEL_KIND_INPUT && channel->GetKind() != CHANNEL_KIND_MIX))
    {
        return;
    }
    LinkDelay(true);
    mChannel = channel;
    std::string name;
    if (channel->GetKind() == CHANNEL_KIND_INPUT)
    {
        name = ObjectName(OBJECT_INPUT_DELAY_INTERMEDIATE, channel->GetNumber());
        mLinkedUnits = kInputUnits;
    }
    else
    {
        name = ObjectName(OBJECT_MIX_DELAY_INTERMEDIATE, channel->GetIndex());
        mLinkedUnits = kMixUnits;
    }
    mLinkedObject = mEnginePrefix + QByteArray(name.c_str());
    LinkDelay(false);
}

void cDelayOverviewForm::LinkDelay(bool unlink)
{
    if (mLinkedObject.isEmpty())
    {
        return;
    }
    const UBYTE flag = unlink ? 1 : 0;
    mDelayDriver->Link(mLinkedObject.constData(), cDelayPage::kDelayParameter, flag);
    mBypassDriver->Link(mLinkedObject.constData(), cDelayPage::kBypassParameter, flag);
    // By hand: the units parameter follows the kind of the channel shown, and goes with the channel.
    AddParameterLink((mEnginePrefix + kDelaySettings).constData(), mLinkedUnits, mDriver->GetName(),
                     cDelayOverviewFormDriver::kUnits, false, unlink, true);
    if (unlink)
    {
        mLinkedObject.clear();
    }
}

void cDelayOverviewForm::BypassChanged()
{
    mBypassedText->setVisible(mBypassState && mBypassState->GetCurrentState() != 0);
}

// A mix may be another bus in the new configuration: its links go by the names they were made with, and the next
// channel links afresh, the same channel included.
void cDelayOverviewForm::MixerConfigurationChanged()
{
    if (mChannel && mChannel->GetKind() == CHANNEL_KIND_MIX)
    {
        LinkDelay(true);
        mChannel = nullptr;
    }
}
