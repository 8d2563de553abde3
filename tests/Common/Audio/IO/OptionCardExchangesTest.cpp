#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/MADIOptionCard.h"
#include "Common/Audio/IO/MiniMultiOutCard.h"
#include "Common/Audio/IO/OptionCardManager.h"
#include "Common/Audio/IO/PalloOptionCardDriver.h"
#include "Common/Audio/IO/PalloOptionCardStatus.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EngineFixture.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"

#include <memory>
#include <utility>
#include <vector>

// The cards of the option-card slot that exchange data with the console, against the board simulator's card.
namespace
{
class OptionCardExchangesTest : public cEngineFixture
{
protected:
    void SetUp() override
    {
        cEngineFixture::SetUp();
        mListenerObject = std::make_unique<cRecordingListener>("Card Listener", 0x10);
        mSenderObject = std::make_unique<cRecordingListener>("Card Settings Page");
    }
    void TearDown() override
    {
        mCards.reset();
        mListenerObject.reset();
        mSenderObject.reset();
        cEngineFixture::TearDown();
    }

    // What the engine core does: the manager identifies the card, then the card's objects are made.
    void Fit(UBYTE identity)
    {
        mBoard.SetOptionCard(identity);
        mCards = std::make_unique<cOptionCardManager>(mManager.get(), *mSRAM);
        mCards->CreateCardObjects();
    }
    // One action tick of the board's table.
    void Service(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            mManager->ServicePeriodicDrivers();
        }
    }
    void Listen(const char* object, UWORD parameter)
    {
        AddParameterLink(object, parameter, "Card Listener", parameter, false, false, true);
        LinkAll();
        Drain();
    }
    void Send(const cNetObject* object, UWORD method, std::vector<UBYTE> data)
    {
        mSenderObject->Send(object->GetHandle(), method, data);
        Drain();
    }
    // A message as another unit's connection hands it over.
    void SendFromConnection(UWORD connection, const cNetObject* object, UWORD method, const std::vector<UBYTE>& data)
    {
        cKivNetMessage message;
        message.mConnectionId = connection;
        message.mDestination = object->GetHandle();
        message.mSource = 0x0100;
        message.mMethod = method;
        message.SetLength(static_cast<UWORD>(data.size()));
        for (size_t i = 0; i < data.size(); ++i)
        {
            message.SetUBYTE(data[i], static_cast<SLONG>(i));
        }
        ASSERT_TRUE(GetRegistryRouter()->AddMessageToMessageBuffer(&message));
        Drain();
    }
    cNetObject* StatusObject() const { return mCards->GetCardDriver()->GetStatusObject(); }
    std::vector<UBYTE> Last(UWORD method) const
    {
        const std::vector<cKivNetMessage> messages = mListenerObject->WithMethod(method);
        if (messages.empty())
        {
            return {};
        }
        const cKivNetMessage& m = messages.back();
        std::vector<UBYTE> bytes;
        for (UWORD i = 0; i < m.GetLength(); ++i)
        {
            bytes.push_back(m.GetUBYTE(i));
        }
        return bytes;
    }

    // What a new listener of a parameter hears at once: each message's bytes (none when it hears nothing).
    std::vector<std::vector<UBYTE>> NewListenerHears(UWORD parameter)
    {
        cRecordingListener newcomer("Card Newcomer", 0x10);
        newcomer.ListenTo(*StatusObject(), parameter, true);
        Drain();
        std::vector<std::vector<UBYTE>> heard;
        for (const cKivNetMessage& message : newcomer.WithMethod(parameter))
        {
            heard.push_back(MessageBytes(message));
        }
        newcomer.StopListening(*StatusObject(), parameter);
        Drain();
        return heard;
    }
    // The status record the status object answers (11) with.
    std::vector<UBYTE> StatusRecord()
    {
        mSenderObject->Clear();
        Send(StatusObject(), M_ALL_GET_CURRENT_STORE, {});
        const std::vector<cKivNetMessage> replies = mSenderObject->WithMethod(M_REPLY_OK);
        return replies.size() == 1 ? MessageBytes(replies[0]) : std::vector<UBYTE>{};
    }
    // Every message the listener heard, as (method, bytes), in order; cleared afterwards.
    std::vector<std::pair<UWORD, std::vector<UBYTE>>> Heard()
    {
        std::vector<std::pair<UWORD, std::vector<UBYTE>>> heard;
        for (const cKivNetMessage& message : mListenerObject->Messages())
        {
            if (message.mMethod >= PARAMETER_BASE)
            {
                heard.emplace_back(message.mMethod, MessageBytes(message));
            }
        }
        mListenerObject->Clear();
        return heard;
    }

