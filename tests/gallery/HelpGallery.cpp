// The help: the help popup slid open over a page, showing the page of the form's help path from a help set
// unpacked from its archive, and the static help page of a processing tab.

#include "Gallery.h"

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Help/HelpPopup.h"
#include "Oru-Core/Components/Help/HelpViewer.h"
#include "Oru-Core/Components/Help/InterfaceLanguage.h"
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/Components/HelpTestSupport.h"
#include "kit/ShownForm.h"
#include "kit/TempSystemRoot.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebView>

#include <gtest/gtest.h>

namespace
{
// A manual page in the console's colours.
const QByteArray kPage =
    "<html><body style=\"background:#202226;color:#e6e6e6;font-family:'DejaVu Sans';font-size:14px;margin:16px\">"
    "<h2 style=\"color:#00ccff\">Network settings</h2>"
    "<p>The console takes its address from a DHCP server, or from the fixed address you give it here.</p>"
    "<h3 id=\"ip\" style=\"color:#00ccff\">IP address</h3>"
    "<p>Touch the address to open the IP keyboard. Type the four numbers; the keyboard moves on to the next "
    "number by itself. Apply stores the address and restarts the network.</p>"
    "<ul><li>Subnet mask: usually 255.255.255.0</li><li>Gateway: the router of the network</li></ul>"
    "<p><a href=\"welcome.html\" style=\"color:#ffa500\">Back to the start page</a></p></body></html>";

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
        // The help archive of the interface's locale, unpacked at start-up.
        ASSERT_TRUE(HelpSet::WriteArchive("en_GB", {{"HelpLanguage.dat", "en_GB"},
                                                    {"tags.xml", HelpSet::TagTree()},
                                                    {"map.xml", HelpSet::HelpMap()},
                                                    {"setup.html", kPage},
                                                    {"welcome.html", kPage}}));
        HelpSet::Write(QDir(GetHelpDirectory()).filePath("Current/HelpLanguage.dat"), "none");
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
    form->SetHelpTag(QStringLiteral("Setup"));
    form->SetHelpSubTag(QStringLiteral("Network"));
    ShownForm::Show(&window, form);
    auto* popup = new cHelpPopup(&window);
    popup->GetViewer()->ShowHelpPath({form->GetHelpTag(), form->GetHelpSubTag()});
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
    auto* page = new cStaticHelpForm(QStringLiteral("Setup"), QStringLiteral("MetaQuickStart"), form);
    page->move(10, 30);
    ASSERT_TRUE(WaitForLoad(page->GetViewer()));
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("StaticHelpForm")).isEmpty());
    delete form;
}
