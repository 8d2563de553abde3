#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QList>
#include <QWidget>

class cFormBase;
class cFormRows;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cSwitchWidget;
class cSwitchWidgetDriver;

// The MADI card's settings on the I/O port page, bound to "<prefix>MADI Set-up Option Card": the redundant link
// (0x1002), the input routing of the eight groups of eight inputs (0x1005, bit i set: inputs 8i+1 to 8i+8 from
// link 2), shown only while the redundant link is off, and the auxiliary BNC socket's mode (0x1003). GUI thread.
class cMADIOptionCardForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRoutingSwitches = 8;

    cMADIOptionCardForm(cOruUIManagerHolder* holder, cFormBase* host, QWidget* parent);
    ~cMADIOptionCardForm() override;

    cSwitchWidget* GetRedundantLinkSwitch() const;
    QWidget* GetInputRoutingSection() const;
    // The routing switch of inputs 8i+1 to 8i+8.
    cSwitchWidget* GetRoutingSwitch(int i) const { return mRoutingSwitches.value(i); }
    // The hidden switch whose state is the routing mask.
    cSwitchWidget* GetRoutingMaskSwitch() const;
    cListSelectionWidget* GetAuxBNCModeCombo() const;

public slots:
    void RedundantLinkSwitchStateChanged(UBYTE state);
    void InputRoutingButtonsChanged();
    void InputRoutingDummySwitchStateChanged(UBYTE mask);
    void AuxBNCModeComboChanged(int index);
    void AuxBNCModeChanged();

private:
    void BuildRoutingSwitches();

    cFormBase* mHost;
    cFormRows* mRows = nullptr;
    QList<cSwitchWidget*> mRoutingSwitches;
    cSwitchWidgetDriver* mAuxBNCModeDriver = nullptr;
};
