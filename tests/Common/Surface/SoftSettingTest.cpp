/*
 * Checks that soft-key settings survive being written and read back in two serialised forms, a
 * packed message and a fixed-size record. Two helpers turn a setting into bytes, and the tests
 * compare these with literal byte lists, then feed such bytes to the factory and compare the
 * resulting objects. Older function codes are read the same way and then cloned, as the clone is
 * what carries the current form. The last tests cover bad lengths, versions, function codes and
 * truncated input, with a log capture created before the calls whose messages it checks.
 */
#include "Common/Surface/SoftSettingFactory.h"
#include "KivNet/Core/KivNetMessage.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Returns the message form with the function code as its first byte. The bytes are copied out
// because the message that holds them ends with this call.
std::vector<UBYTE> Packed(const cSoftSetting& setting)
{
    cKivNetMessage message;
    setting.PackMessage(&message);
    const UBYTE* data = message.GetDataPointer(0);
    return std::vector<UBYTE>(data, data + message.GetLength());
}

// Returns the first keep bytes of the record form. The buffer starts as 0xEE rather than zero, so
// the check that the tail is zero proves the write cleared it; keep must not exceed kRecordSize.
std::vector<UBYTE> Record(const cSoftSetting& setting, size_t keep)
{
    std::vector<UBYTE> record(cSoftSetting::kRecordSize, 0xEE);
    UWORD position = 0;
    setting.WriteToBBSRAM(record.data(), &position, cSoftSetting::kRecordSize);
    EXPECT_TRUE(std::all_of(record.begin() + static_cast<long>(keep), record.end(), [](UBYTE b) { return b == 0; }));
    record.resize(keep);
    return record;
}

const sChannelStripKey kInput5{STRIP_INPUT, 5};
const sChannelStripKey kAux2{STRIP_MONO_AUX, 2};
} // namespace

