#pragma once

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/KivNetTypes.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QSizePolicy>
#include <QString>
#include <QWidget>

// The font metrics of a font entry, measured the first time they are needed (GUI thread) and kept in the
// entry: ascent, descent and the line height ascent + descent + 1.
const sFontEntry& MeasuredFontEntry(sFontEntry& entry);
// The same for a style's font entry.
const sFontEntry& MeasuredFontEntry(const sTextStyle* style);

// The style a display takes when none is given: black text in the application's default font.
const sTextStyle* DefaultTextStyle();
// The colour of a display's text while its control has the touch-and-turn encoder: RGB (255, 165, 0).
const QColor& DefaultActiveColour();

// The console's one-line (or word-wrapped) text widget: labels, value and units read-outs, switch captions. The
// text is painted once into a cached transparent pixmap and then only copied; it has an "active" look in a second
// colour. Texts can be set from any thread through its slots (queued), and it can be shown or hidden from any
// thread with ThreadSafeSetVisible.
class cTextDisplay : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ GetText WRITE SetText)

public:
    enum eOrientation
    {
        ORIENTATION_HORIZONTAL = 1,
        ORIENTATION_VERTICAL = 2, // turned by 90 degrees, reading downwards
    };

    cTextDisplay(const QString& text, const sTextStyle* style, QWidget* parent);
    explicit cTextDisplay(QWidget* parent);

    const QString& GetText() const { return mText; }
    const sTextStyle* GetStyle() const { return mStyle; }
    const QColor& GetActiveColour() const { return mActiveColour; }
    bool IsActive() const { return mActive; }
    Qt::Alignment GetAlignment() const { return Qt::Alignment(mAlignment); }
    int GetMargin() const { return mMargin; }
    int GetOrientation() const { return mOrientation; }
    int GetTextFlags() const { return mTextFlags; }
    // The cached picture of the text (null until painted, for an empty widget and while the widget is hidden: it
    // is painted anew when the widget shows again).
    const QPixmap& GetPixmap() const { return mPixmap; }
    bool IsPixmapStale() const { return mPixmapStale; }

    // A new font entry changes the layout; a new colour alone only the picture; the same style nothing.
    void SetStyle(const sTextStyle* style);
    // Takes effect on the screen only while active.
    void SetActiveColour(const QColor& colour);
    void SetAlignment(Qt::Alignment alignment);
    void SetMargin(int margin);
    void SetOrientation(int orientation);
    // The flags used for drawing; nothing is redrawn.
    void SetTextFlags(int flags);
    int GetFontAscent() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

signals:
    void UpdateVisuals();
    void CallSetVisible(bool Visible);

public slots:
    void TextChanged(QString Text);
    void SetText(QString Text);
    void SetActive(bool Active);
    void ThreadSafeSetVisible(bool Visible);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void UpdatePixmap();

private:
    void TextLayoutChanged();
    void RebuildPixmap();
    // The size the text needs in a box of the width (negative: unconstrained).
    QSize SizeForWidth(int width) const;
    void RefreshSizeHints() const;

    QString mText;
    const sTextStyle* mStyle;
    QColor mActiveColour;
    bool mActive = false;
    QPixmap mPixmap;
    bool mPixmapStale = false;
    UBYTE mAlignment = Qt::AlignCenter;
    int mOrientation = ORIENTATION_HORIZONTAL;
    int mMargin = 0;
    mutable QSize mMinimumSizeHint{-1, -1};
    mutable QSize mSizeHint{-1, -1};
    mutable bool mHintsValid = false;
    mutable QSizePolicy mSizePolicySeen;
    int mTextFlags = Qt::TextWordWrap;
};
