/*
 * Builds a message box completely in its constructor: the texts and buttons are created first,
 * their sizes give the popup's size, and only then are they placed. Display puts it on a layer of
 * its form and, if it has buttons, enters it in the rights watch. A button press goes through its
 * Report slot to Report, which emits PopupResult and then closes the popup. The background is
 * painted on first request and dropped on hiding.
 */
#include "Oru-Core/Components/Frames/PopupMessage.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Support/WidgetUtility.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace
{
constexpr int kScreenCentreX = 400;
constexpr int kScreenCentreY = 300;
constexpr int kMinimumWidth = 300;
constexpr int kMinimumHeight = 200;
// Lines that take this many pixels or more make the popup taller than the minimum.
constexpr int kTallLinesHeight = 97;
constexpr int kLinesMargin = 100;
constexpr int kButtonGap = 10;
constexpr int kButtonsFromBottom = 40;
constexpr int kIconRightMargin = 20;
constexpr int kIconTop = 10;
constexpr eSwitchStyle kButtonStyle = LED_GREY_STYLE;
constexpr const char* kButtonLabelContext = "Button Labels";

// In the order of ePopupIcon and of kIcons in LoadIcon: the icon's value is the index into both,
// so the three must change together. POPUP_ICON_NONE is 5, just past the end, and so gives no
// icon.
const char* const kIconPaths[] = {
    ":/Icons/Warning_44x44.png",     ":/Icons/Information_44x44.png", ":/Icons/Question_44x44.png",
    ":/Icons/Error_44x44.png",       ":/Icons/Shut_Down_44x44.png",
};
constexpr int kNumberOfIcons = sizeof(kIconPaths) / sizeof(kIconPaths[0]);

// The icon of a kind, from the image manager's icon set.
QImage LoadIcon(ePopupIcon icon)
{
    const cIconImages* icons = cImageManager::Instance()->mIconImages;
    const QImage* const kIcons[] = {&icons->mWarning_44x44, &icons->mInformation_44x44, &icons->mQuestion_44x44,
                                    &icons->mError_44x44, &icons->mShut_Down_44x44};
    const int value = static_cast<int>(icon);
    if (value < 0 || value >= kNumberOfIcons)
    {
        return QImage();
    }
    // A missing picture is only logged; the null image goes back and the popup is laid out and
    // painted without an icon.
    if (kIcons[value]->isNull())
    {
        LOG_ERROR("Popup icon %s could not be loaded", kIconPaths[value]);
    }
    return *kIcons[value];
}
} // namespace

QString cPopupMessage::IconPathOf(ePopupIcon icon)
{
    const int value = static_cast<int>(icon);
    return value >= 0 && value < kNumberOfIcons ? QString::fromLatin1(kIconPaths[value]) : QString();
}

// Takes the first width that leaves at least 5 pixels beyond the request: 79 gives 84, but 80
// gives 110. From 136 upwards it is 180, whatever the request.
int cPopupMessage::ButtonWidthOf(int widthRequest)
{
    if (widthRequest <= 79)
    {
        return 84;
    }
    if (widthRequest <= 105)
    {
        return 110;
    }
    if (widthRequest <= 135)
    {
        return 140;
    }
    return 180;
}

