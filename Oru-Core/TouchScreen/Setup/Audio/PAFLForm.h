#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/TouchScreen/Setup/Audio/TalkSourceEditor.h"

#include <QList>
#include <QString>

#include <array>

class cDelayUnitsForm;
class cFormRows;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cSocket;
class cSouthToolbarContextMenu;
class cStyledPanel;
class cSwitchWidget;
class cUserControlDriverWrapper;
class cValueWidget;

// The "PAFL" page of the setup screen: how the listen bus behaves (eight on/off options), the PFL trim and delay,
// how much of each main goes to the left and right listen bus, and the external input that can be talked into
// the bus: its source (a working copy with Apply and Cancel against the bus's receive point), the pre-amp of the
// socket that feeds it, its trim and its meter. Every control is bound to a parameter of an engine or surface
// object; the page keeps only the source being edited. Users without "Audio Settings" find it covered. GUI thread.
class cPAFLForm : public cFormBase
{
    Q_OBJECT

public:
    explicit cPAFLForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cPAFLForm() override;

    QWidget* Widget(const char* name) const;
    cSwitchWidget* GetSwitch(const char* name) const;
    cValueWidget* GetValue(const char* name) const;
    cStyledPanel* GetPanel(const char* name) const;
    cListSelectionWidget* GetSourceList() const;
    cTalkSourceEditor* GetSource() const { return mSource; }
    cUserControlDataRepresenter* GetSocketDriver() const { return mSource->GetSocketDriver(); }
    cUserControlDriverWrapper* GetDelayDriver() const;
    cAudioRecievePoint* GetRecievePoint() const { return mSource->GetRecievePoint(); }
    cSocket* GetSourceSocket() const { return mSource->GetSourceSocket(); }
    cPermissionBlockingWidget* GetBlocker() const { return mBlocker; }
    cSouthToolbarContextMenu* GetDelayUnitsMenu() const { return mContextMenu; }
    cDelayUnitsForm* GetDelayUnitsForm() const { return mDelayUnits; }
    // The main-mix columns as built: their names, and the left and right fields of each.
    QStringList GetMainColumnNames() const;
    QList<cValueWidget*> GetMainFields(bool right) const;

    // The speed of sound in m/s at an air temperature in degrees Celsius.
    static double SpeedOfSound(float celsius);

public slots:
    void MixerConfigurationChanged();
    void DelayUnitsChanged(UBYTE index);
    void SetTemperature(float celsius);

private:
    cOruUIManagerHolder* const mHolder;
    void SourceShown(bool routed, bool preamp);
    void MakeDelayUnitsMenu();
    void LinkDelays();
    void LinkMeter();
    cFormRows* mRows = nullptr;
    QWidget* mMainsHolder = nullptr;
    QList<cFormRows*> mMainColumns;
    cTalkSourceEditor* mSource = nullptr;
    cSouthToolbarContextMenu* mContextMenu = nullptr;
    cDelayUnitsForm* mDelayUnits = nullptr;
    cPermissionBlockingWidget* mBlocker = nullptr;
};
