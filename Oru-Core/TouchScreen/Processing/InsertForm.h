#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/UIModel/Channels/Channel.h"

#include <QList>
#include <QString>

class cAudioRecievePoint;
class cAudioSendPoint;
class cFormRows;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cPopupMessage;
class cSocket;
class cSwitchControlDriverWrapper;
class cSwitchWidget;
class cTextDisplay;
class cValueWidget;

// The "Insert" page of the processing screen: where the selected input's or mix's insert send goes (output
// sockets, I/O port outputs or a rack effect unit) and where its return comes from (input sockets, I/O port inputs
// or the same unit), with the insert's in/bypass switch and operating level. The patching is edited on the page
// and written as one record on Apply; Cancel, a channel change or a change of the channel's insert points reads
// the model back. In/bypass and the level are bound live to the "Channel Selector". A stereo channel's right half
// is its partner: each half's send has its own target, the return takes two neighbouring sockets or both outputs
// of the unit. Inputs and mixes are followed; any other channel leaves the page on the last one. GUI thread.
class cInsertForm : public cFormBase
{
    Q_OBJECT

public:
    // The send and return choices.
    enum eChoice
    {
        CHOICE_UNASSIGNED = 0,
        CHOICE_SOCKETS = 1,
        CHOICE_IO_PORT = 2,
        CHOICE_RACK_FX = 3,
    };

    explicit cInsertForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cInsertForm() override;

    cChannel* GetChannel() const { return mChannel; }
    QWidget* Widget(const char* name) const;
    cSwitchWidget* GetSwitch(const char* name) const;
    cValueWidget* GetValue(const char* name) const;
    cTextDisplay* GetText(const char* name) const;
    cListSelectionWidget* GetSendSelect() const;
    cListSelectionWidget* GetReturnSelect() const;
    cPopupMessage* GetUnassignPopup() const { return mUnassignPopup; }
    cPermissionBlockingWidget* GetGuard() const { return mGuard; }
    const QList<cSocket*>& GetSendSockets() const { return mSendSockets; }
    const QList<cSocket*>& GetReturnSockets() const { return mReturnSockets; }

    // The patching the controls describe now.
    sChannelInsertTargetAndSourcePoints CreateChannelInsertTargetAndSourcePoints() const;
    void UpdateToSendPoint();
    void UpdateToRecievePoint();

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

public slots:
    void ChangeChannel(cChannel* channel);
    void SendPointUpdated(cChannel* channel);
    void RecievePointUpdated(cChannel* channel);
    void SendTargetSelectChanged(int index);
    void ReturnSourceSelectChanged(int index);
    void SendLeftSocketViewChanged(QString text);
    void SendRightSocketViewChanged(QString text);
    void ReturnSocketViewChanged(QString text);
    void ApplyPressed();
    void CancelPressed();
    void UnassignPressed();
    void InsertInStateChanged(UBYTE state);

private:
    cOruUIManagerHolder* const mHolder;
    void MakeDrivers();
    void ConnectChannel(bool connect);
    void UpdateAssignedControls();
    void UpdateApplyCancel();
    void DisconnectValueWidgets();
    bool BeginUpdate();
    void EndUpdate(bool started);
    // Sets a selector and runs its slot once, whether or not the index changes.
    void Choose(cListSelectionWidget* select, int index);
    int SendChoice() const;
    int ReturnChoice() const;
    bool IsStereo() const { return mChannel && mChannel->IsStereo(); }
    bool IsAttached(const char* valueName) const;
    void ShowRow(const char* name, bool shown) const;
    void SetRowText(const char* name, const QString& text) const;
    void ShowSendSocket(int index, const char* socketDescription, cAudioSendPoint*& shown, const char* description);
    cAudioRecievePoint* UnassignedTarget() const;
    cAudioSendPoint* UnassignedSource() const;
    // Every point of the insert unassigned.
    sChannelInsertTargetAndSourcePoints UnassignedPoints() const;

    cFormRows* mRows = nullptr;
    cChannel* mChannel = nullptr;
    cAudioSendPoint* mLeftSendPoint = nullptr;
    cAudioSendPoint* mRightSendPoint = nullptr;
    cAudioRecievePoint* mReturnPoint = nullptr;
    QList<cSocket*> mSendSockets;
    QList<cSocket*> mReturnSockets;
    cSwitchControlDriverWrapper* mInSwitch = nullptr;
    cSwitchControlDriverWrapper* mHighLevel = nullptr;
    cSwitchControlDriverWrapper* mLowLevel = nullptr;
    cUserControlDataRepresenter* mSendLeft = nullptr;
    cUserControlDataRepresenter* mSendRight = nullptr;
    cAudioSendPoint* mSendLeftShown = nullptr;
    cAudioSendPoint* mSendRightShown = nullptr;
    cAudioSendPoint* mSendLeftSecondShown = nullptr;
    cUserControlDataRepresenter* mReturn = nullptr;
    cAudioRecievePoint* mReturnShown = nullptr;
    cAudioRecievePoint* mReturnSecondShown = nullptr;
    bool mBusy = true;
    cPopupMessage* mUnassignPopup = nullptr;
    cPermissionBlockingWidget* mGuard = nullptr;
    // The label tables the three values step through now.
    sLabelTable mSendTable{};
    sLabelTable mReturnTable{};
};