    std::unique_ptr<cRecordingListener> mListenerObject;
    std::unique_ptr<cRecordingListener> mSenderObject;
    std::unique_ptr<cOptionCardManager> mCards;
};

using tHeard = std::vector<std::pair<UWORD, std::vector<UBYTE>>>;
using tAnswers = std::vector<std::vector<UBYTE>>;
} // namespace

TEST_F(OptionCardExchangesTest, PalloReadsItsAddressWritesItsConfigurationAndReadsItsStatus)
{
    mBoard.OptionCardModel().SetPalloStatus(
        QByteArray("\0\0\0\x42\x01\x02\x03\x0A\x0B\x0C\x12\x34\x0D\x0E\x0F\0\0", 17));
    Fit(3);
    auto* driver = dynamic_cast<cPalloOptionCardDriver*>(mCards->GetCardDriver());
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->GetMAC(), (std::array<UBYTE, 6>{0x00, 0x1D, 0xC1, 0x12, 0x34, 0x56}));
    auto* status = dynamic_cast<cPalloOptionCardStatus*>(driver->GetStatusObject());
    ASSERT_NE(status, nullptr);
    EXPECT_STREQ(status->GetName(), "Pallo Option Card Status. Option Card");
    // Fresh memory: flag 0, redundancy on, routing mode 0: configuration 0xC1 | 0x80, routing 0.
    Service();
    const std::vector<QByteArray> configurations = mBoard.OptionCardModel().PalloConfigurations();
    ASSERT_FALSE(configurations.empty());
    EXPECT_EQ(configurations.back(), QByteArray("\x01\x00\xC1\x00\x12\x34\x56", 7));

    // Once a second the status object asks for the card's status and publishes the last one.
    Listen(status->GetName(), cPalloOptionCardStatus::P_CARD_STATUS);
    for (int i = 0; i < 2 * cPalloOptionCardStatus::kStatusPeriodTicks; ++i)
    {
        Tick();
        Service();
    }
    EXPECT_EQ(Last(cPalloOptionCardStatus::P_CARD_STATUS),
              (std::vector<UBYTE>{1, 0x42, 1, 2, 3, 0, 0x0A, 0x0B, 0x0C, 0x12, 0x34, 0, 0x0D, 0x0E, 0x0F}));

    // Version 2 with redundancy off splits the inputs over the links: routing byte 0xF0.
    Send(status, M_ALL_SET_CURRENT_STORE, {2, 1, 0});
    Service();
    EXPECT_EQ(status->GetInputRoutingMode(), PALLO_INPUTS_SPLIT_OVER_LINKS);
    EXPECT_EQ(static_cast<UBYTE>(mBoard.OptionCardModel().PalloConfigurations().back()[3]), 0xF0);
    // Flag on (bit 4), redundancy off (bit 7 clear).
    EXPECT_EQ(static_cast<UBYTE>(mBoard.OptionCardModel().PalloConfigurations().back()[2]), 0x51);
    // A refused routing mode keeps the mode and is not passed on.
    cLogCapture log;
    Send(status, cPalloOptionCardStatus::P_INPUT_ROUTING_MODE, {2});
    EXPECT_TRUE(log.Contains("Invalid Input Routing Mode: 2"));
    EXPECT_EQ(status->GetInputRoutingMode(), PALLO_INPUTS_SPLIT_OVER_LINKS);
}

