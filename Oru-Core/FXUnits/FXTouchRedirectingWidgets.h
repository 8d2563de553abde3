#pragma once

#include "Oru-Core/Components/Controls/ValueWidget.h"

#include <QWidget>

class QMouseEvent;

// A value control that, while redirecting, hands its touches on as signals instead of acting on them, so that a
// drag on any of several controls moves one other: the panel connects the three redirecting signals of each
// source (directly: the event lives only while its handler runs) to the redirected slots of the target, whose
// drag then follows the finger over the source. GUI thread.
class cFXMouseRedirectingValueWidget : public cValueWidget
{
    Q_OBJECT

public:
    explicit cFXMouseRedirectingValueWidget(QWidget* parent);
    cFXMouseRedirectingValueWidget(const sTextStyle* style, int layout, QWidget* parent);
    cFXMouseRedirectingValueWidget(const sTextStyle* valueStyle, const sTextStyle* unitsStyle, int layout,
                                   QWidget* parent);
    // With the three pictures of the control (normal, active, disabled), not owned.
    cFXMouseRedirectingValueWidget(const sTextStyle* valueStyle, const sTextStyle* unitsStyle, const QImage* images,
                                   QWidget* parent);
    ~cFXMouseRedirectingValueWidget() override;

    void SetRedirecting(bool redirecting) { mRedirecting = redirecting; }
    bool IsRedirecting() const { return mRedirecting; }

signals:
    void RedirectingMousePressEvent(QMouseEvent* MouseEvent);
    void RedirectingMouseReleaseEvent(QMouseEvent* MouseEvent);
    void RedirectingMouseMoveEvent(QMouseEvent* MouseEvent);

public slots:
    // A touch of another control, handled as this control's own whatever its redirecting.
    void RedirectedMousePressEvent(QMouseEvent* MouseEvent);
    void RedirectedMouseReleaseEvent(QMouseEvent* MouseEvent);
    void RedirectedMouseMoveEvent(QMouseEvent* MouseEvent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool mRedirecting = false;
};

// An invisible touch area that only reports presses and releases of the left button, laid over a graph or a
// legend so that touching it toggles a mode or steps a switch. It paints nothing and fills no background.
class cTransparentMouseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit cTransparentMouseWidget(QWidget* parent);
    ~cTransparentMouseWidget() override;

    virtual void TouchHook() {}

signals:
    void Pressed();
    // Wherever the finger is lifted.
    void Released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