// The set "none" is recognised by its address, not its contents, so a copy of that array would
// count as a set with buttons.
cPopupMessage::cPopupMessage(cFormBase* form, const QString& title, const QString& message,
                             const sPopupButton* buttons, ePopupIcon icon, bool local, bool modal, QObject* receiver)
    : QWidget(form)
    , mForm(form)
    , mTitle(title)
    , mMessage(message)
    , mLocal(local)
    , mModal(modal)
    , mCloseOnResult(buttons != PopupButtonSet(POPUP_BUTTONS_NONE))
{
    hide();
    setObjectName(title);
    cWidgetUtility::ApplyBackgroundPalette(this);
    mIcon = LoadIcon(icon);

    auto* titleLabel = new cTextDisplay(title, SharedTextStyle(TEXT_STYLE_POPUP_TITLE), this);
    titleLabel->setObjectName(QStringLiteral("Title Label"));
    titleLabel->setGeometry(QRect(QPoint(8, 8), titleLabel->sizeHint()));
    // Without an icon the 16 pixels are a margin of 8 on both sides. With one, the 36 are 8 left
    // of the title, 8 between title and icon, and the icon's right margin of 20.
    int width = titleLabel->sizeHint().width() + (mIcon.isNull() ? 16 : mIcon.width() + 36);

    QList<QWidget*> lines;
    // Empty parts are kept, so a blank line takes its place: "A\n\nB" gives three lines, 72 pixels
    // high.
    const QStringList parts = message.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    for (int index = 0; index < parts.size(); ++index)
    {
        auto* line = new cTextDisplay(parts[index], SharedTextStyle(TEXT_STYLE_POPUP_MESSAGE), this);
        line->setObjectName(QStringLiteral("Message Label Line %1").arg(index + 1));
        line->resize(line->sizeHint());
        width = std::max(width, line->sizeHint().width() + 20);
        lines.append(line);
    }

    if (!buttons)
    {
        LOG_ERROR("Popup message \"%s\" built without its row of buttons", qPrintable(title));
        // Without buttons there is no result to close on, so the popup is treated like one of the
        // set "none" and stays until its owner closes it.
        mCloseOnResult = false;
    }
    const QList<QWidget*> buttonWidgets = buttons ? CreateButtons(buttons) : QList<QWidget*>();
    int buttonWidths = 0;
    for (const QWidget* button : buttonWidgets)
    {
        buttonWidths += button->width();
    }
    // One gap before the row and one after each button: three buttons of 110 need 10 + 330 + 30 =
    // 370 pixels.
    width = std::max(width, kButtonGap + buttonWidths + kButtonGap * buttonWidgets.size());
    // An odd width is rounded up, 371 to 372, so that half of it is exact when the popup is
    // centred.
    width = width < kMinimumWidth ? kMinimumWidth : width + (width % 2);
    const int linesHeight = lines.size() * kLineSpacing;
    // Four lines take 96 pixels and keep the minimum of 200; five take 120 and give a height of
    // 220.
    const int height = linesHeight >= kTallLinesHeight ? linesHeight + kLinesMargin : kMinimumHeight;
    // Must come before the placing, which reads width() and height().
    resize(width, height);
    PlaceLines(lines);
    PlaceButtons(buttonWidgets, buttonWidths);
    mRect = QRect(kScreenCentreX - width / 2, kScreenCentreY - height / 2, width, height);

    if (mCloseOnResult)
    {
        QObject* const target = receiver ? receiver : static_cast<QObject*>(form);
        // Connected by name, so a receiver of any QObject class will do, but a missing slot shows
        // only at run time, as a failed connect. With neither receiver nor form, nothing is
        // connected here.
        if (target && !connect(this, SIGNAL(PopupResult(cPopupMessage*, eMessageResult)), target,
                               SLOT(PopupResult(cPopupMessage*, eMessageResult))))
        {
            LOG_ERROR("Popup message \"%s\": its receiver %s has no slot PopupResult", qPrintable(title),
                      qPrintable(target->objectName()));
        }
    }
}

