// The strips' gallery: the channel strip tiles and their drag picture, the strip layout editor with its markers,
// the metering screen's tabs, the meter source point menu, the custom meter editor, the ganging page and the strip
// assignments page, on the whole console against the simulated boards, with meter words set on the DSP board.

#include "Gallery.h"

#include "Common/Shared/MeterPoint.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithAssignmentSwitch.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithMeters.h"
#include "Oru-Core/Components/ChannelStrips/StripDragProducer.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutManager.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutRow.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/TouchScreen/Forms/CustomMeteringEditMenu.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangAttributeAssignmentForm.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangMemberAssignmentForm.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangingForm.h"
#include "Oru-Core/TouchScreen/Forms/MeteringSourceSelectMenu.h"
#include "Oru-Core/TouchScreen/Forms/ParentMeteringForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/SigGenAssignmentForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/StripAssignmentsForm.h"
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/EngineMeterWords.h"
#include "kit/StripKey.h"

#include <QLayout>
#include <QTest>

#include <cmath>

namespace
{
// SetUp() starts a console with names, colours and meter levels. A test then shows single widgets
// on a form of its own, with Form() and SaveForm(), or a whole page in the fixture's window, with
// ShowPage() and SavePage(). Unlike the shell's sheets, the form holds the live widgets
// themselves.
class StripsGallery : public cConsoleScreenFixture
{
protected:
    // The console must run before names and levels are set, as these need its managers and its
    // board. If the start fails, the assertion leaves SetUp() and the test body is not run.
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        NameChannels();
        SetMeterLevels();
    }
    // The form's widgets are tied to the running console, so they are deleted before the fixture
    // takes it down.
    void TearDown() override
    {
        mForm.reset();
        cConsoleScreenFixture::TearDown();
    }

