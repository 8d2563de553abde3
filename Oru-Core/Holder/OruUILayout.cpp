/*
 * Places labelled components and pairs of text displays: CreateLabeledComponent puts a new
 * component where the placeholder stands, and LayoutTwinTextDisplays forwards to cTwinTextLayout.
 */
#include "Oru-Core/Components/Services/OruUIUtility.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/TwinTextLayout.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

cTextDisplay* cOruUIUtility::CreateLabeledComponent(QWidget* placeholder, const QString& labelText,
                                                    const QSize& componentSize, const sTextStyle* style)
{
    if (!placeholder)
    {
        LOG_ERROR("CreateLabeledComponent: no placeholder for label \"%s\"", labelText.toLatin1().constData());
        return nullptr;
    }
    auto* component = new cLabeledComponent(placeholder->parentWidget());
    // Copied before the placeholder may be resized below, so the component covers the area the
    // placeholder had on entry.
    component->setGeometry(placeholder->geometry());
    // A default-constructed QSize is invalid and leaves the placeholder's size alone; 0 by 0
    // counts as valid.
    if (componentSize.isValid())
    {
        placeholder->setFixedSize(componentSize);
    }
    return component->Setup(labelText, style ? style : SharedTextStyle(TEXT_STYLE_DEFAULT_LABEL), placeholder, 0,
                            cLabeledComponentLayout::LABEL_AT_TOP);
}

void cOruUIUtility::LayoutTwinTextDisplays(const QRect& rect, cTextDisplay* first, cTextDisplay* second,
                                           eAlignment alignment)
{
    cTwinTextLayout::PlaceTextDisplays(rect, first, second, alignment);
}
