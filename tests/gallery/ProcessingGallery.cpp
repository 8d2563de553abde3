// The processing screen's pages in the gallery: the real dialog of a whole console in this process (the engine and
// the surface on the simulated boards), rendered at 800 x 600 with the page of the selected channel: the delay
// page for a mono input, for a stereo input (its tab of the second 24) and for a mix, with delays set on the
// engine, and the delay page's "SETUP" menu open; the routing page's direct-output source menu; the PEQ page for
// a mono input, a stereo input (and its "OPTIONS" menu) and a mix, with bands set through the channel selector.

#include "Gallery.h"

#include "Oru-Core/ApplicationUtility.h"
#include "Oru-Core/Common/Channels/Channel.h"
#include "Oru-Core/Common/Channels/ChannelManager.h"
#include "Oru-Core/Components/Frames/DelayUnitsForm.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/TouchScreen/Processing/DirectOutSourceSelectMenu.h"
#include "Oru-Core/TouchScreen/Processing/InputDelayForm.h"
#include "Oru-Core/TouchScreen/Processing/MixDelayForm.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/TouchScreen/Processing/PEQOptionsForm.h"
#include "Oru-Core/TouchScreen/Processing/ParametricForm.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "kit/RecordingListener.h"
#include "kit/ShellFixture.h"

#include <QParallelAnimationGroup>
#include <QThread>

#include <memory>
#include <vector>

namespace
{
class ProcessingGallery : public cShellFixture
{
protected:
    static void SetUpTestSuite() { cApplicationUtility::LoadApplicationFonts(); }
    static void TearDownTestSuite() { cApplicationUtility::RemoveApplicationFonts(); }

    cProcessingForm* Processing() const { return mDialog->GetProcessingHandler()->GetForm(); }
    cChannel* Channel(eChannelStripType type, UBYTE number) const
    {
        return cOruUIManagerHolder::Instance()->GetChannelManager()->GetChannel(type, number);
    }
    void Select(cChannel* channel)
    {
        cOruUIManagerHolder::Instance()->SetSelectedChannel(channel);
        Settle(2);
    }
    void Name(cChannel* channel, const char* name)
    {
        cOruUIManagerHolder::Instance()->GetNameColourManager()->SetName(channel->GetChannelStripKey(),
                                                                         QString::fromLatin1(name));
    }
    void SetDelay(const QByteArray& object, UWORD samples)
    {
        cRecordingListener screen("Gallery Screen", 2);
        screen.Send(Router()->FindObject(object.constData())->GetHandle(), cDelayPage::kDelayParameter,
                    {static_cast<UBYTE>(samples >> 8), static_cast<UBYTE>(samples & 0xFF)});
        Settle(2);
    }
    // A value of the selected channel's processing, set through the channel selector as the surface would.
    void SendToSelector(UWORD method, const std::vector<UBYTE>& data)
    {
        cRecordingListener screen("Gallery Screen", 2);
        screen.Send(Router()->FindObject("Channel Selector")->GetHandle(), method, data);
        Settle(2);
    }
    static std::vector<UBYTE> Word(UWORD value) { return {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)}; }
    // Band b (0 LF to 3 HF) of the selected channel's EQ: gain in dB, frequency code, width index.
    void SetBand(int band, double gain, UWORD frequency, UWORD width)
    {
        const auto base = static_cast<UWORD>(8209 + 4 * band);
        SendToSelector(static_cast<UWORD>(base + 1), Word(frequency));
        SendToSelector(static_cast<UWORD>(base + 2), Word(static_cast<UWORD>(0x8000 + gain * 256)));
        SendToSelector(base, Word(static_cast<UWORD>(width * 256)));
    }
    void SaveScreen(const char* name)
    {
        // A page waiting for the system builder looks again after a millisecond.
        for (int i = 0; i < 4; ++i)
        {
            QThread::msleep(2);
            Settle(1);
        }
        Gallery::Save(*mDialog, QString::fromLatin1(name));
    }
};
} // namespace

// The input delay page: input 3 selected (its field on the encoder), a few delays set, in milliseconds; then a
// stereo pair selected, which brings the second tab, in metres.
TEST_F(ProcessingGallery, InputDelay)
{
    ASSERT_TRUE(StartConsole());
    Name(Channel(STRIP_INPUT, 0), "Kick In");
    Name(Channel(STRIP_INPUT, 2), "Snare Top");
    Name(Channel(STRIP_INPUT, 44), "Keys");
    Settle();
    SetDelay("Delay, Input Channel 01 - Intermediate", 96);
    SetDelay("Delay, Input Channel 03 - Intermediate", 480);
    SetDelay("Delay, Input Channel 45 - Intermediate", 4094);
    Select(Channel(STRIP_INPUT, 2));
    Processing()->ShowDelayTab();
    SaveScreen("input-delay-mono");
    auto* page = dynamic_cast<cInputDelayForm*>(Processing()->GetPage(cProcessingForm::PAGE_INPUT_DELAY));
    ASSERT_NE(page, nullptr);
    Select(Channel(STRIP_INPUT, 44));
    page->GetDelayUnitsForm()->GetInputUnits()->SetCurrentIndex(1);
    SaveScreen("input-delay-stereo-metres");
    page->GetContextMenu()->Open();
    if (QAbstractAnimation* animation = page->GetContextMenu()->GetAnimation())
    {
        animation->setCurrentTime(animation->totalDuration());
    }
    SaveScreen("input-delay-setup-menu");
    // Closed before the console goes: an open menu hands the toolbar's button back to a window already half gone.
    page->GetContextMenu()->ForceClose();
    Settle(2);
}

