#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <QList>
#include <QString>

#include <array>

class cAudioRecievePoint;
class cAudioSendPoint;
class cDelayUnitsForm;
class cFormRows;
class cKivCCExponentSwitcher;
class cListSelectionWidget;
class cPermissionBlockingWidget;
class cSocket;
class cSouthToolbarContextMenu;
class cStyledPanel;
class cSwitchControlDriverWrapper;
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
    // The source kinds of the external input, as the source list orders them.
    enum eSourceKind : UBYTE
    {
        SOURCE_KIND_NONE = 0,
        SOURCE_KIND_INPUT_SOCKET = 1,
        SOURCE_KIND_IO_PORT = 2,
        SOURCE_KIND_FX = 3,
        SOURCE_KIND_USB = 4,
        SOURCE_KIND_UNKNOWN = 255,
    };
    // What the routing of the external input shows as: the source kind and the socket field's value (-1: a
    // socket that the offered list does not hold).
    struct sExpected
    {
        UBYTE mKind;
        int mValue;
    };

    explicit cPAFLForm(QWidget* parent = nullptr);
    ~cPAFLForm() override;

    QWidget* Widget(const char* name) const;
    cSwitchWidget* GetSwitch(const char* name) const;
    cValueWidget* GetValue(const char* name) const;
    cStyledPanel* GetPanel(const char* name) const;
    cListSelectionWidget* GetSourceList() const;
    cUserControlDataRepresenter* GetSocketDriver() const { return mSocketDriver; }
    cUserControlDriverWrapper* GetDelayDriver() const;
    cAudioRecievePoint* GetRecievePoint() const { return mRecievePoint; }
    cSocket* GetSourceSocket() const { return mSocket; }
    cPermissionBlockingWidget* GetBlocker() const { return mBlocker; }
    cSouthToolbarContextMenu* GetDelayUnitsMenu() const { return mContextMenu; }
    cDelayUnitsForm* GetDelayUnitsForm() const { return mDelayUnits; }
    // The main-mix columns as built: their names, and the left and right fields of each.
    QStringList GetMainColumnNames() const;
    QList<cValueWidget*> GetMainFields(bool right) const;
    sExpected ExpectedSource() const;

    // The speed of sound in m/s at an air temperature in degrees Celsius.
    static double SpeedOfSound(float celsius);

public slots:
    void MixerConfigurationChanged();
    void ExtIpSocketTypeComboChanged(int index);
    void ExtIpSocketTextfieldChanged();
    void ExtIpApplyPressed();
    void ExtIpCancelPressed();
    void ExtIpSendPointHasChanged();
    void DelayUnitsChanged(UBYTE index);
    void SetTemperature(float celsius);

private:
    void MakeSourceControls();
    void MakePadExponentSwitcher();
    void MakeDelayUnitsMenu();
    void LinkDelays();
    void LinkMeter();
    void UpdateExtIpSource(cAudioSendPoint* point);
    void ValidateExtIp();
    void LinkPreamp(bool unlink);
    void LinkSceneSafe(bool unlink);
    int PositionOf(cSocket* socket) const;
    cAudioSendPoint* ChosenSendPoint(int kind) const;

    cFormRows* mRows = nullptr;
    QWidget* mMainsHolder = nullptr;
    QList<cFormRows*> mMainColumns;
    cAudioRecievePoint* mRecievePoint = nullptr;
    QList<cSocket*> mSockets; // what the socket field offers now
    QList<cSocket*> mInputSockets;
    cSocket* mSocket = nullptr; // the socket that feeds the external input now
    cSocket* mLinkedPreamp = nullptr;
    UWORD mSceneSafeParameter = 0;
    cUserControlDataRepresenter* mSocketDriver = nullptr;
    std::array<UWORD, 64> mNumberKeys{};
    std::array<QString, 64> mNumberTexts;
    sLabelTable mNumbers{nullptr, nullptr, 0};
    sLabelTable mSocketLabels{nullptr, nullptr, 0};
    cSwitchControlDriverWrapper* mSceneSafe = nullptr;
    cKivCCExponentSwitcher* mPadExponent = nullptr;
    cSouthToolbarContextMenu* mContextMenu = nullptr;
    cDelayUnitsForm* mDelayUnits = nullptr;
    cPermissionBlockingWidget* mBlocker = nullptr;
};
