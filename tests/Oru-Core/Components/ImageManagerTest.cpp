// The program's pictures: one manager however many threads ask for it first, every picture of the bundle loaded
// at the size its name gives, and the level step table of the needle meters.

#include "Oru-Core/Components/Pictures/ImageManager.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

TEST(ImageManager, ThreadsAskingAtOnceShareOneManagerAndAReleaseMakesTheNextOneAfresh)
{
    cImageManager::Release();
    std::atomic<bool> go{false};
    std::vector<cImageManager*> got(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < got.size(); ++i)
    {
        threads.emplace_back([&go, &got, i] {
            while (!go.load())
            {
                std::this_thread::yield();
            }
            got[i] = cImageManager::Instance();
        });
    }
    go = true;
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(std::set<cImageManager*>(got.begin(), got.end()).size(), 1u);
    EXPECT_EQ(cImageManager::Instance(), got[0]);

    cImageManager::Release();
    cImageManager::Release(); // nothing left to release
    const cImageManager* fresh = cImageManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->mIconImages->mBackspace_50x9.isNull()) << "the new manager loads its pictures again";
}

TEST(ImageManager, EveryPictureIsLoadedAtTheSizeItsNameGives)
{
    const cImageManager* manager = cImageManager::Instance();
    // The LED pair is the cross and the tick.
    ASSERT_NE(manager->mIconImages->mLEDImages, nullptr);
    EXPECT_EQ(manager->mIconImages->mLEDImages->mOff, manager->mIconImages->mRed_Cross_18x18);
    EXPECT_EQ(manager->mIconImages->mLEDImages->mOn, manager->mIconImages->mGreen_Tick_18x18);
    // The fader caps by style, none beyond them.
    for (int style = 0; style < cFaderImages::kNumberOfImages; ++style)
    {
        EXPECT_FALSE(manager->mFaderImages->Image(style).isNull()) << style;
    }
    EXPECT_TRUE(manager->mFaderImages->Image(-1).isNull());
    EXPECT_TRUE(manager->mFaderImages->Image(cFaderImages::kNumberOfImages).isNull());
    EXPECT_EQ(manager->mFaderImages->Image(12), manager->mFaderImages->mFader_GEQ_BadScience_21x40);

    // Every file of the bundle decodes, and one named ..._<width>x<height> has that size.
    const QRegularExpression sized(QStringLiteral("_(\\d+)x(\\d+)\\.png$"));
    int files = 0;
    for (const char* folder : {":/Icons", ":/Faders", ":/Textures", ":/Sockets", ":/Logos"})
    {
        QDirIterator it(QString::fromLatin1(folder), {QStringLiteral("*.png")}, QDir::Files);
        while (it.hasNext())
        {
            const QString path = it.next();
            const QImage image(path);
            ++files;
            ASSERT_FALSE(image.isNull()) << path.toStdString();
            const QRegularExpressionMatch match = sized.match(path);
            if (match.hasMatch())
            {
                EXPECT_EQ(image.size(), QSize(match.captured(1).toInt(), match.captured(2).toInt()))
                    << path.toStdString();
            }
        }
    }
    // At least the manager's 35 icons, 15 caps, 10 textures, 9 sockets and 6 logos (the switch pictures share
    // the icons' folder).
    EXPECT_GE(files, 75);
    EXPECT_EQ(manager->mRTALED_On_5x5.size(), QSize(5, 5));
    EXPECT_EQ(manager->mRTALED_Off_5x5.size(), QSize(5, 5));
}

TEST(LevelStepTable, AStepIsTheNumberOfLevelsBelowUpToTheLastIndex)
{
    // -100, -50 and 0 dB in 1/256 dB.
    const SWORD threeLevels[] = {-100 * 256, -50 * 256, 0};
    const sLevelStepTable three(threeLevels, 2);
    struct sCase
    {
        double mDecibels;
        UBYTE mStep;
    };
    for (const sCase& c : {sCase{-60, 1}, sCase{-50, 1}, sCase{3, 2}, sCase{-120, 0}, sCase{0, 2}, sCase{-100, 0}})
    {
        EXPECT_EQ(three.FindStep(static_cast<SWORD>(c.mDecibels * 256)), c.mStep) << c.mDecibels;
    }

    // Levels across the whole range, each entry and its neighbours, against the count of entries below them, on
    // tables of every length up to nine entries.
    const SWORD levels[] = {-32768, -20000, -1, 0, 1, 256, 1000, 1001, 32767};
    std::vector<int> probes;
    for (int level = -32768; level <= 32767; level += 97)
    {
        probes.push_back(level);
    }
    for (const SWORD entry : levels)
    {
        for (const int near : {entry - 1, int(entry), entry + 1})
        {
            if (near >= -32768 && near <= 32767)
            {
                probes.push_back(near);
            }
        }
    }
    for (UBYTE last = 0; last < 9; ++last)
    {
        const sLevelStepTable table(levels, last);
        for (const int probe : probes)
        {
            int below = 0;
            for (int i = 0; i <= last; ++i)
            {
                below += levels[i] < probe ? 1 : 0;
            }
            ASSERT_EQ(table.FindStep(static_cast<SWORD>(probe)), std::min(below, static_cast<int>(last)))
                << "last index " << int(last) << ", level " << probe;
        }
    }
}
