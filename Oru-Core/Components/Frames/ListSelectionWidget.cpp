/*
 * Shows the selected item's text in a box and forwards item and selection calls to a list box,
 * which holds the items and the selection. A left press shows the open look, the release opens the
 * popup, and the popup's DisplayStateChanged then keeps mPopupShown in step with it. The looks are
 * pixmaps composed when next needed: a resize or a change of the enabled state just marks them
 * stale. Until CreatePopup has been given a form, a release opens nothing.
 */
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Lists/AbstractListItem.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <QMouseEvent>
#include <QPainter>

cListSelectionWidget::cListSelectionWidget(QWidget* parent)
    : QWidget(parent)
{
    Construct();
}

cListSelectionWidget::cListSelectionWidget(cFormBase* form)
    : QWidget(form)
{
    // Construct comes first, as CreatePopup hands the list it makes to the popup.
    Construct();
    CreatePopup(form);
}

cListSelectionWidget::~cListSelectionWidget() = default;

void cListSelectionWidget::Construct()
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    mList = new cListboxWidget(this);
    mList->hide();
    mTextDisplay = new cTextDisplay(QString(), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE), this);
    mTextDisplay->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Touches on the text must reach this widget's own mouse handlers, which open the popup.
    mTextDisplay->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(mList, &cListboxWidget::SelectedItemChanged, this, &cListSelectionWidget::SelectedItemChanged);
    // Covers a selected item whose text changes while the selection stays the same.
    connect(mList, &cListboxWidget::SelectedItemDescriptionChanged, this,
            &cListSelectionWidget::SelectedItemDescriptionChanged);
}

void cListSelectionWidget::CreatePopup(cFormBase* form)
{
    // A second call changes nothing, so the list stays in its first popup and the signal is
    // connected once.
    if (mPopup || !form)
    {
        return;
    }
    // The popup's constructor moves the list into its panel; mList stays valid and is still used
    // from here.
    mPopup = new cListSelectionPopup(form, mList);
    connect(mPopup, &cListSelectionPopup::DisplayStateChanged, this, &cListSelectionWidget::DisplayStateChanged);
    form->AddListSelectionWidget(this);
}

bool cListSelectionWidget::HasText(const QString& text) const
{
    return mList->ContainsItemText(text);
}

void cListSelectionWidget::AddItem(const QString& text, bool allowDuplicates)
{
    if (!allowDuplicates && HasText(text))
    {
        return;
    }
    mList->AddTextItem(text);
}

void cListSelectionWidget::AddItemNoRefresh(const QString& text, bool allowDuplicates)
{
    if (!allowDuplicates && HasText(text))
    {
        return;
    }
    mList->AddTextListItem(text);
}

void cListSelectionWidget::AddListItemAndRefresh(cAbstractListItem* item, bool force)
{
    // A refused item is neither added nor deleted, and the caller is not told.
    if (!force && mList->ContainsItem(item))
    {
        return;
    }
    mList->AddItem(item);
}

void cListSelectionWidget::AddListItem(cAbstractListItem* item, bool force)
{
    if (!force && mList->ContainsItem(item))
    {
        return;
    }
    mList->AddListItem(item);
}

void cListSelectionWidget::UpdateList()
{
    mList->UpdateList();
}

void cListSelectionWidget::Clear()
{
    mList->DeleteAllItems();
    // Read again here, so that the box does not keep the text of a deleted item whether or not the
    // list reports a change.
    RefreshText();
}

void cListSelectionWidget::RemoveAllItems()
{
    mList->RemoveAllItems();
    RefreshText();
}

void cListSelectionWidget::ListModified(int unused)
{
    (void)unused;
    if (mPopup)
    {
        mPopup->ListModified();
    }
}

int cListSelectionWidget::GetCurrentIndex() const
{
    return mList->GetSelectedIndex();
}

void cListSelectionWidget::SetCurrentIndex(int index)
{
    mList->SetSelectedIndex(index);
    RefreshText();
}

cAbstractListItem* cListSelectionWidget::GetSelectedItem() const
{
    return mList->GetSelectedItem();
}

QString cListSelectionWidget::GetSelectedItemText() const
{
    return mList->GetSelectedItem() ? mList->GetSelectedItemText() : QString();
}

bool cListSelectionWidget::SelectItemByText(const QString& text)
{
    if (!mList->SelectItemByText(text))
    {
        // The box keeps its text when no item matches.
        return false;
    }
    RefreshText();
    return true;
}

int cListSelectionWidget::GetItemCount() const
{
    return mList->GetItemCount();
}

void cListSelectionWidget::SetTextStyle(const sTextStyle* style)
{
    mTextDisplay->SetStyle(style);
}

void cListSelectionWidget::OpenPopup()
{
    if (mPopup)
    {
        mPopup->Open();
    }
}

void cListSelectionWidget::ClosePopup()
{
    if (mPopup && mPopup->IsDisplayed())
    {
        mPopup->Close();
    }
}

bool cListSelectionWidget::IsPopupOpen() const
{
    return mPopup && mPopup->IsDisplayed();
}

QWidget* cListSelectionWidget::GetBoundControl()
{
    // The parameter is bound to the list rather than to the box around it.
    return mList;
}

