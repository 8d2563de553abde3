#pragma once

#include <QHeaderView>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QTableView>

#include <utility>
#include <vector>

class QScrollBar;
class QTimer;

// A table for the finger: dragging scrolls it (the whole height of the table is 11.48 scroll-bar units, the whole
// width 5.5), a flick keeps it gliding and slowing down by itself, a tap selects the touched cell on release and
// a touch catches a gliding table. Tool tips and the corner widget's events are swallowed. GUI thread.
class cTableView : public QTableView
{
    Q_OBJECT

public:
    static constexpr int kTimerMs = 40;

    explicit cTableView(QWidget* parent = nullptr);
    ~cTableView() override;

    bool IsGliding() const;
    const QPointF& GetVelocity() const { return mVelocity; }
    const QList<QPointF>& GetVelocitySamples() const { return mSamples; }
    QPointF GetScrollPosition() const { return QPointF(mScrollX, mScrollY); }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // Milliseconds since the epoch; the samples are timed with it.
    virtual qint64 CurrentTime() const;

private slots:
    void DecelerationTimeout();

private:
    // One axis of a glide: slows the speed component down and stops it (and the bar) at the bar's ends.
    static void SlowDown(double& component, double deceleration, QScrollBar* bar, double& position);
    void ApplyScrollPosition();

    int mPressX = 0;
    int mPressY = 0;
    int mLastX = 0;
    int mLastY = 0;
    qint64 mLastMoveTime = 0;
    QRect mDragBox;
    bool mDragging = false;
    double mScrollX = 0.0;
    double mScrollY = 0.0;
    QList<QPointF> mSamples;
    QTimer* mDecelerationTimer;
    QPointF mVelocity;
    double mDecelerationX = 0.0;
    double mDecelerationY = 0.0;
    float mHorizontalScale = 1.0f;
    float mVerticalScale = 1.0f;
    QWidget* mCornerWidget = nullptr;
};

// A table header whose sections are painted as dark switch buttons with a centred caption and, where the model's
// header data asks for it, the recall-filter or scene-safe icon; sections keep a fixed size (110 pixels across,
// 40 down) and a touch reports its section. The button picture of a section size is asked of the switch style
// manager once and kept: the manager builds that style anew for every request and keeps each set it built, so a
// request per painted section would grow the program with every scroll. GUI thread.
class cCustomHeader : public QHeaderView
{
    Q_OBJECT

public:
    static constexpr int kHorizontalSection = 110;
    static constexpr int kVerticalSection = 40;

    cCustomHeader(bool recallFilterIcon, Qt::Orientation orientation, QWidget* parent = nullptr);
    ~cCustomHeader() override;

    const QPixmap& GetIcon() const { return mIcon; }
    virtual void HeaderHook();

signals:
    void HeaderClicked(int Section);

public slots:
    void SectionCountChanged(int oldCount, int newCount);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    // The section picture at that size: built on its first use, then the kept one (null without a manager).
    QPixmap SectionPicture(const QSize& size) const;

    QPixmap mIcon;
    // The section pictures built so far, one for each size painted (sections keep their size, so one or two).
    mutable std::vector<std::pair<QSize, QPixmap>> mSectionPictures;
};
