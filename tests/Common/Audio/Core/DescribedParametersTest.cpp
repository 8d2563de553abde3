// The engine objects whose parameters the address book describes, on the whole engine: each one, found under its
// address-book name, describes every run of its parameters with the address book's descriptor, and a descriptor
// and a new listener's reply have the width the wire has always had.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A parameter and the bytes its value takes on the wire, as the peers of every version know it.
struct sWire
{
    const sParameterDescriptor* mParameter;
    UWORD mWidth;
};

struct sDescribedObject
{
    std::string mName;
    std::vector<sWire> mParameters;
    // Parameters a message sets but the object does not tell (a scene's recalled values).
    std::vector<const sParameterDescriptor*> mSetOnly;
};

std::vector<sDescribedObject> DescribedObjects()
{
    using D = sDirectOutputParameters;
    using G = sDirectOutputGlobalParameters;
    using P = sPreAmpParameters;
    using A = sDigitalAttenuatorParameters;
    using I = sInsertParameters;
    using L = sDelayParameters;
    using T = sGateParameters;
    using S = sFXSendMixerParameters;
    using O = sOutputPolarityParameters;
    using E = sDelaySettingsParameters;
    return {
        {ObjectName(OBJECT_INPUT_DIRECT_OUTPUT, 5),
         {{&D::kTapPoint, 1}, {&D::kLevel, 2}, {&D::kFollowFader, 1}, {&D::kFollowMute, 1},
          {&D::kPreampCompensation, 1}},
         {}},
        {ObjectName(OBJECT_GLOBAL_DIRECT_OUTPUTS),
         {{&G::kTapPoint, 1}, {&G::kFollowFader, 1}, {&G::kFollowMute, 1}, {&G::kPreampCompensation, 1}},
         {}},
        {ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, 2), {{&P::kGain, 2}, {&P::kPhantomPower, 1}, {&P::kPad, 1}}, {}},
        {ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, 7), {{&A::kGain, 2}, {&A::kPolarity, 1}, {&A::kMute, 1}}, {}},
        {ObjectName(OBJECT_INPUT_INSERT, 3), {{&I::kAssigned, 1}, {&I::kBypass, 1}, {&I::kLevel, 1}}, {}},
        {ObjectName(OBJECT_INPUT_DELAY, 11),
         {{&L::kDelay, 2}, {&L::kBypass, 1}, {&L::kMuteWhileChanging, 1}},
         {&L::kRecalledDelay, &L::kRecalledBypass}},
        {ObjectName(OBJECT_INPUT_GATE, 0),
         {{&T::kThreshold, 2}, {&T::kAttack, 2}, {&T::kHold, 2}, {&T::kGain, 2}, {&T::kRelease, 2}, {&T::kIn, 1}},
         {}},
        {ObjectName(OBJECT_FX_SEND_MIXER, 1),
         {{&S::kFader, 2}, {&S::kMute, 1}, {&S::kPAFL, 1}, {&S::kDCAAssign, 1}, {&S::kDCAMuted, 1},
          {&S::kWedgeFlag, 1}, {&S::kIEMFlag, 1}},
         {}},
        {ObjectName(OBJECT_OUTPUT_SOCKET_POLARITY),
         {{&O::kLocalInvert, 1}, {&O::kRivloInvert, 1}, {&O::kIOPortInvert, 1}},
         {}},
        {ObjectName(OBJECT_DELAY_SETTINGS),
         {{&E::kInputUnits, 1}, {&E::kInputMuteWhileChanging, 1}, {&E::kMixUnits, 1}, {&E::kMixMuteWhileChanging, 1},
          {&E::kPAFLUnits, 1}, {&E::kPAFLMuteWhileChanging, 1}, {&E::kTemperature, 2}},
         {}},
    };
}

using DescribedParametersTest = cEngineRootFixture;
} // namespace

TEST_F(DescribedParametersTest, EachObjectDescribesItsParametersAndANewListenerHearsTheDescribedWidth)
{
    BuildEngine();
    Drain();
    cRecordingListener listener("listener", 0x400);
    for (const sDescribedObject& described : DescribedObjects())
    {
        SCOPED_TRACE(described.mName);
        cNetObject* object = Router()->FindObject(described.mName.c_str());
        ASSERT_NE(object, nullptr);
        for (const sParameterDescriptor* parameter : described.mSetOnly)
        {
            EXPECT_EQ(object->DescribeParameter(*parameter), parameter) << parameter->mName;
        }
        for (const sWire& wire : described.mParameters)
        {
            const sParameterDescriptor* parameter = wire.mParameter;
            SCOPED_TRACE(parameter->mName);
            EXPECT_EQ(parameter->Width(), wire.mWidth);
            // The first and the last method of the run.
            const UWORD last = parameter->Method(static_cast<UWORD>(parameter->mCount - 1));
            for (UWORD method : {parameter->Method(), last})
            {
                EXPECT_EQ(object->DescribeParameter(method), parameter);
                listener.Clear();
                listener.ListenTo(*object, method, true);
                Drain();
                const std::vector<cKivNetMessage> replies = listener.WithMethod(method);
                ASSERT_FALSE(replies.empty()) << method;
                EXPECT_EQ(replies.back().GetLength(), wire.mWidth) << method;
                listener.StopListening(*object, method);
                Drain();
            }
        }
    }
}
