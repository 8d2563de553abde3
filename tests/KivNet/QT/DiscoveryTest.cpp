/*
 * Runs search responders and finders against each other in one process, over real UDP sockets on
 * loopback. The fixture puts a free port and a 40 ms search interval into the shared settings
 * before a test creates its objects, and puts default settings back afterwards. A test either
 * questions a responder directly through the fixture's plain socket, or creates a finder and
 * watches its list of found units. Datagrams come asynchronously, so results are awaited through
 * WaitUntil with a time limit.
 */
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/UnitFinder.h"
#include "Platform/NetworkPolicy.h"
#include "kit/UnitAddress.h"
#include "kit/WaitUntil.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>

// Finders and responders on a discovery port of the test's own, over the loopback broadcast.
class DiscoveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A free port for this test's searches.
        QUdpSocket probe;
        // Port 0 lets the system choose a free port, which localPort() then reports.
        ASSERT_TRUE(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
        sKivNetSettings settings;
        settings.mDiscoveryPort = probe.localPort();
        settings.mDiscoveryIntervalMs = 40;
        // The number is read before the close, since a closed socket no longer reports it; the
        // close frees the port for the responders a test creates.
        probe.close();
        SetKivNetSettings(settings);
        ASSERT_TRUE(mSearcher.bind(QHostAddress(QHostAddress::LocalHost), 0));
    }

    void TearDown() override { SetKivNetSettings(sKivNetSettings()); }

    quint16 DiscoveryPort() const { return GetKivNetSettings().mDiscoveryPort; }

    // Sends a datagram to the responders (the loopback broadcast) and returns the first answer.
    QByteArray Ask(const QByteArray& datagram, int timeoutMs = 1000)
    {
        mSearcher.writeDatagram(datagram, QHostAddress(QStringLiteral("127.255.255.255")), DiscoveryPort());
        QByteArray answer;
        WaitUntil(
            [&] {
                // One datagram at most is read per round. An empty result means that nothing with
                // content came in time; an answer of no bytes would look the same.
                if (mSearcher.hasPendingDatagrams())
                {
                    answer = mSearcher.receiveDatagram().data();
                }
                return !answer.isEmpty();
            },
            timeoutMs);
        return answer;
    }

    QUdpSocket mSearcher;
};

TEST_F(DiscoveryTest, ResponderAnswersItsSearchTextExactly)
{
    cFindMe responder(QStringLiteral("Tarvo Find"), QStringLiteral("Stage Left"), nullptr);

    // The reply carries its terminating zero: "Stage Left" has 10 characters, so 11 bytes are
    // expected.
    EXPECT_EQ(QByteArray("Stage Left", 11), Ask("Tarvo Find"));
    // The search text ends at the first zero: of these 15 bytes the first 10 are compared and
    // "junk" is ignored.
    EXPECT_EQ(QByteArray("Stage Left", 11), Ask(QByteArray("Tarvo Find\0junk", 15)));
    // A wrong case or a missing last letter gets no answer. Silence can be shown only by waiting
    // out the time limit, hence the short 200 ms.
    EXPECT_TRUE(Ask("tarvo find", 200).isEmpty());
    EXPECT_TRUE(Ask("Tarvo Fin", 200).isEmpty());

    responder.SetReplyName(QStringLiteral("FOH"));
    EXPECT_EQ(QByteArray("FOH", 4), Ask("Tarvo Find"));
}

