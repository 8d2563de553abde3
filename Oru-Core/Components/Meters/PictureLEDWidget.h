#pragma once

#include "Oru-Core/Components/Meters/MeterWidgetBase.h"

#include <QPixmap>
#include <QWidget>

#include <atomic>

// What the picture lamps (the multi-state LED, the pulsing LED) share: fed like a meter, the level picks one of the
// lamp's prepared pictures, and a repaint is asked for only when the pick changes (or, after a resize, always). The
// level and the link state are atomic (the value arrives on the dispatch thread); an unlinked lamp shows picture 0.
// The lamp keeps its pictures and its pick.
class cPictureLEDWidget : public QWidget, public cMeterWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(int MeterLevel READ GetMeterLevel)

public:
    // restLevel: the level held before the first value.
    cPictureLEDWidget(QWidget* parent, GAIN restLevel);
    ~cPictureLEDWidget() override;

    void NewMeterValue(GAIN level) override;

    int GetMeterLevel() const { return mMeterLevel.load(); }
    bool IsUnlinked() const { return mUnlinked.load(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Picks the picture for the level held; force asks for the repaint even when the pick stays.
    virtual void ChoosePicture(bool force) = 0;
    // An unlink's rest: the first picture and the level that goes with it.
    virtual void Rest() = 0;
    // The picture to draw; null until the lamp has its pictures.
    virtual const QPixmap* ShownPicture() const = 0;

    // Set up once it has its pictures.
    bool IsMeterSetUp() const override { return ShownPicture() != nullptr; }
    void LinkChanged(bool unlinked) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    std::atomic<GAIN> mMeterLevel;

private:
    std::atomic<bool> mUnlinked{true};
};
