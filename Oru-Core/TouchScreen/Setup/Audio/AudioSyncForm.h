#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

class cFormRows;
class cLEDWidget;
class cLEDWidgetDriver;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;

// The "Audio Sync" page of the setup screen: where the console's audio clock comes from (its own clock, index 0,
// or the option card, index 1), bound both ways to "<prefix>Audio Clock Source", and whether the clock's PLL is
// locked, shown by an LED that follows "<prefix>PLL Locked Source". The page keeps nothing itself; users without
// the "Audio Settings" permission find it covered. GUI thread.
class cAudioSyncForm : public cFormBase
{
    Q_OBJECT

public:
    explicit cAudioSyncForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cAudioSyncForm() override;

    cListSelectionWidget* GetClockSourceList() const;
    cLEDWidget* GetLockLED() const;
    cPermissionBlockingWidget* GetBlocker() const { return mBlocker; }

private:
    cFormRows* mRows = nullptr;
    cLEDWidgetDriver* mLockDriver = nullptr;
    cPermissionBlockingWidget* mBlocker = nullptr;
};
