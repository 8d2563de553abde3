// The naming widgets on their own: the colour buttons of a channel's backlight, the grid of quick names with its
// store, and the name editor and name popup around the keyboard.

#include "Oru-Core/Components/Controls/ChannelColourSelectWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Keyboards/NameEditWidget.h"
#include "Oru-Core/Components/Keyboards/QuickNameWidget.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/UIModel/Storage/QuickNameManager.h"
#include "kit/LogCapture.h"
#include "kit/TempSystemRoot.h"

#include "../FormRig.h"
#include "ComponentsTestSupport.h"

#include <QGridLayout>
#include <QLineEdit>

#include <memory>

namespace
{
// Every colour a selector reports, by signal.
struct sColours
{
    // The connections name no receiver and the lambdas hold this, so the recorder must stay at its
    // address and outlive the last signal the widget sends. The colours are kept as plain ints so
    // that a test can compare them with a list of numbers.
    explicit sColours(cChannelColourSelectWidget* widget)
    {
        QObject::connect(widget, &cChannelColourSelectWidget::UserColourSelection,
                         [this](eLCDBacklightColours c) { mUser.push_back(c); });
        QObject::connect(widget, &cChannelColourSelectWidget::ColourSelectionChanged,
                         [this](eLCDBacklightColours c) { mChanged.push_back(c); });
    }
    std::vector<int> mUser;
    std::vector<int> mChanged;
};
} // namespace

TEST(ChannelColourSelect, EightSquareButtonsInARowEachInItsColour)
{
    cShownFormRig rig;
    cChannelColourSelectWidget widget;
    widget.resize(355, 40);
    widget.show();
    // The width of 355 is exactly eight faces of 40 and seven gaps of 5. Button 7 starts at 7 x 45
    // = 315 and ends at the widget's right edge.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(widget.GetButton(i)->geometry(), QRect(i * 45, 0, 40, 40)) << i;
    }
    // The height alone drives the whole layout: faces stay square and gaps stay 5, so the widget
    // resizes itself to 400 + 35 = 435 by 50 without a call to resize, and button 7 moves to x =
    // 385.
    widget.SetButtonHeight(50);
    EXPECT_EQ(widget.size(), QSize(8 * 50 + 35, 50));
    EXPECT_EQ(widget.GetButton(7)->geometry(), QRect(7 * (50 + 5), 0, 50, 50)) << "faces rebuilt at the new size";
    EXPECT_EQ(widget.GetSelectedFace(7).size(), QSize(50, 50));

    // The faces: a diagonal gradient of the screen colour, dark at one corner and light at the other; the middle
    // of a selected face lies between darker(200) and lighter(125) of the colour.
    for (int colour : {0, 3})
    {
        const QColor screen = cOruUIUtility::GetBacklightQColor(static_cast<eLCDBacklightColours>(colour));
        const QImage face = widget.GetSelectedFace(colour).toImage();
        const QColor low = screen.darker(200);
        const QColor high = screen.lighter(125);
        // Pixel (25, 25) is the centre of a 50 x 50 face, halfway along the diagonal, so each
        // channel should be the mean of both ends. For a grey of 200 the ends are 100 and 250 and
        // the middle is 175; the tolerance of 8 absorbs rounding and interpolation.
        const QColor middle = face.pixelColor(25, 25);
        EXPECT_NEAR(middle.red(), (low.red() + high.red()) / 2, 8) << colour;
        EXPECT_NEAR(middle.green(), (low.green() + high.green()) / 2, 8) << colour;
        EXPECT_NEAR(middle.blue(), (low.blue() + high.blue()) / 2, 8) << colour;
        EXPECT_EQ(qAlpha(face.pixel(0, 0)), 0) << "rounded corners";
    }
}

TEST(ChannelColourSelect, OnlyATouchIsAUserSelection)
{
    cShownFormRig rig;
    cChannelColourSelectWidget widget;
    widget.resize(355, 40);
    widget.show();
    sColours heard(&widget);
    // A colour set from code raises ColourSelectionChanged but not UserColourSelection, so a
    // listener to the latter does not hear values set by the program.
    widget.SetSelectedColour(static_cast<eLCDBacklightColours>(3));
    widget.SetSelectedColour(static_cast<eLCDBacklightColours>(3));
    EXPECT_EQ(heard.mChanged, std::vector<int>{3}) << "the same colour again is no change";
    EXPECT_TRUE(heard.mUser.empty());
    EXPECT_EQ(widget.GetButton(3)->GetCurrentState(), 1);

    // A touch raises both signals. The buttons exclude each other, so marking 6 also releases 3,
    // which was marked from code.
    Touch(widget.GetButton(6));
    EXPECT_EQ(heard.mUser, std::vector<int>{6});
    EXPECT_EQ(heard.mChanged, (std::vector<int>{3, 6}));
    EXPECT_EQ(widget.GetButton(3)->GetCurrentState(), 0);
}

