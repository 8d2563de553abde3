/*
 * Checks the texts that send and receive points make about themselves: the long and short
 * descriptions and the name based on their owner. SetUp starts a model with a few named strips and
 * one linked input pair, and two tables then list the expected texts by type and number. Two
 * further tests install translators, one that records each lookup and one loaded from compiled
 * data, to pin the keys under which texts are looked up. The Create methods build a text anew at
 * each call, while the Get methods return a stored one, and several checks depend on that
 * difference. The last test gives points to sockets and follows the socket's name to the source
 * that feeds it.
 */
#include "ChannelModelFixture.h"
#include "Oru-Core/UIModel/Channels/Socket.h"

#include "kit/StripKey.h"
#include "kit/TranslationCompiler.h"

#include <QCoreApplication>
#include <QTranslator>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class PointTextsTest : public cChannelModelFixture
{
protected:
    void SetUp() override
    {
        cChannelModelFixture::SetUp();
        // The configuration and the stereo link are set before StartModel, so that the model is
        // built with them; the names go in afterwards.
        mConfiguration.mMonoFXSends = 3;
        mConfiguration.mStereoFXSends = 2;
        mConfiguration.mStereoGroups = 3;
        mInputs.mSettings.mStereoLinked[2] = true; // inputs 4 and 5 (numbers from 0)
        StartModel();
        mNames->SetName(Key(STRIP_INPUT, 4), "Kick");
        mNames->SetName(Key(STRIP_INPUT, 2), "Snare");
        mNames->SetName(Key(STRIP_STEREO_GROUP, 2), "Drums");
        mNames->SetName(Key(STRIP_FX_RETURN, 2), "Verb");
        mNames->SetName(Key(STRIP_STEREO_MAIN, 0), "PA");
        // The wedge's name is the engine's; it reaches the screens' side only as a message.
        mTester->Send(mNames->GetHandle(), 0x11A6, {'W', 'e', 'd', 'g', 'e', ' ', '1', 0, 0});
        // The name is not in place until the queue has been handled; the monitor send row that
        // expects "Wedge 1" relies on it.
        Drain();
    }
};

// One row for either table. Type and number are plain integers because the same struct serves
// receive and send points, and each test casts them to its own enum.
struct sTextCase
{
    int mType;
    int mNumber;
    const char* mDescription;
    const char* mShort;
    const char* mParentBased; // null: not checked
};

// Receive points: type, number, description, short description, parent-based name.
const sTextCase kRecieveTexts[] = {
    {0, 0, "Unassigned", "Unassigned", "Unassigned"},
    {1, 4, "Input Channel Source, Kick Left", "St Ip 5 L", "Kick - Ip"},
    {1, 5, "Input Channel Source, Kick Right", "St Ip 6 R", "Kick - Ip"},
    {1, 2, "Input Channel Source, Snare ", "Ip 3", "Snare - Ip"},
    {2, 2, "Input Insert Return, Snare ", "Ip Ins 3", nullptr},
    {3, 5, "FX Return, 3 Verb Right", "FXRet 3R", "Verb - FXRet"},
    {5, 2, "St Group Insert Return, Drums Left", "St Grp Ins 3L", "Drums - StGrp"},
    {16, 2, "St Group Ext In, Drums Right", "St Grp 3R", nullptr},
    {10, 1, "St Main Insert Return, PA Right", "St Main Ins 2", nullptr},
    {20, 2, "Main Ext In, 3", "Main 3", nullptr},
    {24, 0, "Tarvo Surface Output, 21", "Tarvo Out 21", nullptr},
    {24, 15, "Local Output, Number: 15", "Local 15", nullptr},
    {24, 23, "USB Rec, Right", "USB R", nullptr},
    {25, 20, "Monitor Output, 1", "Mon Out 1", nullptr},
    {25, 60, "Expander Output, 1", "Local Exp 1", nullptr},
    {25, 13, "Rivlo Expander Output, 2", "Rv Exp 2", nullptr},
    {26, 7, "I/O Port Output, 8", "I/O Port 8", nullptr},
    {27, 13, "FX Unit 4, Input 2", "FX 4 Ip 2", "FX - 4"},
    {28, 0, "Talkback", "Talkback", "Talkback"},
    {29, 1, "PAFL, Right", "PAFL R", "PAFL, Right"},
};

