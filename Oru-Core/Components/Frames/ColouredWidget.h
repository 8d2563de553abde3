#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

// A plain rectangle filled with one colour, optionally translucent, that can report touches: the grey shade
// behind modal popups, coloured backgrounds and touch areas. Touches (left button only) are reported while
// touch is enabled; a release counts only within 20 pixels of the widget. With touch disabled the events are
// left to the default handling (they pass on to the parent). GUI thread.
class cColouredWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Alpha READ GetAlpha WRITE SetAlpha)

public:
    cColouredWidget(QWidget* parent, QColor colour);

    const QColor& GetColour() const { return mColour; }
    void SetColour(QColor colour);
    int GetAlpha() const { return mColour.alpha(); }
    void SetAlpha(int alpha);
    bool IsTouchEnabled() const { return mTouchEnabled; }
    void SetTouchEnabled(bool enabled) { mTouchEnabled = enabled; }
    bool IsPressed() const { return mPressed; }

signals:
    // Positions in the widget's coordinates.
    void Pressed(QPoint position);
    void Released(QPoint position);
    void Moved(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QColor mColour;
    bool mTouchEnabled = false;
    bool mPressed = false;
};
