/*
 * Checks a user profile in memory, as message bytes and as read back from a message. The message
 * holds the name with a closing zero, four bytes of password check value, the active flag, the
 * comment with a closing zero, two bytes of user scene and forty permission bytes. One test builds
 * these bytes by hand to fix the layout, another writes and reads a profile to show that nothing
 * is lost, and others feed overlong and cut messages to the reader. The last test pins the
 * password check values to constants.
 */
#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetMessage.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Adds a string in the form the message uses: its characters, then a zero. An empty text adds the
// zero alone.
void Append(std::vector<UBYTE>& bytes, const std::string& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
}

// Brings the password to exactly 16 characters before hashing: a shorter one is filled with
// spaces, a longer one loses its end. "1234" is hashed as four digits and twelve spaces.
ULONG Hash(const std::string& password)
{
    std::string padded = password;
    padded.resize(16, ' ');
    return HashUserPassword(padded.c_str());
}
} // namespace

TEST(UserProfile, DefaultProfileIsAnActiveAdminWithEveryPermission)
{
    const cUserProfile profile;
    EXPECT_STREQ(profile.GetName(), "Admin");
    EXPECT_EQ(profile.GetPasswordCheckValue(), EmptyPasswordCheckValue());
    EXPECT_TRUE(profile.IsActive());
    EXPECT_STREQ(profile.GetComment(), "");
    EXPECT_EQ(profile.GetUserScene(), 0);
    for (int permission = 0; permission < NUMBER_OF_USER_PERMISSIONS; ++permission)
    {
        EXPECT_TRUE(profile.HasPermission(static_cast<eUserPermissions>(permission))) << permission;
    }
}

TEST(UserProfile, PermissionsOutsideTheFortyAreLoggedAndRefused)
{
    cUserProfile profile;
    // 39 is the last valid permission; its neighbour 38 must keep its value.
    profile.SetPermission(false, static_cast<eUserPermissions>(39));
    EXPECT_FALSE(profile.HasPermission(static_cast<eUserPermissions>(39)));
    EXPECT_TRUE(profile.HasPermission(static_cast<eUserPermissions>(38)));

    cLogCapture log;
    // The copy shows that a refused number changes nothing in the profile, not just that the call
    // returns.
    const cUserProfile before = profile;
    profile.SetPermission(false, static_cast<eUserPermissions>(40));
    EXPECT_EQ(profile, before);
    EXPECT_FALSE(profile.HasPermission(static_cast<eUserPermissions>(40)));
    EXPECT_FALSE(profile.HasPermission(static_cast<eUserPermissions>(-1)));
    // Permission 40 is logged twice, once by the setter and once by the query; -1 was only
    // queried.
    EXPECT_EQ(log.Count("Unknown permission 40"), 2);
    EXPECT_EQ(log.Count("Unknown permission -1"), 1);

    // The array replaces the whole set: everything but 7 starts as false, so 8, granted until now,
    // is lost.
    bool none[NUMBER_OF_USER_PERMISSIONS] = {};
    none[7] = true;
    profile.SetPermissions(none);
    EXPECT_TRUE(profile.HasPermission(static_cast<eUserPermissions>(7)));
    EXPECT_FALSE(profile.HasPermission(static_cast<eUserPermissions>(8)));
}

TEST(UserProfile, MessageOfTheDefaultProfileIs54Bytes)
{
    const cUserProfile profile;
    cKivNetMessage message;
    profile.WriteToMessage(&message);
    std::vector<UBYTE> expected;
    Append(expected, "Admin");
    const ULONG check = EmptyPasswordCheckValue();
    // The check value goes out with its highest byte first: 0x0EE26B71 becomes 0E, E2, 6B, 71.
    for (int shift : {24, 16, 8, 0})
    {
        expected.push_back(static_cast<UBYTE>(check >> shift));
    }
    expected.push_back(1);
    Append(expected, "");
    expected.push_back(0);
    expected.push_back(0);
    expected.insert(expected.end(), 40, 1);
    // 6 bytes of name, 4 of check value, 1 flag, 1 for the empty comment, 2 of scene and 40
    // permissions make 54.
    ASSERT_EQ(expected.size(), 54u);
    EXPECT_EQ(MessageBytes(message), expected);
}

