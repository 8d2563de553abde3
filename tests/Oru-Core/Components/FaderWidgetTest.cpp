#include "Oru-Core/Components/Controls/FaderImageData.h"
#include "Oru-Core/Components/Controls/FaderStyles.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"

#include "ComponentsTestSupport.h"
#include "GraphicsFactoryTestSupport.h"
#include "kit/LogCapture.h"

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
class FaderWidgetTest : public cComponentsTest
{
};

void SendPointer(QWidget* widget, QEvent::Type type, const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, widget->mapToGlobal(point), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

// The signals of a fader, counted.
struct sFaderSignals
{
    explicit sFaderSignals(cFaderWidget* fader)
    {
        QObject::connect(fader, &cUserControl::PositionChanged, [this](float p) { mPositions.push_back(p); });
        QObject::connect(fader, &cFaderWidget::RequestPixmapUpdate, [this] { ++mPixmapUpdates; });
        QObject::connect(fader, &cUserControl::ToggleConnection, [this] { ++mToggles; });
    }
    std::vector<float> mPositions;
    int mPixmapUpdates = 0;
    int mToggles = 0;
};

// An image set of plain colours: red background, blue track, a transparent cap of 30 x 20.
class cColourImages : public cFaderImageData
{
public:
    explicit cColourImages(bool clip) { mClipTrackAroundCap = clip; }
    void CreateFader() override
    {
        mCap = QPixmap(30, 20);
        mCap.fill(Qt::transparent);
    }
    void CreateBackground() override
    {
        mBackground = QPixmap(GetOwner()->size());
        mBackground.fill(Qt::red);
        mTrack = QPixmap(GetOwner()->size());
        mTrack.fill(Qt::blue);
    }
};
} // namespace

TEST_F(FaderWidgetTest, StartsAtTheTopWithAFortyPixelCap)
{
    cFaderWidget fader;
    EXPECT_FLOAT_EQ(fader.GetPosition(), 1.0f);
    EXPECT_EQ(fader.GetCapHeight(), 40);
    EXPECT_EQ(fader.GetTravel(), 40);
    EXPECT_EQ(fader.GetCapOffset(), 40);
    EXPECT_FALSE(fader.IsTouched());
    EXPECT_FALSE(fader.IsShowCapWhenDisabled());
    EXPECT_EQ(fader.property("Position").toInt(), 255);
    fader.setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    EXPECT_TRUE(fader.styleSheet().isEmpty());
}

TEST_F(FaderWidgetTest, TravelAndCapFollowGeometryAndPosition)
{
    // Travel = height - cap height - top margin - bottom margin; cap offset = trunc(position x travel) limited to
    // 0..travel; cap top = top margin + travel - cap offset.
    struct sCase
    {
        int mHeight;
        int mCap;
        int mTop;
        int mBottom;
        float mPosition;
    } cases[] = {
        {240, 20, 10, 30, 0.25f}, {240, 40, 0, 0, 0.333f}, {240, 20, 10, 30, 1.5f},
        {240, 20, 10, 30, -0.5f}, {60, 40, 10, 10, 0.7f}, // travel 0: the cap never moves
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mHeight << " " << c.mCap << " " << c.mPosition);
        cFaderWidget fader;
        fader.resize(30, c.mHeight);
        fader.SetTravelGeometry(static_cast<UBYTE>(c.mCap), 5, static_cast<UWORD>(c.mTop),
                                static_cast<UWORD>(c.mBottom));
        fader.StorePosition(c.mPosition);
        const int travel = c.mHeight - c.mCap - c.mTop - c.mBottom;
        int offset = static_cast<int>(c.mPosition * static_cast<float>(travel));
        offset = std::max(0, std::min(offset, travel));
        EXPECT_EQ(fader.GetTravel(), travel);
        EXPECT_FLOAT_EQ(fader.GetPosition(), c.mPosition);
        EXPECT_EQ(fader.GetCapOffset(), offset);
        fader.UpdatePixmaps();
        EXPECT_EQ(fader.GetCapRect(), QRect(5, c.mTop + travel - offset, 30, c.mCap));
    }
}

