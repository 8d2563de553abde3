#pragma once

#include "Common/Shared/ChannelStripType.h"

#include <QString>

// The words the screens use for channel types and stereo sides, translated in the shared contexts:
// "Channel Types" for type names and "St", cUICommonTr for common words, cUIArgumentOrderTr for formats
// that only fix the order of arguments.
namespace ChannelTypeWords
{
// Long type name without stereo prefix ("Input", "Group", "Aux", "Main", "Matrix", "FX Return", "FX Send",
// "DCA", "Wedge", "IEM", "MIDI"); empty for none.
QString TypeName(eChannelStripType type);
// Short type name without stereo prefix ("Ip", "Grp", "Aux", "FX", "Main", "Mtx", "FXRet", ...).
QString ShortTypeName(eChannelStripType type);
// The short name with "St" joined in front for stereo groups, auxes, FX sends and matrices.
QString ShortTypeNamePlus(eChannelStripType type);
QString Side(bool right);      // "Left" / "Right"
QString ShortSide(bool right); // "L" / "R"
QString StereoPrefix();        // "St"
QString Mono();
QString Stereo();
QString Unassigned();
// "%1 %2" in the argument-order context, filled with the two texts.
QString Pair(const QString& first, const QString& second);
} // namespace ChannelTypeWords