// Send points, likewise.
const sTextCase kSendTexts[] = {
    {0, 0, "Local Input, 41", "Local 41", nullptr},
    {0, 46, "USB Play, Left", "USB Play L", nullptr},
    {0, 20, "Local Input, Number: 20", "Local Input, Number: 20", nullptr},
    {1, 40, "Rivlo Exp Input, 9", "Rv Exp 9", nullptr},
    {1, 32, "Exp Input, 1", "Local Exp 1", nullptr},
    {1, 50, "Remote A Input, 50", "Remote A Input, 50", nullptr},
    {1, 62, "Monitor Input, Left/Mono", "Mon L", nullptr},
    {1, 63, "Monitor Input, Right", "Mon R", nullptr},
    {3, 2, "Ip Direct Output, Snare ", "Dir Out 3", "Direct Out - Snare"},
    {4, 5, "Input Insert Send, Kick Right", "Ip Ins 6", "Kick - Ip"},
    {9, 3, "St Group Out, 2 Right", "St Grp 2 R", nullptr},
    {18, 3, "St Group Insert Send, 2 Right", "St Grp Ins 4", nullptr},
    {12, 0, "St Main(LR) Out, PA Left", "St Main L", "PA - Main"},
    {21, 2, "Main(M/C) Insert Send, 3", "Main Ins 3", "3 - Main"},
    {15, 4, "Wedge - Mono", "Wedge - Mono", nullptr},
    {15, 2, "UtilityOut 2", "UtilityOut 2", nullptr},
    {15, 9, "SigGen", "SigGen", nullptr},
    {16, 0, "Unassigned", "Unassigned", "Unassigned"},
    {24, 10, "FX Unit 2, Output 3", "FX 2 Out 3", "FX - 2"},
    {25, 5, "FX Send 6", "FX 6", "Bus Unavailable"},
    {26, 0, "Wedge Stereo", "Wedge", "Wedge 1"},
    {29, 1, "IEM Stereo Right", "St IEM R", nullptr},
};
} // namespace

TEST_F(PointTextsTest, RecievePointTextsByType)
{
    // Numbers count from 0 and labels from 1. FX unit inputs come in fours, so number 13 = 3 * 4 +
    // 1 is unit 4, input 2. FX returns alternate left and right, so number 5 = 2 * 2 + 1 is the
    // right side of return 3, "Verb".
    for (const sTextCase& c : kRecieveTexts)
    {
        const cAudioRecievePoint* point = Target(static_cast<eAudioTargetType>(c.mType), c.mNumber);
        SCOPED_TRACE(std::to_string(c.mType) + "/" + std::to_string(c.mNumber));
        // A mono strip has no side to show, yet the space before it stays, which is why "Snare "
        // ends in a blank in the table.
        EXPECT_EQ(point->CreateDescription().toStdString(), c.mDescription);
        EXPECT_EQ(point->CreateShortDescription().toStdString(), c.mShort);
        EXPECT_EQ(point->GetDescription(), point->CreateDescription()); // kept up to date with the names
        if (c.mParentBased)
        {
            EXPECT_EQ(point->GetParentBasedName().toStdString(), c.mParentBased);
        }
    }
}

TEST_F(PointTextsTest, SendPointTextsByType)
{
    // FX outputs come in eights, so number 10 = 1 * 8 + 2 is unit 2, output 3. Stereo group
    // outputs alternate sides, so number 3 = 1 * 2 + 1 is the right side of group 2, shown by
    // number because that group was given no name.
    for (const sTextCase& c : kSendTexts)
    {
        const cAudioSendPoint* point = Source(static_cast<eAudioSourceType>(c.mType), c.mNumber);
        SCOPED_TRACE(std::to_string(c.mType) + "/" + std::to_string(c.mNumber));
        EXPECT_EQ(point->CreateDescription().toStdString(), c.mDescription);
        EXPECT_EQ(point->CreateShortDescription().toStdString(), c.mShort);
        if (c.mParentBased)
        {
            EXPECT_EQ(point->GetParentBasedName().toStdString(), c.mParentBased);
        }
    }
}

