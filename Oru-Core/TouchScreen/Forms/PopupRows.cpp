/*
 * Turns a table of popup rows into popup messages: Make translates the texts of each row and
 * passes them to MakeOne, which can also be called directly with finished texts.
 */
#include "Oru-Core/TouchScreen/Forms/PopupRows.h"

#include <QCoreApplication>

namespace
{
// A null text gives an empty string without a lookup. The row's own context wins over the table's,
// so a row without one is translated in the context passed to Make.
QString Translated(const char* context, const char* fallback, const char* text)
{
    return text ? QCoreApplication::translate(context ? context : fallback, text) : QString();
}
} // namespace

QList<cPopupMessage*> PopupRows::Make(cFormBase* form, const char* context, const sPopupRow* rows, int count)
{
    QList<cPopupMessage*> popups;
    for (int i = 0; i < count; ++i)
    {
        const sPopupRow& row = rows[i];
        popups.append(MakeOne(form, Translated(row.mTitleContext, context, row.mTitle),
                              Translated(row.mMessageContext, context, row.mMessage), row.mButtons, row.mIcon));
    }
    return popups;
}

cPopupMessage* PopupRows::MakeOne(cFormBase* form, const QString& title, const QString& message,
                                  ePopupButtonSet buttons, ePopupIcon icon)
{
    return new cPopupMessage(form, title, message, PopupButtonSet(buttons), icon, true, true);
}
