#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTimer;
class QWebFrame;
class QWebView;

// Shows one page of the console's manual in a web view that scrolls by dragging a finger and coasts after a flick.
// Which page follows from the help path of what is on screen (tags from the outermost form to the innermost
// popup): the current help set's tag tree ("tags.xml") maps a tag path to a target, an inner node may give only an
// anchor within an outer node's page, and the help map ("map.xml") turns the target into a page file of the set.
//
// The help set comes from a help archive, so its files are outside input: tags and targets are bound into the
// queries as values, never written into the query text, and a page that would lie outside the help set is not
// loaded. Pages are drawn on the panel behind the viewer (the view has no background of its own); a missing help
// set shows a notice in the same look and is logged once. GUI thread.
class cHelpViewer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTimerMs = 40;

    explicit cHelpViewer(QWidget* parent = nullptr);
    ~cHelpViewer() override;

    void ShowHelpPath(QStringList path);

    // The value of an attribute found by an XQuery path in an XML file; the path's "$nameN" variables take the
    // values in order. Empty on any failure, logged.
    static QString ExecuteXQuery(const QString& file, const QString& path, const QString& attribute,
                                 const QStringList& values = QStringList());
    // The target of a tag path in the tag tree.
    static QString QueryTagTree(const QStringList& tags);
    // The page file of a target in the help map.
    static QString FindMapTarget(const QString& target);
    // The page and the anchor a help path leads to (an empty page when none), as ShowHelpPath finds them.
    static void ResolveHelpPath(QStringList path, QString* page, QString* anchor);
    static bool IsHelpSetPresent();
    // The first line of the help folder's "Version.txt" as read, or "Help version unavailable".
    static QString GetHelpVersion();

    void LoadHelpPage(const QString& page, const QString& anchor);

    QWebView* GetView() const { return mView; }
    QWebFrame* GetFrame() const { return mFrame; }
    bool IsCoasting() const;
    const QPointF& GetVelocity() const { return mVelocity; }
    const QList<QPointF>& GetVelocitySamples() const { return mSamples; }
    // How far the page can scroll: its content's size less the frame's.
    int ScrollMaximum(Qt::Orientation orientation) const;
    // The page loaded last (an empty string for none or the empty page).
    const QString& GetLoadedPage() const { return mLoadedPage; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    virtual qint64 CurrentTime() const;

private slots:
    void DecelerationTimeout();

private:
    QWebView* mView;
    QWebFrame* mFrame;
    QPoint mPressPoint;
    qint64 mPressTime = 0;
    QPoint mLastPoint;
    qint64 mLastTime = 0;
    QList<QPointF> mSamples;
    QTimer* mDecelerationTimer;
    QPointF mVelocity;
    QString mLoadedPage;
    bool mMissingLogged = false;
};
