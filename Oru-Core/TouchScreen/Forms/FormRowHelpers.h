#pragma once

#include "Oru-Core/Components/Frames/FormRows.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

class cOruUIManagerHolder;
class cSwitchWidget;

// Short forms of the rows that the shell's forms put in their tables (every field the rows leave out is empty).
namespace FormRow
{
constexpr sFormRow Panel(const char* name, const char* parent, int x, int y, int width, int height, int preset,
                         UWORD flags = 0)
{
    return {name, FORM_ROW_PANEL, parent, x, y, width, height, preset, nullptr, nullptr, flags, {}, nullptr};
}

constexpr sFormRow Text(const char* name, const char* parent, int x, int y, int width, int height, int style,
                        const char* text, UWORD flags = 0)
{
    return {name, FORM_ROW_TEXT, parent, x, y, width, height, style, text, nullptr, flags, {}, nullptr};
}

constexpr sFormRow Switch(const char* name, const char* parent, int x, int y, int width, int height, int style,
                          const char* label, UWORD flags = 0)
{
    return {name, FORM_ROW_SWITCH, parent, x, y, width, height, style, label, nullptr, flags, {}, nullptr};
}

constexpr sFormRow Image(const char* name, const char* parent, int x, int y, int width, int height,
                         const char* resource, UWORD flags = 0)
{
    return {name, FORM_ROW_IMAGE, parent, x, y, width, height, 0, resource, nullptr, flags, {}, nullptr};
}

constexpr sFormRow List(const char* name, const char* parent, int x, int y, int width, int height, int style,
                        UWORD flags = 0, sFormRowBinding binding = {})
{
    return {name, FORM_ROW_LIST, parent, x, y, width, height, style, nullptr, nullptr, flags, binding, nullptr};
}

constexpr sFormRow Made(const char* name, const char* parent, int x, int y, int width, int height,
                        tFormRowMaker maker, UWORD flags = 0, sFormRowBinding binding = {})
{
    return {name, FORM_ROW_MADE, parent, x, y, width, height, 0, nullptr, nullptr, flags, binding, maker};
}

// A made row whose widget is handed what the form's rows were (MadeWithHolder: the managers' holder).
constexpr sFormRow MadeWith(const char* name, const char* parent, int x, int y, int width, int height,
                            tFormRowContextMaker maker, UWORD flags = 0, sFormRowBinding binding = {})
{
    return {name, FORM_ROW_MADE, parent, x, y, width, height, 0, nullptr, nullptr, flags, binding, nullptr, maker};
}

// The managers' holder that a screen handed its rows (sFormRowContext::mHolder), null when it handed none.
cOruUIManagerHolder* HolderOf(const sFormRowContext& context);
// Rows on a screen that hand its managers' holder to the widgets they make.
sFormRowContext WithHolder(cOruUIManagerHolder* holder, sFormRowContext context = sFormRowContext());
// Rows on a screen: drivers named with the prefix, engine objects with the engine prefix, the touch-and-turn
// attachments through the holder's external-controller manager, and the holder handed to the widgets they make.
// Without a holder there is no encoder, as when nothing is installed.
sFormRowContext OnScreen(cOruUIManagerHolder* holder, const QByteArray& enginePrefix = QByteArray(),
                         const QByteArray& prefix = QByteArray());

// The maker of a widget that is given the managers' holder and its parent.
template <class tWidget>
QWidget* MadeWithHolder(QWidget* parent, const sFormRow&, const sFormRowContext& context)
{
    return new tWidget(HolderOf(context), parent);
}


constexpr sFormRow Value(const char* name, const char* parent, int x, int y, int width, int height, int style,
                         UWORD flags = 0, sFormRowBinding binding = {})
{
    return {name, FORM_ROW_VALUE, parent, x, y, width, height, style, nullptr, nullptr, flags, binding, nullptr};
}

constexpr sFormRow ListSelection(const char* name, const char* parent, int x, int y, int width, int height,
                                 int style, const char* const* items, UWORD flags = 0, sFormRowBinding binding = {})
{
    return {name, FORM_ROW_LIST_SELECTION, parent, x, y, width, height, style, nullptr, items, flags, binding,
            nullptr};
}

// A plain widget that only holds other rows.
QWidget* MakePlainWidget(QWidget* parent, const sFormRow& row);
// The window's noisy background picture at its own size from the top left, whatever the row's size.
QWidget* MakeBackgroundImage(QWidget* parent, const sFormRow& row);

// A switch's label in the console's switch texts (white 12 point while off, black while on, grey while disabled):
// one text for every state, or one while off and one while on.
void LabelSwitch(cSwitchWidget* button, const QString& text);
void LabelSwitch(cSwitchWidget* button, const QString& off, const QString& on);
// An option switch labelled "OFF" and "ON" in those texts.
void LabelOffOn(cSwitchWidget* option);
// Each named panel's title along its top, centred, 32 pixels high; a name the rows lack is passed over.
struct sPanelTitle
{
    const char* mPanel;
    QString mTitle;
};
void TitlePanels(const cFormRows* rows, std::initializer_list<sPanelTitle> titles);

template <size_t kCount>
constexpr sFormRowTable Table(const char* form, const char* context, const sFormRow (&rows)[kCount])
{
    return {form, context, rows, static_cast<int>(kCount)};
}
} // namespace FormRow
