#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QPainter;
class QPainterPath;

// The bar along the top of a form (north toolbar) or the bottom of the screen (south toolbar): a painted
// background with a title and an optional subtitle. The background is painted once into a pixmap and rebuilt
// only after a resize or Invalidate; the texts are drawn over it. Style sheets are ignored. GUI thread.
class cToolbarWidget : public QWidget
{
    Q_OBJECT

public:
    explicit cToolbarWidget(QWidget* parent = nullptr);

    // Ignores the style sheet: the toolbar's look is painted.
    void setStyleSheet(const QString& styleSheet);

    void SetTitle(const QString& title);
    void SetSubtitle(const QString& subtitle);
    void SetTextColour(const QColor& colour);
    // The background is painted again before the next paint.
    void Invalidate();

    const QString& GetTitle() const { return mTitle; }
    const QString& GetSubtitle() const { return mSubtitle; }
    const QColor& GetTextColour() const { return mTextColour; }
    bool IsBackgroundStale() const { return mBackgroundStale; }

    // Where the texts go in a toolbar of the height, for a title font of the ascent: the baseline y, and the x of
    // the subtitle after a title of the width.
    static int TitleBaseline(int height, int ascent);
    static int SubtitleX(int titleWidth);

protected:
    // Fills the outline of a bar of that size with the toolbars' shaded grey, graded from top to bottom, and
    // draws the outline in black.
    static void PaintBar(QPainter* painter, const QPainterPath& outline, int barWidth, int barHeight);

    virtual void RebuildBackground() = 0;
    virtual QPixmap GetBackground() const = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString mTitle;
    QString mSubtitle;
    QColor mTextColour{200, 200, 200};
    bool mBackgroundStale = true;
};

// The toolbar along the top of a form: a grey bar whose sides and rounded bottom corners are outlined.
class cNorthToolbar : public cToolbarWidget
{
    Q_OBJECT

public:
    explicit cNorthToolbar(QWidget* parent = nullptr);

protected:
    void RebuildBackground() override;
    QPixmap GetBackground() const override { return mBackground; }

private:
    QPixmap mBackground;
};
