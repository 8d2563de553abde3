/*
 * Pins how a mixer configuration numbers its mixes, and how it is validated and stored. Mix
 * channels run through mono groups, stereo groups, mono auxes, stereo auxes, mains, mono matrices
 * and stereo matrices, with two numbers for a stereo mix. Buses have their own numbering, which
 * adds the FX sends and leaves out the matrices. The tests go from a mix to its number and back,
 * then cover limits, logged misuse and the message and text forms, whose field orders differ.
 */
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/KivNetMessage.h"
#include "kit/LogCapture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTextStream>

#include <string>
#include <vector>

namespace
{
// The arguments are mono and stereo groups, mono and stereo FX sends, mono and stereo auxes, the
// main mode, then stereo matrices before mono matrices.
constexpr auto Make = TestMixerConfiguration;

// What one mix channel maps back to.
struct sOwner
{
    eChannelStripType mType;
    UBYTE mIndex;
    const char* mTypeName;
    // Empty for a mono mix, Left or Right for half of a stereo one, and null past the last mix
    // channel.
    const char* mSide;
};

// Building a std::string from a null pointer is undefined, so null gets its own text. That also
// keeps it distinct from the empty side name of mono mixes.
std::string Describe(const char* text)
{
    return text ? text : "(null)";
}

// The place in the list is the mix channel number. The list does not prove the total, so callers
// end it with a STRIP_NONE row to check the first number past the end.
void ExpectOwners(const sMixerConfigurationSettings& settings, const std::vector<sOwner>& owners)
{
    for (size_t m = 0; m < owners.size(); ++m)
    {
        const UBYTE channel = static_cast<UBYTE>(m);
        EXPECT_EQ(settings.GetChannelStripTypeOfMixChannel(channel), owners[m].mType) << "mix channel " << m;
        EXPECT_EQ(settings.GetMixIndexOfMixChannel(channel), owners[m].mIndex) << "mix channel " << m;
        EXPECT_EQ(Describe(settings.GetMixChannelTypeName(channel)), Describe(owners[m].mTypeName)) << m;
        EXPECT_EQ(Describe(settings.GetMixChannelSideName(channel)), Describe(owners[m].mSide)) << m;
    }
}
} // namespace

