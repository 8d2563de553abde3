/*
 * Builds the tab bar, the pane and eight tabs in the constructor, and leaves the pages to
 * TabChanged. That slot asks whether the tab now shown still lacks a page; if so, MakePage creates
 * the one that belongs to the tab and the tab widget takes it. MakePage also stores the page in
 * the member its getter reads, so a page getter returns null until its tab has been shown once.
 */
#include "Oru-Core/TouchScreen/Forms/ParentMeteringForm.h"

#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Frames/ToolbarWidget.h"
#include "Oru-Core/TouchScreen/Forms/ChannelMeteringForms.h"
#include "Oru-Core/TouchScreen/Forms/CustomMeteringForm.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"
#include "Oru-Core/TouchScreen/Forms/RTAForm.h"

namespace
{
using namespace FormRow;

const sFormRow kRows[] = {
    Made("mTabBar", nullptr, 200, 0, 595, 40, &MakeFormRowWidget<cTabBar>),
    Made("mTabWidget", nullptr, 5, 45, 790, 510, &MakeFormRowWidget<cTabWidget>),
    Made("mNorthToolbar", nullptr, 5, 0, 190, 40, &MakeFormRowWidget<cNorthToolbar>),
};
const sFormRowTable kTable = Table("Metering Screen", "cParentMeteringForm", kRows);

// The object name is made from the translated label, so it follows the language: "Inputs" gives
// "Inputs Tab". A custom tab's name also contains the line break of its label.
cTab* NewTab(const QString& label, QObject* owner)
{
    auto* tab = new cTab(label);
    tab->setParent(owner);
    tab->setObjectName(label + QStringLiteral(" Tab"));
    return tab;
}
} // namespace

cParentMeteringForm::cParentMeteringForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    SetHelpTag(QStringLiteral("Meters"));
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cParentMeteringForm"));
    }
    resize(800, 560);
    mRows = new cFormRows(kTable, this, sFormRowContext());
    mRows->Get<cNorthToolbar>("mNorthToolbar")->SetTitle(tr("Meters", "Page title"));

    mInputsTab = NewTab(cUICommonTr::tr("Inputs", "Tab label"), this);
    mFXTab = NewTab(cUICommonTr::tr("FX", "Tab label"), this);
    mMixTab = NewTab(cUICommonTr::tr("Mix", "Tab label"), this);
    for (int i = 0; i < kCustomTabs; ++i)
    {
        // Two lines: the word over the number.
        mCustomTabs[i] = NewTab(cCustomMeteringForm::GetScreenName(i).replace(QLatin1Char(' '), QLatin1Char('\n')), this);
    }
    mRTATab = NewTab(cUICommonTr::tr("RTA", "Tab label"), this);
    mTabGroup = new cTabGroup;
    // The tabs join the group as Inputs, FX, Mix, the custom screens and RTA last. MakePage
    // compares pointers, so this order can change without touching it.
    for (cTab* tab : {mInputsTab, mFXTab, mMixTab})
    {
        mTabGroup->AddTab(tab);
    }
    for (cTab* tab : mCustomTabs)
    {
        mTabGroup->AddTab(tab);
    }
    mTabGroup->AddTab(mRTATab);

    cTabBar* bar = mRows->Get<cTabBar>("mTabBar");
    bar->SetStyle(ProcessingTabStyle());
    cTabWidget* tabs = GetTabWidget();
    tabs->Setup(bar, ProcessingTabStyle());
    tabs->SetPaneContentsMargins(0, 0, 0, 0);
    tabs->AddTabGroup(mTabGroup);
    // Connected before ShowTabGroup, so that a change reported while the group is being shown
    // already reaches the slot and the first tab gets its page.
    connect(tabs, &cTabControllerAbstractQWidget::TabChanged, this, &cParentMeteringForm::TabChanged);
    tabs->ShowTabGroup(mTabGroup);
}

cParentMeteringForm::~cParentMeteringForm() = default;

cTabWidget* cParentMeteringForm::GetTabWidget() const
{
    return mRows->Get<cTabWidget>("mTabWidget");
}

// Every call for a known tab creates a new page and overwrites the stored pointer, so it must run
// just once per tab; TabChanged ensures that. A tab that is not one of this screen's gives null.
cFormBase* cParentMeteringForm::MakePage(cTab* tab)
{
    if (tab == mInputsTab)
    {
        return mInputPage = new cInputMeteringForm(mHolder);
    }
    if (tab == mFXTab)
    {
        return mFXPage = new cFXMeteringForm(mHolder);
    }
    if (tab == mMixTab)
    {
        return mMixPage = new cMixMeteringForm(mHolder);
    }
    if (tab == mRTATab)
    {
        return mRTAPage = new cRTAForm(mHolder);
    }
    for (int i = 0; i < kCustomTabs; ++i)
    {
        if (tab == mCustomTabs[i])
        {
            // The tab's position is also the number of the custom screen: the third custom tab
            // makes screen 2, the same index that gave the tab its label.
            mCustomPages[i] = new cCustomMeteringForm(mHolder, QString::fromLatin1(kCustomPrefix),
                                                      static_cast<UBYTE>(i), false, false);
            mCustomPages[i]->CreateSetupMenu();
            return mCustomPages[i];
        }
    }
    return nullptr;
}

// Coming back to a tab that has its page ends at the first return, so the page and its state are
// kept.
void cParentMeteringForm::TabChanged()
{
    cTabWidget* tabs = GetTabWidget();
    cTab* tab = TabStillWithoutPage(tabs);
    if (!tab)
    {
        return;
    }
    cFormBase* page = MakePage(tab);
    if (!page)
    {
        return;
    }
    ShowNewTabPage(tabs, tab, page);
}