// Each setting's message form and record form, byte for byte, and both read back to an equal setting.
TEST(SoftSettingTest, BothSerialisedFormsOfEverySettingClass)
{
    const std::vector<UBYTE> press = {0x90, 0x3C, 0x7F};
    const std::vector<UBYTE> release = {0x80, 0x3C, 0x00};
    struct sCase
    {
        // A maker rather than a ready object, because the table is built from an initializer list,
        // which copies its rows, and a unique_ptr cannot be copied.
        std::function<std::unique_ptr<cSoftSetting>()> mMake;
        std::vector<UBYTE> mMessage;
        std::vector<UBYTE> mRecord;
    };
    // Words go high byte first in the message and low byte first in the record: level 0x6000 is
    // 0x60, 0x00 in one and 0x00, 0x60 in the other, and scene 300 (0x012C) is 0x01, 0x2C against
    // 0x2C, 0x01. Scene go and custom MIDI also carry a 1 after the function code that the record
    // form leaves out.
    const std::vector<sCase> cases = {
        {[] { return std::make_unique<cUnusedSoftSetting>(); }, {0}, {0}},
        {[] { return std::make_unique<cChannelBasedSoftSetting>(SOFT_FUNCTION_MUTE, kInput5); }, {2, 1, 5}, {2, 1, 5}},
        {[] { return std::make_unique<cLevelSoftSetting>(SOFT_FUNCTION_LEVEL_UP, kInput5, 0x6000, 0x8A00); },
         {7, 1, 5, 0x60, 0x00, 0x8A, 0x00},
         {7, 1, 5, 0x00, 0x60, 0x00, 0x8A}},
        {[] {
             // The second strip key comes after both limits, not beside the first key, so these
             // bytes are a level setting's layout with two more at the end.
             return std::make_unique<cSendLevelSoftSetting>(SOFT_FUNCTION_SEND_LEVEL_DOWN, kInput5, kAux2, 0x5000,
                                                            0x9012);
         },
         {10, 1, 5, 0x50, 0x00, 0x90, 0x12, 4, 2},
         {10, 1, 5, 0x00, 0x50, 0x12, 0x90, 4, 2}},
        {[] { return std::make_unique<cPAFLComboSoftSetting>(kAux2, 1, 0x0123); },
         {18, 4, 2, 1, 0x01, 0x23},
         {18, 4, 2, 1, 0x23, 0x01}},
        {[] { return std::make_unique<cPAFLComboSoftSetting>(kAux2, 2); }, {6, 4, 2, 2}, {6, 4, 2, 2}},
        {[] { return std::make_unique<cSceneRecallSoftSetting>(300); }, {13, 0x01, 0x2C}, {13, 0x2C, 0x01}},
        {[] { return std::make_unique<cSceneSelectSoftSetting>(1); }, {17, 1}, {17, 1}},
        {[] { return std::make_unique<cSceneGoSoftSetting>(1); }, {19, 1, 1}, {19, 1}},
        {[&] { return std::make_unique<cCustomMIDISoftSetting>(press, release); },
         {20, 1, 3, 0x90, 0x3C, 0x7F, 3, 0x80, 0x3C, 0x00},
         {20, 3, 0x90, 0x3C, 0x7F, 3, 0x80, 0x3C, 0x00}},
        {[] { return std::make_unique<cTapTempoSoftSetting>(false, 6, true); }, {21, 0, 6, 1}, {21, 0, 6, 1}},
        {[] { return std::make_unique<cPAFLClearSoftSetting>(); }, {15}, {15}},
    };
    for (const sCase& c : cases)
    {
        const std::unique_ptr<cSoftSetting> setting = c.mMake();
        SCOPED_TRACE(static_cast<int>(setting->GetFunction()));
        EXPECT_EQ(Packed(*setting), c.mMessage);
        EXPECT_EQ(setting->GetPackedSize(), c.mMessage.size());
        EXPECT_EQ(Record(*setting, c.mRecord.size()), c.mRecord);

        const cKivNetMessage message = MessageOf(c.mMessage);
        // The read starts at 0 and must end exactly at the message length, which shows that no
        // byte is left over or read twice.
        UWORD position = 0;
        const std::unique_ptr<cSoftSetting> fromMessage =
            cSoftSettingFactory::CreateSoftSettingFromMessage(&message, &position);
        ASSERT_TRUE(fromMessage);
        EXPECT_EQ(position, c.mMessage.size());
        EXPECT_TRUE(*fromMessage == *setting);
        // The record reader is given no length, so it gets a full-size, zero-padded buffer instead
        // of just the meaningful bytes.
        std::vector<UBYTE> record(cSoftSetting::kRecordSize, 0);
        std::copy(c.mRecord.begin(), c.mRecord.end(), record.begin());
        const std::unique_ptr<cSoftSetting> fromRecord = cSoftSettingFactory::CreateSoftSettingFromBBSRAM(record.data());
        ASSERT_TRUE(fromRecord);
        EXPECT_TRUE(*fromRecord == *setting);
    }
}

