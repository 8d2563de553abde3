#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <mutex>

class QTimer;
class QUdpSocket;

// One unit found on the network: where its answer came from, the name it answered with, and the
// search that found it.
struct sUnit
{
    QHostAddress mAddress;
    QString mName;
    QString mSearchText;

    bool operator==(const sUnit& other) const
    {
        return mAddress == other.mAddress && mName == other.mName && mSearchText == other.mSearchText;
    }
};
Q_DECLARE_METATYPE(sUnit)

// Finds units by broadcasting one search text to the discovery port every discovery interval and
// keeping the units that answer. A unit stays found while it answers at least once in five broadcasts.
class cUnitFinder : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaximumUnits = 256;
    static constexpr int kCountdown = 5;

    cUnitFinder(const QString& searchText, QObject* parent);
    ~cUnitFinder() override;

    QString GetSearchText() const { return mSearchText; }
    QList<sUnit> GetFoundUnits() const;
    // The address of the first unit of that name, else a null address.
    QHostAddress GetAddressOfUnit(const QString& name) const;
    // The port the finder sends from and hears answers on.
    quint16 GetLocalPort() const;

signals:
    void UnitFound(sUnit unit);
    void UnitLost(sUnit unit);

public slots:
    void TimerFired();
    void UDPRead();

private:
    struct sEntry
    {
        sUnit mUnit;
        int mCountdown;
    };

    QUdpSocket* mSocket;
    QTimer* mTimer;
    QString mSearchText;
    QByteArray mSearchBytes;
    QList<sEntry> mEntries;
};

// Runs several unit finders and keeps the union of what they found. The list of found units is read
// from other threads (the connection threads resolve unit names through it) and is guarded.
class cMultiUnitFinder : public QObject
{
    Q_OBJECT

public:
    explicit cMultiUnitFinder(QObject* parent = nullptr);
    ~cMultiUnitFinder() override;

    void AddSearch(const QString& searchText);
    void RemoveSearch(const QString& searchText);
    void RemoveAllSearches();

    // Copies, safe from any thread.
    QList<sUnit> GetFoundUnits() const;
    QList<sUnit> GetFoundUnits(const QString& searchText) const;
    int GetNumberOfSearches() const { return mFinders.size(); }

signals:
    void UnitFound(sUnit unit);
    void UnitLost(sUnit unit);

public slots:
    virtual void SingleUnitFound(sUnit unit);
    virtual void SingleUnitLost(sUnit unit);

private:
    // Removes the found units of one search (all when the text is null), emitting UnitLost for each.
    void RemoveFoundUnits(const QString* searchText);

    QList<cUnitFinder*> mFinders;
    mutable std::mutex mFoundMutex;
    QList<sUnit> mFoundUnits;
};

// Answers one search text with this unit's name (followed by a zero byte), to whoever sent it. The answer
// comes from this unit's address: on the console from the responder's own socket; in the sandbox, where the
// responder listens on the loopback broadcast address shared by every unit, from a socket bound to the unit's
// own loopback address, since that is the address by which the finder then knows the unit.
class cFindMe : public QObject
{
    Q_OBJECT

public:
    cFindMe(const QString& searchText, const QString& unitName, QObject* parent);
    ~cFindMe() override;

    void SetReplyName(const QString& unitName);

public slots:
    void UDPRead();

private:
    QString mSearchText;
    QByteArray mReplyBytes;
    QUdpSocket* mSocket;
    QUdpSocket* mReplySocket;
};

// The text of a discovery datagram: its bytes up to the first zero byte, or all of them (Latin-1).
QString DiscoveryText(const QByteArray& datagram);