TEST_F(OptionCardExchangesTest, PalloWritesItsAddressOnlyForThisUnit)
{
    mBoard.OptionCardModel().SetPalloMAC({0x00, 0x1D, 0xC1, 0xFF, 0xFF, 0xFF});
    cLogCapture log;
    Fit(3);
    EXPECT_TRUE(log.Contains("Pallo MAC address not set"));
    EXPECT_FALSE(mBoard.OptionCardModel().PalloConfigurations().empty()) << "the configuration is written anyway";

    // Another unit's message is refused: the address lives in the card's serial memory.
    SendFromConnection(3, StatusObject(), cPalloOptionCardStatus::P_MAC_ADDRESS, {0x00, 0x1D, 0xC1, 0x01, 0x02, 0x03});
    EXPECT_TRUE(log.Contains("MAC address write from connection 3 refused"));
    Service(10);
    EXPECT_EQ(mBoard.OptionCardModel().PalloMACWrites(), 0);

    // This unit's factory dialog writes it: enable, status, enable, write, disable, then the read back.
    Send(StatusObject(), cPalloOptionCardStatus::P_MAC_ADDRESS, {0x00, 0x1D, 0xC1, 0x01, 0x02, 0x03});
    Service(10);
    EXPECT_EQ(mBoard.OptionCardModel().PalloMACWrites(), 1);
    auto* driver = dynamic_cast<cPalloOptionCardDriver*>(mCards->GetCardDriver());
    EXPECT_EQ(driver->GetMAC(), (std::array<UBYTE, 6>{0x00, 0x1D, 0xC1, 0x01, 0x02, 0x03}));
    EXPECT_EQ(mBoard.OptionCardModel().PalloMAC(), driver->GetMAC());
}

