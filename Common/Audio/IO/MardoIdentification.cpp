/*
 * Keeps the mixer and input configurations in battery-backed memory and passes a change on to
 * listeners and the engine core. The constructor takes the stored regions, falls back to defaults
 * when the validity words do not match, and offers the object to the installed engine context as
 * input-configuration source. Requests enter through EntrypointMessage, are checked for length and
 * stored, then told through the parameter table, and after that the engine core hears the
 * configuration that was in force before. Engine core and scene manager arrive later through
 * setters, so both may still be null when a request comes in.
 */
#include "Common/Audio/IO/MardoIdentification.h"

#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Shared/Discovery/DiscoveryApplication.h"
#include "Common/Shared/ProductVersion.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SeekObject.h"

#include <cstring>

namespace
{
// Defaults in memory order: no mono groups, 1 stereo group, 8 mono FX sends, no stereo FX sends, 6 mono
// auxes, 3 stereo auxes, main mix LR, 1 stereo matrix, no mono matrices.
const UBYTE kDefaultMixerConfiguration[] = {0, 1, 8, 0, 6, 3, MAIN_MIX_LR, 1, 0};
// Inputs 45 to 48 form two stereo pairs.
const UBYTE kDefaultLinkedPairs[] = {22, 23};
} // namespace

// WriteDefaults copies the default bytes straight over the struct, so padding or an added field
// has to stop the build here.
static_assert(sizeof(sMixerConfigurationSettings) == sizeof kDefaultMixerConfiguration,
              "the mixer configuration is kept as its nine bytes");

// The rows of every identification object, then the engine's: the configurations and engine ready, told only (a
// message to one is an unknown method; the configurations change by requests of their own).
const cMardoIdentification::tRow cMardoIdentification::kParameterRows[] = {
    ParameterZeroRow<cMardoIdentification>(),
    ConnectionsRow<cMardoIdentification>(),
    UnitNameRow<cMardoIdentification>(),
    tRow::Bytes(kMixerConfiguration, 0, nullptr,
                [](const cMardoIdentification& object, UWORD, cKivNetMessage& message) {
                    // A new listener hears flag 0.
                    object.WriteMixerConfiguration(message, 0);
                }),
    tRow::Bytes(kInputConfiguration, 0, nullptr,
                [](const cMardoIdentification& object, UWORD, cKivNetMessage& message) {
                    object.WriteInputConfiguration(message);
                }),
    tRow::Calls<nullptr, &cMardoIdentification::HasEngineCore>(kEngineReady),
};
// Defined after the rows in the same file, so the rows are initialised before the table is built
// from them.
const cParameterTable<cMardoIdentification> cMardoIdentification::kParameters(cMardoIdentification::kParameterRows);

cMardoIdentification::cMardoIdentification(IcDiscoveryApplication* application, cBatteryBackedSRAMManager* sram,
                                           IcIdentificationOwner* owner)
    : cMardoBoxIdentificationBase(kMardoBoxIdentificationName, kNumberOfParameters, owner)
    , mApplication(application)
    , mRegions(sram, kMardoBoxIdentificationName)
{
    UseParameterTable(kParameters);
    // The order of the four takes is the stored layout: first word, nine mixer bytes, input bytes,
    // second word. Changing it would read existing memory into the wrong fields.
    mValidity.TakeFirst(mRegions);
    mMixerConfiguration.Take(mRegions);
    mInputConfiguration.Take(mRegions, kInputConfigurationSize);
    mValidity.TakeSecond(mRegions);
    // Can be asked only now, as the second word lies behind both configurations.
    if (!mValidity.IsValid())
    {
        WriteDefaults();
    }
    if (cEngineContext* context = cEngineContext::Installed())
    {
        context->SetInputConfigurationSource(this);
    }
}

cMardoIdentification::~cMardoIdentification()
{
    // The context may be gone, or another object may have become the source since; only a
    // registration that still points here is withdrawn.
    cEngineContext* context = cEngineContext::Installed();
    if (context && context->GetInputConfigurationSource() == this)
    {
        context->SetInputConfigurationSource(nullptr);
    }
    // Runs while this class's members and overrides still exist; once this body ends, virtual
    // calls reach only the base versions.
    Unregister();
}

void cMardoIdentification::WriteDefaults()
{
    sMixerConfigurationSettings defaults;
    memcpy(&defaults, kDefaultMixerConfiguration, sizeof defaults);
    mMixerConfiguration = defaults;
    // The memory may hold anything at this point, so every pair is unlinked before the default
    // pairs are set.
    for (int pair = 0; pair < kInputConfigurationSize; ++pair)
    {
        mInputConfiguration.Set(static_cast<size_t>(pair), 0);
    }
    // Pair p covers inputs 2p+1 and 2p+2: pair 22 is inputs 45 and 46, pair 23 is 47 and 48.
    for (UBYTE pair : kDefaultLinkedPairs)
    {
        mInputConfiguration.Set(pair, 1);
    }
    // Written last, so that defaults cut short do not pass as valid at the next start.
    mValidity.Write();
}

QByteArray cMardoIdentification::GetBoxType() const
{
    return QByteArray(kStageboxTypeString) + ' ' + kProductVersionText;
}

UBYTE cMardoIdentification::GetStatus() const
{
    return mApplication ? static_cast<UBYTE>(mApplication->GetStatus()) : 0;
}

UBYTE cMardoIdentification::GetInputConfigurationByte(int pair) const
{
    // A pair outside the range reads as 0, which means not linked.
    return pair >= 0 && pair < kInputConfigurationSize ? mInputConfiguration.Get(static_cast<size_t>(pair)) : 0;
}

