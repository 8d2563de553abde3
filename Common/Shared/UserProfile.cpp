/*
 * Holds a user's name, comment, password check value, scene and permissions, and moves them into
 * and out of messages. A password enters as sixteen characters and is reduced to a 32-bit check
 * value through residues, products and a bit shuffle. WriteToMessage and ReadWholeFromMessage must
 * agree byte for byte on the layout. Texts are stored through CopyBounded, whose zero fill the
 * comparison of profiles relies on.
 */
#include "Common/Shared/UserProfile.h"

#include "Common/Shared/MessageString.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstdint>
#include <cstring>

namespace
{
// The residue fields of a check value, from the most significant end: 12 bits, one unused bit, then 9, 5,
// 3 and 2 bits. Each field holds a residue modulo its prime, which lies below 2 to the field's width.
// These constants fix every check value ever stored: they must never change.
struct sResidueField
{
    ULONG mPrime;
    int mShift;
    ULONG mMask;
};
constexpr sResidueField kResidueFields[] = {
    {4093, 20, 0xFFF},
    {509, 10, 0x1FF},
    {31, 5, 0x1F},
    {7, 2, 0x7},
    {3, 0, 0x3},
};
constexpr ULONG kUnusedBit = 19;

constexpr ULONG Parity(ULONG value)
{
    ULONG parity = 0;
    for (; value != 0; value >>= 1)
    {
        parity ^= value & 1;
    }
    return parity;
}

// Swaps two bit groups, which must not overlap: first 4, second 24 and width 4 turn 0x0A0000B0
// into 0x0B0000A0.
constexpr ULONG ExchangeGroups(ULONG value, int first, int second, int width)
{
    const ULONG mask = (1u << width) - 1;
    const ULONG a = (value >> first) & mask;
    const ULONG b = (value >> second) & mask;
    value &= ~((mask << first) | (mask << second));
    return value | (a << second) | (b << first);
}

// Four characters (taken as signed 8-bit codes) give 2^32 A + 2^16 B, A and B each 256 x the sum of two
// codes cut to 16 bits; the number is kept as its residues.
constexpr ULONG ResidueWord(const char* group)
{
    // The cast to UWORD wraps a negative sum: -1 gives -256, kept as 65280. Four spaces give A = B
    // = 16384, so the number is 2^46 + 2^30, whose residues modulo 31, 7 and 3 are 3, 3 and 2.
    const ULONG A = static_cast<UWORD>(256 * (static_cast<SBYTE>(group[0]) + static_cast<SBYTE>(group[1])));
    const ULONG B = static_cast<UWORD>(256 * (static_cast<SBYTE>(group[2]) + static_cast<SBYTE>(group[3])));
    const uint64_t number = (static_cast<uint64_t>(A) << 32) | (static_cast<uint64_t>(B) << 16);
    ULONG word = 0;
    for (const sResidueField& field : kResidueFields)
    {
        word |= static_cast<ULONG>(number % field.mPrime) << field.mShift;
    }
    return word;
}

// Field-by-field product of two residue words, each product taken modulo its field's prime.
constexpr ULONG Combine(ULONG first, ULONG second)
{
    ULONG word = 0;
    for (const sResidueField& field : kResidueFields)
    {
        const ULONG a = (first >> field.mShift) & field.mMask;
        const ULONG b = (second >> field.mShift) & field.mMask;
        // Both factors are below the prime, so the largest product, 4092 x 4092 = 16744464, fits
        // 32 bits. In the field of 7, the residues 5 and 3 give 15 % 7 = 1.
        word |= ((a * b) % field.mPrime) << field.mShift;
    }
    return word;
}

// Rearranges the word in a fixed sequence. Each parity test looks at the word as the steps before
// it left it, so changing their order would change the check values.
constexpr ULONG Scramble(ULONG word)
{
    // Bit 19 lies between the first two residue fields and is still 0 here, so it can take the
    // parity of the 19 bits below it.
    if (Parity(word & 0x0007FFFF))
    {
        word |= 1u << kUnusedBit;
    }
    word = ((word & 0xAAAAAAAAu) >> 1) | ((word & 0x55555555u) << 1);
    word = ExchangeGroups(word, 4, 24, 4);
    word = ExchangeGroups(word, 8, 16, 4);
    // Bits 0, 3, 6, 9, 12, 15, 18, 21.
    if (Parity(word & 0x00249249u))
    {
        word = (word << 16) | (word >> 16);
    }
    // Bits 2, 7, 11, 14, 19, 23, 27, 30.
    if (Parity(word & 0x48884884u))
    {
        word = ExchangeGroups(word, 0, 28, 4);
    }
    return word;
}

constexpr ULONG CheckValue(const char* password)
{
    return Scramble(Combine(Combine(ResidueWord(password), ResidueWord(password + 4)),
                            Combine(ResidueWord(password + 8), ResidueWord(password + 12))));
}

constexpr ULONG kEmptyPasswordCheckValue = CheckValue("                ");

// Clears the whole target first, so the last byte stays zero as terminator and equal texts are
// equal in every byte. A null source gives an empty text, and a longer one is cut to targetSize -
// 1 characters. The source must not point into the target, which is wiped before the copy.
void CopyBounded(char* target, size_t targetSize, const char* source)
{
    memset(target, 0, targetSize);
    if (source)
    {
        memcpy(target, source, strnlen(source, targetSize - 1));
    }
}
} // namespace

