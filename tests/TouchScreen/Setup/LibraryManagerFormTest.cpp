// The library manager page on the whole console, by touches: the lists of user and stick libraries, copies both
// ways with their selections, renames and deletes through the library manager.

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/TouchScreen/Setup/Memory/LibraryManagerForm.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/Touches.h"

#include <string>
#include <vector>

namespace
{
// Drives the library manager page by touches and compares what it lists with what the library
// manager holds. SetUp fills the manager before the page is built, so every test starts from three
// user libraries and one factory library, with no stick present. A library is identified by name,
// location and type together, and the copy and rename tests turn on that. The helpers act on the
// page as a user would: a row is selected first, then a button is tapped, and a few ticks let the
// page catch up.
class LibraryManagerFormTest : public cConsoleScreenFixture
{
protected:
    using eList = cLibraryManagerForm::eList;

    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        Add("kick", LIBRARY_LOCATION_USER, "Compressor");
        Add("Bass", LIBRARY_LOCATION_USER, "Gate");
        Add("alto", LIBRARY_LOCATION_USER, "Compressor");
        // Present only so that the first test can show that the page leaves factory libraries out.
        Add("Hall", LIBRARY_LOCATION_FACTORY, "Reverb");
        Libraries()->UpdateLibraryFile(LIBRARY_LOCATION_USER);
        mForm = new cLibraryManagerForm(mHolder);
        ShowForm(mForm);
    }
    cLibraryManager* Libraries() const { return mHolder->GetLibraryManager(); }
    // The type is part of the key, so the same name can be added twice at one location under
    // different types.
    void Add(const char* name, eLibraryLocation location, const char* type)
    {
        sLibrary library;
        library.mKey = sLibraryKey(name, location, type);
        library.mData = {QByteArray("\x01\x02", 2)};
        ASSERT_TRUE(Libraries()->AddLibraryToList(library));
    }
    std::vector<std::string> Rows(eList list) const { return Touches::RowTexts(mForm->GetList(list)); }
    // Reads the selection as a library key and not as a row number, so it stays meaningful when
    // the list is sorted anew. With nothing selected the result is "none".
    std::string Selected(eList list) const
    {
        const sLibraryKey key = mForm->SelectedKey(list);
        return key.IsValid() ? key.mName.toStdString() : "none";
    }
    // Taps the first row that shows the name. Rows carry the name alone, so two libraries of one
    // name and different types cannot be told apart here. An absent name is recorded as a failure,
    // but the calling test runs on with the old selection.
    void Select(eList list, const char* name)
    {
        const std::vector<std::string> rows = Rows(list);
        for (size_t i = 0; i < rows.size(); ++i)
        {
            if (rows[i] == name)
            {
                Touches::TapRow(mForm->GetList(list), static_cast<int>(i));
                Settle(2);
                return;
            }
        }
        ADD_FAILURE() << "no row " << name;
    }
    // Needs a selected row, since the rename button works on the selection. SetText puts the name
    // in directly, so even characters without a key can be tried, and the first action button
    // submits it. Whether the rename was accepted is left to the caller. A failed ASSERT leaves
    // only this helper, not the test.
    void RenameTo(eList list, const QString& name)
    {
        Touches::Tap(mForm->GetRenameButton(list));
        cKeyboardForm* keyboard = mForm->GetRenameKeyboard(list);
        ASSERT_TRUE(keyboard && keyboard->IsOpen());
        keyboard->SetText(name);
        Touches::Tap(keyboard->GetActionButtons().front());
        Settle(2);
    }

    cLibraryManagerForm* mForm = nullptr;
};
} // namespace

