#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/LayeredWidgetLayout.h"

#include <QPointer>
#include <QWidget>

class cFormBase;
class cFormWindow;
class cMenuLayerHandler;

// The 800 x 600 widget that puts one form on the screen: its layered layout over 0,0 to 799,599 holds the form
// on layer 0 and the form's local widgets above it. The form places widgets only by emitting the holder's
// AddToLayer and RemoveFromLayer signals, so a placement always runs on the GUI thread in signal order. The
// window is the top-level window whose layers are the form's global layers. Created without a parent; the shell
// gives it the window's background widget when it is first shown. The form and the layout are its children.
// GUI thread.
class cFormHolder : public QWidget
{
    Q_OBJECT

public:
    cFormHolder(cFormWindow* window, cFormBase* form);
    ~cFormHolder() override;

    QSize sizeHint() const override;

    // The shell's calls, forwarded to the form.
    void ChangeMenuLayer(cMenuLayerHandler* handler, UBYTE layer);
    void FormHidden();
    void FormShown();

    cFormWindow* GetWindow() const { return mWindow; }
    cFormBase* GetForm() const { return mForm.data(); }
    cLayeredWidgetLayout* GetLayeredLayout() const { return mLayout; }

signals:
    void AddToLayer(sLayeredWidgetDetail detail);
    void RemoveFromLayer(QWidget* widget);

private slots:
    void AddingToLayer(sLayeredWidgetDetail detail);
    void RemoveingFromLayer(QWidget* widget);

private:
    cFormWindow* mWindow;
    QPointer<cFormBase> mForm;
    cLayeredWidgetLayout* mLayout;
};
