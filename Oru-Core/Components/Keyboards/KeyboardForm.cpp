#include "Oru-Core/Components/Keyboards/KeyboardForm.h"

#include "Common/Shared/CharSetValidator.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardKey.h"
#include "Oru-Core/Components/Keyboards/KeyboardParts.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
constexpr int kKeyboardLayer = eUILayerKeyboard;
constexpr int kKeyWidth = 48;
constexpr int kKeyHeight = 44;

// Which keys show two symbols: the number row's outer keys and the symbol keys at the right of each row; the digit
// keys too, except on the sets without symbols.
bool IsTwoSymbolKey(eCharSet set, int row, int column)
{
    switch (row)
    {
    case 0:
        return column == 0 || column >= 11 ||
               (set != CHAR_SET_ALPHANUMERIC_BRACKETS && set != CHAR_SET_ALPHANUMERIC);
    case 1:
        return column >= 10;
    case 2:
        return column >= 9;
    case 3:
        return column >= 7;
    default:
        return false;
    }
}

QHBoxLayout* RowLayout(const char* name)
{
    auto* layout = new QHBoxLayout;
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}
} // namespace

cKeyboardForm::cKeyboardForm(const QString& text, const sPopupButton* buttons, eCharSet charSet, int maxLength,
                             QWidget* parent)
    : cKeyboardBase(parent)
    , mCharSet(charSet)
    , mText(text)
{
    BuildTree(buttons);
    mTextEdit->setText(mText);

    // The character keys: row N of the widget tree is row N - 1 of the set.
    const sCharSet* set = cKeyCharSets::GetCharSet(mCharSet);
    for (cKeyboardKey* key : findChildren<cKeyboardKey*>())
    {
        key->SetUp(set, key->GetRow(), key->GetColumn(), IsTwoSymbolKey(mCharSet, key->GetRow(), key->GetColumn()),
                   KeyboardParts::kKeyLabelMargin, SharedTextStyle(TEXT_STYLE_MS_SHELL_DLG_11_BLACK),
                   SharedTextStyle(TEXT_STYLE_MS_SHELL_DLG_9_BLACK), GRADIENT_GREEN_STYLE);
        // A place the set leaves empty types nothing: a blank key, drawn disabled.
        key->setEnabled(!key->IsBlank());
        mKeys.append(key);
    }
    for (int i = 0; i < mKeys.size(); ++i)
    {
        connect(mKeys[i], &cSwitchWidget::Pressed, this, [this, i] { KeyboardKeyClicked(i); });
    }

    connect(mCapsKey, &cSwitchWidget::Pressed, this, &cKeyboardForm::CapsToggled);
    connect(mShiftLeft, &cSwitchWidget::Pressed, this, &cKeyboardForm::ShiftToggled);
    connect(mShiftRight, &cSwitchWidget::Pressed, this, &cKeyboardForm::ShiftToggled);
    connect(mBackSpace, &cSwitchWidget::Pressed, this, &cKeyboardForm::BackspaceClicked);
    connect(mSpace, &cSwitchWidget::Pressed, this, &cKeyboardForm::SpaceClicked);
    connect(mTextEdit, &QLineEdit::textChanged, this, &cKeyboardForm::TextChanged);
    UpdateKeyLabels();

    mValidator = new cCharSetValidator(mCharSet, maxLength, this);
    mTextEdit->setValidator(mValidator);
    mTextEdit->setMaxLength(maxLength);
    mTextEdit->setEchoMode(QLineEdit::Normal);
    mTextEdit->installEventFilter(this);
}

cKeyboardForm::~cKeyboardForm() = default;

cKeyboardForm* cKeyboardForm::MakePasswordKeyboard(int maxLength, QWidget* parent)
{
    const sPopupButton buttons[3] = {PopupButton(POPUP_BUTTON_APPLY), PopupButton(POPUP_BUTTON_CANCEL),
                                     PopupButton(POPUP_BUTTON_EMPTY)};
    auto* keyboard = new cKeyboardForm(QString(), buttons, CHAR_SET_ALPHANUMERIC, maxLength, parent);
    keyboard->SetPasswordMode(true);
    return keyboard;
}

