#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>

class QImage;

// The on-screen indicator lamp: a round LED with an optional caption above it, painted from a pair of generated
// pixmaps (off, on), from a pair of caller's images, or, in text mode, as a caption box drawn only while lit.
// The state may be set from the dispatch thread (through an LED driver): the state, mask and inverted flag are
// single atomic words and the repaint reaches the GUI thread through the deferred redraw. Everything else runs
// on the GUI thread.
class cLEDWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLabelSize = 16; // at most 15 characters and a terminating zero

    explicit cLEDWidget(QWidget* parent = nullptr);
    ~cLEDWidget() override;

    // A longer label is cut to its first 15 characters.
    void SetLabel(const char* label, bool visible);
    void SetLabelVisible(bool visible);
    void SetColour(const QColor& colour);
    // images: the off and the on image (not owned; null goes back to the generated LED). With resize the widget
    // takes the off image's size, fixed.
    void SetImage(const QImage* images, bool resize);
    // Text mode: the caption box in the font with the text, lit only; no redraw is requested.
    void SetText(const QFont& font, const QString& text);
    void SetMask(UBYTE mask);
    // Takes effect at the next SetLED.
    void SetInverted(bool inverted);

    bool GetState() const { return mState.load(); }
    const char* GetLabel() const { return mLabel; }
    bool IsLabelVisible() const { return mLabelVisible; }
    const QColor& GetColour() const { return mColour; }
    UBYTE GetMask() const { return mMask.load(); }
    bool IsInverted() const { return mInverted.load(); }
    bool IsTextMode() const { return mTextMode; }
    // The generated (or image) pixmaps; null before the first build.
    const QPixmap* GetOffPixmap() const { return mPixmaps ? &mPixmaps->mOff : nullptr; }
    const QPixmap* GetOnPixmap() const { return mPixmaps ? &mPixmaps->mOn : nullptr; }
    // The height of the caption drawn above the circle in the last build (0 when none).
    int GetCaptionHeight() const { return mCaptionHeight; }

signals:
    // The destructor's first act: a binding deletes the widget's driver while the widget is whole.
    void AboutToBeDeleted();
    void StateChanged();
    void RequestPixmapUpdate();

public slots:
    void CreateLED();
    void SetLED(UBYTE NewState);
    void SetLED(bool NewState);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:

    struct sPixmapPair
    {
        QPixmap mOff;
        QPixmap mOn;
    };

    void CreateFromImages(sPixmapPair& pair) const;
    void CreateGenerated(sPixmapPair& pair);

    std::unique_ptr<sPixmapPair> mPixmaps;
    const QImage* mImages = nullptr;
    char mLabel[kLabelSize] = "TITLE";
    int mLabelPointSize = 8;
    bool mLabelVisible = false;
    QColor mColour{0, 255, 0};
    std::atomic<bool> mState{false};
    std::atomic<bool> mInverted{false};
    bool mTextMode = false;
    QFont mTextFont;
    QString mText;
    std::atomic<UBYTE> mMask{0};
    int mCaptionHeight = 0;
};