TEST(MixerConfigurationSettings, NumbersMixChannelsAndBusesInTheirOrder)
{
    cLogCapture log;
    const sMixerConfigurationSettings settings = Make(2, 2, 4, 2, 2, 2, MAIN_MIX_LR, 0, 0);
    // Stereo mixes count twice: 2 + 4 groups, 2 + 4 auxes and 2 mains make 14.
    EXPECT_EQ(settings.GetTotalNumberOfMixChannels(), 14);
    // The 14 mix channels plus 4 mono FX sends and 2 stereo ones at two buses each make 22.
    EXPECT_EQ(settings.GetTotalNumberOfBuses(), 22);
    EXPECT_TRUE(settings.IsValid());

    ExpectOwners(settings, {
                               {STRIP_MONO_GROUP, 0, "Mono Group", ""},
                               {STRIP_MONO_GROUP, 1, "Mono Group", ""},
                               {STRIP_STEREO_GROUP, 0, "Stereo Group", "Left"},
                               {STRIP_STEREO_GROUP, 0, "Stereo Group", "Right"},
                               {STRIP_STEREO_GROUP, 1, "Stereo Group", "Left"},
                               {STRIP_STEREO_GROUP, 1, "Stereo Group", "Right"},
                               {STRIP_MONO_AUX, 0, "Mono Aux", ""},
                               {STRIP_MONO_AUX, 1, "Mono Aux", ""},
                               {STRIP_STEREO_AUX, 0, "Stereo Aux", "Left"},
                               {STRIP_STEREO_AUX, 0, "Stereo Aux", "Right"},
                               {STRIP_STEREO_AUX, 1, "Stereo Aux", "Left"},
                               {STRIP_STEREO_AUX, 1, "Stereo Aux", "Right"},
                               {STRIP_STEREO_MAIN, 0, "Main", "Left"},
                               {STRIP_STEREO_MAIN, 0, "Main", "Right"},
                               {STRIP_NONE, 0, nullptr, nullptr},
                           });
    // Channel 3 is the right half of the first stereo group, 7 is the second mono aux, and 14 lies
    // past the end and so counts as not stereo.
    EXPECT_TRUE(settings.IsStereoMixChannel(3));
    EXPECT_FALSE(settings.IsStereoMixChannel(7));
    EXPECT_FALSE(settings.IsStereoMixChannel(14));

    struct sMix
    {
        eChannelStripType mType;
        // Counts whole mixes for groups and auxes, but picks the side for STRIP_STEREO_MAIN:
        // stereo group 1 starts at channel 4, two after group 0, while main 1 is channel 13, right
        // after main 0.
        UBYTE mN;
        // 0xFF means that there is no such mix channel. FX sends have a bus but no mix channel.
        UBYTE mMixChannel;
        UBYTE mBus;
    };
    // Mono FX sends come before the mono auxes and stereo FX sends before the stereo auxes. Stereo
    // aux 1 is thus mix channel 6 + 2 + 2 = 10, but bus 10 + 2 + 4 + 2 = 18.
    for (const sMix& mix : {sMix{STRIP_MONO_GROUP, 1, 1, 1}, sMix{STRIP_STEREO_GROUP, 1, 4, 4},
                            sMix{STRIP_MONO_FX_SEND, 0, 0xFF, 6}, sMix{STRIP_MONO_FX_SEND, 3, 0xFF, 9},
                            sMix{STRIP_MONO_AUX, 0, 6, 10}, sMix{STRIP_MONO_AUX, 1, 7, 11},
                            sMix{STRIP_STEREO_FX_SEND, 0, 0xFF, 12}, sMix{STRIP_STEREO_FX_SEND, 1, 0xFF, 14},
                            sMix{STRIP_STEREO_AUX, 0, 8, 16}, sMix{STRIP_STEREO_AUX, 1, 10, 18},
                            sMix{STRIP_STEREO_MAIN, 0, 12, 20}, sMix{STRIP_STEREO_MAIN, 1, 13, 21}})
    {
        EXPECT_EQ(settings.GetNumberOfMixChannel(mix.mType, mix.mN), mix.mMixChannel)
            << int(mix.mType) << " " << int(mix.mN);
        EXPECT_EQ(settings.GetBusNumberForMix(sChannelStripKey{mix.mType, mix.mN}), mix.mBus)
            << int(mix.mType) << " " << int(mix.mN);
    }
    EXPECT_EQ(settings.GetNumberOfMixChannel(STRIP_MONO_GROUP, 2), 0xFF);
    EXPECT_EQ(settings.GetNumberOfMixChannel(STRIP_STEREO_MAIN, 2), 0xFF); // LR has only two main channels
    // Counts strips, not mix channels: the stereo main is one strip although it takes channels 12
    // and 13.
    EXPECT_EQ(settings.GetNumberOfChannels(STRIP_STEREO_MAIN), 1);
    EXPECT_EQ(settings.GetNumberOfChannels(STRIP_MONO_MAIN), 0);
    EXPECT_EQ(settings.GetNumberOfActiveMainMixChannels(), 2);
    // Asking for an index past the end, as with mono group 2, is answered by 0xFF without a log
    // line.
    EXPECT_EQ(log.Size(), 0u);
}

