/*
 * Drives a text widget directly and judges it by three things: the pixels of its cached picture,
 * the number of UpdateVisuals signals a change raises, and the values its getters return. The
 * picture is built during painting, so pixel checks force a paint first and read the pixmap after
 * it. Signal checks wrap one change at a time, which separates calls that need a redraw from calls
 * that leave the display as it was. The checks on size and position compute their expected values
 * from Qt's own font metrics or text drawing.
 */
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include "ComponentsTestSupport.h"
#include "Common/Shared/TextStyles.h"

#include <QFontMetrics>
#include <QPainter>

namespace
{
// The style is shared: repeated calls must give the same pointer, because tests compare GetStyle()
// with this result by address.
const sTextStyle* LargeWhite()
{
    return SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_24_WHITE);
}

// The display's cached picture, as the next paint builds it.
QImage Picture(cTextDisplay& display)
{
    // The grab is wanted for its side effect, as it paints even a widget that was never shown;
    // without it the pixmap would still be the one from an earlier paint.
    display.grab();
    return display.GetPixmap().toImage();
}

// The lambda has no receiver object, so it runs directly inside the emit: signals raised during
// change() count, later ones do not. It holds a reference to the local counter, hence the
// disconnect before returning.
int CountUpdates(cTextDisplay& display, const std::function<void()>& change)
{
    int updates = 0;
    auto connection = QObject::connect(&display, &cTextDisplay::UpdateVisuals, [&] { ++updates; });
    change();
    QObject::disconnect(connection);
    return updates;
}
} // namespace

using TextDisplay = cComponentsTest;

TEST_F(TextDisplay, StartsCentredWrappedInTheDefaultStyle)
{
    cTextDisplay display(nullptr);
    EXPECT_EQ(display.GetText(), QString());
    EXPECT_EQ(display.GetStyle(), DefaultTextStyle());
    EXPECT_EQ(*DefaultTextStyle()->mColour, QColor(0, 0, 0));
    EXPECT_EQ(display.GetActiveColour(), QColor(255, 165, 0));
    // 0x84 is Qt::AlignCenter (0x04 horizontal plus 0x80 vertical), and 0x1000 below is
    // Qt::TextWordWrap.
    EXPECT_EQ(static_cast<int>(display.GetAlignment()), 0x84);
    EXPECT_EQ(display.GetTextFlags(), 0x1000);
    EXPECT_EQ(display.GetOrientation(), 1);
    EXPECT_EQ(display.sizePolicy().controlType(), QSizePolicy::Label);
    display.setProperty("Text", "Gain");
    EXPECT_EQ(display.property("Text").toString(), "Gain");
}

TEST_F(TextDisplay, AnEmptyWidgetPaintsNothingUntilItHasASize)
{
    cTextDisplay display("Level", LargeWhite(), nullptr);
    // With no width there is nothing to paint, so even a changed text leaves the pixmap null.
    display.resize(0, 20);
    display.SetText("Level");
    EXPECT_TRUE(Picture(display).isNull());
    display.resize(100, 40);
    const QImage picture = Picture(display);
    ASSERT_EQ(picture.size(), QSize(100, 40));
    EXPECT_FALSE(PaintedArea(picture).isEmpty());
    EXPECT_TRUE(HasPixelOfColour(picture, Qt::white));
}

// A hidden display (on a page in the background) holds no picture; shown again it paints the same one anew.
TEST_F(TextDisplay, AHiddenDisplayLetsItsPictureGo)
{
    QWidget window;
    auto* display = new cTextDisplay("Level", LargeWhite(), &window);
    display->resize(100, 40);
    window.show();
    RunPostedEvents();
    display->repaint();
    ASSERT_FALSE(display->GetPixmap().isNull());
    // Copied before hiding, since the display drops its pixmap then.
    const QImage shown = display->GetPixmap().toImage();
    window.hide();
    EXPECT_TRUE(display->GetPixmap().isNull());
    window.show();
    RunPostedEvents();
    display->repaint();
    EXPECT_EQ(display->GetPixmap().toImage(), shown);
}

TEST_F(TextDisplay, SetStyleRedrawsOnlyWhatChanged)
{
    cTextDisplay display("Level", LargeWhite(), nullptr);
    const QColor amber(225, 200, 0);
    // The display keeps the pointer it is given, not a copy, so these locals must outlive their
    // use; the last SetStyle below puts a shared style back before they go.
    const sTextStyle sameFontOtherColour{LargeWhite()->mFontEntry, &amber};
    const sTextStyle sameEverything{LargeWhite()->mFontEntry, LargeWhite()->mColour};
    // Equal contents at another address count as no change: no signal, and the old pointer stays.
    EXPECT_EQ(CountUpdates(display, [&] { display.SetStyle(&sameEverything); }), 0);
    EXPECT_EQ(display.GetStyle(), LargeWhite());
    EXPECT_EQ(CountUpdates(display, [&] { display.SetStyle(&sameFontOtherColour); }), 1);
    EXPECT_EQ(display.GetStyle(), &sameFontOtherColour);
    const QSize before = display.sizeHint();
    EXPECT_EQ(CountUpdates(display, [&] { display.SetStyle(SharedTextStyle(TEXT_STYLE_ARIAL_9_WHITE)); }), 1);
    EXPECT_NE(display.sizeHint(), before) << "a new font entry lays the text out again";
}

