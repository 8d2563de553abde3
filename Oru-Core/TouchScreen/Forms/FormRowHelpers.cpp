#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"

#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"

#include <QImage>

QWidget* FormRow::MakePlainWidget(QWidget* parent, const sFormRow& row)
{
    Q_UNUSED(row);
    return new QWidget(parent);
}

QWidget* FormRow::MakeBackgroundImage(QWidget* parent, const sFormRow& row)
{
    Q_UNUSED(row);
    cImageManager::Instance();
    auto* image = new cImageWidget(parent);
    image->SetImage(QImage(QStringLiteral(":/Backgrounds/NoisyBackground.png")), cImageWidget::SCALE_NATURAL_SIZE);
    return image;
}