void cKeyboardForm::BuildTree(const sPopupButton* buttons)
{
    setObjectName(QStringLiteral("cKeyboardForm"));
    resize(734, 355);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    mMainPanel = new cStyledPanel(this);
    mMainPanel->setObjectName(QStringLiteral("mMainPanel"));
    mMainPanel->SetStyle(3);
    outer->addWidget(mMainPanel);
    outer->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));

    auto* inner = new QVBoxLayout(mMainPanel);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(10);
    inner->setContentsMargins(10, 10, 10, 10);

    auto* titleLayout = RowLayout("mTitleLayout");
    mTitleTextDisplay = new cTextDisplay(QString(), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE),
                                         mMainPanel);
    mTitleTextDisplay->setObjectName(QStringLiteral("mTitleTextDisplay"));
    mTitleTextDisplay->setMinimumHeight(20);
    mTitleTextDisplay->SetAlignment(Qt::AlignCenter);
    titleLayout->addWidget(mTitleTextDisplay);
    mTitleTextDisplay->hide();
    inner->addLayout(titleLayout);

    auto* header = RowLayout("mHeaderLayout");
    mTextEdit = new QLineEdit(mMainPanel);
    mTextEdit->setObjectName(QStringLiteral("mTextEdit"));
    mTextEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    KeyboardParts::StyleTextField(mTextEdit, 400);
    header->addWidget(mTextEdit);
    header->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* actions = RowLayout("mActionButtonLayout");
    actions->setSpacing(10);
    mActionButtons = KeyboardParts::CreateReportingButtons(this, actions, buttons);
    header->addLayout(actions);
    inner->addLayout(header, 1);

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("mKeyboardLayout"));
    grid->setSpacing(3);
    grid->setContentsMargins(0, 0, 0, 0);
    inner->addLayout(grid, 1);

    const sCharSet* set = cKeyCharSets::GetCharSet(mCharSet);
    const char* const rowNames[] = {"mRow1Layout", "mRow2Layout", "mRow3Layout", "mRow4Layout", "mRow5Layout"};
    QHBoxLayout* rows[5];
    for (int r = 0; r < 5; ++r)
    {
        rows[r] = RowLayout(rowNames[r]);
        grid->addLayout(rows[r], r, 0);
    }
    auto addKeys = [this, set](QHBoxLayout* layout, int row) {
        const int count = row < set->mRows ? set->mKeysPerRow[row] : 0;
        for (int column = 0; column < count; ++column)
        {
            auto* key = new cKeyboardKey(mMainPanel);
            key->setObjectName(QStringLiteral("mRow%1Button%2").arg(row + 1).arg(column + 1));
            key->setMinimumSize(kKeyWidth, kKeyHeight);
            key->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            // The looks follow in the constructor.
            key->SetPlace(static_cast<UBYTE>(row), static_cast<UBYTE>(column));
            layout->addWidget(key);
        }
    };
    addKeys(rows[0], 0);
    mBackSpace = FunctionKey("btnBackSpace", 80, true, 1);
    KeyboardParts::SetUpBackspaceKey(mBackSpace, 15);
    rows[0]->addWidget(mBackSpace);

    rows[1]->addWidget(FunctionKey("btnTab", kKeyWidth, true, 1));
    addKeys(rows[1], 1);

    mCapsKey = FunctionKey("btnCaps", 98, true, 2);
    rows[2]->addWidget(mCapsKey);
    addKeys(rows[2], 2);
    rows[2]->addWidget(FunctionKey("btnReturn", kKeyWidth, true, 1));

    mShiftLeft = FunctionKey("btnShiftLeft", kKeyWidth, true, 2);
    rows[3]->addWidget(mShiftLeft);
    addKeys(rows[3], 3);
    mShiftRight = FunctionKey("btnShiftRight", kKeyWidth, true, 2);
    rows[3]->addWidget(mShiftRight);

    rows[4]->addWidget(FunctionKey("btnCtrlLeft", 80, false, 1));
    rows[4]->addWidget(FunctionKey("btnAltLeft", 70, false, 1));
    rows[4]->addItem(new QSpacerItem(40, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    mSpace = FunctionKey("btnSpace", kKeyWidth, true, 1);
    rows[4]->addWidget(mSpace);
    rows[4]->addItem(new QSpacerItem(40, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    rows[4]->addWidget(FunctionKey("btnAltRight", 70, false, 1));
    rows[4]->addWidget(FunctionKey("btnCtrlRight", 80, false, 1));

    // Caps and the Shift keys carry their key names; Backspace its icon and the space bar is the bar. Tab, Return,
    // Ctrl and Alt have no text and do nothing: drawn as the disabled blanks a character set leaves, so that no key
    // offers what it does not do.
    const sTextStyle* label = SharedTextStyle(TEXT_STYLE_MS_SHELL_DLG_11_BLACK);
    const struct
    {
        const char* mName;
        uint mKeyCode;
    } named[] = {{"btnCaps", Qt::Key_CapsLock}, {"btnShiftLeft", Qt::Key_Shift}, {"btnShiftRight", Qt::Key_Shift}};
    for (const auto& key : named)
    {
        if (auto* button = mMainPanel->findChild<cSwitchWidget*>(QString::fromLatin1(key.mName)))
        {
            button->SetLabel(cOruUIUtility::GetKeyboardButtonLabel(key.mKeyCode), label, label, label);
        }
    }
    for (const char* name : {"btnTab", "btnReturn", "btnCtrlLeft", "btnAltLeft", "btnAltRight", "btnCtrlRight"})
    {
        if (auto* button = mMainPanel->findChild<cSwitchWidget*>(QString::fromLatin1(name)))
        {
            button->setEnabled(false);
        }
    }
}

cSwitchWidget* cKeyboardForm::FunctionKey(const char* name, int minimumWidth, bool expanding, int states)
{
    auto* key = new cSwitchWidget(mMainPanel);
    key->setObjectName(QString::fromLatin1(name));
    key->SetStyle(GRADIENT_GREEN_STYLE);
    key->SetNumberOfStates(static_cast<UWORD>(states));
    key->setMinimumSize(minimumWidth, kKeyHeight);
    key->setSizePolicy(expanding ? QSizePolicy::MinimumExpanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    return key;
}

void cKeyboardForm::SetText(const QString& text)
{
    mText = text;
    mTextEdit->setText(text);
}

QString cKeyboardForm::GetText() const
{
    return mTextEdit->text();
}

void cKeyboardForm::SetPromptText(const QString& prompt)
{
    mTitleTextDisplay->SetText(prompt);
    mTitleTextDisplay->setVisible(!prompt.isEmpty());
}

void cKeyboardForm::SetPasswordMode(bool password)
{
    mTextEdit->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

void cKeyboardForm::SetMaxLength(int maxLength)
{
    mValidator->SetMaxLength(maxLength);
    mTextEdit->setMaxLength(maxLength);
}

void cKeyboardForm::SelectAllText()
{
    mTextEdit->selectAll();
}

void cKeyboardForm::FocusTextEdit()
{
    SelectAllText();
    mTextEdit->setFocus(Qt::OtherFocusReason);
}

void cKeyboardForm::Open(QRect rect, cFormBase* form, bool global)
{
    if (mOpen)
    {
        LOG_ERROR("Open Error - Keyboard already open");
        return;
    }
    if (!form)
    {
        LOG_ERROR("Open Error - no form to open the keyboard on");
        return;
    }
    mOnGlobalLayer = global;
    mOpen = true;
    mClosedOnRightsChange = false;
    mOwner = form;
    if (global)
    {
        form->AddToGlobalLayer(this, rect, static_cast<eUILayer>(kKeyboardLayer), true);
    }
    else
    {
        form->AddToLocalLayer(this, rect, static_cast<eUILayer>(kKeyboardLayer), true);
    }
    if (!mKeepOnRightsChange)
    {
        cRightsWatch::Opened(this, form->FollowsSelectedChannel() ? cRightsWatch::SCOPE_RIGHTS_AND_CHANNEL
                                                                  : cRightsWatch::SCOPE_RIGHTS);
    }
    FocusTextEdit();
}

void cKeyboardForm::Close()
{
    if (!mOwner)
    {
        LOG_ERROR("Close Error - Keyboard not displayed");
        return;
    }
    if (mOnGlobalLayer)
    {
        mOwner->RemoveFromGlobalLayer(this);
    }
    else
    {
        mOwner->RemoveFromLocalLayer(this);
    }
    mOwner = nullptr;
    mOpen = false;
    cRightsWatch::Closed(this);
}

void cKeyboardForm::CloseOnRightsChange()
{
    if (!mOwner)
    {
        return;
    }
    Close();
    mClosedOnRightsChange = true;
    emit ClosedOnRightsChange(this);
}

cKeyboardKey* cKeyboardForm::KeyAt(int row, int column) const
{
    for (cKeyboardKey* key : mKeys)
    {
        if (key->GetRow() == row && key->GetColumn() == column)
        {
            return key;
        }
    }
    return nullptr;
}

void cKeyboardForm::ExternalCloseRequest(QPoint Pos)
{
    (void)Pos;
}

void cKeyboardForm::KeyboardKeyClicked(int KeyboardKey)
{
    if (KeyboardKey < 0 || KeyboardKey >= mKeys.size())
    {
        return;
    }
    const QChar typed = mKeys[KeyboardKey]->GetTypedCharacter(mCaps, mShift);
    Type(0, typed.isNull() ? QString() : QString(typed));
}

void cKeyboardForm::SpaceClicked()
{
    Type(Qt::Key_Space, QStringLiteral(" "));
}

void cKeyboardForm::BackspaceClicked()
{
    Type(Qt::Key_Backspace, QString());
}

void cKeyboardForm::CapsToggled()
{
    mCaps = mCapsKey->GetCurrentState() == 1;
    UpdateKeyLabels();
}

void cKeyboardForm::ShiftToggled()
{
    mShift = mShiftLeft->GetCurrentState() == 1 || mShiftRight->GetCurrentState() == 1;
    UpdateKeyLabels();
}

void cKeyboardForm::Report(eMessageResult result)
{
    // A press that reaches a keyboard closed by a change of user, right or channel gives no result.
    if (!mClosedOnRightsChange)
    {
        emit KeyboardResult(this, result);
    }
}

void cKeyboardForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key())
    {
    case Qt::Key_Escape:
        ReportNegativeAction();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ReportPositiveAction();
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}

bool cKeyboardForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mTextEdit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
    {
        ReportNegativeAction();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void cKeyboardForm::Type(int key, const QString& text)
{
    if (key != 0 || !text.isEmpty())
    {
        QKeyEvent press(QEvent::KeyPress, key, mShift ? Qt::ShiftModifier : Qt::NoModifier, text);
        QCoreApplication::sendEvent(mTextEdit, &press);
    }
    mShiftLeft->SetState(0);
    mShiftRight->SetState(0);
    mShift = false;
    UpdateKeyLabels();
}

void cKeyboardForm::UpdateKeyLabels()
{
    for (cKeyboardKey* key : mKeys)
    {
        key->UpdateLabel(mCaps, mShift);
    }
}
