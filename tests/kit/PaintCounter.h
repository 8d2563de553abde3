#pragma once

// Counts the paint events of the widgets it is installed on (as an event filter). Header only.

#include <QEvent>
#include <QObject>

class cPaintCounter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
        {
            ++mPaints;
        }
        return QObject::eventFilter(watched, event);
    }
    long mPaints = 0;
};
