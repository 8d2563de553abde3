#pragma once

#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/Components/Frames/HelpLinkedObject.h"
#include "Oru-Core/Components/Services/RightsWatch.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class cFormBase;

// The icon in a popup message's top right corner; any other value shows none.
enum ePopupIcon
{
    POPUP_ICON_WARNING = 0,
    POPUP_ICON_INFORMATION = 1,
    POPUP_ICON_QUESTION = 2,
    POPUP_ICON_ERROR = 3,
    POPUP_ICON_SHUT_DOWN = 4,
    POPUP_ICON_NONE = 5
};

// The message box of the touch screen: a rounded panel centred on the 800 x 600 screen with a title, one or
// more message lines, an optional icon and up to four buttons along the bottom. It is placed on layer 6 of its
// form (the form's own layers or the top-level window's), normally modal. Pressing a button emits PopupResult
// with the button's result, which goes to the receiver's (else the form's) slot PopupResult; the popup then
// closes itself, unless it was built with the button set "none", which has no buttons and stays until its owner
// calls Close. The look is fixed at construction; its picture is painted when the popup first shows (or is asked
// for) and let go when it is hidden, so the popups a page prepares hold no picture until they are displayed.
//
// A displayed popup with buttons is in the rights watch: a change of the logged-in user or of a right (and, on a
// page that edits the selected channel, a change of channel) closes it without any result, and it then emits
// ClosedOnRightsChange. One that must stay (the login page's own, which make the change) is kept out with
// KeepOnRightsChange. GUI thread.
class cPopupMessage : public QWidget, public cHelpLinkedObject, public cRightsBound
{
    Q_OBJECT

public:
    // Every button is this high; the width comes from its width request.
    static constexpr int kButtonHeight = 30;
    static constexpr int kLineSpacing = 24;

    // buttons: an array of four descriptors, read up to the first empty one. A null form gives a popup that
    // cannot be displayed.
    cPopupMessage(cFormBase* form, const QString& title, const QString& message, const sPopupButton* buttons,
                  ePopupIcon icon, bool local, bool modal, QObject* receiver = nullptr);

    void Close();
    bool IsDisplayed() const { return mDisplayed; }
    // Kept open across changes of the user, the rights and the channel (set before it is displayed).
    void KeepOnRightsChange() { mKeepOnRightsChange = true; }
    void CloseOnRightsChange() override;
    // The texts it was made with.
    const QString& GetTitle() const { return mTitle; }
    const QString& GetMessage() const { return mMessage; }
    // The popup's place on the screen.
    const QRect& GetRect() const { return mRect; }
    // The background picture, painted now when the popup holds none.
    const QPixmap& GetBackground() const;
    bool HoldsBackground() const { return !mBackground.isNull(); }

    // The button width of a width request: 84, 110, 140 or 180 pixels.
    static int ButtonWidthOf(int widthRequest);
    // The resource path of an icon; empty for no icon.
    static QString IconPathOf(ePopupIcon icon);

signals:
    void PopupResult(cPopupMessage* Source, eMessageResult Result);
    // Closed by a change of the user, a right or the channel, without a result.
    void ClosedOnRightsChange(cPopupMessage* Source);

public slots:
    void Display();
    // A touch on the shade outside the popup: ignored, a popup message goes only by its buttons or its owner.
    void ExternalCloseRequest(QPoint Point);

private slots:
    void ReportPositiveAction();
    void ReportNegativeAction();
    void ReportNoAction();
    void ReportCustomAction();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Report(eMessageResult result);
    // Builds the buttons up to the end of the list, at their sizes.
    QList<QWidget*> CreateButtons(const sPopupButton* buttons);
    void PlaceLines(const QList<QWidget*>& lines);
    void PlaceButtons(const QList<QWidget*>& buttons, int buttonWidths);
    void PaintBackground() const;

    cFormBase* mForm;
    QString mTitle;
    QString mMessage;
    bool mLocal;
    bool mModal;
    bool mCloseOnResult;
    bool mDisplayed = false;
    bool mKeepOnRightsChange = false;
    QRect mRect;
    QImage mIcon;
    mutable QPixmap mBackground;
};