TEST_F(LibraryManagerFormTest, UserLibrariesOfEveryTypeAreListedByNameWithoutFactoryOnes)
{
    // The order ignores case: by character code "Bass" would come before "alto", since B is 0x42
    // and a is 0x61. The libraries were added as kick, Bass, alto, so the order is not that of
    // adding either.
    EXPECT_EQ(Rows(cLibraryManagerForm::LIST_SBC), (std::vector<std::string>{"alto", "Bass", "kick"}));
    EXPECT_TRUE(Rows(cLibraryManagerForm::LIST_USB).empty());
    EXPECT_EQ(mForm->GetUSBPanel()->GetTitle(), "USB - Unplugged");
    EXPECT_FALSE(mForm->GetCopyToUSBButton()->isEnabled());
    EXPECT_FALSE(mForm->GetDeleteButton(cLibraryManagerForm::LIST_SBC)->isEnabled()) << "nothing selected";
    Select(cLibraryManagerForm::LIST_SBC, "Bass");
    EXPECT_TRUE(mForm->GetDeleteButton(cLibraryManagerForm::LIST_SBC)->isEnabled());
    EXPECT_TRUE(mForm->GetRenameButton(cLibraryManagerForm::LIST_SBC)->isEnabled());
}

TEST_F(LibraryManagerFormTest, ACopyKeepsBothSelectionsAndAnExistingCopyIsRefused)
{
    ASSERT_TRUE(SetStickPresent(true));
    EXPECT_EQ(mForm->GetUSBPanel()->GetTitle(), "USB Libraries");
    EXPECT_EQ(mForm->GetCopyToSBCButton()->geometry(), QRect(20, 200, 160, 30));
    EXPECT_EQ(mForm->GetCopyToUSBButton()->geometry(), QRect(20, 272, 160, 30));
    Select(cLibraryManagerForm::LIST_SBC, "kick");
    Touches::Tap(mForm->GetCopyToUSBButton());
    Settle(2);
    EXPECT_EQ(Rows(cLibraryManagerForm::LIST_USB), std::vector<std::string>{"kick"});
    EXPECT_EQ(Selected(cLibraryManagerForm::LIST_SBC), "kick");
    // The stick's list was never touched: the copy itself selected the new library there.
    EXPECT_EQ(Selected(cLibraryManagerForm::LIST_USB), "kick");
    EXPECT_FALSE(mForm->GetPopup(cLibraryManagerForm::POPUP_COPYING)->IsDisplayed());

    // The same name and type again: refused, nothing copied.
    Touches::Tap(mForm->GetCopyToUSBButton());
    EXPECT_TRUE(mForm->GetPopup(cLibraryManagerForm::POPUP_NAME_EXISTS)->IsDisplayed());
    Touches::Answer(mForm->GetPopup(cLibraryManagerForm::POPUP_NAME_EXISTS), 0);
    EXPECT_EQ(Rows(cLibraryManagerForm::LIST_USB), std::vector<std::string>{"kick"});

    // The same name with another type is another library: a stick's "Bass" gate goes to the console beside it.
    Add("Bass", LIBRARY_LOCATION_USB, "Compressor");
    Libraries()->UpdateLibraryFile(LIBRARY_LOCATION_USB);
    // The page's slot is called directly so that its stick list is brought up to date before
    // Select looks for the new row.
    mForm->LibraryChangedSlot(LIBRARY_LOCATION_USB);
    Select(cLibraryManagerForm::LIST_USB, "Bass");
    Touches::Tap(mForm->GetCopyToSBCButton());
    Settle(2);
    EXPECT_FALSE(mForm->GetPopup(cLibraryManagerForm::POPUP_NAME_EXISTS)->IsDisplayed());
    // The three user libraries and the copy make four: "Bass" now stands there once as a Gate and
    // once as a Compressor.
    EXPECT_EQ(Rows(cLibraryManagerForm::LIST_SBC).size(), 4u);
    EXPECT_EQ(Selected(cLibraryManagerForm::LIST_USB), "Bass");

    // The selections come back when the stick does.
    ASSERT_TRUE(SetStickPresent(false));
    // The list empties with the stick, yet the selection has to be remembered, as the check after
    // the stick's return shows.
    EXPECT_TRUE(Rows(cLibraryManagerForm::LIST_USB).empty());
    ASSERT_TRUE(SetStickPresent(true));
    EXPECT_EQ(Selected(cLibraryManagerForm::LIST_USB), "Bass");
}

