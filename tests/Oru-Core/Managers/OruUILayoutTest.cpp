#include "Oru-Core/Components/Services/OruUIUtility.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "kit/LogCapture.h"

#include <QApplication>
#include <QLayout>

#include <gtest/gtest.h>

TEST(OruUILayout, CreateLabeledComponentTakesThePlaceholdersPlace)
{
    QWidget form;
    auto* placeholder = new QWidget(&form);
    placeholder->setGeometry(30, 40, 90, 60);
    cTextDisplay* label = cOruUIUtility::CreateLabeledComponent(placeholder, "Level", QSize(50, 20));
    ASSERT_NE(label, nullptr);
    auto* component = qobject_cast<cLabeledComponent*>(placeholder->parentWidget());
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->parentWidget(), &form);
    EXPECT_EQ(component->geometry(), QRect(30, 40, 90, 60));
    EXPECT_EQ(component->objectName(), "Level");
    EXPECT_EQ(label->objectName(), "Level Label");
    EXPECT_EQ(label->GetText(), "Level");
    EXPECT_EQ(label->GetStyle(), SharedTextStyle(TEXT_STYLE_DEFAULT_LABEL));
    EXPECT_EQ(placeholder->minimumSize(), QSize(50, 20));
    EXPECT_EQ(placeholder->maximumSize(), QSize(50, 20));

    // Both at the top, the label above the component, each centred, no spacing.
    component->layout()->setGeometry(component->rect());
    const QSize labelSize = label->minimumSizeHint();
    EXPECT_EQ(label->geometry(), QRect((90 - labelSize.width()) / 2, 0, labelSize.width(), labelSize.height()));
    EXPECT_EQ(placeholder->geometry(), QRect(20, labelSize.height(), 50, 20));
}

TEST(OruUILayout, CreateLabeledComponentKeepsTheSizeAndTakesTheStyleGiven)
{
    QWidget form;
    auto* placeholder = new QWidget(&form);
    placeholder->setObjectName("mPlaceholder");
    placeholder->setGeometry(0, 0, 40, 40);
    const sTextStyle* style = SharedTextStyle(TEXT_STYLE_ARIAL_9_WHITE);
    cTextDisplay* label = cOruUIUtility::CreateLabeledComponent(placeholder, "Pan", QSize(), style);
    EXPECT_EQ(label->GetStyle(), style);
    EXPECT_EQ(placeholder->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    cLogCapture log;
    EXPECT_EQ(cOruUIUtility::CreateLabeledComponent(nullptr, "Pan"), nullptr);
    EXPECT_EQ(log.Size(), 1u);
}
