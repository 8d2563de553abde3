// The naming popups on the whole engine: the name and colour popup of input 3 over a page, the name popup, the
// quick-name grid with stored names and a marked cell, and the colour selector.

#include "Gallery.h"

#include "Oru-Core/Components/Controls/ChannelColourSelectWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Keyboards/NameAndColourPopup.h"
#include "Oru-Core/Components/Keyboards/NameEditWidget.h"
#include "Oru-Core/Components/Keyboards/QuickNameWidget.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Storage/QuickNameManager.h"
#include "kit/ScreensEngineFixture.h"

namespace
{
using Gallery::Touch;

class NamingGallery : public cScreensEngineFixture
{
protected:
    void SetUp() override
    {
        cScreensEngineFixture::SetUp();
        const char* const names[] = {"Kick", "Snare", "Hi-Hat", "Tom 1", "Tom 2", "OH L", "OH R", "Bass DI"};
        for (UWORD i = 0; i < 8; ++i)
        {
            cQuickNameManager::Instance()->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, names[i], i);
        }
        mInput3 = mHolder->GetChannelManager()->GetChannel(STRIP_INPUT, 2);
        ASSERT_NE(mInput3, nullptr);
        mInput3->SetName("Kick In");
        mInput3->SetLCDBacklightColour(static_cast<eLCDBacklightColours>(4));
        ASSERT_TRUE(Settle());
    }
    cChannel* mInput3 = nullptr;
};
} // namespace

// Over a page: the channel's name and number in a frame of its colour (4, cyan), the colour buttons with colour 4
// selected, Close, the keyboard holding the name and the quick names below it, Snare marked.
TEST_F(NamingGallery, NameAndColourPopup)
{
    auto* popup = new cNameAndColourPopup(mForm);
    popup->Setup(mForm);
    popup->ChangeChannel(mInput3);
    popup->Open();
    Touch(popup->GetNameEdit()->GetQuickNames()->GetCells()[1]);
    EXPECT_FALSE(Gallery::Save(*mWindow, QStringLiteral("NameAndColourPopup")).isEmpty());
}

// The general name popup (with Cancel), centred over a page.
TEST_F(NamingGallery, NamePopup)
{
    auto* popup = new cNamePopup(mForm);
    popup->Setup(mForm);
    popup->SetText(QStringLiteral("Gang 1"));
    popup->Open();
    EXPECT_FALSE(Gallery::Save(*mWindow, QStringLiteral("NamePopup")).isEmpty());
}

// The quick-name grid at the width of the keyboard (eight names stored, the third marked) and the colour selector
// at the popup's button height with colour 3 selected.
TEST_F(NamingGallery, QuickNamesAndColours)
{
    QWidget* form = Gallery::NewForm(QStringLiteral("Quick names and channel colours"), QSize(774, 250));
    auto* grid = new cQuickNameWidget(QUICK_NAME_CHANNEL, form);
    grid->setGeometry(20, 40, 734, 100);
    Touch(grid->GetCells()[2]);
    auto* colours = new cChannelColourSelectWidget(form);
    colours->move(20, 170);
    colours->SetButtonHeight(50);
    colours->SetSelectedColour(static_cast<eLCDBacklightColours>(3));
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("QuickNamesAndColours")).isEmpty());
    delete form;
}