    // Names and colours as a console in use has them.
    void NameChannels()
    {
        cUINameColourManager* names = mHolder->GetNameColourManager();
        const char* const inputs[] = {"Kick", "Snare", "HiHat", "Tom 1", "Tom 2", "OH L", "OH R", "Bass",
                                      "Gtr 1", "Gtr 2", "Keys", "Vox 1", "Vox 2", "Vox 3", "Sax", "Tpt"};
        for (int i = 0; i < 16; ++i)
        {
            names->SetName(Key(STRIP_INPUT, i), QString::fromLatin1(inputs[i]));
            // Four inputs share a colour: inputs 0 to 3 get colour 1, and inputs 12 to 15 get
            // colour 4.
            names->SetLCDBacklightColour(Key(STRIP_INPUT, i), static_cast<eLCDBacklightColours>(1 + i / 4));
        }
        for (int i = 0; i < 6; ++i)
        {
            names->SetName(Key(STRIP_MONO_AUX, i), QStringLiteral("Mon %1").arg(i + 1));
            names->SetLCDBacklightColour(Key(STRIP_MONO_AUX, i), static_cast<eLCDBacklightColours>(6));
        }
        // Gives the names and colours time to get through before a test builds widgets that show
        // them.
        Settle(6);
    }
    // Meter words for a lively screen: inputs and mixes at falling levels, gain reduction on a few.
    void SetMeterLevels()
    {
        for (int input = 0; input < 48; ++input)
        {
            // The remainder spreads the levels without random numbers, so the pictures can be
            // repeated. Input 0 stands at -3 dB, input 5 at -38 dB, and input 6 is back up at -5
            // dB because 42 % 40 is 2. The lowest is -42 dB.
            SetLevel(MakeMeterPoint(METER_INPUT_POST_DELAY, input), -3.0 - (input * 7) % 40);
            SetLevel(MakeMeterPoint(METER_INPUT_POST_DIGITAL_ATTEN, input), -6.0 - (input * 5) % 30);
            // Gain reduction takes four values in turn: -2, -5, -8 and -11 dB.
            SetLevel(MakeMeterPoint(METER_INPUT_COMP_GR, input), -2.0 - (input * 3) % 12);
        }
        for (int mix = 0; mix < 20; ++mix)
        {
            // Mixes repeat after five: -4, -10, -16, -22 and -28 dB.
            SetLevel(MakeMeterPoint(METER_MIX_POST_FADER_MUTE, mix), -4.0 - (mix * 6) % 30);
            SetLevel(MakeMeterPoint(METER_MIX_COMP_GR, mix), -1.0 - (mix * 4) % 9);
        }
        for (int fx = 0; fx < 8; ++fx)
        {
            for (eMeterType type : {METER_FX_SEND_LEFT, METER_FX_SEND_RIGHT, METER_FX_SEND_MONO,
                                    METER_FX_RETURN_PRE_FADE_PRE_EQ_LEFT, METER_FX_RETURN_PRE_FADE_PRE_EQ_RIGHT,
                                    METER_FX_RETURN_PRE_FADE_POST_EQ_LEFT, METER_FX_RETURN_PRE_FADE_POST_EQ_RIGHT})
            {
                // The type's own number goes into the sum, so the points of one effect do not
                // simply share a level. The result stays between -8 and -32 dB.
                SetLevel(MakeMeterPoint(type, fx), -8.0 - (fx * 5 + type) % 25);
            }
        }
        Settle(8);
    }
    // Writes the level straight into the simulated board's meter memory, from where the console
    // reads it like a real one.
    void SetLevel(const sMeterPoint& point, double dB)
    {
        int dsp = 0;
        int word = 0;
        // A point without a meter word is passed over silently, so its meter keeps what it showed.
        if (FindMeterWord(point.GetParamPoint() - 0x100D, &dsp, &word))
        {
            // Levels above 0 dB are cut to 0, so the word cannot exceed 0x1FFFFF. At 0 dB it is
            // 2097151, and at -20 dB the factor is 0.1 and the word 209715.
            const double linear = std::pow(10.0, std::min(dB, 0.0) / 20.0);
            mBoard->SetMeterWord(dsp, word, static_cast<int>(std::lround(0x1FFFFF * linear)));
        }
    }
    // The page on the shell's noisy ground at the place of the touch screen's pages.
    void ShowPage(cFormBase* form)
    {
        // The steps below build the page from the outside in: window, ground, holder, form. The
        // geometry of the holder is relative to the ground, so it is set after the change of
        // parent.
        mWindow->resize(800, 600);
        QWidget* ground = FormRow::MakeBackgroundImage(nullptr, FormRow::Panel("", nullptr, 0, 0, 800, 600, 0));
        mWindow->GetLayeredLayout()->SetBaseWidget(ground);
        auto* holder = new cFormHolder(mWindow.get(), form);
        holder->setParent(ground);
        holder->setGeometry(kFormScreenRect);
        // Tells the form that it is on show, since no shell is here to do so.
        holder->FormShown();
        // Needed even if the holder was visible before, because setParent() hides a widget.
        holder->show();
        mWindow->show();
        Settle(8);
    }
    void SavePage(const char* name)
    {
        // Clicks and new meter levels need time to reach the widgets before the window is saved.
        Settle(8);
        Gallery::Save(*mWindow, QString::fromLatin1(name));
    }
    QWidget* Form(const QString& title, const QSize& size)
    {
        // Deletes a former form with its widgets. Widgets made with the returned pointer as parent
        // belong to the form.
        mForm.reset(Gallery::NewForm(title, size));
        return mForm.get();
    }
    void SaveForm(const char* name)
    {
        Settle(8);
        Gallery::Save(*mForm, QString::fromLatin1(name));
    }

    // Stays null in the tests that show a page in the fixture's window.
    std::unique_ptr<QWidget> mForm;
};
} // namespace

