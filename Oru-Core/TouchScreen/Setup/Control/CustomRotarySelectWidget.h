#pragma once

#include "Oru-Core/Managers/UICustomRotaryManager.h"

#include <QWidget>

class cChannelSelectForm;
class cFormBase;
class cFormRows;
class cListSelectionWidget;
class cOruUIManagerHolder;

// The selector of one custom rotary's function on the surface preferences page: a drop-down of the functions
// ("Unused", "Direct Out", "Send Level", "HPF Frequency", "Compressor Threshold") and, while "Send Level" is
// chosen, a picker of the aux or FX send it controls. It holds an edit until the page applies or resets it.
// GUI thread.
class cCustomRotarySelectWidget : public QWidget
{
    Q_OBJECT

public:
    cCustomRotarySelectWidget(cOruUIManagerHolder* holder, eCustomRotaryId id, cFormBase* form, QWidget* parent);
    ~cCustomRotarySelectWidget() override;

    eCustomRotaryId GetId() const { return mId; }
    // Shows the setting: its function, and for a send level its channel (other functions leave the picker).
    void SetCustomRotarySetting(const sCustomRotarySetting& setting);
    // The function list's index as mode and the picker's channel.
    sCustomRotarySetting GetCustomRotarySetting() const;
    // False only for a send level without a valid channel.
    bool IsSelectionValid() const;

    cListSelectionWidget* GetFunctionList() const;
    cChannelSelectForm* GetChannelPicker() const { return mPicker; }

signals:
    void SelectionChanged();
    void SelectionValidityChanged(bool Valid);

public slots:
    void FunctionChanged(int Index);

private:
    eCustomRotaryId mId;
    cFormRows* mRows = nullptr;
    cChannelSelectForm* mPicker = nullptr;
};
