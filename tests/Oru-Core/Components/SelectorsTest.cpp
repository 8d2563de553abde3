// The drop-down selector and the two small forms built on it: the delay-units form bound to the engine's
// "Delay Settings", and the channel picker that follows names, colours and the mixer configuration.

#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Lists/ListboxBoxWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/TouchScreen/Forms/ChannelSelectForm.h"
#include "Oru-Core/TouchScreen/Forms/DelayUnitsForm.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Storage/Show.h"
#include "kit/Contrast.h"
#include "kit/FormBindings.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/TestMixerConfiguration.h"

#include "../FormRig.h"
#include "ComponentsTestSupport.h"
#include "ScreenEngineTestSupport.h"

#include <functional>
#include <memory>

// Follows one selector through its life: filling, choosing by index and by text, opening by touch,
// closing with its form, and the disabled look. The steps build on each other, so the item count
// and current index of one step are the start of the next.
TEST(ListSelectionWidget, ShowsTheSelectedTextAndOpensItsListOnTheForm)
{
    cShownFormRig rig;
    auto* selector = new cListSelectionWidget(rig.mForm);
    selector->setGeometry(10, 40, 170, 25);
    selector->show();
    // Without a selection the text is a null string, not merely an empty one.
    EXPECT_TRUE(selector->GetSelectedItemText().isNull());
    selector->AddItem("Milliseconds (ms)", false);
    selector->AddItem("Metres (m)", false);
    selector->AddItem("Metres (m)", false);
    EXPECT_EQ(selector->GetItemCount(), 2) << "a duplicate is refused";
    // The second argument lets a text in again. The list then holds milliseconds at 0 and metres
    // at both 1 and 2, which the touch on row 2 below relies on.
    selector->AddItem("Metres (m)", true);
    EXPECT_EQ(selector->GetItemCount(), 3);

    std::vector<int> changes;
    QObject::connect(selector, &cListSelectionWidget::CurrentIndexChanged, [&changes](int i) { changes.push_back(i); });
    selector->SetCurrentIndex(1);
    EXPECT_EQ(selector->GetTextDisplay()->GetText(), "Metres (m)");
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_TRUE(selector->SelectItemByText("Milliseconds (ms)"));
    // A text that is not in the list returns false and leaves the selection where it was, so the
    // index is still the 0 of the line before.
    EXPECT_FALSE(selector->SelectItemByText("Feet (ft)"));
    EXPECT_EQ(selector->GetCurrentIndex(), 0);

    // A press shows the open look at once; the release opens the drop-down on the form's message layer; a touched
    // row picks the item and closes it.
    const QImage normal = selector->GetShownLook().toImage();
    SendMouse(selector, QEvent::MouseButtonPress, QPoint(5, 5));
    EXPECT_TRUE(selector->IsShownOpen());
    EXPECT_NE(selector->GetShownLook().toImage(), normal);
    SendMouse(selector, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_TRUE(selector->IsPopupOpen());
    EXPECT_EQ(rig.LayerOf(rig.Local(), selector->GetPopup()), eUILayerMessage);
    // Row 2 has the same text as row 1. The index must still become 2, so a touched row is taken
    // by its place and not looked up by its text.
    selector->GetList()->ClickRow(2);
    RunPostedEvents();
    EXPECT_FALSE(selector->IsPopupOpen());
    EXPECT_FALSE(selector->IsShownOpen());
    EXPECT_EQ(selector->GetCurrentIndex(), 2);

    // The form closes the drop-down when it is hidden.
    selector->OpenPopup();
    // Called directly, without hiding the widget: the form's own notice is enough to close the
    // drop-down.
    rig.mForm->FormHidden();
    EXPECT_FALSE(selector->IsPopupOpen());

    // Disabled: the disabled look, without the chevron button.
    selector->setEnabled(false);
    const QImage disabled = selector->GetShownLook().toImage();
    const QRect button = selector->GetButtonRect();
    // Compares the middle of the button with a point 20 pixels to its left at the same height.
    // Equal colours mean that the plain background runs on through the place of the button.
    EXPECT_EQ(disabled.pixel(button.center()), disabled.pixel(QPoint(button.left() - 20, button.center().y())));
    selector->setEnabled(true);
    const QImage enabled = selector->GetShownLook().toImage();
    // The enabled look is sampled a third of the way down the button plus one pixel, not at its
    // middle, and must differ from the background beside it.
    EXPECT_NE(enabled.pixel(button.center().x(), button.top() + button.height() / 3 + 1),
              enabled.pixel(QPoint(button.left() - 20, button.center().y())));
}

// The drop-down's rows keep their text readable: on the selected row (its yellow look, and its orange look while
// the list is attached to the touch-and-turn control) and on a pressed row, the text reads at 4.5:1 or better
// against the row's fill, for the plain text row and each painter of the storage and scene lists. The drawn
// pixels of the row's text span are measured: the fill is their median, the text the pixel furthest from it.
TEST(ListSelectionWidget, TheSelectedAndThePressedRowKeepTheirTextReadable)
{
    cShownFormRig rig;
    auto* selector = new cListSelectionWidget(rig.mForm);
    selector->setGeometry(10, 40, 260, 25);
    selector->show();
    // The painter of the "show" case gets the address of this object, so it is declared ahead of
    // the table and lives through all the cases.
    cShow show(QFileInfo("/tmp/Sunday Service.tar.bz2"), SHOW_LOCATION_USER);
    const struct
    {
        const char* mName;
        // Makes a new item for each case, because the selector is cleared before the next one is
        // added.
        std::function<cAbstractListItem*()> mMake;
        // The span must be filled by text and row colour only, with the row colour on more than
        // half of its pixels; otherwise the median is no longer the fill. The right end is
        // exclusive: 40 and 180 cover x 40 to 179.
        int mLeft; // the text span of the row, in the row's x
        int mRight;
    } cases[] = {
        {"text", [] { return new cTextListItem("Milliseconds (ms)"); }, 40, 180},
        {"library", [] { return new cLibraryListWidgetPainter(sLibraryKey("Vocal Comp", LIBRARY_LOCATION_FACTORY, "COMP"), false); }, 30, 110},
        {"scene", [] { return new cSceneListWidgetPainter(0, nullptr); }, 4, 24},
        {"show", [&show] { return new cShowListWidgetPainter(&show); }, 30, 120},
        {"audio file", [] { return new cUSBAudioFileListWidgetPainter(QFileInfo("/tmp/Take 1.wav"), nullptr); }, 80, 160},
    };
    enum eLook
    {
        SELECTED,
        SELECTED_ATTACHED,
        PRESSED,
    };
    for (const auto& c : cases)
    {
        selector->Clear();
        selector->AddListItemAndRefresh(c.mMake(), true);
        // A second row, so that the selection can be moved off row 0 when the pressed look is
        // measured.
        selector->AddItem("Other", true);
        selector->OpenPopup();
        RunPostedEvents();
        cListboxWidget* list = selector->GetList();
        ASSERT_TRUE(list->isVisible()) << c.mName;
        for (eLook look : {SELECTED, SELECTED_ATTACHED, PRESSED})
        {
            const int rowHeight = list->GetRowHeight();
            if (look == PRESSED)
            {
                list->DisplayAsDisconnectedFromExternalControl();
                // Selecting "Other" takes the selected look off row 0, so that what is measured
                // there is the pressed look alone.
                selector->SetCurrentIndex(1);
                // The middle of row 0 in the list's coordinates, which include the padding around
                // the rows and the scrolling.
                const int y = cListboxWidget::GetListPadding() + rowHeight / 2 - list->GetScrollOffset();
                SendMouse(list, QEvent::MouseButtonPress, QPoint(list->width() / 2, y));
                ASSERT_EQ(list->GetPressedIndex(), 0) << c.mName;
            }
            else
            {
                selector->SetCurrentIndex(0);
                if (look == SELECTED_ATTACHED)
                {
                    list->DisplayAsConnectedToExternalControl();
                }
                else
                {
                    list->DisplayAsDisconnectedFromExternalControl();
                }
            }
            const QImage drawn = list->GetBoxWidget()->grab().toImage();
            // The picture is of the inner box, not of the list, so the padding used for the press
            // above is left out and only the scrolling shifts row 0.
            const int top = -list->GetScrollOffset();
            // Leaves out 3 pixels at the top of the row and 8 at the bottom, so that the edges of
            // the row do not count as text. In a row of 30 pixels this measures rows 3 to 21.
            const QRect span(c.mLeft, top + 3, c.mRight - c.mLeft, rowHeight - 11);
            const QColor fill = Contrast::PixelAt(drawn, span, 0.5);
            const QColor darkest = Contrast::PixelAt(drawn, span, 0.0);
            const QColor lightest = Contrast::PixelAt(drawn, span, 1.0);
            // The text may be darker or lighter than the fill, so the end with the higher contrast
            // is taken: on a light fill that is the darkest pixel, on a dark fill the lightest.
            const QColor text =
                Contrast::Ratio(darkest, fill) > Contrast::Ratio(lightest, fill) ? darkest : lightest;
            EXPECT_GE(Contrast::Ratio(text, fill), Contrast::kReadable)
                << c.mName << " look " << look << ": " << text.name().toStdString() << " on "
                << fill.name().toStdString();
            if (look == PRESSED)
            {
                // Ends the press and clears the pressed row, so that the next case does not start
                // with a row still held down.
                SendMouse(list, QEvent::MouseButtonRelease, QPoint(list->width() / 2, 0));
                list->ClearPressedIndex();
            }
        }
        // The attached or pressed look must not carry over to the next case, and the popup is
        // closed before its rows are replaced.
        list->DisplayAsDisconnectedFromExternalControl();
        selector->ClosePopup();
        RunPostedEvents();
    }
    // The rows handed to the list are the caller's to delete.
    selector->Clear();
}

namespace
{
// The whole engine on the simulated board, a form on the screen, and the delay-units form of a kind on it.
class DelayUnitsEngine : public cScreenEngineFixture
{
protected:
    // The engine must be built and linked before the rig exists, since forms put on the rig bind
    // to engine objects.
    void SetUp() override
    {
        cScreenEngineFixture::SetUp();
        mRig = std::make_unique<cShownFormRig>();
    }
    void TearDown() override
    {
        // The forms go with the rig while the engine objects they are bound to still exist; only
        // then is the engine taken down.
        mRig.reset();
        cScreenEngineFixture::TearDown();
    }
    // Returns a form that belongs to the rig's form and must not be deleted by the test. It is
    // settled first, so the values stored in the engine have already arrived when the test reads
    // its fields.
    cDelayUnitsForm* Make(int kind)
    {
        auto* form = new cDelayUnitsForm(nullptr, kind, mRig->mForm);
        mRig->mForm->AddSubForm(form);
        form->show();
        Settle();
        return form;
    }
    // Asks with a new listener each time, so the answer is what the engine holds now and not what
    // the form believes. An empty vector means that nothing was reported.
    std::vector<UBYTE> Setting(UWORD parameter) { return Heard("Delay Settings", parameter); }
    // Goes the way of a finger, through press, release and a touched row, and then settles, so
    // that the choice has reached the engine and come back before the caller checks it.
    void Pick(cListSelectionWidget* selector, int row)
    {
        SendMouse(selector, QEvent::MouseButtonPress, QPoint(5, 5));
        SendMouse(selector, QEvent::MouseButtonRelease, QPoint(5, 5));
        selector->GetList()->ClickRow(row);
        Settle();
    }

    std::unique_ptr<cShownFormRig> mRig;
};
} // namespace

TEST_F(DelayUnitsEngine, TheInputPageChoosesItsUnitAndTheTemperatureOnlyForDistances)
{
    cDelayUnitsForm* form = Make(cDelayUnitsForm::KIND_INPUT);
    EXPECT_TRUE(FormBindings::Problems().empty());
    // The numbers are the decimal method numbers of the bindings: 4096 is 0x1000, 4098 is 0x1002
    // and 4102 is 0x1006. The input page binds the mix unit too, although it only shows it.
    EXPECT_EQ(FormBindings::Rows(), (std::vector<std::string>{
                                        "Delay Units mInputUnits -> Delay Settings 4096",
                                        "Delay Units mMixUnits -> Delay Settings 4098",
                                        "Delay Units mTemperature -> Delay Settings 4102",
                                    }));
    EXPECT_NE(Router()->FindObject("Input Delay Input Units Combo"), nullptr);
    EXPECT_NE(Router()->FindObject("Input Delay Temperature TextField"), nullptr);
    EXPECT_FALSE(form->GetOtherUnits()->isEnabled()) << "the mix page's unit, shown";
    EXPECT_FALSE(form->GetTemperature()->isEnabled());
    EXPECT_EQ(form->GetInputUnits()->GetItemCount(), 4);

    std::vector<int> units;
    QObject::connect(form, &cDelayUnitsForm::DelayUnitsChanged, [&units](UBYTE u) { units.push_back(u); });
    // Row 1 is a distance, so the temperature becomes editable; row 3 is not, and disables it
    // again. The row number is also the byte stored in the engine.
    Pick(form->GetInputUnits(), 1);
    EXPECT_EQ(Setting(cDelayUnitsForm::kInputUnits), std::vector<UBYTE>{1});
    EXPECT_TRUE(form->GetTemperature()->isEnabled());
    Pick(form->GetInputUnits(), 3);
    EXPECT_EQ(Setting(cDelayUnitsForm::kInputUnits), std::vector<UBYTE>{3});
    EXPECT_FALSE(form->GetTemperature()->isEnabled());
    EXPECT_EQ(units, (std::vector<int>{1, 3}));
    EXPECT_EQ(Setting(cDelayUnitsForm::kMixUnits), std::vector<UBYTE>{0}) << "the mix unit stays";

    // Another page (or unit) changing the mix unit shows here.
    Send("Delay Settings", cDelayUnitsForm::kMixUnits, {2});
    Settle();
    // The disabled list still follows the engine: disabling stops the user, not the binding.
    EXPECT_EQ(form->GetOtherUnits()->GetCurrentIndex(), 2);
    EXPECT_EQ(form->GetOtherUnits()->GetSelectedItemText(), "Feet (ft)");
}

TEST_F(DelayUnitsEngine, ThePAFLPageHasOneListThirtyFivePixelsHigher)
{
    cDelayUnitsForm* form = Make(cDelayUnitsForm::KIND_PAFL);
    EXPECT_EQ(form->GetInputUnits(), nullptr);
    cLabeledComponent* component = form->GetOtherUnitsComponent();
    EXPECT_EQ(component->geometry(), QRect(30, 55, 170, 50));
    EXPECT_EQ(component->findChild<cTextDisplay*>()->GetText(), "PAFL Delay Units");
    EXPECT_TRUE(form->GetOtherUnits()->isEnabled());
    EXPECT_EQ(form->GetOtherUnits()->GetCurrentIndex(), 0) << "the stored unit at once";
    // The degree sign is written as its two UTF-8 bytes and the C as \x43. A plain C after \xB0
    // would be read as one more hex digit of the escape, because C is itself a hex digit.
    EXPECT_EQ(form->GetTemperature()->GetText(), "20.0  \xC2\xB0\x43");
    // In milliseconds the field is disabled and still reads its value, in grey.
    ASSERT_FALSE(form->GetTemperature()->isEnabled());
    for (cTextDisplay* text : {form->GetTemperature()->GetTextDisplay(), form->GetTemperature()->GetUnitsTextDisplay()})
    {
        // The grey must be an opaque colour: a disabled look made by lowering the alpha would fail
        // here, for the value as well as for its unit.
        EXPECT_EQ(text->GetStyle()->mColour->alpha(), 255);
        EXPECT_EQ(*text->GetStyle()->mColour, QColor(128, 128, 128));
    }
    Pick(form->GetOtherUnits(), 2);
    EXPECT_EQ(Setting(cDelayUnitsForm::kPAFLUnits), std::vector<UBYTE>{2});
    // The page writes its own setting only; the mix unit keeps its stored 0.
    EXPECT_EQ(Setting(cDelayUnitsForm::kMixUnits), std::vector<UBYTE>{0});
    EXPECT_TRUE(FormBindings::Problems().empty());
}

TEST_F(DelayUnitsEngine, TheTemperatureIsDegreesTimes256About0x8000WithinMinus20AndPlus40)
{
    cDelayUnitsForm* form = Make(cDelayUnitsForm::KIND_MIX);
    EXPECT_FALSE(form->GetInputUnits()->isEnabled());
    std::vector<float> heard;
    QObject::connect(form, &cDelayUnitsForm::TemperatureChanged, [&heard](float c) { heard.push_back(c); });
    // 20 degrees is the stored default.
    EXPECT_EQ(Setting(cDelayUnitsForm::kTemperature), (std::vector<UBYTE>{0x94, 0x00}));
    // The three values stand for 25.5, -48 and 64 degrees. The first lies within the range and
    // must come through exactly; the other two lie outside it and may be reported only within -20
    // to 40.
    for (const UWORD raw : {UWORD(0x8000 + 25 * 256 + 128), UWORD(0x5000), UWORD(0xC000)})
    {
        Send("Delay Settings", cDelayUnitsForm::kTemperature,
             {static_cast<UBYTE>(raw >> 8), static_cast<UBYTE>(raw & 0xFF)});
        Settle();
    }
    // Stops the test here when nothing was heard, since front and the dereferenced minimum and
    // maximum need at least one element.
    ASSERT_FALSE(heard.empty());
    // The first value heard is 25.5 and not the default 20, because the form was settled before
    // the signal was connected.
    EXPECT_FLOAT_EQ(heard.front(), (0x8000 + 25 * 256 + 128 - 0x8000) / 256.0f);
    EXPECT_GE(*std::min_element(heard.begin(), heard.end()), -20.0f);
    EXPECT_LE(*std::max_element(heard.begin(), heard.end()), 40.0f);
}

namespace
{
// The channel model's configuration as the test sets it.
class cSettableConfiguration : public cChannelModelConfiguration
{
public:
    sMixerConfigurationSettings MixerConfiguration() const override { return mMixer; }
    sInputConfigurationSettings InputConfiguration() const override { return sInputConfigurationSettings(); }
    std::string UnitPathPrefix() const override { return ""; }
    // Returned by value on each call, so a test changes it here and then announces the change
    // itself. The first argument is the number of mono groups, which a test below lowers from 4 to
    // 2.
    sMixerConfigurationSettings mMixer = TestMixerConfiguration(4, 1, 4, 2, 14, 1, 0);
};

// A source of names in the install point, which the picker is not handed: every strip "Installed" in colour 3,
// its listeners counted.
class cInstalledNames : public cChannelNameColourSource
{
public:
    QString GetChannelStripName(const sChannelStripKey&) const override { return QStringLiteral("Installed"); }
    eLCDBacklightColours GetChannelStripBacklightColour(const sChannelStripKey&) const override
    {
        return static_cast<eLCDBacklightColours>(3);
    }
    void SetName(const sChannelStripKey&, const QString&) override {}
    void ResetName(const sChannelStripKey&) override {}
    void SetLCDBacklightColour(const sChannelStripKey&, eLCDBacklightColours) override {}
    // Counts added listeners, and removal does not count down, so a zero at the end proves that
    // none was ever added, not just that none is left.
    void AddNameChangeListener(cNameChangeListener*, const sChannelStripKey&) override { ++mListeners; }
    void RemoveNameChangeListener(cNameChangeListener*, const sChannelStripKey&) override {}
    void AddColourChangeListener(cColourChangeListener*, const sChannelStripKey&) override { ++mListeners; }
    void RemoveColourChangeListener(cColourChangeListener*, const sChannelStripKey&) override {}
    int mListeners = 0;
};

// What announces a new mixer configuration, as the managers' holder does.
class cConfigurationNotifier : public QObject
{
    Q_OBJECT

signals:
    // Carries only a flag, not the configuration: receivers read that from the installed model,
    // which must therefore be changed before this is emitted. The class sits in a .cpp file, so
    // its Qt meta-object code comes in through the .moc include at the end.
    void MixerConfigurationChanged(bool ShowRestore);
};

// The picker over the screens' name and colour manager, linked to the whole engine's names, handed that manager, a
// notifier and an encoder of its own while others are in the install points.
class ChannelSelect : public cLinkedEngineFixture
{
protected:
    void SetUp() override
    {
        cLinkedEngineFixture::SetUp();
        cChannelModelConfiguration::Install(&mConfiguration);
        // The label tables, as the managers' holder builds them at start-up.
        cOruUIUtility::BuildLabelTables();
        BuildEngine();
        mNames = std::make_unique<cUINameColourManager>();
        mMIDIStrips = std::make_unique<cRecordingListener>("MIDI Strip Name Colour Manager", 64);
        // Links the names manager to the engine before the picker is made, so the picker starts
        // with a manager that already works.
        LinkAll(400);
        // Other names and another encoder where the picker must not look.
        cChannelNameColourSource::Install(&mInstalledNames);
        cFormShell::SetExternalControllerManager(&mShellEncoder);
        cComponentManagers::SetExternalControllerQuery([] { return true; });
        mRig = std::make_unique<cShownFormRig>();
        sChannelPickerContext context;
        context.mNames = mNames.get();
        context.mConfigurationNotifier = &mNotifier;
        context.mEncoder = &mEncoder;
        mPicker = new cChannelSelectForm(context, mRig->mForm, "SoftkeySetupForm Channel", mRig->mForm);
        mPicker->show();
        // The order of the types is the order of the rows: inputs at 0, mono groups at 1, DCAs at
        // 2. The 3 passed with the array is its length and must be changed along with it.
        const eChannelStripType types[] = {STRIP_INPUT, STRIP_MONO_GROUP, STRIP_DCA};
        mPicker->SetAvailableTypes(types, 3, "Channel Type");
        Settle();
    }
    void TearDown() override
    {
        // The picker goes first, while the names, the notifier and the encoder it was handed still
        // exist. After that the install points are cleared, because they hold the addresses of
        // members of this fixture.
        mRig.reset();
        cComponentManagers::SetExternalControllerQuery({});
        cFormShell::SetExternalControllerManager(nullptr);
        cChannelNameColourSource::Uninstall(&mInstalledNames);
        {
            // Both objects are destroyed with the registry locked; the inner block lets go of the
            // lock before the engine is taken down.
            cRegistryLocker lock;
            mNames.reset();
            mMIDIStrips.reset();
        }
        cChannelModelConfiguration::Install(nullptr);
        cLinkedEngineFixture::TearDown();
    }
    QString TypeTitle() const
    {
        // Expects both children to exist: the component is found by its object name, the text as
        // its first text display.
        return mPicker->findChild<cLabeledComponent*>("mChannelTypeComponent")->findChild<cTextDisplay*>()->GetText();
    }

    cSettableConfiguration mConfiguration;
    cInstalledNames mInstalledNames;
    cConfigurationNotifier mNotifier;
    cExternalControllerManager mShellEncoder;
    cExternalControllerManager mEncoder;
    std::unique_ptr<cUINameColourManager> mNames;
    std::unique_ptr<cRecordingListener> mMIDIStrips;
    std::unique_ptr<cShownFormRig> mRig;
    // Owned by the rig's form, so it is no longer valid once mRig has been reset.
    cChannelSelectForm* mPicker = nullptr;
};
} // namespace

TEST_F(ChannelSelect, PicksAKeyAndShowsItsNameAndColour)
{
    EXPECT_EQ(mPicker->GetTypeSelect()->GetItemCount(), 3);
    EXPECT_EQ(mPicker->GetTypeSelect()->GetSelectedItemText(), cOruUIUtility::GetChannelTypeName(STRIP_INPUT, true, true));
    EXPECT_EQ(TypeTitle(), "Channel Type");
    EXPECT_NE(Router()->FindObject("SoftkeySetupForm Channel Channel Select Driver"), nullptr);
    EXPECT_NE(Router()->FindObject("SoftkeySetupForm Channel Channel Number Driver"), nullptr);

    std::vector<sChannelStripKey> keys;
    QObject::connect(mPicker, &cChannelSelectForm::SelectedChannelStripKeyChanged,
                     [&keys](sChannelStripKey key) { keys.push_back(key); });
    mNames->SetName(sChannelStripKey{STRIP_MONO_GROUP, 2}, "Drums");
    Settle();
    mPicker->SetSelectedChannelStripKey(sChannelStripKey{STRIP_MONO_GROUP, 2});
    Settle();
    ASSERT_FALSE(keys.empty());
    // Only the last report is compared, so the test does not fix how many reports one selection
    // makes.
    EXPECT_EQ(keys.back(), (sChannelStripKey{STRIP_MONO_GROUP, 2}));
    EXPECT_EQ(mPicker->GetNameLabel()->GetText(), "Drums");
    EXPECT_TRUE(mPicker->IsSelectionValid());
    EXPECT_FALSE(mPicker->GetValidImage()->isVisibleTo(mPicker));

    // A rename and a colour change elsewhere show at once.
    mNames->SetName(sChannelStripKey{STRIP_MONO_GROUP, 2}, "Kit");
    // Colour 5 differs from the 3 that the installed source gives for every strip, so a picker
    // asking the wrong source would fail below.
    mNames->SetLCDBacklightColour(sChannelStripKey{STRIP_MONO_GROUP, 2}, static_cast<eLCDBacklightColours>(5));
    Settle();
    EXPECT_EQ(mPicker->GetNameLabel()->GetText(), "Kit");
    EXPECT_EQ(mPicker->GetColourPanel()->GetBorderColour(),
              cOruUIUtility::GetBacklightQColor(static_cast<eLCDBacklightColours>(5)));

    // The same list again keeps the selection and the title.
    const eChannelStripType same[] = {STRIP_INPUT, STRIP_MONO_GROUP, STRIP_DCA};
    // An unchanged list of types makes the whole call do nothing, the new title included.
    mPicker->SetAvailableTypes(same, 3, "Another Title");
    EXPECT_EQ(TypeTitle(), "Channel Type");
    EXPECT_EQ(mPicker->GetSelectedChannelStripKey(), (sChannelStripKey{STRIP_MONO_GROUP, 2}));
}

TEST_F(ChannelSelect, AKeyTheListDoesNotOfferIsRefusedAndAVanishedChannelIsMarked)
{
    cLogCapture log;
    mPicker->SetSelectedChannelStripKey(sChannelStripKey{STRIP_MONO_AUX, 0});
    // Mono auxes are not among the three types offered, so the key is refused at its type; the
    // message names the type by its number.
    EXPECT_EQ(log.Count("Channel type 4 not available in current selection"), 1);
    mPicker->SetSelectedChannelStripKey(sChannelStripKey{STRIP_DCA, 200});
    EXPECT_EQ(log.Count("Channel type number 200 not available in current data selection"), 1);
    EXPECT_EQ(mPicker->GetTypeSelect()->GetCurrentIndex(), 2) << "the type is taken before the number is refused";

    // Strip numbers count from 0, so 3 is the fourth group, one of those removed below.
    mPicker->SetSelectedChannelStripKey(sChannelStripKey{STRIP_MONO_GROUP, 3});
    Settle();
    std::vector<bool> validity;
    QObject::connect(mPicker, &cChannelSelectForm::SelectionValidityChanged, [&validity](bool v) { validity.push_back(v); });
    // Set before the signal, because the picker reads the configuration while it handles the
    // announcement. The result is checked straight after the emit, without settling, and must be
    // exactly one report.
    mConfiguration.mMixer = TestMixerConfiguration(2, 1, 4, 2, 14, 1, 0); // groups 3 and 4 gone
    emit mNotifier.MixerConfigurationChanged(false);
    EXPECT_EQ(validity, std::vector<bool>{false});
    EXPECT_TRUE(mPicker->GetValidImage()->isVisibleTo(mPicker));
    EXPECT_EQ(mPicker->GetSelectedChannelStripKey(), (sChannelStripKey{STRIP_MONO_GROUP, 3})) << "kept, marked";
}

// The names, the notifier and the encoder are those the picker was handed, not those in the install points.
TEST_F(ChannelSelect, UsesTheNamesAndEncoderItWasHanded)
{
    mNames->SetName(sChannelStripKey{STRIP_INPUT, 1}, "Bass");
    Settle();
    mPicker->SetSelectedChannelStripKey(sChannelStripKey{STRIP_INPUT, 1});
    Settle();
    EXPECT_EQ(mPicker->GetNameLabel()->GetText(), "Bass");
    // Zero means that the picker never registered with the installed source, neither for names nor
    // for colours.
    EXPECT_EQ(mInstalledNames.mListeners, 0);
    mNames->SetLCDBacklightColour(sChannelStripKey{STRIP_INPUT, 1}, static_cast<eLCDBacklightColours>(6));
    Settle();
    EXPECT_EQ(mPicker->GetColourPanel()->GetBorderColour(),
              cOruUIUtility::GetBacklightQColor(static_cast<eLCDBacklightColours>(6)));

    cRecordingListener rotary("Control Surface TFT Rotary", 8);
    Touch(mPicker->GetNumberEdit());
    Settle();
    // The touch must connect the number field to the encoder that was handed in; the one installed
    // for the shell has to stay without a widget.
    EXPECT_EQ(mEncoder.GetConnectedWidget(), mPicker->GetNumberEdit());
    EXPECT_EQ(mShellEncoder.GetConnectedWidget(), nullptr);
    // Lets the field go and settles while the rotary listener still exists, as that is a local
    // that ends with this test.
    mEncoder.DisconnectCurrentWidget();
    Settle();
}

#include "SelectorsTest.moc"
