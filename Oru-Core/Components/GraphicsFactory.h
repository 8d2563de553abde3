#pragma once

#include <QHash>
#include <QMutex>
#include <QPixmap>
#include <QSize>

// The variant of an image within a family; for the list-item overlay 0 orange, 1 blue, 3 yellow.
enum eGraphicsType : int
{
    GRAPHICS_TYPE_0 = 0,
    GRAPHICS_TYPE_1 = 1,
    GRAPHICS_TYPE_2 = 2,
    GRAPHICS_TYPE_3 = 3,
};

// The key of a painted image: its size, its family (kind), a selector within the family and its state.
struct sGraphicsCacheKey
{
    int mWidth;
    int mHeight;
    int mKind;
    int mVariant;
    int mState;

    bool operator==(const sGraphicsCacheKey& other) const
    {
        return mWidth == other.mWidth && mHeight == other.mHeight && mKind == other.mKind &&
               mVariant == other.mVariant && mState == other.mState;
    }
};

uint qHash(const sGraphicsCacheKey& key, uint seed = 0);

// Paints the styled images of the touch-screen widgets. Each distinct request is painted once and kept for the
// program's run; a repeated request returns the kept image (an implicitly shared copy). The single factory
// is made on first use and outlives every widget. GUI thread.
class cGraphicsFactory
{
public:
    // Image families with a fixed kind.
    enum eKind : int
    {
        KIND_LISTBOX_BACKGROUND = 20,
        KIND_SCROLL_BAR_HANDLE = 21,
        KIND_LISTBOX_BOX_BACKGROUND = 22,
        KIND_LISTBOX_ITEM_OVERLAY = 23,
    };

    static cGraphicsFactory* Instance();
    static void Destroy();
    virtual ~cGraphicsFactory();

    // List boxes and scroll handles.
    QPixmap GetListboxBackground(QSize size);
    QPixmap GetListboxBoxBackground(QSize size);
    // A null pixmap (and an error log) for a state other than 0, 1 and 3.
    QPixmap GetListboxItemOverlay(QSize size, eGraphicsType state);
    QPixmap GetScrollBarHandle(QSize size);

    int GetCachedImageCount() const { return mCache.size(); }

private:
    cGraphicsFactory() = default;

    // The kept image of the key, or a null pixmap.
    QPixmap Find(const sGraphicsCacheKey& key) const;
    void Keep(const sGraphicsCacheKey& key, const QPixmap& pixmap);
    // A transparent image of the size, for painting.
    static QPixmap Blank(QSize size);

    QHash<sGraphicsCacheKey, QPixmap> mCache;

    static QMutex sInstanceMutex;
    static cGraphicsFactory* sInstance;
};
