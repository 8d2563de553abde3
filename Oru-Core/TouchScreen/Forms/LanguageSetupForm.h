#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

#include <QList>
#include <QLocale>
#include <QString>

class cFormRows;
class cInterfaceLanguage;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cPopupMessage;

// The language page of the processing screen: the locales the interface offers (as the window's interface language
// found them at start-up, copied once) in a list, the current one selected. Choosing one asks first; Yes makes it
// the interface's locale, writes it to the language file and restarts the program, No puts the list back. The page
// is covered for users without the "Language" permission. GUI thread.
class cLanguageSetupForm : public cFormBase
{
    Q_OBJECT

public:
    explicit cLanguageSetupForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cLanguageSetupForm() override;

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    // A locale's item text among the languages offered (a language offered twice is told apart by its country).
    static QString GetLocaleDisplayName(const QLocale& locale, const QList<QLocale::Language>& languages);

    cListSelectionWidget* GetLanguageList() const;
    cPopupMessage* GetConfirmationPopup() const { return mConfirmation; }
    cPermissionBlockingWidget* GetBlocker() const { return mBlocker; }
    const QList<QLocale>& GetLocales() const { return mLocales; }
    int GetCurrentIndex() const { return mCurrentIndex; }
    int GetPendingIndex() const { return mPendingIndex; }

private slots:
    void LanguageSelectIndexChanged(int Index);

private:
    // The window's interface language, null when it has none.
    cInterfaceLanguage* Language() const;

    cOruUIManagerHolder* const mHolder;
    QList<QLocale::Language> mLanguages;
    QList<QLocale> mLocales;
    QLocale mCurrentLocale;
    int mCurrentIndex = -1;
    int mPendingIndex = -1;
    cFormRows* mRows = nullptr;
    cPopupMessage* mConfirmation = nullptr;
    cPermissionBlockingWidget* mBlocker = nullptr;
};
