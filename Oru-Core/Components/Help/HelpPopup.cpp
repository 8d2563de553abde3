/*
 * Builds two containers around a help viewer: a modal popup placed on its window's help layer, and
 * a form that shows a single topic. The popup leaves loading to whoever fetches its viewer, while
 * the form loads its topic at the end of its constructor.
 */
#include "Oru-Core/Components/Help/HelpPopup.h"

#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Help/HelpViewer.h"

#include <QHBoxLayout>

cHelpPopup::cHelpPopup(cFormWindow* window)
    : cPopupMenuBase(window)
    , mWindow(window)
    , mViewer(nullptr)
    , mPanel(nullptr)
{
    // The corners are inclusive, so the popup is 776 wide and 558 high. It must be sized first, as
    // the panel is placed by width() and height().
    setGeometry(QRect(QPoint(12, 2), QPoint(787, 559)));
    mPanel = new cStyledPanel(this);
    mPanel->setObjectName(QStringLiteral("HelpPanel"));
    mPanel->SetStyle(3);
    mPanel->SetBackground(0.0, QColor(80, 80, 80), 1.0, QColor(40, 40, 40));
    // The panel starts just below the popup's visible area, at y = 558, and is 7 pixels taller
    // than the popup.
    mPanel->setGeometry(0, height(), width(), height() + 7);
    auto* layout = new QHBoxLayout(mPanel);
    // The bottom margin is 20 + 7: with the panel's top at 0, its last 7 rows fall below the
    // popup's edge, and the viewer still keeps 20 visible pixels of margin.
    layout->setContentsMargins(20, 20, 20, 27);
    mViewer = new cHelpViewer(mPanel);
    layout->addWidget(mViewer);
    SetPanel(mPanel);
}

cHelpPopup::~cHelpPopup() = default;

void cHelpPopup::AddMenuToLayer()
{
    // Without a window there is no layer to join, and the request is left out.
    if (mWindow)
    {
        sLayeredWidgetDetail detail;
        detail.mWidget = this;
        detail.mRect = geometry();
        detail.mLayer = eUILayerHelp;
        detail.mModal = true;
        mWindow->RequestAddToLayer(detail);
    }
}

void cHelpPopup::RemoveMenuFromLayer()
{
    if (mWindow)
    {
        mWindow->RequestRemoveFromLayer(this);
    }
}

cStaticHelpForm::cStaticHelpForm(const QString& helpTag, const QString& helpLinkName, QWidget* parent)
    : cFormBase(parent)
{
    setObjectName(QStringLiteral("cStaticHelpForm"));
    resize(790, 510);
    setWindowTitle(QString());
    // The form's own tag is the link name; the topic shown comes from helpTag, passed on below as
    // a path of one tag.
    SetHelpTag(helpLinkName);
    auto* main = new QHBoxLayout(this);
    main->setObjectName(QStringLiteral("mMainLayout"));
    main->setSpacing(5);
    main->setContentsMargins(0, 0, 0, 0);
    mPanel = new cStyledPanel(this);
    mPanel->setObjectName(QStringLiteral("mPanel"));
    mPanel->SetStyle(3, true);
    main->addWidget(mPanel);
    auto* inner = new QHBoxLayout(mPanel);
    inner->setObjectName(QStringLiteral("horizontalLayout"));
    inner->setSpacing(5);
    inner->setContentsMargins(10, 10, 10, 10);
    mHelpViewer = new cHelpViewer(mPanel);
    mHelpViewer->setObjectName(QStringLiteral("mHelpViewer"));
    mHelpViewer->setMinimumWidth(736);
    inner->addWidget(mHelpViewer);
    mHelpViewer->ShowHelpPath(QStringList{helpTag});
}

cStaticHelpForm::~cStaticHelpForm() = default;
