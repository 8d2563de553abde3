#pragma once

#include <QPixmap>
#include <QWidget>

#include <atomic>

// The bar of a level meter: two full-size pictures, lit and unlit, split at the level. The level is a pixel count
// from the bottom edge (vertical) or the left edge (horizontal); while the bar grows from the bottom (or left) the
// lit part lies below (left of) that boundary, otherwise above (right of) it. While unlinked the whole bar shows
// the unlit picture.
//
// The level may be set from the dispatch thread: it, the unlinked flag and the bar's last known size are atomic,
// and a change asks the GUI thread for a repaint of only the band that changed. Pictures, alignment and painting
// belong to the GUI thread.
class cBasicMeterWidget : public QWidget
{
public:
    enum eAlignment
    {
        VERTICAL = 0,
        HORIZONTAL = 1,
    };

    explicit cBasicMeterWidget(QWidget* parent = nullptr);

    // The bar's length along its alignment (GUI thread); it also notes the size for the repaint bands.
    int GetMaxPixels() const;
    // Stores the level and requests a repaint of the band between the old and the new boundary (any thread).
    void SetLevelInPixels(int level);
    int GetLevelInPixels() const { return mLevelInPixels.load(); }

    void SetPixmaps(const QPixmap& unlit, const QPixmap& lit);
    const QPixmap& GetUnlitPixmap() const { return mUnlitPixmap; }
    const QPixmap& GetLitPixmap() const { return mLitPixmap; }
    void SetGrowsFromBottom(bool grows) { mGrowsFromBottom.store(grows); }
    bool GrowsFromBottom() const { return mGrowsFromBottom.load(); }
    void SetAlignment(int alignment) { mAlignment.store(alignment); }
    int GetAlignment() const { return mAlignment.load(); }
    void SetUnlinked(bool unlinked) { mUnlinked.store(unlinked); }
    bool IsUnlinked() const { return mUnlinked.load(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The size noted on the GUI thread, for band computations on any thread.
    int KnownWidth() const { return mKnownWidth.load(); }
    int KnownHeight() const { return mKnownHeight.load(); }
    // Draws the part of the pixmap under the rectangle onto the same rectangle; nothing for an empty one.
    static void DrawPart(QPainter& painter, const QPixmap& pixmap, const QRect& rect);

    std::atomic<int> mLevelInPixels{0};

private:
    void NoteSize() const;

    QPixmap mUnlitPixmap;
    QPixmap mLitPixmap;
    std::atomic<bool> mGrowsFromBottom{true};
    std::atomic<int> mAlignment{VERTICAL};
    std::atomic<bool> mUnlinked{true};
    mutable std::atomic<int> mKnownWidth{0};
    mutable std::atomic<int> mKnownHeight{0};
};
