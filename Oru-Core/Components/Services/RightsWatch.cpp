#include "Oru-Core/Components/Services/RightsWatch.h"

#include "KivNet/Core/LogRoutines.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
struct sOpenItem
{
    cRightsBound* mItem;
    cRightsWatch::eScope mScope;
};

// Kept for the whole run: items destroyed during the program's exit still leave it.
std::vector<sOpenItem>& OpenItems()
{
    static auto* items = new std::vector<sOpenItem>;
    return *items;
}

std::vector<sOpenItem>::iterator Find(const cRightsBound* item)
{
    std::vector<sOpenItem>& items = OpenItems();
    return std::find_if(items.begin(), items.end(), [item](const sOpenItem& open) { return open.mItem == item; });
}

cRightsWatchRelay* Relay()
{
    static cRightsWatchRelay* relay = new cRightsWatchRelay;
    return relay;
}

// Closes the items in the watch of the scope (every one for SCOPE_RIGHTS): those open now, each only while it is
// still open (closing one may close or open others).
void CloseOpen(bool channelBoundOnly)
{
    std::vector<cRightsBound*> closing;
    for (const sOpenItem& open : OpenItems())
    {
        if (!channelBoundOnly || open.mScope == cRightsWatch::SCOPE_RIGHTS_AND_CHANNEL)
        {
            closing.push_back(open.mItem);
        }
    }
    for (cRightsBound* item : closing)
    {
        if (cRightsWatch::IsOpen(item))
        {
            cRightsWatch::Closed(item);
            item->CloseOnRightsChange();
        }
    }
}

void ConnectIfPresent(QObject* source, const char* signal, const char* normalised, const char* slot)
{
    if (source->metaObject()->indexOfSignal(normalised) >= 0)
    {
        QObject::connect(source, signal, Relay(), slot, Qt::UniqueConnection);
    }
}
} // namespace

cRightsBound::~cRightsBound()
{
    cRightsWatch::Closed(this);
}

void cRightsWatch::Opened(cRightsBound* item, eScope scope)
{
    if (!item)
    {
        return;
    }
    const auto found = Find(item);
    if (found != OpenItems().end())
    {
        found->mScope = scope;
        return;
    }
    OpenItems().push_back({item, scope});
}

void cRightsWatch::Closed(const cRightsBound* item)
{
    const auto found = Find(item);
    if (found != OpenItems().end())
    {
        OpenItems().erase(found);
    }
}

bool cRightsWatch::IsOpen(const cRightsBound* item)
{
    return item && Find(item) != OpenItems().end();
}

int cRightsWatch::GetOpenCount()
{
    return static_cast<int>(OpenItems().size());
}

void cRightsWatch::CloseAll()
{
    CloseOpen(false);
}

void cRightsWatch::CloseChannelBound()
{
    CloseOpen(true);
}

void cRightsWatch::WatchRights(QObject* source)
{
    if (!source)
    {
        LOG_ERROR("Request to watch the rights of a NULL source");
        return;
    }
    ConnectIfPresent(source, SIGNAL(CurrentUserChanged(UWORD)), "CurrentUserChanged(UWORD)", SLOT(RightsChanged()));
    ConnectIfPresent(source, SIGNAL(PermissionChanged(bool, eUserPermissions)),
                     "PermissionChanged(bool,eUserPermissions)", SLOT(RightsChanged()));
}

void cRightsWatch::WatchSelectedChannel(QObject* source)
{
    if (!source)
    {
        LOG_ERROR("Request to watch the selected channel of a NULL source");
        return;
    }
    ConnectIfPresent(source, SIGNAL(ChannelChanged(cChannel*)), "ChannelChanged(cChannel*)",
                     SLOT(SelectedChannelChanged()));
}

void cRightsWatch::Unwatch(const QObject* source)
{
    if (source)
    {
        QObject::disconnect(source, nullptr, Relay(), nullptr);
    }
}

void cRightsWatchRelay::RightsChanged()
{
    cRightsWatch::CloseAll();
}

void cRightsWatchRelay::SelectedChannelChanged()
{
    cRightsWatch::CloseChannelBound();
}
