/*
 * Stacks the pages over a painted background. A resize fetches the background pixmap for the new
 * size and paintEvent only draws it, so the style is consulted on resizing, not on every repaint.
 * A page has to be added before it can be made current.
 */
#include "Oru-Core/Components/Frames/TabPane.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Frames/TabWidgetStyle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>

cTabPane::cTabPane(const sTabWidgetStyle* style, QWidget* parent)
    : QWidget(parent)
    , mStack(new QStackedWidget(this))
    , mStyle(style)
{
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mStack);
    // Without a style the margin is 0 and no background is ever fetched.
    const int margin = style ? style->mPaneMargin : 0;
    mStack->setContentsMargins(margin, margin, margin, margin);
}

cTabPane::~cTabPane() = default;

void cTabPane::setStyleSheet(const QString& styleSheet)
{
    Q_UNUSED(styleSheet);
}

void cTabPane::AddPage(QWidget* page)
{
    if (!page || mStack->indexOf(page) >= 0)
    {
        return;
    }
    mStack->addWidget(page);
}

void cTabPane::SetCurrentPage(QWidget* page)
{
    if (!page || mStack->indexOf(page) < 0)
    {
        LOG_ERROR("Page is not in the TabPane: AddPage first");
        return;
    }
    mStack->setCurrentWidget(page);
}

QWidget* cTabPane::GetCurrentPage() const
{
    return mStack->currentWidget();
}

void cTabPane::SetContentsMargins(int left, int top, int right, int bottom)
{
    // Set on the stack rather than the pane, so pages are inset while the background still reaches
    // the pane's edges.
    mStack->setContentsMargins(left, top, right, bottom);
}

void cTabPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mStack->setGeometry(0, 0, width(), height());
    // With TAB_PANE_NONE the pixmap stays null, which paintEvent takes as nothing to draw.
    if (mStyle && mStyle->mPaneDrawStyle != TAB_PANE_NONE)
    {
        mBackground = cGraphicsFactory::Instance()->GetTabPane(size(), mStyle->mPaneDrawStyle, mStyle->mOrientation);
    }
}

void cTabPane::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (!mBackground.isNull())
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), mBackground);
    }
}
