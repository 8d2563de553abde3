/*
 * Stacks a label above or below one component, and offers a widget that builds itself around such
 * a pair. Setup makes a fresh layout, hands it both widgets and installs it; from then on Qt asks
 * the layout for its size and passes it the rectangle to fill. The label keeps its minimum size,
 * while the component starts from its size hint and grows only in the directions it expands in.
 */
#include "Oru-Core/Components/LabeledComponent.h"

#include "Oru-Core/Components/TextDisplay.h"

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
    : QLayout(parent)
    , mLabelPosition(labelPosition)
{
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

cLabeledComponentLayout::~cLabeledComponentLayout()
{
    // The layout owns the two items but not the widgets in them; deleting a QWidgetItem leaves its
    // widget alive.
    delete mLabelItem;
    delete mComponentItem;
}

void cLabeledComponentLayout::SetLabel(QWidget* label)
{
    delete mLabelItem;
    // Cleared at once, so a null label leaves the layout without one and not with a dangling
    // pointer.
    mLabelItem = nullptr;
    if (label)
    {
        addChildWidget(label);
        mLabelItem = new QWidgetItem(label);
    }
    invalidate();
}

void cLabeledComponentLayout::SetComponent(QWidget* component)
{
    // Unlike SetLabel, a null here changes nothing and an earlier component stays.
    if (component)
    {
        addChildWidget(component);
        addItem(new QWidgetItem(component));
    }
}

void cLabeledComponentLayout::addItem(QLayoutItem* item)
{
    // There is a single component slot, so a new item replaces the old one. QLayout::addWidget
    // ends here as well and therefore sets the component, not the label.
    delete mComponentItem;
    mComponentItem = item;
    invalidate();
}

Qt::Orientations cLabeledComponentLayout::expandingDirections() const
{
    // The layout asks for no extra space even if its component expands; the component only fills
    // what the parent hands out anyway.
    return {};
}

QSize cLabeledComponentLayout::minimumSize() const
{
    QSize size(-1, -1);
    if (mComponentItem)
    {
        // The component's hint counts as its minimum, so the layout never offers to squeeze it
        // below that.
        size = NonNegativeOrMinusOne(mComponentItem->sizeHint());
    }
    if (mLabelItem)
    {
        const QSize label = mLabelItem->minimumSize();
        size.setWidth(std::max(size.width(), label.width()));
        // A 40 by 10 label with a 100 by 30 component and spacing 2 needs 100 by 42, plus margins.
        size.setHeight(size.height() + label.height() + spacing());
    }
    const QMargins margins = contentsMargins();
    return QSize(size.width() + margins.left() + margins.right(), size.height() + margins.top() + margins.bottom());
}

QSize cLabeledComponentLayout::sizeHint() const
{
    return minimumSize();
}

void cLabeledComponentLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QSize component = mComponentItem ? NonNegativeOrMinusOne(mComponentItem->sizeHint()) : QSize(-1, -1);
    const QSize label = mLabelItem ? NonNegativeOrMinusOne(mLabelItem->minimumSize()) : QSize(-1, -1);
    const QMargins margins = contentsMargins();
    const int x0 = rect.x() + margins.left();
    const int y0 = rect.y() + margins.top();
    const int width = rect.width() - margins.left() - margins.right();
    const int height = rect.height() - margins.top() - margins.bottom();

    if (mLabelItem)
    {
        // Centred when there is room: a 40 wide label in a width of 120 starts at 40. A label
        // wider than the space starts at the left edge and runs over on the right.
        const int dx = width > label.width() ? (width - label.width()) / 2 : 0;
        const int dy = mLabelPosition == LABEL_BELOW ? height - label.height() : 0;
        mLabelItem->setGeometry(QRect(x0 + dx, y0 + dy, label.width(), label.height()));
    }
    if (mComponentItem)
    {
        int reserved = 0;
        int offset = 0;
        if (mLabelItem)
        {
            // The strip is reserved wherever the label sits, but the component moves down only for
            // a label above it.
            reserved = label.height() + spacing();
            offset = mLabelPosition == LABEL_ABOVE ? reserved : 0;
        }
        int componentWidth = component.width();
        int componentHeight = component.height();
        const Qt::Orientations expanding = mComponentItem->expandingDirections();
        if (expanding & Qt::Vertical)
        {
            // In a height of 60 with 12 reserved, a component 30 high grows to 48. The maximum
            // keeps it at its hint when space is short.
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
        // Worked out after the widening, so a component that fills the width gets no offset.
        const int dx = width > componentWidth ? (width - componentWidth) / 2 : 0;
        mComponentItem->setGeometry(QRect(x0 + dx, y0 + offset, componentWidth, componentHeight));
    }
}

QLayoutItem* cLabeledComponentLayout::itemAt(int index) const
{
    switch (index)
    {
    case 0:
        return mLabelItem;
    case 1:
        return mComponentItem;
    default:
        return nullptr;
    }
}

QLayoutItem* cLabeledComponentLayout::takeAt(int index)
{
    QLayoutItem* item = nullptr;
    switch (index)
    {
    case 0:
        // The swap empties the slot and passes the item to the caller, who then owns it, as Qt
        // expects of takeAt.
        std::swap(item, mLabelItem);
        break;
    case 1:
        std::swap(item, mComponentItem);
        break;
    default:
        break;
    }
    return item;
}

int cLabeledComponentLayout::count() const
{
    return (mLabelItem ? 1 : 0) + (mComponentItem ? 1 : 0);
}

// Has no layout until Setup is called.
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
    // Named before the inner Setup, which derives the label's name from it: the text "Volume"
    // gives "Volume Label". A name set earlier is kept.
    if (objectName().isEmpty())
    {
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
    // Qt refuses a second layout on a widget, so the old one goes first to let Setup run again.
    // Its label and component are not deleted with it.
    delete layout();
    auto* labeledLayout = new cLabeledComponentLayout(spacing, labelPosition, nullptr);
    labeledLayout->SetLabel(label);
    labeledLayout->SetComponent(component);
    setLayout(labeledLayout);
    return label;
}

// The widget draws nothing of its own; its children are still painted by Qt.
void cLabeledComponent::paintEvent(QPaintEvent* event)
{
    (void)event;
}
