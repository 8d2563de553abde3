#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/FXUnits/FXPanelContext.h"
#include "Oru-Core/FXUnits/FXUnitButton.h"

#include <array>
#include <functional>

class cColouredWidget;
class cFXControlUnitBase;
class cFXLibraryForm;
class cFXPEQObject;
class cFXRack;
class cFXRoutingLinks;
class cFXStrips;
class cFXUnit;
class cFXUniversalBackPanel;
class cNorthToolbar;
class cOruUIManagerHolder;
class cStyledPanel;
class cSwitchWidget;
class cTextDisplay;
class cUserControlDriverWrapper;
class cValueWidget;

// The touch-screen page of the effect rack: a row of eight unit buttons; for the selected unit its front panel
// (the effect panel of its program's family) or its back panel (its patching); its library below; and in the north
// toolbar the global tap tempo and the front and back panel switches. Panels are made when first needed; a
// program change refreshes a visible front panel of the same family, replaces one of another family, and deletes
// a hidden one. GUI thread.
class cFXForm : public cFormBase, public cFXUnitSelector
{
    Q_OBJECT

public:
    static constexpr int kUnits = 8;
    static constexpr int kPanelX = 5;
    static constexpr int kPanelY = 126;

    explicit cFXForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cFXForm() override;

    void SelectFXUnit(UBYTE unit, bool releaseExternalControl) override;
    void ShowBackPanel(bool back);
    // What the effect panels, the rack buttons and the back panels are handed of a screen's managers' holder: its
    // effect pictures, rack, library manager, routing points, name and colour manager, itself as the
    // configuration notifier and its touch-and-turn encoder (all null without a holder).
    static sFXPanelContext PanelContext(cOruUIManagerHolder* holder);
    // The panel factory: the effect panel of the unit's program family, handed the context.
    static cFXControlUnitBase* CreateFXControlUnit(const sFXPanelContext& context, const char* name, QWidget* parent,
                                                   cFXUnit* unit);
    // After the unit loaded another program: a hidden panel of the owner is deleted (made again when next
    // needed); a shown one is refreshed for a program of its family, else deleted and rebuilt (under the registry
    // lock, once the system builder has linked what it holds).
    static void FollowProgramChange(cFormBase* owner, cFXControlUnitBase*& panel, cFXUnit* unit,
                                    const std::function<void()>& rebuild);

    void FormShown() override;
    void FormHidden() override;
    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    UBYTE GetSelectedUnit() const { return mSelectedUnit; }
    bool IsBackPanelMode() const { return mBackPanelMode; }
    cFXUnitButton* GetUnitButton(int unit) const;
    cFXControlUnitBase* GetFrontPanel(int unit) const;
    cFXUniversalBackPanel* GetBackPanel(int unit) const;
    cFXLibraryForm* GetLibraryForm() const { return mLibraryForm; }
    cValueWidget* GetTapValueWidget() const { return mTapValueWidget; }
    cUserControlDriverWrapper* GetTapDriver() const { return mTapDriver; }
    cSwitchWidget* GetFrontPanelSwitch() const { return mFrontPanelSwitch; }
    cSwitchWidget* GetBackPanelSwitch() const { return mBackPanelSwitch; }
    cNorthToolbar* GetNorthToolbar() const { return mNorthToolbar; }
    cFXStrips* GetStrips() const { return mStrips; }
    cFXRoutingLinks* GetRoutingLinks() const { return mLinks; }
    // The strips of the selected unit show how its routing feeds it and where it goes.
    void UpdateRoutingLayout();
    // The FX return EQ popup of a unit closed, its PEQ button off.
    void ClosePEQPopup(UBYTE unit);
    cFXPEQObject* GetPEQBlock(int unit) const;
    cColouredWidget* GetPEQPopup() const { return mPEQPopup; }
    cSwitchWidget* GetPEQGraphSwitch() const { return mPEQGraphSwitch; }
    cTextDisplay* GetPEQGraphLabel() const { return mPEQGraphLabel; }
    bool IsPEQPopupShown() const { return mPEQPopupShown; }

public slots:
    void GlobalTapPressed(long TimeStamp);
    void FrontPanelButton();
    void BackPanelButton();
    void IFXDSPProgTypeChanged(cFXUnit* Unit);
    void UpdateFXPanel();
    void RecievePointUpdated(cFXUnit* Unit);
    void SendPointUpdated(cFXUnit* Unit);
    void ExpandedIOTypeChanged(cFXUnit* Unit);
    void PEQButtonPressedRequested(int unit);
    void MixerConfigurationChanged(bool ShowRestore);
    void InputConfigurationChanged();
    void PopupPEQGraphModeSwitchChanged();

private:
    void CreateInitialPanel();
    void CreatePEQPopup();
    // The selected unit's popup shown as its PEQ button says, every other unit's closed.
    void FollowPEQButtons();
    void CreateFrontPanel(UBYTE unit);
    void CreateBackPanel(UBYTE unit);
    // The panel of a unit for the current mode (null when not made yet).
    QWidget* ShownPanel(UBYTE unit) const;
    void ShowPanel(UBYTE unit);
    cFXUnit* Unit(UBYTE unit) const;

    cOruUIManagerHolder* const mHolder;
    const sFXPanelContext mPanelContext;
    cFXRack* mRack = nullptr;
    cNorthToolbar* mNorthToolbar = nullptr;
    cFXLibraryForm* mLibraryForm = nullptr;
    cFXStrips* mStrips = nullptr;
    cFXRoutingLinks* mLinks = nullptr;
    cColouredWidget* mPEQPopup = nullptr;
    cStyledPanel* mPEQPopupPanel = nullptr;
    cSwitchWidget* mPEQGraphSwitch = nullptr;
    cTextDisplay* mPEQGraphLabel = nullptr;
    std::array<cFXPEQObject*, kUnits> mPEQBlocks{};
    bool mPEQPopupShown = false;
    cStyledPanel* mUnitButtonPanel = nullptr;
    std::array<cFXUnitButton*, kUnits> mUnitButtons{};
    std::array<cFXControlUnitBase*, kUnits> mFrontPanels{};
    std::array<cFXUniversalBackPanel*, kUnits> mBackPanels{};
    UBYTE mSelectedUnit = 0;
    bool mBackPanelMode = false;
    cValueWidget* mTapValueWidget = nullptr;
    cUserControlDriverWrapper* mTapDriver = nullptr;
    cSwitchWidget* mFrontPanelSwitch = nullptr;
    cSwitchWidget* mBackPanelSwitch = nullptr;
    bool mTapArmed = false;
    long mLastTapTime = 0;
};