// The older forms are read and cloned into the current ones.
TEST(SoftSettingTest, OlderFormsReadAndClonedToTheCurrentForm)
{
    {
        // The older tap tempo has only unit and delay, here unit 3 and the second delay. With no
        // global flag in the bytes it reads as not global, and the clone writes that as the extra
        // 0 after 21.
        const cKivNetMessage message = MessageOf({12, 3, 0});
        const auto setting = cSoftSettingFactory::CreateSoftSettingFromMessage(&message);
        ASSERT_TRUE(setting);
        const auto* tap = dynamic_cast<const cTapTempoSoftSetting*>(setting.get());
        ASSERT_TRUE(tap);
        EXPECT_FALSE(tap->IsGlobal());
        EXPECT_EQ(tap->GetFXUnit(), 3);
        EXPECT_FALSE(tap->IsFirstDelay());
        const auto clone = setting->Clone();
        EXPECT_EQ(clone->GetFunction(), SOFT_FUNCTION_TAP_TEMPO);
        EXPECT_EQ(Packed(*clone), (std::vector<UBYTE>{21, 0, 3, 0}));
    }
    {
        // The blank tap tempo taps the global tempo.
        const auto blank = cSoftSettingFactory::CreateBlankSoftSetting(SOFT_FUNCTION_TAP_TEMPO);
        EXPECT_TRUE(dynamic_cast<const cTapTempoSoftSetting&>(*blank).IsGlobal());
    }
    {
        // Scene go, older form: a non-zero flag is go-then-step.
        const cKivNetMessage message = MessageOf({16, 7});
        // The flag 7 is not kept as a number: it becomes mode 2, which the clone writes as the
        // last byte of both its forms.
        const auto setting = cSoftSettingFactory::CreateSoftSettingFromMessage(&message);
        ASSERT_TRUE(setting);
        const auto clone = setting->Clone();
        EXPECT_EQ(Packed(*clone), (std::vector<UBYTE>{19, 1, 2}));
        EXPECT_EQ(Record(*clone, 2), (std::vector<UBYTE>{19, 2}));
    }
    {
        // Custom MIDI, older form: one press string. Its clone keeps function 14 and is written as 20.
        const cKivNetMessage message = MessageOf({14, 2, 0xC0, 0x05});
        const auto setting = cSoftSettingFactory::CreateSoftSettingFromMessage(&message);
        ASSERT_TRUE(setting);
        const auto clone = setting->Clone();
        EXPECT_EQ(clone->GetFunction(), SOFT_FUNCTION_CUSTOM_MIDI_OLD);
        // The single press string becomes the first string of the two-string form, and the final 0
        // is the length of an empty release.
        EXPECT_EQ(Packed(*clone), (std::vector<UBYTE>{20, 1, 2, 0xC0, 0x05, 0}));
    }
    {
        // The combo's older form: no scene; it equals the current form with "no scene" and clones to it.
        const cKivNetMessage message = MessageOf({6, 1, 9, 0});
        const auto old = cSoftSettingFactory::CreateSoftSettingFromMessage(&message);
        ASSERT_TRUE(old);
        const cPAFLComboSoftSetting current({STRIP_INPUT, 9}, 0, cPAFLComboSoftSetting::kNoScene);
        // Compared with each form on the left in turn, so that equality is shown to hold both ways
        // although the function codes differ (6 and 18).
        EXPECT_TRUE(*old == current);
        EXPECT_TRUE(current == *old);
        const auto clone = old->Clone();
        EXPECT_EQ(clone->GetFunction(), SOFT_FUNCTION_SEL_MIX_PAFL_SCENE);
        // "No scene" is written out as the word 0xFFFF, so the clone is two bytes longer than the
        // form it came from.
        EXPECT_EQ(Packed(*clone), (std::vector<UBYTE>{18, 1, 9, 0, 0xFF, 0xFF}));
    }
}

TEST(SoftSettingTest, CustomMIDIVersionsAndLengths)
{
    cLogCapture log;
    // 15 press bytes and no release: 19 bytes.
    const std::vector<UBYTE> fifteen(15, 0xF8);
    const cCustomMIDISoftSetting longest(fifteen, {});
    // Filled with the data byte first, then the four others are overwritten: function, version and
    // press length at 0 to 2, release length at 18. The 15 press bytes are what remains, 3 to 17.
    std::vector<UBYTE> expected(19, 0xF8);
    expected[0] = 20;
    expected[1] = 1;
    expected[2] = 15;
    expected[18] = 0;
    EXPECT_EQ(Packed(longest), expected);

    // Too long a press string keeps both empty; too long a release string keeps the press.
    const cCustomMIDISoftSetting tooLong(std::vector<UBYTE>(16, 1), {1});
    EXPECT_TRUE(tooLong.GetPressBytes().empty() && tooLong.GetReleaseBytes().empty());
    EXPECT_TRUE(log.Contains("Press length 16 greater max allowed MIDI string length"));
    const cCustomMIDISoftSetting longRelease({1}, std::vector<UBYTE>(16, 1));
    EXPECT_EQ(longRelease.GetPressBytes().size(), 1u);
    EXPECT_TRUE(longRelease.GetReleaseBytes().empty());

    // Version 0 is read like 1; version 2 stops after two bytes.
    for (const UBYTE version : {UBYTE(0), UBYTE(1)})
    {
        // Both strings hold one byte, so a reader that skipped or misread a length would not give
        // this pair.
        const cKivNetMessage message = MessageOf({20, version, 1, 0xFA, 1, 0xFC});
        const auto setting = cSoftSettingFactory::CreateSoftSettingFromMessage(&message);
        ASSERT_TRUE(setting);
        EXPECT_TRUE(*setting == cCustomMIDISoftSetting({0xFA}, {0xFC}));
    }
    const cKivNetMessage version2 = MessageOf({20, 2, 1, 0xFA, 1, 0xFC});
    UWORD position = 0;
    const auto stopped = cSoftSettingFactory::CreateSoftSettingFromMessage(&version2, &position);
    ASSERT_TRUE(stopped);
    // Only the function and version bytes are consumed. The setting is still returned, so an
    // unknown version is not treated like a truncated message.
    EXPECT_EQ(position, 2);
    EXPECT_TRUE(log.Contains("Invalid Version: 2"));

    // A release length of 16 is logged; the press read stays.
    const cKivNetMessage release16 = MessageOf({20, 1, 1, 0xFA, 16});
    const auto partly = cSoftSettingFactory::CreateSoftSettingFromMessage(&release16);
    ASSERT_TRUE(partly);
    EXPECT_EQ(dynamic_cast<const cCustomMIDISoftSetting&>(*partly).GetPressBytes(), std::vector<UBYTE>{0xFA});
    EXPECT_TRUE(log.Contains("Length 16 greater max allowed MIDI string length"));
}

