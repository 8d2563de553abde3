#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QList>
#include <QString>

#include <array>

class cAudioSendPoint;
struct sDataRepresenterTable;
class cChannel;
class cFormRows;
class cGlobalPreAmpOptions;
class cKivCCExponentSwitcher;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cParametricWidget;
class cPermissionBlockingWidget;
class cPopupMessage;
class cSocket;
class cSouthToolbarContextMenu;
struct sFormRow;
struct sFormRowTarget;
class cStereoReadyMeterContainer;
class cStyledPanel;
class cSwitchWidget;
class cUserControlDataRepresenter;
class cValueWidget;

// The pre-amp page of the processing screen (the Preamp tab of an input, the Ext In tab of a mix): the source
// feeding the selected channel, the pre-amp of its socket (gain, pad, 48 V, scene safe, select), trim and
// polarity with the trim meter, the input's high-pass filter with its graph, and the input's surface option
// (whether the surface's gain control works on the pre-amp or on the trim).
//
// The processing controls are rows bound once, when the page is made, to the "Channel Selector", which forwards
// them to whatever channel is selected; the surface option's rows follow the selected input and the scene safe's
// the socket that feeds the channel, and a channel change moves the meter and shows or hides the sections that
// apply. Inputs and mixes are followed; any other channel leaves
// the page on the last one.
//
// The source is chosen in a list and a number field and patched only with Apply; Cancel (or a repatch from
// elsewhere) shows the channel's real source again. While the input's option is Trim on Surface, touching the
// pre-amp's gain, pad, 48V or select asks first, since the surface's gain control then works the trim. The
// OPTIONS menu sets the option of every input at once. GUI thread.
class cPreampForm : public cFormBase, public cNameChangeListener
{
    Q_OBJECT

public:
    static constexpr const char* kPrefix = "Preamp Form";
    // The source list index that no list entry shows.
    static constexpr UBYTE kNoIndex = 255;

    // The channel's source in the page's terms: the source list index and the number field's data value.
    struct sSourceSettings
    {
        UBYTE mIndex;
        UWORD mData;
    };

    explicit cPreampForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cPreampForm() override;

    cChannel* GetChannel() const { return mChannel; }
    sSourceSettings CalculateCurrentSourceSettings() const;
    cSocket* GetLeftSocket() const { return mLeftSocket; }

    QWidget* Widget(const char* name) const;
    cSwitchWidget* GetSwitch(const char* name) const;
    cValueWidget* GetValue(const char* name) const;
    cStyledPanel* GetPanel(const char* name) const;
    cListSelectionWidget* GetSourceList(bool stereo) const;
    cParametricWidget* GetGraph() const;
    cStereoReadyMeterContainer* GetMeter() const;
    cPermissionBlockingWidget* GetPreampGuard() const { return mPreampGuard; }
    cPermissionBlockingWidget* GetHPFGuard() const { return mHPFGuard; }
    cUserControlDataRepresenter* GetSocketDriver() const { return mSocketDriver; }
    cSouthToolbarContextMenu* GetOptionsMenu() const { return mOptionsMenu; }
    cGlobalPreAmpOptions* GetGlobalOptions() const { return mGlobalOptions; }
    cPopupMessage* GetWarningPopup() const { return mWarning; }
    cPopupMessage* GetSelectPopup() const { return mSelectPopup; }
    // The mix bus chosen in the list and the number field; type 0 below list index 6.
    sChannelStripKey GetNameKey() const;
    // Whether the list and the field show something else than the channel's source.
    bool IsSelectionChanged() const;

    void FormHidden() override;
    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;
    void NameChanged(sChannelStripKey key, QString name) override;

public slots:
    void ChangeChannel(cChannel* channel);
    void ReceivePointUpdated(cChannel* channel);
    void SocketSelectChanged(int index);
    void SocketViewChanged(QString text);
    void ApplyPressed();
    void CancelPressed();
    void PreampOptionChanged(UBYTE state);
    void BlockedPopupDestroyed();
    void PermissionChanged(bool granted, eUserPermissions permission);
    void HPFGraphBandSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    cOruUIManagerHolder* const mHolder;
    void CreateOptionsMenu();
    // The lists' bus entries by the channel types' own names.
    void NameBusEntries();
    void EvaluateOptionsMenu();
    // The caption, number field and bus name of a list entry, the field at that data value.
    void ShowSelection(int index, UWORD data);
    void ShowDescription(int index);
    void UseLabels(const sDataRepresenterTable* table);
    void UpdateApplyCancel();
    void ListenToName(const sChannelStripKey& key);
    void DetachSocketField();
    cAudioSendPoint* SendPoint(int type, int number) const;
    cAudioSendPoint* SocketPoint(int position) const;
    // The filtered control's warning: its title word and question.
    void OpenWarning(QWidget* control, const QString& what, const QString& question);

    void MakeGuards();
    void MakeSourceControls();
    void MakePadExponentSwitcher();
    void ShowHPF(bool input);
    void RefreshSource();
    void ShowPreamp(bool preamp, bool input, bool unassigned);
    // The target now of a row that follows the channel (the input's option) or the socket (its scene safe).
    bool Target(const sFormRow& row, sFormRowTarget& target) const;

    cFormRows* mRows = nullptr;
    cChannel* mChannel = nullptr;
    cAudioSendPoint* mSource = nullptr;
    cSocket* mLeftSocket = nullptr;
    cSocket* mRightSocket = nullptr;
    cUserControlDataRepresenter* mSocketDriver = nullptr;
    std::array<UWORD, 64> mNumberKeys{};
    std::array<QString, 64> mNumberTexts;
    sLabelTable mNumbers{nullptr, nullptr, 0};
    sLabelTable mSocketLabels{nullptr, nullptr, 0}; // what the number field picks from now
    cKivCCExponentSwitcher* mPadExponent = nullptr;
    cPermissionBlockingWidget* mSourceGuard = nullptr;
    cPermissionBlockingWidget* mHPFGuard = nullptr;
    cPermissionBlockingWidget* mPreampGuard = nullptr;
    std::array<cPermissionBlockingWidget*, 2> mOptionGuards{};

    QList<cSocket*> mSocketList; // the sockets the number field picks from
    cAudioSendPoint* mSignalGenerator = nullptr;
    sChannelStripKey mListenedKey;
    UWORD mSelectedData = 0;
    bool mUpdating = false;
    std::array<UWORD, 1> mMonoMainKey{};
    std::array<QString, 1> mMonoMainText;

    bool mFiltering = false;
    bool mPassOneEvent = false;
    QWidget* mHeldBack = nullptr;
    cPopupMessage* mWarning = nullptr;
    cPopupMessage* mSelectPopup = nullptr;
    bool mOnePressAllowed = false;

    cSouthToolbarContextMenu* mOptionsMenu = nullptr;
    cGlobalPreAmpOptions* mGlobalOptions = nullptr;
};
