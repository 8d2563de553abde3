#pragma once

#include "KivNet/Core/NetObject.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Platform/PostedCalls.h"

class cFormRows;
class cOruUIManagerHolder;
class cListSelectionWidget;
class cPermissionBlockingWidget;
class cSwitchWidget;

// The small menu in the routing page's "DIR OUT SRC" context menu: the console-wide tap point of every input's
// direct output (a drop-down of seven points of the input's chain) and whether the direct outputs follow the
// channel fader and mute, all held by "Global Direct Outputs". Besides a form it is the network object "Direct
// Out Source Menu", whose parameter 0x1000 (one byte, the tap point) is linked both ways with the tap point of
// "Global Direct Outputs": the list's entries skip "Post Limiter", so an entry and the value it stands for are
// told apart here rather than by a list driver. Covered while the user lacks "Audio Settings". The list and the
// switches live on the GUI thread; messages arrive on the dispatch thread and reach the list through a queued
// call.
class cDirectOutSourceSelectMenu : public cFormBase, public cNetObject
{
    Q_OBJECT

public:
    static constexpr UWORD kSourcePoint = PARAMETER_BASE + 0;
    static constexpr int kEntries = 7;

    // holder: whose user profiles decide whether a change may be applied (null: no user, so none may).
    explicit cDirectOutSourceSelectMenu(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cDirectOutSourceSelectMenu() override;

    // The tap point of a list entry (0 to 6), -1 for another; the entry of a tap point, -1 for one not offered.
    static int SourcePointOfEntry(int entry);
    static int EntryOfSourcePoint(int point);
    // The translated text of a list entry (0 to 6), empty for another.
    static QString EntryText(int entry);

    // The text of the selected entry.
    QString GetSourceText() const;
    cListSelectionWidget* GetSourceList() const;
    cSwitchWidget* GetFollowFaderButton() const;
    cSwitchWidget* GetFollowMuteButton() const;
    cPermissionBlockingWidget* GetBlocker() const { return mBlocker; }

    void EntrypointMessage(cKivNetMessage* message) override;

signals:
    void SourcePointChanged();

public slots:
    void SourcePointComboChanged(int Index);

private:
    void ShowSourcePoint(int point);

    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows = nullptr;
    cPermissionBlockingWidget* mBlocker = nullptr;
    // The point the console holds as far as the menu knows (the one it was built with, then the last one heard): a
    // change to another one needs "Audio Settings" as it is applied.
    int mHeldPoint = -1;

private:
    // Calls from the network's threads, run on this object's thread.
    cPostedCalls* mPostedCalls = new cPostedCalls(this);
};
