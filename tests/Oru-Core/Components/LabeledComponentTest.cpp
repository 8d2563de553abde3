/*
 * Checks how a label and a component share the space of their holder, how the two are named, and
 * what remains when the label is destroyed. Setup hands both widgets to the holder's layout. The
 * geometry tests then call setGeometry on that layout directly, so the places can be read without
 * showing the holder.
 */
#include "Oru-Core/Components/Controls/LabeledComponent.h"

#include "ComponentsTestSupport.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

namespace
{
// The fixed size is both minimum and maximum, so the layout cannot stretch the widget and has to
// place it within the spare room.
QWidget* FixedWidget(int width, int height, QWidget* parent = nullptr)
{
    auto* widget = new QWidget(parent);
    widget->setFixedSize(width, height);
    return widget;
}
} // namespace

using LabeledComponent = cComponentsTest;

TEST_F(LabeledComponent, PlacesLabelAndComponentByPosition)
{
    struct sCase
    {
        // Position 0 puts the label on top and the component at 16 + 2 = 18. Position 1 puts the
        // component on top and the label at the bottom edge, 100 - 16 = 84, not right under the
        // component. Position 2 gives the same places as 0.
        int mPosition;
        QRect mLabel;
        QRect mComponent;
    };
    // A 60 x 60 component and a 30 x 16 label, spacing 2, in 100 x 100.
    const sCase cases[] = {
        {0, QRect(35, 0, 30, 16), QRect(20, 18, 60, 60)},
        {1, QRect(35, 84, 30, 16), QRect(20, 0, 60, 60)},
        {2, QRect(35, 0, 30, 16), QRect(20, 18, 60, 60)},
    };
    for (const sCase& c : cases)
    {
        cLabeledComponent holder(nullptr);
        QWidget* label = FixedWidget(30, 16);
        QWidget* component = FixedWidget(60, 60);
        holder.Setup(label, component, 2, c.mPosition);
        holder.resize(100, 100);
        holder.layout()->setGeometry(QRect(0, 0, 100, 100));
        EXPECT_EQ(label->geometry(), c.mLabel) << c.mPosition;
        EXPECT_EQ(component->geometry(), c.mComponent) << c.mPosition;
        // The wider of the two, 60, by the sum of the heights and the spacing, 16 + 2 + 60 = 78,
        // whatever the position.
        EXPECT_EQ(holder.layout()->minimumSize(), QSize(60, 78)) << c.mPosition;
    }
}

TEST_F(LabeledComponent, AnExpandingComponentFillsWhatTheLabelLeaves)
{
    cLabeledComponent holder(nullptr);
    QWidget* label = FixedWidget(30, 16);
    auto* component = new QWidget;
    component->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    holder.Setup(label, component, 2, 0);
    holder.layout()->setGeometry(QRect(0, 0, 100, 100));
    // The height left is 100 - 16 - 2 = 82.
    EXPECT_EQ(component->geometry(), QRect(0, 18, 100, 82));
}

TEST_F(LabeledComponent, IsNamedAfterItsTextAndSoIsItsLabel)
{
    QWidget* component = FixedWidget(60, 60);
    cLabeledComponent holder("Threshold", SharedTextStyle(TEXT_STYLE_DEFAULT_LABEL), component, nullptr);
    EXPECT_EQ(holder.objectName(), "Threshold");
    auto* label = holder.findChild<cTextDisplay*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->objectName(), "Threshold Label");
    EXPECT_EQ(label->GetText(), "Threshold");
    EXPECT_EQ(component->parentWidget(), &holder);

    cLabeledComponent named(nullptr);
    named.setObjectName("mGain");
    // An object name set before Setup wins over the text: the label becomes "mGain Label", not
    // "Gain Label".
    EXPECT_EQ(named.Setup("Gain", nullptr, FixedWidget(10, 10), 0, 2)->objectName(), "mGain Label");
}

TEST_F(LabeledComponent, DeletingTheLabelKeepsTheComponent)
{
    cLabeledComponent holder(nullptr);
    QWidget* label = FixedWidget(30, 16);
    QWidget* component = FixedWidget(60, 60);
    holder.Setup(label, component, 2, 0);
    delete label;
    ASSERT_EQ(holder.layout()->count(), 1);
    // Index 0 stays the label's place and index 1 the component's, although the count is now 1. A
    // walk over the items must not take the null at 0 for the end.
    EXPECT_EQ(holder.layout()->itemAt(0), nullptr);
    EXPECT_EQ(holder.layout()->itemAt(1)->widget(), component);
    holder.layout()->setGeometry(QRect(0, 0, 100, 100));
    // The spacing goes with the label: the component moves up to 0, not to 2.
    EXPECT_EQ(component->geometry(), QRect(20, 0, 60, 60));
}
