#pragma once

#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"

#include <QList>

class cFormBase;

// A form's popup messages as data: one row per popup, built once on the form's own layer, modal, in row order.
// Texts are translated in the row's context (the table's when the row names none).
struct sPopupRow
{
    const char* mTitleContext;
    const char* mTitle;
    const char* mMessageContext;
    const char* mMessage;
    ePopupButtonSet mButtons;
    ePopupIcon mIcon;
};

namespace PopupRows
{
// The popups of the rows, each a child of the form, in row order.
QList<cPopupMessage*> Make(cFormBase* form, const char* context, const sPopupRow* rows, int count);

template <size_t kCount>
QList<cPopupMessage*> Make(cFormBase* form, const char* context, const sPopupRow (&rows)[kCount])
{
    return Make(form, context, rows, static_cast<int>(kCount));
}

// A new popup of one row (for a popup whose texts name what it is about, made anew each time).
cPopupMessage* MakeOne(cFormBase* form, const QString& title, const QString& message, ePopupButtonSet buttons,
                       ePopupIcon icon);
} // namespace PopupRows
