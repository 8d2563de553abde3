#pragma once

#include "Oru-Core/Components/Controls/SwitchWidget.h"

#include <memory>

class cOruUIManagerHolder;

// The south toolbar's warning button: hidden until the event logger reports an error, then shown until it is
// pressed (it leads to the Setup screen's Diagnostics page) or the event log has been looked at. After a boot
// failure the warning stays. GUI thread; the logger's error events arrive queued.
class cWarningNotificationButtonWidget : public cSwitchWidget
{
    Q_OBJECT

public:
    explicit cWarningNotificationButtonWidget(cOruUIManagerHolder* holder, QWidget* parent);
    ~cWarningNotificationButtonWidget() override;

public slots:
    void ErrorEventSlot();
    void WarningButtonPressed();
    void OnEventLogChecked();

private:
    cOruUIManagerHolder* const mHolder;
    std::unique_ptr<cSwitchImages> mImages;
};
