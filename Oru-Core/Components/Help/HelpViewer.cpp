/*
 * Turns a path of help tags into a page of the installed help set and shows it in a web view that
 * is scrolled by dragging. ShowHelpPath looks the path up in the tag tree, shortening it until a
 * page is found, then takes the file from the map and loads it. The mouse handlers are separate
 * from this: moves scroll the frame and collect speed samples, the release turns them into a
 * velocity, and a timer lets that velocity run down. The view itself ignores the mouse, so a tap
 * is passed on to it as posted events.
 */
#include "Oru-Core/Components/Help/HelpViewer.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"

#include <QAbstractMessageHandler>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <QUrl>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>
#include <QXmlQuery>

#include <algorithm>
#include <cmath>

namespace
{
// A longer pause between two moves, in milliseconds, discards the speed samples taken before it,
// so that an old movement does not feed a new flick.
constexpr qint64 kSampleGapMs = 200;
// In pixels per millisecond, both axes added together; faster samples are dropped as jumps.
constexpr int kMaximumSampleSpeed = 12;
constexpr int kMaximumSamples = 10;
// In pixels, both axes added: a release 10 across and 9 down from the press is still a tap, 10 and
// 10 is a drag.
constexpr int kTapDistance = 19;
// Pixels per tick taken off the speed at each tick.
constexpr int kDeceleration = 3;

// The queries' own complaints (a damaged file) are not worth the console's log: the failure is logged once.
class cQuietMessages : public QAbstractMessageHandler
{
protected:
    void handleMessage(QtMsgType, const QString&, const QUrl&, const QSourceLocation&) override {}
};

QString InHelpSet(const char* file)
{
    return QDir(GetCurrentHelpDirectory()).filePath(QString::fromLatin1(file));
}

// What the viewer shows while no help set is installed: a notice in the panel's own colours.
const char kNoHelpPage[] =
    "<html><head><style>"
    "html, body { background: transparent; }"
    "body { color: #d0d0d0; font-family: \"Liberation Sans Narrow\", \"Liberation Sans\", sans-serif;"
    " font-size: 16px; margin: 40px 30px; text-align: center; }"
    "h1 { color: #f4f4f4; font-size: 24px; margin-bottom: 10px; }"
    "</style></head><body>"
    "<h1>No help is installed</h1>"
    "<p>This console has no help set. The help comes with the console's software: a firmware update installs it.</p>"
    "</body></html>";
} // namespace

cHelpViewer::cHelpViewer(QWidget* parent)
    : QWidget(parent)
    , mView(new QWebView(this))
    , mFrame(mView->page()->mainFrame())
    , mDecelerationTimer(new QTimer(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView, 1);
    // Presses and moves must reach this widget's handlers, not the web view lying on top of it.
    mView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The page is drawn on the panel behind the viewer, so that no white shows before or around a page.
    mView->setAttribute(Qt::WA_TranslucentBackground);
    mView->setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The page and the view each get the transparent palette, or one of them would still paint a
    // background.
    QPalette palette = mView->palette();
    palette.setBrush(QPalette::Base, Qt::transparent);
    palette.setBrush(QPalette::Window, Qt::transparent);
    mView->page()->setPalette(palette);
    mView->setPalette(palette);
    QWebSettings* settings = mView->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::JavaEnabled, false);
    settings->setAttribute(QWebSettings::FrameFlatteningEnabled, true);
    mFrame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    mDecelerationTimer->setInterval(kTimerMs);
    connect(mDecelerationTimer, &QTimer::timeout, this, &cHelpViewer::DecelerationTimeout);
}

cHelpViewer::~cHelpViewer() = default;

bool cHelpViewer::IsCoasting() const
{
    return mDecelerationTimer->isActive();
}

// Virtual, so that a subclass can supply its own clock. This one is wall-clock time and can step
// back; mouseMoveEvent takes no sample from a difference of zero or less.
qint64 cHelpViewer::CurrentTime() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

