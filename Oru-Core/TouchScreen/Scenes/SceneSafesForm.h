#pragma once

#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <QList>
#include <QMap>
#include <QPixmap>

class cCustomHeader;
class cFormRows;
class cImageWidget;
class cOruUIManagerHolder;
class cRadioButtonContainer;
class cSceneSafesTableModel;
class cStyledPanel;
class cSwitchWidget;
class cTableView;

// The page on which the operator decides, bank by bank, which settings a scene recall leaves alone: a column of
// bank buttons with an indicator icon each, the table of the chosen bank's channels against its kinds of safe, and
// for the Others bank a panel of switches for the safes that belong to no channel. One class serves two pages: the
// console's scene safes (mode 0, "Safe") and the recall filter of one scene (mode 1, "Block" or "Allow"), which
// the scene manager page opens for the selected scene. Every change goes at once through the page's net object to
// the linked manager. GUI thread.
class cSceneSafesForm : public cFormBase
{
    Q_OBJECT

public:
    enum eDisplayMode
    {
        DISPLAY_SCENE_SAFES = 0,
        DISPLAY_RECALL_FILTER = 1,
    };

    // holder: the managers' holder the page reaches the scenes and the console model through; netObjectName:
    // "Scene Safes Net Object" or "Recall Filters Net Object"; managerName: the manager the page mirrors ("Scene
    // safe manager" or "Scenes Page Recall Filter manager").
    cSceneSafesForm(cOruUIManagerHolder* holder, const char* netObjectName, const char* managerName,
                    eDisplayMode displayMode, QWidget* parent = nullptr);
    ~cSceneSafesForm() override;

    // Loads the scene's recall filter into the mirrored manager, names the scene in the title and shows Close.
    void ShowRecallFilter(UWORD scene);

    static UWORD GetSceneSafeNetObjectParameterForBank(eBank bank);

    bool eventFilter(QObject* watched, QEvent* event) override;

    cSceneSafesTableModel* GetModel() const { return mModel; }
    cFormRows* GetRows() const { return mRows; }
    cFormRows* GetOtherRows() const { return mOtherRows; }
    cTableView* GetTable() const { return mTable; }
    QWidget* GetOtherSafesPanel() const { return mOtherSafesPanel; }
    cStyledPanel* GetMainPanel() const { return mMainPanel; }
    const QList<cSwitchWidget*>& GetOtherSafeSwitches() const { return mOtherSafeSwitches; }
    const QList<cSwitchWidget*>& GetOtherLabelSwitches() const { return mOtherLabelSwitches; }
    // The bank buttons and their icons, in the column's order (Inputs, Mix, FX, FX Send, FX Ret, DCA, Softkeys,
    // MIDI Strips, Others).
    cSwitchWidget* GetBankButton(int position) const;
    cImageWidget* GetBankIcon(int position) const;
    QWidget* GetOtherRowIcon(int gridRow) const;

signals:
    void RequestToClose();

public slots:
    void CloseButtonPress();
    void SelectedTypeChanged(cSwitchWidget* button);
    void OtherSafesLabelSwitchPressed(int gridRow);
    void OtherSafesStateChanged(int index);
    void ToggleAllButtonPressed();
    void SetAllButtonPressed();
    void ResetAllButtonPressed();
    void SetAllOtherSafes(bool value);
    void UpdateHeaders();
    void InputSafeChanged();
    void MixSafeChanged();
    void FXSafeChanged();
    void FXSendSafeChanged();
    void FXReturnSafeChanged();
    void DCASafeChanged();
    void SoftkeySafeChanged();
    void MIDIStripSafeChanged();
    void OtherSafeChanged();

private:
    cOruUIManagerHolder* const mHolder;
    void CreateUI(eDisplayMode displayMode);
    void CreateOtherSafesPanel(eDisplayMode displayMode);
    // Shows the bank button's icon while any safe of its bank is set; refreshes the headers when it is shown.
    void UpdateBankIcon(int position);

    cFormRows* mRows = nullptr;
    cFormRows* mOtherRows = nullptr;
    QList<cFormRows*> mBankRows;
    cSceneSafesTableModel* mModel = nullptr;
    cStyledPanel* mMainPanel = nullptr;
    cTableView* mTable = nullptr;
    QWidget* mTableBorder = nullptr;
    cRadioButtonContainer* mBankButtons = nullptr;
    QList<cSwitchWidget*> mOtherSafeSwitches;
    QList<cSwitchWidget*> mOtherLabelSwitches;
    QList<QWidget*> mOtherRowIcons;
    QMap<cSwitchWidget*, QWidget*> mSwitchIcons;
    QMap<cSwitchWidget*, int> mSwitchRows;
    QWidget* mOtherSafesPanel = nullptr;
    char mNetObjectName[128] = {};
    QPixmap mIndicator;
    eDisplayMode mDisplayMode;
};
