/*
 * Turns the display's bus traffic into stored text, character and icon memory. Transfer is the way
 * in: it hands a transfer to Data when the command before it announced data, and otherwise to
 * Command. The three memories share one target and one address, which commands set and data
 * advances, so the sender has to point first, announce next and send the data last.
 */
#include "Platform/SimulatedCharacterDisplay.h"

cSimulatedCharacterDisplay::cSimulatedCharacterDisplay()
{
    mText.fill(' ');
}

void cSimulatedCharacterDisplay::Transfer(const QByteArray& bytes)
{
    ++mTransfers;
    if (mAnnounced > 0)
    {
        // One announcement covers one transfer, whatever its length.
        mAnnounced = 0;
        Data(bytes);
        return;
    }
    if (bytes.size() == 1)
    {
        Command(static_cast<std::uint8_t>(bytes[0]));
    }
}

void cSimulatedCharacterDisplay::Command(std::uint8_t command)
{
    if (command == 0x34)
    {
        mExtended = true;
        return;
    }
    if (command == 0x30)
    {
        mExtended = false;
        return;
    }
    if (mExtended)
    {
        if (command >= 0x80)
        {
            // The field holds the count less one: 0x93 gives 0x13 + 1 = 20 bytes, a full line.
            mAnnounced = (command & 0x7F) + 1;
        }
        else if (command == 0x40)
        {
            mTarget = eTarget::ICONS;
            mAddress = 0;
        }
        return;
    }
    if (command >= 0x80)
    {
        mTarget = eTarget::TEXT;
        mAddress = command & 0x7F;
    }
    else if (command >= 0x40)
    {
        mTarget = eTarget::CHARACTERS;
        mAddress = command & 0x3F;
    }
    else if (command == 0x01)
    {
        mText.fill(' ');
    }
    else if (command == 0x33)
    {
        ++mInitialisations;
    }
}

void cSimulatedCharacterDisplay::Data(const QByteArray& bytes)
{
    for (const char byte : bytes)
    {
        const auto value = static_cast<std::uint8_t>(byte);
        switch (mTarget)
        {
        case eTarget::TEXT:
            // The remainder keeps the index inside the array, so writing past address 0x7F goes on
            // at 0.
            mText[static_cast<size_t>(mAddress % static_cast<int>(mText.size()))] = value;
            break;
        case eTarget::CHARACTERS:
            mCharacters[static_cast<size_t>(mAddress % static_cast<int>(mCharacters.size()))] = value;
            break;
        case eTarget::ICONS:
            mIcons[static_cast<size_t>(mAddress % static_cast<int>(mIcons.size()))] = value;
            break;
        }
        ++mAddress;
    }
}

QByteArray cSimulatedCharacterDisplay::Line(int line) const
{
    if (line < 0 || line >= kLines)
    {
        return QByteArray();
    }
    return QByteArray(reinterpret_cast<const char*>(mText.data()) + 0x20 * line, kColumns);
}

QByteArray cSimulatedCharacterDisplay::Character(int c) const
{
    if (c < 0 || c >= 8)
    {
        return QByteArray();
    }
    return QByteArray(reinterpret_cast<const char*>(mCharacters.data()) + 8 * c, 7);
}

QByteArray cSimulatedCharacterDisplay::Icons() const
{
    return QByteArray(reinterpret_cast<const char*>(mIcons.data()), static_cast<int>(mIcons.size()));
}