// For the map lookup the query reads doc($file)/map/mapID[@target=$value0]/data(@url). The path
// and the attribute become part of the query text, so they must be fixed strings of the program;
// whatever comes from a file or a caller's data belongs in values. A path that matches nothing is
// not an error and logs nothing.
QString cHelpViewer::ExecuteXQuery(const QString& file, const QString& path, const QString& attribute,
                                   const QStringList& values)
{
    if (!QFileInfo::exists(file))
    {
        LOG_ERROR("Query target file does not exist at '%s'", qPrintable(file));
        return QString();
    }
    // The file and every value go in as bound variables, so no character of theirs can change the query.
    const QString text = QStringLiteral("doc($file)") + path + QStringLiteral("/data(@%1)").arg(attribute);
    // Declared before the query, so that the open file and the message handler outlive the query
    // that uses them.
    QFile document(file);
    if (!document.open(QIODevice::ReadOnly))
    {
        LOG_ERROR("Query target file does not exist at '%s'", qPrintable(file));
        return QString();
    }
    cQuietMessages messages;
    QXmlQuery query;
    query.setMessageHandler(&messages);
    query.bindVariable(QStringLiteral("file"), &document);
    // Variables have to be bound before setQuery, which checks the text against them.
    for (int i = 0; i < values.size(); ++i)
    {
        query.bindVariable(QStringLiteral("value%1").arg(i), QVariant(values[i]));
    }
    query.setQuery(text);
    if (!query.isValid())
    {
        LOG_ERROR("Invalid XQuery: '%s'", qPrintable(text));
        return QString();
    }
    QString result;
    if (!query.evaluateTo(&result))
    {
        LOG_ERROR("An error occured while evaluating XQuery '%s'", qPrintable(text));
        return QString();
    }
    return result;
}

// The tags {A, B} give /TarvoHelpTree/node[@tag=$value0]/node[@tag=$value1] with the values A and
// B. An empty list asks for the node tagged Default instead.
QString cHelpViewer::QueryTagTree(const QStringList& tags)
{
    QString path = QStringLiteral("/TarvoHelpTree");
    QStringList values;
    if (tags.isEmpty())
    {
        LOG_ERROR("Reached end of tag path - no valid targets");
        values << QStringLiteral("Default");
        path += QStringLiteral("/node[@tag=$value0]");
    }
    else
    {
        for (const QString& tag : tags)
        {
            // An empty tag ends the path, and the tags after it are ignored.
            if (tag.isEmpty())
            {
                break;
            }
            // The variable's number is the count of values so far, which is the index the tag gets
            // on the next line.
            path += QStringLiteral("/node[@tag=$value%1]").arg(values.size());
            values << tag;
        }
    }
    return ExecuteXQuery(InHelpSet("tags.xml"), path, QStringLiteral("target"), values);
}

QString cHelpViewer::FindMapTarget(const QString& target)
{
    return ExecuteXQuery(InHelpSet("map.xml"), QStringLiteral("/map/mapID[@target=$value0]"), QStringLiteral("url"),
                         {target});
}

bool cHelpViewer::IsHelpSetPresent()
{
    return QFileInfo::exists(InHelpSet("tags.xml")) && QFileInfo::exists(InHelpSet("map.xml"));
}

