/*
 * Checks how the identity byte read from a simulated option card picks the card driver, the FPGA
 * image and the log text. A test first fits a card on the board simulator, then builds the
 * manager, whose constructor does the identity reads, so the board must be set up beforehand.
 * Results are read from both ends: the manager's identity and driver, and the board's counters,
 * frames and image. The last test covers the object that publishes the identity to listeners over
 * parameter links.
 */
#include "Common/Audio/IO/OptionCardImages.h"
#include "Common/Audio/IO/OptionCardManager.h"
#include "Common/Audio/IO/OptionCardNetObject.h"
#include "Common/Audio/IO/SimpleOptionCardDrivers.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "kit/EngineFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include <memory>

namespace
{
// Owns the card manager under test, which is built from the base fixture's USB manager and SRAM
// and so must not outlive them.
class OptionCardTest : public cEngineFixture
{
protected:
    void SetUp() override
    {
        cEngineFixture::SetUp();
        // The limit is static, shared by all managers, so it is set before one is built and put
        // back in TearDown; otherwise later tests in the process would inherit 5.
        cOptionCardManager::SetIdentityAttempts(5);
    }
    void TearDown() override
    {
        // Goes before the base TearDown, while the objects the manager was built from still exist.
        mCards.reset();
        cOptionCardManager::SetIdentityAttempts(cOptionCardManager::kDefaultIdentityAttempts);
        cEngineFixture::TearDown();
    }

    // What the engine core does: a manager only when pin 16 reads 1.
    void BuildCards()
    {
        // Destroys the old manager before a new one is built, as plain assignment would construct
        // the new one first. It also leaves mCards null when pin 16 reads 0.
        mCards.reset();
        if (mManager->USBGetPortPin(16))
        {
            mCards = std::make_unique<cOptionCardManager>(mManager.get(), *mSRAM);
        }
    }

    std::unique_ptr<cOptionCardManager> mCards;
};

// Names the concrete type by dynamic_cast, so a wrong driver shows up as readable text in a failed
// comparison.
const char* DriverName(const cOptionCardDriverBase* driver)
{
    if (!driver)
    {
        return "none";
    }
    if (dynamic_cast<const cDanteOptionCardDriver*>(driver))
    {
        return "Dante";
    }
    if (dynamic_cast<const cWavesOptionCardDriver*>(driver))
    {
        return "Waves";
    }
    if (dynamic_cast<const cEthersoundOptionCardDriver*>(driver))
    {
        return "Ethersound";
    }
    return "other";
}
} // namespace

TEST_F(OptionCardTest, TheIdentityChoosesTheDriver)
{
    struct sCase
    {
        UBYTE mIdentity;
        const char* mDriver;
        const char* mLog; // null: nothing logged
    };
    // Two kinds of identity end without a driver: 5, 9 and 10 are logged as NYI, 7 and 0xEE as
    // invalid. The log prints the identity in hex, so 10 appears as 0xA.
    const sCase cases[] = {
        {2, "Ethersound", nullptr},
        {8, "Ethersound", nullptr},
        {11, "Dante", nullptr},
        {14, "Waves", nullptr},
        {15, "Waves", nullptr},
        {5, "none", "Option card NYI, mOptionCardId = 0x5"},
        {9, "none", "Option card NYI, mOptionCardId = 0x9"},
        {10, "none", "Option card NYI, mOptionCardId = 0xA"},
        {7, "none", "Invalid mOptionCardId = 0x7"},
        {0xEE, "none", "Invalid mOptionCardId = 0xEE"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.mIdentity));
        // A fresh capture for each case, so that a line logged by an earlier identity can't
        // satisfy or spoil this one.
        cLogCapture log;
        mBoard.SetOptionCard(c.mIdentity);
        BuildCards();
        ASSERT_TRUE(mCards);
        EXPECT_EQ(mCards->GetOptionCardId(), c.mIdentity);
        EXPECT_STREQ(DriverName(mCards->GetCardDriver()), c.mDriver);
        // A nonzero first answer ends the reading at once.
        EXPECT_EQ(mBoard.OptionCardIdentityReads(), 1);
        if (c.mLog)
        {
            EXPECT_TRUE(log.Contains(c.mLog)) << c.mLog;
        }
        else
        {
            EXPECT_EQ(log.Size(), 0u);
        }
        mCards->CreateCardObjects(); // nothing for these cards, with or without a driver
        if (cOptionCardDriverBase* driver = mCards->GetCardDriver())
        {
            EXPECT_EQ(driver->GetStatusObject(), nullptr);
            EXPECT_FALSE(mManager->HasDriver(driver));
        }
    }
}