TEST(MixerConfigurationSettings, LeftCentreRightMainsAndMatrices)
{
    // This mode takes four main channels but uses three of them. The unused fourth keeps its
    // number, so the matrices start at 7 and not at 6.
    const sMixerConfigurationSettings settings = Make(1, 0, 0, 0, 0, 1, MAIN_MIX_LCR, 1, 2);
    // 1 mono group, 2 stereo aux channels, then mains at 3 to 6, mono matrices 7 and 8, the stereo matrix 9-10.
    ExpectOwners(settings, {
                               {STRIP_MONO_GROUP, 0, "Mono Group", ""},
                               {STRIP_STEREO_AUX, 0, "Stereo Aux", "Left"},
                               {STRIP_STEREO_AUX, 0, "Stereo Aux", "Right"},
                               {STRIP_STEREO_MAIN, 0, "Main", "Left"},
                               {STRIP_STEREO_MAIN, 0, "Main", "Right"},
                               {STRIP_MONO_MAIN, 2, "Main", ""},
                               {STRIP_MONO_MAIN, 3, "Main", ""},
                               {STRIP_MONO_MATRIX, 0, "Mono Matrix", ""},
                               {STRIP_MONO_MATRIX, 1, "Mono Matrix", ""},
                               {STRIP_STEREO_MATRIX, 0, "Stereo Matrix", "Left"},
                               {STRIP_STEREO_MATRIX, 0, "Stereo Matrix", "Right"},
                               {STRIP_NONE, 0, nullptr, nullptr},
                           });
    EXPECT_TRUE(settings.DoesMixChannelExist(STRIP_MONO_MAIN, 2));
    // Channel 6 still maps back to mono main 3 in the list above, yet the mix does not exist. Use
    // this check, not the mapping, to find out whether a main is in use.
    EXPECT_FALSE(settings.DoesMixChannelExist(STRIP_MONO_MAIN, 3));
    // Mono mains are indexed by their place among all main channels, where 0 and 1 belong to the
    // stereo main. Index 2 is therefore the first mono main, at channel 3 + 2 = 5.
    EXPECT_FALSE(settings.DoesMixChannelExist(STRIP_MONO_MAIN, 0));
    EXPECT_TRUE(settings.DoesMixChannelExist(sChannelStripKey{STRIP_STEREO_MAIN, 0}));
    EXPECT_EQ(settings.GetNumberOfMixChannel(STRIP_MONO_MAIN, 2), 5);
    EXPECT_EQ(settings.GetNumberOfMixChannel(STRIP_MONO_MATRIX, 1), 8);
    EXPECT_EQ(settings.GetNumberOfMixChannel(STRIP_STEREO_MATRIX, 0), 9);
    EXPECT_EQ(settings.GetNumberOfChannels(STRIP_MONO_MAIN), 1);
    EXPECT_EQ(settings.GetNumberOfMainMixChannels(), 4);
    EXPECT_EQ(settings.GetNumberOfActiveMainMixChannels(), 3);
    EXPECT_EQ(settings.GetTotalNumberOfMixChannels(), 11);
    // 1 group, 2 aux and 4 main channels, the unused main included. The 4 matrix channels have no
    // bus.
    EXPECT_EQ(settings.GetTotalNumberOfBuses(), 7);
}

TEST(MixerConfigurationSettings, WithoutMainsTheMatricesFollowTheAuxes)
{
    const sMixerConfigurationSettings settings = Make(0, 1, 0, 0, 1, 0, MAIN_MIX_NONE, 0, 1);
    EXPECT_FALSE(settings.DoesMixChannelExist(STRIP_STEREO_MAIN, 0));
    EXPECT_EQ(settings.GetNumberOfChannels(STRIP_STEREO_MAIN), 0);
    // The stereo group takes 0 and 1 and the mono aux takes 2. Without mains nothing is reserved,
    // so the matrix is next.
    EXPECT_EQ(settings.GetNumberOfMixChannel(STRIP_MONO_MATRIX, 0), 3);
    EXPECT_EQ(settings.GetChannelStripTypeOfMixChannel(3), STRIP_MONO_MATRIX);
    EXPECT_EQ(settings.GetNumberOfActiveMainMixChannels(), 0);
}

