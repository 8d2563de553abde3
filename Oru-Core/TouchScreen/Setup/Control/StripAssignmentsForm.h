#pragma once

#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Managers/UIBankSwitcherManager.h"

#include <QList>
#include <QMap>

#include <array>

class cChannel;
class cFormRows;
class cOruUIManagerHolder;
class cRadioButtonContainer;
class cStripDragSourcesFrame;
class cStripLayoutManager;
class cSwitchWidget;
class cTabWidget;

// The "Strip Assign" page of the setup screen: which channel strip sits on which fader of every bank and layer of
// the surface. Strips are dragged from six source tabs onto a place of the shown bank and layer; every drop is
// applied at once through the bank-switcher manager, which sends it to the surface. Changes made elsewhere (the
// surface, a scene recall) show on the page at once. The layer buttons may follow the surface's shown layer of
// the current bank. GUI thread; the manager's listener call may come on another thread and only hands its events
// on.
class cStripAssignmentsForm : public cFormBase, public cBankConfigurationChangeListener
{
    Q_OBJECT

public:
    static constexpr int kLayers = 4;
    static constexpr int kSourceColumns = 16;
    static constexpr eBank kNoBank = static_cast<eBank>(3);

    explicit cStripAssignmentsForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cStripAssignmentsForm() override;

    void BankConfigurationChanged(const QList<sUIStripAssignmentEvent>& events) override;

    void AssignStrips(eBank bank);
    int GetBankIndexForBank(eBank bank) const;
    cStripLayoutManager* GetStripLayoutManagerForBank(eBank bank) const;
    const QList<eBank>& GetBanks() const { return mBanks; }
    eBank GetCurrentBank() const { return mCurrentBank; }
    UBYTE GetSelectedLayer(eBank bank) const;
    bool IsSyncedWithSurface() const { return mSyncLayers; }
    const QList<sUIStripAssignmentEvent>& GetUndoList() const { return mUndo; }

    cTabWidget* GetSourceTabWidget() const;
    cTabWidget* GetDestinationTabWidget() const;
    cStripDragSourcesFrame* GetSourceFrame(int tab) const { return mSourceFrames[tab]; }
    cSwitchWidget* GetBlockSelectSwitch() const;
    cSwitchWidget* GetLayerButton(int layer) const;
    cRadioButtonContainer* GetLayerRadio() const { return mLayerRadio; }
    cSwitchWidget* GetSyncSwitch() const { return mSyncSwitch; }
    QWidget* GetWillWrapFrame() const;
    QWidget* GetWillCropFrame() const;

signals:
    void BankConfigurationChangedSignal(QList<sUIStripAssignmentEvent> Events);

public slots:
    void TabChanged(UBYTE Tab);
    void LayerSelectionChanged(UBYTE Layer);
    void MixerConfigurationChanged();
    void InputConfigurationChanged();
    void FormStripAssignmentsChanged();
    void UndoStripAssignments();

private slots:
    void BankConfigurationChangedSlot(QList<sUIStripAssignmentEvent> Events);
    void SetSyncLayersWithSurfacePref(bool Value);
    void SyncLayersSwitchChanged(UBYTE State);

private:
    cOruUIManagerHolder* const mHolder;
    enum eSourceTab
    {
        SOURCE_INPUTS,
        SOURCE_FX,
        SOURCE_MIX,
        SOURCE_MONITORS,
        SOURCE_DCAS,
        SOURCE_MIDI,
        NUMBER_OF_SOURCE_TABS
    };

    void SelectBank(eBank bank);
    void ShowBankLayers(eBank bank);
    void LoadBankLayout(eBank bank);
    void CreateBankLayoutEditor(eBank bank);
    void FillSourceFrame(cStripDragSourcesFrame* frame, const QList<cChannel*>& channels);
    void FillSourceFrame(eSourceTab tab);
    void LinkLayerSelectorToBank(bool unlink);
    void BuildOptionsMenu();
    UBYTE PlacesOf(eBank bank) const;
    cUIBankSwitcherManager* Manager() const;

    cFormRows* mRows;
    std::vector<cUIBankSwitcherManager::sBankLayout> mLayout;
    QList<eBank> mBanks;
    QList<cStripLayoutManager*> mEditors;
    QMap<int, int> mBankIndex;
    QList<UBYTE> mSelectedLayers;
    eBank mCurrentBank = kNoBank;
    bool mSyncLayers = false;
    QList<sUIStripAssignmentEvent> mUndo;
    std::array<cStripDragSourcesFrame*, NUMBER_OF_SOURCE_TABS> mSourceFrames{};
    cRadioButtonContainer* mLayerRadio = nullptr;
    // The layer radio's row, which follows the bank linked now (kNoBank: none).
    cFormRows* mLayerRows = nullptr;
    eBank mLinkedBank = kNoBank;
    cSwitchWidget* mSyncSwitch = nullptr;
};