TEST_F(OptionCardTest, IdentityFrameAndCardFPGA)
{
    // Recording starts before BuildCards, so the pin read becomes frame 0 and the identity read
    // frame 1.
    mBoard.SetRecordFrames(true);
    mBoard.SetOptionCard(11);
    BuildCards();
    const std::vector<QByteArray> frames = mBoard.Frames();
    // Pin 16, then the identity read, then the card's FPGA configuration.
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[1], QByteArray("\x00\x0B\x02\x00\x00\x00\x01\x16\x0C\x00\x00", 11));
    EXPECT_TRUE(mBoard.OptionCardFPGAConfigured());
    EXPECT_EQ(mBoard.OptionCardFPGAImage(),
              QByteArray(reinterpret_cast<const char*>(cOptionCardImages::DanteFPGAImage()),
                         static_cast<int>(cOptionCardImages::kFPGAImageLength)));
    // The card manager is itself registered as a driver with the USB manager, and its destruction
    // takes it off again, as the count at the end shows.
    EXPECT_TRUE(mManager->HasDriver(mCards.get()));

    mBoard.SetOptionCard(14);
    BuildCards();
    EXPECT_EQ(mBoard.OptionCardFPGAImage(),
              QByteArray(reinterpret_cast<const char*>(cOptionCardImages::WavesFPGAImage()),
                         static_cast<int>(cOptionCardImages::kFPGAImageLength)));
    // Guards the image checks: were both images alike, the wrong one would pass unnoticed.
    EXPECT_NE(QByteArray(reinterpret_cast<const char*>(cOptionCardImages::WavesFPGAImage()), 64),
              QByteArray(reinterpret_cast<const char*>(cOptionCardImages::DanteFPGAImage()), 64));
    mCards.reset();
    EXPECT_EQ(mManager->GetDriverCount(), 1); // the DSP command driver alone
}

TEST_F(OptionCardTest, ACardAnsweringZeroIsReadABoundedNumberOfTimes)
{
    // A card that answers 0 a few times and then its identity is read until it does.
    mBoard.SetOptionCard(8, 3);
    BuildCards();
    // Three zeros and then the 8 make 3 + 1 = 4 reads, within the limit of 5.
    EXPECT_EQ(mBoard.OptionCardIdentityReads(), 4);
    EXPECT_EQ(mCards->GetOptionCardId(), 8);
    EXPECT_STREQ(DriverName(mCards->GetCardDriver()), "Ethersound");

    // One that answers 0 for ever counts as no card after the attempts.
    cLogCapture log;
    mBoard.SetOptionCard(0);
    BuildCards();
    EXPECT_EQ(mBoard.OptionCardIdentityReads(), 5);
    EXPECT_EQ(mCards->GetOptionCardId(), 0);
    EXPECT_EQ(mCards->GetCardDriver(), nullptr);
    EXPECT_TRUE(log.Contains("Option card identity still 0 after 5 reads, running without the card"));
    mCards->CreateCardObjects();
    mManager->USBStart(); // no further reads
    EXPECT_EQ(mBoard.OptionCardIdentityReads(), 5);

    // A silent board is no different: each read ends at the reply time-out.
    const int timeout = cUSBManager::GetReplyTimeoutMs();
    // Each of the five reads waits out the time-out, so a short one keeps the test quick. The old
    // value is restored below because the setting is static.
    cUSBManager::SetReplyTimeoutMs(5);
    mBoard.SetOptionCard(11);
    mBoard.SetSilent(true);
    mCards.reset();
    // Built directly, since BuildCards would first read pin 16 from the silent board.
    mCards = std::make_unique<cOptionCardManager>(mManager.get(), *mSRAM);
    mBoard.SetSilent(false);
    cUSBManager::SetReplyTimeoutMs(timeout);
    // Card 11 is fitted, so this 0 comes from the missing replies and not from the card.
    EXPECT_EQ(mCards->GetOptionCardId(), 0);
    EXPECT_EQ(mBoard.OptionCardIdentityReads(), 5);
}

TEST_F(OptionCardTest, TheIdentityObjectPublishesAndRefusesWrites)
{
    // No card: pin 16 reads 0, no manager, identity 0.
    BuildCards();
    EXPECT_FALSE(mCards);
    cOptionCardNetObject none(0);
    cRecordingListener listener("Option Card Listener");
    AddParameterLink(ObjectName(OBJECT_OPTION_CARD_NET_OBJECT), 0x1000, "Option Card Listener", 0x1000, false, false,
                     true);
    // Linking alone makes the object tell its value: one message of one byte, without any write
    // before it.
    LinkAll();
    ASSERT_EQ(listener.Count(0x1000), 1);
    EXPECT_EQ(listener.WithMethod(0x1000)[0].GetLength(), 1);
    EXPECT_EQ(listener.WithMethod(0x1000)[0].GetUBYTE(0), 0);

    cLogCapture log;
    listener.Send(none.GetHandle(), 0x1000, {3});
    Drain();
    EXPECT_TRUE(log.Contains("Option Card ID cannot be set"));
    EXPECT_EQ(none.GetIdentity(), 0);
    listener.Send(none.GetHandle(), M_ALL_GET_CURRENT_STORE, {});
    Drain();
    // M_ALL_GET_CURRENT_STORE is method 11, logged in hex as B: this object keeps no status record
    // to answer with.
    EXPECT_TRUE(log.Contains("Unknown Method: B"));
}