TEST_F(StripsGallery, ChannelStripTiles)
{
    QWidget* form = Form(QStringLiteral("Channel strip tiles"), QSize(780, 350));
    struct sTile
    {
        cChannelStripWidget* mTile;
        const char* mCaption;
    };
    auto* selected = new cChannelStripWidget(Key(STRIP_INPUT, 2), true, true, true, 2, form);
    selected->SetSelected(true);
    auto* disabled = new cChannelStripWidget(Key(STRIP_INPUT, 3), true, true, true, 2, form);
    disabled->setEnabled(false);
    auto* assign = new cChannelStripWithAssignmentSwitch(Key(STRIP_MONO_AUX, 0), true, form);
    assign->GetSwitch()->SetStyle(ROUNDED_GREEN_STYLE);
    assign->GetSwitch()->setFixedSize(40, 30);
    // The switch is given its look and state by hand, as no assignment page is behind the tile
    // here.
    assign->GetSwitch()->SetState(1);
    // The array borrows the tiles; the form is their parent and deletes them.
    const sTile tiles[] = {
        {new cChannelStripWidget(Key(STRIP_INPUT, 0), false, true, false, 1, form), "wide"},
        {new cChannelStripWidget(Key(STRIP_INPUT, 1), true, true, false, 2, form), "narrow"},
        {new cChannelStripWidget(Key(STRIP_INPUT, 0), true, true, true, 2, form), "compact"},
        {selected, "selected"},
        {disabled, "disabled"},
        {new cChannelStripWidget(Key(STRIP_MONO_FX_SEND, 12), true, true, true, 2, form), "no channel"},
        {new cChannelStripWidget(sChannelStripKey(), true, true, true, 2, form), "blank"},
        {assign, "assignment"},
    };
    int x = 12;
    for (const sTile& tile : tiles)
    {
        tile.mTile->move(x, 40);
        // There is no layout on the form, so each tile is given its preferred size here, and the
        // same width moves x on to the next one.
        tile.mTile->resize(tile.mTile->sizeHint());
        // The caption reaches 16 pixels past the tile on both sides, which keeps it centred and
        // leaves room for words wider than a narrow tile.
        Gallery::Caption(form, QString::fromLatin1(tile.mCaption), x - 16, 150, tile.mTile->sizeHint().width() + 32);
        x += tile.mTile->sizeHint().width() + 24;
    }
    const sChannelStripKey metered[] = {Key(STRIP_INPUT, 0), Key(STRIP_INPUT, 46), Key(STRIP_MONO_AUX, 1),
                                        Key(STRIP_STEREO_MAIN, 0), Key(STRIP_FX_RETURN, 0)};
    int mx = 12;
    for (const sChannelStripKey& key : metered)
    {
        auto* tile = new cChannelStripWithMeters(key, QStringLiteral("Gallery"), true, nullptr, form);
        tile->setGeometry(mx, 175, 29, 211 - 60);
        // Has the last word on the height, which ends up as 150.
        tile->setFixedHeight(150);
        mx += 40;
    }
    // After five tiles mx is 212, so the caption is 192 wide and ends at 204, just past the last
    // tile's right edge at 201.
    Gallery::Caption(form, QStringLiteral("with meters"), 12, 330, mx - 20);

    QList<cChannelStripWidget*> dragged;
    for (int i = 0; i < 5; ++i)
    {
        dragged.append(new cChannelStripWidget(Key(STRIP_INPUT, 4 + i), true, true, true, 2, form));
        // These tiles serve as models for the drag picture. As children they would appear with the
        // form, in its top left corner, if they were not hidden explicitly.
        dragged.last()->hide();
    }
    auto* stack = new cImageWidget(form);
    stack->SetPixmap(cStripDragProducer::DragPicture(dragged), cImageWidget::SCALE_FIXED_SIZE);
    stack->move(300, 180);
    Gallery::Caption(form, QStringLiteral("dragging five"), 270, 330, 110);
    auto* single = new cImageWidget(form);
    // A list of one tile gives the picture for a single strip, without a stack.
    single->SetPixmap(cStripDragProducer::DragPicture({dragged.first()}), cImageWidget::SCALE_FIXED_SIZE);
    single->move(420, 210);
    Gallery::Caption(form, QStringLiteral("dragging one"), 390, 330, 100);
    SaveForm("ChannelStripTiles");
}

