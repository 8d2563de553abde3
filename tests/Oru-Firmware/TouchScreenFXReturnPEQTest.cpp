// The FX return EQ popup of the FX page against the whole console in this
// process: the return strip's PEQ button opens the selected unit's block in the
// mode of the graph switch and closes it again; the graph switch changes the
// view and its label; a band dragged on the graph reaches the FX return's EQ in
// the engine and its coefficient words on the FX DSP; choosing another unit
// closes the popup. Touches are mouse events.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Forms/FXPEQObject.h"
#include "Oru-Core/TouchScreen/Forms/FXStrips.h"
#include "kit/FXPageFixture.h"
#include "kit/FormBindings.h"
#include "kit/InputEQWords.h"
#include "kit/Touches.h"

#include <cmath>

namespace
{
constexpr UBYTE kUnit = 2;
// The FX returns' EQs run on the FX DSPs from the 13th, two returns to a DSP.
constexpr int kFirstFXDSP = 12;

class TouchScreenFXReturnPEQTest : public cFXPageFixture
{
protected:
    cSwitchWidget* PEQButton(UBYTE unit = kUnit) const { return mForm->GetStrips()->Strips(unit).mPEQButton; }
    // Band b of FX return r's EQ (left side) in the engine.
    sPEQBand EngineBand(int ret, UBYTE band) const
    {
        const std::string name = ObjectName(OBJECT_FX_RETURN_PARAMETRIC_EQ, ret, "Left");
        auto* eq = dynamic_cast<cParametricEQ*>(Router()->FindObject(name.c_str()));
        return eq ? eq->GetBand(band) : sPEQBand();
    }
};
} // namespace

// The PEQ button of unit 3 opens its block in the band view (graph switch off),
// a second touch closes it; the graph switch, touched, shows the graph and
// reads "Param", touched again the bands and "Graph". A press that reaches the
// page for another unit changes nothing.
TEST_F(TouchScreenFXReturnPEQTest, ThePEQButtonOpensAndClosesTheSelectedUnitsBlock)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    Touches::Tap(mForm->GetUnitButton(kUnit));
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    cFXPEQObject* block = mForm->GetPEQBlock(kUnit);
    ASSERT_TRUE(PEQButton()->isVisible());
    Touches::Tap(PEQButton());
    Run(2);
    ASSERT_TRUE(mForm->GetPEQPopup()->isVisible());
    EXPECT_EQ(mForm->GetPEQPopup()->geometry(), QRect(70, 136, 660, 256));
    EXPECT_TRUE(block->GetInSwitch()->isVisible());
    EXPECT_TRUE(block->GetBandPanel(0)->isVisible());
    EXPECT_FALSE(block->GetGraph()->isVisible());
    for (int other : {0, 7})
    {
        EXPECT_FALSE(mForm->GetPEQBlock(other)->GetInSwitch()->isVisible()) << other;
    }

    Touches::Tap(mForm->GetPEQGraphSwitch());
    EXPECT_EQ(mForm->GetPEQGraphLabel()->GetText(), QStringLiteral("Param"));
    EXPECT_TRUE(block->GetGraph()->isVisible());
    EXPECT_FALSE(block->GetBandPanel(3)->isVisible());
    Touches::Tap(mForm->GetPEQGraphSwitch());
    EXPECT_EQ(mForm->GetPEQGraphLabel()->GetText(), QStringLiteral("Graph"));
    EXPECT_FALSE(block->GetGraph()->isVisible());

    mForm->PEQButtonPressedRequested(5);
    EXPECT_TRUE(mForm->GetPEQPopup()->isVisible()) << "a press for a unit not selected";

    Touches::Tap(PEQButton());
    Run(2);
    EXPECT_FALSE(mForm->GetPEQPopup()->isVisible());
    EXPECT_FALSE(block->GetInSwitch()->isVisible());
}

