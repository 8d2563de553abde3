#pragma once

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Managers/UICustomRotaryManager.h"

class cCustomRotarySelectWidget;
class cFormRows;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cSwitchWidget;

// The "Surface Prefs" page of the setup screen: the functions of the surface's two custom rotaries (edited here
// and sent to the custom rotary manager with Apply, or reloaded with Cancel), the surface displays' alternative
// view and whether they show parameter values (bound straight to the surface's "Bank Switcher Manager"), and
// which fader banks have their layers linked (through the bank switcher manager). The last three take effect at
// once. GUI thread.
class cSurfacePreferencesForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr const char* kBankSwitcherName = sConsoleObjectNames::kBankSwitcherManager;

    explicit cSurfacePreferencesForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cSurfacePreferencesForm() override;

    cCustomRotarySelectWidget* GetSelector(eCustomRotaryId id) const;
    cSwitchWidget* GetApplyButton() const;
    cSwitchWidget* GetResetButton() const;
    cListSelectionWidget* GetAltViewSelect() const;
    cSwitchWidget* GetParameterOnLCDSwitch() const;
    // The layer link switch of bank 0 (left), 1 (middle) or 2 (right).
    cSwitchWidget* GetBankLinkSwitch(int bank) const;
    cFormRows* GetRows() const { return mRows; }
    bool IsChanged() const { return mChanged; }
    bool IsValid() const { return mValid; }

public slots:
    void ApplyChanges();
    void ResetChanges();
    void SelectionChanged();
    void SelectionValidityChanged();
    void CustomRotarySettingChanged(eCustomRotaryId CustomID, sCustomRotarySetting Setting);
    void LeftBankLinkSwitchStateChanged(UBYTE State);
    void MiddleBankLinkSwitchStateChanged(UBYTE State);
    void RightBankLinkSwitchStateChanged(UBYTE State);
    void LayerLinkChanged(UBYTE Bank, bool Linked);

private:
    cOruUIManagerHolder* const mHolder;
    void CreateUI();
    void LabelBankSwitches();
    void BankLinkSwitchStateChanged(UBYTE bank, UBYTE state);
    void UpdateButtons();

    cFormRows* mRows = nullptr;
    cFormRows* mAltViewRows = nullptr;
    cCustomRotarySelectWidget* mSelectors[NUMBER_OF_CUSTOM_ROTARIES] = {};
    bool mChanged = false;
    bool mValid = true;
};
