#pragma once

#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>

class cRadioButtonContainer;
class cSwitchImages;
class cSwitchWidget;

// A row of eight colour buttons, one per backlight colour of a channel strip's display, of which exactly one is
// selected. Button i stands for colour i; its faces are painted in the colour's screen colour (darker when not
// selected) at the button size, rebuilt on every resize. GUI thread.
class cChannelColourSelectWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kColours = 8;
    static constexpr int kGap = 5;

    explicit cChannelColourSelectWidget(QWidget* parent = nullptr);
    ~cChannelColourSelectWidget() override;

    // Selects the colour's button; the change is reported by ColourSelectionChanged only.
    void SetSelectedColour(eLCDBacklightColours colour);
    // Square buttons of that height: the widget becomes 8 x height + 35 by height.
    void SetButtonHeight(int height);

    cSwitchWidget* GetButton(int index) const { return mButtons[static_cast<size_t>(index)]; }
    const QPixmap& GetSelectedFace(int index) const { return mSelectedFaces[static_cast<size_t>(index)]; }
    const QPixmap& GetUnselectedFace(int index) const { return mUnselectedFaces[static_cast<size_t>(index)]; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user touched a button.
    void UserColourSelection(eLCDBacklightColours Colour);
    // The selected button changed, by touch or by SetSelectedColour.
    void ColourSelectionChanged(eLCDBacklightColours Colour);

private slots:
    void UserRadioSelection(UBYTE Index);
    void RadioSelectionChanged(UBYTE Index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();
    QPixmap DrawButtonFace(const QColor& colour, bool selected) const;

    int mButtonWidth = 0;
    int mButtonHeight = 0;
    cRadioButtonContainer* mRadioGroup;
    std::array<cSwitchWidget*, kColours> mButtons{};
    std::array<QPixmap, kColours> mSelectedFaces;
    std::array<QPixmap, kColours> mUnselectedFaces;
    std::array<std::unique_ptr<cSwitchImages>, kColours> mImages;
};
