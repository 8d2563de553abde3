#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QDialog>
#include <QList>

class QWidget;
class cChannelBankWidget;
class cCopyPasteResetSimForm;
class cOruSurface;
class cOruUIManagerHolder;
class cProcessingSimForm;
class cRadioButtonContainer;
class cRotaryFunctionSelectForm;
class cSafesFreezeGEQFlipForm;
class cSoftKeysSimForm;
class cSwitchControlDriverWrapper;
class cSwitchWidget;
class cTouchScreenSimForm;

// The surface simulator: a software copy of the control surface drawn around the touch screen, so that the
// console can be played with a mouse. It holds no surface logic: every simulated control is a network object of
// its own linked by name to the object the surface's drivers own for the real control, so it runs beside the
// board drivers and both feed and follow the same surface objects. It hosts the fader banks (one shown at a
// time, chosen by the bank keys), the processing section, the soft keys, copy/paste/reset, the rotary function
// keys, the safes/freeze/GEQ-flip keys, the keys beside the touch screen and the talk key.
//
// Without a surface (its drivers never started) it shows its forms and the touch screen and makes no links of
// its own. GUI thread; it takes the registry lock while it makes network objects.
class cSurfaceGUIDialog : public QDialog
{
    Q_OBJECT

public:
    // holder: the managers' holder whose assignments, channels and pictures the simulated surface shows (null:
    // none); touchScreen: the touch-screen window, moved into the simulator (null: the place stays empty);
    // surface: the control surface, or null.
    cSurfaceGUIDialog(cOruUIManagerHolder* holder, QWidget* touchScreen, cOruSurface* surface,
                      QWidget* parent = nullptr);
    ~cSurfaceGUIDialog() override;

    // Takes the simulated surface down while the managers and the channel model its strips read still stand:
    // every form, bank, key and panel goes with its drivers and links, under the registry lock. The touch screen
    // stays in its place; the window is left a plain surface that paints nothing from the model. Runs once (the
    // destructor runs it too).
    void TearDown();

    const QList<cChannelBankWidget*>& GetBankWidgets() const { return mBanks; }
    const QList<cSwitchWidget*>& GetBankSwitches() const { return mBankSwitches; }
    cProcessingSimForm* GetProcessingForm() const { return mProcessing; }
    cSoftKeysSimForm* GetSoftKeysForm(int form) const { return form == 0 ? mSoftKeys1 : mSoftKeys2; }
    QWidget* GetTouchScreenHolder() const { return mTouchScreenHolder; }

private slots:
    void SelectedBankSwitchChanged(UBYTE index);

private:
    void BuildForms(cOruUIManagerHolder* holder, cOruSurface* surface);
    void BuildBanks(cOruUIManagerHolder* holder, cOruSurface* surface);
    void BuildTalk();

    QList<cChannelBankWidget*> mBanks;
    QList<cSwitchWidget*> mBankSwitches;
    cRadioButtonContainer* mBankGroup = nullptr;
    cSwitchControlDriverWrapper* mTalk = nullptr;
    // The simulated surface's ground (the parent of its forms) and, beside it, the touch screen's holder.
    QWidget* mSurfaceArea = nullptr;
    QWidget* mTouchScreenHolder = nullptr;
    QWidget* mBankHolder = nullptr;
    QWidget* mBankSwitchesPanel = nullptr;
    QWidget* mTalkForm = nullptr;
    cTouchScreenSimForm* mTFTSim = nullptr;
    cProcessingSimForm* mProcessing = nullptr;
    cSoftKeysSimForm* mSoftKeys1 = nullptr;
    cSoftKeysSimForm* mSoftKeys2 = nullptr;
    cRotaryFunctionSelectForm* mRotaryFunctions = nullptr;
    cCopyPasteResetSimForm* mCopyPasteReset = nullptr;
    cSafesFreezeGEQFlipForm* mSafesFreezeFlip = nullptr;
    bool mTornDown = false;
};