TEST(MixerConfigurationSettings, ValidityLimits)
{
    struct sCase
    {
        sMixerConfigurationSettings mSettings;
        bool mValid;
    };
    // The rows sit on both sides of three limits: 8 FX sends, with a stereo send counting once, 20
    // mix channels and 30 buses. The LCR rows count all four main channels: 8 + 8 + 4 = 20 passes
    // and one more aux fails.
    const sCase cases[] = {
        {Make(2, 2, 4, 2, 2, 2, MAIN_MIX_LR, 0, 0), true},
        {Make(0, 0, 5, 4, 0, 0, MAIN_MIX_LR, 0, 0), false},   // 9 FX sends
        {Make(0, 0, 4, 4, 0, 0, MAIN_MIX_LR, 0, 0), true},    // 8 FX sends
        {Make(8, 0, 0, 0, 8, 0, MAIN_MIX_LCR, 0, 0), true},   // 20 mix channels
        {Make(8, 0, 0, 0, 9, 0, MAIN_MIX_LCR, 0, 0), false},  // 21 mix channels
        {Make(12, 0, 8, 0, 4, 0, MAIN_MIX_LR, 0, 0), true},   // 26 buses
        {Make(10, 0, 0, 8, 4, 0, MAIN_MIX_LR, 0, 0), false},  // 32 buses, 16 mix channels
        {Make(0, 0, 0, 8, 0, 7, MAIN_MIX_NONE, 0, 0), true},  // 30 buses
        {Make(1, 0, 0, 8, 0, 7, MAIN_MIX_NONE, 0, 0), false}, // 31 buses
        {Make(0, 128, 0, 0, 0, 0, MAIN_MIX_NONE, 0, 0), false}, // 256 channels must not wrap round to 0
        {Make(1, 0, 0, 0, 0, 0, static_cast<eMainMixMode>(5), 0, 0), false},
    };
    cLogCapture log;
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.mSettings.IsValid(), c.mValid)
            << int(c.mSettings.mMonoGroups) << " " << int(c.mSettings.mStereoGroups) << " "
            << int(c.mSettings.mMonoFXSends) << " " << int(c.mSettings.mStereoFXSends) << " "
            << int(c.mSettings.mMonoAuxes) << " " << int(c.mSettings.mStereoAuxes) << " "
            << int(c.mSettings.mMainMixMode);
    }
}

TEST(MixerConfigurationSettings, InvalidTypesAndModesAreLogged)
{
    cLogCapture log;
    const sMixerConfigurationSettings settings = Make(2, 2, 4, 2, 2, 2, MAIN_MIX_LR, 0, 0);
    EXPECT_EQ(settings.GetNumberOfMixChannel(STRIP_INPUT, 0), 0xFF);
    EXPECT_EQ(log.Count("Not Valid Function for this type of channel"), 1);
    // FX sends are known to this function as mixes without a mix channel, so they are not treated
    // as misuse the way an input strip is.
    EXPECT_EQ(settings.GetNumberOfMixChannel(STRIP_MONO_FX_SEND, 0), 0xFF); // silently
    EXPECT_EQ(settings.GetNumberOfMixChannel(STRIP_STEREO_IEM, 0), 0xFF);
    EXPECT_EQ(log.Size(), 1u);

    // The count, unlike the number lookup above, does log for an FX send. The figure in the
    // message is the type.
    EXPECT_EQ(settings.GetNumberOfChannels(STRIP_MONO_FX_SEND), 0xFF);
    EXPECT_EQ(log.Count("Not Valid Function for this type of channel: 6"), 1);
    EXPECT_EQ(settings.GetNumberOfChannels(STRIP_MONO_WEDGE), 0xFF);
    EXPECT_EQ(log.Size(), 2u);

    // An invalid type gives bus 0 here and not 0xFF, so the result alone does not show the
    // failure.
    EXPECT_EQ(settings.GetBusNumberForMix(STRIP_DCA, 0), 0);
    EXPECT_EQ(log.Count("Asked for a bus for an invalid channel strip type: 13"), 1);

    EXPECT_FALSE(settings.DoesMixChannelExist(STRIP_FX_RETURN, 0));
    EXPECT_EQ(log.Count("Checking Mix exists for unhandled type 12"), 1);
    // Wedges and STRIP_NONE are answered with false silently, unlike the FX return, so the total
    // stays at four messages.
    EXPECT_FALSE(settings.DoesMixChannelExist(STRIP_MONO_WEDGE, 0));
    EXPECT_FALSE(settings.DoesMixChannelExist(STRIP_NONE, 0));
    EXPECT_EQ(log.Size(), 4u);

    EXPECT_EQ(sMixerConfigurationSettings::GetNumberOfMainMixChannels(static_cast<eMainMixMode>(7)), 0);
    EXPECT_EQ(log.Count("Unknown Main Mix Mode"), 1);
}

