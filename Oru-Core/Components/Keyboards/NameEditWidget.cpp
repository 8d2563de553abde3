/*
 * Pairs an on-screen keyboard with a grid of quick names and wraps the pair in a modal popup.
 * Keyboard and grid do not know each other: the editor carries a touched name into the keyboard's
 * field, and carries the typed text back when the grid asks for it. The popup has to be set up
 * before its other calls take effect, since they check for the built parts first.
 */
#include "Oru-Core/Components/Keyboards/NameEditWidget.h"

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Keyboards/QuickNameWidget.h"

#include <QVBoxLayout>

QRect CentredOnScreen(const QSize& size)
{
    // For a 500 by 400 popup this gives left 150 and top 100, with the bottom right corner at 649,
    // 499. QRect counts both corners as inside, so without the -1 the rectangle would be one pixel
    // too wide and too high.
    const int left = 400 - size.width() / 2;
    const int top = 300 - size.height() / 2;
    return QRect(QPoint(left, top), QPoint(left + size.width() - 1, top + size.height() - 1));
}

cNameEditWidget::cNameEditWidget(eQuickNameType type, bool withCancel, QWidget* parent)
    : QWidget(parent)
    , mType(type)
    , mWithCancel(withCancel)
{
    Build();
}

cNameEditWidget::cNameEditWidget(QWidget* parent)
    : cNameEditWidget(QUICK_NAME_CHANNEL, false, parent)
{
}

cNameEditWidget::~cNameEditWidget() = default;

void cNameEditWidget::Build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    mKeyboard = new cKeyboardForm(QString(), PopupButtonSet(mWithCancel ? POPUP_BUTTONS_APPLY_CANCEL : POPUP_BUTTONS_APPLY),
                                  CHAR_SET_NAME, kMaximumNameLength, this);
    connect(mKeyboard, &cKeyboardForm::KeyboardResult, this, &cNameEditWidget::KeyboardResult);
    mQuickNames = new cQuickNameWidget(mType, this);
    // The grid takes its width from the keyboard's hint, so the keyboard has to be created first.
    mQuickNames->setFixedSize(mKeyboard->sizeHint().width(), 100);
    connect(mQuickNames, &cQuickNameWidget::QuickNameSelected, this, &cNameEditWidget::QuickNameSelected);
    connect(mQuickNames, &cQuickNameWidget::RequestNewQuickName, this, &cNameEditWidget::SetQuickName);
    layout->addWidget(mKeyboard);
    layout->addWidget(mQuickNames);
}

void cNameEditWidget::SetQuickNameType(eQuickNameType type)
{
    mType = type;
    mQuickNames->SetQuickNameType(type);
}

void cNameEditWidget::SetText(const QString& text)
{
    mKeyboard->SetText(text);
    mKeyboard->SelectAllText();
}

void cNameEditWidget::QuickNameSelected(QString Name)
{
    if (!Name.isEmpty())
    {
        // Reached for a filled cell only; touching an empty one marks it for Store without wiping
        // what was typed.
        mKeyboard->SetText(Name);
    }
}

void cNameEditWidget::SetQuickName()
{
    mQuickNames->QuickNameEditSetText(mKeyboard->GetText());
}

void cNameEditWidget::KeyboardResult(cKeyboardForm* Source, eMessageResult Result)
{
    if (Source != mKeyboard)
    {
        return;
    }
    switch (Result)
    {
    case MESSAGE_RESULT_POSITIVE:
        // Cut once more here, so a receiver gets at most 8 characters whatever the field holds.
        emit NameApplied(mKeyboard->GetText().left(kMaximumNameLength));
        break;
    case MESSAGE_RESULT_NEGATIVE:
    case MESSAGE_RESULT_NO_ACTION:
        emit Close();
        break;
    case MESSAGE_RESULT_CUSTOM:
        break;
    }
}

void cNameEditWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Done at each showing, so typing can start without a touch on the field.
    mKeyboard->FocusTextEdit();
}

cNamePopup::cNamePopup(QWidget* parent)
    : QWidget(parent)
{
}

cNamePopup::~cNamePopup() = default;

void cNamePopup::Setup(cFormBase* form)
{
    // A second call would build a second editor inside the same popup.
    if (mSetUp)
    {
        return;
    }
    mForm = form;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    mPanel = new cStyledPanel(this);
    mPanel->SetStyle(3);
    outer->addWidget(mPanel);
    auto* inner = new QVBoxLayout(mPanel);
    inner->setContentsMargins(0, 0, 0, 0);
    mNameEdit = new cNameEditWidget(QUICK_NAME_CHANNEL, true, mPanel);
    mNameEdit->setContentsMargins(10, 10, 10, 10);
    inner->addWidget(mNameEdit);
    connect(mNameEdit, &cNameEditWidget::NameApplied, this, &cNamePopup::ApplyButtonPressed);
    connect(mNameEdit, &cNameEditWidget::Close, this, &cNamePopup::Close);
    setFixedSize(mNameEdit->sizeHint());
    // Set here as well as in resizeEvent, because Qt holds back the resize event of a hidden
    // widget until it is shown, and Open needs the rectangle before that.
    mRect = CentredOnScreen(size());
    mSetUp = true;
}

void cNamePopup::SetText(const QString& text)
{
    if (mNameEdit)
    {
        mNameEdit->SetText(text);
    }
}

void cNamePopup::Open()
{
    if (mSetUp && mForm)
    {
        mForm->AddToLocalLayer(this, mRect, eUILayerForm, true);
        cRightsWatch::Opened(this);
    }
}

void cNamePopup::Close()
{
    if (mSetUp && mForm)
    {
        cRightsWatch::Closed(this);
        mForm->RemoveFromLocalLayer(this);
    }
}

void cNamePopup::CloseOnRightsChange()
{
    Close();
}

void cNamePopup::ApplyButtonPressed(QString Name)
{
    // Closed before the name is reported, so a receiver that opens the popup again from its slot
    // does not have it closed straight afterwards.
    Close();
    emit NameApplied(Name);
}

void cNamePopup::ExternalCloseRequest(QPoint Pos)
{
    // Pos has to be in the same coordinates as mRect, those of the 800 x 600 screen.
    if (!mRect.contains(Pos))
    {
        Close();
    }
}

void cNamePopup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mRect = CentredOnScreen(size());
}