namespace
{
// A translator that answers from a table keyed by context, source text and comment, and notes every key
// it was asked for.
class cTableTranslator : public QTranslator
{
public:
    // Holds bare pointers, so the texts must outlive the translator; the string literals used
    // below do.
    struct sEntry
    {
        const char* mContext;
        const char* mSource;
        const char* mComment;
        const char* mTranslation;
    };
    explicit cTableTranslator(std::vector<sEntry> entries) : mEntries(std::move(entries)) {}
    // The base class reports empty while no translation data is loaded, and none is loaded here;
    // the entries live in mEntries instead.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* comment, int) const override
    {
        // A missing comment counts as an empty one, so an entry with "" matches a lookup made
        // without a comment.
        const std::string key = std::string(context) + "|" + source + "|" + (comment ? comment : "");
        // Noted before the search, so lookups that find no entry can be checked as well.
        mAsked.push_back(key);
        for (const sEntry& entry : mEntries)
        {
            if (key == std::string(entry.mContext) + "|" + entry.mSource + "|" + entry.mComment)
            {
                return QString::fromUtf8(entry.mTranslation);
            }
        }
        // A null string tells Qt that this translator has no answer, and the source text is used
        // in the end.
        return QString();
    }
    bool WasAsked(const std::string& key) const
    {
        return std::find(mAsked.begin(), mAsked.end(), key) != mAsked.end();
    }

private:
    std::vector<sEntry> mEntries;
    // Mutable because Qt calls translate as a const method, and the lookups have to be noted
    // there.
    mutable std::vector<std::string> mAsked;
};
} // namespace

TEST_F(PointTextsTest, EveryTextIsKeyedByItsContextSourceAndComment)
{
    cTableTranslator translator({
        {"cAudioRecievePoint", "FX Unit %1, Input %2", "", "FX-Einheit %1, Eingang %2"},
        {"cAudioRecievePoint", "%1 - %2", "%1:Channel name, %2:Channel type", "%2 - %1"},
        {"cAudioSendPoint", "%1 - %2", "%1:Channel type, %2:Stereo suffix", "%1 (%2)"},
        {"cUICommonTr", "Unassigned", "Audio source/destination", "Nicht zugewiesen"},
        {"Channel Types", "Input", "", "Eingang"},
    });
    // From here on the Create methods go through the table; texts without an entry stay English.
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(Target(TARGET_FX_UNIT_INPUTS, 13)->CreateDescription(), "FX-Einheit 4, Eingang 2");
    // The entry "%2 - %1" swaps the places: %1 is "Snare" and %2 is "Ip", giving "Ip - Snare".
    EXPECT_EQ(Target(TARGET_INPUT_CHANNEL_SOURCES, 2)->CreateParentBasedName(), "Ip - Snare");
    // Just the channel type is found, under its own context "Channel Types"; the sentence around
    // it has no entry and stays English.
    EXPECT_EQ(Target(TARGET_INPUT_CHANNEL_SOURCES, 2)->CreateDescription(), "Eingang Channel Source, Snare ");
    EXPECT_EQ(mPoints->GetInvalidTarget()->CreateDescription(), "Nicht zugewiesen");
    // The same source text with another comment is another message.
    EXPECT_EQ(Source(SOURCE_UTILITY, UTILITY_MONO_WEDGE)->CreateUtilityOutputDescription(), "Wedge (Mono)");
    // The send point asks for "%1 - %2" with the comment about name and type, which has no entry
    // in its context, so the English order stays. The next check proves that this exact key was
    // used.
    EXPECT_EQ(Source(SOURCE_INPUT_INSERT_SEND, 2)->CreateParentBasedName(), "Snare - Ip");
    EXPECT_TRUE(translator.WasAsked("cAudioSendPoint|%1 - %2|%1:Channel name, %2:Channel type"));
    // Input 4 is the left half of the linked pair 4 and 5, so its text shows both numbers counted
    // from 1. The lookup checked next is the one for the slash between them.
    EXPECT_EQ(mChannels->GetChannel(STRIP_INPUT, 4)->GetChannelNumberText(), "5/6");
    EXPECT_TRUE(translator.WasAsked("cUIArgumentOrderTr|%1/%2|Stereo channel separator - %1:Left channel number, "
                                    "%2:Right channel number"));
    QCoreApplication::removeTranslator(&translator);
    // With the translator gone the same call gives English again, so no translated text was kept.
    EXPECT_EQ(Target(TARGET_FX_UNIT_INPUTS, 13)->CreateDescription(), "FX Unit 4, Input 2");
}

