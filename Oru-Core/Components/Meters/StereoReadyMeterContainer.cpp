/*
 * Lays out two bar meters and passes calls on to them. Setup names both and puts the container in
 * mono; SetStereo then switches the left meter's mode and the right one's visibility, and unlinks
 * both unless the latest link call asked to keep the links. Settings go through ForBoth, so a
 * hidden right meter stays in step with the left.
 */
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"

#include "Oru-Core/Components/Meters/MeterWidget.h"

#include <QHBoxLayout>
#include <QPainter>

#include <string>

// The meters and the layout are children of the container, so Qt deletes them with it.
cStereoReadyMeterContainer::cStereoReadyMeterContainer(QWidget* parent)
    : QWidget(parent)
    , mLeftMeter(new cMeterWidget(this))
    , mRightMeter(new cMeterWidget(this))
    , mLayout(new QHBoxLayout(this))
{
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(Spacing());
    mLayout->addWidget(mLeftMeter, 0);
    mLayout->addWidget(mRightMeter, 0);
}

template <typename Operation>
void cStereoReadyMeterContainer::ForBoth(Operation operation)
{
    operation(*mLeftMeter);
    operation(*mRightMeter);
}

void cStereoReadyMeterContainer::Setup(const char* prefix, GAIN bottom, GAIN top, GAIN attack, GAIN release)
{
    const std::string base(prefix ? prefix : "");
    mLeftMeter->Setup((base + "L-M Ch").c_str(), bottom, top, 0, nullptr, attack, release);
    mRightMeter->Setup((base + "R Ch").c_str(), bottom, top, 0, nullptr, attack, release);
    // Set once, as SetStereo changes the mode of the left meter only.
    mRightMeter->SetStereo(cMeterWidget::STEREO_RIGHT);
    // Starts from stereo so that SetStereo(false) sees a change; otherwise it would return early
    // and leave the right meter visible.
    mStereo = true;
    SetStereo(false);
}

void cStereoReadyMeterContainer::SetStereo(bool stereo)
{
    if (stereo == mStereo)
    {
        return;
    }
    mStereo = stereo;
    if (stereo)
    {
        mLeftMeter->SetStereo(cMeterWidget::STEREO_LEFT);
        mRightMeter->show();
        mLeftMeter->updateGeometry();
    }
    else
    {
        mLeftMeter->SetStereo(cMeterWidget::MONO);
        mRightMeter->hide();
    }
    if (!mKeepLinksOnStereoChange)
    {
        UnlinkMeters();
    }
    updateGeometry();
}

void cStereoReadyMeterContainer::LinkToMeterPoint(const sMeterPoint& point, UBYTE unlink, bool keepLinks)
{
    mKeepLinksOnStereoChange = keepLinks;
    mLeftMeter->LinkToMeterPoint(point, unlink);
    // In mono the right meter keeps whatever link it had. SetStereo does not link it either, so
    // this must be called again after a change to stereo.
    if (!mStereo)
    {
        return;
    }
    const sMeterPoint right = point.GetRHSMeterPoint();
    // Without a right-hand point the right meter is unlinked, so that it does not go on following
    // an earlier one.
    if (right.mType == METER_NONE)
    {
        mRightMeter->Unlink();
    }
    else
    {
        mRightMeter->LinkToMeterPoint(right, unlink);
    }
}

void cStereoReadyMeterContainer::LinkToMeteringRepeater(UWORD leftPoint, UWORD rightPoint, UBYTE unlink,
                                                        bool keepLinks)
{
    // Unlike LinkToMeterPoint, this links the right meter in mono too; with keepLinks, a later
    // change to stereo shows it already linked.
    mKeepLinksOnStereoChange = keepLinks;
    mLeftMeter->LinkToMeteringRepeater(leftPoint, unlink);
    mRightMeter->LinkToMeteringRepeater(rightPoint, unlink);
}

void cStereoReadyMeterContainer::Link(const char* object, UWORD leftParameter, UWORD rightParameter, UBYTE unlink,
                                      bool keepLinks)
{
    mKeepLinksOnStereoChange = keepLinks;
    mLeftMeter->Link(object, leftParameter, unlink);
    mRightMeter->Link(object, rightParameter, unlink);
}

void cStereoReadyMeterContainer::UnlinkMeters()
{
    ForBoth([](cMeterWidget& meter) { meter.Unlink(); });
}

void cStereoReadyMeterContainer::ResetLevels()
{
    ForBoth([](cMeterWidget& meter) { meter.ResetLevel(); });
}

void cStereoReadyMeterContainer::ResetLevelsAndRedraw()
{
    ForBoth([](cMeterWidget& meter) { meter.ResetLevelAndRedraw(); });
}

void cStereoReadyMeterContainer::SetAttack(GAIN attack)
{
    ForBoth([attack](cMeterWidget& meter) { meter.SetAttack(attack); });
}

void cStereoReadyMeterContainer::SetRelease(GAIN release)
{
    ForBoth([release](cMeterWidget& meter) { meter.SetRelease(release); });
}

void cStereoReadyMeterContainer::SetSteppedScale(UBYTE steps, const GAIN* thresholds)
{
    ForBoth([steps, thresholds](cMeterWidget& meter) { meter.SetSteppedScale(steps, thresholds, 0); });
}

void cStereoReadyMeterContainer::HideScale(bool hide)
{
    ForBoth([hide](cMeterWidget& meter) { meter.HideScale(hide); });
}

void cStereoReadyMeterContainer::ShowScaleNumbers(bool show)
{
    ForBoth([show](cMeterWidget& meter) { meter.ShowScaleNumbers(show); });
}

void cStereoReadyMeterContainer::SetActive(bool active)
{
    ForBoth([active](cMeterWidget& meter) { meter.SetActive(active); });
}

void cStereoReadyMeterContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateGeometry();
    // A resize can turn an even width odd, and the gap must follow: 200 gives 2, 201 gives 1.
    mLayout->setSpacing(Spacing());
}

void cStereoReadyMeterContainer::paintEvent(QPaintEvent* event)
{
    (void)event;
    if (!mStereo)
    {
        return;
    }
    QPainter painter(this);
    // The pen is as wide as the gap: at a width of 200 the line covers columns 99 and 100, at 201
    // only column 100.
    QPen pen(Qt::black, width() % 2 == 0 ? 2 : 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.drawLine(width() / 2, 0, width() / 2, height());
}
