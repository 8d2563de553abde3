#pragma once

#include "Oru-Core/Components/Frames/ColouredWidget.h"

class cChannel;
class cExternalControllerInterface;
class cFaderWidget;
class cFormRows;
class cImageWidget;
class cSwitchWidget;
class cTextDisplay;
class cUserControlMeter;

// One input's column (92 x 298) on the automatic mic mixer page: its On switch, the chair and solo switches (NOM
// mode) or the priority fader (Pelmic mode), the meter of its automix gain with the speaker-off and bypassed
// pictures, and the channel's number and name. Every control is bound to the unit's "AutoMicMixer" by a driver
// named after the input; the column only lays itself out for its mode, the input's stereo pairing and the states
// the hidden switches follow (On, mute, bypass). A stereo input shows only that it cannot be controlled; the
// second channel of a pair has no column. GUI thread.
class cAMMChannelControls : public cColouredWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 92;
    static constexpr int kHeight = 298;

    // controller: the touch-and-turn encoder the column's controls attach to (null: none).
    cAMMChannelControls(cChannel* channel, cExternalControllerInterface* controller, QWidget* parent);
    ~cAMMChannelControls() override;

    // Whether the column belongs to the page on show; the column lays itself out again.
    void SetShown(bool shown);
    bool IsShown() const { return mShown; }
    // Stores the mode without laying out again (the page re-checks the columns it shows).
    void SetNOMMode(bool nom) { mNOMMode = nom; }
    bool IsNOMMode() const { return mNOMMode; }

    cChannel* GetChannel() const { return mChannel; }
    // The automixer input (the channel's index among the inputs).
    int GetInput() const { return mInput; }
    const cFormRows* GetRows() const { return mRows; }
    cSwitchWidget* GetOnSwitch() const;
    cSwitchWidget* GetChairSwitch() const;
    cSwitchWidget* GetSoloSwitch() const;
    cFaderWidget* GetPriorityFader() const;
    cUserControlMeter* GetMeter() const;
    cImageWidget* GetSpeakerOffImage() const;
    cImageWidget* GetBypassImage() const;
    cTextDisplay* GetNameText() const;
    QWidget* GetStereoText() const;

public slots:
    void CheckStereo();
    void CheckMuteVisbility();
    void BypassedChanged();
    void SetDescription();
    void CheckOn();
    void NetworkCheckOn();

private:
    bool IsOn(const char* row) const;
    void SetVisible(const char* row, bool visible) const;
    void ReleaseFader() const;

    cChannel* mChannel;
    int mInput;
    cFormRows* mRows = nullptr;
    bool mNOMMode = false;
    bool mShown = false;
};
