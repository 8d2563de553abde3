/*
 * Stacks a label and a component in one widget. Both Setup overloads end in the one that takes a
 * label widget: it discards the current layout, builds a new one around the two widgets and
 * installs it. From then on Qt asks that layout for minimumSize and hands it a rectangle through
 * setGeometry. Both work from the same two sizes, the label's minimum size and the component's
 * size hint, so the space asked for matches the space handed out.
 */
#include "Oru-Core/Components/Controls/LabeledComponent.h"

#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <QWidgetItem>

#include <algorithm>

namespace
{
constexpr int kDefaultSpacing = 2;

// A size with each negative dimension taken as -1.
QSize NonNegativeOrMinusOne(const QSize& size)
{
    return QSize(size.width() < 0 ? -1 : size.width(), size.height() < 0 ? -1 : size.height());
}
} // namespace

cLabeledComponentLayout::cLabeledComponentLayout(int spacing, int labelPosition, QWidget* parent)
    : cItemPairLayout(parent)
    , mLabelPosition(labelPosition)
{
    setSpacing(spacing);
}

void cLabeledComponentLayout::SetLabel(QWidget* label)
{
    SetItemWidget(kLabel, label);
}

void cLabeledComponentLayout::SetComponent(QWidget* component)
{
    if (component)
    {
        addChildWidget(component);
        // Goes through addItem, so a component set here and an item added by Qt's own interface
        // replace each other in the same slot.
        addItem(new QWidgetItem(component));
    }
}

void cLabeledComponentLayout::addItem(QLayoutItem* item)
{
    SetItem(kComponent, item);
}

// The width is the larger of the two and the height is their sum plus the spacing, with the
// margins added last. A component hint of 60 x 20 with a label of 40 x 12 and a spacing of 2 gives
// 60 x 34. The component counts with its size hint, not with its minimum size.
QSize cLabeledComponentLayout::minimumSize() const
{
    QLayoutItem* labelItem = Item(kLabel);
    QLayoutItem* componentItem = Item(kComponent);
    QSize size(-1, -1);
    if (componentItem)
    {
        size = NonNegativeOrMinusOne(componentItem->sizeHint());
    }
    if (labelItem)
    {
        const QSize label = labelItem->minimumSize();
        size.setWidth(std::max(size.width(), label.width()));
        size.setHeight(size.height() + label.height() + spacing());
    }
    const QMargins margins = contentsMargins();
    return QSize(size.width() + margins.left() + margins.right(), size.height() + margins.top() + margins.bottom());
}

void cLabeledComponentLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QLayoutItem* labelItem = Item(kLabel);
    QLayoutItem* componentItem = Item(kComponent);
    const QSize component = componentItem ? NonNegativeOrMinusOne(componentItem->sizeHint()) : QSize(-1, -1);
    const QSize label = labelItem ? NonNegativeOrMinusOne(labelItem->minimumSize()) : QSize(-1, -1);
    const QMargins margins = contentsMargins();
    const int x0 = rect.x() + margins.left();
    const int y0 = rect.y() + margins.top();
    const int width = rect.width() - margins.left() - margins.right();
    const int height = rect.height() - margins.top() - margins.bottom();

    if (labelItem)
    {
        // Centred while there is room, otherwise flush left: a label 40 wide in a width of 100
        // starts at 30, one 120 wide starts at 0.
        const int dx = width > label.width() ? (width - label.width()) / 2 : 0;
        const int dy = mLabelPosition == LABEL_BELOW ? height - label.height() : 0;
        labelItem->setGeometry(QRect(x0 + dx, y0 + dy, label.width(), label.height()));
    }
    if (componentItem)
    {
        int reserved = 0;
        int offset = 0;
        if (labelItem)
        {
            // The label's height and the spacing are kept free whichever side the label is on;
            // only a label on top also moves the component down.
            reserved = label.height() + spacing();
            offset = mLabelPosition == LABEL_BELOW ? 0 : reserved;
        }
        int componentWidth = component.width();
        int componentHeight = component.height();
        const Qt::Orientations expanding = componentItem->expandingDirections();
        if (expanding & Qt::Vertical)
        {
            // The component grows into what the label leaves but is not squeezed below its hint:
            // with a height of 100, 14 reserved and a hint of 20 it becomes 86 high.
            componentHeight = std::max(componentHeight, height - reserved);
            if (expanding & Qt::Horizontal)
            {
                componentWidth = std::max(componentWidth, width);
            }
        }
        else if (expanding & Qt::Horizontal)
        {
            componentWidth = std::max(componentWidth, width);
        }
        const int dx = width > componentWidth ? (width - componentWidth) / 2 : 0;
        componentItem->setGeometry(QRect(x0 + dx, y0 + offset, componentWidth, componentHeight));
    }
}

cLabeledComponent::cLabeledComponent(QWidget* parent)
    : QWidget(parent)
{
}

cLabeledComponent::cLabeledComponent(const QString& text, const sTextStyle* style, QWidget* component,
                                     QWidget* parent)
    : QWidget(parent)
{
    Setup(text, style, component, kDefaultSpacing, cLabeledComponentLayout::LABEL_ABOVE);
}

cLabeledComponent::cLabeledComponent(QWidget* label, QWidget* component, QWidget* parent)
    : QWidget(parent)
{
    Setup(label, component, kDefaultSpacing, cLabeledComponentLayout::LABEL_ABOVE);
}

cTextDisplay* cLabeledComponent::Setup(const QString& text, const sTextStyle* style, QWidget* component,
                                       int spacing, int labelPosition)
{
    if (objectName().isEmpty())
    {
        // This has to come before the other Setup, which builds the label's object name from the
        // widget's.
        setObjectName(text);
    }
    auto* label = new cTextDisplay(text, style, this);
    Setup(label, component, spacing, labelPosition);
    return label;
}

QWidget* cLabeledComponent::Setup(QWidget* label, QWidget* component, int spacing, int labelPosition)
{
    if (label)
    {
        label->setObjectName(objectName() + " Label");
    }
    // Qt does not replace a layout that is already installed, so the old one must go before
    // setLayout. Its items go with it, but the widgets they wrapped stay alive.
    delete layout();
    auto* labeledLayout = new cLabeledComponentLayout(spacing, labelPosition, nullptr);
    labeledLayout->SetLabel(label);
    labeledLayout->SetComponent(component);
    setLayout(labeledLayout);
    return label;
}

void cLabeledComponent::paintEvent(QPaintEvent* event)
{
    (void)event;
}
