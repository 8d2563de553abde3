/*
 * Free functions that build the pieces of a keyboard from plain data, keeping no state between
 * calls. The widgets they create are children of the keyboard, panel or key passed in, so Qt's
 * parent ownership deletes them and callers only borrow the pointers. CreateActionButtons makes
 * the buttons and records their results without connecting anything; the template in the header
 * calls it and then does the connecting.
 */
#include "Oru-Core/Components/Keyboards/KeyboardParts.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFont>
#include <QLineEdit>

namespace KeyboardParts
{
namespace
{
constexpr int kActionButtons = 3;
constexpr int kActionButtonHeight = 40;
constexpr const char* kButtonLabelContext = "Button Labels";
} // namespace

QList<cSwitchWidget*> CreateActionButtons(QWidget* keyboard, QBoxLayout* layout, const sPopupButton* buttons,
                                          QList<eMessageResult>* results)
{
    QList<cSwitchWidget*> made;
    // The empty button is the end mark, so entries behind it are never read; a list without it
    // must hold three entries, since the loop stops only at that count.
    const sPopupButton& end = PopupButton(POPUP_BUTTON_EMPTY);
    for (int i = 0; buttons && i < kActionButtons && buttons[i] != end; ++i)
    {
        const sPopupButton& button = buttons[i];
        auto* widget = new cSwitchWidget(keyboard);
        widget->SetStyle(static_cast<eSwitchStyle>(button.mStyle));
        // The untranslated label is the lookup key, passed as UTF-8. The object name below uses
        // the same source text, so it stays the same in each language.
        widget->SetLabel(QCoreApplication::translate(kButtonLabelContext, button.mLabel.toUtf8().constData()),
                         SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                         SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                         SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
        widget->setObjectName(QStringLiteral("%1 Button %2").arg(button.mLabel).arg(i));
        widget->setFixedSize(button.mWidth, kActionButtonHeight);
        layout->addWidget(widget, 0, Qt::AlignRight);
        made.append(widget);
        // Results are appended in step with the widgets, so index i in both lists means the same
        // button; CreateReportingButtons relies on this.
        if (results)
        {
            results->append(button.mResult);
        }
    }
    return made;
}

sPadFrame BuildPadFrame(QWidget* keypad, const char* name, const QSize& size, int sideMargin)
{
    keypad->setObjectName(QString::fromLatin1(name));
    keypad->resize(size);
    auto* panel = new cStyledPanel(keypad);
    panel->setObjectName(QStringLiteral("mMainPanel"));
    // The panel is placed by geometry and not by a layout on the keypad, so nothing here makes it
    // follow a later resize.
    panel->setGeometry(QRect(QPoint(0, 0), size));
    panel->SetStyle(3);
    auto* outer = new QVBoxLayout(panel);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(sideMargin, 6, sideMargin, 6);
    outer->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->setObjectName(QStringLiteral("mHeaderLayout"));
    // The spacer takes the spare width and so pushes the buttons to the right. Its height of 40
    // equals the button height, which keeps the header row that tall even with no buttons.
    header->addItem(new QSpacerItem(0, 40, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    auto* actions = new QHBoxLayout;
    actions->setObjectName(QStringLiteral("mActionButtonLayout"));
    actions->setSpacing(10);
    header->addLayout(actions);
    outer->addLayout(header);
    return sPadFrame{panel, outer, actions};
}

void StyleTextField(QLineEdit* field, int minimumWidth)
{
    field->setMinimumSize(minimumWidth, 40);
    // The size is changed on a copy of the field's own font, so family and weight stay as they
    // were; the style sheet sets no font that would override it.
    QFont font = field->font();
    font.setPointSize(12);
    field->setFont(font);
    field->setStyleSheet(QStringLiteral("QLineEdit {"
                                        "border: 2px solid black;"
                                        "border-radius: 10px;"
                                        "padding: 0 8px;"
                                        "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,"
                                        "stop: 0 #f6f7fa, stop: 1 #dadbde);"
                                        "color: black;"
                                        "selection-background-color: darkgray;"
                                        "}"));
}

void SetUpBackspaceKey(cSwitchWidget* key, int iconX)
{
    key->SetStyle(GRADIENT_GREEN_STYLE);
    key->SetNumberOfStates(1);
    auto* icon = new cImageWidget(key);
    icon->setObjectName(QStringLiteral("mBackspaceIcon"));
    // The icon's 50 by 9 rectangle matches the image size; only the horizontal place varies
    // between callers.
    icon->setGeometry(iconX, 18, 50, 9);
    icon->SetImage(cImageManager::Instance()->mIconImages->mBackspace_50x9, 0);
    // Presses on the icon pass through to the key beneath; otherwise the middle of the key would
    // not react.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
}
} // namespace KeyboardParts
