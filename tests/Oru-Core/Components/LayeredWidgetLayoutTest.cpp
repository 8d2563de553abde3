/*
 * Checks the layout that stacks widgets on numbered layers of one owner, with real child widgets
 * that are looked up by the point where they show. A widget goes in with a place, a layer and a
 * modal flag; a modal one is put on a shade over the whole owner, which passes touches on to the
 * widget's close slot. Removal hands the widget back to the owner, hidden and ready to be placed
 * again. Test widgets are locals that become children of the owner or of a shade, and being
 * destroyed before the owner they leave it without a double deletion.
 */
#include "Oru-Core/Components/Frames/LayeredWidgetLayout.h"

#include "Oru-Core/Components/Frames/ColouredWidget.h"

#include "ComponentsTestSupport.h"
#include "kit/LogCapture.h"

#include <QPointer>

#include <string>
#include <vector>

namespace
{
// A popup as the modal ones are: it closes when the shade around it is touched.
class cTestPopup : public QWidget
{
    Q_OBJECT

public:
    // The list is borrowed and must outlive the popup; several popups can share one, which shows
    // who was asked and in what order.
    cTestPopup(const char* name, std::vector<std::string>* requests)
        : mRequests(requests)
    {
        setObjectName(name);
    }

public slots:
    // Records the request as "name x,y" and does not close anything, so the tests take the popup
    // off its layer themselves. The layout looks for a slot of this name and signature, which is
    // why the class needs Q_OBJECT and the moc file included at the end.
    void ExternalCloseRequest(const QPoint point)
    {
        mRequests->push_back(objectName().toStdString() + " " + std::to_string(point.x()) + "," +
                             std::to_string(point.y()));
    }

private:
    std::vector<std::string>* mRequests;
};

class LayeredWidgetLayoutTest : public cComponentsTest
{
protected:
    void SetUp() override
    {
        cComponentsTest::SetUp();
        mOwner.resize(800, 600);
        // A QRect made from two corners includes both, so this one is 800 x 600.
        mLayout = new cLayeredWidgetLayout(QRect(QPoint(0, 0), QPoint(799, 599)), &mOwner);
        // A child counts as visible only while its parent is, so the owner has to be shown for the
        // isVisible checks to mean anything.
        mOwner.show();
    }
    // The widget the owner shows at a point: the top one.
    QWidget* TopAt(int x, int y) const { return mOwner.childAt(x, y); }

    QWidget mOwner;
    cLayeredWidgetLayout* mLayout = nullptr;
    std::vector<std::string> mRequests;
};
} // namespace

TEST_F(LayeredWidgetLayoutTest, HigherLayersLieAboveAndLaterWidgetsAboveEarlierOnes)
{
    QWidget base;
    QWidget message;
    QWidget popupFirst;
    QWidget popupSecond;
    mLayout->SetBaseWidget(&base);
    mLayout->AddWidgetToLayer({&message, QRect(100, 100, 200, 100), eUILayerMessage, false});
    mLayout->AddWidgetToLayer({&popupFirst, QRect(150, 150, 200, 100), eUILayerFormPopup, false});
    mLayout->AddWidgetToLayer({&popupSecond, QRect(160, 160, 200, 100), eUILayerFormPopup, false});

    EXPECT_EQ(base.geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(popupFirst.geometry(), QRect(150, 150, 200, 100));
    EXPECT_EQ(popupFirst.parentWidget(), &mOwner);
    EXPECT_TRUE(popupSecond.isVisible());
    EXPECT_EQ(TopAt(5, 5), &base);
    // The message ends at y 199 and the second popup starts at x 160, so only the first popup and
    // the base lie under (155, 205). All three overlap at (170, 170), and only the two popups at
    // (320, 220).
    EXPECT_EQ(TopAt(155, 205), &popupFirst);
    EXPECT_EQ(TopAt(170, 170), &message) << "layer 6 over layer 2, though added earlier";
    EXPECT_EQ(TopAt(320, 220), &popupSecond) << "the later one of a layer on top";
}

TEST_F(LayeredWidgetLayoutTest, ItemsAreNumberedLayerByLayerAndTakingOneDropsItsRecord)
{
    QWidget base;
    QWidget help;
    QWidget keyboard;
    QWidget menu;
    // Added out of order on purpose: the numbering below goes by layer, so the help comes last
    // although it was added first.
    mLayout->AddWidgetToLayer({&help, QRect(0, 0, 10, 10), eUILayerHelp, false});
    mLayout->AddWidgetToLayer({&keyboard, QRect(0, 0, 10, 10), eUILayerKeyboard, true});
    mLayout->SetBaseWidget(&base);
    mLayout->AddWidgetToLayer({&menu, QRect(0, 0, 10, 10), eUILayerContextMenu, false});

    ASSERT_EQ(mLayout->count(), 4);
    EXPECT_EQ(mLayout->itemAt(0)->widget(), &base);
    EXPECT_EQ(mLayout->itemAt(1)->widget(), &menu);
    EXPECT_EQ(mLayout->itemAt(2)->widget(), mLayout->GetShade(&keyboard)) << "a modal entry's item is its shade";
    EXPECT_EQ(mLayout->itemAt(3)->widget(), &help);
    EXPECT_EQ(mLayout->itemAt(4), nullptr);
    EXPECT_EQ(mLayout->itemAt(-1), nullptr);
    EXPECT_EQ(mLayout->takeAt(4), nullptr);

    QLayoutItem* taken = mLayout->takeAt(1);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->widget(), &menu);
    // The caller owns a taken item. Deleting it leaves the widget alone, as a layout item does not
    // own its widget.
    delete taken;
    EXPECT_EQ(mLayout->count(), 3);
    EXPECT_TRUE(mLayout->GetLayerDetails(eUILayerContextMenu).isEmpty());
    // The hints stay at the rectangle given to the constructor, whatever the layers hold.
    EXPECT_EQ(mLayout->sizeHint(), QSize(800, 600));
    EXPECT_EQ(mLayout->minimumSize(), QSize(800, 600));
}

