/*
 * Holds the text, status and icon of one notification and draws them, either as an item of a
 * panel's list or on behalf of a row widget. The drawing is a static function on plain values, so
 * both ways of showing give the same picture. Status and icon change together, and the destructor
 * reports first to the panel, then to the row.
 */
#include "Oru-Core/Components/Frames/DeviceStatusNotification.h"

#include "Oru-Core/Components/Frames/DeviceStatusNotificationWrapper.h"
#include "Oru-Core/Components/Frames/DeviceStatusWidget.h"

#include <QPainter>

namespace
{
// The text starts this far in from the row's top-left corner and ends this far before the icon; the icon's
// right edge keeps the same gap from the row's right edge.
constexpr int kTextInset = 5;
constexpr int kIconGap = 15;
} // namespace

cDeviceStatusNotification::cDeviceStatusNotification(cDeviceStatusWidget* panel,
                                                     cDeviceStatusNotificationWrapper* wrapper,
                                                     cListboxWidget* listbox, const QString& text,
                                                     eDeviceStatus status)
    : cAbstractListItem(nullptr)
    , mPanel(panel)
    , mWrapper(wrapper)
    , mListbox(listbox)
    , mText(text)
    , mStatus(status)
    , mIcon(cDeviceStatusWidget::GetStatusIcon(status))
{
}

cDeviceStatusNotification::~cDeviceStatusNotification()
{
    // The panel takes the item off its lists and recomputes its status while the object still
    // exists.
    if (mPanel)
    {
        mPanel->HandleNotificationDestruction(this);
    }
    if (mWrapper)
    {
        mWrapper->ForgetNotification(this);
    }
}

QString cDeviceStatusNotification::GetDescription() const
{
    return mText;
}

void cDeviceStatusNotification::Paint(QPainter* painter, const QRect& row)
{
    PaintNotification(painter, row, mText, mIcon);
}

bool cDeviceStatusNotification::HandlePress(int)
{
    return true;
}

void cDeviceStatusNotification::SetStatus(eDeviceStatus status)
{
    // Only the stored values change here; the row's ApplyStatus asks for the repaint and the panel
    // update afterwards.
    mStatus = status;
    mIcon = cDeviceStatusWidget::GetStatusIcon(status);
}

void cDeviceStatusNotification::PaintNotification(QPainter* painter, const QRect& area, const QString& text,
                                                  const QImage& icon)
{
    if (!painter)
    {
        return;
    }
    const QRect textArea(area.left() + kTextInset, area.top() + kTextInset,
                         area.width() - icon.width() - kIconGap, area.height() - 2 * kTextInset);
    painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, text);
    if (!icon.isNull())
    {
        // In a 200 by 30 area at 0,0 an 18 by 18 icon lands at x = 200 - 15 - 18 = 167 and y = (30
        // - 18) / 2 = 6.
        const int x = area.left() + area.width() - kIconGap - icon.width();
        const int y = area.top() + (area.height() - icon.height()) / 2;
        painter->drawImage(x, y, icon);
    }
}