TEST_F(OptionCardExchangesTest, PalloSettingsSurviveARestartAndFollowTheSafes)
{
    Fit(3);
    Send(StatusObject(), cPalloOptionCardStatus::P_INPUT_ROUTING_MODE, {1});
    Send(StatusObject(), cPalloOptionCardStatus::P_REDUNDANCY, {0});
    mCards.reset();
    OpenSRAM(); // a restart: the same regions in the same order
    Fit(3);
    auto* status = dynamic_cast<cPalloOptionCardStatus*>(mCards->GetCardDriver()->GetStatusObject());
    EXPECT_EQ(status->GetInputRoutingMode(), PALLO_INPUTS_SPLIT_OVER_LINKS);
    EXPECT_FALSE(status->GetRedundancy());
    auto* driver = dynamic_cast<cPalloOptionCardDriver*>(mCards->GetCardDriver());
    EXPECT_EQ(driver->GetRoutingByte(), 0xF0) << "a stored mode of 1 reaches the card at start-up";

    // A recall (14) is refused while the card is safe; a set (10) is not.
    driver->SetSceneSafe(true);
    Send(StatusObject(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {3, 1, 1, 0});
    EXPECT_FALSE(status->GetConfigFlag());
    Send(StatusObject(), M_ALL_SET_CURRENT_STORE, {3, 1, 1, 0});
    EXPECT_TRUE(status->GetConfigFlag());
    EXPECT_EQ(status->GetInputRoutingMode(), PALLO_INPUTS_FROM_LINK_1);
    cLogCapture log;
    Send(StatusObject(), M_ALL_SET_CURRENT_STORE, {4, 0, 0, 0});
    Send(StatusObject(), M_ALL_SET_CURRENT_STORE, {3, 0});
    EXPECT_EQ(log.Count("Mismatched version numbers"), 1);
    EXPECT_TRUE(status->GetConfigFlag()) << "a short or unknown status changes nothing";
}

TEST_F(OptionCardExchangesTest, MADISendsItsSettingsInsideTheNextStatusRead)
{
    mBoard.OptionCardModel().SetMADIStatus(0x11, 0x22, 0x33);
    Fit(4);
    auto* driver = dynamic_cast<cMADIOptionCardDriver*>(mCards->GetCardDriver());
    ASSERT_NE(driver, nullptr);
    Service(3);
    std::vector<cSimulatedOptionCard::sMADIWrite> writes = mBoard.OptionCardModel().MADIWrites();
    ASSERT_GE(writes.size(), 2u);
    // Fresh memory: mode A 0, redundant link on, aux BNC 3, flag B 0: configuration 0x1C; written, then read.
    EXPECT_EQ(writes[0].mMode, 0x11);
    EXPECT_EQ(writes[0].mConfiguration, 0x1C);
    EXPECT_EQ(writes[1].mMode, 0x10);

    Listen(ObjectName(OBJECT_MADI_OPTION_CARD_STATUS), cMADIOptionCardStatus::P_AUX_BNC_MODE);
    Send(StatusObject(), cMADIOptionCardStatus::P_AUX_BNC_MODE, {0});
    Send(StatusObject(), cMADIOptionCardStatus::P_INPUT_ROUTING, {0x05});
    Service();
    writes = mBoard.OptionCardModel().MADIWrites();
    EXPECT_EQ(writes.back().mMode, 0x10) << "after start-up every exchange is a status read";
    EXPECT_EQ(writes.back().mConfiguration, 0x04);
    EXPECT_EQ(writes.back().mRouting, 0x05);

    // A 2 is stored and passed on as 3.
    mListenerObject->Clear();
    Send(StatusObject(), cMADIOptionCardStatus::P_AUX_BNC_MODE, {2});
    auto* status = dynamic_cast<cMADIOptionCardStatus*>(driver->GetStatusObject());
    EXPECT_EQ(status->GetSetting(cMADIOptionCardStatus::P_AUX_BNC_MODE), 3);
    EXPECT_EQ(Last(cMADIOptionCardStatus::P_AUX_BNC_MODE), std::vector<UBYTE>{3});

    // The status bytes come back in the card's order: bytes 2, 4, 3 of the reply.
    EXPECT_EQ(driver->RequestStatus(), (std::array<UBYTE, 3>{0x11, 0x22, 0x33}));
}

TEST_F(OptionCardExchangesTest, MiniMultiOutConfiguresThenPollsItsLinksInTurn)
{
    mBoard.OptionCardModel().SetLinkChain(0, {{0x7C, {0x01}}});
    Fit(6);
    auto* driver = dynamic_cast<cMiniMultiOutCardDriver*>(mCards->GetCardDriver());
    ASSERT_NE(driver, nullptr);
    Send(StatusObject(), cMiniMultiOutput::P_STEREO_LINKS, {0x12});
    EXPECT_EQ(driver->GetSettingByte(), 0x21);
    Service();
    ASSERT_FALSE(mBoard.OptionCardModel().MiniMultiOutConfigurations().empty());
    EXPECT_EQ(mBoard.OptionCardModel().MiniMultiOutConfigurations().back(),
              QByteArray("\x01\x21\x00\xF0\xFD\x00\x00", 7));
    EXPECT_TRUE(driver->IsConfigured());

    Service(4);
    const std::vector<QByteArray> polls = mBoard.OptionCardModel().LinkPolls();
    ASSERT_GE(polls.size(), 4u);
    EXPECT_EQ(polls[0], QByteArray("\x02\x00\x00\x00", 4)) << "link 0 first, an empty chain's 3 bytes";
    EXPECT_EQ(static_cast<UBYTE>(polls[1][0]), 3);
    EXPECT_EQ(polls[1].size(), 4) << "link 1 has no device: its request stays 3 bytes";
    EXPECT_EQ(static_cast<UBYTE>(polls[2][0]), 2);
    ASSERT_EQ(driver->GetLink(0).GetDeviceCount(), 1);
    EXPECT_EQ(driver->GetLink(0).GetDevice(0).mType, 0x7C);
    EXPECT_EQ(driver->GetLink(0).GetDevice(0).mStatus[0], 0x01);
    EXPECT_EQ(driver->GetLink(1).GetDeviceCount(), 0);
    // The chain's request: max(6, 2 + 1) + 2 = 8 bytes behind the link byte.
    EXPECT_EQ(polls[2].size(), 9);

    // The scene status holds both bytes; a recall is refused while the card is filtered.
    driver->SetRecallFilter(true);
    Send(StatusObject(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {1, 0x00, 0x07});
    auto* output = dynamic_cast<cMiniMultiOutput*>(driver->GetStatusObject());
    EXPECT_EQ(output->GetStereoLinks(), 0x12);
    Send(StatusObject(), M_ALL_SET_CURRENT_STORE, {1, 0x03, 0x07});
    EXPECT_EQ(output->GetStereoLinks(), 0x03);
    EXPECT_EQ(output->GetSecondSetting(), 0x07);
    EXPECT_EQ(driver->GetSettingByte(), 0x30);
}

// What the card status objects say on the wire: a new listener's answer, what the other listeners hear of a
// message, the status record and what a recall tells.
TEST_F(OptionCardExchangesTest, MiniMultiOutAnswersPassesOnAndRecallsItsTwoSettings)
{
    Fit(6);
    EXPECT_EQ(NewListenerHears(0x1000), (tAnswers{{0}}));
    EXPECT_EQ(NewListenerHears(0x1001), (tAnswers{{0}}));
    Listen(StatusObject()->GetName(), 0x1000);
    Listen(StatusObject()->GetName(), 0x1001);
    Heard();
    Send(StatusObject(), 0x1000, {0x12});
    Send(StatusObject(), 0x1001, {0x07});
    EXPECT_EQ(Heard(), (tHeard{{0x1000, {0x12}}, {0x1001, {0x07}}}));
    EXPECT_EQ(NewListenerHears(0x1001), (tAnswers{{0x07}}));
    EXPECT_EQ(StatusRecord(), (std::vector<UBYTE>{1, 0x12, 0x07}));

    // A recall tells both settings, changed or not.
    Send(StatusObject(), M_ALL_SET_CURRENT_STORE, {1, 0x12, 0x09});
    EXPECT_EQ(Heard(), (tHeard{{0x1000, {0x12}}, {0x1001, {0x09}}}));

    cLogCapture log;
    Send(StatusObject(), 0x1000, {});
    EXPECT_TRUE(log.Contains("Message too short"));
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(StatusRecord(), (std::vector<UBYTE>{1, 0x12, 0x09}));
}

TEST_F(OptionCardExchangesTest, MADIAnswersPassesOnAndRecallsItsFiveSettings)
{
    Fit(4);
    // Fresh memory: mode A 0, redundant link 1, aux BNC 3, flag B 0, routing 0; the card status answers nobody.
    const tAnswers fresh[] = {{}, {{0}}, {{1}}, {{3}}, {{0}}, {{0}}};
    for (UWORD n = 0; n < 6; ++n)
    {
        EXPECT_EQ(NewListenerHears(static_cast<UWORD>(0x1000 + n)), fresh[n]) << n;
    }
    for (UWORD parameter = 0x1001; parameter <= 0x1005; ++parameter)
    {
        Listen(StatusObject()->GetName(), parameter);
    }
    // The page that sends a setting listens to it too: it is not told its own message back.
    mSenderObject->ListenTo(*StatusObject(), 0x1003);
    Drain();
    Heard();
    mSenderObject->Clear();
    // Each byte is kept as it came, an aux BNC mode of 2 as 3.
    Send(StatusObject(), 0x1001, {2});
    Send(StatusObject(), 0x1002, {2});
    Send(StatusObject(), 0x1003, {2});
    Send(StatusObject(), 0x1004, {1});
    Send(StatusObject(), 0x1005, {0xA5});
    EXPECT_EQ(Heard(), (tHeard{{0x1001, {2}}, {0x1002, {2}}, {0x1003, {3}}, {0x1004, {1}}, {0x1005, {0xA5}}}));
    EXPECT_EQ(mSenderObject->Count(0x1003), 0);
    EXPECT_EQ(NewListenerHears(0x1002), (tAnswers{{2}}));
    EXPECT_EQ(StatusRecord(), (std::vector<UBYTE>{1, 2, 2, 3, 1, 0xA5}));

    // A recall tells every setting, changed or not, as kept.
    Send(StatusObject(), M_ALL_SET_CURRENT_STORE, {1, 2, 0, 2, 1, 0x0F});
    EXPECT_EQ(Heard(), (tHeard{{0x1001, {2}}, {0x1002, {0}}, {0x1003, {3}}, {0x1004, {1}}, {0x1005, {0x0F}}}));
    EXPECT_EQ(StatusRecord(), (std::vector<UBYTE>{1, 2, 0, 3, 1, 0x0F}));

    cLogCapture log;
    Send(StatusObject(), 0x1005, {});
    Send(StatusObject(), M_ALL_SET_CURRENT_STORE, {1, 2, 0});
    EXPECT_TRUE(log.Contains("Message too short"));
    EXPECT_TRUE(Heard().empty());
}

TEST_F(OptionCardExchangesTest, PalloAnswersPassesOnAndRecallsItsSettings)
{
    Fit(3);
    const tAnswers fresh[] = {{{0}}, {}, {{0x00, 0x1D, 0xC1, 0x12, 0x34, 0x56}}, {{1}}, {{0}}};
    for (UWORD n = 0; n < 5; ++n)
    {
        EXPECT_EQ(NewListenerHears(static_cast<UWORD>(0x1000 + n)), fresh[n]) << n;
    }
    for (UWORD parameter : {UWORD(0x1000), UWORD(0x1003), UWORD(0x1004)})
    {
        Listen(StatusObject()->GetName(), parameter);
    }
    Heard();
    // A flag is passed on as it came and kept as on or off.
    Send(StatusObject(), 0x1000, {5});
    Send(StatusObject(), 0x1003, {0});
    Send(StatusObject(), 0x1004, {1});
    EXPECT_EQ(Heard(), (tHeard{{0x1000, {5}}, {0x1003, {0}}, {0x1004, {1}}}));
    EXPECT_EQ(NewListenerHears(0x1000), (tAnswers{{1}}));
    EXPECT_EQ(StatusRecord(), (std::vector<UBYTE>{3, 1, 0, 1}));

    // Each version tells what it holds, changed or not; version 2 derives the mode from the redundancy.
    struct sCase
    {
        std::vector<UBYTE> mRecord;
        tHeard mTold;
        std::vector<UBYTE> mStatus;
    };
    const sCase cases[] = {
        {{3, 1, 0, 1}, {{0x1000, {1}}, {0x1003, {0}}, {0x1004, {1}}}, {3, 1, 0, 1}},
        {{1, 0}, {{0x1000, {0}}}, {3, 0, 0, 1}},
        {{2, 1, 1}, {{0x1000, {1}}, {0x1003, {1}}, {0x1004, {0}}}, {3, 1, 1, 0}},
        {{3, 0, 0, 7}, {{0x1000, {0}}, {0x1003, {0}}}, {3, 0, 0, 0}},
    };
    for (const sCase& c : cases)
    {
        Send(StatusObject(), M_ALL_SET_CURRENT_STORE, c.mRecord);
        EXPECT_EQ(Heard(), c.mTold) << int(c.mRecord[0]);
        EXPECT_EQ(StatusRecord(), c.mStatus) << int(c.mRecord[0]);
    }
}
