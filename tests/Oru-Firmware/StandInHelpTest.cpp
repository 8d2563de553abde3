// The console's stand-in help set as the sandboxes install it: the console extracts the build's help archive at
// its start, every help tag that a form, page or popup of every screen carries leads to a page of its own, the
// help path of every page on show leads to the page of its innermost tag, and with the help open a change of tab
// shows the new tab's page.

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/HelpLinkedObject.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabStyledTab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Help/HelpPopup.h"
#include "Oru-Core/Components/Help/HelpViewer.h"
#include "Oru-Core/Components/Help/InterfaceLanguage.h"
#include "Oru-Core/Common/Channels/ChannelManager.h"
#include "Oru-Core/Managers/ScreenStates.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Platform/SystemRoot.h"
#include "kit/ShellFixture.h"
#include "kit/StandInHelp.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace
{
QString PageOf(const QString& tag)
{
    return QStringLiteral("Pages/%1.html").arg(tag);
}

class StandInHelpTest : public cShellFixture
{
protected:
    bool StartWithHelp()
    {
        return InstallStandInHelp(cSystemRoot::Root()) && StartConsole();
    }
    cProcessingForm* Processing() const { return mDialog->GetProcessingHandler()->GetForm(); }

    // The help path of the page on show, as the window builds it.
    QStringList ShownPath() const
    {
        QWidget* page = mDialog->GetCurrentPage();
        cHelpLinkedObject* shown = nullptr;
        if (auto* holder = qobject_cast<cFormHolder*>(page))
        {
            shown = holder->GetForm();
        }
        else
        {
            shown = dynamic_cast<cHelpLinkedObject*>(page);
        }
        return cUserInterfaceDialog::HelpPathOf(shown);
    }

    // The path on show and every tag and sub-tag of every help object alive now (forms, pages, popups).
    void Record()
    {
        // The tag tree is asked only for the tags before the first empty one.
        QStringList path = ShownPath();
        const int empty = path.indexOf(QString());
        if (empty >= 0)
        {
            path = path.mid(0, empty);
        }
        if (!path.isEmpty())
        {
            mPaths.insert(path.join(QLatin1Char('/')), path);
        }
        for (QWidget* widget : QApplication::allWidgets())
        {
            if (auto* linked = dynamic_cast<cHelpLinkedObject*>(widget))
            {
                for (const QString& tag : {linked->GetHelpTag(), linked->GetHelpSubTag()})
                {
                    if (!tag.isEmpty())
                    {
                        mTags[tag] << QString::fromLatin1(widget->metaObject()->className());
                    }
                }
            }
        }
    }

    // Every tab of every tab widget on the page, each shown in turn and recorded.
    void WalkTabs(QWidget* page)
    {
        if (!page)
        {
            return;
        }
        for (cTabWidget* tabs : page->findChildren<cTabWidget*>())
        {
            QList<cTab*> shown;
            if (const cTabBar* bar = tabs->GetTabBar())
            {
                for (const cStyledTab* styled : bar->GetStyledTabs())
                {
                    shown.append(styled->GetTab());
                }
            }
            for (cTab* tab : shown)
            {
                tabs->RequestTabChange(tab);
                Settle(1);
                Record();
            }
        }
    }

    // Every screen with its tabs, and the Processing screen's pages with no channel, an input and a mix chosen.
    void WalkEveryScreen()
    {
        for (int state = TFT_SWITCH_METERS; state < NUMBER_OF_TFT_SWITCH_STATES; ++state)
        {
            mDialog->TFTSwitchStateChanged(static_cast<eTFTSwitchStates>(state));
            Settle(2);
            Record();
            WalkTabs(mDialog->GetCurrentPage());
        }
        mDialog->TFTSwitchStateChanged(TFT_SWITCH_PROCESSING);
        Settle();
        cChannelManager* channels = cOruUIManagerHolder::Instance()->GetChannelManager();
        for (cChannel* channel :
             {static_cast<cChannel*>(nullptr), channels->GetChannel(STRIP_INPUT, 1),
              channels->GetChannel(STRIP_MONO_AUX, 1), channels->GetChannel(STRIP_STEREO_MAIN, 1),
              channels->GetChannel(STRIP_STEREO_FX_SEND, 1), channels->GetChannel(STRIP_FX_RETURN, 1),
              channels->GetChannel(STRIP_MIDI_STRIP, 1), channels->GetChannel(STRIP_DCA, 1)})
        {
            if (channel)
            {
                SelectOnScreen(channel);
                mDialog->TFTSwitchStateChanged(TFT_SWITCH_PROCESSING);
                Settle(2);
            }
            for (int tab = 0; tab < cProcessingForm::NUMBER_OF_TABS; ++tab)
            {
                Processing()->GetTabWidget()->RequestTabChange(
                    Processing()->GetTab(static_cast<cProcessingForm::eTab>(tab)));
                Settle(1);
                Record();
            }
            WalkTabs(Processing());
        }
        Settle();
    }

    QMap<QString, QStringList> mPaths;
    QMap<QString, QSet<QString>> mTags;
};
} // namespace

