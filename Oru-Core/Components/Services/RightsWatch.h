#pragma once

#include <QObject>

#include <functional>
#include <utility>

// Something open on the screens whose result, once applied, changes what only the logged-in user's rights allow:
// a popup, a keyboard, a question, the touch-and-turn encoder's attachment to a control. While open it is in the
// rights watch; leaving the watch is part of its close, and of its destruction.
class cRightsBound
{
public:
    cRightsBound() = default;
    cRightsBound(const cRightsBound&) = delete;
    cRightsBound& operator=(const cRightsBound&) = delete;
    virtual ~cRightsBound();

    // The state it was opened under has gone (another user, a right given or withdrawn, or, for one that edits
    // the selected channel, another channel): it closes without applying anything.
    virtual void CloseOnRightsChange() = 0;
};

// Keeps what was opened under one state of the console from acting in another. Every popup, keyboard, question
// and encoder attachment enters the watch when it opens and leaves it when it closes; when the logged-in user or
// one of the user's rights changes, every one in the watch is closed, and when the selected channel changes,
// every one that edits the selected channel. What follows the new state instead (as the name and colour popup
// follows the selected channel) enters the watch for the user and the rights only; what may not close (the login
// page's own questions, which make the change) does not enter it.
//
// The sources are the user-profile manager (installed with the blocking permissions: CurrentUserChanged(UWORD) and
// PermissionChanged(bool,eUserPermissions)) and the managers' holder (ChannelChanged(cChannel*)); a change made on
// the dispatch thread reaches the watch queued, so every commit still checks the right at the moment it is applied.
// GUI thread.
class cRightsWatch
{
public:
    enum eScope
    {
        // Closed when the user or a right changes.
        SCOPE_RIGHTS,
        // Also closed when the selected channel changes.
        SCOPE_RIGHTS_AND_CHANNEL,
    };

    cRightsWatch() = delete;

    // Entering again only changes the scope.
    static void Opened(cRightsBound* item, eScope scope = SCOPE_RIGHTS);
    static void Closed(const cRightsBound* item);
    static bool IsOpen(const cRightsBound* item);
    static int GetOpenCount();

    // Close every item in the watch (the user or a right changed), or every one that edits the selected channel.
    static void CloseAll();
    static void CloseChannelBound();

    // source: emits CurrentUserChanged(UWORD) and PermissionChanged(bool,eUserPermissions) (either may be missing).
    static void WatchRights(QObject* source);
    // source: emits ChannelChanged(cChannel*).
    static void WatchSelectedChannel(QObject* source);
    static void Unwatch(const QObject* source);
};

// The watch's part of a widget a page places on its layers itself: the page tells it when the widget opens and
// closes, and gives the close that a change of user, right or channel runs.
class cRightsBoundClose : public cRightsBound
{
public:
    explicit cRightsBoundClose(std::function<void()> close)
        : mClose(std::move(close))
    {
    }

    void Opened(cRightsWatch::eScope scope = cRightsWatch::SCOPE_RIGHTS) { cRightsWatch::Opened(this, scope); }
    void Closed() { cRightsWatch::Closed(this); }
    bool IsOpen() const { return cRightsWatch::IsOpen(this); }
    void CloseOnRightsChange() override
    {
        if (mClose)
        {
            mClose();
        }
    }

private:
    std::function<void()> mClose;
};

// The watch's receiver of the sources' signals (lives on the GUI thread). Not for use elsewhere.
class cRightsWatchRelay : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    void RightsChanged();
    void SelectedChannelChanged();
};
