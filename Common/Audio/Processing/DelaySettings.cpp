#include "Common/Audio/Processing/DelaySettings.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/Processing/Delay.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <string>

namespace
{
constexpr UBYTE kStatusVersion = 1;
constexpr UWORD kStatusLength = 9;
constexpr int kClasses = 3;

// The "Delay Settings" parameters each legacy delay's units, temperature and flag go to.
using tSettings = sDelaySettingsParameters;
constexpr UWORD kInputSettings[3] = {tSettings::P_INPUT_UNITS, tSettings::P_TEMPERATURE,
                                     tSettings::P_INPUT_MUTE_WHILE_CHANGING};
constexpr UWORD kMixSettings[3] = {tSettings::P_MIX_UNITS, tSettings::P_TEMPERATURE,
                                   tSettings::P_MIX_MUTE_WHILE_CHANGING};
constexpr UWORD kPFLSettings[3] = {tSettings::P_PAFL_UNITS, tSettings::P_TEMPERATURE,
                                   tSettings::P_PAFL_MUTE_WHILE_CHANGING};
} // namespace

cDelaySettings::cDelaySettings(cBatteryBackedSRAMManager* sram)
    : cProcessingBlock(ObjectName(OBJECT_DELAY_SETTINGS), kNumberOfParameters, false, sram, kFirstValidityWord,
                       kSecondValidityWord)
{
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    for (int delayClass = 0; delayClass < kClasses; ++delayClass)
    {
        mUnits[delayClass].Take(mRegions);
        mMuteWhileChanging[delayClass].Take(mRegions);
    }
    mTemperature.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] { LoadDefaults(); });
}

cDelaySettings::~cDelaySettings()
{
    Unregister();
}

UBYTE cDelaySettings::GetUnits(int delayClass) const
{
    return delayClass >= 0 && delayClass < kClasses ? static_cast<UBYTE>(mUnits[delayClass].Get()) : 0;
}

bool cDelaySettings::GetMuteWhileChanging(int delayClass) const
{
    return delayClass >= 0 && delayClass < kClasses && mMuteWhileChanging[delayClass].Get() != 0;
}

void cDelaySettings::LoadDefaults()
{
    for (int delayClass = 0; delayClass < kClasses; ++delayClass)
    {
        mUnits[delayClass] = 0;
        mMuteWhileChanging[delayClass] = 0;
    }
    mTemperature = kDefaultTemperature;
    for (UWORD parameter = 0; parameter < kNumberOfParameters; ++parameter)
    {
        NotifyParameter(static_cast<UWORD>(PARAMETER_BASE + parameter));
    }
}

// In method order, which is the status's; a status record's values are all applied and told.
const cDelaySettings::tRow cDelaySettings::kParameterRows[] = {
    tRow::KeptAt<&cDelaySettings::mUnits, 0>(kInputUnits, PARAMETER_PASSED_ON | PARAMETER_RECALL_ALWAYS),
    tRow::KeptAt<&cDelaySettings::mMuteWhileChanging, 0>(kInputMuteWhileChanging,
                                                         PARAMETER_PASSED_ON | PARAMETER_RECALL_ALWAYS),
    tRow::KeptAt<&cDelaySettings::mUnits, 1>(kMixUnits, PARAMETER_PASSED_ON | PARAMETER_RECALL_ALWAYS),
    tRow::KeptAt<&cDelaySettings::mMuteWhileChanging, 1>(kMixMuteWhileChanging,
                                                         PARAMETER_PASSED_ON | PARAMETER_RECALL_ALWAYS),
    tRow::KeptAt<&cDelaySettings::mUnits, 2>(kPAFLUnits, PARAMETER_PASSED_ON | PARAMETER_RECALL_ALWAYS),
    tRow::KeptAt<&cDelaySettings::mMuteWhileChanging, 2>(kPAFLMuteWhileChanging,
                                                         PARAMETER_PASSED_ON | PARAMETER_RECALL_ALWAYS),
    tRow::Kept<&cDelaySettings::mTemperature>(kTemperature, PARAMETER_PASSED_ON | PARAMETER_RECALL_ALWAYS),
};
const cParameterTable<cDelaySettings> cDelaySettings::kParameters(cDelaySettings::kParameterRows);

void cDelaySettings::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "Mismatched version numbers") < 0)
    {
        return;
    }
    cStatusReader reader(*message);
    reader.Skip(1);
    kParameters.ReadStatus(*this, reader);
}

UWORD cDelaySettings::WriteStatus(cKivNetMessage* message)
{
    cStatusWriter writer(*message, kStatusLength);
    writer.Byte(kStatusVersion);
    kParameters.WriteStatus(*this, writer);
    return kStatusLength;
}

cLegacyDelay::cLegacyDelay(const char* name, UBYTE numberOfChannels, const UWORD settingsParameters[3])
    : cProcessingNetObject(name, kParameters.NumberOfParameters(numberOfChannels), false)
    , mNumberOfChannels(numberOfChannels)
{
    UseParameterTable(kParameters, numberOfChannels);
    const char* settings = ObjectName(OBJECT_DELAY_SETTINGS);
    LinkTo(L_UNITS, settings, settingsParameters[0], false, false);
    LinkTo(L_TEMPERATURE, settings, settingsParameters[1], false, false);
    LinkTo(L_MUTE_WHILE_CHANGING, settings, settingsParameters[2], false, false);
}

cLegacyDelay::~cLegacyDelay()
{
    Unregister();
}