// A driver moves the cap on the dispatch thread while the GUI thread lays the fader out anew and paints it: the cap
// always ends where the last position places it over the last travel, and the thread checker finds no race.
TEST_F(FaderWidgetTest, ADriverMovesTheCapWhileTheFaderIsLaidOutAndPainted)
{
    cFaderWidget fader;
    fader.SetImageData(new cColourImages(false));
    fader.resize(30, 240);
    fader.SetTravelGeometry(20, 5, 10, 30);
    std::atomic<bool> done{false};
    std::thread dispatch([&] {
        for (int i = 0; i <= 400; ++i)
        {
            fader.StorePosition(static_cast<float>(i % 101) / 100.0f);
        }
        done = true;
    });
    int height = 240;
    do
    {
        height = height == 240 ? 180 : 240;
        fader.resize(30, height);
        fader.UpdateTravel();
        fader.grab();
        QApplication::processEvents();
    } while (!done);
    dispatch.join();
    // The last position, 400 % 101 / 100.
    const int travel = height - 20 - 10 - 30;
    EXPECT_EQ(fader.GetTravel(), travel);
    EXPECT_EQ(fader.GetCapOffset(), static_cast<int>(0.97f * static_cast<float>(travel)));
}

TEST_F(FaderWidgetTest, PaintsTrackAndCapAtThePosition)
{
    // 30 x 240, cap 40: travel 200; position 0.5 puts the cap's top at 200 - 100 = 100, its white line at 120.
    cFaderWidget fader;
    fader.resize(30, 240);
    fader.SetPosition(0.5f);
    fader.show();
    RunPostedEvents();
    QImage image = Rendered(fader);
    EXPECT_TRUE(ColourNear(image.pixelColor(15, 120), QColor(255, 255, 255), 0));
    EXPECT_TRUE(ColourNear(image.pixelColor(15, 110), QColor(0, 0, 0), 0));
    EXPECT_TRUE(ColourNear(image.pixelColor(15, 20), QColor(0, 0, 0), 0)); // the default slot 12..18
    EXPECT_EQ(qAlpha(image.pixel(3, 20)), 0);
    EXPECT_EQ(qAlpha(image.pixel(3, 120)), 255); // the cap spans the width

    // Disabled, the cap is hidden unless it is to be shown.
    fader.setEnabled(false);
    image = Rendered(fader);
    EXPECT_EQ(qAlpha(image.pixel(3, 120)), 0);
    fader.SetShowCapWhenDisabled(true);
    image = Rendered(fader);
    EXPECT_EQ(qAlpha(image.pixel(3, 120)), 255);

    // Attached to the touch-and-turn control, the slot turns orange.
    fader.setEnabled(true);
    fader.DisplayAsConnectedToExternalControl();
    fader.RefreshPixmaps();
    image = Rendered(fader);
    EXPECT_GT(image.pixelColor(15, 20).red(), 150);
}

TEST_F(FaderWidgetTest, TheTrackIsClippedAroundTheCapWhenTheSetAsks)
{
    for (bool clip : {false, true})
    {
        cFaderWidget fader;
        fader.SetImageData(new cColourImages(clip));
        fader.resize(30, 100);
        fader.SetTravelGeometry(20, 0, 0, 0);
        fader.StorePosition(0.0f); // cap rows 80..99
        fader.UpdatePixmaps();
        const QImage image = Rendered(fader);
        EXPECT_EQ(image.pixelColor(10, 40), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(10, 90), clip ? QColor(Qt::red) : QColor(Qt::blue));
    }
}

TEST_F(FaderWidgetTest, DraggingMovesThePositionByTheDistanceOverTheTravel)
{
    // Travel 200; a drag of dy pixels up adds dy / travel (x 0.125 with Control), limited to 0..1; the cap offset
    // is trunc(position x travel + 0.5).
    struct sCase
    {
        float mStart;
        int mUp;
        Qt::KeyboardModifiers mModifiers;
    } cases[] = {
        {0.25f, 100, Qt::NoModifier}, {0.25f, 100, Qt::ControlModifier}, {0.9f, 60, Qt::NoModifier},
        {0.5f, -37, Qt::NoModifier},  {0.1f, -80, Qt::NoModifier},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mStart << " up " << c.mUp << " modifiers " << int(c.mModifiers));
        cFaderWidget fader;
        fader.resize(30, 240);
        fader.UpdateTravel(); // a hidden widget gets its resize event only when shown
        fader.SetPosition(c.mStart);
        fader.UpdatePixmaps();
        sFaderSignals seen(&fader);
        const QPoint grab = fader.GetCapRect().center();
        SendPointer(&fader, QEvent::MouseButtonPress, grab, Qt::NoModifier);
        EXPECT_TRUE(fader.IsTouched());
        EXPECT_EQ(fader.GetCapState(), 3);
        SendPointer(&fader, QEvent::MouseMove, grab - QPoint(0, c.mUp), c.mModifiers);
        const float scale = c.mModifiers & Qt::ControlModifier ? 0.125f : 1.0f;
        const float expected = std::min(1.0f, std::max(0.0f, c.mStart + c.mUp / 200.0f * scale));
        EXPECT_NEAR(fader.GetPosition(), expected, 1e-6);
        EXPECT_EQ(fader.GetCapOffset(), static_cast<int>(expected * 200 + 0.5f));
        ASSERT_EQ(seen.mPositions.size(), 1u);
        EXPECT_NEAR(seen.mPositions[0], expected, 1e-6);
        SendPointer(&fader, QEvent::MouseButtonRelease, grab - QPoint(0, c.mUp), Qt::NoModifier);
        EXPECT_FALSE(fader.IsTouched());
        EXPECT_FALSE(fader.IsPressed());
        EXPECT_EQ(fader.GetCapState(), 0);
    }
    // The named cases: 100 pixels on 200 add 0.5, with Control 0.0625.
    EXPECT_FLOAT_EQ(100 / 200.0f, 0.5f);
    EXPECT_FLOAT_EQ(100 / 200.0f * 0.125f, 0.0625f);
}