TEST(UserProfile, MessageRoundTripKeepsEveryItem)
{
    cUserProfile profile;
    // 16 characters of name and 154 of comment are the longest that survive reading, so this round
    // trip runs at both limits.
    profile.SetName("ABCDEFGHIJKLMNOP");
    profile.SetComment(std::string(154, 'c').c_str());
    profile.SetPasswordCheckValue(Hash("mixer"));
    profile.SetActive(false);
    // 500 is 0x01F4 and needs both scene bytes; a value below 256 would not show a lost high byte.
    profile.SetUserScene(500);
    profile.SetPermission(false, static_cast<eUserPermissions>(0));
    profile.SetPermission(false, static_cast<eUserPermissions>(27));

    cLogCapture log;
    cKivNetMessage message;
    profile.WriteToMessage(&message);
    // The 49 bytes beside the two texts are their 2 closing zeros, 4 of check value, 1 flag, 2 of
    // scene and 40 permissions.
    EXPECT_EQ(message.GetLength(), 16 + 154 + 49);
    const cUserProfile read = cUserProfile::ReadFromMessage(&message);
    EXPECT_EQ(read, profile);
    EXPECT_STREQ(read.GetName(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(read.GetUserScene(), 500);
    EXPECT_FALSE(read.IsActive());
    EXPECT_FALSE(read.HasPermission(static_cast<eUserPermissions>(27)));
    EXPECT_EQ(log.Size(), 0u);
}

TEST(UserProfile, OverlongStringsAreCutAndTheItemsAfterThemStillFound)
{
    std::vector<UBYTE> bytes;
    Append(bytes, "ABCDEFGHIJKLMNOPQRST"); // 20 characters
    for (UBYTE b : {0x12, 0x34, 0x56, 0x78})
    {
        bytes.push_back(b);
    }
    bytes.push_back(2); // not 0 or 1: read as true, logged
    Append(bytes, std::string(200, 'x'));
    bytes.push_back(0x01);
    bytes.push_back(0x2C); // scene 300
    for (int i = 0; i < 40; ++i)
    {
        // Even permissions are on and odd ones off, so a reader that lost its place by one byte
        // after the cut comment would swap the results for 38 and 39.
        bytes.push_back(i % 2 == 0 ? 1 : 0);
    }
    const cKivNetMessage message = MessageOf(bytes);

    cLogCapture log;
    const cUserProfile profile = cUserProfile::ReadFromMessage(&message);
    EXPECT_STREQ(profile.GetName(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(profile.GetPasswordCheckValue(), 0x12345678u);
    EXPECT_TRUE(profile.IsActive());
    EXPECT_EQ(log.Count("Bad conversion to boolean for UBYTE with value 0x2"), 1);
    EXPECT_EQ(std::string(profile.GetComment()), std::string(154, 'x'));
    EXPECT_EQ(profile.GetUserScene(), 300);
    EXPECT_TRUE(profile.HasPermission(static_cast<eUserPermissions>(38)));
    EXPECT_FALSE(profile.HasPermission(static_cast<eUserPermissions>(39)));
}

TEST(UserProfile, ShortOrUnterminatedMessageGivesALockedProfile)
{
    cUserProfile profile;
    profile.SetName("Engineer");
    cKivNetMessage message;
    profile.WriteToMessage(&message);
    const std::vector<UBYTE> full = MessageBytes(message);

    // The full message has 57 bytes. The cuts leave out just the last permission (56), end after
    // three permissions (20), break off inside the name before its closing zero (5) and leave
    // nothing (0).
    for (size_t cut : {full.size() - 1, size_t(20), size_t(5), size_t(0)})
    {
        cLogCapture log;
        const cKivNetMessage shortMessage = MessageOf(std::vector<UBYTE>(full.begin(), full.begin() + cut));
        const cUserProfile read = cUserProfile::ReadFromMessage(&shortMessage);
        // The profile written was active with every permission, so nothing of what was read before
        // the cut may grant access.
        EXPECT_FALSE(read.IsActive()) << cut;
        for (int permission = 0; permission < NUMBER_OF_USER_PERMISSIONS; ++permission)
        {
            EXPECT_FALSE(read.HasPermission(static_cast<eUserPermissions>(permission))) << cut;
        }
        EXPECT_EQ(log.Count("User profile message too short"), 1) << cut;
        cUserProfile whole;
        // A short message gives false, yet the output still receives the locked profile, the same
        // one ReadFromMessage returns.
        EXPECT_FALSE(cUserProfile::ReadWholeFromMessage(&shortMessage, whole)) << cut;
        EXPECT_EQ(whole, read) << cut;
    }
    cUserProfile whole;
    EXPECT_TRUE(cUserProfile::ReadWholeFromMessage(&message, whole));
    EXPECT_EQ(whole, profile);
}

TEST(UserProfile, PasswordCheckValuesAreFixed)
{
    // Opened before the first hash, so the check at the end covers every call in this test.
    cLogCapture log;
    EXPECT_EQ(Hash(""), EmptyPasswordCheckValue());
    EXPECT_EQ(HashUserPassword("                "), EmptyPasswordCheckValue());
    // Profile files and other units hold these values: the function must never change.
    EXPECT_EQ(EmptyPasswordCheckValue(), 0x0EE26B71u);
    EXPECT_EQ(Hash("password"), 0xAC043D09u);
    EXPECT_EQ(Hash("1234"), 0x5F719803u);
    EXPECT_EQ(Hash("Oru Engineer 16!"), 0x4E709CF0u);
    EXPECT_NE(Hash("password"), Hash("Password"));
    EXPECT_NE(Hash("1234"), Hash("12345"));
    // Neither passwords nor their check values are ever logged.
    EXPECT_EQ(log.Size(), 0u);
}