// The version file lies in the help folder itself, not in the current set, and the line is
// returned with its line end if it has one.
QString cHelpViewer::GetHelpVersion()
{
    QFile file(QDir(GetHelpDirectory()).filePath(QStringLiteral("Version.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        return QStringLiteral("Help version unavailable");
    }
    return QString::fromLatin1(file.readLine());
}

// Searches from the full path outwards, dropping the innermost tag after each query that gives no
// page. If {A, B} gives "#eq" and {A} gives "mixer", the target is mixer and the anchor eq. The
// list is a copy, so the caller's path stays whole. The anchor can be set even when the page comes
// back empty.
void cHelpViewer::ResolveHelpPath(QStringList path, QString* page, QString* anchor)
{
    page->clear();
    anchor->clear();
    QString result;
    while (true)
    {
        result = QueryTagTree(path).trimmed();
        if (!result.isEmpty() && !result.startsWith(QLatin1Char('#')))
        {
            break;
        }
        // Only the first bare anchor is kept, which is the innermost one; those of outer nodes are
        // passed over.
        if (result.startsWith(QLatin1Char('#')) && anchor->isEmpty())
        {
            *anchor = result.mid(1);
        }
        // The empty path has just been queried for the default node. Stopping here ends the loop
        // and keeps removeLast from running on an empty list.
        if (path.isEmpty())
        {
            // Not even the default node gives a page.
            result.clear();
            break;
        }
        path.removeLast();
    }
    QString target = result;
    const int hash = result.indexOf(QLatin1Char('#'));
    // A target such as "mixer#top" carries its own anchor, which replaces one remembered from an
    // inner node.
    if (hash >= 0)
    {
        target = result.left(hash);
        *anchor = result.mid(hash + 1);
    }
    target = target.trimmed();
    *anchor = anchor->trimmed();
    if (target.isEmpty())
    {
        return;
    }
    *page = FindMapTarget(target).trimmed();
    if (page->isEmpty())
    {
        LOG_ERROR("Failed to locate target '%s' in help map", qPrintable(target));
    }
}

void cHelpViewer::ShowHelpPath(QStringList path)
{
    if (!IsHelpSetPresent())
    {
        if (!mMissingLogged)
        {
            LOG_ERROR("Help set maps not present");
            mMissingLogged = true;
        }
        // The notice is not a page of the set, so the getter reports none.
        mLoadedPage.clear();
        mView->setHtml(QString::fromLatin1(kNoHelpPage));
        return;
    }
    // Cleared once the set is there, so that a later loss is logged again.
    mMissingLogged = false;
    QString page;
    QString anchor;
    ResolveHelpPath(path, &page, &anchor);
    // When no page is found, the view keeps what it was showing.
    if (!page.isEmpty())
    {
        LoadHelpPage(page, anchor);
    }
}

void cHelpViewer::LoadHelpPage(const QString& page, const QString& anchor)
{
    const QString folder = QDir::cleanPath(GetCurrentHelpDirectory());
    // cleanPath resolves ".." in the text: with the folder /h/Current, the page "../x.html"
    // becomes /h/x.html and is refused below. The slash in the comparison matters too, as
    // /h/Current2/x.html also starts with /h/Current.
    const QString file = QDir::cleanPath(folder + QLatin1Char('/') + page);
    if (!file.startsWith(folder + QLatin1Char('/')))
    {
        LOG_ERROR("Help page '%s' lies outside the help set", qPrintable(page));
        return;
    }
    QUrl url = QUrl::fromLocalFile(file);
    if (!anchor.isEmpty())
    {
        // Set apart from the path, because fromLocalFile would take a "#" as part of the file
        // name.
        url.setFragment(anchor);
    }
    // Names the page asked for: load() returns before the page has arrived.
    mLoadedPage = page;
    mView->load(url);
}

void cHelpViewer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    // A running coast is not stopped here, as the release looks at the timer to tell a tap that
    // halts the page from one that clicks.
    mSamples.clear();
    mPressPoint = mLastPoint = event->pos();
    mPressTime = mLastTime = CurrentTime();
}

void cHelpViewer::mouseMoveEvent(QMouseEvent* event)
{
    // A move event has no button of its own, so the held buttons are tested.
    if (!(event->buttons() & Qt::LeftButton))
    {
        return;
    }
    // Last point minus new point, so the page follows the finger: dragging up from y = 100 to 90
    // gives +10 and scrolls down by 10.
    const QPoint step = mLastPoint - event->pos();
    mFrame->scroll(step.x(), step.y());
    const qint64 now = CurrentTime();
    const qint64 dt = now - mLastTime;
    if (dt > kSampleGapMs)
    {
        mSamples.clear();
    }
    else if (dt > 0)
    {
        // Pixels per millisecond: 10 pixels in 20 ms give 0.5. Moves within the same millisecond
        // scroll the page but give no sample, which avoids dividing by zero.
        const QPointF sample = QPointF(step) / static_cast<double>(dt);
        if (sample.manhattanLength() <= kMaximumSampleSpeed && std::isfinite(sample.x()) && std::isfinite(sample.y()))
        {
            // Newest first; the release relies on this order for its weights.
            mSamples.prepend(sample);
            while (mSamples.size() > kMaximumSamples)
            {
                mSamples.removeLast();
            }
        }
    }
    mLastPoint = event->pos();
    mLastTime = now;
}

void cHelpViewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    if ((mPressPoint - event->pos()).manhattanLength() <= kTapDistance)
    {
        // On a still page a tap is a click; while the page coasts it only stops the movement.
        if (!mDecelerationTimer->isActive())
        {
            // The tap acts as a click on the page.
            const QPoint at = mView->mapFrom(this, event->pos());
            // Posted straight to the view, since the mouse attribute set in the constructor only
            // steers events away from it on their normal route. The event queue takes ownership of
            // both events, so they must be allocated with new.
            QApplication::postEvent(mView, new QMouseEvent(QEvent::MouseButtonPress, at, Qt::LeftButton,
                                                           Qt::LeftButton, Qt::NoModifier));
            QApplication::postEvent(mView, new QMouseEvent(QEvent::MouseButtonRelease, at, Qt::LeftButton,
                                                           Qt::NoButton, Qt::NoModifier));
        }
        else
        {
            mDecelerationTimer->stop();
            mVelocity = QPointF(0, 0);
        }
        return;
    }
    // A drag that ends during a coast leaves the timer running and only replaces the velocity
    // below.
    if (!mDecelerationTimer->isActive())
    {
        mDecelerationTimer->start();
    }
    QPointF weighted(0, 0);
    double weights = 0.0;
    for (int i = 0; i < mSamples.size(); ++i)
    {
        // The five newest samples count in full, older ones half. Five samples of 1.0 and an older
        // one of 0.4 give 5.2 / 5.5, about 0.95 pixels per millisecond.
        const double weight = i < 5 ? 1.0 : 0.5;
        weighted += mSamples[i] * weight;
        weights += weight;
    }
    // Multiplying by the tick length turns the mean into pixels per tick: 0.5 becomes 20. Without
    // samples the velocity is zero, and the next tick stops the timer.
    mVelocity = weights > 0.0 ? weighted * (kTimerMs / weights) : QPointF(0, 0);
}

