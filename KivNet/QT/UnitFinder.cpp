/*
 * Implements both ends of a text-based search for units over UDP. A cUnitFinder broadcasts its
 * text on a timer and turns the answers into entries that expire, while cFindMe waits for that
 * text and replies with a name to the port that asked. cMultiUnitFinder owns one finder per text
 * and merges their UnitFound and UnitLost signals into a list guarded by a mutex. In both finder
 * classes the list is changed first and the signal emitted afterwards, so a slot that reads the
 * list sees the new state.
 */
#include "KivNet/QT/UnitFinder.h"

#include "KivNet/QT/KivNetSettings.h"
#include "Platform/NetworkPolicy.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

QString DiscoveryText(const QByteArray& datagram)
{
    // Cutting here drops the zero byte that cFindMe puts after its name, which would otherwise
    // become part of the unit's name and break comparisons.
    const int zero = datagram.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? datagram : datagram.left(zero));
}

cUnitFinder::cUnitFinder(const QString& searchText, QObject* parent)
    : QObject(parent)
    , mSocket(new QUdpSocket(this))
    , mTimer(new QTimer(this))
    , mSearchText(searchText)
    , mSearchBytes(searchText.toLatin1())
{
    // Signals that carry sUnit can be queued between threads only if the type is registered.
    qRegisterMetaType<sUnit>("sUnit");
    // The timer fires for the first time after a full interval, so no search goes out during
    // construction.
    mTimer->start(GetKivNetSettings().mDiscoveryIntervalMs);
    // Answers go to the port a search came from, so this one socket both sends and listens, on a
    // port the system picks.
    mSocket->bind(KivNetBindAddress(), 0);
    connect(mTimer, &QTimer::timeout, this, &cUnitFinder::TimerFired);
    connect(mSocket, &QUdpSocket::readyRead, this, &cUnitFinder::UDPRead);
}

cUnitFinder::~cUnitFinder()
{
    mSocket->disconnect(this);
    mSocket->close();
}

QList<sUnit> cUnitFinder::GetFoundUnits() const
{
    QList<sUnit> units;
    for (const sEntry& entry : mEntries)
    {
        units.append(entry.mUnit);
    }
    return units;
}

QHostAddress cUnitFinder::GetAddressOfUnit(const QString& name) const
{
    for (const sEntry& entry : mEntries)
    {
        if (entry.mUnit.mName == name)
        {
            return entry.mUnit.mAddress;
        }
    }
    return QHostAddress();
}

quint16 cUnitFinder::GetLocalPort() const
{
    return mSocket->localPort();
}

void cUnitFinder::TimerFired()
{
    const QString broadcast = cNetworkPolicy::BroadcastAddress();
    if (cNetworkPolicy::MaySendTo(broadcast))
    {
        mSocket->writeDatagram(mSearchBytes, QHostAddress(broadcast), GetKivNetSettings().mDiscoveryPort);
    }

    QList<sUnit> lost;
    for (int i = 0; i < mEntries.size();)
    {
        // An answer sets the countdown to 5. Without another, successive timer rounds take it to
        // 4, 3, 2, 1 and 0, and the unit is lost in the fifth. The index stays put after a removal
        // because the next entry has moved into its place.
        if (--mEntries[i].mCountdown <= 0)
        {
            lost.append(mEntries[i].mUnit);
            mEntries.removeAt(i);
        }
        else
        {
            ++i;
        }
    }
    // Emitted after the loop, since a slot may call back into the finder while mEntries is being
    // walked.
    for (const sUnit& unit : lost)
    {
        emit UnitLost(unit);
    }
}

void cUnitFinder::UDPRead()
{
    while (mSocket->hasPendingDatagrams())
    {
        const QNetworkDatagram datagram = mSocket->receiveDatagram();
        if (!datagram.isValid())
        {
            continue;
        }
        // Address, name and search text together identify a unit. One that changes its name
        // therefore appears as a new unit, while the old entry runs out.
        const sUnit unit{datagram.senderAddress(), DiscoveryText(datagram.data()), mSearchText};
        bool known = false;
        for (sEntry& entry : mEntries)
        {
            if (entry.mUnit == unit)
            {
                entry.mCountdown = kCountdown;
                known = true;
                break;
            }
        }
        // With 256 entries, newcomers are ignored but known units are still refreshed. A unit
        // turned away gets in with a later answer once an entry has expired.
        if (!known && mEntries.size() < kMaximumUnits)
        {
            mEntries.append(sEntry{unit, kCountdown});
            emit UnitFound(unit);
        }
    }
}

cMultiUnitFinder::cMultiUnitFinder(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<sUnit>("sUnit");
}

cMultiUnitFinder::~cMultiUnitFinder()
{
    qDeleteAll(mFinders);
}

void cMultiUnitFinder::AddSearch(const QString& searchText)
{
    for (const cUnitFinder* finder : mFinders)
    {
        // A second finder for the same text would report each unit again and list it twice.
        if (finder->GetSearchText() == searchText)
        {
            return;
        }
    }
    cUnitFinder* finder = new cUnitFinder(searchText, this);
    connect(finder, &cUnitFinder::UnitFound, this, &cMultiUnitFinder::SingleUnitFound);
    connect(finder, &cUnitFinder::UnitLost, this, &cMultiUnitFinder::SingleUnitLost);
    mFinders.append(finder);
}

