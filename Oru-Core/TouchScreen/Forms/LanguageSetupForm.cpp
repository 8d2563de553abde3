/*
 * Offers the available locales in a list and changes the interface's locale once the user
 * confirms. The list is filled in the order of mLocales, so one index serves the list, mLocales
 * and mCurrentIndex. A choice waits in mPendingIndex while the popup asks. ActionPopupResult then
 * commits it, through the window's cInterfaceLanguage or else by writing the language file and
 * restarting, or puts the previous entry back.
 */
#include "Oru-Core/TouchScreen/Forms/LanguageSetupForm.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Help/InterfaceLanguage.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PopupRows.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
using namespace FormRow;

constexpr eUserPermissions kLanguagePermission = static_cast<eUserPermissions>(38);

QWidget* MakeList(QWidget* parent, const sFormRow& row)
{
    Q_UNUSED(row);
    auto* list = new cListSelectionWidget(parent);
    list->SetTextStyle(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE));
    list->setMinimumSize(200, 36);
    return list;
}

// The rows carry no geometry: the constructor puts the panel and the labelled holder into layouts
// and hands the list to the holder's Setup.
const sFormRow kRows[] = {
    Panel("widget", nullptr, 0, 0, 0, 0, 6),
    Made("mFirmwareLanguageSelect", "widget", 0, 0, 0, 0, &MakeFormRowWidget<cLabeledComponent>),
    Made("mLanguageList", "widget", 0, 0, 0, 0, MakeList),
};
const sFormRowTable kTable = Table("Language", "cLanguageSetupForm", kRows);

// The languages whose own names are shown, whatever the interface's language.
struct sOwnName
{
    QLocale::Language mLanguage;
    QLocale::Country mCountry;
    const char* mUtf8Name;
};
// Language and country must both match. Spanish of Mexico, for instance, misses this table and
// gets the English name "Spanish".
const sOwnName kOwnNames[] = {
    {QLocale::Chinese, QLocale::China, "中文"},
    {QLocale::Spanish, QLocale::Spain, "Español"},
    {QLocale::Korean, QLocale::SouthKorea, "한국어"},
};
} // namespace

cLanguageSetupForm::cLanguageSetupForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cLanguageSetupForm"));
    resize(790, 510);
    setWindowTitle(QString());
    SetHelpTag(QStringLiteral("Language"));
    // -1 means that no choice is waiting for an answer.
    mPendingIndex = -1;
    if (const cInterfaceLanguage* language = Language())
    {
        mLocales = language->GetAvailableLocales();
        mCurrentLocale = language->GetCurrentLocale();
    }
    else
    {
        // Without the window's language the interface runs in English of Great Britain.
        mLocales = {QLocale(QStringLiteral("en_GB"))};
        mCurrentLocale = mLocales.front();
    }
    // Repeated languages are kept on purpose: GetLocaleDisplayName counts them to decide whether a
    // country must be added.
    for (const QLocale& locale : qAsConst(mLocales))
    {
        mLanguages.append(locale.language());
    }

    mRows = new cFormRows(kTable, this, sFormRowContext());
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto* panel = mRows->Get<cStyledPanel>("widget");
    page->addWidget(panel);
    auto* centre = new QVBoxLayout(panel);
    centre->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* selectHolder = mRows->Get<cLabeledComponent>("mFirmwareLanguageSelect");
    selectHolder->setMinimumSize(200, 60);
    row->addWidget(selectHolder);
    row->addStretch(1);
    centre->addLayout(row);
    centre->addStretch(1);

    cListSelectionWidget* list = GetLanguageList();
    list->CreatePopup(this);
    if (cListSelectionPopup* popup = list->GetPopup())
    {
        popup->SetHelpTag(QStringLiteral("LanguageSelect"));
    }
    for (const QLocale& locale : qAsConst(mLocales))
    {
        list->AddItemNoRefresh(GetLocaleDisplayName(locale, mLanguages), true);
    }
    list->UpdateList();
    // A current locale that is not among the available ones gives -1. The list then shows entry 0,
    // while mCurrentIndex stays -1.
    mCurrentIndex = mLocales.indexOf(mCurrentLocale);
    // Before the list is connected: the page asks nothing as it is built.
    list->SetCurrentIndex(mCurrentIndex < 0 ? 0 : mCurrentIndex);
    connect(list, &cListSelectionWidget::CurrentIndexChanged, this, &cLanguageSetupForm::LanguageSelectIndexChanged);
    selectHolder->Setup(tr("Language"), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE), list, 0, 2);
    mConfirmation = PopupRows::MakeOne(
        this, tr("Language Change"),
        QCoreApplication::translate("Common Popup Messages", "This will restart the desk.\nContinue?"),
        POPUP_BUTTONS_YES_NO, POPUP_ICON_SHUT_DOWN);
    mBlocker = new cPermissionBlockingWidget(this, kLanguagePermission);
}

