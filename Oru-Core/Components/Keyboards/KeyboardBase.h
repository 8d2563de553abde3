#pragma once

#include "Common/Shared/PopupButtons.h"

#include <QList>
#include <QWidget>

class cKeyboardKey;
class cSwitchWidget;

// What the three on-screen keyboards (text, hexadecimal, IP address) hold alike: their keys, their action buttons
// and the four report slots an action button's release is connected to. Each keyboard reports the result through
// its own KeyboardResult signal, which names it as the source. GUI thread.
class cKeyboardBase : public QWidget
{
    Q_OBJECT

public:
    explicit cKeyboardBase(QWidget* parent);
    ~cKeyboardBase() override;

    const QList<cKeyboardKey*>& GetKeys() const { return mKeys; }
    const QList<cSwitchWidget*>& GetActionButtons() const { return mActionButtons; }

public slots:
    // Report the result 0, 1, 2 or 3 (the action buttons' releases).
    void ReportPositiveAction();
    void ReportNegativeAction();
    void ReportNoAction();
    void ReportCustomAction();

protected:
    // The keyboard's own reporting of a result.
    virtual void Report(eMessageResult result) = 0;

    QList<cKeyboardKey*> mKeys;
    QList<cSwitchWidget*> mActionButtons;
};