TEST_F(FaderWidgetTest, APressOutsideTheCapOrInToggleModeStartsNoDragButAsksForTheConnection)
{
    cFaderWidget fader;
    fader.resize(30, 240);
    fader.UpdateTravel();
    fader.SetPosition(0.5f); // cap 100..139
    fader.UpdatePixmaps();
    sFaderSignals seen(&fader);
    SendPointer(&fader, QEvent::MouseButtonPress, QPoint(15, 20), Qt::NoModifier);
    EXPECT_FALSE(fader.IsTouched());
    EXPECT_TRUE(fader.IsPressed());
    EXPECT_EQ(seen.mToggles, 1);
    SendPointer(&fader, QEvent::MouseMove, QPoint(15, 0), Qt::NoModifier);
    EXPECT_FLOAT_EQ(fader.GetPosition(), 0.5f);
    SendPointer(&fader, QEvent::MouseButtonRelease, QPoint(15, 0), Qt::NoModifier);

    // A press that toggles the connection does not drag, even on the cap; once connected, no more requests.
    fader.SetPressTogglesConnection(true);
    SendPointer(&fader, QEvent::MouseButtonPress, QPoint(15, 120), Qt::NoModifier);
    EXPECT_FALSE(fader.IsTouched());
    EXPECT_EQ(fader.GetCapState(), 0);
    EXPECT_EQ(seen.mToggles, 2);
    SendPointer(&fader, QEvent::MouseButtonRelease, QPoint(15, 120), Qt::NoModifier);
    fader.ConnectedToExternalControl();
    fader.SetAlwaysDrag(true);
    SendPointer(&fader, QEvent::MouseButtonPress, QPoint(15, 120), Qt::NoModifier);
    EXPECT_TRUE(fader.IsTouched());
    EXPECT_EQ(seen.mToggles, 2);
    SendPointer(&fader, QEvent::MouseButtonRelease, QPoint(15, 120), Qt::NoModifier);
}

TEST_F(FaderWidgetTest, OnlyChangesAreReported)
{
    cFaderWidget fader;
    fader.resize(30, 240);
    sFaderSignals seen(&fader);
    fader.SetPosition(1.0f);
    fader.StorePosition(0.3f);
    EXPECT_TRUE(seen.mPositions.empty());
    fader.SetPosition(0.6f);
    ASSERT_EQ(seen.mPositions.size(), 1u);
    EXPECT_FLOAT_EQ(seen.mPositions[0], 0.6f);

    fader.SetDisplayState(1);
    fader.SetDisplayState(1);
    EXPECT_EQ(seen.mPixmapUpdates, 1);
    EXPECT_EQ(fader.GetCapState(), 1);
    fader.ConnectedToExternalControl();
    EXPECT_EQ(seen.mPixmapUpdates, 2);
}

