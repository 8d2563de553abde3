// The GEQ page of the processing screen against the whole console in this process: a band fader dragged on the
// page designs the mix's band as the engine's formula does and reaches the surface's fader flip, a flip fader
// moved on the surface moves the page's fader; the graph draws the response of the words the engine designed;
// the type list and the fader looks follow the selector; the page follows the selected mix and its permission.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Processing/GraphicEQ.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/OruSurface.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/GraphicEQFreqResponseGraph.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Graphs/GraphicEQWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Holder/OruUIChannelListeners.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Processing/GraphicEQForm.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "kit/FormBindings.h"
#include "kit/GEQFormula.h"
#include "kit/LogCapture.h"
#include "kit/ShellFixture.h"

#include <QTest>

#include <cmath>
#include <complex>

namespace
{
constexpr int kStripOneSelectByte = 1;
constexpr std::uint8_t kStripOneSelectMask = 0x40;

class ProcessingGEQPageTest : public cShellFixture
{
protected:
    cProcessingForm* Processing() const { return mDialog->GetProcessingHandler()->GetForm(); }
    cChannelManager* Channels() const { return cOruUIManagerHolder::Instance()->GetChannelManager(); }
    // Selects the channel as the touch screen does: through the surface, whose selection the channel selector
    // follows.
    void Select(cChannel* channel)
    {
        cOruUIManagerHolder::Instance()->GetChannelSelectListener()->SelectChannel(channel->GetChannelStripKey());
        Settle(3);
    }
    cGraphicEQForm* OpenPage(cChannel* channel)
    {
        Settle();
        Select(channel);
        Processing()->ShowGEQTab();
        Settle();
        return dynamic_cast<cGraphicEQForm*>(Processing()->GetPage(cProcessingForm::PAGE_GEQ));
    }
    // A half of the first stereo group's graphic EQ.
    cGraphicEq* Block(const char* side = "Left") const
    {
        const std::string name = MixObjectName(OBJECT_MIX_GRAPHIC_EQ, "Stereo Group", 0, side);
        return dynamic_cast<cGraphicEq*>(Router()->FindObject(name.c_str()));
    }
    // The first stereo group: its strip number and its mix channel are both 0, which is what the surface's
    // selection hands the channel selector.
    cChannel* Group() const { return Channels()->GetChannel(STRIP_STEREO_GROUP, 0); }
    static GEQFormula::tWords Words(const sGEQBand& band)
    {
        GEQFormula::tWords words;
        for (size_t i = 0; i < 5; ++i)
        {
            words[i] = static_cast<ULONG>(band.mCoefficients[i]) & 0xFFFFFF;
        }
        return words;
    }
    cBankSwitcher* FlippedBank() const
    {
        cBankSwitcherManager* banks = mApplication->GetSurface()->GetBankSwitcherManager();
        for (int bank : {BANK_LEFT, BANK_RIGHT})
        {
            if (banks->GetBankSwitcher(bank)->IsInFaderFlip())
            {
                return banks->GetBankSwitcher(bank);
            }
        }
        return nullptr;
    }
    // A finger on the fader's cap, moved up by the pixels and lifted.
    void DragFader(cFaderWidget* fader, int up)
    {
        const QPoint grab = fader->GetCapRect().center();
        QTest::mousePress(fader, Qt::LeftButton, Qt::NoModifier, grab);
        for (int step = 1; step <= 3; ++step)
        {
            const QPoint at = grab - QPoint(0, up * step / 3);
            QMouseEvent move(QEvent::MouseMove, at, fader->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(fader, &move);
            Pump();
        }
        QTest::mouseRelease(fader, Qt::LeftButton, Qt::NoModifier, grab - QPoint(0, up));
        Settle(6);
    }
};
} // namespace

// The first stereo group selected: band 11 (400 Hz) dragged up on the page. The engine designs it, and its neighbour, from the user
// gain as the constant-Q correction and bell give them (computed here from their definitions), the surface's flip
// shows the same gain, and a flip fader moved on the surface moves the page's fader of that band.
TEST_F(ProcessingGEQPageTest, ABandFaderMovedOnThePageAndTheSurfacesFlipAgree)
{
    ASSERT_TRUE(StartConsole());
    cChannel* group = Group();
    ASSERT_NE(group, nullptr);
    cGraphicEQForm* page = OpenPage(group);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetChannel(), group);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    cGraphicEq* block = Block();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->GetBand(10).mGain, 0x8000);

    cFaderWidget* fader = page->GetFaderBank()->GetFader(10);
    ASSERT_NE(fader, nullptr);
    DragFader(fader, fader->GetTravel() / 4);
    const UWORD gain = block->GetBand(10).mGain;
    ASSERT_GT(gain, 0x8000) << "the drag boosted the band";
    EXPECT_NEAR(fader->GetPosition(), (gain - 0x7400) / 6144.0, 1.0 / 6144.0 + 1e-6);

    std::vector<float> user(GEQFormula::kBands, 0.0f);
    user[10] = static_cast<float>((gain - 0x8000) / 256.0);
    const std::vector<float> corrected = GEQFormula::ReferenceType0(user);
    EXPECT_EQ(Words(block->GetBand(10)), GEQFormula::ReferenceBell(10, corrected[10], 0));
    EXPECT_EQ(Words(block->GetBand(11)), GEQFormula::ReferenceBell(11, corrected[11], 0));
    ASSERT_NE(Block("Right"), nullptr);
    EXPECT_EQ(Words(Block("Right")->GetBand(10)), Words(block->GetBand(10))) << "both halves of the pair";

    // The page's fader flip switch puts the bands on the surface faders, with the page's gain on band 11.
    EXPECT_EQ(FlippedBank(), nullptr);
    QTest::mouseClick(page->GetFaderFlipSwitch(), Qt::LeftButton);
    Settle(4);
    cBankSwitcher* bank = FlippedBank();
    ASSERT_NE(bank, nullptr) << "the page's switch reached the surface";
    EXPECT_EQ(bank->GetBandGain(10), gain);

    // A flip fader on the surface cuts band 4 (the first page starts at band 1 on position 0).
    cBankSwitcherManager* banks = mApplication->GetSurface()->GetBankSwitcherManager();
    const int first = bank == banks->GetBankSwitcher(BANK_LEFT) ? 0 : banks->GetBankSwitcher(BANK_LEFT)->GetPositions();
    const UWORD cut = cBankSwitcher::BandGainOfPosition(40);
    mMotorBoard->MoveFader(first + 3, 40);
    Settle(6);
    EXPECT_EQ(block->GetBand(3).mGain, cut);
    EXPECT_NEAR(page->GetFaderBank()->GetFader(3)->GetPosition(), (cut - 0x7400) / 6144.0, 1.0 / 6144.0 + 1e-6);
}

