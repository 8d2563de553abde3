#pragma once

#include "Common/Shared/TextStyles.h"

#include "Oru-Core/Components/Controls/ItemPairLayout.h"

#include <QString>
#include <QWidget>

class cTextDisplay;

// The layout of a labelled component: a label and a component stacked, both centred horizontally; the component
// grows in the directions it expands in. Label position 0 puts the label on top and the component below it,
// 1 the component on top and the label at the bottom; 2 places as 0 (both at the top, the label above the
// component), the placement the forms ask for when they wrap a placeholder.
class cLabeledComponentLayout : public cItemPairLayout
{
    Q_OBJECT

public:
    enum eLabelPosition
    {
        LABEL_ABOVE = 0,
        LABEL_BELOW = 1,
        LABEL_AT_TOP = 2,
    };

    cLabeledComponentLayout(int spacing, int labelPosition, QWidget* parent);

    void SetLabel(QWidget* label);
    void SetComponent(QWidget* component);

    // A new component item (the current one is deleted).
    void addItem(QLayoutItem* item) override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    static constexpr int kLabel = 0;
    static constexpr int kComponent = 1;

    int mLabelPosition;
};

// A widget pairing a label (normally a text display) with any component widget; it paints nothing itself.
// Forms place an empty one and fill it with Setup, or construct it with a label text directly.
class cLabeledComponent : public QWidget
{
    Q_OBJECT

public:
    explicit cLabeledComponent(QWidget* parent);
    cLabeledComponent(const QString& text, const sTextStyle* style, QWidget* component, QWidget* parent);
    cLabeledComponent(QWidget* label, QWidget* component, QWidget* parent);

    // Names the widget after the text when it has no name yet, creates a text display with the text and the style
    // as the label, then lays out the label and the component. Returns the label.
    cTextDisplay* Setup(const QString& text, const sTextStyle* style, QWidget* component, int spacing,
                        int labelPosition);
    // The label is named after the widget with " Label" appended; a new layout takes the label and the component.
    QWidget* Setup(QWidget* label, QWidget* component, int spacing, int labelPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
};
