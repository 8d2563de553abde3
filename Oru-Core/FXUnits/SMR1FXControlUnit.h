#pragma once

#include "Oru-Core/FXUnits/FXControlUnitBase.h"

class cFormRows;
class cFXLibraryScroller;
class cLabeledComponent;
class cSwitchWidget;
class cValueWidget;

// The front panel of the reverb family ("Classic", "Hall", "EMT", "Room"): six main parameters always shown, and
// eighteen expert parameters shown four at a time on five pages while the Expert button is on, with a Page button
// that steps through the pages and the page's name. Each parameter is a value control with its name below it;
// a slot the loaded program leaves empty shows a disabled control without a name. Another program of the family
// relabels, re-formats and enables the controls in place, keeping expert mode and the page. The layout and the
// bindings are rows of one table. GUI thread.
class cSMR1FXControlUnit : public cFXControlUnitBase
{
    Q_OBJECT

public:
    static constexpr int kParameters = 24;
    static constexpr int kMainParameters = 6;
    static constexpr int kExpertParameters = 18;
    static constexpr UBYTE kPages = 5;
    static constexpr int kSlots = 4;

    cSMR1FXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent, cFXUnit* unit);
    ~cSMR1FXControlUnit() override;

    // Labels, formats, blocking and enabling follow the program now loaded; then the page name and what shows.
    void ProgramTypeRefresh() override;

    bool IsExpert() const { return mExpert; }
    UBYTE GetPage() const { return mPage; }
    // Parameter i's value control, its labelled group and its label.
    cValueWidget* GetValueControl(int parameter) const;
    cLabeledComponent* GetGroup(int parameter) const;
    cTextDisplay* GetLabel(int parameter) const;
    cUserControlDriverWrapper* GetDriver(int parameter) const;
    cLabeledComponent* GetPlaceholder(int slot) const;
    cSwitchWidget* GetExpertButton() const;
    cSwitchWidget* GetPageButton() const;
    cTextDisplay* GetPageName() const;
    QWidget* GetPageNameSpacer() const;
    cTextDisplay* GetProgramName() const;
    cTextDisplay* GetTitle() const { return mTitle; }
    cFXLibraryScroller* GetLibraryScroller() const { return mLibraryScroller; }
    const cFormRows* GetRows() const { return mRows; }

private slots:
    void ExpertStateChanged(UBYTE NewState);
    void PagePressed();

private:
    void UpdatePageName();
    void UpdateExpertVisibility();

    cFormRows* mRows = nullptr;
    cTextDisplay* mTitle = nullptr;
    cFXLibraryScroller* mLibraryScroller = nullptr;
    cTextDisplay* mLabels[kParameters] = {};
    bool mExpert = false;
    UBYTE mPage = 0;
};
