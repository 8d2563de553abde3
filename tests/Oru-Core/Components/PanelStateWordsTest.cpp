/*
 * Checks the words laid over an area to tell its state. Show creates a text display as a child of
 * the area on the first non-empty text, then reuses it, and an empty text hides it instead of
 * deleting it. Shown reads back the visible text.
 */
#include "Oru-Core/Components/Frames/PanelStateWords.h"

#include "ComponentsTestSupport.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

namespace
{
class PanelStateWordsTest : public cComponentsTest
{
protected:
    // Searches by object name, so null means that no display was ever made, not that it is hidden.
    cTextDisplay* Words(const QWidget& area) const
    {
        return area.findChild<cTextDisplay*>(QLatin1String(PanelStateWords::kObjectName));
    }
};
} // namespace

// Words come and go with the state; no words made while none are asked for; on a titled panel they stand below the
// title band and follow the panel's size.
TEST_F(PanelStateWordsTest, TheWordsShowOnTheAreasFaceOnlyWhileThereAreAny)
{
    QWidget plain;
    plain.resize(200, 100);
    EXPECT_EQ(PanelStateWords::Show(&plain, QString()), nullptr);
    EXPECT_EQ(Words(plain), nullptr) << "nothing made for no words";
    EXPECT_EQ(PanelStateWords::Show(nullptr, QStringLiteral("Unassigned")), nullptr);

    cTextDisplay* words = PanelStateWords::Show(&plain, QStringLiteral("Unassigned"));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(PanelStateWords::Shown(&plain), QStringLiteral("Unassigned"));
    EXPECT_EQ(words->GetAlignment(), Qt::AlignCenter);
    // A margin of 8 on each side: 200 - 16 = 184 and 100 - 16 = 84.
    EXPECT_EQ(words->geometry(), QRect(8, 8, 184, 84));
    EXPECT_EQ(PanelStateWords::Show(&plain, QString()), words) << "the same text display again";
    EXPECT_TRUE(words->isHidden());
    EXPECT_TRUE(PanelStateWords::Shown(&plain).isEmpty());

    cStyledPanel panel(nullptr);
    panel.resize(310, 140);
    panel.SetStyle(8);
    panel.SetTitle(QStringLiteral("HPF"), 32, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
    words = PanelStateWords::Show(&panel, QStringLiteral("No HPF on this channel"));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->geometry().top(), 32 + 8) << "below the title band";
    // Shown first, because Qt holds back the resize event of a hidden widget.
    panel.show();
    panel.resize(310, 365);
    // Height is 365 - 40 above - 8 below = 317.
    EXPECT_EQ(words->geometry(), QRect(8, 40, 294, 317)) << "follows the panel's size";
}
