// The help viewer: help paths through the tag tree and the help map of a help set in the test's system root, the
// failures it logs, the pages it refuses, finger scrolling with coasting, and the popup and static page around it.

#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Help/HelpPopup.h"
#include "Oru-Core/Components/Help/HelpViewer.h"
#include "Oru-Core/Components/Help/InterfaceLanguage.h"
#include "kit/LogCapture.h"
#include "kit/ShownForm.h"
#include "kit/TempSystemRoot.h"
#include "kit/WaitUntil.h"

#include "ComponentsTestSupport.h"
#include "HelpTestSupport.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebFrame>
#include <QWebView>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// The page and anchor of a help path.
std::pair<QString, QString> Resolve(const QStringList& path)
{
    QString page;
    QString anchor;
    cHelpViewer::ResolveHelpPath(path, &page, &anchor);
    return {page, anchor};
}

// A viewer whose clock the test moves.
class cClockedViewer : public cHelpViewer
{
public:
    using cHelpViewer::cHelpViewer;
    // Milliseconds. The clock moves only when a test adds to it, so the speed worked out from two
    // samples is exact however slowly the test runs.
    qint64 mNow = 1000;
    // Runs one tick of the glide by the slot's name. Viewer and test share a thread, so the call
    // is direct and the page has moved when it returns. A renamed slot would still compile but
    // move nothing.
    void Coast() { QMetaObject::invokeMethod(this, "DecelerationTimeout"); }

protected:
    qint64 CurrentTime() const override { return mNow; }
};

