#include "Oru-Firmware/TestingModules/TestDialogStyles.h"

namespace TestDialogStyles
{
const sTextStyle* Label()
{
    return SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
}

const sTextStyle* SwitchOff()
{
    return SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE);
}

const sTextStyle* SwitchOn()
{
    return SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE);
}

const sTextStyle* SwitchDisabled()
{
    return SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY);
}
} // namespace TestDialogStyles
