// The compressor and gate pages of the processing screen on the whole console in this process: the compressor page
// of a mono input with its threshold, ratio and gain set, gain reduction on its meters, in every standard type and
// in the two model types (their own panels, then with the side-chain panel switched in); the compressor page of a stereo aux (two output
// meters, parallel path on); the gate page of an input with its gate in and gain reduction on its meter.

#include "Gallery.h"

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/Support/ApplicationUtility.h"
#include "Oru-Core/TouchScreen/Processing/CompressorForm.h"
#include "Oru-Core/TouchScreen/Processing/GateForm.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "kit/EngineMeterWords.h"
#include "kit/ProcessingScreenFixture.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <QThread>

#include <vector>

namespace
{
class DynamicsGallery : public cProcessingScreenFixture
{
protected:
    static void SetUpTestSuite() { cApplicationUtility::LoadApplicationFonts(); }
    static void TearDownTestSuite() { cApplicationUtility::RemoveApplicationFonts(); }

    void Name(cChannel* channel, const char* name)
    {
        cOruUIManagerHolder::Instance()->GetNameColourManager()->SetName(channel->GetChannelStripKey(),
                                                                         QString::fromLatin1(name));
    }
    void SendToSelector(UWORD method, const std::vector<UBYTE>& data)
    {
        SendToChannelSelector("Gallery Screen", method, data, 2);
    }
    static std::vector<UBYTE> Gain(double dB)
    {
        const auto wire = static_cast<UWORD>(0x8000 + static_cast<int>(dB * 256));
        return {static_cast<UBYTE>(wire >> 8), static_cast<UBYTE>(wire)};
    }
    void MeterWord(const sMeterPoint& point, ULONG word)
    {
        int dsp = 0;
        int index = 0;
        if (FindMeterWord(point.GetParamPoint() - 0x100D, &dsp, &index, true))
        {
            mBoard->SetMeterWord(dsp, index, word);
        }
    }
    void SaveScreen(const char* name)
    {
        for (int i = 0; i < 30; ++i)
        {
            QThread::msleep(2);
            Pump();
        }
        Gallery::Save(*mDialog, QString::fromLatin1(name));
    }
};
} // namespace

TEST_F(DynamicsGallery, CompressorPage)
{
    ASSERT_TRUE(StartConsole());
    cChannel* input = Channels()->GetChannel(STRIP_INPUT, 2);
    Name(input, "Lead Vox");
    Settle();
    PressSurfaceKey(2, 0x40); // strip 3's select key
    Processing()->ShowCompTab();
    Settle();
    auto* page = dynamic_cast<cCompressorForm*>(Processing()->GetPage(cProcessingForm::PAGE_COMP));
    ASSERT_NE(page, nullptr);
    SendToSelector(8240, {1});          // in
    SendToSelector(8235, Gain(-20.0));  // threshold
    SendToSelector(8237, {24, 0});      // 4 : 1
    SendToSelector(8238, Gain(6.0));    // make-up gain
    SendToSelector(8236, {1});          // soft knee
    SendToSelector(8229, {0x4E, 0x00}); // side-chain high-pass
    SendToSelector(8233, {0});          // side-chain filter in
    MeterWord(input->GetCompGRMeterPoint(), 0x180000);
    MeterWord(input->GetPostCompMeterPoint(), 0x300000);
    const struct
    {
        int mType;
        const char* mName;
    } types[] = {{cCompressorForm::COMPRESS_MANUAL_PEAK, "compressor-input-manual-peak"},
                 {cCompressorForm::COMPRESS_MANUAL_RMS, "compressor-input-manual-rms"},
                 {cCompressorForm::COMPRESS_AUTO_SLOW_OPTO, "compressor-input-auto-slow-opto"},
                 {cCompressorForm::COMPRESS_AUTO_PUNCH, "compressor-input-auto-punch"}};
    for (const auto& type : types)
    {
        SendToSelector(8241, {static_cast<UBYTE>(type.mType)});
        SaveScreen(type.mName);
    }
    MeterWord(input->GetPostCompSCMeterPoint(), 0x500000);
    SendToSelector(8241, {cCompressorForm::COMPRESS_16T});
    SaveScreen("compressor-input-16t");
    Touches::Tap(page->GetSwitch("mSCFSwitch"));
    SaveScreen("compressor-input-16t-side-chain");
    Touches::Tap(page->GetSwitch("mSCFSwitch"));
    SendToSelector(8241, {cCompressorForm::COMPRESS_16_VU});
    SaveScreen("compressor-input-16vu");
    Touches::Tap(page->GetSwitch("mSCFSwitch"));
    SaveScreen("compressor-input-16vu-side-chain");
    SendToSelector(8241, {cCompressorForm::COMPRESS_MANUAL_RMS});

    cChannel* aux = nullptr;
    for (cChannel* mix : Channels()->GetActiveMixChannels())
    {
        if (mix->IsStereo() && mix->GetChannelStripType() == STRIP_STEREO_AUX)
        {
            aux = mix;
            break;
        }
    }
    ASSERT_NE(aux, nullptr);
    Name(aux, "Wedges");
    SelectOnEngine(aux);
    Processing()->ShowCompTab();
    Settle();
    SendToSelector(8240, {1});
    SendToSelector(8243, {1});          // parallel path
    SendToSelector(8244, {0x70, 0x00}); // dry
    SendToSelector(8245, {0x80, 0x00}); // wet
    SendToSelector(8235, Gain(-8.0));
    SaveScreen("compressor-stereo-aux-parallel");
}

TEST_F(DynamicsGallery, GatePage)
{
    ASSERT_TRUE(StartConsole());
    cChannel* input = Channels()->GetChannel(STRIP_INPUT, 0);
    Name(input, "Kick In");
    Settle();
    PressSurfaceKey(1, 0x40);
    Processing()->ShowGateTab();
    Settle();
    SendToSelector(8204, {1});          // in
    SendToSelector(8199, Gain(-40.0));  // threshold
    SendToSelector(8200, Gain(30.0));   // depth
    SendToSelector(8202, {0});          // side-chain filter in
    SendToSelector(8195, {0x50, 0x00}); // high-pass
    MeterWord(input->GetGateGRMeterPoint(), 0x200000);
    SaveScreen("gate-input");
}
