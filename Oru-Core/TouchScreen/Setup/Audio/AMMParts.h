#pragma once

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Pictures/AMMImages.h"

class cChannel;
class cExternalControllerInterface;
class cImageWidget;

// What the automatic mic mixer page, its columns and its overview tiles share: the unit's "AutoMicMixer" they
// are bound to, its parameters, the rows of a bound switch and meter, and the rule of which inputs have a column
// and a tile. GUI thread.
namespace AMMParts
{
constexpr const char* kMixerName = ObjectNameFormat(OBJECT_AUTO_MIC_MIXER);
// Per-input parameters are those of input 0; a column or tile binds base + its input.
constexpr UWORD kInputGain = cAutoMicMixer::P_GAIN_BASE;
constexpr UWORD kInputOn = cAutoMicMixer::P_ON_BASE;
constexpr UWORD kInputPriority = cAutoMicMixer::P_PRIORITY_BASE;
constexpr UWORD kInputSolo = cAutoMicMixer::P_SOLO_BASE;
constexpr UWORD kInputChair = cAutoMicMixer::P_CHAIR_BASE;
constexpr UWORD kInputMute = cAutoMicMixer::P_MUTE_BASE;
constexpr UWORD kBypass = cAutoMicMixer::P_BYPASS;
// The automix gain's range on the meters: -40 dB to +10 dB, shown in dB with one decimal.
constexpr UWORD kGainMinimum = 0x5800;
constexpr UWORD kGainMaximum = 0x8A00;
constexpr sKivCCFormat kGainFormat{1, 1, 0};

// A switch (style 34) bound both ways to a parameter of the automixer.
constexpr sFormRow BoundSwitch(const char* name, const char* parent, int x, int y, int width, int height,
                               const char* driver, UWORD parameter, UWORD flags = 0)
{
    return {name,  FORM_ROW_SWITCH, parent, x, y, width, height, 34, nullptr, nullptr, flags,
            {FORM_DRIVER_SWITCH, driver, kMixerName, parameter, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
            nullptr};
}

// A bar meter of an input's automix gain.
QWidget* MakeMeter(QWidget* parent, const sFormRow& row);
constexpr sFormRow BoundMeter(const char* name, const char* parent, int x, int y, int width, int height,
                              const char* driver)
{
    return {name,  FORM_ROW_MADE, parent, x, y, width, height, 0, nullptr, nullptr, FORM_ROW_TRANSPARENT,
            {FORM_DRIVER_LINEAR, driver, kMixerName, kInputGain, FORM_LINK_BOTH_WAYS, true, kGainFormat, kGainMinimum,
             kGainMaximum, 0, 0},
            &MakeMeter};
}

// The context of an input's rows: "%d" is the input, every per-input parameter moves up by it (the mixer-wide
// bypass stays), and the object is this unit's automixer.
sFormRowContext InputContext(int input, cExternalControllerInterface* manager);
// The context of the page's rows: this unit's automixer.
sFormRowContext MixerContext(cExternalControllerInterface* manager);
// Whether the channel has a column and a tile: it has a strip and is mono or the first of a stereo pair.
bool HasColumn(const cChannel* channel);
// Shows the picture in the widget at its own size.
void SetPicture(cImageWidget* widget, cAMMImages* images, cAMMImages::ePicture picture);
} // namespace AMMParts
