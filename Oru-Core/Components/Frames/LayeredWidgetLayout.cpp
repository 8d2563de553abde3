/*
 * Keeps the placed widgets of each layer in a list, bottom first, and makes the stacking of the
 * owner's children follow it. Adding appends an entry and restacks; a modal widget gets a shade as
 * its parent, and the shade takes its place in the stack. Removing undoes this and hides the
 * widget. A widget that is deleted drops out through its destroyed signal, which must stay
 * connected as long as an entry names it. The layout owns its items, not the widgets.
 */
#include "Oru-Core/Components/Frames/LayeredWidgetLayout.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"

#include <QWidget>
#include <QWidgetItem>

namespace
{
// The shade darkens what lies under a modal widget (black at 45%), so the popup stands out of a dark screen.
const QColor kShadeColour(0, 0, 0);
constexpr int kShadeAlpha = 115;
// Written without the prefix that SLOT() adds, as indexOfSlot expects; it must match the signature
// in the connect call.
const char* const kCloseRequestSlot = "ExternalCloseRequest(QPoint)";
} // namespace

cLayeredWidgetLayout::cLayeredWidgetLayout(QRect rect, QWidget* parent)
    : QLayout(parent)
    , mRect(rect)
{
    setSpacing(0);
    setContentsMargins(0, 0, 0, 0);
}

cLayeredWidgetLayout::~cLayeredWidgetLayout()
{
    // A shade still on a layer is a child of the owner and goes with it.
    for (QList<sEntry>& layer : mLayers)
    {
        for (sEntry& entry : layer)
        {
            // Deleting a QWidgetItem leaves its widget alone.
            delete entry.mItem;
        }
        layer.clear();
    }
}

// The first entry of the form layer counts as the base and is taken out before the new one goes
// in. Setting the same widget again hides it and places it afresh.
void cLayeredWidgetLayout::SetBaseWidget(QWidget* widget)
{
    if (!widget)
    {
        LOG_ERROR("Request to set a NULL base widget");
        return;
    }
    QList<sEntry>& base = mLayers[eUILayerForm];
    if (!base.isEmpty())
    {
        RemoveWidgetFromLayer(base.first().mDetail.mWidget);
    }
    AddWidgetToLayer({widget, mRect, eUILayerForm, false});
}

void cLayeredWidgetLayout::AddWidgetToLayer(sLayeredWidgetDetail detail)
{
    QWidget* const widget = detail.mWidget;
    if (!widget)
    {
        LOG_ERROR("Request to add a NULL widget to layer %d", static_cast<int>(detail.mLayer));
        return;
    }
    const int layer = static_cast<int>(detail.mLayer);
    if (layer < 0 || layer >= kNumberOfUILayers)
    {
        LOG_ERROR("Request to add widget to layer %d, outside 0 to %d", layer, kNumberOfUILayers - 1);
        return;
    }
    QWidget* const owner = parentWidget();
    sEntry entry;
    entry.mDetail = detail;
    QRect geometry = detail.mRect;
    if (detail.mModal)
    {
        auto* shade = new cColouredWidget(owner, kShadeColour);
        shade->SetTouchEnabled(true);
        shade->setGeometry(mRect);
        widget->setParent(shade);
        // The widget's position now counts from the shade's corner: with mRect at 0,50, a widget
        // meant for 100,150 goes to 100,100.
        geometry.translate(-mRect.topLeft());
        // The widget is known only as a QWidget, so the slot is looked up by name at run time.
        if (widget->metaObject()->indexOfSlot(kCloseRequestSlot) >= 0)
        {
            connect(shade, SIGNAL(Pressed(QPoint)), widget, SLOT(ExternalCloseRequest(QPoint)));
        }
        else
        {
            LOG_ERROR("Modal widget %s has no slot %s; a touch on its shade does nothing",
                      qPrintable(widget->objectName()), kCloseRequestSlot);
        }
        entry.mShade = shade;
        entry.mItem = new QWidgetItem(shade);
    }
    else
    {
        // A change of parent hides a widget, so one that is already the owner's child is left as
        // it is.
        if (widget->parentWidget() != owner)
        {
            widget->setParent(owner);
        }
        entry.mItem = new QWidgetItem(widget);
    }
    mLayers[layer].append(entry);
    // Unique, because a widget can stand on several layers and one call of the slot clears all its
    // entries.
    connect(widget, &QObject::destroyed, this, &cLayeredWidgetLayout::PlacedWidgetDestroyed, Qt::UniqueConnection);
    // Done before the show, so the widget first appears at its right place in the stack.
    Restack();
    // A modal widget is shown in its hidden shade and comes into sight with it: one show under the touch, so Qt
    // asks the X server once, not twice, where the pointer is for the enter and leave events.
    widget->setGeometry(geometry);
    widget->show();
    if (entry.mShade)
    {
        entry.mShade->SetAlpha(kShadeAlpha);
        entry.mShade->show();
    }
}

// Takes the widget off each layer that holds it, one entry per layer, as the break ends only the
// inner loop.
void cLayeredWidgetLayout::RemoveWidgetFromLayer(QWidget* widget)
{
    if (!widget)
    {
        return;
    }
    for (QList<sEntry>& layer : mLayers)
    {
        for (int position = 0; position < layer.size(); ++position)
        {
            if (layer[position].mDetail.mWidget != widget)
            {
                continue;
            }
            const sEntry entry = layer.takeAt(position);
            if (entry.mShade)
            {
                // The shade goes out of sight with the widget on it, one hide under the touch (one question to the
                // X server for the pointer, as above); then the widget goes back to the owner, which leaves it
                // hidden.
                entry.mShade->disconnect();
                entry.mShade->hide();
                // Must come before the delete, which would take the widget along as the shade's
                // child.
                widget->setParent(parentWidget());
                delete entry.mShade;
            }
            else
            {
                widget->hide();
            }
            delete entry.mItem;
            Restack();
            break;
        }
    }
    // An entry can remain when the widget stood twice on one layer. The connection must then stay,
    // or that entry would keep a dangling pointer once the widget is deleted.
    if (!IsPlaced(widget))
    {
        disconnect(widget, &QObject::destroyed, this, &cLayeredWidgetLayout::PlacedWidgetDestroyed);
    }
}

