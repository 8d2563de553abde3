#pragma once

#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/Components/Frames/HelpLinkedObject.h"
#include "Oru-Core/Components/Services/RightsWatch.h"
#include "Oru-Core/UIModel/Storage/QuickNameManager.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class cFormBase;
class cKeyboardForm;
class cQuickNameWidget;
class cStyledPanel;

// The console's name editor: the on-screen keyboard (names of at most 8 characters of the name set) with the grid
// of quick names below it. A touched quick name replaces the typed text; Store puts the typed text into the marked
// quick name. Apply reports the name, Cancel (or Close) asks to close. GUI thread.
class cNameEditWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaximumNameLength = 8;

    cNameEditWidget(eQuickNameType type, bool withCancel, QWidget* parent);
    // Quick-name kind 0, Apply only.
    explicit cNameEditWidget(QWidget* parent);
    ~cNameEditWidget() override;

    void SetQuickNameType(eQuickNameType type);
    // The text in the keyboard's field, all selected.
    void SetText(const QString& text);

    cKeyboardForm* GetKeyboard() const { return mKeyboard; }
    cQuickNameWidget* GetQuickNames() const { return mQuickNames; }

signals:
    void NameApplied(QString Name);
    void Close();

public slots:
    void QuickNameSelected(QString Name);
    void SetQuickName();
    void KeyboardResult(cKeyboardForm* Source, eMessageResult Result);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build();

    cQuickNameWidget* mQuickNames = nullptr;
    eQuickNameType mType;
    cKeyboardForm* mKeyboard = nullptr;
    bool mWithCancel;
};

// A popup around a name editor (with Cancel), centred on the screen and placed modal on its form's layer: Apply
// closes it and reports the name; Cancel, Close or a touch beside it close it without a name. Open, it is in the
// rights watch: a change of the logged-in user or of a right closes it without a name. GUI thread.
class cNamePopup : public QWidget, public cHelpLinkedObject, public cRightsBound
{
    Q_OBJECT

public:
    explicit cNamePopup(QWidget* parent);
    ~cNamePopup() override;

    // Builds the popup for the form; once.
    void Setup(cFormBase* form);
    void SetText(const QString& text);
    void Open();

    const QRect& GetRect() const { return mRect; }
    cNameEditWidget* GetNameEdit() const { return mNameEdit; }
    bool IsOpen() const { return cRightsWatch::IsOpen(this); }
    void CloseOnRightsChange() override;

signals:
    void NameApplied(QString Name);

public slots:
    void ApplyButtonPressed(QString Name);
    void ExternalCloseRequest(QPoint Pos);
    void Close();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect mRect;
    cStyledPanel* mPanel = nullptr;
    cNameEditWidget* mNameEdit = nullptr;
    cFormBase* mForm = nullptr;
    bool mSetUp = false;
};

// The rectangle of a popup of that size centred on the 800 x 600 screen.
QRect CentredOnScreen(const QSize& size);