namespace
{
class QuickNameWidgets : public cComponentsTest
{
protected:
    // The grids follow the name store, so they are destroyed while it still exists. Leaving them
    // to the fixture's destructor would be too late, as that runs after TearDown has already
    // destroyed the store.
    void TearDown() override
    {
        mGrids.clear();
        cQuickNameManager::DestroyInstance();
        cComponentsTest::TearDown();
    }
    // The grids have no parent; the vector owns them until TearDown. It holds pointers, so a grid
    // returned earlier stays valid when a later call makes the vector grow.
    cQuickNameWidget* Grid(const QSize& size = QSize(722, 100))
    {
        mGrids.push_back(std::make_unique<cQuickNameWidget>(QUICK_NAME_CHANNEL, nullptr));
        mGrids.back()->resize(size);
        mGrids.back()->show();
        return mGrids.back().get();
    }
    cTempSystemRoot mRoot;
    cShownFormRig mRig;
    std::vector<std::unique_ptr<cQuickNameWidget>> mGrids;
};
} // namespace

TEST_F(QuickNameWidgets, TheGridLaysOutEightColumnsOfCellsAndStoreInTheLastPlace)
{
    cQuickNameWidget* grid = Grid();
    // Whole cells of 90 x 45 are counted and the remainder is dropped: 722 / 90 = 8 columns and
    // 100 / 45 = 2 rows. That makes 16 places, one of them for the store button, which leaves 15
    // cells.
    EXPECT_EQ(grid->GetColumns(), 722 / 90);
    EXPECT_EQ(grid->GetRows(), 100 / 45);
    ASSERT_EQ(grid->GetCells().size(), 15);
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    QGridLayout* layout = grid->GetGridLayout();
    layout->getItemPosition(layout->indexOf(grid->GetStoreButton()), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 7);
    // Cells fill row by row, so index 8 is the first to wrap: 8 / 8 = row 1, 8 % 8 = column 0.
    layout->getItemPosition(layout->indexOf(grid->GetCells()[8]), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(grid->minimumSizeHint(), QSize(90, 45));
    EXPECT_EQ(grid->sizeHint(), QSize(722, 100));
}

TEST_F(QuickNameWidgets, ATouchOffersTheNameAndStoreKeepsTheTypedOneForEveryGrid)
{
    cQuickNameWidget* grid = Grid();
    cQuickNameWidget* other = Grid();
    QStringList offered;
    QObject::connect(grid, &cQuickNameWidget::QuickNameSelected, [&offered](QString name) { offered << name; });
    int requests = 0;
    QObject::connect(grid, &cQuickNameWidget::RequestNewQuickName, [&requests] { ++requests; });

    grid->QuickNameEditSetText("Nobody"); // nothing marked: nothing stored
    EXPECT_EQ(cQuickNameManager::Instance()->GetQuickNameAtIndex(QUICK_NAME_CHANNEL, 0), "");

    // The touch does two things: it offers the cell's name and it marks the cell as the target of
    // the next QuickNameEditSetText.
    Touch(grid->GetCells()[4]);
    EXPECT_EQ(offered, QStringList{""}) << "an empty cell offers an empty name";
    EXPECT_EQ(grid->GetLastTouchedCell(), grid->GetCells()[4]);
    EXPECT_EQ(grid->GetCells()[4]->GetCurrentState(), 1);
    // The store button itself writes nothing. It only asks for a name, and the listener answers
    // through QuickNameEditSetText.
    Touch(grid->GetStoreButton());
    EXPECT_EQ(requests, 1);

    int changes = 0;
    QObject::connect(cQuickNameManager::Instance(), &cQuickNameManager::QuickNamesChanged, [&changes] { ++changes; });
    // The text goes to the manager under the marked cell's index, 4, and the manager's change
    // reaches the second grid too, though that one was never touched.
    grid->QuickNameEditSetText("Kick In");
    EXPECT_EQ(cQuickNameManager::Instance()->GetQuickNameAtIndex(QUICK_NAME_CHANNEL, 4), "Kick In");
    EXPECT_EQ(other->GetCells()[4]->GetLabelText(), "Kick In") << "the other grid follows";
    EXPECT_EQ(changes, 1);
    grid->QuickNameEditSetText("Kick In");
    EXPECT_EQ(changes, 1) << "the same name again changes nothing";

    // Touching the marked cell again keeps it marked; another takes the mark.
    Touch(grid->GetCells()[4]);
    EXPECT_EQ(grid->GetCells()[4]->GetCurrentState(), 1);
    Touch(grid->GetCells()[5]);
    EXPECT_EQ(grid->GetCells()[4]->GetCurrentState(), 0);
    EXPECT_EQ(grid->GetCells()[5]->GetCurrentState(), 1);
    // Three touches, three offers: the marked cell reports its name again when touched again, now
    // with the stored text, and cell 5 is still empty.
    EXPECT_EQ(offered, (QStringList{"", "Kick In", ""}));
}

TEST_F(QuickNameWidgets, TheNameEditorTakesQuickNamesAndAppliesAtMostEightCharacters)
{
    cQuickNameManager::Instance()->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, "Snare", 0);
    cNameEditWidget editor(QUICK_NAME_CHANNEL, true, nullptr);
    editor.show();
    cKeyboardForm* keyboard = editor.GetKeyboard();
    EXPECT_EQ(keyboard->GetActionButtons().size(), 2);
    EXPECT_EQ(editor.GetQuickNames()->size(), QSize(keyboard->sizeHint().width(), 100));
    QStringList applied;
    int closes = 0;
    QObject::connect(&editor, &cNameEditWidget::NameApplied, [&applied](QString name) { applied << name; });
    QObject::connect(&editor, &cNameEditWidget::Close, [&closes] { ++closes; });

    keyboard->ReportPositiveAction();
    EXPECT_EQ(applied, QStringList{""}) << "an empty name is applied as it is";

    editor.SetText("Tom 1");
    editor.QuickNameSelected(QString());
    EXPECT_EQ(keyboard->GetText(), "Tom 1") << "an empty quick name leaves the text";
    Touch(editor.GetQuickNames()->GetCells()[0]);
    EXPECT_EQ(keyboard->GetText(), "Snare");
    // The text goes straight into the line edit, past the keyboard's SetText. Of its 13 characters
    // the first eight are applied, the space included.
    keyboard->GetTextEdit()->setText("Snare Top Mic");
    keyboard->ReportPositiveAction();
    EXPECT_EQ(applied.last(), "Snare To");

    // Store puts the typed text into the marked quick name.
    keyboard->SetText("Snr Btm");
    // Cell 0 still carries the mark from the touch that fetched "Snare", so index 0 is the one
    // overwritten.
    Touch(editor.GetQuickNames()->GetStoreButton());
    EXPECT_EQ(cQuickNameManager::Instance()->GetQuickNameAtIndex(QUICK_NAME_CHANNEL, 0), "Snr Btm");

    keyboard->ReportNoAction();
    keyboard->ReportNegativeAction();
    keyboard->ReportCustomAction();
    // The count runs from the start of the test, so it covers five results, the two positive ones
    // above included, of which two closed the editor.
    EXPECT_EQ(closes, 2);
    // KeyboardResult checks which form reports, so a positive result from a form other than the
    // editor's own adds no third name.
    cKeyboardForm stranger(QString(), nullptr, CHAR_SET_ASCII, 8, nullptr);
    editor.KeyboardResult(&stranger, MESSAGE_RESULT_POSITIVE);
    EXPECT_EQ(applied.size(), 2) << "another keyboard's result is ignored";
}

