#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

// The option cards behind the board simulator's card slot, as far as the console's drivers exchange data
// with them (their FPGA configuration and identity are the board simulator's):
//   Pallo (identity 3), device 0x17: a serial memory holding the MAC address (reads with 04 00 03, writes with
//     04 00 02 only after a write enable 04 00 06 and before a write disable 04 00 04), the configuration
//     (01 00 config routing MAC3 MAC4 MAC5, kept) and a 17-byte status read (status byte at 3, three bytes at
//     4-6, 24-bit values at 7-9 and 12-14, a 16-bit value at 10-11).
//   MADI (identity 4), device 0x16 with a first payload byte 1: mode 0x11 writes the configuration byte and
//     routing mask; mode 0x10 writes them too and answers 7 bytes with the status bytes s0, s2, s1 at 2, 3, 4.
//   Mini multi-out (identity 6), device 0x16: a first payload byte 1 is the configuration (answered with 7
//     bytes); 2 and 3 poll the chain of link 0 and 1, answered with as many bytes as the request has: two
//     zero bytes, then each device of the chain as its type and its status bytes inverted, as many as fit.
// Scripting and inspection are safe from any thread.
class cSimulatedOptionCard
{
public:
    static constexpr std::uint8_t kPalloDevice = 0x17;

    struct sLinkDevice
    {
        std::uint8_t mType;
        std::vector<std::uint8_t> mStatus; // as the device reports them (sent inverted)
    };

    // The card's answer to one transfer; false when the transfer is not one of the card's.
    bool Exchange(std::uint8_t identity, std::uint8_t device, std::uint8_t mode, const QByteArray& payload,
                  QByteArray* reply);

    // Pallo.
    void SetPalloMAC(const std::array<std::uint8_t, 6>& mac);
    std::array<std::uint8_t, 6> PalloMAC() const;
    // The 17-byte status answer.
    void SetPalloStatus(const QByteArray& reply);
    // Every configuration payload received (7 bytes each).
    std::vector<QByteArray> PalloConfigurations() const;
    int PalloMACWrites() const;

    // MADI.
    void SetMADIStatus(std::uint8_t s0, std::uint8_t s1, std::uint8_t s2);
    // Every (configuration byte, routing mask) received, in order, with the mode of its transfer.
    struct sMADIWrite
    {
        std::uint8_t mMode;
        std::uint8_t mConfiguration;
        std::uint8_t mRouting;
    };
    std::vector<sMADIWrite> MADIWrites() const;

    // Mini multi-out.
    void SetLinkChain(int link, const std::vector<sLinkDevice>& chain);
    std::vector<QByteArray> MiniMultiOutConfigurations() const;
    // Every poll request (link byte and request bytes), in order.
    std::vector<QByteArray> LinkPolls() const;

private:
    QByteArray PalloExchange(std::uint8_t mode, const QByteArray& payload);
    QByteArray MADIExchange(std::uint8_t mode, const QByteArray& payload);
    QByteArray MiniMultiOutExchange(const QByteArray& payload);

    mutable std::mutex mMutex;
    std::array<std::uint8_t, 6> mPalloMAC{{0x00, 0x1D, 0xC1, 0x12, 0x34, 0x56}};
    bool mPalloWriteEnabled = false;
    int mPalloMACWrites = 0;
    QByteArray mPalloStatus = QByteArray(17, '\0');
    std::vector<QByteArray> mPalloConfigurations;
    std::array<std::uint8_t, 3> mMADIStatus{};
    std::vector<sMADIWrite> mMADIWrites;
    std::array<std::vector<sLinkDevice>, 2> mChains;
    std::vector<QByteArray> mMiniMultiOutConfigurations;
    std::vector<QByteArray> mLinkPolls;
};