// QObject's setObjectName is not virtual, so the list is renamed only by a call made through this
// class or one derived from it.
void cListSelectionWidget::setObjectName(const QString& name)
{
    QWidget::setObjectName(name);
    mList->SetControlName(QStringLiteral("%1 - ListBox").arg(name));
}

QSize cListSelectionWidget::sizeHint() const
{
    return QSize(50, 20);
}

QSize cListSelectionWidget::minimumSizeHint() const
{
    return QSize(50, 20);
}

void cListSelectionWidget::SelectedItemChanged()
{
    // The text is refreshed before the signal, so a slot that looks at the box finds the new
    // selection.
    RefreshText();
    emit CurrentIndexChanged(mList->GetSelectedIndex());
}

void cListSelectionWidget::DisplayStateChanged(bool shown)
{
    // The press has already set the open state, so the popup's own report on the release causes no
    // second repaint.
    if (shown != mPopupShown)
    {
        mPopupShown = shown;
        cDrawingUtility::UpdateLater(this);
    }
}

void cListSelectionWidget::SelectedItemDescriptionChanged(QString description)
{
    (void)description;
    RefreshText();
}

void cListSelectionWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        DisplayStateChanged(true);
    }
}

void cListSelectionWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        OpenPopup();
    }
}

const QPixmap& cListSelectionWidget::GetShownLook()
{
    // Must precede the choice below, since the rebuild assigns the pixmaps that are returned. A
    // disabled box shows its disabled look even while the popup is open.
    if (mLooksStale)
    {
        RebuildLooks();
    }
    if (!isEnabled())
    {
        return mDisabledLook;
    }
    return mPopupShown ? mOpenLook : mNormalLook;
}

void cListSelectionWidget::paintEvent(QPaintEvent* event)
{
    (void)event;
    const QPixmap& look = GetShownLook();
    // The look is null when no rebuild has yet met a size above zero.
    if (!look.isNull())
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, look);
    }
}

void cListSelectionWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The button is a square as high as the box, at its right end, and the text gets the rest: at
    // 200 by 30 the text is 170 wide and the button starts at x 170.
    mTextRect = QRect(0, 0, w - h, h);
    mTextDisplay->setGeometry(mTextRect);
    mTextDisplay->SetMargin(4);
    mButtonRect = QRect(w - h, 0, h, h);
    // Marking instead of rebuilding lets several resizes before a paint cost one composition.
    mLooksStale = true;
}

void cListSelectionWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
    {
        // Looks composed while disabled lack the button and chevron, so without this a box enabled
        // again would appear without them.
        mLooksStale = true;
        cDrawingUtility::UpdateLater(this);
    }
}

void cListSelectionWidget::RefreshText()
{
    mTextDisplay->SetText(mList->GetSelectedItem() ? mList->GetSelectedItemText() : QString());
}

void cListSelectionWidget::RebuildLooks()
{
    // Cleared even when the size is empty and nothing is composed; the next resize sets it again.
    mLooksStale = false;
    if (width() <= 0 || height() <= 0)
    {
        return;
    }
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QPixmap boxNormal = factory->GetListSelectionBackground(size(), CONTROL_NORMAL);
    const QPixmap boxOpen = factory->GetListSelectionBackground(size(), CONTROL_ATTACHED);
    const auto compose = [this](const QPixmap& box, const QPixmap& button, const QPixmap& chevron) {
        QPixmap look(size());
        // A new pixmap has undefined contents, so it is cleared before the box, the button and the
        // chevron are drawn over one another in that order.
        look.fill(Qt::transparent);
        QPainter painter(&look);
        painter.drawPixmap(0, 0, box);
        if (isEnabled())
        {
            painter.drawPixmap(mButtonRect.topLeft(), button);
            painter.drawPixmap(mButtonRect.topLeft(), chevron);
        }
        return look;
    };
    // These stay null while the widget is disabled, when compose does not draw them.
    QPixmap buttonNormal;
    QPixmap buttonOpen;
    QPixmap chevron;
    if (isEnabled())
    {
        buttonNormal = factory->GetListSelectionBackground(mButtonRect.size(), CONTROL_NORMAL);
        buttonOpen = factory->GetListSelectionBackground(mButtonRect.size(), CONTROL_ATTACHED);
        chevron = Chevron(mButtonRect.size());
    }
    mNormalLook = compose(boxNormal, buttonNormal, chevron);
    mOpenLook = compose(boxOpen, buttonOpen, chevron);
    mDisabledLook = factory->GetListSelectionBackground(size(), CONTROL_DISABLED);
}

QPixmap cListSelectionWidget::Chevron(const QSize& size) const
{
    QPixmap chevron(size);
    chevron.fill(Qt::transparent);
    QPainter painter(&chevron);
    cDrawingUtility::SetRenderHints(&painter);
    painter.setPen(QPen(QColor(189, 189, 189), 3, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    // Held as qreal so that the divisions below keep their fractions.
    const qreal bw = size.width();
    const qreal bh = size.height();
    // The lower point lies two thirds down the button: at 30 by 30 the strokes run from (7.5, 10)
    // to (15, 20) and on to (22.5, 10). The round caps close the corner where they meet.
    const QPointF bottom(bw / 2, bh - bh / 3);
    painter.drawLine(QPointF(bw / 4, bh / 3), bottom);
    painter.drawLine(bottom, QPointF(bw - bw / 4, bh / 3));
    return chevron;
}
