#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"

#include <QByteArray>
#include <QObject>

#include <array>

class cChannel;
class cEQUserControlVisibilityManager;
class cFormRows;
class cOruUIManagerHolder;
class cParametricWidget;
class cStereoReadyMeterContainer;
class cSwitchWidget;
class cUserControlVisibilityDriver;
class cValueWidget;
class QWidget;

// The parametric EQ of one effect unit's FX return, edited in the rack page's
// popup: IN and SEL, the four bands as fields (frequency, width, gain) with the
// two shelf switches, or the graph, and the output meter. Every control is
// bound to the return's EQ intermediate. GUI thread; the visibility drivers are
// made and deleted under the registry lock.
class cFXPEQObject : public QObject
{
public:
    static constexpr int kBands = 4;

    cFXPEQObject(cOruUIManagerHolder* holder, QWidget* parent, UBYTE unit);
    ~cFXPEQObject() override;

    // Shows IN, SEL and the meter, and the graph or the band controls.
    void Show(bool graphMode);
    void SetGraphMode(bool graphMode);
    void Hide();
    // Lets the touch-and-turn encoder go of any field of the block.
    void DisconnectTouchTurn();

    UBYTE GetUnit() const { return mUnit; }
    const QByteArray& GetName() const { return mName; }
    cChannel* GetReturnChannel() const { return mReturnChannel; }
    cParametricWidget* GetGraph() const;
    cSwitchWidget* GetInSwitch() const;
    cSwitchWidget* GetSelectSwitch() const;
    cValueWidget* GetField(int band, const char* kind) const;
    QWidget* GetBandPanel(int band) const;
    cStereoReadyMeterContainer* GetMeter() const;

private:
    void CreateControls();
    void LinkControls();

    cOruUIManagerHolder* const mHolder;
    UBYTE mUnit;
    QByteArray mName;
    cChannel* mReturnChannel = nullptr;
    QWidget* mParent;
    cFormRows* mRows = nullptr;
    cParametricWidget* mGraph = nullptr;
    sLabelTable mWidthTable{nullptr, nullptr, 0};
    std::array<cEQUserControlVisibilityManager*, 2> mVisibilityManagers{};
    std::array<cUserControlVisibilityDriver*, 2> mVisibilityDrivers{};
};
