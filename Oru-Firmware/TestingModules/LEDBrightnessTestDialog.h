#pragma once

#include <QDialog>

class cRotaryWidget;

// Four knobs (1 to 99) that set the brightness of the surface's four LED groups through "LED Brightness",
// one way: they send only when moved and never read the brightness back.
class cLEDBrightnessTestDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kGroups = 4;

    explicit cLEDBrightnessTestDialog(QWidget* parent);
    ~cLEDBrightnessTestDialog() override;

    cRotaryWidget* GetKnob(int group) const { return mKnobs[group]; }

private:
    cRotaryWidget* mKnobs[kGroups] = {};
};
