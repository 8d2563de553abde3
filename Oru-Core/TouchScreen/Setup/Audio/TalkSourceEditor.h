#pragma once

#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Common/Channels/AudioPointTypes.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>

class cAudioRecievePoint;
class cAudioSendPoint;
class cFormRows;
class cKivCCExponentSwitcher;
class cListSelectionWidget;
class cSocket;
class cSwitchControlDriverWrapper;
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
    // Drivers.
    const char* mListDriver;
    const char* mFieldDriver;
    const char* mGainDriver;
    const char* mPhantomDriver;
    const char* mPadDriver;
    const char* mPadExponentDriver;
    const char* mSafeDriver;
};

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

    // Binds the controls named in `names` among `rows` and follows the receive point `target` number 0; the form
    // connects `SourceShown` and then calls `SendPointHasChanged` to show the routing.
    cTalkSourceEditor(cFormRows* rows, const sTalkSourceNames& names, eAudioTargetType target, QObject* parent);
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
    void LinkPreamp(bool unlink);
    void LinkSceneSafe(bool unlink);
    cAudioSendPoint* ChosenSendPoint(int kind) const;

    cFormRows* mRows;
    sTalkSourceNames mNames;
    cAudioRecievePoint* mRecievePoint = nullptr;
    QList<cSocket*> mSockets; // what the socket field offers now
    QList<cSocket*> mInputSockets;
    cSocket* mSocket = nullptr; // the socket that feeds the input now
    cSocket* mLinkedPreamp = nullptr;
    UWORD mSceneSafeParameter = 0;
    cUserControlDataRepresenter* mSocketDriver = nullptr;
    std::array<UWORD, 64> mNumberKeys{};
    std::array<QString, 64> mNumberTexts;
    sLabelTable mNumbers{nullptr, nullptr, 0};
    sLabelTable mSocketLabels{nullptr, nullptr, 0};
    cSwitchControlDriverWrapper* mSceneSafe = nullptr;
    cKivCCExponentSwitcher* mPadExponent = nullptr;
    // -1: none.
    int mApplyRight = -1;
};
