/*
 * Checks how a value text and its units text are set side by side on one baseline, through the
 * static layout call, the layout class and the widget that holds such a pair. The geometry tests
 * read sizes and ascents from the displays and recompute the expected rectangles, so they do not
 * depend on the fonts of the machine. The widget test follows the data instead: two text signals
 * of a driver object fill the displays, and the connection state of a control activates them.
 */
#include "Oru-Core/Components/Controls/TwinTextLayout.h"

#include "ComponentsTestSupport.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Controls/TwinTextWidget.h"
#include "Oru-Core/Components/Binding/UserControl.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "kit/LogCapture.h"

namespace
{
// A value in a large font and its units in a small one: the ascents differ.
struct sTwinDisplays
{
    // Owns both displays through the Qt parent relation, and is declared first because their
    // initializers take its address.
    QWidget mParent;
    cTextDisplay* mValue = new cTextDisplay("-12.5", SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_24_WHITE),
                                            &mParent);
    cTextDisplay* mUnits = new cTextDisplay("dB", SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE),
                                            &mParent);
};

// A driver object as the value drivers are: it interprets its value into two texts.
class cTextSource : public QObject
{
    Q_OBJECT

public:
    int mInterpretations = 0;

signals:
    void ValueTextChanged(QString Text);
    void UnitsTextChanged(QString Text);

public slots:
    // Emits both texts on each call, changed or not, so a single call is enough to fill a newly
    // connected widget.
    void Interpret()
    {
        ++mInterpretations;
        emit ValueTextChanged("2.5");
        emit UnitsTextChanged("kHz");
    }
};
} // namespace

using TwinTextLayout = cComponentsTest;

TEST_F(TwinTextLayout, PlacesThePairOnOneBaselineByTheAlignment)
{
    sTwinDisplays twin;
    const QSize value = twin.mValue->sizeHint();
    const QSize units = twin.mUnits->sizeHint();
    const int valueAscent = twin.mValue->GetFontAscent();
    const int unitsAscent = twin.mUnits->GetFontAscent();
    // The expected tops below hold only if the first display has the larger ascent, so the test
    // stops here otherwise.
    ASSERT_GT(valueAscent, unitsAscent);
    const QRect area(10, 5, 200, 40);
    // The first display is centred vertically: a height of 30 gives 5 + (40 - 30) / 2 = 10.
    const int top = 5 + (40 - value.height()) / 2;
    // The units go down by the difference of the ascents: with 20 and 9 they start 11 pixels below
    // the value.
    const int unitsTop = top + valueAscent - unitsAscent;
    // With widths 60 and 20 the pair starts at 10, 10 + 120 / 2 = 70 or 210 - 80 = 130.
    // QRect::right() is left + width - 1, here 10 + 199, hence the added 1.
    const int lefts[] = {10, 10 + (200 - value.width() - units.width()) / 2, 10 + 199 + 1 - value.width() - units.width()};
    const cOruUIUtility::eAlignment alignments[] = {cOruUIUtility::ALIGNMENT_LEFT, cOruUIUtility::ALIGNMENT_CENTRED,
                                                    cOruUIUtility::ALIGNMENT_RIGHT};
    for (int i = 0; i < 3; ++i)
    {
        cOruUIUtility::LayoutTwinTextDisplays(area, twin.mValue, twin.mUnits, alignments[i]);
        EXPECT_EQ(twin.mValue->geometry(), QRect(lefts[i], top, value.width(), value.height())) << i;
        EXPECT_EQ(twin.mUnits->geometry(), QRect(lefts[i] + value.width(), unitsTop, units.width(), units.height()))
            << i;
        // The baselines meet.
        EXPECT_EQ(twin.mValue->y() + valueAscent, twin.mUnits->y() + unitsAscent);
    }

    // The smaller first display goes lower.
    cOruUIUtility::LayoutTwinTextDisplays(area, twin.mUnits, twin.mValue, cOruUIUtility::ALIGNMENT_LEFT);
    // The value is now the second display and has the larger ascent, so it takes the top and the
    // units are pushed down. The top still comes from the height of the first display, here the
    // units.
    EXPECT_EQ(twin.mValue->y(), 5 + (40 - units.height()) / 2);
    EXPECT_EQ(twin.mUnits->y(), twin.mValue->y() + valueAscent - unitsAscent);
}

TEST_F(TwinTextLayout, UnknownAlignmentIsLoggedAndPlacesAtZero)
{
    cLogCapture log;
    sTwinDisplays twin;
    // The value 3 lies past the three alignments. The pair then starts at x = 0, not at the area's
    // left edge of 10, and the units still follow the value's width.
    cOruUIUtility::LayoutTwinTextDisplays(QRect(10, 5, 200, 40), twin.mValue, twin.mUnits,
                                          static_cast<cOruUIUtility::eAlignment>(3));
    EXPECT_EQ(log.Count("Unhandled enum value"), 1);
    EXPECT_EQ(twin.mValue->x(), 0);
    EXPECT_EQ(twin.mUnits->x(), twin.mValue->sizeHint().width());
}

