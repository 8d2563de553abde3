#pragma once

#include "Oru-Core/FXUnits/FXControlUnitBase.h"

#include <array>

class cFormRows;
class cFXLibraryScroller;
class cMeterWidget;
class cRadioButtonContainer;
class cSwitchWidget;
class cTextDisplay;
class cValueWidget;

// The generic effect panel, for the programs without a panel of their own: all 48 parameters of the loaded
// program on two pages of 24, each a number, a value control bound to the engine's parameter in the parameter's
// format, and the parameter's name; the library scroller, the program's two names, the unit's eight output meters
// and its two tap meters with their lamps. A parameter the program fixes is given its value and kept off the
// touch-and-turn encoder. The layout and the bindings are rows of one table. GUI thread.
class cTestFXControlUnit : public cFXControlUnitBase
{
    Q_OBJECT

public:
    static constexpr int kParameters = 48;
    static constexpr int kPerPage = 24;

    cTestFXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent, cFXUnit* unit);
    ~cTestFXControlUnit() override;

    // Names, formats and the encoder's blocking follow the new program; links and driver kinds stay.
    void ProgramTypeRefresh() override;

    cValueWidget* GetValueControl(int parameter) const;
    cTextDisplay* GetParameterName(int parameter) const;
    cUserControlDriverWrapper* GetParameterDriver(int parameter) const;
    QWidget* GetPage(int page) const;
    cSwitchWidget* GetPageSwitch(int page) const;
    cTextDisplay* GetProgramNameDisplay() const;
    cTextDisplay* GetTypeNameDisplay() const;
    cFXLibraryScroller* GetLibraryScroller() const { return mLibraryScroller; }
    cMeterWidget* GetOutputMeter(int output) const;
    cMeterWidget* GetTapMeter(int side) const;
    cMeterWidget* GetTapLamp(int side) const;
    const cFormRows* GetRows() const { return mRows; }

public slots:
    void SetParamPageVisible(UBYTE Page);

private:
    void ReadProgram(bool postFixedValues);

    cFormRows* mRows = nullptr;
    cFXLibraryScroller* mLibraryScroller = nullptr;
    cRadioButtonContainer* mPageSelector = nullptr;
};