void cLayeredWidgetLayout::PlacedWidgetDestroyed(QObject* object)
{
    // The widget is half destroyed: only its address is compared; its shade goes once it has left the shade.
    for (QList<sEntry>& layer : mLayers)
    {
        // Backwards, so that takeAt does not shift the entries still to be checked.
        for (int position = layer.size() - 1; position >= 0; --position)
        {
            if (layer[position].mDetail.mWidget != object)
            {
                continue;
            }
            const sEntry entry = layer.takeAt(position);
            if (entry.mShade)
            {
                entry.mShade->disconnect();
                entry.mShade->hide();
                // Not deleted at once: the dying widget is still the shade's child and would be
                // deleted a second time.
                entry.mShade->deleteLater();
            }
            delete entry.mItem;
        }
    }
    // Only now that no entry names the dying widget, since Restack works on the widget of each
    // item.
    Restack();
}

QList<sLayeredWidgetDetail> cLayeredWidgetLayout::GetLayerDetails(int layer) const
{
    QList<sLayeredWidgetDetail> details;
    if (layer < 0 || layer >= kNumberOfUILayers)
    {
        return details;
    }
    for (const sEntry& entry : mLayers[layer])
    {
        details.append(entry.mDetail);
    }
    return details;
}

// Gives null for a widget that is not placed, and for one placed without a shade.
cColouredWidget* cLayeredWidgetLayout::GetShade(const QWidget* widget) const
{
    for (const QList<sEntry>& layer : mLayers)
    {
        for (const sEntry& entry : layer)
        {
            if (entry.mDetail.mWidget == widget && entry.mShade)
            {
                return entry.mShade;
            }
        }
    }
    return nullptr;
}

bool cLayeredWidgetLayout::IsPlaced(const QWidget* widget) const
{
    for (const QList<sEntry>& layer : mLayers)
    {
        for (const sEntry& entry : layer)
        {
            if (entry.mDetail.mWidget == widget)
            {
                return true;
            }
        }
    }
    return false;
}

// Works from the top down: the last entry of the highest layer is raised, and each further one
// goes under the one before. With a on layer 0 and b, c on layer 1, c is raised, b goes under c
// and a under b. stackUnder needs siblings, which holds because plain widgets and shades are both
// given the owner as parent.
void cLayeredWidgetLayout::Restack()
{
    QWidget* above = nullptr;
    for (int layer = kNumberOfUILayers - 1; layer >= 0; --layer)
    {
        const QList<sEntry>& entries = mLayers[layer];
        for (int position = entries.size() - 1; position >= 0; --position)
        {
            QWidget* const widget = entries[position].mItem->widget();
            if (above)
            {
                widget->stackUnder(above);
            }
            else
            {
                widget->raise();
            }
            above = widget;
        }
    }
}

void cLayeredWidgetLayout::addItem(QLayoutItem*)
{
    // Widgets are placed only through AddWidgetToLayer.
}

Qt::Orientations cLayeredWidgetLayout::expandingDirections() const
{
    return {};
}

QSize cLayeredWidgetLayout::minimumSize() const
{
    return mRect.size();
}

QSize cLayeredWidgetLayout::sizeHint() const
{
    return mRect.size();
}

// Counts placements, so a widget on two layers counts twice.
int cLayeredWidgetLayout::count() const
{
    int total = 0;
    for (const QList<sEntry>& layer : mLayers)
    {
        total += layer.size();
    }
    return total;
}

// Turns QLayout's flat index into a layer and a position, lowest layer first. With 1, 0 and 2
// entries, index 2 drops to 1 after layer 0, stays 1 after the empty layer and is position 1 of
// layer 2. When the index is out of range, the outputs are left unchanged.
bool cLayeredWidgetLayout::FindIndex(int index, int* layer, int* position) const
{
    if (index < 0)
    {
        return false;
    }
    for (int current = 0; current < kNumberOfUILayers; ++current)
    {
        if (index < mLayers[current].size())
        {
            *layer = current;
            *position = index;
            return true;
        }
        index -= mLayers[current].size();
    }
    return false;
}

QLayoutItem* cLayeredWidgetLayout::itemAt(int index) const
{
    int layer = 0;
    int position = 0;
    if (!FindIndex(index, &layer, &position))
    {
        return nullptr;
    }
    return mLayers[layer][position].mItem;
}

// Hands the item over to the caller, who must delete it, as QLayout's contract has it. Unlike
// RemoveWidgetFromLayer, it neither hides the widget nor takes down a shade.
QLayoutItem* cLayeredWidgetLayout::takeAt(int index)
{
    int layer = 0;
    int position = 0;
    if (!FindIndex(index, &layer, &position))
    {
        return nullptr;
    }
    const sEntry entry = mLayers[layer].takeAt(position);
    if (!IsPlaced(entry.mDetail.mWidget))
    {
        disconnect(entry.mDetail.mWidget, &QObject::destroyed, this, &cLayeredWidgetLayout::PlacedWidgetDestroyed);
    }
    return entry.mItem;
}
