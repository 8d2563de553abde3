#pragma once

#include "Oru-Core/Components/Frames/LayeredWidgetLayout.h"

#include <QRect>
#include <QWidget>

class cInterfaceLanguage;

// The touch screen: the rectangle of the window's and every form holder's layers.
constexpr QRect kFormScreenRect(QPoint(0, 0), QPoint(799, 599));

// The part of the touch screen's 800 x 600 top-level window that the forms use: its global layers (a layered
// layout of its own over 0,0 to 799,599, above the toolbars and every form), the refresh of the help path and
// the shell's requests (power-down, restarts, a tab of another screen, notices for the south toolbar), which
// this base ignores. Requests arrive as signals connected to the window's own slots, so a placement always runs
// on the GUI thread in signal order. The shell's window derives from it. GUI thread.
class cFormWindow : public QWidget
{
    Q_OBJECT

public:
    explicit cFormWindow(QWidget* parent = nullptr);
    // Takes its pages down while the window and its layers still stand (see the source).
    ~cFormWindow() override;

    void RequestAddToLayer(sLayeredWidgetDetail detail) { emit AddToLayer(detail); }
    void RequestRemoveFromLayer(QWidget* widget) { emit RemoveFromLayer(widget); }

    // While the help is open or opening, shows the help path of the page now shown; nothing here.
    virtual void RefreshHelpPath() {}

    // 0: the full touch-screen interface; pages of other modes leave out what only the full one offers.
    virtual int GetMode() const { return 0; }
    // Power-down, restart of the program, restart of the computer: queued, so the caller and its popup return
    // first.
    virtual void ShutDown() {}
    virtual void Restart() {}
    virtual void RestartSBC() {}
    // A tab inside a screen (an eScreenState), asked for after the screen's switch was pressed.
    virtual void SetScreenState(int state) { Q_UNUSED(state); }
    // While a show is recalled, the screen switches' changes wait (the last one is shown when it ends).
    virtual void SetShowRecallBlocked(bool blocked) { Q_UNUSED(blocked); }
    // The interface's language (its locales, the current one, the change with its restart); null when the window
    // has none.
    virtual cInterfaceLanguage* GetInterfaceLanguage() const { return nullptr; }
    // A page has a notice for the user: the south toolbar shows that one is waiting.
    void ReportNotification() { emit NotificationReported(); }

    cLayeredWidgetLayout* GetLayeredLayout() const { return mLayout; }

signals:
    void AddToLayer(sLayeredWidgetDetail detail);
    void RemoveFromLayer(QWidget* widget);
    void NotificationReported();

public slots:
    // The south toolbar's help button was pressed; nothing here.
    virtual void HelpButtonPressed() {}

private slots:
    void AddingToLayer(sLayeredWidgetDetail detail);
    void RemovingFromLayer(QWidget* widget);

private:
    cLayeredWidgetLayout* mLayout;
};