// Unknown functions, wrong function bytes, a scene out of range, and bytes that end early.
TEST(SoftSettingTest, FailuresAreLoggedAndTruncatedFormsRefused)
{
    cLogCapture log;
    // An unknown function gives an unused setting, not null, so the result can be dereferenced
    // directly.
    const auto unknown = cSoftSettingFactory::CreateBlankSoftSetting(static_cast<eSoftFunction>(30));
    EXPECT_EQ(unknown->GetFunction(), SOFT_FUNCTION_UNUSED);
    EXPECT_TRUE(log.Contains("Unknown Softkey function: 30"));

    // A function byte the class does not expect is logged and kept.
    cSceneRecallSoftSetting recall(1);
    // Unpacked directly into a recall object, since the factory picks the class from the function
    // byte and would not pair 17 with this one.
    const cKivNetMessage wrong = MessageOf({17, 0, 4});
    UWORD position = 0;
    EXPECT_TRUE(recall.UnpackMessage(&wrong, &position));
    EXPECT_EQ(recall.GetFunction(), SOFT_FUNCTION_SCENE_SELECT);
    EXPECT_TRUE(log.Contains("mFunction = 17"));

    const cSceneRecallSoftSetting far(501);
    EXPECT_TRUE(log.Contains("Scene exceeds maximum"));
    // Cleared so that the next match can only come from the clone, which logs the out-of-range
    // scene again while keeping the value 501.
    log.Clear();
    EXPECT_EQ(dynamic_cast<const cSceneRecallSoftSetting&>(*far.Clone()).GetScene(), 501);
    EXPECT_TRUE(log.Contains("Scene exceeds maximum"));

    // Every proper prefix of a form is refused.
    const std::vector<std::vector<UBYTE>> forms = {
        {7, 1, 5, 0x60, 0x00, 0x8A, 0x00}, {10, 1, 5, 0x50, 0x00, 0x90, 0x12, 4, 2}, {18, 4, 2, 1, 0x01, 0x23},
        {20, 1, 3, 0x90, 0x3C, 0x7F, 3, 0x80, 0x3C, 0x00}, {21, 0, 6, 1}, {13, 1, 0x2C}, {2, 1, 5}, {19, 1, 0}};
    for (const auto& form : forms)
    {
        // Starts at 0, so an empty message is refused too, and stops one short of the full form.
        // For the three-byte mute form the lengths tried are 0, 1 and 2.
        for (size_t length = 0; length < form.size(); ++length)
        {
            const cKivNetMessage message = MessageOf(std::vector<UBYTE>(form.begin(), form.begin() + length));
            EXPECT_FALSE(cSoftSettingFactory::CreateSoftSettingFromMessage(&message))
                << int(form[0]) << " cut to " << length;
        }
    }
}
