#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QString>
#include <QWidget>

#include <vector>

class cCustomMIDIForm;
class cFormBase;
class cFormRows;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cSwitchWidget;

// The soft-key sub-forms for scenes and MIDI strings, on the pattern of SoftkeyFunctionForms.h. GUI thread.

// The scene a scene-recall key recalls, 1 to 500.
class cPatchSelectForm : public QWidget
{
    Q_OBJECT

public:
    cPatchSelectForm(cOruUIManagerHolder* holder, const QString& prefix, cFormBase* owner, QWidget* parent);

    UWORD GetSelectedPatch() const { return mSelectedPatch; }
    // 1 to 500; anything else is logged and changes nothing.
    void SetSelectedPatch(UWORD scene);
    void Reset() { SetSelectedPatch(1); }
    cListSelectionWidget* GetPatchSelect() const;

signals:
    void FormControlsChanged();

public slots:
    void SelectedPatchChanged();

private:
    cFormRows* mRows = nullptr;
    UWORD mSelectedPatch = 1;
};

// The increment after a scene go.
enum eIncrementMode : UBYTE
{
    INCREMENT_NONE = 0,
    INCREMENT_AUTO = 2,
};

// Whether a scene key goes, steps to the next or steps to the previous scene; a go may step on by itself.
class cSceneNextPreviousGoForm : public QWidget
{
    Q_OBJECT

public:
    enum eMode
    {
        MODE_GO = 0,
        MODE_NEXT = 1,
        MODE_PREVIOUS = 2,
    };

    cSceneNextPreviousGoForm(cOruUIManagerHolder* holder, cFormBase* owner, QWidget* parent);

    int GetMode() const;
    void SetMode(int mode);
    eIncrementMode GetIncrementMode() const;
    // 0 or 2; any other value is logged and changes nothing.
    void SetIncrementMode(eIncrementMode mode);
    void Reset();
    cListSelectionWidget* GetModeSelect() const;
    cSwitchWidget* GetAutoIncrementSwitch() const;

signals:
    void FormControlsChanged();

public slots:
    void ModeChanged(int mode);

private:
    void ShowAutoIncrement(int mode);

    cFormRows* mRows = nullptr;
};

// The press and release MIDI strings of a custom MIDI key.
class cCustomMIDISoftkeyForm : public QWidget
{
    Q_OBJECT

public:
    cCustomMIDISoftkeyForm(cOruUIManagerHolder* holder, cFormBase* owner, QWidget* parent);

    void GetPressMIDIString(std::vector<UBYTE>& bytes, UBYTE count) const;
    void GetReleaseMIDIString(std::vector<UBYTE>& bytes, UBYTE count) const;
    void SetPressMIDIString(const std::vector<UBYTE>& bytes);
    void SetReleaseMIDIString(const std::vector<UBYTE>& bytes);
    void Clear();
    cCustomMIDIForm* GetPressBox() const { return mPress; }
    cCustomMIDIForm* GetReleaseBox() const { return mRelease; }

signals:
    void FormControlsChanged();

private:
    cFormRows* mRows = nullptr;
    cCustomMIDIForm* mPress = nullptr;
    cCustomMIDIForm* mRelease = nullptr;
};