// The mix delay page with a main selected: the mains tab; then an aux selected: the auxes tab.
TEST_F(ProcessingGallery, MixDelay)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* main = nullptr;
    cChannel* aux = nullptr;
    for (cChannel* mix : cOruUIManagerHolder::Instance()->GetChannelManager()->GetActiveMixChannels())
    {
        const int tab = cMixDelayForm::MixTabOf(mix->GetChannelStripType());
        main = !main && tab == cMixDelayForm::MIX_TAB_MAINS ? mix : main;
        aux = !aux && tab == cMixDelayForm::MIX_TAB_AUXES ? mix : aux;
    }
    ASSERT_TRUE(main && aux);
    SetDelay(QByteArray("Delay, Mix Channel ") + QByteArray::number(main->GetIndex() + 1).rightJustified(2, '0') +
                 " - Intermediate",
             2400);
    Select(main);
    Processing()->ShowDelayTab();
    SaveScreen("mix-delay-main");
    Select(aux);
    SaveScreen("mix-delay-auxes");
}

// The direct-output source menu on its own, bound to "Global Direct Outputs": "Post Delay" chosen elsewhere and
// the outputs following the fader.
TEST_F(ProcessingGallery, DirectOutSourceMenu)
{
    ASSERT_TRUE(StartConsole());
    std::unique_ptr<QWidget> sheet(Gallery::NewForm(QStringLiteral("Direct output source"), QSize(290, 213)));
    auto* menu = new cDirectOutSourceSelectMenu(sheet.get());
    menu->move(10, 30);
    Settle();
    cRecordingListener other("Gallery Other Unit", 2);
    other.Send(Router()->FindObject("Global Direct Outputs")->GetHandle(), 0x1000, {7});
    other.Send(Router()->FindObject("Global Direct Outputs")->GetHandle(), 0x1001, {1});
    Settle(4);
    Gallery::Save(*sheet, QStringLiteral("direct-out-source-menu"));
}

// The PEQ page: input 3 with a low shelf, a cut, a presence lift and a high shelf and its high-pass filter in;
// a stereo pair with the bands filled separately; a mix (no high-pass section) with its bands bypassed.
TEST_F(ProcessingGallery, PEQPage)
{
    ASSERT_TRUE(StartConsole());
    Name(Channel(STRIP_INPUT, 2), "Snare Top");
    Settle();
    Select(Channel(STRIP_INPUT, 2));
    Processing()->ShowPEQTab();
    Settle();
    auto* page = dynamic_cast<cParametricForm*>(Processing()->GetPage(cProcessingForm::PAGE_PEQ));
    ASSERT_NE(page, nullptr);
    SendToSelector(8227, {1}); // LF low shelf
    SendToSelector(8228, {2}); // HF high shelf
    SetBand(0, 4.0, 21399, 8);   // 100 Hz
    SetBand(1, -6.0, 28702, 10); // 300 Hz
    SetBand(2, 5.0, 44010, 12);  // 3 kHz
    SetBand(3, 3.0, 52013, 8);   // 10 kHz
    // The high-pass filter at 80 Hz, switched in, set on its intermediate as another editor would.
    {
        cRecordingListener screen("Gallery Screen", 2);
        const UWORD handle = Router()->FindObject("Highpass Filter Input Channel 03 - Intermediate")->GetHandle();
        screen.Send(handle, 0x1002, Word(19915));
        screen.Send(handle, 0x1001, {0});
        Settle(3);
    }
    SendToSelector(8225, {0});
    page->GetGraph()->ExternalSelectPEQBand(2);
    // The selector tells the page the high-pass filter's values when the channel is selected.
    Select(Channel(STRIP_INPUT, 0));
    Select(Channel(STRIP_INPUT, 2));
    SaveScreen("peq-input-mono");

    Name(Channel(STRIP_INPUT, 44), "Keys");
    Select(Channel(STRIP_INPUT, 44));
    SetBand(0, -3.0, 20000, 8);
    SetBand(1, 7.5, 33000, 16);
    SetBand(2, -9.0, 46000, 4);
    SetBand(3, 2.0, 54000, 8);
    page->GetOptionsForm()->SetFillCurves(true);
    SaveScreen("peq-input-stereo-separate-curves");
    page->GetOptionsForm()->SetFillCurves(false);
    page->GetOptionsMenu()->Open();
    if (QAbstractAnimation* animation = page->GetOptionsMenu()->GetAnimation())
    {
        animation->setCurrentTime(animation->totalDuration());
    }
    SaveScreen("peq-options-menu");
    page->GetOptionsMenu()->ForceClose();
    Settle(2);

    cChannel* mix = cOruUIManagerHolder::Instance()->GetChannelManager()->GetActiveMixChannels().first();
    Select(mix);
    Processing()->ShowPEQTab();
    Settle(2);
    SetBand(0, 6.0, 22000, 8);
    SetBand(1, -4.0, 30000, 12);
    SetBand(2, 3.0, 42000, 8);
    SetBand(3, -5.0, 50000, 8);
    SendToSelector(8225, {1});
    SaveScreen("peq-mix-bypassed");
}