// After the drag the graph shows the response of the engine's words: at chosen columns the band's curve is
// 20 log10 |H| with H = (a0 + a1 z + a2 z^2) / (1 - b1 z - b2 z^2), z = e^(-j w), the coefficients being the
// words / 2^20, computed here; the peak sits near the band's gain.
TEST_F(ProcessingGEQPageTest, TheGraphDrawsTheResponseOfTheEnginesWords)
{
    ASSERT_TRUE(StartConsole());
    cGraphicEQForm* page = OpenPage(Group());
    ASSERT_NE(page, nullptr);
    cGraphicEq* block = Block();
    ASSERT_NE(block, nullptr);
    cFaderWidget* fader = page->GetFaderBank()->GetFader(15);
    DragFader(fader, fader->GetTravel() / 3);
    Settle(4);
    const sGEQBand band = block->GetBand(15);
    const double decibels = (band.mGain - 0x8000) / 256.0;
    ASSERT_GT(decibels, 2.0);

    cGraphicEQFreqResponseGraph* graph = page->GetGraph();
    const int W = graph->width();
    ASSERT_GT(W, 100);
    double c[5];
    for (int i = 0; i < 5; ++i)
    {
        // 24-bit words, sign-extended, 2^20 for 1.
        const SLONG word = band.mCoefficients[i] & 0xFFFFFF;
        c[i] = static_cast<double>(word >= 0x800000 ? word - 0x1000000 : word) / 1048576.0;
    }
    double peak = -100.0;
    for (const int i : {W / 5, W / 2, W * 3 / 5, W * 4 / 5})
    {
        const double f = 22.5 * std::pow(1000.0, static_cast<double>(i) / (W - 1));
        const std::complex<double> z = std::exp(std::complex<double>(0.0, -2.0 * M_PI * f / 48000.0));
        const std::complex<double> h = (c[0] + c[1] * z + c[2] * z * z) / (1.0 - c[3] * z - c[4] * z * z);
        EXPECT_NEAR(graph->GetBandResponse(15, i), 20.0 * std::log10(std::abs(h)), 1e-6) << "column " << i;
    }
    for (int i = 0; i < W; ++i)
    {
        peak = std::max(peak, graph->GetBandResponse(15, i));
    }
    EXPECT_NEAR(peak, decibels, 1.0) << "the bell peaks near the band's corrected gain";
    EXPECT_TRUE(graph->IsBypassed()) << "the EQ is out";
}