int cHelpViewer::ScrollMaximum(Qt::Orientation orientation) const
{
    // A page smaller than the frame would give a negative difference, hence the floor of 0.
    const QSize content = mFrame->contentsSize();
    const QSize shown = mFrame->geometry().size();
    return std::max(0, orientation == Qt::Horizontal ? content.width() - shown.width()
                                                     : content.height() - shown.height());
}

// One tick of the coast, each axis slowed and stopped on its own. A vertical speed of 20 scrolls
// by 17, 14, 11, 8 and 5; the next value, 2, counts as standstill and the timer stops.
void cHelpViewer::DecelerationTimeout()
{
    double v[2] = {mVelocity.x(), mVelocity.y()};
    const Qt::Orientation orientations[2] = {Qt::Horizontal, Qt::Vertical};
    QPoint position = mFrame->scrollPosition();
    for (int i = 0; i < 2; ++i)
    {
        // A speed below 3 changes sign here, but the tests further down set it to zero in the same
        // tick.
        if (v[i] > 0)
        {
            v[i] -= kDeceleration;
        }
        else if (v[i] < 0)
        {
            v[i] += kDeceleration;
        }
        if (v[i] == 0)
        {
            continue;
        }
        const int current = i == 0 ? position.x() : position.y();
        const int maximum = ScrollMaximum(orientations[i]);
        // -1 means that no end of the page is reached in this tick; real positions are 0 or more.
        int target = -1;
        if (v[i] < 0 && current + v[i] <= 0)
        {
            target = 0;
        }
        else if (v[i] > 0 && current + v[i] >= maximum)
        {
            target = maximum;
        }
        if (target >= 0)
        {
            (i == 0 ? position.rx() : position.ry()) = target;
            // The axis goes exactly to its end. The local position keeps the change, so that the
            // second axis does not undo the first when it also reaches an end.
            mFrame->setScrollPosition(position);
            v[i] = 0;
        }
        else if (std::abs(static_cast<int>(v[i])) <= kDeceleration)
        {
            // The speed is cut to a whole number before the comparison, so 3.9 also counts as
            // standstill.
            v[i] = 0;
        }
    }
    mVelocity = QPointF(v[0], v[1]);
    if (v[0] == 0 && v[1] == 0)
    {
        mDecelerationTimer->stop();
        return;
    }
    // An axis that has stopped contributes 0, so the other one coasts on alone.
    mFrame->scroll(static_cast<int>(std::lround(v[0])), static_cast<int>(std::lround(v[1])));
}
