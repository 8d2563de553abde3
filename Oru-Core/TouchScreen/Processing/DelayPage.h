#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/KivCCFormat.h"
#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <QList>
#include <QString>

class cChannel;
class cChannelManager;
class cDelayUnitsForm;
class cLabeledComponent;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cSouthToolbarContextMenu;
class cSwitchControlDriverWrapper;
class cSwitchWidget;
class cTab;
class cTabGroup;
class cTabWidget;
class cTextDisplay;
class cUserControlDriverWrapper;
class cValueWidget;
class QGridLayout;
class QVBoxLayout;
struct sFormRowContext;
struct sFormRowTable;

// What the input and mix delay pages share: one delay field and one bypass switch per channel in use, laid out in
// grids on the tabs of the page's own tab widget and bound to the channel's delay intermediate (the delay in
// samples at 48 kHz, and the bypass); the delays shown in the unit and with the air temperature chosen in the
// page's "SETUP" context menu; and the field of the selected channel attached to the touch-and-turn encoder while
// the page is shown, its menu closed and the user allowed to edit it. The tab widget, with every field and driver
// in it, is made anew whenever the channels in use change. GUI thread.
class cDelayPage : public cFormBase
{
    Q_OBJECT

public:
    // The delay intermediate's parameters.
    static constexpr UWORD kDelayParameter = sDelayParameters::P_DELAY;
    static constexpr UWORD kBypassParameter = sDelayParameters::P_BYPASS;

    // One channel's field.
    struct sField
    {
        cChannel* mChannel = nullptr;
        cLabeledComponent* mBlock = nullptr;
        cTextDisplay* mTypeNumber = nullptr;
        cTextDisplay* mName = nullptr;
        cValueWidget* mValue = nullptr;
        cSwitchWidget* mBypass = nullptr;
        cUserControlDriverWrapper* mDelayDriver = nullptr;
        cSwitchControlDriverWrapper* mBypassDriver = nullptr;
        cPermissionBlockingWidget* mValueGuard = nullptr;
        cPermissionBlockingWidget* mBypassGuard = nullptr;
        cTab* mTab = nullptr;
    };

    ~cDelayPage() override;

    // The display format of a delay-units index: 0 ms {9, 2, 0}, 1 m {11, 2, 0}, 2 ft {10, 2, 0}, 3 samples
    // {8, 2, 0}; another index gives milliseconds.
    static sKivCCFormat DelayUnitsFormat(int index);
    // The speed of sound in metres per second at the air temperature in degrees Celsius.
    static double SpeedOfSound(float celsius);

    cTabWidget* GetTabWidget() const { return mTabWidget; }
    const QList<sField>& GetFields() const { return mFields; }
    // The field of a channel, null for one without a field.
    const sField* FieldOf(const cChannel* channel) const;
    cChannel* GetSelectedChannel() const { return mChannel; }
    cDelayUnitsForm* GetDelayUnitsForm() const { return mDelayUnits; }
    cSouthToolbarContextMenu* GetContextMenu() const { return mContextMenu; }
    cTab* GetTab(int index) const { return index >= 0 && index < mTabs.size() ? mTabs.at(index) : nullptr; }
    // The units index and the speed of sound the fields show now.
    int GetDelayUnits() const { return mUnits; }
    double GetSpeedOfSound() const { return mSpeedOfSound; }

    void FormShown() override;

public slots:
    void ChangeChannel(cChannel* Channel);
    void DelayUnitsChanged(UBYTE Units);
    void SetTemperature(float Celsius);

protected:
    // unitsKind: the kind of the delay-units form in the context menu (cDelayUnitsForm::eKind).
    // holder: the managers' holder whose channels and selection the page follows (none without one).
    cDelayPage(cOruUIManagerHolder* holder, int unitsKind, QWidget* parent);

    // Whether the page follows a channel of this kind.
    virtual bool TakesChannel(const cChannel* channel) const = 0;
    // The permission that lets the user edit a channel's delay.
    virtual eUserPermissions PermissionOf(const cChannel* channel) const = 0;
    // The tab that holds a channel's field (null, logged by the page, when none does).
    virtual cTab* TabOf(const cChannel* channel) const = 0;

    // Deletes the tab widget with every field and driver in it and puts a new one in the page's layout.
    void NewTabWidget();
    // A tab page with its grid, its tab (labelled, named after the label) in the page's tab group.
    QGridLayout* AddTab(const QString& label);
    // Puts the tab group on the tab widget, its first tab current.
    void ShowTabs();
    // Builds one channel's field from the field table on the page, bound as the context says, guarded by the
    // permission; the field's widgets are left for the page to place in its grid.
    sField MakeField(const sFormRowTable& table, const sFormRowContext& context, QWidget* page, cChannel* channel,
                     const QString& typeNumber, eUserPermissions permission, cTab* tab);
    // The pattern context of the fields' rows: this unit's engine object prefix and the holder's encoder.
    sFormRowContext FieldContext() const;
    // The channels of the managers' holder (null without one).
    cChannelManager* Channels() const;
    // Follows the holder's selected channel from now on, starting with the one selected now.
    void FollowSelectedChannel();

    void ShowCurrentChannelTab();
    void ConnectCurrentField();
    bool MayConnectCurrentField() const;
    bool UserHasPermission(eUserPermissions permission) const;

    cOruUIManagerHolder* const mHolder;
    QList<sField> mFields;

private:
    void CreateDelayUnitsMenu(int unitsKind);

    cChannel* mChannel = nullptr;
    QVBoxLayout* mLayout;
    cTabWidget* mTabWidget = nullptr;
    cTabGroup* mTabGroup = nullptr;
    QList<cTab*> mTabs;
    cSouthToolbarContextMenu* mContextMenu = nullptr;
    cDelayUnitsForm* mDelayUnits = nullptr;
    int mUnits = 0;
    // Until the delay-units form tells the temperature: 20 degrees Celsius.
    double mSpeedOfSound;
};
