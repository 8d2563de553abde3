#pragma once

// Controls the binding tests and fuzz targets bind: the picture set of an endless rotary that turns 5 degrees a
// delta unit, and a radio group of three two-state buttons that announces its deletion while whole. Header only:
// includers link OruCore.

#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"

#include <QImage>

#include <memory>

inline const sRotaryImageSet& TestKnobImages()
{
    static const sRotaryImageSet images = [] {
        sRotaryImageSet set;
        set.mBaseImage = QImage(40, 40, QImage::Format_ARGB32);
        set.mBaseImage.fill(Qt::gray);
        set.mDegreesPerStep = 5;
        return set;
    }();
    return images;
}

// The group owns its buttons (40 x 20 each, unshown); Button gives one to touch.
class cThreeButtonRadioGroup : public cRadioButtonContainer
{
public:
    cThreeButtonRadioGroup()
        : cRadioButtonContainer(nullptr)
    {
        for (auto& button : mButtons)
        {
            button = std::make_unique<cSwitchWidget>(nullptr);
            button->resize(40, 20);
            AddButton(button.get());
        }
    }
    ~cThreeButtonRadioGroup() override { emit AboutToBeDeleted(); }

    cSwitchWidget* Button(int index) const { return mButtons[index].get(); }

private:
    std::unique_ptr<cSwitchWidget> mButtons[3];
};
