/*
 * Packs strip keys into two signed bytes each and unpacks them again; Encode and Decode must keep
 * the same field order and widths, and Count depends on that record size.
 */
#include "Oru-Core/Components/ChannelStrips/StripDragPayload.h"

#include <QDataStream>
#include <QIODevice>

QByteArray StripDragPayload::Encode(const QList<sChannelStripKey>& keys)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    for (const sChannelStripKey& key : keys)
    {
        stream << static_cast<qint8>(key.mType) << static_cast<qint8>(key.mNumber);
    }
    return data;
}

QList<sChannelStripKey> StripDragPayload::Decode(const QByteArray& data)
{
    QList<sChannelStripKey> keys;
    QDataStream stream(data);
    while (!stream.atEnd())
    {
        qint8 type = 0;
        qint8 number = 0;
        stream >> type >> number;
        sChannelStripKey key;
        // Going through UBYTE undoes the signed write: number 200 travels as -56 and comes back as
        // 200.
        key.mType = static_cast<eChannelStripType>(static_cast<UBYTE>(type));
        key.mNumber = static_cast<UBYTE>(number);
        keys.append(key);
    }
    return keys;
}

UBYTE StripDragPayload::Count(const QByteArray& data)
{
    return static_cast<UBYTE>(data.size() / 2);
}