TEST_F(FaderWidgetTest, StylesFitTheCapAndMarkIt)
{
    cFaderWidget fader;
    fader.resize(30, 200);
    sFaderSignals seen(&fader);
    fader.SetFaderStyle(FADER_STYLE_DBX2231_OVERVIEW); // 9 x 16
    auto* styles = dynamic_cast<cFaderStyles*>(fader.GetImageData());
    ASSERT_NE(styles, nullptr);
    EXPECT_EQ(styles->GetOwner(), &fader);
    EXPECT_TRUE(fader.IsShowCapWhenDisabled());
    EXPECT_EQ(fader.GetCapHeight(), 16);
    EXPECT_EQ(fader.GetTravel(), 200 - 16);
    EXPECT_EQ(seen.mPixmapUpdates, 1);

    fader.SetFaderStyle(FADER_STYLE_DBX2231_LARGE); // 21 x 40, marker 21 x 4
    EXPECT_EQ(fader.GetImageData(), styles);
    EXPECT_TRUE(fader.IsShowCapWhenDisabled());
    EXPECT_EQ(fader.GetCapHeight(), 40);
    EXPECT_EQ(seen.mPixmapUpdates, 2);
    fader.SetFaderStyle(FADER_STYLE_DBX2231_LARGE);
    EXPECT_EQ(seen.mPixmapUpdates, 2);

    // The picture at x = 30 / 2 - 21 / 2 = 5; the marker at x = trunc(15 - 10.5) = 4, y = trunc(20 - 2) = 18.
    QPixmap cap = styles->GetCap();
    ASSERT_EQ(cap.size(), QSize(30, 40));
    EXPECT_EQ(PixelAt(cap, 4, 10).alpha(), 0);
    EXPECT_EQ(PixelAt(cap, 5, 10).alpha(), 255);
    EXPECT_EQ(PixelAt(cap, 26, 10).alpha(), 0);
    EXPECT_TRUE(ColourNear(PixelAt(cap, 4, 18), QColor(255, 200, 0, 200), 1));
    EXPECT_TRUE(ColourNear(PixelAt(cap, 4, 21), QColor(255, 200, 0, 200), 1));
    EXPECT_EQ(PixelAt(cap, 4, 22).alpha(), 0);
    // The track is the factory's of the style, plain while not attached.
    EXPECT_EQ(styles->GetTrack().toImage(),
              cGraphicsFactory::Instance()->GetFaderBackground(30, 200, 1, FADER_STYLE_DBX2231_LARGE).toImage());

    // Display states 1 and 2 hide the marker.
    fader.SetDisplayState(2);
    cap = styles->GetCap();
    EXPECT_EQ(PixelAt(cap, 4, 18).alpha(), 0);
    fader.SetDisplayState(0);

    // The opaque marker of style 9: 15 x 2 at x = trunc(15 - 7.5) = 7, y = trunc(15 - 1) = 14.
    fader.SetFaderStyle(FADER_STYLE_MINORITY_REPORT_LARGE);
    cap = styles->GetCap();
    EXPECT_TRUE(ColourNear(PixelAt(cap, 7, 14), QColor(255, 200, 0, 255), 0));
    EXPECT_TRUE(ColourNear(PixelAt(cap, 21, 15), QColor(255, 200, 0, 255), 0));
}

TEST_F(FaderWidgetTest, MisuseIsLoggedAndDropped)
{
    cLogCapture log;
    EXPECT_TRUE(cFaderStyles::GetFaderImage(static_cast<eFaderStyle>(15)).isNull());
    EXPECT_EQ(log.Count("No image for this fader style"), 1);
    EXPECT_EQ(cFaderStyles::GetFaderImage(FADER_STYLE_BAD_SCIENCE_EDITOR).size(), QSize(14, 27));

    cFaderWidget fader;
    fader.resize(30, 200);
    fader.SetFaderStyle(FADER_STYLE_DN360_EDITOR);
    const int capHeight = fader.GetCapHeight();
    log.Clear();
    fader.SetFaderStyle(static_cast<eFaderStyle>(20));
    EXPECT_EQ(log.Count("Unhandled skin"), 1);
    auto* styles = dynamic_cast<cFaderStyles*>(fader.GetImageData());
    ASSERT_NE(styles, nullptr);
    EXPECT_EQ(styles->GetStyle(), 20);
    EXPECT_EQ(fader.GetCapHeight(), capHeight);
    fader.UpdatePixmaps();
    EXPECT_EQ(log.Count("Unhandled style"), 1);
    EXPECT_TRUE(styles->GetCap().isNull());
    Rendered(fader); // a null cap is skipped

    log.Clear();
    fader.SetImageData(nullptr);
    EXPECT_EQ(fader.GetImageData(), styles);
    cFaderImageData orphan;
    orphan.CreateFader();
    EXPECT_EQ(log.Count("No fader images to take"), 1);
    EXPECT_EQ(log.Count("Fader images without a fader"), 1);
}

TEST_F(FaderWidgetTest, TheDestructorAnnouncesItselfFirst)
{
    auto* fader = new cFaderWidget;
    // Only the first announcement is looked at: the base announces once more when it is all that is left.
    std::vector<bool> withImages;
    QObject::connect(fader, &cUserControl::AboutToBeDeleted, [&] {
        if (withImages.empty())
        {
            withImages.push_back(fader->GetImageData() != nullptr);
        }
    });
    delete fader;
    ASSERT_FALSE(withImages.empty());
    EXPECT_TRUE(withImages.front());
}