TEST_F(DiscoveryTest, FinderFindsRespondersAndLosesThemWhenTheyStopAnswering)
{
    auto first = std::make_unique<cFindMe>(QStringLiteral("Tarvo Find"), QStringLiteral("Unit One"), nullptr);
    auto second = std::make_unique<cFindMe>(QStringLiteral("Tarvo Find"), QStringLiteral("Unit Two"), nullptr);
    // This responder has another search text; it would turn up as a third unit if texts were not
    // told apart.
    cFindMe other(QStringLiteral("Lomax Find"), QStringLiteral("Not Sought"), nullptr);

    cMultiUnitFinder finder;
    finder.AddSearch(QStringLiteral("Tarvo Find"));
    finder.AddSearch(QStringLiteral("Tarvo Find"));
    EXPECT_EQ(1, finder.GetNumberOfSearches());
    QList<sUnit> lost;
    // Connected while both units still answer, so that no loss can be missed.
    QObject::connect(&finder, &cMultiUnitFinder::UnitLost, [&](sUnit unit) { lost.append(unit); });

    ASSERT_TRUE(WaitUntil([&] { return finder.GetFoundUnits().size() == 2; }, 2000));
    const sUnit found = finder.GetFoundUnits(QStringLiteral("Tarvo Find"))[0];
    EXPECT_EQ(QHostAddress(QStringLiteral("127.0.0.1")), found.mAddress);
    EXPECT_EQ(QStringLiteral("Tarvo Find"), found.mSearchText);

    // Both stop answering in the same instant: both are lost on the same tick.
    first.reset();
    second.reset();
    ASSERT_TRUE(WaitUntil([&] { return lost.size() == 2; }, 2000));
    EXPECT_TRUE(finder.GetFoundUnits().isEmpty());
}

// Units side by side on loopback, each on an address of its own: the finder knows each by its own address, not by
// the loopback broadcast address every responder listens on.
TEST_F(DiscoveryTest, EachUnitIsFoundAtItsOwnAddress)
{
    // Address 0 is for the finder, 1 and 2 are for the responders.
    const cUnitAddress addresses[3];
    std::vector<std::unique_ptr<cFindMe>> responders;
    for (int i = 1; i < 3; ++i)
    {
        // The address is set for the whole process, so it has to be set just before each object is
        // created. The checks at the end rely on a responder keeping the address it was created
        // under.
        ASSERT_TRUE(cNetworkPolicy::SetUnitAddress(addresses[i].Text()));
        responders.push_back(std::make_unique<cFindMe>(QStringLiteral("Tarvo Find"), QStringLiteral("Unit %1").arg(i),
                                                       nullptr));
    }
    ASSERT_TRUE(cNetworkPolicy::SetUnitAddress(addresses[0].Text()));
    cUnitFinder finder(QStringLiteral("Tarvo Find"), nullptr);
    // The default goes back before the wait, so that a time-out there cannot leave a changed
    // address to later tests.
    cNetworkPolicy::SetUnitAddress(QString::fromLatin1(cNetworkPolicy::kDefaultUnitAddress));

    ASSERT_TRUE(WaitUntil([&] { return finder.GetFoundUnits().size() == 2; }, 2000));
    for (int i = 1; i < 3; ++i)
    {
        EXPECT_EQ(QHostAddress(addresses[i].Text()), finder.GetAddressOfUnit(QStringLiteral("Unit %1").arg(i)));
    }
}

TEST_F(DiscoveryTest, FinderKeepsAtMost256UnitsAndTakesAReplyWithoutZeroWhole)
{
    cUnitFinder finder(QStringLiteral("Tarvo Find"), nullptr);
    int foundCount = 0;
    QObject::connect(&finder, &cUnitFinder::UnitFound, [&](sUnit) { ++foundCount; });
    for (int i = 0; i < 300; ++i)
    {
        // Sent straight to the finder's own port, so 300 units need no responders. The text goes
        // out without a terminating zero.
        mSearcher.writeDatagram(QByteArray("Unit ") + QByteArray::number(i), QHostAddress(QHostAddress::LocalHost),
                                finder.GetLocalPort());
    }
    ASSERT_TRUE(WaitUntil([&] { return foundCount >= 256; }, 2000));
    // The first wait ends at the 256th unit; this one gives a 257th another 100 ms to show up
    // wrongly.
    EXPECT_FALSE(WaitUntil([&] { return foundCount > 256; }, 100));
    EXPECT_EQ(256, finder.GetFoundUnits().size());
    EXPECT_EQ(QHostAddress(QStringLiteral("127.0.0.1")), finder.GetAddressOfUnit(QStringLiteral("Unit 7")));
    // A unit beyond the limit is unknown, which the finder reports as a null address.
    EXPECT_TRUE(finder.GetAddressOfUnit(QStringLiteral("Unit 299")).isNull());
}