// "Hybrid" chosen in the type list reaches the engine's GEQ as type 3, and its report back gives the faders the
// hybrid look; the in switch touched switches the engine's GEQ in, and the graph and the faders stop showing it
// bypassed.
TEST_F(ProcessingGEQPageTest, TheTypeAndInSwitchReachTheEngine)
{
    ASSERT_TRUE(StartConsole());
    cGraphicEQForm* page = OpenPage(Group());
    ASSERT_NE(page, nullptr);
    cGraphicEq* block = Block();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(page->GetFaderBank()->GetStyle(), FADER_STYLE_DBX2231_LARGE);
    page->GetTypeList()->SetCurrentIndex(3);
    Settle(4);
    EXPECT_EQ(block->GetType(), 3);
    EXPECT_EQ(page->GetFaderBank()->GetStyle(), static_cast<eFaderStyle>(12));

    EXPECT_FALSE(block->IsIn());
    EXPECT_TRUE(page->GetGraph()->IsBypassed());
    EXPECT_TRUE(page->GetFaderBank()->IsBypassed());
    QTest::mouseClick(page->GetInOutSwitch(), Qt::LeftButton);
    Settle(4);
    EXPECT_TRUE(block->IsIn());
    EXPECT_FALSE(page->GetGraph()->IsBypassed()) << "an EQ switched in is drawn live";
    EXPECT_FALSE(page->GetFaderBank()->IsBypassed());
    EXPECT_EQ(page->GetFaderBank()->GetFader(0)->GetDisplayState(), 0);
}

// The page's listen (SEL) switch is linked without asking the selector for a value, which it keeps none of.
TEST_F(ProcessingGEQPageTest, TheListenSwitchAsksTheSelectorForNoValue)
{
    ASSERT_TRUE(StartConsole());
    cLogCapture log;
    cGraphicEQForm* page = OpenPage(Group());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(log.Count("M_VIRTUAL_GEQ_SELECT_SWITCH NYI"), 0);
    EXPECT_TRUE(FormBindings::Problems().empty()) << "the switch still hears the selector";
}

