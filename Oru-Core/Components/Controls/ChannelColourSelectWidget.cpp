/*
 * Builds eight two-state switches tied together by a radio group and turns the group's button
 * indexes into colour signals. A selection, by code or by touch, goes into the group, comes back
 * through one of the two index slots and leaves as a colour. LayOut paints the faces and hands
 * fresh image sets to the buttons, both at construction and on each resize, so every button must
 * exist before it runs.
 */
#include "Oru-Core/Components/Controls/ChannelColourSelectWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"

#include <QLinearGradient>
#include <QPainter>

cChannelColourSelectWidget::cChannelColourSelectWidget(QWidget* parent)
    : QWidget(parent)
    , mRadioGroup(new cRadioButtonContainer(this))
{
    // Buttons join the group in colour order, because the two slots cast the group's index
    // straight to a colour.
    for (int i = 0; i < kColours; ++i)
    {
        auto* button = new cSwitchWidget(this);
        button->setObjectName(QStringLiteral("Colour Button %1").arg(i));
        button->SetNumberOfStates(2);
        button->SetState(0);
        mRadioGroup->AddButton(button);
        mButtons[static_cast<size_t>(i)] = button;
    }
    connect(mRadioGroup, qOverload<UBYTE>(&cRadioButtonContainer::SelectedButtonChanged), this,
            &cChannelColourSelectWidget::RadioSelectionChanged);
    connect(mRadioGroup, qOverload<UBYTE>(&cRadioButtonContainer::UserButtonSelection), this,
            &cChannelColourSelectWidget::UserRadioSelection);
    LayOut();
}

cChannelColourSelectWidget::~cChannelColourSelectWidget()
{
    // The buttons go first, while the picture sets they paint from are still there.
    for (cSwitchWidget*& button : mButtons)
    {
        // Deleting a child takes it off this widget's child list, so QWidget's destructor does not
        // delete it again.
        delete button;
        button = nullptr;
    }
}

void cChannelColourSelectWidget::SetSelectedColour(eLCDBacklightColours colour)
{
    mRadioGroup->SetSelectedButtonIndex(static_cast<UBYTE>(colour));
}

void cChannelColourSelectWidget::SetButtonHeight(int height)
{
    // The 35 is the seven gaps of kGap between eight buttons. A height of 40 gives 355 by 40, the
    // size hint, and LayOut then gets (355 - 35) / 8 = 40 back as the button width.
    setFixedSize(kColours * height + 35, height);
}

QSize cChannelColourSelectWidget::sizeHint() const
{
    return QSize(355, 40);
}

QSize cChannelColourSelectWidget::minimumSizeHint() const
{
    return QSize(355, 40);
}

void cChannelColourSelectWidget::UserRadioSelection(UBYTE Index)
{
    if (Index >= kColours)
    {
        LOG_ERROR("Too many buttons");
        return;
    }
    emit UserColourSelection(static_cast<eLCDBacklightColours>(Index));
}

void cChannelColourSelectWidget::RadioSelectionChanged(UBYTE Index)
{
    if (Index >= kColours)
    {
        LOG_ERROR("Too many buttons");
        return;
    }
    emit ColourSelectionChanged(static_cast<eLCDBacklightColours>(Index));
}

void cChannelColourSelectWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void cChannelColourSelectWidget::LayOut()
{
    // Whole-pixel division: a width of 360 also gives 40, and the 5 pixels left over stay empty at
    // the right.
    mButtonWidth = (width() - 35) / kColours;
    mButtonHeight = height();
    // Below a width of 43 the division yields no whole pixel; the buttons then keep their previous
    // pictures and size.
    if (mButtonWidth <= 0 || mButtonHeight <= 0)
    {
        return;
    }
    for (int i = 0; i < kColours; ++i)
    {
        const size_t at = static_cast<size_t>(i);
        const QColor& colour = cOruUIUtility::GetBacklightQColor(static_cast<eLCDBacklightColours>(i));
        mUnselectedFaces[at] = DrawButtonFace(colour.darker(150), false);
        mSelectedFaces[at] = DrawButtonFace(colour, true);
        auto images = std::make_unique<cSwitchImages>(2);
        images->SetSize(mButtonWidth, mButtonHeight);
        images->SetPixmap(0, cSwitchImages::UP, mUnselectedFaces[at]);
        images->SetPixmap(1, cSwitchImages::UP, mSelectedFaces[at]);
        images->CreatePressedImages(0.95f);
        images->GenerateDisabledImages();
        mButtons[at]->SetImages(images.get());
        // The button already has the new set when this assignment destroys the old one, so the
        // order of these two steps matters.
        mImages[at] = std::move(images);
        mButtons[at]->setFixedSize(mButtonWidth, mButtonHeight);
        mButtons[at]->move(i * (mButtonWidth + kGap), 0);
    }
}

QPixmap cChannelColourSelectWidget::DrawButtonFace(const QColor& colour, bool selected) const
{
    QPixmap face(mButtonWidth, mButtonHeight);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    cDrawingUtility::SetRenderHints(&painter);
    QLinearGradient gradient(0, 0, mButtonWidth, mButtonHeight);
    // The selected face runs from dark at the top left to light at the bottom right, the other
    // face the opposite way.
    gradient.setColorAt(0, selected ? colour.darker(200) : colour.lighter(125));
    gradient.setColorAt(1, selected ? colour.lighter(125) : colour.darker(200));
    const int penWidth = selected ? 3 : 2;
    painter.setPen(QPen(selected ? QColor(191, 191, 191) : QColor(Qt::black), penWidth));
    painter.setBrush(gradient);
    // A pen is centred on its outline, so the rectangle is inset by half the pen. At 40 pixels
    // with pen 3 it spans 1.5 to 38.5 and the stroke just fills 0 to 40.
    const qreal half = penWidth / 2.0;
    painter.drawRoundedRect(QRectF(half, half, mButtonWidth - penWidth, mButtonHeight - penWidth), 5, 5);
    return face;
}
