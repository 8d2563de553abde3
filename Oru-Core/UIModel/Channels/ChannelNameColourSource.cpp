/*
 * Translates backlight values to screen colours and holds the one installed name and colour source
 * behind an atomic pointer.
 */
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <atomic>

namespace
{
std::atomic<cChannelNameColourSource*> sSource{nullptr};
} // namespace

const QColor& BacklightScreenColour(eLCDBacklightColours colour)
{
    // Ordered by backlight value, so the position is the meaning: 1 is red and 7 white.
    static const QColor kColours[] = {QColor(0, 0, 0),     QColor(255, 0, 0),   QColor(0, 255, 0),
                                      QColor(255, 255, 0), QColor(0, 0, 255),   QColor(140, 0, 153),
                                      QColor(0, 102, 255), QColor(255, 255, 255)};
    if (colour >= sizeof kColours / sizeof kColours[0])
    {
        return kColours[0];
    }
    return kColours[colour];
}

cChannelNameColourSource* cChannelNameColourSource::Current()
{
    return sSource.load(std::memory_order_acquire);
}

void cChannelNameColourSource::Install(cChannelNameColourSource* source)
{
    sSource.store(source, std::memory_order_release);
}

void cChannelNameColourSource::Uninstall(cChannelNameColourSource* source)
{
    // Clears the pointer only if it still holds this source, so a late Uninstall cannot remove a
    // successor.
    sSource.compare_exchange_strong(source, nullptr, std::memory_order_acq_rel);
}
