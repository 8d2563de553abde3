#pragma once

#include "Common/Audio/Routing/AudioSource.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/FXUnits/FXPanelContext.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QImage>
#include <QList>
#include <QStringList>

class cAudioSendRecievePointManager;
class cAudioSendPoint;
class cFormRows;
class cFXImages;
class cFXUnit;
class cImageWidget;
class cListSelectionWidget;
class cPopupMessage;
class cSwitchWidget;
class cTextDisplay;
class cValueWidget;
struct sDataRepresenterTable;
struct sTextStyle;

// The back panel of an FX unit: its patching, and the means to change it. A patching type ("Unassigned",
// "Insert", "Mix->Return") with, for an insert, the channel whose insert point the unit takes (two mono channels
// with Dual Mono), and for Mix->Return the bus, direct output or other unit's outputs that feed it. Nothing
// changes until Apply; Cancel and every change from elsewhere bring the controls back to the unit's patching. A
// second view lists where each of the unit's eight outputs goes and can unassign them all. Covered for users
// without "Output and FX Patchbay". The routing points, the names, the rack, the pictures and the encoder are those
// of the context it is handed. GUI thread.
class cFXControlUnitBackPanelBase : public cFormBase, public cFXPanelContextCarrier, public cNameChangeListener
{
    Q_OBJECT

public:
    enum ePatchingType
    {
        PATCHING_UNASSIGNED = 0,
        PATCHING_INSERT = 1,
        PATCHING_MIX_RETURN = 2,
    };
    static constexpr int kSystemSources = 11;
    static constexpr int kInsertKinds = 9;

    cFXControlUnitBackPanelBase(const sFXPanelContext& context, QWidget* parent, cFXUnit* unit);
    ~cFXControlUnitBackPanelBase() override;

    void NameChanged(sChannelStripKey key, QString name) override;
    virtual void BackPanelHook() {}
    virtual void ApplySkin() = 0;
    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    // The sources the controls select now; (16, 0) when nothing is selected.
    sAudioSource GetSelectedSystemFXAudioSource() const;
    sAudioSource GetSelectedInsertFXAudioSource(bool dualMono, bool left) const;
    // Describes a Mix->Return source under the source list; true when it cannot be applied.
    bool SetSystemFXInputDescription(const sAudioSource& source);
    void UpdateInsertFXControls(const sAudioSource& source);
    void UpdateSystemFXControls(const sAudioSource& source);
    void ApplyNewInsertFXSendAndReturn();
    void ApplyNewSystemFX();

    cFXUnit* GetFXUnit() const { return mFXUnit; }
    const cFormRows* GetRows() const { return mRows; }
    cListSelectionWidget* GetPatchingTypeList() const;
    cListSelectionWidget* GetSystemFXChannelTypeList() const;
    cListSelectionWidget* GetInsertFXChannelTypeList() const;
    cSwitchWidget* GetApplyButton() const;
    cSwitchWidget* GetCancelButton() const;
    cSwitchWidget* GetDualMonoButton() const;
    cSwitchWidget* GetViewOutputsButton() const;
    cSwitchWidget* GetUnassignButton() const;
    cImageWidget* GetAttentionIcon() const;
    cTextDisplay* GetText(const char* row) const;
    QWidget* GetWidget(const char* row) const;
    // The numbers a representer selects: the Mix->Return source's, the insert's, and the dual-mono sides'.
    enum eNumber
    {
        NUMBER_SYSTEM = 0,
        NUMBER_INSERT = 1,
        NUMBER_LEFT = 2,
        NUMBER_RIGHT = 3,
    };
    UWORD GetNumber(eNumber number) const { return mNumbers[number]; }
    void SetNumber(eNumber number, UWORD value);
    QWidget* GetOutputsView() const { return mOutputsView; }
    const QList<cTextDisplay*>& GetOutputTexts() const { return mOutputTexts; }
    cPopupMessage* GetUnassignPopup() const { return mUnassignPopup; }

protected:
    void paintEvent(QPaintEvent* event) override;

    QImage mRearImage;
    QImage mInsertRearImage;
    QImage mExpandedRearImage;

private slots:
    void EFXUnitTypeChanged();
    void SyncState();
    void PatchingTypeChanged(int Index);
    void SystemFXChannelTypeChanged(int Index);
    void SystemFXChannelNumberChanged(UWORD Number);
    void InsertFXChannelTypeChanged(int Index);
    void InsertFXChannelNumberChanged(UWORD Number);
    void DualMonoStateChangedSignal(UBYTE State);
    void InsertFXDualMonoLeftChannelNumberChanged(UWORD Number);
    void InsertFXDualMonoRightChannelNumberChanged(UWORD Number);
    void ApplyPressed();
    void CancelPressed();
    void ViewOutputsStateChangedSignal(UBYTE State);
    void UnassignOutputsPressed();
    void MixerConfigurationChanged(bool ShowRestore);

private:
    void CreateOutputsView();
    void CreateRepresenters();
    void ShowMixReturnControls(bool shown);
    void ShowInsertControls(bool shown);
    void RelabelInsertNumbers(int index);
    void RelabelSystemNumber(int index);
    void Refresh();
    void RefreshInsert();
    void RefreshMixReturn();
    // The channel listened to for the names shown: the system source's, the insert's and the right side's.
    void ListenToNames(const sChannelStripKey& system, const sChannelStripKey& insert, const sChannelStripKey& right);
    void Describe();
    QString ChannelNameOrUnavailable(const sChannelStripKey& key) const;
    void SetLabels(eNumber number, const sDataRepresenterTable* table);
    cUserControlDataRepresenter* Representer(eNumber number) const { return mRepresenters[number]; }

    cFXUnit* mFXUnit;
    cAudioSendRecievePointManager* mPointManager;
    cFormRows* mRows = nullptr;
    sChannelStripKey mSystemSourceChannel;
    sChannelStripKey mInsertChannel;
    sChannelStripKey mRightChannel;
    bool mUpdating = false;
    cUserControlDataRepresenter* mRepresenters[4] = {};
    sLabelTable mLabelTables[4] = {};
    UWORD mNumbers[4] = {};
    bool mIgnoreReport[4] = {};
    QWidget* mOutputsView = nullptr;
    QList<cTextDisplay*> mOutputTexts;
    cPopupMessage* mUnassignPopup = nullptr;
};

// The one back panel that is built: its pictures and the colours of its texts follow the unit's effect family.
class cFXUniversalBackPanel : public cFXControlUnitBackPanelBase
{
    Q_OBJECT

public:
    // The families 0 to 33 have text styles of their own; every other family takes the default label style.
    static constexpr int kSkinnedFamilies = 34;

    cFXUniversalBackPanel(const sFXPanelContext& context, QWidget* parent, cFXUnit* unit);
    ~cFXUniversalBackPanel() override;

    void ApplySkin() override;

    // The style of the input source name, and that of the six labels and names (GetLabelRows), of a family.
    static const sTextStyle* GetInputSourceNameStyle(int family);
    static const sTextStyle* GetLabelStyle(int family);
    static QStringList GetLabelRows();
    // A family's rear picture and its insert picture; the empty slot's background for a family without them.
    static void GetRearImages(cFXImages* images, int family, QImage* rear, QImage* insertRear);
};