// Reads 16 characters and looks for no terminator, so the buffer must hold them all; the language
// does not enforce the array size in the parameter.
ULONG HashUserPassword(const char password[16])
{
    return CheckValue(password);
}

ULONG EmptyPasswordCheckValue()
{
    return kEmptyPasswordCheckValue;
}

// The default is an active Admin with every permission, so code that fills a profile from
// elsewhere must replace or withdraw these values.
cUserProfile::cUserProfile()
    : mPasswordCheckValue(kEmptyPasswordCheckValue)
    , mActive(true)
    , mUserScene(0)
{
    for (bool& permission : mPermissions)
    {
        permission = true;
    }
    CopyBounded(mName, sizeof mName, "Admin");
    CopyBounded(mComment, sizeof mComment, "");
}

bool cUserProfile::IsKnownPermission(eUserPermissions permission)
{
    if (permission >= 0 && permission < NUMBER_OF_USER_PERMISSIONS)
    {
        return true;
    }
    LOG_ERROR("Unknown permission %d", static_cast<int>(permission));
    return false;
}

void cUserProfile::SetPermission(bool granted, eUserPermissions permission)
{
    if (IsKnownPermission(permission))
    {
        mPermissions[permission] = granted;
    }
}

// An unknown permission counts as not granted, and the test comes first so that the array is not
// indexed with it.
bool cUserProfile::HasPermission(eUserPermissions permission) const
{
    return IsKnownPermission(permission) && mPermissions[permission];
}

void cUserProfile::SetPermissions(const bool permissions[NUMBER_OF_USER_PERMISSIONS])
{
    memcpy(mPermissions, permissions, sizeof mPermissions);
}

void cUserProfile::SetName(const char* name)
{
    CopyBounded(mName, sizeof mName, name);
}

void cUserProfile::SetComment(const char* comment)
{
    CopyBounded(mComment, sizeof mComment, comment);
}

void cUserProfile::WriteToMessage(cKivNetMessage* message) const
{
    const SLONG nameLength = static_cast<SLONG>(strlen(mName));
    const SLONG commentLength = static_cast<SLONG>(strlen(mComment));
    // The 49 is two terminators, 4 bytes of check value, 1 of active flag, 2 of scene and 40
    // permissions, so it must change with the number of permissions. Admin with an empty comment
    // takes 5 + 0 + 49 = 54 bytes, the permissions starting at offset 14.
    message->SetLength(static_cast<UWORD>(nameLength + commentLength + 49));
    SLONG offset = 0;
    message->SetString(mName, offset);
    offset += nameLength + 1;
    message->SetULONG(mPasswordCheckValue, offset);
    offset += 4;
    message->SetUBYTE(BoolToUBYTE(mActive), offset);
    offset += 1;
    message->SetString(mComment, offset);
    offset += commentLength + 1;
    message->SetUWORD(mUserScene, offset);
    offset += 2;
    for (bool permission : mPermissions)
    {
        message->SetUBYTE(BoolToUBYTE(permission), offset++);
    }
}

// Drops the success flag: a caller sees a short message only as an inactive profile without
// permissions.
cUserProfile cUserProfile::ReadFromMessage(const cKivNetMessage* message)
{
    cUserProfile profile;
    ReadWholeFromMessage(message, profile);
    return profile;
}

bool cUserProfile::ReadWholeFromMessage(const cKivNetMessage* message, cUserProfile& profile)
{
    profile = cUserProfile();
    char name[kMaximumNameLength + 1];
    const SLONG afterName = ReadMessageString(message, 0, name, sizeof name);
    profile.SetName(name);
    // Steps over the 4-byte check value and the 1-byte active flag, which are read once the length
    // has been checked.
    const SLONG commentOffset = afterName + 5;
    char comment[kMaximumCommentLength + 1];
    const SLONG afterComment = ReadMessageString(message, commentOffset, comment, sizeof comment);
    // The permissions are last in the layout, so this one test stands for the fields before them
    // too.
    if (!message->HasBytes(afterComment + 2 + NUMBER_OF_USER_PERMISSIONS))
    {
        LOG_ERROR("User profile message too short: %d", message->GetLength());
        // Withdraws the defaults set above; otherwise a message cut short would give an active
        // profile with every permission. The name read so far is kept.
        profile.mActive = false;
        for (bool& permission : profile.mPermissions)
        {
            permission = false;
        }
        return false;
    }
    profile.mPasswordCheckValue = message->GetULONG(afterName);
    profile.mActive = UBYTEToBool(message->GetUBYTE(afterName + 4));
    profile.SetComment(comment);
    profile.mUserScene = message->GetUWORD(afterComment);
    for (int i = 0; i < NUMBER_OF_USER_PERMISSIONS; ++i)
    {
        profile.mPermissions[i] = UBYTEToBool(message->GetUBYTE(afterComment + 2 + i));
    }
    return true;
}

bool cUserProfile::operator==(const cUserProfile& other) const
{
    // Comparing whole text buffers works because CopyBounded zeroes the bytes after the text;
    // leftovers of a longer earlier name would make equal names differ.
    return memcmp(mPermissions, other.mPermissions, sizeof mPermissions) == 0 &&
           memcmp(mName, other.mName, sizeof mName) == 0 && mPasswordCheckValue == other.mPasswordCheckValue &&
           mActive == other.mActive && memcmp(mComment, other.mComment, sizeof mComment) == 0 &&
           mUserScene == other.mUserScene;
}