cLanguageSetupForm::~cLanguageSetupForm() = default;

// Gives null without a holder, without a dialog or when the dialog is not a cFormWindow, so
// callers must test the result.
cInterfaceLanguage* cLanguageSetupForm::Language() const
{
    const cOruUIManagerHolder* holder = mHolder;
    const auto* window = holder ? qobject_cast<const cFormWindow*>(holder->GetUserInterfaceDialog()) : nullptr;
    return window ? window->GetInterfaceLanguage() : nullptr;
}

cListSelectionWidget* cLanguageSetupForm::GetLanguageList() const
{
    return mRows->Get<cListSelectionWidget>("mLanguageList");
}

// The own names come first. Otherwise Qt's English language name is used, with the country added
// only when the language occurs more than once: en_GB beside en_US gives "English (United
// Kingdom)", but en_GB alone gives "English".
QString cLanguageSetupForm::GetLocaleDisplayName(const QLocale& locale, const QList<QLocale::Language>& languages)
{
    for (const sOwnName& own : kOwnNames)
    {
        if (locale.language() == own.mLanguage && locale.country() == own.mCountry)
        {
            return QString::fromUtf8(own.mUtf8Name);
        }
    }
    const QString language = QLocale::languageToString(locale.language());
    if (languages.count(locale.language()) > 1)
    {
        return QStringLiteral("%1 (%2)").arg(language, QLocale::countryToString(locale.country()));
    }
    return QStringLiteral("%1").arg(language);
}

// The list already shows the new entry at this point, but mCurrentIndex keeps the old one so that
// a refusal can restore it.
void cLanguageSetupForm::LanguageSelectIndexChanged(int Index)
{
    mPendingIndex = Index;
    mConfirmation->Display();
}

void cLanguageSetupForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (source != mConfirmation)
    {
        return;
    }
    if (result == MESSAGE_RESULT_POSITIVE)
    {
        mCurrentIndex = mPendingIndex;
        mPendingIndex = -1;
        // An index outside the list falls back to the first locale, and an empty list to a
        // default-constructed QLocale.
        const QLocale locale = mLocales.value(mCurrentIndex, mLocales.value(0));
        // When the window has a language object, the change is left entirely to SetLocale; the
        // steps below serve only the case without one.
        if (cInterfaceLanguage* language = Language())
        {
            language->SetLocale(locale);
            return;
        }
        // The file is written before the restart so that the choice is already stored when the
        // window restarts. Without a window the choice is stored and nothing restarts.
        cInterfaceLanguage::WriteLanguageFile(locale);
        cFormHolder* holder = GetFormHolder();
        if (cFormWindow* window = holder ? holder->GetWindow() : nullptr)
        {
            window->Restart();
        }
    }
    else if (result == MESSAGE_RESULT_NEGATIVE)
    {
        mPendingIndex = -1;
        // Restoring the entry would otherwise emit CurrentIndexChanged, which leads to
        // LanguageSelectIndexChanged and would open the confirmation again. The blocker lasts
        // until the end of this branch.
        const QSignalBlocker blocker(GetLanguageList());
        GetLanguageList()->SetCurrentIndex(mCurrentIndex < 0 ? 0 : mCurrentIndex);
    }
}
