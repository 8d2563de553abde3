// The console's stand-in help set as the sandboxes install it: the console extracts the build's help archive at
// its start, every help tag that a form, page or popup of every screen carries leads to a page of its own, the
// help path of every page on show leads to the page of its innermost tag, and with the help open a change of tab
// shows the new tab's page.

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/HelpLinkedObject.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabMetaWidget.h"
#include "Oru-Core/Components/Frames/TabStyledTab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Help/HelpPopup.h"
#include "Oru-Core/Components/Help/HelpViewer.h"
#include "Oru-Core/Components/Help/InterfaceLanguage.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Managers/ScreenStates.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/PAFLForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Platform/SystemRoot.h"
#include "kit/ShellFixture.h"
#include "kit/StandInHelp.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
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
        if (mHelpOpen)
        {
            ExpectTheShownPagesHelp();
        }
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
                const QString tag = linked->GetHelpTag();
                if (!tag.isEmpty())
                {
                    mTags[tag] << QString::fromLatin1(widget->metaObject()->className());
                    mLabels[tag] += LabelsOf(widget);
                }
                if (!linked->GetHelpSubTag().isEmpty())
                {
                    mTags[linked->GetHelpSubTag()] << QString::fromLatin1(widget->metaObject()->className());
                }
            }
        }
    }

    // Every tab of the tab widget as its bar shows them, each shown in turn and recorded.
    void WalkTabs(cTabWidget* tabs)
    {
        QList<cTab*> shown;
        if (const cTabBar* bar = tabs ? tabs->GetTabBar() : nullptr)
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
    // Every tab widget on the page.
    void WalkTabs(QWidget* page)
    {
        if (!page)
        {
            return;
        }
        for (cTabWidget* tabs : page->findChildren<cTabWidget*>())
        {
            WalkTabs(tabs);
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
        // The Setup screen's groups, each with its pages.
        mDialog->TFTSwitchStateChanged(TFT_SWITCH_SETUP);
        Settle(2);
        if (auto* handler = dynamic_cast<cSetupMenuHandler*>(mDialog->GetScreenHandler(TFT_SWITCH_SETUP)))
        {
            cSetupForm* setup = handler->GetForm();
            for (int group = 0; group < NUMBER_OF_SETUP_GROUPS; ++group)
            {
                if (cTab* meta = setup->GetMetaTab(static_cast<eSetupGroup>(group)))
                {
                    setup->GetMetaTabWidget()->RequestTabChange(meta);
                    Settle(1);
                    Record();
                    WalkTabs(setup->GetTabWidget());
                    WalkTabs(setup->GetCurrentPage());
                }
            }
        }
        mDialog->TFTSwitchStateChanged(TFT_SWITCH_PROCESSING);
        Settle();
        cChannelManager* channels = cOruUIManagerHolder::Instance()->GetChannelManager();
        const QList<cChannel*> chosen = {nullptr,
                                         channels->GetChannel(STRIP_INPUT, 1),
                                         channels->GetChannel(STRIP_MONO_AUX, 1),
                                         channels->GetChannel(STRIP_STEREO_MAIN, 1),
                                         channels->GetChannel(STRIP_FX_RETURN, 1),
                                         channels->GetChannel(STRIP_MIDI_STRIP, 1),
                                         channels->GetChannel(STRIP_DCA, 1)};
        for (int i = 0; i < chosen.size(); ++i)
        {
            cChannel* channel = chosen[i];
            if (i > 0 && !channel)
            {
                ADD_FAILURE() << "no channel " << i << " in the configuration";
                continue;
            }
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

    // The labels on a form and everything on it: switch labels, texts, panel titles, tab labels, each on one line.
    static QSet<QString> LabelsOf(QWidget* form)
    {
        // One walk of everything under the form: the walk is taken for every tagged form at every step of the
        // tour, so a walk per kind would multiply its cost.
        QStringList texts;
        for (const QObject* child : form->findChildren<QObject*>())
        {
            if (const auto* button = qobject_cast<const cSwitchWidget*>(child))
            {
                texts << button->GetLabelText();
            }
            if (const auto* text = qobject_cast<const cTextDisplay*>(child))
            {
                texts << text->GetText();
            }
            if (const auto* label = qobject_cast<const QLabel*>(child))
            {
                texts << label->text();
            }
            if (const auto* tab = qobject_cast<const cTab*>(child))
            {
                texts << tab->GetLabel();
            }
            if (const auto* bar = qobject_cast<const cTabBar*>(child))
            {
                for (const cStyledTab* styled : bar->GetStyledTabs())
                {
                    texts << styled->GetTab()->GetLabel();
                }
            }
            // The panel has no meta-object of its own, so it is told by its C++ type.
            if (const auto* panel = dynamic_cast<const cStyledPanel*>(child))
            {
                texts << panel->GetTitle();
            }
        }
        QSet<QString> labels;
        for (const QString& text : texts)
        {
            const QString line = text.simplified();
            if (!line.isEmpty())
            {
                labels.insert(line);
            }
        }
        return labels;
    }

    // With the help open (opened again after a change of screen, which closes it): the page the viewer shows is
    // that of the innermost form on show, by its help sub-tag when it has one, else its help tag; the forms on
    // show are the tagged widgets that are visible, the innermost those deepest in the widget tree.
    void ExpectTheShownPagesHelp()
    {
        Settle(1);
        cHelpPopup* popup = mDialog->GetHelpPopup();
        if (popup->IsClosed())
        {
            cSwitchWidget* button = cOruUIManagerHolder::Instance()->GetHelpButton();
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            Settle(1);
        }
        ASSERT_FALSE(popup->IsClosed());
        int deepest = -1;
        QStringList pages;
        for (QWidget* widget : QApplication::allWidgets())
        {
            auto* linked = dynamic_cast<cHelpLinkedObject*>(widget);
            if (!linked || widget == popup || !widget->isVisible() || linked->GetHelpTag().isEmpty())
            {
                continue;
            }
            int depth = 0;
            for (QWidget* parent = widget; parent; parent = parent->parentWidget())
            {
                ++depth;
            }
            if (depth > deepest)
            {
                deepest = depth;
                pages.clear();
            }
            if (depth == deepest)
            {
                pages << PageOf(linked->GetHelpSubTag().isEmpty() ? linked->GetHelpTag() : linked->GetHelpSubTag());
            }
        }
        const QString shown = popup->GetViewer()->GetLoadedPage();
        EXPECT_TRUE(pages.contains(shown)) << ShownPath().join(QLatin1Char('/')).toStdString() << " shows "
                                           << shown.toStdString() << ", not one of "
                                           << pages.join(QLatin1Char(' ')).toStdString();
    }

    bool mHelpOpen = false;
    QMap<QString, QStringList> mPaths;
    QMap<QString, QSet<QString>> mLabels;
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

    // The controls a page names are labels on the forms that carry its tag.
    QStringList unlabelled;
    static const QRegularExpression controlList(QStringLiteral("<ul class=\"controls\">(.*)</ul>"));
    static const QRegularExpression item(QStringLiteral("<li>([^<]*)</li>"));
    for (auto it = mLabels.cbegin(); it != mLabels.cend(); ++it)
    {
        QFile page(QDir(GetCurrentHelpDirectory()).filePath(PageOf(it.key())));
        if (!page.open(QIODevice::ReadOnly))
        {
            continue;
        }
        const QRegularExpressionMatch list = controlList.match(QString::fromUtf8(page.readAll()));
        auto items = item.globalMatch(list.captured(1));
        while (items.hasNext())
        {
            QTextDocument document;
            document.setHtml(items.next().captured(1));
            const QString control = document.toPlainText();
            if (!it.value().contains(control))
            {
                QStringList labels = it.value().values();
                labels.sort();
                unlabelled << it.key() + QStringLiteral(": \"") + control + QStringLiteral("\" is none of ") +
                                  labels.mid(0, 60).join(QStringLiteral(" | "));
            }
        }
    }
    EXPECT_TRUE(unlabelled.isEmpty()) << "controls that are no label of their forms:\n"
                                      << unlabelled.join('\n').toStdString();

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

// With the help open, every screen, tab and page of the walk shows its own page: a closed menu (PAFL's and the
// delay pages' SETUP) or a hidden panel (the scene manager's recall filter) does not take the help, and the I/O
// screen's tabs each show theirs. An open menu does.
TEST_F(StandInHelpTest, TheHelpShowsThePageOnShowOnEveryScreenTabAndPage)
{
    ASSERT_TRUE(StartWithHelp());
    cSwitchWidget* button = cOruUIManagerHolder::Instance()->GetHelpButton();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    Settle();
    ASSERT_TRUE(mDialog->GetHelpPopup() && !mDialog->GetHelpPopup()->IsClosed());
    mHelpOpen = true;
    WalkEveryScreen();
    mHelpOpen = false;

    // PAFL's SETUP menu open: the path goes on to the menu's delay units.
    mDialog->TFTSwitchStateChanged(TFT_SWITCH_SETUP);
    Settle(2);
    auto* handler = dynamic_cast<cSetupMenuHandler*>(mDialog->GetScreenHandler(TFT_SWITCH_SETUP));
    ASSERT_NE(handler, nullptr);
    cSetupForm* setup = handler->GetForm();
    setup->GetMetaTabWidget()->RequestTabChange(setup->GetMetaTab(SETUP_GROUP_AUDIO));
    Settle(2);
    setup->GetTabWidget()->RequestTabChange(setup->GetPageTab(SETUP_PAGE_PAFL));
    Settle(2);
    auto* pafl = dynamic_cast<cPAFLForm*>(setup->GetPage(SETUP_PAGE_PAFL));
    ASSERT_NE(pafl, nullptr);
    ASSERT_TRUE(pafl->isVisible());
    EXPECT_EQ(ShownPath().join(QLatin1Char('/')), QStringLiteral("Setup/AudioSetup/PAFL"));
    pafl->GetDelayUnitsMenu()->Open();
    Settle(4);
    EXPECT_EQ(ShownPath().join(QLatin1Char('/')), QStringLiteral("Setup/AudioSetup/PAFL/DelayUnits"));
}
