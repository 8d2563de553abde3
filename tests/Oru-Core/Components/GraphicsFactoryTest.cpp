#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// The hash mixes width and height by XOR and puts the state, the variant (from bit 5) and the kind (from bit 10)
// into separate bits.
TEST(GraphicsFactoryCacheTest, HashFollowsTheKeyLayout)
{
    const sGraphicsCacheKey key{100, 30, 17, 2, 1};
    EXPECT_EQ(qHash(key), 100u ^ 30u ^ (1u | (2u << 5) | (17u << 10)));
    // Images of one size that differ only in state, variant or kind hash apart.
    EXPECT_NE(qHash(sGraphicsCacheKey{100, 30, 17, 2, 0}), qHash(key));
    EXPECT_NE(qHash(sGraphicsCacheKey{100, 30, 17, 3, 1}), qHash(key));
    EXPECT_NE(qHash(sGraphicsCacheKey{100, 30, 18, 2, 1}), qHash(key));
}

// The same request returns the kept pixmap (same data); a change of any one of the five key fields paints anew.
TEST(GraphicsFactoryCacheTest, SameRequestSameImageAnyFieldChangedNewImage)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QSize size(61, 31);
    const QPixmap first = factory->GetTabBackground(size, TAB_WIDGET, TAB_FIRST, TAB_SELECTED);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), size);
    const int kept = factory->CachedImageCount();
    EXPECT_EQ(factory->GetTabBackground(size, TAB_WIDGET, TAB_FIRST, TAB_SELECTED).cacheKey(), first.cacheKey());
    EXPECT_EQ(factory->CachedImageCount(), kept);

    const QPixmap others[] = {
        factory->GetTabBackground(QSize(62, 31), TAB_WIDGET, TAB_FIRST, TAB_SELECTED),
        factory->GetTabBackground(QSize(61, 32), TAB_WIDGET, TAB_FIRST, TAB_SELECTED),
        factory->GetTabBackground(size, HANGING_TAB_WIDGET, TAB_FIRST, TAB_SELECTED),
        factory->GetTabBackground(size, TAB_WIDGET, TAB_ONLY, TAB_SELECTED),
        factory->GetTabBackground(size, TAB_WIDGET, TAB_FIRST, TAB_NOT_SELECTED),
    };
    for (const QPixmap& other : others)
    {
        EXPECT_NE(other.cacheKey(), first.cacheKey());
    }
    EXPECT_EQ(factory->CachedImageCount(), kept + 5);
}

// A size without pixels gives a null image, which is kept like any other.
TEST(GraphicsFactoryCacheTest, EmptySizeGivesAKeptNullImage)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    for (const QSize& size : {QSize(0, 20), QSize(20, -1)})
    {
        const int before = factory->CachedImageCount();
        EXPECT_TRUE(factory->GetTabBackground(size, TAB_WIDGET, TAB_BETWEEN, TAB_SELECTED).isNull());
        EXPECT_TRUE(factory->GetMeterBorderedBackground(size, STANDARD_METER).isNull());
        EXPECT_TRUE(factory->GetListboxBackground(size).isNull());
        EXPECT_EQ(factory->CachedImageCount(), before + 3);
        factory->GetTabBackground(size, TAB_WIDGET, TAB_BETWEEN, TAB_SELECTED);
        EXPECT_EQ(factory->CachedImageCount(), before + 3);
    }
}

// Destroy deletes the factory (a second call has nothing to delete); the next Instance is a new, empty factory,
// and images handed out before stay valid.
TEST(GraphicsFactoryLifecycleTest, DestroyThenInstanceGivesAnEmptyFactory)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    EXPECT_EQ(cGraphicsFactory::Instance(), factory);
    const QPixmap kept = factory->GetListboxBackground(QSize(40, 20));
    ASSERT_GT(factory->CachedImageCount(), 0);
    cGraphicsFactory::Destroy();
    cGraphicsFactory::Destroy();
    cGraphicsFactory* renewed = cGraphicsFactory::Instance();
    ASSERT_NE(renewed, nullptr);
    EXPECT_EQ(renewed->CachedImageCount(), 0);
    EXPECT_EQ(kept.size(), QSize(40, 20));
    EXPECT_NE(renewed->GetListboxBackground(QSize(40, 20)).cacheKey(), kept.cacheKey());
}

// Threads that ask for the factory at the same time all get the one factory that the first created; threads
// that destroy it at the same time delete it once.
TEST(GraphicsFactoryLifecycleTest, ConcurrentCreationAndDestructionMakeAndDeleteOneFactory)
{
    constexpr int kThreads = 8;
    for (int round = 0; round < 10; ++round)
    {
        cGraphicsFactory::Destroy();
        std::atomic<int> ready{0};
        std::vector<cGraphicsFactory*> seen(kThreads, nullptr);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
        {
            threads.emplace_back([&, i] {
                ready.fetch_add(1);
                while (ready.load() < kThreads)
                {
                }
                seen[i] = cGraphicsFactory::Instance();
            });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        for (cGraphicsFactory* factory : seen)
        {
            ASSERT_NE(factory, nullptr);
            EXPECT_EQ(factory, seen.front());
        }
        EXPECT_EQ(cGraphicsFactory::Instance(), seen.front());

        ready = 0;
        threads.clear();
        for (int i = 0; i < kThreads; ++i)
        {
            threads.emplace_back([&] {
                ready.fetch_add(1);
                while (ready.load() < kThreads)
                {
                }
                cGraphicsFactory::Destroy();
            });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
    }
    EXPECT_EQ(cGraphicsFactory::Instance()->CachedImageCount(), 0);
}
