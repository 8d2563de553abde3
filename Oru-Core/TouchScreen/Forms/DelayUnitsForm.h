#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"

class cFormRows;
class cLabeledComponent;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cUserControlDriverWrapper;
class cValueWidget;

// The small settings form of the delay pages' and the PAFL page's context menu: the unit in which delay times
// are shown (milliseconds, metres, feet or samples) and the air temperature that turns times into distances,
// bound to the mixer's "Delay Settings" so that every page and unit shows the same choice. Each page edits its
// own unit (input, mix or PAFL); the input and mix pages show the other one's unit too, disabled. The temperature
// can be set only for metres and feet. GUI thread.
class cDelayUnitsForm : public cFormBase
{
    Q_OBJECT

public:
    enum eKind
    {
        KIND_INPUT = 0,
        KIND_MIX = 1,
        KIND_PAFL = 2,
    };
    // The "Delay Settings" parameters.
    static constexpr UWORD kInputUnits = sDelaySettingsParameters::P_INPUT_UNITS;
    static constexpr UWORD kMixUnits = sDelaySettingsParameters::P_MIX_UNITS;
    static constexpr UWORD kPAFLUnits = sDelaySettingsParameters::P_PAFL_UNITS;
    static constexpr UWORD kTemperature = sDelaySettingsParameters::P_TEMPERATURE;

    cDelayUnitsForm(cOruUIManagerHolder* holder, int kind, QWidget* parent);
    ~cDelayUnitsForm() override;

    // The display format type of a unit's row (0 to 3): 9 ms, 11 m, 10 ft, 8 samples; -1 for another row.
    static int UnitFormatType(int index);

    cListSelectionWidget* GetInputUnits() const;
    cListSelectionWidget* GetOtherUnits() const;
    cValueWidget* GetTemperature() const;
    cLabeledComponent* GetInputUnitsComponent() const;
    cLabeledComponent* GetOtherUnitsComponent() const;

signals:
    void DelayUnitsChanged(UBYTE Units);
    void TemperatureChanged(float Celsius);

public slots:
    void DelayUnitsComboChanged(int Index);
    void TemperatureFieldChanged();

private:
    int mKind;
    cFormRows* mRows = nullptr;
    cUserControlDriverWrapper* mTemperatureDriver = nullptr;
};