TEST_F(LayeredWidgetLayoutTest, ModalWidgetsLieOnAGreyShadeThatOnlyTheTopOneTakesTouchesOf)
{
    QWidget base;
    cTestPopup lower("lower", &mRequests);
    cTestPopup upper("upper", &mRequests);
    mLayout->SetBaseWidget(&base);
    // The upper popup goes in first, so it is its layer, not the order of the calls, that puts it
    // on top.
    mLayout->AddWidgetToLayer({&upper, QRect(300, 200, 200, 100), eUILayerMessage, true});
    mLayout->AddWidgetToLayer({&lower, QRect(100, 100, 300, 300), eUILayerContextMenu, true});

    cColouredWidget* upperShade = mLayout->GetShade(&upper);
    ASSERT_NE(upperShade, nullptr);
    EXPECT_EQ(upperShade->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(upperShade->GetColour(), QColor(0, 0, 0, 115));
    EXPECT_TRUE(upperShade->IsTouchEnabled());
    EXPECT_EQ(upper.parentWidget(), upperShade);
    // The shade starts at the owner's (0, 0), so a place given in the owner's coordinates holds on
    // the shade as well.
    EXPECT_EQ(upper.geometry(), QRect(300, 200, 200, 100));

    // The layer-6 shade covers the layer-4 widget.
    EXPECT_EQ(TopAt(150, 150), upperShade);
    EXPECT_EQ(TopAt(350, 250), &upper);
    // A press alone makes the request, without a release. The point lies within the lower popup
    // too, which must hear nothing.
    SendMouse(upperShade, QEvent::MouseButtonPress, QPoint(150, 150));
    const std::vector<std::string> expected{"upper 150,150"};
    EXPECT_EQ(mRequests, expected);

    // Removing the modal widget deletes its shade; the widget waits on the owner, hidden.
    QPointer<cColouredWidget> shade = upperShade;
    // The shade is gone as soon as this call returns, unlike after the widget's own destruction,
    // where it is deleted later.
    mLayout->RemoveWidgetFromLayer(&upper);
    EXPECT_TRUE(shade.isNull());
    EXPECT_EQ(upper.parentWidget(), &mOwner);
    EXPECT_FALSE(upper.isVisible());
    EXPECT_EQ(TopAt(50, 50), mLayout->GetShade(&lower));
    // The base and the lower popup's shade remain.
    EXPECT_EQ(mLayout->count(), 2);
}

TEST_F(LayeredWidgetLayoutTest, APopupPlacedAgainAfterItsRemovalIsShownOnTopAsTheFirstTime)
{
    // The forms keep their popups and place the same widget again at every use.
    for (const bool modal : {true, false})
    {
        SCOPED_TRACE(modal ? "modal" : "not modal");
        cTestPopup popup("popup", &mRequests);
        // The second round is the real test: QWidget hides on a change of parent, so a widget that
        // was removed once has to be shown and raised explicitly.
        for (int use = 0; use < 2; ++use)
        {
            mLayout->AddWidgetToLayer({&popup, QRect(300, 200, 200, 100), eUILayerMessage, modal});
            EXPECT_TRUE(popup.isVisible());
            EXPECT_EQ(popup.mapTo(&mOwner, QPoint(0, 0)), QPoint(300, 200));
            EXPECT_EQ(TopAt(350, 250), &popup);
            // Without a shade nothing covers the owner beside the popup, and childAt finds no
            // child there.
            EXPECT_EQ(TopAt(50, 50), modal ? mLayout->GetShade(&popup) : nullptr);
            mLayout->RemoveWidgetFromLayer(&popup);
            EXPECT_FALSE(popup.isVisible());
            EXPECT_EQ(popup.parentWidget(), &mOwner);
            EXPECT_EQ(TopAt(350, 250), nullptr);
        }
    }
}

TEST_F(LayeredWidgetLayoutTest, RemovalTakesTheWidgetOffEveryLayerAndUnknownWidgetsChangeNothing)
{
    QWidget twice;
    QWidget other;
    mLayout->AddWidgetToLayer({&twice, QRect(0, 0, 10, 10), eUILayerFormPopup, false});
    mLayout->AddWidgetToLayer({&other, QRect(0, 0, 10, 10), eUILayerFormPopup, false});
    mLayout->AddWidgetToLayer({&twice, QRect(0, 0, 10, 10), eUILayerHelp, false});

    cLogCapture log;
    QWidget stranger;
    mLayout->RemoveWidgetFromLayer(&stranger);
    mLayout->RemoveWidgetFromLayer(nullptr);
    // A widget on two layers counts as two entries, so one call for it takes the count from 3 to
    // 1.
    EXPECT_EQ(mLayout->count(), 3);
    mLayout->RemoveWidgetFromLayer(&twice);
    EXPECT_EQ(mLayout->count(), 1);
    EXPECT_FALSE(twice.isVisible());
    EXPECT_EQ(log.Size(), 0u);
}

TEST_F(LayeredWidgetLayoutTest, SetBaseWidgetReplacesTheFirstWidgetOfLayerZero)
{
    QWidget first;
    QWidget second;
    mLayout->SetBaseWidget(&first);
    mLayout->SetBaseWidget(&second);
    const QList<sLayeredWidgetDetail> base = mLayout->GetLayerDetails(eUILayerForm);
    ASSERT_EQ(base.size(), 1);
    EXPECT_EQ(base.first().mWidget, &second);
    // The replaced base is only hidden, not deleted, and still belongs to its creator.
    EXPECT_FALSE(first.isVisible());
    EXPECT_TRUE(second.isVisible());
}

TEST_F(LayeredWidgetLayoutTest, MisuseIsLoggedAndDropped)
{
    cLogCapture log;
    QWidget widget;
    mLayout->AddWidgetToLayer({nullptr, QRect(0, 0, 10, 10), eUILayerMessage, false});
    // The values just outside the range at either end, 8 and -1, are both refused.
    mLayout->AddWidgetToLayer({&widget, QRect(0, 0, 10, 10), static_cast<eUILayer>(8), false});
    mLayout->AddWidgetToLayer({&widget, QRect(0, 0, 10, 10), static_cast<eUILayer>(-1), true});
    mLayout->SetBaseWidget(nullptr);
    EXPECT_EQ(mLayout->count(), 0);
    EXPECT_EQ(log.Count("Request to add a NULL widget to layer 6"), 1);
    EXPECT_EQ(log.Count("Request to add widget to layer 8, outside 0 to 7"), 1);
    EXPECT_EQ(log.Count("Request to add widget to layer -1, outside 0 to 7"), 1);
    // The three messages above and one for the null base widget.
    EXPECT_EQ(log.Size(), 4u);
    // A refused request leaves the widget untouched, even a modal one: it gets no parent and no
    // shade.
    EXPECT_EQ(widget.parentWidget(), nullptr);

    // A modal widget without a close slot is still placed; a touch on its shade does nothing.
    mLayout->AddWidgetToLayer({&widget, QRect(0, 0, 10, 10), eUILayerMessage, true});
    EXPECT_EQ(log.Count("has no slot ExternalCloseRequest(QPoint)"), 1);
    EXPECT_NE(mLayout->GetShade(&widget), nullptr);
    mLayout->RemoveWidgetFromLayer(&widget);
}

TEST_F(LayeredWidgetLayoutTest, ADestroyedWidgetLeavesItsLayersAndItsShade)
{
    auto* modal = new cTestPopup("modal", &mRequests);
    auto* plain = new QWidget;
    mLayout->AddWidgetToLayer({modal, QRect(10, 10, 50, 50), eUILayerMessage, true});
    mLayout->AddWidgetToLayer({plain, QRect(10, 10, 50, 50), eUILayerFormPopup, false});
    QPointer<cColouredWidget> shade = mLayout->GetShade(modal);
    // Destroyed without being removed first: the layout has to notice by itself and drop the entry
    // at once, or it would keep a dangling pointer.
    delete modal;
    delete plain;
    EXPECT_EQ(mLayout->count(), 0);
    // The shade still exists here and is only hidden, so the pointer may be used.
    EXPECT_FALSE(shade->isVisible());
    // No event loop runs in the test, so the pending deletion is delivered by asking for that
    // event type.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shade.isNull());
}

#include "LayeredWidgetLayoutTest.moc"
