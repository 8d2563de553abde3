#pragma once

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"

#include <QCoreApplication>
#include <QString>

// What the soft-key page and its sub-forms share: the labels of their buttons.
namespace SoftkeyFormSupport
{
// A button label of the common texts ("Apply", "Global" ...).
inline QString CommonButtonText(const char* text)
{
    return QCoreApplication::translate("cUICommonTr", text, "Button label");
}

// Labels a switch in the console's white, black when on, grey when disabled.
inline void LabelButton(cSwitchWidget* button, const QString& text)
{
    button->SetLabel(text, SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
}
} // namespace SoftkeyFormSupport
