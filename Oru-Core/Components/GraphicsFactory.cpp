#include "Oru-Core/Components/GraphicsFactory.h"

#include <QMutexLocker>

QMutex cGraphicsFactory::sInstanceMutex;
cGraphicsFactory* cGraphicsFactory::sInstance = nullptr;

uint qHash(const sGraphicsCacheKey& key, uint seed)
{
    const quint32 mixed = static_cast<quint32>(key.mWidth) ^ static_cast<quint32>(key.mHeight) ^
                          (static_cast<quint32>(key.mState) | (static_cast<quint32>(key.mVariant) << 5) |
                           (static_cast<quint32>(key.mKind) << 10));
    return mixed ^ seed;
}

cGraphicsFactory* cGraphicsFactory::Instance()
{
    QMutexLocker lock(&sInstanceMutex);
    if (!sInstance)
    {
        sInstance = new cGraphicsFactory();
    }
    return sInstance;
}

void cGraphicsFactory::Destroy()
{
    QMutexLocker lock(&sInstanceMutex);
    delete sInstance;
    sInstance = nullptr;
}

cGraphicsFactory::~cGraphicsFactory() = default;

QPixmap cGraphicsFactory::Find(const sGraphicsCacheKey& key) const
{
    return mCache.value(key);
}

void cGraphicsFactory::Keep(const sGraphicsCacheKey& key, const QPixmap& pixmap)
{
    mCache.insert(key, pixmap);
}

QPixmap cGraphicsFactory::Blank(QSize size)
{
    QPixmap pixmap(size.expandedTo(QSize(0, 0)));
    pixmap.fill(Qt::transparent);
    return pixmap;
}