// Selecting an input leaves the page on its mix (also from the surface's select key); a stereo mix makes the output
// meter stereo; a group is guarded by the "EQ" permission, the other mixes by "GEQ".
TEST_F(ProcessingGEQPageTest, ThePageFollowsTheSelectedMixAndItsPermission)
{
    ASSERT_TRUE(StartConsole());
    cChannel* aux = Channels()->GetChannel(STRIP_MONO_AUX, 0);
    ASSERT_NE(aux, nullptr);
    cGraphicEQForm* page = OpenPage(aux);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->GetOutputMeter()->IsStereo());
    EXPECT_EQ(page->GetMainPanelGuard()->GetPermission(), static_cast<eUserPermissions>(19));
    EXPECT_TRUE(page->GetMainPanelGuard()->IsPermissionCheckEnabled());

    PressSurfaceKey(kStripOneSelectByte, kStripOneSelectMask);
    EXPECT_EQ(cOruUIManagerHolder::Instance()->GetSelectedChannel()->GetKind(), CHANNEL_KIND_INPUT);
    EXPECT_EQ(page->GetChannel(), aux) << "an input leaves the page on its mix";

    const struct
    {
        eChannelStripType mType;
        int mPermission;
        bool mStereo;
    } cases[] = {{STRIP_STEREO_GROUP, 12, true}, {STRIP_STEREO_AUX, 19, true}, {STRIP_STEREO_MAIN, 19, true}};
    for (const auto& c : cases)
    {
        cChannel* mix = nullptr;
        for (cChannel* candidate : Channels()->GetActiveMixChannels())
        {
            mix = !mix && candidate->GetChannelStripType() == c.mType ? candidate : mix;
        }
        if (!mix)
        {
            ADD_FAILURE() << "no mix of type " << c.mType;
            continue;
        }
        Select(mix);
        EXPECT_EQ(page->GetChannel(), mix) << c.mType;
        EXPECT_EQ(page->GetMainPanelGuard()->GetPermission(), static_cast<eUserPermissions>(c.mPermission)) << c.mType;
        EXPECT_EQ(page->GetInOutPanelGuard()->GetPermission(), static_cast<eUserPermissions>(c.mPermission)) << c.mType;
        EXPECT_EQ(page->GetOutputMeter()->IsStereo(), c.mStereo) << c.mType;
    }
    EXPECT_FALSE(page->GetFaderFlipSwitch()->isHidden()) << "the full interface shows the flip switch";
}

// A user allowed the group EQ but not the other mixes' GEQ: on the first stereo group a touched band fader takes
// the touch-and-turn encoder; selecting an aux covers the page and takes the encoder off the fader.
TEST_F(ProcessingGEQPageTest, AMixTheUserMayNotEditTakesTheEncoderOffTheBank)
{
    cUserProfile engineer = cUserProfileManager::DefaultProfile(3);
    engineer.SetName("Engineer");
    engineer.SetActive(true);
    engineer.SetPermission(false, static_cast<eUserPermissions>(19));
    StoreProfile(3, engineer);
    ASSERT_TRUE(StartConsole());
    ASSERT_TRUE(Profiles()->LoginUser(3, EmptyPasswordCheckValue(), nullptr));
    Settle(3);
    cGraphicEQForm* page = OpenPage(Group());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->GetMainPanelGuard()->IsBlockingActive()) << "the group follows the EQ permission";
    cFaderWidget* fader = page->GetFaderBank()->GetFader(5);
    QTest::mousePress(fader, Qt::LeftButton, Qt::NoModifier, fader->GetCapRect().center());
    QTest::mouseRelease(fader, Qt::LeftButton, Qt::NoModifier, fader->GetCapRect().center());
    Settle(3);
    ASSERT_TRUE(fader->IsConnected()) << "the touch attached the encoder";

    Select(Channels()->GetChannel(STRIP_MONO_AUX, 0));
    EXPECT_TRUE(page->GetMainPanelGuard()->IsBlockingActive());
    EXPECT_TRUE(page->GetInOutPanelGuard()->IsBlockingActive());
    EXPECT_FALSE(fader->IsConnected()) << "not this user's to edit";
}
