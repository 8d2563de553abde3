#pragma once

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/UserControl.h"
#include "Oru-Core/FXUnits/StateMapable.h"

#include <QMargins>
#include <QString>

#include <memory>

class cSwitchImages;
class cTextDisplay;

// The touch switch of the effect panels: a control of a fixed number of states drawn from a switch picture set,
// with an optional label. Its state is the control's position as a fraction, mapped through its state map, so it
// binds to an effect parameter through the same drivers as every continuous control: the driver reads the
// position and sends the parameter's value, and a value from the engine sets the position and so the state.
// A touch advances the state on press (or on release), or holds state 1 while touched (momentary).
// GUI thread; the position may arrive from the driver on the dispatch thread, whose state change is handed on.
class cUserControlSwitch : public cUserControl, public cStateMapable
{
    Q_OBJECT

public:
    // Without pictures: only the label is drawn.
    cUserControlSwitch(UBYTE numberOfStates, QWidget* parent);
    // As many states as the set has; the set is not owned.
    cUserControlSwitch(const cSwitchImages* images, QWidget* parent);
    ~cUserControlSwitch() override;

    UBYTE GetState() const;
    UBYTE GetNextState() const;

    // A switch ignores positions set by touch.
    void SetPosition(float position) override;
    // The position from the driver: the state follows; a changed state updates the label and is signalled.
    void StorePosition(float position) override;

    void SetMomentary(bool momentary) { mMomentary = momentary; }
    void SetAdvanceOnPress(bool advanceOnPress) { mAdvanceOnPress = advanceOnPress; }
    void SetAdvanceFromFirstStateOnly(bool firstOnly) { mAdvanceFromFirstOnly = firstOnly; }
    void SetShowNextState(bool showNextState);
    void SetImageMargins(int top, int right, int bottom, int left);
    void SetImageMargins(int horizontal, int vertical);
    QMargins GetImageMargins() const
    {
        return QMargins(mImageMargins[3], mImageMargins[0], mImageMargins[1], mImageMargins[2]);
    }

    // The label: one text for state 0 and one for the other states (an empty on text repeats the off text), in
    // copies of the styles; without a disabled style a disabled switch hides its label.
    void SetLabel(const QString& offText, const QString& onText, const sTextStyle* offStyle,
                  const sTextStyle* onStyle, const sTextStyle* disabledStyle = nullptr);
    void SetLabel(const QString& text, const sTextStyle* offStyle, const sTextStyle* onStyle,
                  const sTextStyle* disabledStyle = nullptr);
    void SetLabelText(const QString& offText, const QString& onText);
    void SetLabelText(const QString& text) { SetLabelText(text, QString()); }
    void UpdateLabel();

    const cSwitchImages* GetImages() const { return mImages; }
    cTextDisplay* GetLabel() const { return mLabel; }
    bool IsPressed() const { return mPressed; }

public slots:
    void SetState(UBYTE State);
    void AdvanceState();

signals:
    void StateChangedSignal(UBYTE NewState);
    void Pressed();
    void Released();

protected:
    virtual void SwitchHook() {}
    virtual void HandleStateChange();
    virtual void PaintState(UBYTE state);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Initialise();
    // Whether a touch only toggles the touch-and-turn attachment (and changes no state).
    bool TouchOnlyToggles() const;
    const sTextStyle* CurrentStyle() const;

    const cSwitchImages* mImages = nullptr;
    bool mAdvanceOnPress = true;
    bool mPressed = false;
    bool mMomentary = false;
    bool mAdvanceFromFirstOnly = false;
    bool mShowNextState = false;
    int mImageMargins[4] = {0, 0, 0, 0}; // top, right, bottom, left
    cTextDisplay* mLabel = nullptr;
    QString mOffText;
    QString mOnText;
    std::unique_ptr<sTextStyle> mOffStyle;
    std::unique_ptr<sTextStyle> mOnStyle;
    std::unique_ptr<sTextStyle> mDisabledStyle;
};
