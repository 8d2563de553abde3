#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class cTab;
struct sTabWidgetStyle;

// The painted button of one tab on a tab bar. Its two backgrounds (selected and unselected) come from the
// graphics factory and are kept here; they are fetched again only after a resize or a change of the first or
// last mark, so that a change of selection or highlight only repaints. A press on a tab that is not selected
// reports the tab; the button never selects itself. Style sheets are ignored. GUI thread.
class cStyledTab : public QWidget
{
    Q_OBJECT

public:
    cStyledTab(cTab* tab, const sTabWidgetStyle* style, QWidget* parent);
    ~cStyledTab() override;

    cTab* GetTab() const { return mTab; }
    void SetSelected(bool selected);
    void SetHighlighted(bool highlighted);
    void SetFirst(bool first);
    void SetLast(bool last);
    bool IsSelected() const { return mSelected; }
    bool IsHighlighted() const { return mHighlighted; }
    bool IsFirst() const { return mFirst; }
    bool IsLast() const { return mLast; }

    // The kept backgrounds (null until the first paint) and whether they are due to be fetched again.
    const QPixmap& GetUnselectedBackground() const { return mUnselectedBackground; }
    const QPixmap& GetSelectedBackground() const { return mSelectedBackground; }
    bool ArePixmapsStale() const { return mPixmapsStale; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    virtual void setStyleSheet(const QString& styleSheet);

signals:
    void TabSelected(cStyledTab* Tab);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool IsVertical() const;
    void RebuildPixmaps();

    QPointer<cTab> mTab;
    QPixmap mUnselectedBackground;
    QPixmap mSelectedBackground;
    bool mPixmapsStale = true;
    bool mSelected = false;
    bool mFirst = false;
    bool mLast = false;
    bool mHighlighted = false;
    const sTabWidgetStyle* mStyle;
};
