#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

// One four-line character display of the surface as the processing board drives it: it takes the bytes of
// the display's bus transfers (one command byte, or the data bytes announced by the command before them) and
// keeps what the display would show, so tests and the simulator program can read the texts, the user-defined
// characters and the icon segments back.
//
// Commands understood: 0x34 and 0x30 switch the extended command set on and off; with it on, 0x80 + (n - 1)
// announces n data bytes in the next transfer and 0x40 points the data at the icon memory; with it off,
// 0x80 + a points the data at display address a (lines at 0x00, 0x20, 0x40, 0x60), 0x40 + c at byte c of the
// user-defined characters (eight characters of eight rows) and 0x01 clears the text to blanks. Other commands
// are counted only.
class cSimulatedCharacterDisplay
{
public:
    static constexpr int kLines = 4;
    static constexpr int kColumns = 20;

    cSimulatedCharacterDisplay();

    void Transfer(const QByteArray& bytes);

    QByteArray Line(int line) const;
    // The seven rows of user-defined character c (0 to 7).
    QByteArray Character(int c) const;
    QByteArray Icons() const;
    int Initialisations() const { return mInitialisations; }
    int Transfers() const { return mTransfers; }

private:
    enum class eTarget
    {
        TEXT,
        CHARACTERS,
        ICONS,
    };

    void Command(std::uint8_t command);
    void Data(const QByteArray& bytes);

    std::array<std::uint8_t, 0x80> mText{};
    std::array<std::uint8_t, 64> mCharacters{};
    std::array<std::uint8_t, 16> mIcons{};
    bool mExtended = false;
    int mAnnounced = 0;
    eTarget mTarget = eTarget::TEXT;
    int mAddress = 0;
    int mInitialisations = 0;
    int mTransfers = 0;
};