TEST_F(TwinTextLayout, EitherDisplayMayBeAbsent)
{
    cLogCapture log;
    sTwinDisplays twin;
    const QSize units = twin.mUnits->sizeHint();
    // An absent first display counts as -1 by -1 with ascent 0.
    cOruUIUtility::LayoutTwinTextDisplays(QRect(0, 0, 100, 30), nullptr, twin.mUnits, cOruUIUtility::ALIGNMENT_CENTRED);
    // The missing width of -1 enters the sum: units 21 wide give (100 + 1 - 21) / 2 = 40 and then
    // start at 40 - 1 = 39. Since ascent 0 is the smaller one, the units stay at the top, 31 / 2 =
    // 15.
    const int x = (100 + 1 - units.width()) / 2;
    const int top = (30 + 1) / 2;
    EXPECT_EQ(twin.mUnits->geometry(), QRect(x - 1, top, units.width(), units.height()));
    const QSize value = twin.mValue->sizeHint();
    // A missing second display counts as -1 wide too, so a value 30 wide starts at 101 - 30 = 71,
    // one pixel further right than its own width would put it.
    cOruUIUtility::LayoutTwinTextDisplays(QRect(0, 0, 100, 30), twin.mValue, nullptr, cOruUIUtility::ALIGNMENT_RIGHT);
    EXPECT_EQ(twin.mValue->geometry(), QRect(100 + 1 - value.width(), (30 - value.height()) / 2, value.width(),
                                             value.height()));
    EXPECT_EQ(log.Size(), 0u);
}

TEST_F(TwinTextLayout, LayoutHoldsOnlyItsTwoDisplays)
{
    sTwinDisplays twin;
    cTwinTextLayout layout(nullptr);
    layout.SetWidgets(twin.mValue, twin.mUnits, cTwinTextLayout::ALIGN_LEFT);
    layout.addItem(new QWidgetItem(&twin.mParent));
    EXPECT_EQ(layout.count(), 2);
    const QSize minimum = layout.minimumSize();
    // The widths add up with no spacing between the two displays.
    EXPECT_EQ(minimum.width(), twin.mValue->minimumSizeHint().width() + twin.mUnits->minimumSizeHint().width());
    layout.setGeometry(QRect(0, 0, 300, 50));
    EXPECT_EQ(twin.mValue->x(), 0);
    // takeAt passes ownership of the item to the caller, hence the delete. The display itself
    // still belongs to its parent widget.
    delete layout.takeAt(0);
    EXPECT_EQ(layout.count(), 1);
    // The slots do not move up: the second display keeps index 1 although the count is now 1.
    EXPECT_EQ(layout.itemAt(1)->widget(), twin.mUnits);
}

TEST_F(TwinTextLayout, TwinTextWidgetFollowsItsDriverAndTheConnection)
{
    cTwinTextWidget widget(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                           SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_8_WHITE), nullptr);
    EXPECT_EQ(widget.palette().window().color(), QColor(0, 0, 0, 0));
    cTextSource source;
    widget.ConnectTextToDriver(&source);
    // Connecting asks the driver for its texts once, so the widget is filled without waiting for
    // the value to change.
    EXPECT_EQ(source.mInterpretations, 1);
    EXPECT_EQ(widget.GetValueDisplay()->GetText(), "2.5");
    EXPECT_EQ(widget.GetUnitsDisplay()->GetText(), "kHz");

    // The smallest control that can be created: the position methods do nothing, as only the
    // connection state matters here.
    struct cControl : cUserControl
    {
        cControl() : cUserControl(nullptr) {}
        void SetPosition(float) override {}
        void StorePosition(float) override {}
    } control;
    widget.ConnectTextDisplaysToConnection(&control);
    // Connecting the same control again must not double the effect: one change of the connection
    // still gives one visual update, counted in activations.
    widget.ConnectTextDisplaysToConnection(&control);
    int activations = 0;
    QObject::connect(widget.GetValueDisplay(), &cTextDisplay::UpdateVisuals, [&] { ++activations; });
    control.ConnectedToExternalControl();
    EXPECT_TRUE(widget.GetValueDisplay()->IsActive());
    EXPECT_TRUE(widget.GetUnitsDisplay()->IsActive());
    EXPECT_EQ(activations, 1);

    int presses = 0;
    QObject::connect(&widget, &cTwinTextWidget::MousePressed, [&] { ++presses; });
    SendMouse(&widget, QEvent::MouseButtonPress, QPoint(1, 1));
    SendMouse(&widget, QEvent::MouseButtonPress, QPoint(1, 1), Qt::RightButton);
    EXPECT_EQ(presses, 1);
}

#include "TwinTextLayoutTest.moc"
