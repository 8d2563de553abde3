#pragma once

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/SwitchControl.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"

#include <QColor>
#include <QString>

#include <atomic>
#include <memory>

class QTimer;
class cTextDisplay;

// The touch-screen button: a multi-state switch drawn from a shared picture set, with an optional one-line label
// on top and the touch behaviours latching, momentary, change on press or on release, press-and-hold,
// touch-only-switches-on and externally controlled. The state byte and the shown state are atomic: the switch's
// driver reads the state and sets it on the dispatch thread; every state change redraws through a queued signal
// on the GUI thread.
class cSwitchWidget : public cSwitchControlWidget
{
    Q_OBJECT
    Q_PROPERTY(QString LabelText READ GetLabelText WRITE SetLabelTextForAllStates)
    Q_PROPERTY(uint State READ GetStateProperty WRITE SetStateProperty)
    Q_PROPERTY(bool OnOff READ IsOn)

public:
    static constexpr int kPressAndHoldMs = 1000;

    explicit cSwitchWidget(QWidget* parent);
    ~cSwitchWidget() override;

    // At most 256 states (logged and refused above).
    void SetNumberOfStates(UWORD numberOfStates);
    UWORD GetNumberOfStates() const { return mNumberOfStates.load(); }

    // The picture set of a standard style from the switch style manager (values 0 to 58; CUSTOM_STYLE is logged
    // and changes nothing). The LED styles 29 to 33 make the switch momentary; the LED and button styles 34 and 35
    // colour the label.
    void SetStyle(eSwitchStyle style);
    eSwitchStyle GetStyle() const { return mStyle; }
    // A form's own picture set (not owned); the number of states becomes the set's.
    void SetImages(cSwitchImages* images);
    cSwitchImages* GetImages() const { return mImages; }
    void SetImageMargins(int horizontal, int vertical);

    // (Re)creates the label: the text while the shown state is 0 and for every other state (empty: the same
    // text), with the off, on and disabled styles (any may be null).
    void SetLabel(const QString& textOff, const QString& textOn, const sTextStyle* styleOff,
                  const sTextStyle* styleOn, const sTextStyle* styleDisabled);
    void SetLabel(const QString& text, const sTextStyle* styleOff, const sTextStyle* styleOn,
                  const sTextStyle* styleDisabled);
    // New texts for an existing label (without one: logged, and the label made with the default styles).
    void SetLabelText(const QString& textOff, const QString& textOn);
    void SetLabelOffset(int offset);
    cTextDisplay* GetLabel() const { return mLabel; }

    void SetMomentary(bool momentary) { mMomentary = momentary; }
    void SetChangeStateOnPress(bool changeOnPress) { mChangeStateOnPress = changeOnPress; }
    void SetTouchOnlySwitchesOn(bool touchOnlySwitchesOn) { mTouchOnlySwitchesOn = touchOnlySwitchesOn; }
    void SetStateControlledExternally(bool external) { mStateControlledExternally = external; }
    void SetInvertedDisplay(bool inverted);
    void SetPressAndHold(bool pressAndHold);

    bool IsMomentary() const { return mMomentary; }
    bool IsPressed() const { return mPressed; }
    UBYTE GetShownState() const { return mShownState.load(); }
    // The display state the switch paints: 2 disabled, 1 pressed, 0 up.
    cSwitchImages::eDisplayState GetDisplayState() const;
    QString GetLabelText() const;
    uint GetStateProperty() const { return GetCurrentState(); }
    void SetStateProperty(uint state) { SetState(static_cast<UBYTE>(state & 0xFF)); }
    bool IsOn() const { return GetCurrentState() != 0; }

    QSize sizeHint() const override;

    virtual void SwitchHook();

signals:
    void StateChangedSignal(UBYTE NewState);
    void Pressed();
    void Released();

public slots:
    // A state below the number of states becomes the state (a change emits StateChangedSignal); the current
    // state again does nothing; any other is logged and refused.
    void SetState(UBYTE state) override;

protected:
    virtual void EmitStateChanged();
    virtual void PaintSwitch();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void StateChangeReceived();
    void PressAndHoldTimeout();

private:
    // A text style the switch owns: a shared font entry with a colour of its own.
    struct sOwnedTextStyle
    {
        QColor mColour;
        sTextStyle mStyle;
    };

    void SetLabelTextForAllStates(const QString& text) { SetLabelText(text, text); }
    void RecomputeShownState();
    void AdvanceState();
    void FetchImages();
    void CreateLabel(const sTextStyle* styleOff, const sTextStyle* styleOn, const sTextStyle* styleDisabled);
    void UpdateLabel();
    void LayoutLabel();
    std::unique_ptr<sOwnedTextStyle> CopyStyle(const sTextStyle* style, const QColor* colour) const;
    const sTextStyle* StyleOf(const std::unique_ptr<sOwnedTextStyle>& style) const;
    bool HasLabelColours() const { return mStyle >= LED_GREEN_STYLE && mStyle <= BUTTON_ALT_STYLE; }

    std::atomic<UBYTE> mShownState{0};
    std::atomic<UWORD> mNumberOfStates{2};
    bool mChangeStateOnPress = true;
    bool mPressed = false;
    bool mStateControlledExternally = false;
    bool mInvertedDisplay = false;
    bool mMomentary = false;
    bool mTouchOnlySwitchesOn = false;
    bool mPressAndHold = false;
    QTimer* mPressAndHoldTimer = nullptr;
    eSwitchStyle mStyle = CUSTOM_STYLE;
    cSwitchImages* mImages = nullptr;
    bool mImagesPending = false;
    int mImageMarginH = 0;
    int mImageMarginV = 0;
    int mLabelOffset = 2;
    cTextDisplay* mLabel = nullptr;
    QString mLabelTextOff;
    QString mLabelTextOn;
    std::unique_ptr<sOwnedTextStyle> mLabelStyleOff;
    std::unique_ptr<sOwnedTextStyle> mLabelStyleOn;
    std::unique_ptr<sOwnedTextStyle> mLabelStyleDisabled;
};
