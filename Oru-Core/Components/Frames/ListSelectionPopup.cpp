/*
 * Sizes the list box for its rows, centres the popup on the screen and puts it on the form's
 * message layer. ListModified computes mRect, and Open passes that rectangle to the form, so the
 * layout has to come before the placing. An item click, a touch outside mRect and a rights change
 * all end in Close, which undoes the steps of Open and reports the new state.
 */
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"

namespace
{
constexpr int kPanelPreset = 3;
// The list's margin inside the panel, on every side.
constexpr int kMargin = 5;
constexpr int kMaximumHeight = 400;
// The screen's centre.
constexpr int kCentreX = 400;
constexpr int kCentreY = 300;
} // namespace

cListSelectionPopup::cListSelectionPopup(cFormBase* form, cListboxWidget* list)
    : QWidget(form)
    , mForm(form)
    , mList(list)
    , mPanel(new cStyledPanel(this))
{
    // Without an explicit hide Qt would show the popup together with its form.
    hide();
    if (!mList)
    {
        LOG_ERROR("List-selection popup created without a list");
        return;
    }
    connect(mList, &cListboxWidget::ListModified, this, &cListSelectionPopup::ListModified);
    connect(mList, &cListboxWidget::ItemClicked, this, &cListSelectionPopup::SelectionMade);
    // The list's position now counts from the panel's corner. Qt hides a widget that gets a new
    // parent, which is why Open shows the list again.
    mList->setParent(mPanel);
}

QSize cListSelectionPopup::sizeHint() const
{
    // The height is a placeholder equal to that of the initial mRect; the real height comes from
    // ListModified.
    return QSize(mListWidth + 2 * kMargin, 50);
}

QSize cListSelectionPopup::minimumSizeHint() const
{
    return sizeHint();
}

bool cListSelectionPopup::HasForm(const char* request) const
{
    if (!mForm)
    {
        LOG_ERROR("Request to %s a list-selection popup without a form", request);
        return false;
    }
    return true;
}

void cListSelectionPopup::SetListWidth(int width)
{
    mListWidth = width;
    ListModified();
}

void cListSelectionPopup::ListModified()
{
    if (!mList)
    {
        return;
    }
    int popupWidth = mListWidth + 2 * kMargin;
    // An even width halves exactly about the centre: a list of 255 gives 265, made 266, and the
    // popup spans x 267 to 532.
    popupWidth += popupWidth % 2;
    const int contentHeight = mList->GetItemCount() * mList->GetRowHeight() + cListboxWidget::GetListPadding();
    int popupHeight = contentHeight + 2 * kMargin;
    int top = 0;
    int bottom = 0;
    int listHeight = contentHeight;
    if (popupHeight > kMaximumHeight)
    {
        // Capped, the popup spans y 100 to 499 and the list gets 390 pixels.
        top = kCentreY - kMaximumHeight / 2;
        bottom = top + kMaximumHeight - 1;
        listHeight = kMaximumHeight - 2 * kMargin;
    }
    else
    {
        if (popupHeight % 2 != 0)
        {
            // The pixel that makes the height even goes to the list, so the margins stay equal:
            // contents of 95 give 105, made 106, with a list of 96 and y from 247 to 352.
            ++popupHeight;
            ++listHeight;
        }
        top = kCentreY - popupHeight / 2;
        bottom = top + popupHeight - 1;
    }
    const int left = kCentreX - popupWidth / 2;
    mRect = QRect(QPoint(left, top), QPoint(left + popupWidth - 1, bottom));
    mList->setFixedSize(popupWidth - 2 * kMargin, listHeight);
    mList->move(kMargin, kMargin);

    mPanel->setFixedSize(mRect.size());
    mPanel->SetStyle(kPanelPreset);
    mPanel->SetBackground(0.0, QColor(74, 74, 74), 0.6, QColor(30, 30, 30));
    mPanel->SetBorderColour(QColor(0, 0, 0));
    mPanel->SetCornerRadius(9);
    mList->setFixedSize(mPanel->width() - 2 * kMargin, mPanel->height() - 2 * kMargin);
}

void cListSelectionPopup::Open()
{
    if (!HasForm("open"))
    {
        return;
    }
    if (mNeedsLayout)
    {
        ListModified();
        mNeedsLayout = false;
    }
    if (mList)
    {
        mList->show();
    }
    mForm->AddToLocalLayer(this, mRect, eUILayerMessage, true);
    if (mList)
    {
        mList->PublicRequestConnection();
    }
    mDisplayed = true;
    cRightsWatch::Opened(this, mForm->FollowsSelectedChannel() ? cRightsWatch::SCOPE_RIGHTS_AND_CHANNEL
                                                               : cRightsWatch::SCOPE_RIGHTS);
    emit DisplayStateChanged(true);
}

void cListSelectionPopup::Close()
{
    if (!HasForm("close"))
    {
        return;
    }
    if (mList)
    {
        mList->hide();
        mList->PublicRequestDisconnection();
    }
    mForm->RemoveFromLocalLayer(this);
    mDisplayed = false;
    cRightsWatch::Closed(this);
    emit DisplayStateChanged(false);
}

void cListSelectionPopup::CloseOnRightsChange()
{
    if (mDisplayed)
    {
        // The check keeps a closed popup from reporting DisplayStateChanged(false) again.
        Close();
    }
}

void cListSelectionPopup::SelectionMade()
{
    Close();
}

void cListSelectionPopup::ExternalCloseRequest(QPoint point)
{
    // The point and mRect are both in screen coordinates, so they compare directly.
    if (!mRect.contains(point))
    {
        Close();
    }
}
