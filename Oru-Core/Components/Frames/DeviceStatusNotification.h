#pragma once

#include "Oru-Core/Components/Lists/AbstractListItem.h"
#include "Oru-Core/UIModel/Devices/RivloDeviceStatusDriver.h"

#include <QImage>

class cDeviceStatusWidget;
class cDeviceStatusNotificationWrapper;
class cListboxWidget;

// One notification of a device's panel: a text with a status and its icon. A persistent one is held by a row
// (its wrapper); a temporary one is a row of the panel's list. Deleting it tells its panel and its row, which
// forget it. A press on it in the list is taken by the item, so the list selects nothing. GUI thread.
class cDeviceStatusNotification : public cAbstractListItem
{
    Q_OBJECT

public:
    cDeviceStatusNotification(cDeviceStatusWidget* panel, cDeviceStatusNotificationWrapper* wrapper,
                              cListboxWidget* listbox, const QString& text, eDeviceStatus status);
    ~cDeviceStatusNotification() override;

    QString GetDescription() const override;
    // The text left in the row and the icon at its right, both vertically centred.
    void Paint(QPainter* painter, const QRect& row) override;
    bool HandlePress(int x) override;

    eDeviceStatus GetStatus() const { return mStatus; }
    // Sets the status and its icon.
    void SetStatus(eDeviceStatus status);
    const QImage& GetIcon() const { return mIcon; }
    cDeviceStatusWidget* GetPanel() const { return mPanel; }
    cListboxWidget* GetListbox() const { return mListbox; }
    cDeviceStatusNotificationWrapper* GetWrapper() const { return mWrapper; }
    void SetWrapper(cDeviceStatusNotificationWrapper* wrapper) { mWrapper = wrapper; }

    // The drawing shared by the list rows and the row widgets.
    static void PaintNotification(QPainter* painter, const QRect& area, const QString& text, const QImage& icon);

private:
    cDeviceStatusWidget* mPanel;
    cDeviceStatusNotificationWrapper* mWrapper;
    cListboxWidget* mListbox;
    QString mText;
    eDeviceStatus mStatus;
    QImage mIcon;
};
