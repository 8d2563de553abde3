// The help: the help popup slid open over a page, showing the page of the form's help path from the build's
// stand-in help set unpacked from its archive, the static help pages of the Quick Start and Help tabs, and the
// popup's notice on a console without a help set.

#include "Gallery.h"

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Help/HelpPopup.h"
#include "Oru-Core/Components/Help/HelpViewer.h"
#include "Oru-Core/Components/Help/InterfaceLanguage.h"
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Platform/SystemRoot.h"
#include "kit/StandInHelp.h"
#include "kit/ShownForm.h"
#include "kit/TempSystemRoot.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebView>

#include <gtest/gtest.h>

namespace
{
bool WaitForLoad(cHelpViewer* viewer)
{
    QEventLoop loop;
    bool finished = false;
    QObject::connect(viewer->GetView(), &QWebView::loadFinished, &loop, [&](bool) {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    QApplication::processEvents();
    return finished;
}

class HelpGallery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cComponentManagers::SetSwitchStyleManager(&mStyles);
        // The build's stand-in help set, installed and unpacked at start-up as on the console.
        ASSERT_TRUE(InstallStandInHelp(cSystemRoot::Root()));
        cInterfaceLanguage language;
        language.LoadLocale();
        ASSERT_TRUE(cHelpViewer::IsHelpSetPresent());
    }
    void TearDown() override { cComponentManagers::SetSwitchStyleManager(nullptr); }

    cTempSystemRoot mRoot;
    cSwitchStyleManager mStyles;
};
} // namespace

TEST_F(HelpGallery, HelpPopup)
{
    cFormWindow window;
    auto* form = new cFormBase;
    form->SetHelpTag(QStringLiteral("Processing"));
    form->SetHelpSubTag(QStringLiteral("InputChannelProcessing"));
    ShownForm::Show(&window, form);
    auto* popup = new cHelpPopup(&window);
    popup->GetViewer()->ShowHelpPath({form->GetHelpTag(), form->GetHelpSubTag(), QStringLiteral("ExtIn")});
    ASSERT_TRUE(WaitForLoad(popup->GetViewer()));
    popup->Open();
    QEventLoop wait;
    QTimer::singleShot(cPopupMenuBase::kAnimationMilliseconds + 100, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(Gallery::Save(window, QStringLiteral("HelpPopup")).isEmpty());
}

TEST_F(HelpGallery, StaticHelpForm)
{
    QWidget* form = Gallery::NewForm(QStringLiteral("Static help page"), QSize(810, 550));
    auto* page = new cStaticHelpForm(QStringLiteral("QuickStart"), QStringLiteral("MetaQuickStart"), form);
    page->move(10, 30);
    ASSERT_TRUE(WaitForLoad(page->GetViewer()));
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("StaticHelpForm")).isEmpty());
    delete form;
}

// The Help tab's page: the list of every topic.
TEST_F(HelpGallery, StaticHelpIndex)
{
    QWidget* form = Gallery::NewForm(QStringLiteral("Help page"), QSize(810, 550));
    auto* page = new cStaticHelpForm(QStringLiteral("MetaHelp"), QStringLiteral("MetaMetaHelp"), form);
    page->move(10, 30);
    ASSERT_TRUE(WaitForLoad(page->GetViewer()));
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("StaticHelpIndex")).isEmpty());
    delete form;
}

// A console without a help set: the viewer's notice in the help popup.
TEST(HelpGalleryWithoutHelp, HelpPopupWithoutHelpSet)
{
    cTempSystemRoot root;
    cSwitchStyleManager styles;
    cComponentManagers::SetSwitchStyleManager(&styles);
    {
        cFormWindow window;
        auto* form = new cFormBase;
        form->SetHelpTag(QStringLiteral("Processing"));
        ShownForm::Show(&window, form);
        auto* popup = new cHelpPopup(&window);
        popup->GetViewer()->ShowHelpPath({form->GetHelpTag()});
        popup->Open();
        QEventLoop wait;
        QTimer::singleShot(cPopupMenuBase::kAnimationMilliseconds + 100, &wait, &QEventLoop::quit);
        wait.exec();
        EXPECT_FALSE(Gallery::Save(window, QStringLiteral("HelpPopupWithoutHelpSet")).isEmpty());
    }
    cComponentManagers::SetSwitchStyleManager(nullptr);
}
