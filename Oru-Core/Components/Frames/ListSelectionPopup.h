#pragma once

#include "Oru-Core/Components/Frames/HelpLinkedObject.h"
#include "Oru-Core/Components/Services/RightsWatch.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

class cFormBase;
class cListboxWidget;
class cStyledPanel;

// The drop-down of a list-selection widget: its list box in a styled panel, centred on the screen over a shade on
// the form's message layer. Touching an item selects it and closes the popup, and the surface's touch-and-turn
// encoder scrolls the list while it is open. The popup is as high as the list's rows (at most 400 pixels, the
// list then scrolling inside), laid out again whenever the list changes. The list is owned by the selection
// widget but parented to the popup's panel; the form is the popup's parent. Open, it is in the rights watch: a
// change of the logged-in user or of a right (and, on a page that edits the selected channel, of the channel)
// closes it without a selection. GUI thread.
class cListSelectionPopup : public QWidget, public cHelpLinkedObject, public cRightsBound
{
    Q_OBJECT

public:
    // A null list is logged: such a popup lays nothing out.
    cListSelectionPopup(cFormBase* form, cListboxWidget* list);

    void Open();
    void Close();
    void CloseOnRightsChange() override;
    void SetListWidth(int width);

    bool IsDisplayed() const { return mDisplayed; }
    const QRect& GetRect() const { return mRect; }
    cStyledPanel* GetPanel() const { return mPanel; }
    cListboxWidget* GetList() const { return mList; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void DisplayStateChanged(bool displayed);

public slots:
    // A touch on the shade outside the popup closes it.
    void ExternalCloseRequest(QPoint point);
    void SelectionMade();
    // Lays the popup out for the list's rows.
    void ListModified();

private:
    bool HasForm(const char* request) const;

    bool mDisplayed = false;
    bool mNeedsLayout = true;
    cFormBase* mForm;
    cListboxWidget* mList;
    cStyledPanel* mPanel;
    QRect mRect{QPoint(0, 0), QPoint(259, 49)};
    int mListWidth = 250;
};
