#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

// A dark flat scroll bar: a thin track between end margins and a handle picture from the graphics factory,
// without arrows. GUI thread.
class cCustomScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    cCustomScrollBar(QWidget* parent, bool horizontal, UBYTE handleLength, UBYTE handleThickness, UBYTE endMargin);
    ~cCustomScrollBar() override;

    const QPainterPath& GetTrackPath() const { return mTrackPath; }
    const QPixmap& GetHandle() const { return mHandle; }
    // Where the handle is painted now.
    QPoint HandlePosition() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap mHandle;
    QPainterPath mTrackPath;
    UBYTE mEndMargin;
};

// A scroll area moved by dragging a finger, without inertia; a touch that does not move is left to the parent and
// double clicks are swallowed. GUI thread.
class cScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit cScrollArea(QWidget* parent = nullptr);
    ~cScrollArea() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int mLastX = 0;
    int mLastY = 0;
    bool mMoved = false;
};
