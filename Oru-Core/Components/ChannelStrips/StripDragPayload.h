#pragma once

#include "Common/Shared/ChannelStripType.h"

#include <QByteArray>
#include <QList>

// The data a strip drag carries between the strip widgets of the program, MIME type
// "application/x-channelstripkey": two bytes per dragged strip in selection order (the strip type, then the
// number counted from 0, each written as a signed 8-bit value by a QDataStream), nothing else.
namespace StripDragPayload
{
constexpr const char* kMimeType = "application/x-channelstripkey";

QByteArray Encode(const QList<sChannelStripKey>& keys);
// The keys in the data, pairs read until it ends: an odd length gives a last key whose number is 0.
QList<sChannelStripKey> Decode(const QByteArray& data);
// The number of strips the data stands for, as the receiver counts them (length / 2, as a byte).
UBYTE Count(const QByteArray& data);
} // namespace StripDragPayload