// Call it right after the call that starts the load: the signal is connected here, so a load that
// had already finished would go unnoticed and the wait would run its full ten seconds and return
// false.
bool WaitForLoad(cHelpViewer& viewer)
{
    QEventLoop loop;
    bool finished = false;
    // The signal's success flag is dropped, so true means that loading ended, not that it worked;
    // the tests check the page themselves.
    QObject::connect(viewer.GetView(), &QWebView::loadFinished, &loop, [&](bool) {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    RunPostedEvents();
    return finished;
}
} // namespace

TEST(HelpPaths, TagsLeadThroughTheTreeAndTheMapToAPageAndAnchor)
{
    cTempSystemRoot root;
    HelpSet::WriteCurrent();
    ASSERT_TRUE(cHelpViewer::IsHelpSetPresent());
    struct sCase
    {
        // Network's target #ip names no page, so the page of Setup around it stays and ip becomes
        // the anchor. Usb's #stick comes after MemoryPage#shows, which already has an anchor, so
        // shows is kept and stick dropped.
        QStringList mPath;
        const char* mPage;
        const char* mAnchor;
    } cases[] = {
        {{"Setup", "Network"}, "setup.html", "ip"}, // the outer page at the inner anchor
        {{"Setup", "Memory", "Usb"}, "pages/memory.html", "shows"}, // a target with its own anchor wins
        {{"Setup", "", "Network"}, "setup.html", ""}, // an empty tag ends the path
        {{"Unknown", "Deeper"}, "welcome.html", ""}, // nothing matches: the default page
        {{"Setup' or @tag='Broken"}, "welcome.html", ""}, // a tag is a value, not query text
    };
    cLogCapture log;
    for (const sCase& c : cases)
    {
        const auto [page, anchor] = Resolve(c.mPath);
        EXPECT_EQ(page, c.mPage) << c.mPath.join('/').toStdString();
        EXPECT_EQ(anchor, c.mAnchor) << c.mPath.join('/').toStdString();
    }
    EXPECT_EQ(Resolve({}), (std::pair<QString, QString>{"welcome.html", ""}));
    EXPECT_GE(log.Count("Reached end of tag path - no valid targets"), 1);
    // Broken is in the tag tree, but its target Nowhere is not in the map. That gives an empty
    // page and a log entry, not the default page an unknown tag falls back to.
    EXPECT_EQ(Resolve({"Broken"}).first, "");
    EXPECT_EQ(log.Count("Failed to locate target 'Nowhere' in help map"), 1);
}

TEST(HelpPaths, QueriesKeepToTheirFilesWhateverTheirNamesAndValues)
{
    cTempSystemRoot root;
    // A space and an ampersand in the folder name: the path reaches the query as the variable
    // $file, so neither needs escaping.
    const QString folder = QDir(root.Root()).filePath("Help & Manuals");
    const QString file = QDir(folder).filePath("map.xml");
    ASSERT_TRUE(HelpSet::Write(file, HelpSet::HelpMap()));
    EXPECT_EQ(cHelpViewer::ExecuteXQuery(file, "/map/mapID[@target=$value0]", "url", {"SetupPage"}).trimmed(),
              "setup.html");
    // Bound to $value0, the whole string is compared with each target and equals none of them.
    // Pasted between quotes in the query text, its or clause would match every mapID.
    EXPECT_EQ(cHelpViewer::ExecuteXQuery(file, "/map/mapID[@target=$value0]", "url", {"x' or '1'='1"}).trimmed(), "");

    cLogCapture log;
    EXPECT_EQ(cHelpViewer::ExecuteXQuery(QDir(folder).filePath("none.xml"), "/map", "url"), "");
    EXPECT_EQ(log.Count("Query target file does not exist at '" + QDir(folder).filePath("none.xml").toStdString() +
                        "'"),
              1);
    EXPECT_EQ(cHelpViewer::ExecuteXQuery(file, "/map/[[", "url"), "");
    EXPECT_EQ(log.Count("Invalid XQuery: 'doc($file)/map/[[/data(@url)'"), 1);
    ASSERT_TRUE(HelpSet::Write(file, "<map><mapID target='a' url='b'>"));
    EXPECT_EQ(cHelpViewer::ExecuteXQuery(file, "/map/mapID[@target=$value0]", "url", {"a"}), "");
    EXPECT_EQ(log.Count("An error occured while evaluating XQuery 'doc($file)/map/mapID[@target=$value0]/data(@url)'"),
              1);
}

TEST(HelpPaths, TheHelpVersionIsTheFirstLineOfItsFile)
{
    cTempSystemRoot root;
    EXPECT_EQ(cHelpViewer::GetHelpVersion(), "Help version unavailable");
    HelpSet::Write(QDir(GetHelpDirectory()).filePath("Version.txt"), "Help 2.4\nbuilt today\n");
    EXPECT_EQ(cHelpViewer::GetHelpVersion(), "Help 2.4\n");
}

TEST(HelpViewer, AMissingSetShowsAnEmptyPageAndLogsOnceAPageOutsideTheSetIsRefused)
{
    cTempSystemRoot root;
    cHelpViewer viewer;
    cLogCapture log;
    viewer.ShowHelpPath({"Setup"});
    viewer.ShowHelpPath({"Setup", "Network"});
    EXPECT_EQ(log.Count("Help set maps not present"), 1);
    EXPECT_TRUE(viewer.GetLoadedPage().isEmpty());

    HelpSet::WriteCurrent();
    // The same viewer finds the set written meanwhile. Escape leads by way of Outside to
    // ../../secret.html, which climbs two folders above the help set, so nothing is loaded.
    viewer.ShowHelpPath({"Escape"});
    EXPECT_EQ(log.Count("Help page '../../secret.html' lies outside the help set"), 1);
    EXPECT_TRUE(viewer.GetLoadedPage().isEmpty());
    viewer.ShowHelpPath({"Setup", "Network"});
    ASSERT_TRUE(WaitForLoad(viewer));
    EXPECT_EQ(viewer.GetLoadedPage(), "setup.html");
    EXPECT_EQ(viewer.GetView()->url().fileName(), "setup.html");
    EXPECT_EQ(viewer.GetView()->url().fragment(), "ip");
}

// With no help set the viewer says so on the dark panel behind it: no white page, before or after the notice.
TEST(HelpViewer, WithoutAHelpSetTheNoticeIsDrawnOnThePanelBehind)
{
    cTempSystemRoot root;
    QWidget panel;
    panel.resize(400, 300);
    QPalette dark = panel.palette();
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    panel.setPalette(dark);
    panel.setAutoFillBackground(true);
    auto* viewer = new cHelpViewer(&panel);
    viewer->setGeometry(panel.rect());
    // The corners and the middle of the panel: dark, whatever the view has drawn.
    const auto lightest = [&panel] {
        const QImage image = panel.grab().toImage();
        int lightest = 0;
        for (const QPoint& at : {QPoint(5, 5), QPoint(394, 5), QPoint(5, 294), QPoint(394, 294), QPoint(200, 280)})
        {
            // The maximum is kept, so one light pixel among the five is enough to fail. The
            // panel's colour has a grey value of 40 and white has 255; the limit of 80 lies
            // between them.
            lightest = std::max(lightest, qGray(image.pixel(at)));
        }
        return lightest;
    };
    EXPECT_LT(lightest(), 80) << "an empty viewer";
    viewer->ShowHelpPath({"Setup"});
    EXPECT_TRUE(WaitUntil([viewer] { return viewer->GetFrame()->toPlainText().contains("No help is installed"); },
                          10000));
    EXPECT_LT(lightest(), 80) << "the notice";
}

namespace
{
class HelpScrolling : public cComponentsTest
{
protected:
    void SetUp() override
    {
        cComponentsTest::SetUp();
        HelpSet::WriteCurrent();
        mViewer = std::make_unique<cClockedViewer>();
        mViewer->resize(400, 300);
        mViewer->show();
        mViewer->ShowHelpPath({"Long"});
        ASSERT_TRUE(WaitForLoad(*mViewer));
        ASSERT_GT(mViewer->ScrollMaximum(Qt::Vertical), 1000);
    }
    QWebFrame* Frame() const { return mViewer->GetFrame(); }
    int Top() const { return Frame()->scrollPosition().y(); }
    // Moves the finger in equal steps with stepMs between the samples. The clock stands still
    // between the last move and the release, so the speed at the release comes from fresh samples.
    void Drag(int fromY, int toY, int steps, int stepMs)
    {
        SendMouse(mViewer.get(), QEvent::MouseButtonPress, QPoint(200, fromY));
        for (int i = 1; i <= steps; ++i)
        {
            mViewer->mNow += stepMs;
            SendMouse(mViewer.get(), QEvent::MouseMove, QPoint(200, fromY + (toY - fromY) * i / steps));
        }
        SendMouse(mViewer.get(), QEvent::MouseButtonRelease, QPoint(200, toY));
    }

    // Declared before the viewer, so it is destroyed after it; the viewer never outlives the root
    // its pages come from.
    cTempSystemRoot mRoot;
    std::unique_ptr<cClockedViewer> mViewer;
};
} // namespace

TEST_F(HelpScrolling, ThePageFollowsTheFingerAndCoastsAfterAFlick)
{
    Drag(250, 50, 10, 10);
    EXPECT_EQ(Top(), 200) << "the content follows the finger";
    // Ten samples of 20 pixels in 10 ms: 2 pixels per millisecond, 80 per tick.
    EXPECT_DOUBLE_EQ(mViewer->GetVelocity().y(), 80.0);
    ASSERT_TRUE(mViewer->IsCoasting());
    // Each tick the speed loses 3 and the page moves by it.
    int expected = Top();
    double speed = 80.0;
    for (int i = 0; i < 5; ++i)
    {
        // The speed drops before the page moves, so the first tick moves 77 pixels, not 80. Five
        // ticks give 77 + 74 + 71 + 68 + 65 = 355 and take the page from 200 to 555.
        speed -= 3;
        expected += static_cast<int>(std::lround(speed));
        mViewer->Coast();
        EXPECT_EQ(Top(), expected) << i;
    }
    // A tap while coasting only stops it.
    SendMouse(mViewer.get(), QEvent::MouseButtonPress, QPoint(200, 100));
    SendMouse(mViewer.get(), QEvent::MouseButtonRelease, QPoint(205, 105));
    EXPECT_FALSE(mViewer->IsCoasting());
    EXPECT_EQ(mViewer->GetVelocity(), QPointF(0, 0));
}

TEST_F(HelpScrolling, ALateLastMoveGivesNoCoastingAndTheEndStopsAGlide)
{
    SendMouse(mViewer.get(), QEvent::MouseButtonPress, QPoint(200, 250));
    mViewer->mNow += 10;
    SendMouse(mViewer.get(), QEvent::MouseMove, QPoint(200, 200));
    // The finger rests for 250 ms before its last move. The first move alone was 50 pixels in 10
    // ms, fast enough for a glide, yet the release must give no speed.
    mViewer->mNow += 250;
    SendMouse(mViewer.get(), QEvent::MouseMove, QPoint(200, 150));
    SendMouse(mViewer.get(), QEvent::MouseButtonRelease, QPoint(200, 150));
    EXPECT_EQ(mViewer->GetVelocity(), QPointF(0, 0));
    mViewer->Coast();
    EXPECT_FALSE(mViewer->IsCoasting());

    // Near the end a flick stops exactly at the end.
    const int maximum = mViewer->ScrollMaximum(Qt::Vertical);
    // Only 150 pixels are left for a drag of 200, so the page meets its end under the finger and
    // any glide after it must not push further.
    Frame()->setScrollPosition(QPoint(0, maximum - 150));
    Drag(250, 50, 10, 10);
    // Bounded so that a glide that never ended fails the test instead of hanging it. From 80 with
    // 3 lost per tick the speed is used up in 27 ticks, well within 40.
    for (int i = 0; i < 40 && mViewer->IsCoasting(); ++i)
    {
        mViewer->Coast();
        EXPECT_LE(Top(), maximum);
    }
    EXPECT_EQ(Top(), maximum);
    EXPECT_FALSE(mViewer->IsCoasting());
}

TEST(HelpPopup, SlidesUpOnTheWindowsHelpLayer)
{
    cTempSystemRoot root;
    cFormWindow window;
    auto* form = new cFormBase;
    ShownForm::Show(&window, form);
    auto* popup = new cHelpPopup(&window);
    // This QRect takes two corners, both inside the rectangle: 787 - 12 + 1 = 776 wide and 559 - 2
    // + 1 = 558 high, the size in the place string below.
    EXPECT_EQ(popup->geometry(), QRect(QPoint(12, 2), QPoint(787, 559)));
    EXPECT_EQ(popup->GetSlidingPanel()->height(), popup->height() + 7);
    EXPECT_EQ(popup->GetSlidingPanel()->y(), popup->height());
    popup->Open();
    RunPostedEvents();
    EXPECT_EQ(ShownForm::PlaceOf(window.GetLayeredLayout(), popup), "layer 7 modal 12,2 776x558");
    popup->ForceClose();
    RunPostedEvents();
    EXPECT_EQ(ShownForm::LayerOf(window.GetLayeredLayout(), popup), -1);
}

TEST(StaticHelpForm, ShowsItsTopicOnce)
{
    cTempSystemRoot root;
    HelpSet::WriteCurrent();
    cStaticHelpForm form("Setup", "MetaQuickStart", nullptr);
    EXPECT_EQ(form.GetHelpTag(), "MetaQuickStart");
    EXPECT_EQ(form.size(), QSize(790, 510));
    EXPECT_EQ(form.GetViewer()->minimumWidth(), 736);
    // No wait is needed: the loaded page is named when the load is started, not when it finishes.
    EXPECT_EQ(form.GetViewer()->GetLoadedPage(), "setup.html");
}

// The topic of the form on screen, from the help archive of the interface's locale unpacked at start-up.
TEST(HelpPopup, OpensTheTopicOfTheShownFormFromTheHelpArchive)
{
    cTempSystemRoot root;
    ASSERT_TRUE(HelpSet::WriteArchive("en_GB", {{"HelpLanguage.dat", "en_GB"},
                                                {"tags.xml", HelpSet::TagTree()},
                                                {"map.xml", HelpSet::HelpMap()},
                                                {"setup.html", "<html><body><a name=\"ip\">IP</a></body></html>"}}));
    // Order matters: LoadLocale unpacks the archive into the current help set, and only then does
    // the viewer find a set. No locale is chosen here, so the test counts on en_GB for a fresh
    // root.
    cInterfaceLanguage language;
    language.LoadLocale();
    ASSERT_TRUE(cHelpViewer::IsHelpSetPresent());

    cFormWindow window;
    auto* form = new cFormBase;
    form->SetHelpTag("Setup");
    form->SetHelpSubTag("Network");
    ShownForm::Show(&window, form);
    auto* popup = new cHelpPopup(&window);
    popup->Open();
    popup->GetViewer()->ShowHelpPath({form->GetHelpTag(), form->GetHelpSubTag()});
    ASSERT_TRUE(WaitForLoad(*popup->GetViewer()));
    EXPECT_EQ(popup->GetViewer()->GetLoadedPage(), "setup.html");
    EXPECT_EQ(popup->GetViewer()->GetView()->url().fragment(), "ip");
}