QList<QWidget*> cPopupMessage::CreateButtons(const sPopupButton* buttons)
{
    const sPopupButton& end = PopupButton(POPUP_BUTTON_EMPTY);
    QList<QWidget*> created;
    // The index is tested first, so a full row of four needs no empty descriptor after it.
    for (int index = 0; index < kButtonsPerPopup && buttons[index] != end; ++index)
    {
        const sPopupButton& button = buttons[index];
        auto* widget = new cSwitchWidget(this);
        // Named after the untranslated label, so the object name is the same in every language.
        widget->setObjectName(button.mLabel + QStringLiteral(" Button"));
        widget->SetStyle(kButtonStyle);
        const QString label = QCoreApplication::translate(kButtonLabelContext, button.mLabel.toUtf8().constData());
        widget->SetLabel(label, SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                         SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                         SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
        const int width = ButtonWidthOf(button.mWidth);
        widget->setFixedSize(width, kButtonHeight);
        created.append(widget);
        switch (button.mResult)
        {
        case MESSAGE_RESULT_POSITIVE:
            connect(widget, &cSwitchWidget::Released, this, &cPopupMessage::ReportPositiveAction);
            break;
        case MESSAGE_RESULT_NEGATIVE:
            connect(widget, &cSwitchWidget::Released, this, &cPopupMessage::ReportNegativeAction);
            break;
        case MESSAGE_RESULT_NO_ACTION:
            connect(widget, &cSwitchWidget::Released, this, &cPopupMessage::ReportNoAction);
            break;
        case MESSAGE_RESULT_CUSTOM:
            connect(widget, &cSwitchWidget::Released, this, &cPopupMessage::ReportCustomAction);
            break;
        default:
            LOG_ERROR("Popup button \"%s\" has result %d, outside 0 to 3; it reports nothing",
                      qPrintable(button.mLabel), static_cast<int>(button.mResult));
            break;
        }
    }
    return created;
}

void cPopupMessage::PlaceLines(const QList<QWidget*>& lines)
{
    const int count = lines.size();
    const int middle = height() / 2;
    // Centres the block of lines on the middle of the popup. At a height of 200, three lines start
    // at 100 - 24 - 12 = 64 and end at 136; two start at 100 - 24 = 76 and end at 124.
    int top = count % 2 ? middle - (count - 1) / 2 * kLineSpacing - kLineSpacing / 2 : middle - count / 2 * kLineSpacing;
    for (QWidget* line : lines)
    {
        line->move(width() / 2 - line->width() / 2, top);
        top += kLineSpacing;
    }
}

void cPopupMessage::PlaceButtons(const QList<QWidget*>& buttons, int buttonWidths)
{
    // Shares the free width equally between the edges and the buttons. Two buttons of 84 in 300
    // pixels leave gaps of 44, so they start at 44 and 172. The + 1 also keeps the division valid
    // with no buttons.
    const int gap = (width() - buttonWidths) / (buttons.size() + 1);
    int left = gap;
    for (QWidget* button : buttons)
    {
        button->move(left, height() - kButtonsFromBottom);
        left += button->width() + gap;
    }
}

const QPixmap& cPopupMessage::GetBackground() const
{
    // A null picture means "not painted yet", so if none could be made, the next request tries
    // again.
    if (mBackground.isNull())
    {
        PaintBackground();
    }
    return mBackground;
}

void cPopupMessage::PaintBackground() const
{
    mBackground = cDrawingUtility::NewTransparentPixmap(size());
    if (mBackground.isNull())
    {
        return;
    }
    // A temporary panel, used only to draw its look into the picture. DrawChildren alone leaves
    // out the window background, so pixels the panel does not paint stay transparent.
    cStyledPanel panel;
    panel.resize(size());
    QPainter painter(&mBackground);
    cDrawingUtility::SetRenderHints(&painter);
    panel.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    if (!mIcon.isNull())
    {
        painter.drawImage(width() - mIcon.width() - kIconRightMargin, kIconTop, mIcon);
    }
}

void cPopupMessage::Display()
{
    if (!mForm)
    {
        LOG_ERROR("Popup message \"%s\" has no parent form to be displayed on", qPrintable(objectName()));
        return;
    }
    if (mLocal)
    {
        mForm->AddToLocalLayer(this, mRect, eUILayerMessage, mModal);
    }
    else
    {
        mForm->AddToGlobalLayer(this, mRect, eUILayerMessage, mModal);
    }
    // Report and CloseOnRightsChange do nothing until this is set.
    mDisplayed = true;
    // Only a popup with buttons gives a result; one without waits for its owner.
    if (mCloseOnResult && !mKeepOnRightsChange)
    {
        cRightsWatch::Opened(this, mForm->FollowsSelectedChannel() ? cRightsWatch::SCOPE_RIGHTS_AND_CHANNEL
                                                                   : cRightsWatch::SCOPE_RIGHTS);
    }
}

void cPopupMessage::Close()
{
    if (!mForm)
    {
        return;
    }
    // mLocal is fixed at construction, so the popup is taken off the same kind of layer that
    // Display put it on.
    if (mLocal)
    {
        mForm->RemoveFromLocalLayer(this);
    }
    else
    {
        mForm->RemoveFromGlobalLayer(this);
    }
    // From here a late button press gives no result. The watch is told even if the popup was never
    // entered in it.
    mDisplayed = false;
    cRightsWatch::Closed(this);
}

void cPopupMessage::CloseOnRightsChange()
{
    if (!mDisplayed)
    {
        return;
    }
    // Closed before the signal, so its receivers find the popup no longer displayed, and nothing
    // of it is used afterwards.
    Close();
    emit ClosedOnRightsChange(this);
}

void cPopupMessage::ExternalCloseRequest(QPoint Point)
{
    (void)Point;
}

void cPopupMessage::Report(eMessageResult result)
{
    // A press that reaches a popup already closed (by a change of user, right or channel) gives no result.
    if (!mDisplayed)
    {
        return;
    }
    // The receiver may delete the popup while it handles the result.
    const QPointer<cPopupMessage> alive(this);
    // Emitted before the closing, so the popup is still displayed while its receivers handle the
    // result.
    emit PopupResult(this, result);
    if (alive && mCloseOnResult)
    {
        Close();
    }
}

void cPopupMessage::ReportPositiveAction()
{
    Report(MESSAGE_RESULT_POSITIVE);
}

void cPopupMessage::ReportNegativeAction()
{
    Report(MESSAGE_RESULT_NEGATIVE);
}

void cPopupMessage::ReportNoAction()
{
    Report(MESSAGE_RESULT_NO_ACTION);
}

void cPopupMessage::ReportCustomAction()
{
    Report(MESSAGE_RESULT_CUSTOM);
}

void cPopupMessage::paintEvent(QPaintEvent* event)
{
    (void)event;
    DrawPanelPixmap(this, GetBackground());
}

void cPopupMessage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Display only needs to show the popup again: the next paint finds no picture and makes a new
    // one.
    mBackground = QPixmap();
}
