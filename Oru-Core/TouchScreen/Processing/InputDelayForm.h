#pragma once

#include "Oru-Core/TouchScreen/Processing/DelayPage.h"

// The delay page of the input channels: a field for each input channel in use (one for a stereo pair), on the
// tabs "Inputs 1-24" and "Inputs 25-48" in rows of eight, each bound to "Delay, Input Channel %02d -
// Intermediate"; the selected input's tab is shown and its field takes the touch-and-turn encoder. Rebuilt on
// every input configuration change, keeping the selected channel. GUI thread.
class cInputDelayForm : public cDelayPage
{
    Q_OBJECT

public:
    static constexpr int kChannelsPerTab = 24;
    static constexpr int kFieldsPerRow = 8;

    explicit cInputDelayForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cInputDelayForm() override;

public slots:
    void InputConfigurationChanged();

protected:
    bool TakesChannel(const cChannel* channel) const override;
    eUserPermissions PermissionOf(const cChannel* channel) const override;
    cTab* TabOf(const cChannel* channel) const override;

private:
    void CreateFields();
};