// Front Panel or Back Panel, touched while the popup is open, always closes it and turns the PEQ button off: in
// the mode already on show as well as in a change of mode.
TEST_F(TouchScreenFXReturnPEQTest, EitherPanelButtonClosesThePopup)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    Touches::Tap(mForm->GetUnitButton(kUnit));
    ASSERT_FALSE(mForm->IsBackPanelMode());
    const struct
    {
        cSwitchWidget* mButton;
        bool mBackAfter;
    } presses[] = {
        {mForm->GetFrontPanelSwitch(), false}, // the front panel already on show
        {mForm->GetBackPanelSwitch(), true},   // to the back panel
        {mForm->GetBackPanelSwitch(), true},   // the back panel already on show
    };
    for (const auto& press : presses)
    {
        Touches::Tap(PEQButton());
        Run(2);
        ASSERT_TRUE(mForm->GetPEQPopup()->isVisible());
        Touches::Tap(press.mButton);
        Run(2);
        EXPECT_FALSE(mForm->GetPEQPopup()->isVisible()) << press.mButton->objectName().toStdString();
        EXPECT_FALSE(mForm->IsPEQPopupShown());
        EXPECT_EQ(PEQButton()->GetCurrentState(), 0);
        EXPECT_EQ(mForm->IsBackPanelMode(), press.mBackAfter);
    }
}

// In the graph view, unit 3's LF band (made a low shelf by another editor)
// dragged on the graph: FX return 3's EQ takes the handle's gain and frequency
// and its DSP's mailbox gets the low shelf's words, computed here from the
// engine's first-order shelf; choosing unit 6 closes the popup and turns unit
// 3's button off.
TEST_F(TouchScreenFXReturnPEQTest, ADragOnTheGraphReachesTheReturnsDSPWords)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    Touches::Tap(mForm->GetUnitButton(kUnit));
    Touches::Tap(mForm->GetPEQGraphSwitch());
    Touches::Tap(PEQButton());
    Run(2);
    cParametricWidget* graph = mForm->GetPEQBlock(kUnit)->GetGraph();
    ASSERT_TRUE(graph->isVisible());

    cRecordingListener editor("FX PEQ Editor", 2);
    const std::string intermediate = ObjectName(OBJECT_FX_RETURN_PARAMETRIC_EQ_INTERMEDIATE, kUnit);
    editor.Send(Router()->FindObject(intermediate.c_str())->GetHandle(), 0x1012, {PEQ_LOW_SHELF});
    ASSERT_TRUE(RunUntilFX([this] { return EngineBand(kUnit, 0).mType == PEQ_LOW_SHELF; }));
    Run(3);
    EXPECT_EQ(graph->GetEQType(0), PEQ_LOW_SHELF);

    const sBandHandle handle = graph->GetBand(0)->GetHandle();
    const QPoint from(handle.mX, handle.mY);
    const QPoint to = from + QPoint(30, -25);
    Touches::Drag(graph, from, to);
    Run(4);
    // The handle's place by the graph's axes: 20 dB at the top, height / 40
    // pixels per dB; codes 10699 to 56621 across the width.
    const double pixelsPerDB = graph->height() / 40.0;
    const auto gain = static_cast<GAIN>(std::trunc((20.0 - to.y() / pixelsPerDB) * 256.0));
    const auto code = static_cast<UWORD>(10699 + (to.x() * (56621 - 10699)) / graph->width());
    const sPEQBand band = EngineBand(kUnit, 0);
    EXPECT_EQ(band.mGain, gain);
    EXPECT_EQ(band.mFrequency, code);
    ULONG target = 0;
    const std::array<ULONG, 5> words =
        InputEQWords::MailboxWordsOfDSP(mApplication, *mBoard, kFirstFXDSP + kUnit / 2, target);
    EXPECT_EQ(words, InputEQWords::LowShelfWords(InputEQWords::Hz(code), gain / 256.0));
    const ULONG left = cMardoDSPs::GetEquateValue(SYMBOL_FX_RETURN_PEQ_COEFFICIENTS) + 40 * (kUnit % 2);
    EXPECT_TRUE(target == left || target == left + 20) << "FX return 3's band 0, left or right: " << target;

    Touches::Tap(mForm->GetUnitButton(5));
    EXPECT_FALSE(mForm->GetPEQPopup()->isVisible());
    EXPECT_EQ(PEQButton()->GetCurrentState(), 0);
}
