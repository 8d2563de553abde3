#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"

#include "Common/Shared/SharedFonts.h"
#include "Common/Shared/TextStyles.h"
#include "Components/ComponentsTestSupport.h"
#include <memory>
#include "FormScreenFixture.h"
#include "kit/LogCapture.h"


#include <vector>

namespace
{
// What a list-selection widget does with its popup: it owns the list, opens the popup, and takes the selected
// row as the choice when the popup closes.
class cTestSelectionOwner : public cListSelectionPopupOwner
{
public:
    explicit cTestSelectionOwner(cFormBase* form)
        : mPopup(form, &mList)
    {
        form->AddListSelectionWidget(this);
        QObject::connect(&mPopup, &cListSelectionPopup::DisplayStateChanged, [this](bool displayed) {
            if (!displayed)
            {
                mChoices.push_back(mList.GetSelectedIndex());
            }
        });
    }
    ~cTestSelectionOwner() override { mList.setParent(nullptr); }

    bool IsPopupOpen() const override { return mPopup.IsDisplayed(); }
    void ClosePopup() override { mPopup.Close(); }

    cListboxWidget mList;
    cListSelectionPopup mPopup;
    std::vector<int> mChoices;
};

// Rows of 30 pixels: a font entry 10 pixels high.
class ListSelectionPopupTest : public cFormScreenFixture
{
protected:
    void SetUp() override
    {
        cFormScreenFixture::SetUp();
        cComponentManagers::SetExternalControllerQuery([] { return true; });
        mFontEntry.mFont = &mFont;
        mFontEntry.mMetricsKnown = true;
        mFontEntry.mHeight = 10;
        mOwner = std::make_unique<cTestSelectionOwner>(mForm);
        mOwner->mList.SetTextStyle(&mStyle);
    }
    void TearDown() override
    {
        mOwner.reset();
        cComponentManagers::SetExternalControllerQuery({});
        cFormScreenFixture::TearDown();
    }
    void AddRows(int count)
    {
        for (int row = 0; row < count; ++row)
        {
            mOwner->mList.AddTextListItem(QString("Row %1").arg(row));
        }
    }

    QFont mFont;
    QColor mColour{255, 255, 255};
    sFontEntry mFontEntry;
    sTextStyle mStyle{&mFontEntry, &mColour};
    std::unique_ptr<cTestSelectionOwner> mOwner;
};
} // namespace

TEST_F(ListSelectionPopupTest, ThePopupFitsItsRowsCentredOnTheScreen)
{
    struct sCase
    {
        int mRows;
        int mListWidth;
        QRect mRect;
        QSize mListSize;
    };
    // Content height: rows x 30 + 4, popup 10 more, made even; at most 400 high from y 100 to 499.
    const std::vector<sCase> cases{
        {5, 250, QRect(QPoint(270, 218), QPoint(529, 381)), QSize(250, 154)},
        {4, 250, QRect(QPoint(270, 233), QPoint(529, 366)), QSize(250, 124)},
        {13, 250, QRect(QPoint(270, 100), QPoint(529, 499)), QSize(250, 390)},
        {20, 301, QRect(QPoint(244, 100), QPoint(555, 499)), QSize(302, 390)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mRows);
        mOwner->mList.RemoveAllItems();
        AddRows(c.mRows);
        mOwner->mPopup.SetListWidth(c.mListWidth);
        const int content = c.mRows * 30 + 4;
        const int popupHeight = content + 10 + (content + 10) % 2;
        if (popupHeight <= 400)
        {
            EXPECT_EQ(c.mRect.height(), popupHeight);
            EXPECT_EQ(c.mRect.top(), 300 - popupHeight / 2);
        }
        EXPECT_EQ(mOwner->mPopup.GetRect(), c.mRect);
        EXPECT_EQ(mOwner->mList.size(), c.mListSize);
        EXPECT_EQ(mOwner->mList.pos(), QPoint(5, 5));
        EXPECT_EQ(mOwner->mPopup.GetPanel()->size(), c.mRect.size());
    }
    EXPECT_EQ(mOwner->mPopup.sizeHint(), QSize(311, 50));
    cStyledPanel* panel = mOwner->mPopup.GetPanel();
    EXPECT_EQ(panel->GetStyle(), 3);
    EXPECT_EQ(panel->GetGradientTopColour(), QColor(74, 74, 74));
    EXPECT_EQ(panel->GetGradientBottomColour(), QColor(30, 30, 30));
    EXPECT_EQ(panel->GetGradientBottomPosition(), 0.6);
    EXPECT_EQ(panel->GetBorderColour(), QColor(0, 0, 0));
    EXPECT_EQ(panel->GetCornerRadius(), 9);
    EXPECT_EQ(mOwner->mList.parentWidget(), panel);
}