void cMultiUnitFinder::RemoveSearch(const QString& searchText)
{
    for (int i = 0; i < mFinders.size(); ++i)
    {
        if (mFinders[i]->GetSearchText() == searchText)
        {
            // A finder emits no UnitLost when it is deleted, so its units are removed and reported
            // by RemoveFoundUnits below.
            delete mFinders.takeAt(i);
            break;
        }
    }
    RemoveFoundUnits(&searchText);
}

void cMultiUnitFinder::RemoveAllSearches()
{
    qDeleteAll(mFinders);
    mFinders.clear();
    RemoveFoundUnits(nullptr);
}

void cMultiUnitFinder::RemoveFoundUnits(const QString* searchText)
{
    QList<sUnit> removed;
    {
        // The lock ends before the signals go out. The mutex is not recursive, so a directly
        // connected slot that calls GetFoundUnits would otherwise block forever.
        std::lock_guard<std::mutex> lock(mFoundMutex);
        for (int i = 0; i < mFoundUnits.size();)
        {
            if (!searchText || mFoundUnits[i].mSearchText == *searchText)
            {
                removed.append(mFoundUnits.takeAt(i));
            }
            else
            {
                ++i;
            }
        }
    }
    for (const sUnit& unit : removed)
    {
        emit UnitLost(unit);
    }
}

QList<sUnit> cMultiUnitFinder::GetFoundUnits() const
{
    std::lock_guard<std::mutex> lock(mFoundMutex);
    return mFoundUnits;
}

QList<sUnit> cMultiUnitFinder::GetFoundUnits(const QString& searchText) const
{
    std::lock_guard<std::mutex> lock(mFoundMutex);
    QList<sUnit> units;
    for (const sUnit& unit : mFoundUnits)
    {
        if (unit.mSearchText == searchText)
        {
            units.append(unit);
        }
    }
    return units;
}

void cMultiUnitFinder::SingleUnitFound(sUnit unit)
{
    {
        std::lock_guard<std::mutex> lock(mFoundMutex);
        // No check for duplicates is needed here, because a finder reports a unit only when it
        // makes a new entry and AddSearch allows one finder per text.
        mFoundUnits.append(unit);
    }
    emit UnitFound(unit);
}

void cMultiUnitFinder::SingleUnitLost(sUnit unit)
{
    {
        std::lock_guard<std::mutex> lock(mFoundMutex);
        // The unit may already be gone from the list, in which case the index is -1 and only the
        // signal is passed on.
        const int index = mFoundUnits.indexOf(unit);
        if (index >= 0)
        {
            mFoundUnits.removeAt(index);
        }
    }
    emit UnitLost(unit);
}

cFindMe::cFindMe(const QString& searchText, const QString& unitName, QObject* parent)
    : QObject(parent)
    , mSearchText(searchText)
    , mSocket(new QUdpSocket(this))
    , mReplySocket(mSocket)
{
    SetReplyName(unitName);
    connect(mSocket, &QUdpSocket::readyRead, this, &cFindMe::UDPRead);
    // Searches are broadcasts. On the console the responder listens on every address; in the sandbox it
    // listens on the loopback broadcast address, the only place a loopback broadcast is delivered to.
    // Several responders (units) may share the port.
    const QString bindAddress = cNetworkPolicy::BindAddress();
    const QHostAddress address = bindAddress.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4)
                                                       : QHostAddress(cNetworkPolicy::BroadcastAddress());
    mSocket->bind(address, GetKivNetSettings().mDiscoveryPort,
                  QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    if (!bindAddress.isEmpty())
    {
        mReplySocket = new QUdpSocket(this);
        mReplySocket->bind(KivNetBindAddress(), 0);
    }
}

cFindMe::~cFindMe()
{
    mSocket->disconnect(this);
    mSocket->close();
    // Without a separate reply socket this is mSocket again, and closing it a second time has no
    // effect.
    mReplySocket->close();
}

void cFindMe::SetReplyName(const QString& unitName)
{
    mReplyBytes = unitName.toLatin1();
    mReplyBytes.append('\0');
}

void cFindMe::UDPRead()
{
    while (mSocket->hasPendingDatagrams())
    {
        const QNetworkDatagram datagram = mSocket->receiveDatagram();
        // The text must match exactly, including case, but a search that ends in a zero byte
        // matches as well.
        if (!datagram.isValid() || DiscoveryText(datagram.data()) != mSearchText)
        {
            continue;
        }
        // The reply goes to whatever address the datagram names as its sender, so the policy is
        // asked for each one.
        if (!cNetworkPolicy::MaySendTo(datagram.senderAddress().toString()))
        {
            continue;
        }
        mReplySocket->writeDatagram(mReplyBytes, datagram.senderAddress(),
                                    static_cast<quint16>(datagram.senderPort()));
    }
}