TEST_F(LibraryManagerFormTest, RenamesAndDeletesGoThroughTheLibraryManager)
{
    Select(cLibraryManagerForm::LIST_SBC, "alto");
    // "alto" and "kick" are both user libraries of type Compressor, so the new key would equal an
    // existing one.
    RenameTo(cLibraryManagerForm::LIST_SBC, "kick");
    EXPECT_TRUE(mForm->GetPopup(cLibraryManagerForm::POPUP_NAME_EXISTS)->IsDisplayed()) << "same type, same place";
    Touches::Answer(mForm->GetPopup(cLibraryManagerForm::POPUP_NAME_EXISTS), 0);

    Select(cLibraryManagerForm::LIST_SBC, "alto");
    RenameTo(cLibraryManagerForm::LIST_SBC, "tenor");
    // The renamed library moves from the first row to the last, as the list is sorted by the new
    // name.
    EXPECT_EQ(Rows(cLibraryManagerForm::LIST_SBC), (std::vector<std::string>{"Bass", "kick", "tenor"}));

    // A name the keyboard could not type is refused as such before it reaches the library file, and the keyboard
    // stays open with it.
    Select(cLibraryManagerForm::LIST_SBC, "tenor");
    RenameTo(cLibraryManagerForm::LIST_SBC, "bad\nname");
    EXPECT_FALSE(mForm->GetPopup(cLibraryManagerForm::POPUP_NAME_EXISTS)->IsDisplayed());
    cPopupMessage* invalid = mForm->GetPopup(cLibraryManagerForm::POPUP_INVALID_NAME);
    EXPECT_TRUE(invalid->IsDisplayed());
    EXPECT_EQ(invalid->GetMessage(), "Invalid Library Name.");
    Touches::Answer(invalid, 0);
    EXPECT_TRUE(mForm->GetRenameKeyboard(cLibraryManagerForm::LIST_SBC)->IsOpen());
    // The last action button closes the keyboard, while the first would submit the refused name
    // again. The lookup that follows shows that "tenor" kept its name.
    Touches::Tap(mForm->GetRenameKeyboard(cLibraryManagerForm::LIST_SBC)->GetActionButtons().back());
    EXPECT_TRUE(Libraries()->FindLibrary(sLibraryKey("tenor", LIBRARY_LOCATION_USER, "Compressor")));

    Select(cLibraryManagerForm::LIST_SBC, "Bass");
    Touches::Tap(mForm->GetDeleteButton(cLibraryManagerForm::LIST_SBC));
    // Deleting asks first, and answer 0 confirms it.
    Touches::Answer(mForm->GetPopup(cLibraryManagerForm::POPUP_DELETE_SBC), 0);
    Settle(2);
    EXPECT_EQ(Rows(cLibraryManagerForm::LIST_SBC), (std::vector<std::string>{"kick", "tenor"}));
    // The lookup needs the full key, so the type has to be Gate, as "Bass" was added in SetUp.
    EXPECT_FALSE(Libraries()->FindLibrary(sLibraryKey("Bass", LIBRARY_LOCATION_USER, "Gate")));
}

TEST(LibraryNameTest, TheKeyboardsCharactersAndLengthOrNoNameAtAll)
{
    // The limit is eight characters: "abcdefgh" has 8 and passes, "abcdefghi" has 9 and fails. A
    // space is accepted inside a name, a slash or a line break is not, and the empty name passes.
    for (const auto& c : std::vector<std::pair<const char*, bool>>{
             {"", true}, {"abcdefgh", true}, {"abcdefghi", false}, {"a b", true}, {"a/b", false}, {"a\nb", false}})
    {
        EXPECT_EQ(cLibraryManagerForm::IsAcceptableName(QString::fromLatin1(c.first)), c.second) << c.first;
    }
}
