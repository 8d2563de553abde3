#pragma once

#include <QPixmap>

class cFaderWidget;

// The pictures a fader paints itself from: an optional background drawn first, the track drawn over the whole
// widget (around the cap when the clip flag is set) and the cap. This plain set asks the graphics factory for the
// generic track and cap; derived sets make their own. The fader that takes a set becomes its owner and deletes it.
class cFaderImageData
{
public:
    cFaderImageData() = default;
    virtual ~cFaderImageData() = default;

    cFaderImageData(const cFaderImageData&) = delete;
    cFaderImageData& operator=(const cFaderImageData&) = delete;

    // Called when the owner is resized; nothing in this set.
    virtual void WidgetResized() {}
    // Makes the cap: the factory's cap of the owner's width, cap height and cap state.
    virtual void CreateFader();
    // Makes the track: the factory's default track of the owner's size, plain while not shown attached.
    virtual void CreateBackground();

    void SetOwner(cFaderWidget* owner) { mOwner = owner; }
    cFaderWidget* GetOwner() const { return mOwner; }

    const QPixmap& GetBackground() const { return mBackground; }
    const QPixmap& GetTrack() const { return mTrack; }
    const QPixmap& GetCap() const { return mCap; }
    bool IsTrackClippedAroundCap() const { return mClipTrackAroundCap; }

protected:
    // The owner, or null after logging that there is none.
    cFaderWidget* CheckedOwner() const;
    // The factory's plain flag: 0 while the owner is shown attached to the touch-and-turn control, else 1.
    int PlainFlag() const;

    QPixmap mBackground;
    QPixmap mTrack;
    QPixmap mCap;
    bool mClipTrackAroundCap = false;

private:
    cFaderWidget* mOwner = nullptr;
};
