#pragma once

#include <QPointer>
#include <QWidget>

class cFormBase;
class cPopupMessage;

// An invisible overlay that locks a panel or a page: a child of the blocked widget, of its size, which while
// blocking swallows every touch on it and answers a press with a popup message that explains why. It is shown
// exactly when the blocked widget is visible and blocking is set. Pages lock panels with it for reasons of their
// own; cPermissionBlockingWidget switches it by the logged-in user's permissions. GUI thread.
class cBlockingWidget : public QWidget
{
    Q_OBJECT

public:
    cBlockingWidget(QWidget* blocked, cFormBase* form);
    // The blocked widget is itself the form (a whole page blocked); a widget that is not a form leaves the
    // overlay without a form.
    explicit cBlockingWidget(QWidget* blocked);

    // Whether touches are to be swallowed now.
    virtual bool IsBlockingActive() const { return mBlocking; }

    void SetBlocking(bool blocking);
    bool IsBlocking() const { return mBlocking; }
    // A popup already made is deleted; the next press makes it again for the new form.
    void SetParentForm(cFormBase* form);
    cFormBase* GetParentForm() const { return mForm; }
    QWidget* GetBlockedWidget() const { return mBlocked; }
    // The explaining popup, null until the first press that needed it.
    cPopupMessage* GetPopup() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // A touch on the blocked area: while blocking, shows why in a popup message on the form.
    virtual void Pressed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateVisibility();

    QWidget* mBlocked;
    cFormBase* mForm;
    QPointer<cPopupMessage> mPopup;
    bool mBlocking = false;
};