TEST_F(QuickNameWidgets, TheNamePopupIsCentredAndClosesBeforeItReportsTheName)
{
    auto* popup = new cNamePopup(mRig.mForm);
    popup->Open(); // before its set-up: nothing
    EXPECT_EQ(mRig.LayerOf(mRig.Local(), popup), -1);
    popup->Setup(mRig.mForm);
    const QRect rect = popup->GetRect();
    // The popup is centred on the point (400, 300). The halves are cut to whole pixels, so a width
    // of 301 would put the left edge at 400 - 150 = 250.
    EXPECT_EQ(rect.left(), 400 - popup->width() / 2);
    EXPECT_EQ(rect.top(), 300 - popup->height() / 2);
    EXPECT_EQ(rect.size(), popup->size());

    QStringList applied;
    // The layer is checked inside the handler because a check after the action would pass in
    // either order. A receiver can therefore rely on the popup being gone when the name arrives.
    QObject::connect(popup, &cNamePopup::NameApplied, [&applied, popup, this](QString name) {
        EXPECT_EQ(mRig.LayerOf(mRig.Local(), popup), -1) << "closed before it reports";
        applied << name;
    });
    popup->Open();
    EXPECT_EQ(mRig.LayerOf(mRig.Local(), popup), 0);
    popup->ExternalCloseRequest(rect.center());
    EXPECT_EQ(mRig.LayerOf(mRig.Local(), popup), 0) << "a touch on the popup keeps it";
    // One pixel left of the edge is the nearest point outside. Closing this way drops the edit: no
    // name is reported.
    popup->ExternalCloseRequest(QPoint(rect.left() - 1, rect.top()));
    EXPECT_EQ(mRig.LayerOf(mRig.Local(), popup), -1);
    EXPECT_TRUE(applied.isEmpty());

    // A popup closed from outside can be opened again without another Setup.
    popup->Open();
    popup->SetText("Bass DI");
    popup->GetNameEdit()->GetKeyboard()->ReportPositiveAction();
    EXPECT_EQ(applied, QStringList{"Bass DI"});
}