void cLegacyDelay::LinkChannel(UBYTE channel, const char* delayName)
{
    LinkTo(static_cast<UWORD>(L_FIRST_DELAY + channel), delayName, cDelay::P_RECALLED_DELAY, false, false);
    LinkTo(L_BYPASS_ALL, delayName, cDelay::P_RECALLED_BYPASS, false, false);
}

void cLegacyDelay::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod == M_ALL_SET_CURRENT_STORE || message->mMethod == M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED)
    {
        SetStatus(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

const cLegacyDelay::tRow cLegacyDelay::kParameterRows[] = {
    tRow::Of(kUnits, 0, nullptr),      tRow::Of(kTemperature, 0, nullptr), tRow::Of(kMuteWhileChanging, 0, nullptr),
    tRow::Of(kBypassAll, 0, nullptr), tRow::Of(kDelay, 0, nullptr),
};
const cParameterTable<cLegacyDelay> cLegacyDelay::kParameters(cLegacyDelay::kParameterRows);

void cLegacyDelay::SetStatus(const cKivNetMessage* message)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE version = message->GetUBYTE(0);
    if (version != 1 && version != 2)
    {
        LOG_ERROR("Mismatched version numbers");
        return;
    }
    const UWORD bitmapLength = static_cast<UWORD>((mNumberOfChannels + 7) / 8);
    const UWORD headerLength = static_cast<UWORD>(bitmapLength + (version == 2 ? 6 : 5));
    if (!RequireLength(message, headerLength))
    {
        return;
    }
    if (message->GetUBYTE(1 + bitmapLength) != mNumberOfChannels)
    {
        LOG_ERROR("Incorrect number of channels");
        return;
    }
    auto present = [&](UBYTE channel) { return (message->GetUBYTE(1 + channel / 8) >> (channel % 8)) & 1; };
    UWORD delays = 0;
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        delays = static_cast<UWORD>(delays + present(channel));
    }
    // Every delay the bitmap announces must be there before anything is passed on.
    if (!RequireLength(message, static_cast<UWORD>(headerLength + 2 * delays)))
    {
        return;
    }
    NotifyUBYTE(L_UNITS, message->GetUBYTE(2 + bitmapLength));
    NotifyUWORD(L_TEMPERATURE, message->GetUWORD(3 + bitmapLength));
    if (version == 2)
    {
        NotifyUBYTE(L_MUTE_WHILE_CHANGING, BoolToUBYTE(message->GetUBYTE(5 + bitmapLength) == 0));
    }
    SLONG offset = headerLength;
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        if (present(channel))
        {
            NotifyUWORD(static_cast<UWORD>(L_FIRST_DELAY + channel), message->GetUWORD(offset));
            offset += 2;
        }
    }
    NotifyUBYTE(L_BYPASS_ALL, 0);
}

cInputLegacyDelay::cInputLegacyDelay(const sInputConfigurationSettings& configuration)
    : cLegacyDelay(ObjectName(OBJECT_INPUT_LEGACY_DELAY), 48, kInputSettings)
    , mConfiguration(configuration)
{
    MakeLinks();
}

void cInputLegacyDelay::MakeLinks()
{
    for (UBYTE channel = 0; channel < GetNumberOfChannels(); ++channel)
    {
        // The right channel of a linked pair follows its left one.
        if (channel % 2 == 1 && mConfiguration.mStereoLinked[channel / 2])
        {
            continue;
        }
        LinkChannel(channel, ObjectName(OBJECT_INPUT_DELAY, channel).c_str());
    }
}

void cInputLegacyDelay::SetInputConfiguration(const sInputConfigurationSettings& configuration)
{
    mConfiguration = configuration;
    MakeLinks();
}

cMixLegacyDelay::cMixLegacyDelay(const sMixerConfigurationSettings& configuration)
    : cLegacyDelay(ObjectName(OBJECT_MIX_LEGACY_DELAY), 20, kMixSettings)
    , mConfiguration(configuration)
{
    MakeLinks();
}

void cMixLegacyDelay::MakeLinks()
{
    const UWORD total = mConfiguration.GetTotalNumberOfMixChannels();
    for (UWORD m = 0; m < total && m < GetNumberOfChannels(); ++m)
    {
        const UBYTE mix = static_cast<UBYTE>(m);
        const char* type = mConfiguration.GetMixChannelTypeName(mix);
        const char* side = mConfiguration.GetMixChannelSideName(mix);
        // A mix starts at its mono channel or its left side (the mono main channels 3 and 4 included).
        if (!type || !side || (mConfiguration.IsStereoMixChannel(mix) && std::string(side) != "Left"))
        {
            continue;
        }
        const std::string name =
            MixObjectName(OBJECT_MIX_DELAY, type, mConfiguration.GetMixIndexOfMixChannel(mix), side);
        LinkChannel(mix, name.c_str());
    }
}

void cMixLegacyDelay::SetMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    mConfiguration = configuration;
    MakeLinks();
}

cPFLLegacyDelay::cPFLLegacyDelay()
    : cLegacyDelay(ObjectName(OBJECT_PFL_LEGACY_DELAY), 2, kPFLSettings)
{
    MakeLinks();
}

void cPFLLegacyDelay::MakeLinks()
{
    for (UBYTE channel = 0; channel < GetNumberOfChannels(); ++channel)
    {
        LinkChannel(channel, ObjectName(OBJECT_PFL_DELAY, channel).c_str());
    }
}