TEST_F(StandInHelpTest, EveryHelpTagOfEveryScreenHasItsPage)
{
    ASSERT_TRUE(StartWithHelp());
    EXPECT_TRUE(cHelpViewer::IsHelpSetPresent()) << "the console extracted the help archive at its start";
    EXPECT_EQ(cInterfaceLanguage::ReadHelpLanguageFile(), QLocale(QStringLiteral("en_GB")));
    EXPECT_TRUE(cHelpViewer::GetHelpVersion().startsWith(QStringLiteral("Stand-in help")));
    WalkEveryScreen();
    ASSERT_GT(mTags.size(), 40) << "the walk reached the screens";

    cHelpViewer viewer;
    QStringList missing;
    for (auto it = mTags.cbegin(); it != mTags.cend(); ++it)
    {
        viewer.ShowHelpPath({it.key()});
        if (viewer.GetLoadedPage() != PageOf(it.key()) ||
            !QFileInfo::exists(QDir(GetCurrentHelpDirectory()).filePath(PageOf(it.key()))))
        {
            missing << it.key() + QStringLiteral(" (") + QStringList(it.value().values()).join(QLatin1Char(' ')) +
                           QLatin1Char(')');
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << "tags without a page of their own:\n" << missing.join('\n').toStdString();

    QStringList unresolved;
    for (const QStringList& path : mPaths)
    {
        QString page;
        QString anchor;
        cHelpViewer::ResolveHelpPath(path, &page, &anchor);
        if (page != PageOf(path.last()))
        {
            unresolved << path.join(QLatin1Char('/')) + QStringLiteral(" -> ") + page;
        }
    }
    EXPECT_TRUE(unresolved.isEmpty()) << "paths on show that do not lead to their innermost tag's page:\n"
                                      << unresolved.join('\n').toStdString();
}

// With the help open on a processing page, a change of tab shows the new tab's page; once the help is closed a
// change of tab leaves the viewer alone.
TEST_F(StandInHelpTest, ATabChangeWithTheHelpOpenShowsTheNewTabsPage)
{
    ASSERT_TRUE(StartWithHelp());
    mDialog->TFTSwitchStateChanged(TFT_SWITCH_PROCESSING);
    SelectOnScreen(cOruUIManagerHolder::Instance()->GetChannelManager()->GetChannel(STRIP_INPUT, 1));
    cTabWidget* tabs = Processing()->GetTabWidget();
    tabs->RequestTabChange(Processing()->GetTab(cProcessingForm::TAB_PREAMP));
    Settle();

    cSwitchWidget* button = cOruUIManagerHolder::Instance()->GetHelpButton();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    Settle();
    cHelpPopup* popup = mDialog->GetHelpPopup();
    ASSERT_TRUE(popup && !popup->IsClosed());
    EXPECT_EQ(popup->GetViewer()->GetLoadedPage().toStdString(), PageOf(QStringLiteral("ExtIn")).toStdString());

    tabs->RequestTabChange(Processing()->GetTab(cProcessingForm::TAB_GATE));
    Settle();
    EXPECT_EQ(popup->GetViewer()->GetLoadedPage().toStdString(), PageOf(QStringLiteral("Gate")).toStdString());
    tabs->RequestTabChange(Processing()->GetTab(cProcessingForm::TAB_PEQ));
    Settle();
    EXPECT_EQ(popup->GetViewer()->GetLoadedPage().toStdString(), PageOf(QStringLiteral("PEQ")).toStdString());

    popup->ForceClose();
    Settle();
    tabs->RequestTabChange(Processing()->GetTab(cProcessingForm::TAB_COMP));
    Settle();
    EXPECT_EQ(popup->GetViewer()->GetLoadedPage().toStdString(), PageOf(QStringLiteral("PEQ")).toStdString()) << "closed: nothing loaded";
}
