#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Lists/AbstractListItem.h"
#include "Oru-Core/EventLog/TraceEvent.h"

#include <QList>

class cFormRows;
class cListboxControlDriverWrapper;
class cListboxWidget;
class cOruUIManagerHolder;
class cPopupMessage;
class cSwitchWidget;

// One row of the event log: the day, the time and the text of one event.
class cEventLogListItem : public cAbstractListItem
{
    Q_OBJECT

public:
    explicit cEventLogListItem(const sTraceEvent& event);

    QString GetDescription() const override { return mText; }
    void Paint(QPainter* painter, const QRect& row) override;

    const QString& GetDayName() const { return mDayName; }
    const QString& GetTime() const { return mTime; }

private:
    QString mText;
    QString mDayName;
    QString mTime;
};

// The page of the console's event log, newest entry first (at most 1000), with the copy of the log files to the
// USB stick and the deletion of every log. The setup screen and the boot-failure page show it; after a boot
// failure the list cannot be scrolled by the touch-and-turn encoder and the logs cannot be deleted here. The log
// and its files belong to the event logger, whose lists and events arrive queued. GUI thread.
class cEventLogForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr UWORD kMaximumItems = 1000;

    explicit cEventLogForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cEventLogForm() override;

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    cListboxWidget* GetList() const;
    cSwitchWidget* GetCopyButton() const;
    cSwitchWidget* GetClearButton() const;
    cPopupMessage* GetClearPopup() const { return mClearPopup; }
    cPopupMessage* GetCopyPopup() const { return mCopyPopup; }
    cListboxControlDriverWrapper* GetListDriver() const { return mListDriver; }

public slots:
    void EventSlot(sTraceEvent Event);
    void USBHotplugChanged(bool USBPresent);
    void ClearLogsButtonPressed();
    void CopyLogsToUSBPressed();

private slots:
    void LogsFinishedCopyingToUSB();
    void EventListSlot(QList<sTraceEvent> Events);
    void LogsCleared();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows;
    cListboxControlDriverWrapper* mListDriver = nullptr;
    cPopupMessage* mClearPopup = nullptr;
    cPopupMessage* mCopyPopup = nullptr;
};
