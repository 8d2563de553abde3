#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Common/Shared/UserProfile.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <QList>

#include <array>

class cBlockingWidget;
class cFormRows;
class cGangAttributeAssignmentForm;
class cGangDriverQObject;
class cGangMemberAssignmentForm;
class cOruUIManagerHolder;
class cSwitchWidget;
class cTabBar;

// The page of the "Ganging" screen: a tab for each of the console's eight channel gangs and, for the gang shown,
// the editors of its members and of the settings it links. Edits stay on the page until Apply, which hands them to
// the gang's driver (sent on the next tick); Cancel reloads the gang. Leaving a gang with edits asks first. A change
// of a gang made elsewhere replaces the page's edits of that gang. GUI thread.
class cGangingForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr int kGangs = 8;
    static constexpr UBYTE kNoBlockedTab = 255;

    explicit cGangingForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cGangingForm() override;

    // For the member editor.
    bool IsChannelInOtherGang(const sChannelStripKey& key);
    QList<sChannelStripKey> GetGangMembers(UBYTE gang) const;
    UBYTE GetCurrentGang() const { return mCurrentGang; }
    void UpdateApplyResetButtons();

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    cGangDriverQObject* GetGangDriver(int gang) const { return mDrivers[gang]; }
    cGangMemberAssignmentForm* GetMemberForm() const;
    cGangAttributeAssignmentForm* GetAttributeForm() const;
    cTabBar* GetTabBar() const;
    cSwitchWidget* GetApplyButton() const;
    cSwitchWidget* GetResetButton() const;
    QWidget* GetGangFullFrame() const;
    QWidget* GetHiddenMembersFrame() const;
    cPopupMessage* GetUnsavedChangesPopup() const { return mUnsavedChangesPopup; }
    cPopupMessage* GetAlreadyInGangPopup() const { return mAlreadyInGangPopup; }
    cBlockingWidget* GetAttributeBlocker() const { return mAttributeBlocker; }
    UBYTE GetBlockedTab() const { return mBlockedTab; }
    bool HasUnappliedChanges() const;

public slots:
    void GangTabSelected(UBYTE Tab);
    void ApplyButtonPressed();
    void ResetButtonPressed();
    void InternalStateChange();
    void ExternalStateChange();
    void PermissionChanged(bool Granted, eUserPermissions Permission);

private:
    void LoadGang(UBYTE gang);
    void UpdateAttributeBlocking();
    void PerformBlockedTabChange();
    void HighlightTab(UBYTE gang);
    bool MembersChanged() const;
    bool AttributesChanged() const;

    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows;
    std::array<cGangDriverQObject*, kGangs> mDrivers{};
    UBYTE mCurrentGang = 0;
    cPopupMessage* mUnsavedChangesPopup = nullptr;
    cPopupMessage* mAlreadyInGangPopup = nullptr;
    UBYTE mBlockedTab = kNoBlockedTab;
    cBlockingWidget* mAttributeBlocker = nullptr;
    bool mInputGangingPermission = false;
    bool mMixGangingPermission = false;
};
