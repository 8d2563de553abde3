#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Shows, hides and raises one widget from any thread: the requests reach the widget through queued connections,
// so the widget is always changed on the GUI thread. The widget is not owned.
class cWidgetVisibilityManager : public QObject
{
    Q_OBJECT

public:
    explicit cWidgetVisibilityManager(QObject* parent);

    // Forgets the widget held (its connections go) and holds the new one (null: none).
    void SetWidget(QWidget* widget);
    QWidget* GetWidget() const { return mWidget; }
    void SetWidgetVisible(bool visible) { emit WidgetVisibilityChanged(visible); }
    void ActivateWidget() { emit ActivateWidgetSignal(); }

signals:
    void WidgetVisibilityChanged(bool Visible);
    void ActivateWidgetSignal();

public slots:
    // Raises the widget and activates its window (GUI thread).
    void ActivateWidgetSlot();

private:
    QPointer<QWidget> mWidget;
};