TEST_F(StripsGallery, StripLayoutEditor)
{
    QWidget* form = Form(QStringLiteral("Strip layout editor"), QSize(700, 420));
    // The first argument tells the two ways of dropping apart: true replaces the strips under the
    // drop, false inserts between them. Both editors have one row of 12 places.
    auto* replace = new cStripLayoutManager(true, 12, 1, false, true, true, false, form);
    replace->setGeometry(10, 40, 680, 110);
    for (int i = 0; i < 12; ++i)
    {
        // Fills places 0 to 11, so that a drop can only land on strips that are already there.
        replace->SetStripKeyAt(Key(STRIP_INPUT, i), 0, static_cast<UBYTE>(i));
    }
    auto* insert = new cStripLayoutManager(false, 12, 1, false, true, true, false, form);
    insert->setGeometry(10, 170, 680, 110);
    for (int i = 0; i < 6; ++i)
    {
        // Six strips in a row of 12 leave room for the ones after the drop to move on.
        insert->AppendStrip(insert->NewTile(Key(STRIP_MONO_AUX, i), true, insert));
    }
    auto* empty = new cStripLayoutManager(false, 12, 1, false, true, true, false, form);
    empty->setGeometry(10, 300, 680, 100);
    Gallery::Caption(form, QStringLiteral("a drop of three laid over a full row: the strips it replaces"), 10, 152, 680);
    Gallery::Caption(form, QStringLiteral("a drop inserted: the strips after it move on"), 10, 283, 680);
    Gallery::Caption(form, QStringLiteral("an empty layout"), 10, 403, 680);
    // Shown before the drag, because the drag positions below are taken from where the strips
    // really lie.
    form->show();
    Settle(4);
    for (cStripLayoutManager* manager : {replace, insert})
    {
        // Forces the layout to be worked out now. Without it StripAt() could return strips whose
        // geometry is not set yet, and the marker would land in the wrong place.
        manager->GetRows()[0]->layout()->activate();
    }
    cStripLayoutRow* full = replace->GetRows()[0];
    // Plays a drag of three strips held over the middle of strip 3. No drop follows, so the marker
    // stays for the picture.
    replace->HandleDragMove(full, full->StripAt(3)->geometry().center().x(), 20, true, 3);
    cStripLayoutRow* part = insert->GetRows()[0];
    // The same with two strips over the middle of strip 2, in the inserting editor.
    insert->HandleDragMove(part, part->StripAt(2)->geometry().center().x(), 20, true, 2);
    SaveForm("StripLayoutEditor");
}

TEST_F(StripsGallery, MeteringScreen)
{
    // The custom meters are saved before the screen is built, so that its first custom tab opens
    // with them.
    cCustomMeteringManager* custom = mHolder->GetCustomMeteringManager(0);
    QList<sChannelStripKey> first;
    for (int i = 0; i < 8; ++i)
    {
        first.append(Key(STRIP_INPUT, i));
    }
    // Blank keys leave gaps between the groups: eight inputs, a gap, two auxes, a gap and the main
    // make 13 places.
    first << sChannelStripKey() << Key(STRIP_MONO_AUX, 0) << Key(STRIP_MONO_AUX, 1) << sChannelStripKey()
          << Key(STRIP_STEREO_MAIN, 0);
    custom->SaveState({first, {Key(STRIP_INPUT, 12), Key(STRIP_INPUT, 13), Key(STRIP_FX_RETURN, 0)}});
    auto* screen = new cParentMeteringForm(Managers());
    ShowPage(screen);
    // Saved without a tab request, so this is the tab the screen opens with.
    SavePage("MeteringInputs");
    const std::pair<cTab*, const char*> tabs[] = {
        {screen->GetFXTab(), "MeteringFX"},
        {screen->GetMixTab(), "MeteringMix"},
        {screen->GetCustomTab(0), "MeteringCustom1"},
        {screen->GetRTATab(), "MeteringRTA"},
    };
    for (const auto& tab : tabs)
    {
        screen->GetTabWidget()->RequestTabChange(tab.first);
        // Set again after the change of tab. Its own settling comes on top of the one in
        // SavePage(), which gives the meters of the new tab time to take up their levels.
        SetMeterLevels();
        SavePage(tab.second);
    }
}

