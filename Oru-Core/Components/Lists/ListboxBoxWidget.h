#pragma once

#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

class cListboxWidget;

// The framed inner area of a list box: it paints the visible rows from the list's scroll offset, the row
// backgrounds, the selection and press highlights (under their row's text, which keeps its contrast) and the
// scroll handle. Its paint events are filtered by the list box, which calls Paint through its own PaintList.
class cListboxBoxWidget : public QWidget
{
    Q_OBJECT

public:
    explicit cListboxBoxWidget(cListboxWidget* listbox);

    // Fetches the row background, the three overlays and the handle for the current size and row height.
    void CreatePixmaps();
    static int GetScrollHandleWidth() { return 12; }
    static int GetScrollHandleHeight() { return 25; }
    // Where the handle is drawn; empty while the list does not scroll.
    QRect GetScrollHandleRect() const;
    void Paint(QPaintEvent* event);

private:
    cListboxWidget* mListbox;
    QPixmap mRowBackground;
    QPixmap mHighlightBackground;
    QPixmap mSelectedConnectedOverlay;
    QPixmap mSelectedOverlay;
    QPixmap mPressedOverlay;
    QPixmap mScrollHandle;
    QPainterPath mScrollTrack;
};