sInputConfigurationSettings cMardoIdentification::GetInputConfiguration() const
{
    sInputConfigurationSettings settings;
    for (int pair = 0; pair < sInputConfigurationSettings::kNumberOfPairs; ++pair)
    {
        // Any non-zero byte counts as linked; the stored byte itself is left as it was received.
        settings.mStereoLinked[pair] = GetInputConfigurationByte(pair) != 0;
    }
    return settings;
}

void cMardoIdentification::SetEngineCore(IcIdentificationEngineCore* engineCore)
{
    // Set before the listeners are told, because the engine-ready row reads its value back through
    // HasEngineCore.
    mEngineCore = engineCore;
    kParameters.Inform(*this, P_ENGINE_READY);
}

void cMardoIdentification::SetSceneManager(cSeekObject* sceneManager)
{
    mSceneManager = sceneManager;
}

bool cMardoIdentification::SetMixerConfiguration(const sMixerConfigurationSettings& settings)
{
    // Compared first, so a repeat of the stored settings ends quietly, without a log line or a
    // write to memory.
    if (settings == mMixerConfiguration.Get())
    {
        return false;
    }
    if (!settings.IsValid())
    {
        LOG_ERROR("Not a valid mixer configuration");
        return false;
    }
    mMixerConfiguration = settings;
    LOG_EVENT("New Mixer Configuration: MG = %d, SG = %d, MFx = %d, SFx = %d, MA = %d, SA = %d, MC = %d, MM = %d, "
              "SM = %d",
              settings.mMonoGroups, settings.mStereoGroups, settings.mMonoFXSends, settings.mStereoFXSends,
              settings.mMonoAuxes, settings.mStereoAuxes, settings.mMainMixMode, settings.mMonoMatrices,
              settings.mStereoMatrices);
    return true;
}

void cMardoIdentification::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    // A request below the parameters: the mixer configuration is told, when it changes, as parameter 3.
    case M_SET_MIXER_CONFIGURATION:
        ReceiveMixerConfiguration(message);
        break;
    // A request below the parameters: the input configuration is told as parameter 4.
    case M_SET_INPUT_CONFIGURATION:
        ReceiveInputConfiguration(message);
        break;
    default:
        cMardoBoxIdentificationBase::EntrypointMessage(message);
        break;
    }
}

void cMardoIdentification::ReceiveMixerConfiguration(const cKivNetMessage* message)
{
    // Any unit may send it: a short one is refused (and logged) before anything is read.
    if (!RequireLength(message, kMixerConfigurationMessageSize))
    {
        return;
    }
    // Kept because the core is told the old configuration after the new one has replaced it. The
    // copy to be filled starts from the same values, so a field the message does not carry keeps
    // its stored value.
    const sMixerConfigurationSettings previous = mMixerConfiguration.Get();
    sMixerConfigurationSettings settings = previous;
    settings.ReadFromMessage(message);
    // Unchanged and invalid settings both end here: nobody is told and the scene manager's cache
    // stays.
    if (!SetMixerConfiguration(settings))
    {
        return;
    }
    // The flag byte follows the settings in the request; any non-zero value is passed on as 1.
    InformMixerConfiguration(message->GetUBYTE(sMixerConfigurationSettings::kMessageSize) != 0 ? 1 : 0);
    if (mEngineCore)
    {
        mEngineCore->MixerConfigurationChanged(previous);
    }
    if (mSceneManager)
    {
        // Object handles may change with the configuration.
        mSceneManager->ClearSeekCache();
    }
}

void cMardoIdentification::ReceiveInputConfiguration(const cKivNetMessage* message)
{
    if (!RequireLength(message, kInputConfigurationSize))
    {
        return;
    }
    UBYTE previous[kInputConfigurationSize];
    for (int pair = 0; pair < kInputConfigurationSize; ++pair)
    {
        // The old byte is saved before the new one overwrites it, pair by pair, for the call to
        // the engine core below.
        previous[pair] = GetInputConfigurationByte(pair);
        mInputConfiguration.Set(static_cast<size_t>(pair), message->GetUBYTE(pair));
    }
    // Unlike the mixer configuration, this one is not compared with the stored bytes: a request
    // that changes nothing is also told to the listeners and the core.
    kParameters.Inform(*this, P_INPUT_CONFIGURATION);
    if (mEngineCore)
    {
        mEngineCore->InputConfigurationChanged(previous);
    }
}

void cMardoIdentification::WriteMixerConfiguration(cKivNetMessage& message, UBYTE flag) const
{
    message.SetLength(kMixerConfigurationMessageSize);
    mMixerConfiguration.Get().WriteToMessage(&message, 0);
    // The flag sits directly behind the settings, at the same offset where
    // ReceiveMixerConfiguration reads it.
    message.SetUBYTE(flag, sMixerConfigurationSettings::kMessageSize);
}

void cMardoIdentification::WriteInputConfiguration(cKivNetMessage& message) const
{
    message.SetLength(kInputConfigurationSize);
    for (int pair = 0; pair < kInputConfigurationSize; ++pair)
    {
        message.SetUBYTE(GetInputConfigurationByte(pair), pair);
    }
}

void cMardoIdentification::InformMixerConfiguration(UBYTE flag)
{
    // The flag is the request's, which only a change tells: it stays out of the table's writer.
    cKivNetMessage& change = StartOwnChange(P_MIXER_CONFIGURATION, 0);
    WriteMixerConfiguration(change, flag);
    InformListeners(&change);
}
