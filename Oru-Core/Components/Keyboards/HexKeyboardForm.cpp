#include "Oru-Core/Components/Keyboards/HexKeyboardForm.h"

#include "Common/Shared/KeyCharSets.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/HexValidator.h"
#include "Oru-Core/Components/Keyboards/KeyboardKey.h"
#include "Oru-Core/Components/Keyboards/KeyboardParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
const char* const kKeyNames[] = {"mBtn0", "mBtn1", "mBtn2", "mBtn3", "mBtn4", "mBtn5", "mBtn6", "mBtn7",
                                 "mBtn8", "mBtn9", "mBtnA", "mBtnB", "mBtnC", "mBtnD", "mBtnE", "mBtnF"};
const QString kVar = QStringLiteral("<VAR>");
} // namespace

cHexKeyboardForm::cHexKeyboardForm(const QList<UBYTE>& bytes, const sPopupButton* buttons, QWidget* parent)
    : cKeypadBase(parent)
    , mMaximumBytes(cHexValidator::kUnlimited)
{
    const KeyboardParts::sPadFrame frame = KeyboardParts::BuildPadFrame(this, "cHexKeyboardForm", QSize(211, 341), 5);
    mMainPanel = frame.mPanel;
    QVBoxLayout* outer = frame.mLayout;
    QHBoxLayout* actions = frame.mActions;

    mTextEdit = new QLineEdit(mMainPanel);
    mTextEdit->setObjectName(QStringLiteral("mTextEdit"));
    mTextEdit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    KeyboardParts::StyleTextField(mTextEdit, 100);
    outer->addWidget(mTextEdit);

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("mButtonLayout"));
    grid->setSpacing(3);
    outer->addLayout(grid);
    mVarKey = new cSwitchWidget(mMainPanel);
    mVarKey->setObjectName(QStringLiteral("mBtnVar"));
    mVarKey->setMinimumSize(48, 44);
    mVarKey->SetStyle(GRADIENT_GREEN_STYLE);
    mVarKey->SetNumberOfStates(1);
    const sTextStyle* varStyle = SharedTextStyle(TEXT_STYLE_MS_SHELL_DLG_9_BLACK);
    mVarKey->SetLabel(kVar, varStyle, varStyle, varStyle);
    mVarKey->hide();
    grid->addWidget(mVarKey, 0, 0);
    mBackSpace = new cSwitchWidget(mMainPanel);
    mBackSpace->setObjectName(QStringLiteral("btnBackSpace"));
    mBackSpace->setMinimumSize(96, 44);
    KeyboardParts::SetUpBackspaceKey(mBackSpace, 22);
    grid->addWidget(mBackSpace, 0, 2, 1, 2);

    const sCharSet* set = cKeyCharSets::GetCharSet(CHAR_SET_HEX);
    for (int i = 0; i < 16; ++i)
    {
        auto* key = new cKeyboardKey(mMainPanel);
        key->setObjectName(QString::fromLatin1(kKeyNames[i]));
        key->setMinimumSize(48, 44);
        key->SetUp(set, static_cast<UBYTE>(i / 4), static_cast<UBYTE>(i % 4), false, KeyboardParts::kKeyLabelMargin,
                   SharedTextStyle(TEXT_STYLE_MS_SHELL_DLG_11_BLACK), SharedTextStyle(TEXT_STYLE_MS_SHELL_DLG_9_BLACK),
                   GRADIENT_GREEN_STYLE);
        grid->addWidget(key, 1 + i / 4, i % 4);
        mKeys.append(key);
        connect(key, &cSwitchWidget::Pressed, this, [this, i] { KeyboardKeyClicked(i); });
    }

    mValidator = new cHexValidator(this);
    mTextEdit->setValidator(mValidator);

    mActionButtons = KeyboardParts::CreateReportingButtons(this, actions, buttons, &mPositiveButton);
    connect(mBackSpace, &cSwitchWidget::Pressed, this, &cHexKeyboardForm::BackspaceClicked);
    connect(mVarKey, &cSwitchWidget::Pressed, this, &cHexKeyboardForm::VarClicked);
    connect(mTextEdit, &QLineEdit::textChanged, this, &cHexKeyboardForm::ValidationChanged);
    connect(mTextEdit, &QLineEdit::textChanged, this, &cHexKeyboardForm::TextChanged);
    SetByteList(bytes);
}

cHexKeyboardForm::~cHexKeyboardForm() = default;

void cHexKeyboardForm::SetByteList(const QList<UBYTE>& bytes)
{
    QString text;
    const int count = std::min(static_cast<int>(bytes.size()), static_cast<int>(mMaximumBytes));
    for (int i = 0; i < count; ++i)
    {
        if (bytes[i] == kVarByte && mValidator->IsVarAllowed())
        {
            text += kVar;
        }
        else
        {
            text += QStringLiteral("%1").arg(static_cast<uint>(bytes[i]), 2, 16, QLatin1Char('0'));
        }
    }
    mTextEdit->setText(text);
}

QList<UBYTE> cHexKeyboardForm::GetByteList() const
{
    QList<UBYTE> bytes;
    const QString text = mTextEdit->text();
    if (text.isEmpty())
    {
        return bytes;
    }
    for (const QString& part : text.split(QLatin1Char(',')))
    {
        if (mValidator->IsVarAllowed() && part == kVar)
        {
            bytes.append(kVarByte);
            continue;
        }
        bool ok = false;
        const uint value = part.trimmed().toUInt(&ok, 16);
        if (!ok)
        {
            LOG_ERROR("Conversion error");
            return bytes;
        }
        bytes.append(static_cast<UBYTE>(value & 0xFF));
    }
    return bytes;
}

void cHexKeyboardForm::SetMaximumByteCount(UWORD maximum)
{
    const QList<UBYTE> bytes = GetByteList();
    mMaximumBytes = maximum;
    mValidator->SetMaximumByteCount(maximum);
    SetByteList(bytes);
}

void cHexKeyboardForm::AllowVar()
{
    mVarKey->show();
    mValidator->AllowVar();
}

void cHexKeyboardForm::SetText(const QString& text)
{
    mTextEdit->setText(text);
}

QString cHexKeyboardForm::GetText() const
{
    return mTextEdit->text();
}

QSize cHexKeyboardForm::sizeHint() const
{
    return QSize(211, 330);
}

QSize cHexKeyboardForm::minimumSizeHint() const
{
    return QSize(211, 330);
}

void cHexKeyboardForm::ExternalCloseRequest(QPoint Pos)
{
    (void)Pos;
}

void cHexKeyboardForm::VarClicked()
{
    for (const QChar c : kVar)
    {
        Press(0, QString(c));
    }
}

void cHexKeyboardForm::ValidationChanged()
{
    if (mPositiveButton)
    {
        mPositiveButton->setEnabled(mTextEdit->hasAcceptableInput());
    }
}

void cHexKeyboardForm::Report(eMessageResult result)
{
    emit KeyboardResult(this, result);
}