TEST_F(TextDisplay, ActiveColourShowsOnlyWhileActive)
{
    cTextDisplay display("MM", LargeWhite(), nullptr);
    display.resize(80, 40);
    const QColor green(0, 255, 0);
    // While inactive the colour is merely stored, so no redraw is due.
    EXPECT_EQ(CountUpdates(display, [&] { display.SetActiveColour(green); }), 0);
    EXPECT_FALSE(HasPixelOfColour(Picture(display), green));
    EXPECT_EQ(CountUpdates(display, [&] { display.SetActive(true); }), 1);
    EXPECT_EQ(CountUpdates(display, [&] { display.SetActive(true); }), 0);
    QImage picture = Picture(display);
    EXPECT_TRUE(HasPixelOfColour(picture, green));
    EXPECT_FALSE(HasPixelOfColour(picture, Qt::white));
    EXPECT_EQ(CountUpdates(display, [&] { display.SetActiveColour(Qt::red); }), 1);
}

TEST_F(TextDisplay, ThreadSafeSetVisibleWaitsForTheEventLoop)
{
    QWidget parent;
    auto* display = new cTextDisplay("Level", LargeWhite(), &parent);
    parent.show();
    display->ThreadSafeSetVisible(false);
    // The call has returned but the widget is still visible; the change is made when the posted
    // events run.
    EXPECT_TRUE(display->isVisible());
    RunPostedEvents();
    EXPECT_FALSE(display->isVisible());
}

TEST_F(TextDisplay, TurnedTextReadsDownwards)
{
    cTextDisplay display("MMM", LargeWhite(), nullptr);
    // A square box gives both orientations the same room. Three letters have two gaps, hence the 2
    // pixels added in the last check.
    display.resize(150, 150);
    const QRect flat = PaintedArea(Picture(display));
    display.SetOrientation(cTextDisplay::ORIENTATION_VERTICAL);
    const QRect turned = PaintedArea(Picture(display));
    EXPECT_GT(flat.width(), flat.height());
    EXPECT_GT(turned.height(), turned.width());
    // One pixel between the letters: the turned text is longer than the flat one by about one pixel a letter.
    EXPECT_GE(turned.height(), flat.width() + 2);
}

TEST_F(TextDisplay, SizeHintIsTheTextBoxPlusMargins)
{
    cTextDisplay display("Frequency", LargeWhite(), nullptr);
    display.SetMargin(3);
    const QFontMetrics metrics(*LargeWhite()->mFontEntry->mFont);
    // The layout box is 2000 wide less a margin of 3 on either side, and the same 6 pixels come
    // back in the hint.
    const QRect box = metrics.boundingRect(QRect(0, 0, 2000 - 6, 2000), Qt::AlignCenter, "Frequency");
    EXPECT_EQ(display.sizeHint(), QSize(box.width() + 6, box.height() + 6));
    // A minimum larger than the text needs becomes the hint.
    display.setMinimumSize(400, 100);
    display.SetText("Frequency");
    EXPECT_EQ(display.sizeHint(), QSize(400, 100));
    EXPECT_EQ(display.GetFontAscent(), metrics.ascent());
    EXPECT_EQ(MeasuredFontEntry(LargeWhite()).mHeight, metrics.ascent() + metrics.descent() + 1);
}

// A text of x-height letters only is placed lower by the space its font leaves above the x-height, a third of the
// font's point size; a capital, a digit, a blank or a tall letter keeps the text where the font puts it.
TEST_F(TextDisplay, AnXHeightTextSitsLowerByAThirdOfTheFontSize)
{
    const sTextStyle* style = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    const QFont& font = *style->mFontEntry->mFont;
    // pointSize() is -1 for a font sized in pixels, and -1 / 3 is 0, which would make the shifted
    // cases expect no shift.
    ASSERT_GT(font.pointSize(), 0);
    const int third = font.pointSize() / 3;
    // Where the font itself draws the text in the display's box, without any placement of the display's own.
    const auto plain = [&font](const QString& text, const QSize& size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, which would spoil the measured area.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(QPoint(), size), Qt::TextWordWrap | Qt::AlignCenter, text);
        painter.end();
        return PaintedArea(image);
    };
    // Descenders do not matter: "gap" reaches below the baseline and still shifts, while the b in
    // "abc" rises above the x-height and prevents it.
    const struct
    {
        const char* mText;
        int mShift;
    } cases[] = {{"ace", third}, {"mum", third}, {"gap", third}, {"abc", 0}, {"Ace", 0}, {"a 1", 0}, {"ms", third}};
    for (const auto& sample : cases)
    {
        cTextDisplay display(QString::fromLatin1(sample.mText), style, nullptr);
        display.resize(120, 40);
        const QRect drawn = PaintedArea(Picture(display));
        const QRect reference = plain(QString::fromLatin1(sample.mText), display.size());
        ASSERT_FALSE(drawn.isEmpty()) << sample.mText;
        // y grows downwards, so a positive difference means lower: a 12 point font would give 4.
        // The left edge must not move.
        EXPECT_EQ(drawn.top() - reference.top(), sample.mShift) << sample.mText;
        EXPECT_EQ(drawn.left(), reference.left()) << sample.mText;
    }
}
