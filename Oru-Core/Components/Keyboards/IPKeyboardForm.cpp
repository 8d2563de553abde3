#include "Oru-Core/Components/Keyboards/IPKeyboardForm.h"

#include "Common/Shared/KeyCharSets.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardKey.h"
#include "Oru-Core/Components/Keyboards/KeyboardParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

cHostAddressValidator::cHostAddressValidator(QObject* parent)
    : QValidator(parent)
{
}

cHostAddressValidator::~cHostAddressValidator() = default;

QValidator::State cHostAddressValidator::validate(QString& text, int& position) const
{
    (void)position;
    if (text.isEmpty())
    {
        return Intermediate;
    }
    static const QRegularExpression octet(
        QRegularExpression::anchoredPattern(QStringLiteral("(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)")));
    return octet.match(text).hasMatch() ? Acceptable : Invalid;
}

cIPKeyboardForm::cIPKeyboardForm(const sPopupButton* buttons, QWidget* parent)
    : cKeypadBase(parent)
{
    const KeyboardParts::sPadFrame frame = KeyboardParts::BuildPadFrame(this, "cIPKeyboardForm", QSize(256, 241), 4);
    mMainPanel = frame.mPanel;
    QVBoxLayout* outer = frame.mLayout;
    QHBoxLayout* actions = frame.mActions;

    auto* fields = new QHBoxLayout;
    fields->setObjectName(QStringLiteral("mLineEditLayout"));
    mValidator = new cHostAddressValidator(this);
    for (int i = 0; i < 4; ++i)
    {
        auto* field = new QLineEdit(mMainPanel);
        field->setObjectName(QStringLiteral("mPart%1Edit").arg(i + 1));
        field->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        KeyboardParts::StyleTextField(field, 40);
        field->setAlignment(Qt::AlignCenter);
        field->setValidator(mValidator);
        fields->addWidget(field);
        mFields.append(field);
        connect(field, &QLineEdit::textEdited, this, &cIPKeyboardForm::LineEditTextChanged);
    }
    outer->addLayout(fields);

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("mButtonLayout"));
    grid->setSpacing(2);
    outer->addLayout(grid);
    mBackSpace = new cSwitchWidget(mMainPanel);
    mBackSpace->setObjectName(QStringLiteral("btnBackSpace"));
    mBackSpace->setMinimumSize(96, 44);
    KeyboardParts::SetUpBackspaceKey(mBackSpace, 22);
    grid->addWidget(mBackSpace, 0, 3, 1, 2);
    const sCharSet* set = cKeyCharSets::GetCharSet(CHAR_SET_DECIMAL);
    for (int i = 0; i < 10; ++i)
    {
        auto* key = new cKeyboardKey(mMainPanel);
        key->setObjectName(QStringLiteral("mBtn%1").arg(i));
        key->setMinimumSize(48, 44);
        key->SetUp(set, static_cast<UBYTE>(i / 5), static_cast<UBYTE>(i % 5), false, KeyboardParts::kKeyLabelMargin,
                   SharedTextStyle(TEXT_STYLE_MS_SHELL_DLG_11_BLACK), SharedTextStyle(TEXT_STYLE_MS_SHELL_DLG_9_BLACK),
                   GRADIENT_GREEN_STYLE);
        grid->addWidget(key, 1 + i / 5, i % 5);
        mKeys.append(key);
        connect(key, &cSwitchWidget::Pressed, this, [this, i] { KeyboardKeyClicked(i); });
    }

    mActionButtons = KeyboardParts::CreateReportingButtons(this, actions, buttons);
    connect(mBackSpace, &cSwitchWidget::Pressed, this, &cIPKeyboardForm::BackspaceClicked);
}

cIPKeyboardForm::~cIPKeyboardForm() = default;

void cIPKeyboardForm::SetAddress(const QHostAddress& address)
{
    const QStringList parts = address.toString().split(QLatin1Char('.'));
    if (parts.size() != 4)
    {
        LOG_ERROR("IP Address has %d parts instead of 4", static_cast<int>(parts.size()));
        for (QLineEdit* field : mFields)
        {
            field->clear();
        }
        return;
    }
    for (int i = 0; i < 4; ++i)
    {
        mFields[i]->setText(parts[i]);
    }
}

QHostAddress cIPKeyboardForm::GetAddress() const
{
    QStringList parts;
    for (const QLineEdit* field : mFields)
    {
        parts << (field->text().isEmpty() ? QStringLiteral("0") : field->text());
    }
    return QHostAddress(parts.join(QLatin1Char('.')));
}

void cIPKeyboardForm::FocusFirstField()
{
    mFields[0]->setFocus(Qt::OtherFocusReason);
    mFields[0]->selectAll();
}

void cIPKeyboardForm::ExternalCloseRequest(QPoint Pos)
{
    emit CloseRequest(Pos);
}

void cIPKeyboardForm::LineEditTextChanged()
{
    QLineEdit* field = TypingField();
    if (!field)
    {
        return;
    }
    QString longer = field->text() + QLatin1Char('0');
    int position = 0;
    if (mValidator->validate(longer, position) == QValidator::Acceptable)
    {
        return;
    }
    const int next = mFields.indexOf(field) + 1;
    if (next < mFields.size())
    {
        mFields[next]->setFocus(Qt::OtherFocusReason);
        mFields[next]->selectAll();
    }
}

QLineEdit* cIPKeyboardForm::TypingField() const
{
    for (QLineEdit* field : mFields)
    {
        if (field->hasFocus())
        {
            return field;
        }
    }
    return nullptr;
}

void cIPKeyboardForm::Report(eMessageResult result)
{
    emit KeyboardResult(this, result);
}
