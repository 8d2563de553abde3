#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Binding/ExponentSwitcher.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/UIModel/Channels/AudioPointTypes.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>

class cAudioRecievePoint;
class cAudioSendPoint;
class cFormRows;
class cKivCCExponentSwitcher;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cSocket;
class cSwitchWidget;
class cValueWidget;

// The object and driver names of one form's talk source controls.
struct sTalkSourceNames
{
    // Widgets of the form's rows.
    const char* mList;
    const char* mFrame;
    const char* mLabel;
    const char* mField;
    const char* mDescription;
    const char* mApply;
    const char* mCancel;
    const char* mGain;
    const char* mPhantom;
    const char* mPad;
    const char* mSafe;
    // The rows shown only for a socket with a pre-amp.
    const char* mPreampRows[4];
    // The socket field's representer and the pad's exponent switcher, which the editor makes.
    const char* mFieldDriver;
    const char* mPadExponentDriver;
};

// The bindings of the rows a talk source form gives the editor: the source list lends itself to the touch-and-turn
// encoder; the gain field, the 48 V and pad switches and the pad's exponent switcher (a link row) follow the
// pre-amp of the socket that feeds the input, and the scene safe switch that socket's safe (the editor names the
// targets).
namespace TalkSourceRows
{
constexpr sFormRowBinding SourceList(const char* driver)
{
    return {FORM_DRIVER_LIST, driver, nullptr, 0, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0};
}
constexpr sFormRowBinding PreampGain(const char* driver)
{
    constexpr const sParameterDescriptor& gain = sPreAmpParameters::kGain;
    return {FORM_DRIVER_LINEAR, driver, "", 0, FORM_LINK_BOTH_WAYS, false, gain.mFormat, gain.WireMinimum(),
            gain.WireMaximum(), 0, 0, M_FORM_DRIVER_VALUE, FORM_FOLLOW_SOCKET};
}
constexpr sFormRowBinding PreampSwitch(const char* driver)
{
    return {FORM_DRIVER_SWITCH, driver, "", 0, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0, M_FORM_DRIVER_VALUE,
            FORM_FOLLOW_SOCKET};
}
constexpr sFormRow PadExponentLink(const char* name, const char* switcher)
{
    return LinkRow(name, nullptr, switcher, cKivCCExponentSwitcher::M_STATE, "", 0, FORM_LINK_FROM_TARGET, false,
                   FORM_FOLLOW_SOCKET);
}
} // namespace TalkSourceRows

// The source of a talk input as a working copy against its receive point: the kind of source (none, an input
// socket, an I/O port input, an effect output, a USB input) and which one, applied or cancelled by the user, and
// the pre-amp of the socket that feeds the input, linked to whichever socket is routed. The form owns the widgets
// (built from its rows); this object binds them. GUI thread.
class cTalkSourceEditor : public QObject
{
    Q_OBJECT

public:
    // The source kinds, as the source list orders them.
    enum eSourceKind : UBYTE
    {
        SOURCE_KIND_NONE = 0,
        SOURCE_KIND_INPUT_SOCKET = 1,
        SOURCE_KIND_IO_PORT = 2,
        SOURCE_KIND_FX = 3,
        SOURCE_KIND_USB = 4,
        SOURCE_KIND_UNKNOWN = 255,
    };
    // What the routing shows as: the source kind and the socket field's value (-1: a socket that the offered list
    // does not hold).
    struct sExpected
    {
        UBYTE mKind;
        int mValue;
    };

    // The source kinds' names as the source list shows them (null-terminated), in the order of eSourceKind.
    static const char* const kSourceNames[];

    // Serves the controls named in `names` among `rows` (bound by their rows) and follows the receive point
    // `target` number 0 among the points of the managers' holder; the form connects `SourceShown` and then calls
    // `SendPointHasChanged` to show the routing.
    cTalkSourceEditor(cOruUIManagerHolder* holder, cFormRows* rows, const sTalkSourceNames& names,
                      eAudioTargetType target, QObject* parent);
    ~cTalkSourceEditor() override;

    cListSelectionWidget* GetSourceList() const;
    cUserControlDataRepresenter* GetSocketDriver() const { return mSocketDriver; }
    cAudioRecievePoint* GetRecievePoint() const { return mRecievePoint; }
    cSocket* GetSourceSocket() const { return mSocket; }
    sExpected ExpectedSource() const;
    // The right an Apply needs, asked as it is applied (none by default).
    void SetApplyRight(eUserPermissions right) { mApplyRight = static_cast<int>(right); }

signals:
    // The routing has been shown: whether anything is routed, and whether the socket has a pre-amp.
    void SourceShown(bool routed, bool preamp);

public slots:
    void SocketTypeComboChanged(int index);
    void SocketTextfieldChanged();
    void ApplyPressed();
    void CancelPressed();
    void SendPointHasChanged();

private:
    QWidget* Widget(const char* name) const;
    cSwitchWidget* GetSwitch(const char* name) const;
    cValueWidget* GetValue(const char* name) const;
    void MakeControls();
    void MakePadExponentSwitcher();
    void UpdateSource(cAudioSendPoint* point);
    void Validate();
    // The target now of one of the rows that follow the socket.
    bool Target(const sFormRow& row, sFormRowTarget& target) const;
    cAudioSendPoint* ChosenSendPoint(int kind) const;

    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows;
    sTalkSourceNames mNames;
    cAudioRecievePoint* mRecievePoint = nullptr;
    QList<cSocket*> mSockets; // what the socket field offers now
    QList<cSocket*> mInputSockets;
    cSocket* mSocket = nullptr; // the socket that feeds the input now
    cUserControlDataRepresenter* mSocketDriver = nullptr;
    std::array<UWORD, 64> mNumberKeys{};
    std::array<QString, 64> mNumberTexts;
    sLabelTable mNumbers{nullptr, nullptr, 0};
    sLabelTable mSocketLabels{nullptr, nullptr, 0};
    cKivCCExponentSwitcher* mPadExponent = nullptr;
    // -1: none.
    int mApplyRight = -1;
};