TEST_F(ListSelectionPopupTest, TouchingARowClosesThePopupAndTheOwnerTakesIt)
{
    AddRows(5);
    std::vector<bool> displayed;
    QObject::connect(&mOwner->mPopup, &cListSelectionPopup::DisplayStateChanged,
                     [&displayed](bool shown) { displayed.push_back(shown); });
    int connections = 0;
    int disconnections = 0;
    QObject::connect(&mOwner->mList, &cUserControl::ConnectionRequested, [&connections] { ++connections; });
    QObject::connect(&mOwner->mList, &cUserControl::DisconnectionRequested, [&disconnections] { ++disconnections; });
    mOwner->mPopup.Open();
    EXPECT_EQ(PlaceOf(Local(), &mOwner->mPopup), "layer 6 modal 270,218 260x164");
    EXPECT_EQ(mOwner->mList.size(), QSize(250, 154)) << "laid out at the first opening";
    EXPECT_TRUE(mOwner->mList.isVisible());
    EXPECT_EQ(connections, 1) << "the encoder scrolls the open list";
    EXPECT_TRUE(mOwner->IsPopupOpen());

    const int rowY = 2 + 3 * 30 + 15;
    SendMouse(&mOwner->mList, QEvent::MouseButtonPress, QPoint(100, rowY));
    SendMouse(&mOwner->mList, QEvent::MouseButtonRelease, QPoint(100, rowY));
    EXPECT_EQ(mOwner->mChoices, std::vector<int>{3});
    EXPECT_EQ(PlaceOf(Local(), &mOwner->mPopup), "none");
    EXPECT_FALSE(mOwner->IsPopupOpen());
    EXPECT_EQ(disconnections, 1);
    EXPECT_TRUE(mOwner->mList.isHidden());
    EXPECT_EQ(displayed, (std::vector<bool>{true, false}));
}

TEST_F(ListSelectionPopupTest, TheShadeBesideItAndHidingTheFormCloseIt)
{
    AddRows(5);
    mOwner->mList.SetSelectedIndex(1);
    mOwner->mPopup.Open();
    cColouredWidget* shade = Local()->GetShade(&mOwner->mPopup);
    ASSERT_NE(shade, nullptr);
    SendMouse(shade, QEvent::MouseButtonPress, QPoint(300, 250));
    EXPECT_TRUE(mOwner->IsPopupOpen()) << "a touch inside the popup's rectangle does nothing";
    SendMouse(shade, QEvent::MouseButtonPress, QPoint(100, 100));
    EXPECT_FALSE(mOwner->IsPopupOpen());
    EXPECT_EQ(mOwner->mChoices, std::vector<int>{1});

    mOwner->mPopup.Open();
    mHolder->FormHidden();
    EXPECT_FALSE(mOwner->IsPopupOpen());
    EXPECT_EQ(mForm->GetLocalLayerDetails().size(), 0);
}

TEST_F(ListSelectionPopupTest, MisuseIsLoggedAndDropped)
{
    cLogCapture log;
    cListSelectionPopup noList(mForm, nullptr);
    EXPECT_EQ(log.Count("List-selection popup created without a list"), 1);
    noList.SetListWidth(100);
    noList.Open();
    EXPECT_EQ(PlaceOf(Local(), &noList), "layer 6 modal 0,0 260x50");
    noList.Close();

    cListboxWidget list;
    cListSelectionPopup noForm(nullptr, &list);
    noForm.Open();
    noForm.Close();
    EXPECT_EQ(log.Count("Request to open a list-selection popup without a form"), 1);
    EXPECT_EQ(log.Count("Request to close a list-selection popup without a form"), 1);
    EXPECT_FALSE(noForm.IsDisplayed());
    list.setParent(nullptr);
}