TEST_F(StripsGallery, MeteringMenusAndEditor)
{
    QWidget* form = Form(QStringLiteral("Meter source menu"), QSize(280, 210));
    auto* panel = new cStyledPanel(form);
    panel->SetStyle(3);
    panel->setGeometry(10, 25, 260, 180);
    // Declared outside the block so that it can be used after the lock is released.
    cMeteringSourceSelectMenu* menu = nullptr;
    {
        // The registry is locked while the menu is constructed. The block ends before LinkAll(),
        // so that linking and settling do not run with the lock held.
        cRegistryLocker lock;
        menu = new cMeteringSourceSelectMenu(cMeteringSourceSelectMenu::SOURCE_INPUT,
                                             mHolder ? mHolder->GetExternalControllerManager() : nullptr, panel);
    }
    menu->setGeometry(0, 0, 260, 180);
    LinkAll(50);
    SaveForm("MeterSourcePointMenu");
    {
        // Deleting the form deletes the menu as well, so this is done under the registry lock too.
        // TearDown() then finds mForm empty and has nothing left to delete.
        cRegistryLocker lock;
        mForm.reset();
    }

    // Stored under index 2, the same index the editor is given below, and before the editor is
    // built.
    mHolder->GetCustomMeteringManager(2)->SaveState(
        {{Key(STRIP_INPUT, 0), Key(STRIP_INPUT, 1), sChannelStripKey(), Key(STRIP_MONO_AUX, 0)},
         {Key(STRIP_STEREO_MAIN, 0)}});
    auto* editor = new cCustomMeteringEditMenu(Managers(), 2, nullptr);
    ShowPage(editor);
    // The editor is placed as a page and not opened as a menu, so it is told by hand that it is
    // open.
    editor->IsOpenHasChanged(true);
    SavePage("CustomMeterEditor");
}

TEST_F(StripsGallery, GangingPage)
{
    auto* page = new cGangingForm(Managers());
    ShowPage(page);
    for (int input : {0, 1, 2, 3})
    {
        // Real mouse clicks go through the tile's own event handling, so the four inputs join the
        // gang as they would by touch. The point is 10 pixels in from the tile's top left corner.
        QTest::mouseClick(page->GetMemberForm()->GetStrip(STRIP_INPUT, static_cast<UBYTE>(input)), Qt::LeftButton,
                          Qt::NoModifier, QPoint(10, 10));
    }
    // The attribute is switched on after the members are chosen. Without a position the click goes
    // to the middle of the switch.
    QTest::mouseClick(page->GetAttributeForm()->GetSwitch(GANG_PEQ), Qt::LeftButton);
    SavePage("GangingPage");
}

TEST_F(StripsGallery, StripAssignmentsPage)
{
    auto* page = new cStripAssignmentsForm(mHolder);
    ShowPage(page);
    // Switches to the layer button at index 1 by a click, so the picture shows a layer chosen by
    // hand and not the state at opening.
    QTest::mouseClick(page->GetLayerButton(1), Qt::LeftButton);
    SavePage("StripAssignmentsPage");
}

// Two switches on: a group and the main.
TEST_F(StripsGallery, SigGenAssignmentPage)
{
    auto* page = new cSigGenAssignmentForm(mHolder);
    ShowPage(page);
    // The click goes to the switch inside the tile and not to the tile itself. at(0) needs a panel
    // with at least one tile, which the page has to have built by the end of ShowPage().
    QTest::mouseClick(page->GetTiles(page->GetMixesPanel()).at(0)->GetSwitch(), Qt::LeftButton);
    QTest::mouseClick(page->GetTiles(page->GetMainsPanel()).at(0)->GetSwitch(), Qt::LeftButton);
    SavePage("SigGenAssignmentPage");
}
