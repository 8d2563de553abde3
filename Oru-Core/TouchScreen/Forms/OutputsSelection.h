#pragma once

#include <QList>

class QWidget;
class cSocketWidget;

// The I/O patching page as its editing panel and its socket switches see it: the tiles of the tab shown, the
// selection they follow and extend, and what the page refreshes after a change. The page (cOutputsForm) is the
// one implementation; the panel and the switches hold it by this interface, so that they need not know the page.
class IcOutputsSelection
{
public:
    virtual ~IcOutputsSelection() = default;

    // The page itself: the parent of what the panel and the switches make.
    virtual QWidget* PageWidget() = 0;
    virtual int GetCurrentTab() const = 0;
    // The input or output tiles of a tab, in their order on the page.
    virtual const QList<cSocketWidget*>& GetTabTiles(int tab, bool inputs) const = 0;
    // The touched tile (null when none) and the whole selection, the touched tile first.
    virtual cSocketWidget* GetSelectedSocketWidget() const = 0;
    virtual const QList<cSocketWidget*>& GetSelectedSocketWidgets() const = 0;
    // The selection becomes this run of tiles (already marked selected); the socket switches follow it.
    virtual void SetSelectedRun(const QList<cSocketWidget*>& run) = 0;
    // Nothing selected any more, and everything that shows the selection emptied.
    virtual void Deselect() = 0;
    // The selected socket's description (and the INFO text) from its present patch.
    virtual void UpdateSocketDescription() = 0;
    // After the selection's patch was loaded again: the description, the patch blockers and the switches.
    virtual void SelectionReloaded() = 0;
};