TEST_F(PointTextsTest, TextsAreLookedUpInTheirTranslationContexts)
{
    QString error;
    const QByteArray compiled = CompileTranslationSource(QStringLiteral(ORU_CHANNELS_TEST_TS), &error);
    // Without compiled data the rest has nothing to test, so the test stops here and shows the
    // compiler's message.
    ASSERT_FALSE(compiled.isEmpty()) << error.toStdString();
    QTranslator translator;
    // QTranslator doesn't copy data loaded from memory, so compiled has to outlive it. It is
    // declared first and is therefore destroyed last.
    ASSERT_TRUE(translator.load(reinterpret_cast<const uchar*>(compiled.constData()), compiled.size()));
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(Target(TARGET_FX_UNIT_INPUTS, 13)->CreateDescription(), "FX-Einheit 4, Eingang 2");
    // The comment is part of the key: "%1 - %2" of the parent-based name is translated, swapping the words.
    EXPECT_EQ(Target(TARGET_INPUT_CHANNEL_SOURCES, 2)->CreateParentBasedName(), "Ip - Snare");
    EXPECT_EQ(Target(TARGET_INPUT_CHANNEL_SOURCES, 2)->CreateDescription(), "Eingang Channel Source, Snare ");
    EXPECT_EQ(mPoints->GetInvalidTarget()->CreateDescription(), "Nicht zugewiesen");
    EXPECT_EQ(mPoints->GetMutedSource()->CreateConcatenatedRecievePointDescriptions(), "Stumm");
    // CreateDescription builds the text now and so gives the translated side. The stored
    // description of the same point still says "PAFL, Left", as the joined list below shows.
    EXPECT_EQ(Target(TARGET_PAFL, 0)->CreateDescription(), "PAFL, Links");
    // Two tasks give three destinations in the list below, as the right PAFL point is never
    // assigned here.
    QList<sASRPMTask> tasks = {mPoints->MakeAssignTask(TARGET_TALKBACK, 0, SOURCE_RIVLO_INPUT, 55),
                               mPoints->MakeAssignTask(TARGET_PAFL, 0, SOURCE_RIVLO_INPUT, 55)};
    mPoints->PerformTasks(tasks);
    // The separator is translated; the points' stored descriptions were made before the translation was installed.
    // The right PAFL point follows the left one.
    EXPECT_EQ(Source(SOURCE_RIVLO_INPUT, 55)->CreateConcatenatedRecievePointDescriptions(),
              "Talkback | PAFL, Left | PAFL, Right");
    QCoreApplication::removeTranslator(&translator);
    // The loaded translation must leave no trace either once it is removed.
    EXPECT_EQ(Target(TARGET_FX_UNIT_INPUTS, 13)->CreateDescription(), "FX Unit 4, Input 2");
}

TEST_F(PointTextsTest, PointsOfASocketTakeTheSocketsName)
{
    QString heard;
    // Connected before the sockets exist, so the name that the input socket sets while it is
    // constructed is caught.
    QObject::connect(Source(SOURCE_LOCAL_INPUT, 2), &cAudioSendPoint::ParentBasedNameChanged,
                     [&heard](QString name, cAudioSendPoint*) { heard = name; });
    cSocket output(TARGET_LOCAL_OUTPUTS, 2, SOCKET_LOCATION_LOCAL, 22, mPoints.get(), nullptr);
    cSocket input(SOURCE_LOCAL_INPUT, 2, SOCKET_LOCATION_LOCAL, 42, mPoints.get(), nullptr);
    // The sockets are given 22 and 42 and show one more, 23 and 43. The names depend on that
    // argument and not on the point number 2.
    EXPECT_EQ(Target(TARGET_LOCAL_OUTPUTS, 2)->GetParentBasedName(), "Local Output 23");
    EXPECT_EQ(Source(SOURCE_LOCAL_INPUT, 2)->GetParentBasedName(), "Local Input 43");
    // The signal carries the same name as the getter, so a listener doesn't have to read the point
    // again.
    EXPECT_EQ(heard, "Local Input 43");
    // A point that feeds the output learns the name of its destination's owner when it is published.
    QString first;
    QObject::connect(Source(SOURCE_RIVLO_INPUT, 55), &cAudioSendPoint::FirstRecievePointsParentBasedNameChanged,
                     [&first](QString name, cAudioSendPoint*) { first = name; });
    mPoints->AssignSourceToTarget(TARGET_LOCAL_OUTPUTS, 2, SOURCE_RIVLO_INPUT, 55);
    // Publishing the assignment passes the name of the output's socket back to the source, without
    // a separate request for it.
    EXPECT_EQ(first, "Local Output 23");
    // In the other direction the output reports its source's name. This source has no owner, so
    // its own description stands in for one.
    EXPECT_EQ(Target(TARGET_LOCAL_OUTPUTS, 2)->GetSendPointsParentBasedName(), "Remote A Input, 55");
}
