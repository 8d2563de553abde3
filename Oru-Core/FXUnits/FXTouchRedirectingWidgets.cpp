/*
 * Sends a value control's left-button events either to its base class or out as signals, and lets
 * another control's events come in through the redirected slots. The flag is tested afresh for
 * each event, so it decides the path of a press, a move and a release separately. The transparent
 * widget reduces presses and releases to signals without an event.
 */
#include "Oru-Core/FXUnits/FXTouchRedirectingWidgets.h"

#include "Oru-Core/Support/WidgetUtility.h"

#include <QMouseEvent>

cFXMouseRedirectingValueWidget::cFXMouseRedirectingValueWidget(QWidget* parent)
    : cValueWidget(parent)
{
}

cFXMouseRedirectingValueWidget::cFXMouseRedirectingValueWidget(const sTextStyle* style, int layout, QWidget* parent)
    : cValueWidget(style, layout, parent)
{
}

cFXMouseRedirectingValueWidget::cFXMouseRedirectingValueWidget(const sTextStyle* valueStyle,
                                                               const sTextStyle* unitsStyle, int layout,
                                                               QWidget* parent)
    : cValueWidget(valueStyle, unitsStyle, layout, parent)
{
}

cFXMouseRedirectingValueWidget::cFXMouseRedirectingValueWidget(const sTextStyle* valueStyle,
                                                               const sTextStyle* unitsStyle, const QImage* images,
                                                               QWidget* parent)
    : cValueWidget(valueStyle, unitsStyle, images, parent)
{
}

cFXMouseRedirectingValueWidget::~cFXMouseRedirectingValueWidget() = default;

void cFXMouseRedirectingValueWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    if (!mRedirecting)
    {
        cValueWidget::mousePressEvent(event);
        return;
    }
    emit RedirectingMousePressEvent(event);
    // Emitted here because the base handler is skipped on this path, and after the redirected
    // press, so a directly connected target has handled the touch by then.
    emit Pressed();
}

void cFXMouseRedirectingValueWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    if (!mRedirecting)
    {
        cValueWidget::mouseReleaseEvent(event);
        return;
    }
    emit RedirectingMouseReleaseEvent(event);
}

void cFXMouseRedirectingValueWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A move event names no button of its own, so the buttons held down are tested instead.
    if (!(event->buttons() & Qt::LeftButton))
    {
        return;
    }
    if (!mRedirecting)
    {
        cValueWidget::mouseMoveEvent(event);
        return;
    }
    emit RedirectingMouseMoveEvent(event);
}

// The qualified base call passes over the override, so a target that is itself redirecting does
// not emit the event again. The local position in the event is still relative to the source
// control.
void cFXMouseRedirectingValueWidget::RedirectedMousePressEvent(QMouseEvent* MouseEvent)
{
    cValueWidget::mousePressEvent(MouseEvent);
}

void cFXMouseRedirectingValueWidget::RedirectedMouseReleaseEvent(QMouseEvent* MouseEvent)
{
    cValueWidget::mouseReleaseEvent(MouseEvent);
}

void cFXMouseRedirectingValueWidget::RedirectedMouseMoveEvent(QMouseEvent* MouseEvent)
{
    cValueWidget::mouseMoveEvent(MouseEvent);
}

cTransparentMouseWidget::cTransparentMouseWidget(QWidget* parent)
    : QWidget(parent)
{
    cWidgetUtility::ApplyBackgroundPalette(this);
    // Set after the palette call, so that it holds whatever that call does.
    setAutoFillBackground(false);
}

cTransparentMouseWidget::~cTransparentMouseWidget() = default;

// QWidget's handler, which would ignore the event, is not called, so a press stays accepted and
// does not go on to the parent.
void cTransparentMouseWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        emit Pressed();
    }
}

void cTransparentMouseWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        emit Released();
    }
}