TEST(MixerConfigurationSettings, MessageFormPutsTheMatricesBeforeTheMode)
{
    // Nine different values, so that any two swapped fields show up. LR_M is stored as 3.
    const sMixerConfigurationSettings settings = Make(1, 2, 3, 4, 5, 6, MAIN_MIX_LR_M, 7, 8);
    cKivNetMessage message;
    message.SetLength(20);
    // The result is the position after the last byte, 5 + 9 = 14, so that further fields can
    // follow.
    EXPECT_EQ(settings.WriteToMessage(&message, 5), 14);
    for (int i = 0; i < 9; ++i)
    {
        // The mono matrices (8) come before the stereo ones (7) and the mode (3) is last. The text
        // form keeps another order, so the two cannot share a field list.
        EXPECT_EQ(message.GetUBYTE(5 + i), (std::vector<UBYTE>{1, 2, 3, 4, 5, 6, 8, 7, 3}[i])) << i;
    }

    cKivNetMessage alone;
    // Without a start position the empty message grows to the nine bytes it needs.
    EXPECT_EQ(settings.WriteToMessage(&alone), 9);
    EXPECT_EQ(alone.GetLength(), 9);
    sMixerConfigurationSettings read;
    EXPECT_EQ(read.ReadFromMessage(&alone), 9);
    EXPECT_EQ(read, settings);

    cLogCapture log;
    // One byte short: the read must return 0, log once and leave all fields as they were, not fill
    // in the first eight.
    alone.SetLength(8);
    sMixerConfigurationSettings untouched = Make(1, 1, 1, 1, 1, 1, MAIN_MIX_LR, 1, 1);
    EXPECT_EQ(untouched.ReadFromMessage(&alone), 0);
    EXPECT_EQ(untouched, Make(1, 1, 1, 1, 1, 1, MAIN_MIX_LR, 1, 1));
    EXPECT_EQ(log.Size(), 1u);
}

TEST(MixerConfigurationSettings, TextFormIsAVersionLineAndNineFieldsInFieldOrder)
{
    const sMixerConfigurationSettings settings = Make(1, 2, 3, 4, 5, 6, MAIN_MIX_LR_M, 7, 8);
    QString text;
    {
        // The block ends the stream before the text is examined.
        QTextStream out(&text);
        settings.WriteToTextStream(out);
    }
    EXPECT_EQ(text.toStdString(), "1\n1\n2\n3\n4\n5\n6\n3\n7\n8\n");

    sMixerConfigurationSettings read;
    QTextStream in(&text);
    // With a stream on the right, this operator reads from it into the settings.
    read << in;
    EXPECT_EQ(read, settings);

    cLogCapture log;
    // The version line is checked before a field is taken over, so none of the nines may arrive.
    QString otherVersion = QStringLiteral("2\n9\n9\n9\n9\n9\n9\n1\n9\n9\n");
    QTextStream otherIn(&otherVersion);
    read.ReadFromTextStream(otherIn);
    EXPECT_EQ(read, settings);
    EXPECT_EQ(log.Count("Invalid Version Number"), 1);
    EXPECT_EQ(log.Size(), 1u);

    // Lines that are not numbers give 0; values are cut to 8 bits; no validity check here.
    QString odd = QStringLiteral("1\nx\n258\n0\n0\n0\n0\n1\n0\n0\n");
    QTextStream oddIn(&odd);
    read.ReadFromTextStream(oddIn);
    // x gives 0 mono groups and 258 - 256 gives 2 stereo groups. The earlier values in read are
    // all replaced.
    EXPECT_EQ(read, Make(0, 2, 0, 0, 0, 0, MAIN_MIX_LR, 0, 0));
}

TEST(InputConfigurationSettings, CopiesAndComparesEveryFlag)
{
    sInputConfigurationSettings first;
    sInputConfigurationSettings second;
    // Two freshly made objects compare equal, so the flags need a defined starting value.
    EXPECT_FALSE(first != second);
    // A high index shows that comparison and assignment reach well beyond the first flags.
    second.mStereoLinked[23] = true;
    EXPECT_TRUE(first != second);
    first = second;
    EXPECT_FALSE(first != second);
    EXPECT_TRUE(first.mStereoLinked[23]);
}
