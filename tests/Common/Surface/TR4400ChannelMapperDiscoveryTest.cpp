/*
 * Checks how the channel mapper discovery works with a patch-bay mirror built by an installed
 * maker. Without a maker it reports no sources; with one it registers itself as the mirror's
 * receiver and passes patch events on to the selector. The maker has to be installed before the
 * mapper is constructed. The test then plays the mirror's part, calling the receiver the fake was
 * given.
 */
#include "Common/Shared/Discovery/SurfaceChannelMapper.h"
#include "Common/Surface/ChannelSelectorLite.h"
#include "Common/Surface/TR4400ChannelMapperDiscovery.h"
#include "kit/LogCapture.h"
#include "StripModelFixture.h"

#include "NoActuator.h"

#include <gtest/gtest.h>

namespace
{
// A patch-bay mirror the test controls: which inputs have a pre-amp, and the receiver it was given.
class cFakeMapper : public cSurfaceChannelMapper
{
public:
    // The fake is created inside the maker, so this is the test's way to reach it. It is null
    // again once the fake is destroyed.
    static cFakeMapper* sLast;
    // Static because it is written by the destructor and read when the object no longer exists.
    static bool sReceiverTakenBack;
    cFakeMapper() { sLast = this; }
    ~cFakeMapper() override
    {
        // True only if the owner set the receiver back to null before destroying the mirror.
        sReceiverTakenBack = mReceiver == nullptr;
        sLast = nullptr;
    }
    bool KindHasPreAmpSource(UBYTE kind, UBYTE number) const override { return kind == 0 && number == mPreAmpInput; }
    bool KindHasSource(UBYTE kind, UBYTE number) const override { return KindHasPreAmpSource(kind, number); }
    bool GetKindSource(UBYTE kind, UBYTE number, UBYTE& sourceType, UBYTE& sourceNumber) const override
    {
        // The outputs are filled in even when the answer is false, so the return value alone tells
        // whether there is a source.
        sourceType = 1;
        sourceNumber = number;
        return KindHasPreAmpSource(kind, number);
    }
    void SetPatchEventReceiver(cPatchEventReceiver* receiver) override { mReceiver = receiver; }

    // 255 matches none of the inputs used here, so they start without a pre-amp.
    UBYTE mPreAmpInput = 255;
    cPatchEventReceiver* mReceiver = nullptr;
};
cFakeMapper* cFakeMapper::sLast = nullptr;
bool cFakeMapper::sReceiverTakenBack = false;

std::unique_ptr<cSurfaceChannelMapper> MakeFake(const char*, const cStageBoxDiscoveryObjectBase*)
{
    return std::make_unique<cFakeMapper>();
}

class TR4400ChannelMapperDiscoveryTest : public cStripModelFixture
{
protected:
    void TearDown() override
    {
        mSelector.reset();
        mMapper.reset();
        // The maker is a global setting and would otherwise carry over into the next test.
        SetSurfaceChannelMapperMaker(nullptr);
        cStripModelFixture::TearDown();
    }
    std::unique_ptr<cTR4400ChannelMapperDiscovery> mMapper;
    cNoActuator mActuator;
    std::unique_ptr<cChannelSelectorLite> mSelector;
};
} // namespace

TEST_F(TR4400ChannelMapperDiscoveryTest, WithoutAMakerNothingHasASource)
{
    Make();
    mMapper = std::make_unique<cTR4400ChannelMapperDiscovery>("Channel Mapper Discovery", nullptr, mManager.get());
    EXPECT_FALSE(mMapper->HasMirror());
    EXPECT_FALSE(mMapper->HasPreAmpSource(0, 0));
    // With no mirror to ask, the pre-amp option still has an answer, 0.
    EXPECT_EQ(mMapper->GetPreAmpOption(3), 0);
}

TEST_F(TR4400ChannelMapperDiscoveryTest, AnInputsNewSourceRefreshesTheSelectorShowingIt)
{
    SetSurfaceChannelMapperMaker(&MakeFake);
    Make();
    mMapper = std::make_unique<cTR4400ChannelMapperDiscovery>("Channel Mapper Discovery", nullptr, mManager.get());
    ASSERT_TRUE(mMapper->HasMirror());
    cFakeMapper* fake = cFakeMapper::sLast;
    ASSERT_EQ(fake->mReceiver, mMapper.get());
    mSelector = std::make_unique<cChannelSelectorLite>("Control Surface Channel Selector Lite", &mActuator, mMapper.get(), "");
    // Mapper and selector need each other: the selector takes the mapper in its constructor, so
    // the mapper can learn of the selector only afterwards.
    mMapper->SetChannelSelector(mSelector.get());
    mPeer->ListenTo(*mSelector, cChannelSelectorLite::kTrimLED);
    mPeer->Send(mSelector->GetHandle(), cChannelSelectorLite::kSelectedChannel, {STRIP_INPUT, 0, 5});
    Drain();
    // Asked before the patch, so the later change of the trim LED can only come from the new
    // source.
    EXPECT_FALSE(mSelector->HasPreAmp());

    // Input 5 is patched to a pre-amp: before the change nothing is refreshed, after it the selector is.
    fake->mPreAmpInput = 5;
    // Drops whatever the selection itself sent, leaving the record to show the refresh alone.
    mPeer->Clear();
    // The last argument is true before a change and false after it. A refresh on the first call
    // would still read the old source from a real mirror.
    fake->mReceiver->PatchSourceChanging(PATCH_EVENT_INPUT_SOURCES, 5, STRIP_NONE, true);
    fake->mReceiver->PatchSourceChanging(PATCH_EVENT_INPUT_SOURCES, 4, STRIP_NONE, false);
    Drain();
    EXPECT_TRUE(mPeer->WithMethod(cChannelSelectorLite::kTrimLED).empty()) << "another input, or before the change";
    fake->mReceiver->PatchSourceChanging(PATCH_EVENT_INPUT_SOURCES, 5, STRIP_NONE, false);
    Drain();
    const auto led = mPeer->WithMethod(cChannelSelectorLite::kTrimLED);
    ASSERT_FALSE(led.empty());
    EXPECT_EQ(led.back().GetUBYTE(0), 0) << "a pre-amp: the trim LED goes out";

    // Whole tables and mix sources reach the strips; events past the known tables are logged and ignored.
    cLogCapture log;
    // Nothing is asserted on these known events directly, but none of them may log, or the count
    // of 2 below would be exceeded.
    fake->mReceiver->PatchTableReceived(PATCH_EVENT_INPUT_SOURCES);
    fake->mReceiver->PatchTableReceived(PATCH_EVENT_RIVLO_OUTPUTS);
    fake->mReceiver->PatchSourceChanging(PATCH_EVENT_MIX_EXTERNAL_INPUTS, 0, STRIP_STEREO_AUX, true);
    fake->mReceiver->PatchSourceChanging(static_cast<ePatchEvent>(7), 0, STRIP_NONE, true);
    fake->mReceiver->PatchSourceChanging(static_cast<ePatchEvent>(9), 0, STRIP_NONE, false);
    EXPECT_EQ(log.Count("Unknown patching event!"), 2) << "before and after, the second with its event";
    EXPECT_EQ(log.Count("Unknown patching event! Event = 9"), 1);
    mMapper.reset();
    EXPECT_TRUE(cFakeMapper::sReceiverTakenBack) << "the mirror forgets its receiver before it goes";
}
