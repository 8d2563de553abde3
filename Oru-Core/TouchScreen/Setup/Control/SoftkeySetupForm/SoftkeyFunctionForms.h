#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QMetaType>
#include <QString>
#include <QWidget>

class cExternalControllerManagerBase;
class cFormBase;
class cFormRows;
class cListSelectionWidget;
class cListboxControlDriverWrapper;
class cOruUIManagerHolder;
class cRadioButtonContainer;
class cSwitchWidget;
class cUserControlDriverWrapper;
class cValueWidget;

// The small widgets of the soft-key setup page that edit the settings of one group of key functions. Each holds
// no console state: the page reads their values when it builds a setting, writes them when it loads one and resets
// them when another key is chosen. Each emits FormControlsChanged() after every change the user makes; setters do
// not emit it except through a control's own change signal (the page disconnects while it fills them). Drivers
// are named from the prefix the page gives and a fixed suffix. GUI thread.

// Whether the key's LED lights inverted.
class cInvertLEDForm : public QWidget
{
    Q_OBJECT

public:
    cInvertLEDForm(cOruUIManagerHolder* holder, QWidget* parent);

    bool IsLEDInverted() const;
    void SetLEDInverted(bool inverted);
    void Reset() { SetLEDInverted(false); }
    cSwitchWidget* GetSwitch() const;

signals:
    void FormControlsChanged();

private:
    cFormRows* mRows = nullptr;
};

// The kind of PAFL combination a key runs.
enum ePAFLComboType : UBYTE
{
    PAFL_COMBO_SEL_MIX_PAFL = 0,
    PAFL_COMBO_MIX_PAFL = 1,
    PAFL_COMBO_SEL_PAFL = 2,
};
Q_DECLARE_METATYPE(ePAFLComboType)

// The PAFL combination and the scene it recalls (0xFFFF: none).
class cSelMixPAFLComboForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr UWORD kNoScene = 0xFFFF;

    cSelMixPAFLComboForm(cOruUIManagerHolder* holder, cFormBase* owner, const QString& prefix, QWidget* parent);

    ePAFLComboType GetComboType() const;
    void SetComboType(ePAFLComboType type);
    UWORD GetScene() const;
    // 1 to 500; anything else chooses "No Scene".
    void SetScene(UWORD scene);
    void Reset();
    cListSelectionWidget* GetTypeSelect() const;
    cListSelectionWidget* GetSceneSelect() const;

signals:
    void PAFLComboTypeChanged(ePAFLComboType type);
    void FormControlsChanged();

public slots:
    void SelectedTypeChanged(int index);

private:
    cFormRows* mRows = nullptr;
};

// A gain range of wire gains (0x8000 0 dB, 256 steps a dB) from -40 dB to +10 dB, the minimum never above the
// maximum; a gain at -40 dB reads back as 0 (off).
class cMinMaxGainForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr UWORD kBottom = 0x5800;
    static constexpr UWORD kTop = 0x8A00;

    // controller: the touch-and-turn encoder the edits attach to (null: none, the edits change as dragged).
    cMinMaxGainForm(const QString& prefix, cExternalControllerManagerBase* controller, QWidget* parent);

    UWORD GetMinGain() const { return mMin <= kBottom ? 0 : mMin; }
    UWORD GetMaxGain() const { return mMax <= kBottom ? 0 : mMax; }
    void SetMinGain(UWORD gain);
    void SetMaxGain(UWORD gain);
    void Reset();
    cValueWidget* GetMinEdit() const;
    cValueWidget* GetMaxEdit() const;
    cUserControlDriverWrapper* GetMinDriver() const { return mMinDriver; }
    cUserControlDriverWrapper* GetMaxDriver() const { return mMaxDriver; }

signals:
    void MinGainChanged(UWORD gain);
    void MaxGainChanged(UWORD gain);
    void FormControlsChanged();

public slots:
    void MaxGainChanged();
    void MinGainChanged();

private:
    // A change the user made on the edit: with the touch-and-turn control attached to it, or while it is dragged
    // where there is no such control.
    bool IsUserChange(const cValueWidget* edit, bool dragged) const;

    cExternalControllerManagerBase* const mController;
    cFormRows* mRows = nullptr;
    cUserControlDriverWrapper* mMaxDriver = nullptr;
    cUserControlDriverWrapper* mMinDriver = nullptr;
    UWORD mMin = kBottom;
    UWORD mMax = kTop;
    bool mMinDragged = false;
    bool mMaxDragged = false;
};

// The FX unit of a tap-tempo key: global, or one unit (0 to 7, shown 1 to 8) and its side.
class cFXUnitSelectForm : public QWidget
{
    Q_OBJECT

public:
    cFXUnitSelectForm(cOruUIManagerHolder* holder, const QString& prefix, QWidget* parent);

    bool IsGlobal() const;
    UWORD GetSelectedFXUnit() const { return mUnit; }
    bool IsLeftSide() const;
    void SetGlobal(bool global);
    void SetSelectedFXUnit(UWORD unit);
    void SetLeftSide(bool left);
    void Reset();
    cSwitchWidget* GetButton(const char* name) const;
    cValueWidget* GetUnitEdit() const;
    QWidget* GetUnitComponent() const;

signals:
    void FormControlsChanged();

public slots:
    void ModeChanged(UBYTE index);
    void FXUnitChanged();
    void SideChanged(UBYTE index);

private:
    cFormRows* mRows = nullptr;
    cRadioButtonContainer* mModeGroup = nullptr;
    cRadioButtonContainer* mSideGroup = nullptr;
    cUserControlDriverWrapper* mUnitDriver = nullptr;
    UWORD mUnit = 0;
};
