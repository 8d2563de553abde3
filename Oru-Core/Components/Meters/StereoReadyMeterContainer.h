#pragma once

#include "Common/Shared/MeterPoint.h"

#include <QWidget>

class QHBoxLayout;
class cMeterWidget;

// The meter of a channel that may be mono or the left half of a stereo pair: two bar meters side by side. In mono
// the first fills the container and the second is hidden; in stereo both show as the halves of one framed meter
// with a black dividing line. Linking to a meter point links the first meter to it and, in stereo, the second to
// the matching right-hand point. Unless the owner asks to keep the links, a change between mono and stereo
// unlinks both meters. GUI thread.
class cStereoReadyMeterContainer : public QWidget
{
public:
    explicit cStereoReadyMeterContainer(QWidget* parent = nullptr);

    // Meter names: the prefix and "L-M Ch", the prefix and "R Ch"; style 0, no images.
    void Setup(const char* prefix, GAIN bottom, GAIN top, GAIN attack, GAIN release);
    void SetStereo(bool stereo);
    void LinkToMeterPoint(const sMeterPoint& point, UBYTE unlink, bool keepLinks);
    void LinkToMeteringRepeater(UWORD leftPoint, UWORD rightPoint, UBYTE unlink, bool keepLinks);
    void Link(const char* object, UWORD leftParameter, UWORD rightParameter, UBYTE unlink, bool keepLinks);

    void UnlinkMeters();
    void ResetLevels();
    void ResetLevelsAndRedraw();
    void SetAttack(GAIN attack);
    void SetRelease(GAIN release);
    void SetSteppedScale(UBYTE steps, const GAIN* thresholds);
    void HideScale(bool hide);
    void ShowScaleNumbers(bool show);
    void SetActive(bool active);

    bool IsStereo() const { return mStereo; }
    bool KeepsLinksOnStereoChange() const { return mKeepLinksOnStereoChange; }
    cMeterWidget* GetLeftMeter() const { return mLeftMeter; }
    cMeterWidget* GetRightMeter() const { return mRightMeter; }
    QHBoxLayout* GetLayout() const { return mLayout; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // 2 for an even width, 1 for an odd one, so that the divider fits the gap.
    int Spacing() const { return 2 - width() % 2; }
    template <typename Operation>
    void ForBoth(Operation operation);

    cMeterWidget* mLeftMeter;
    cMeterWidget* mRightMeter;
    bool mStereo = false;
    bool mKeepLinksOnStereoChange = false;
    QHBoxLayout* mLayout;
};
