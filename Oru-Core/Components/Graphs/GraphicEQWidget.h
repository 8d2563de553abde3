#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Graphs/GraphicEQWidgetBase.h"
#include "Oru-Core/Components/Pictures/FaderStyle.h"

#include <QByteArray>
#include <QPixmap>
#include <QVector>
#include <QWidget>

#include <atomic>

class QHBoxLayout;
class cExternalControllerInterface;
class cFaderWidget;
class cTextDisplay;
class cUserControlDriverWrapper;
struct sTextStyle;

// The bank of graphic-EQ band faders: one fader per band, each bound through its own linear driver to a band gain
// of +-12 dB (wire gains 0x7400 to 0x8C00), with an optional row of frequency labels under the faders, a dB scale
// beside and between them and a background in the look of the EQ type (fader style 0 to 14). The widget's own
// graphic-EQ driver carries the bypass state, which takes the marker off the styled caps. The scale and the
// background are cached pixmaps, rebuilt when the style or the size changes. GUI thread, but SetBypassed (dispatch
// thread), which only stores the faders' display state.
class cGraphicEQWidget : public QWidget, public cGraphicEQWidgetBase
{
    Q_OBJECT

public:
    static constexpr UWORD kMinimumGain = 0x7400;
    static constexpr UWORD kMaximumGain = 0x8C00;
    static constexpr eFaderStyle kNoStyle = static_cast<eFaderStyle>(15);

    explicit cGraphicEQWidget(QWidget* parent = nullptr);
    ~cGraphicEQWidget() override;

    // Once: the faders and their drivers "<name> Fader 01" .. (the manager attaches the touch-and-turn encoder;
    // null: none), the labels when asked for, the style and the widget's driver named <name>.
    void Setup(const char* name, UBYTE bands, eFaderStyle style, bool withLabels,
               cExternalControllerInterface* manager = nullptr);
    void SetStyle(eFaderStyle style);
    void SetBypassed(bool bypassed) override;
    void SetWidgetName(const char* name) override;
    // The name of a band fader's driver, null before Setup or out of range.
    const char* GetBandFaderNetObjectName(UBYTE band) const;

    bool IsSetUp() const { return mSetUp; }
    UBYTE GetNumberOfBands() const { return mBands; }
    eFaderStyle GetStyle() const { return mStyle; }
    bool IsBypassed() const { return mBypassed.load(); }
    UWORD GetFaderRowWidth() const { return mFaderRowWidth; }
    UWORD GetCapHeight() const { return mCapHeight; }
    cFaderWidget* GetFader(int band) const { return band >= 0 && band < mFaders.size() ? mFaders.at(band) : nullptr; }
    cTextDisplay* GetLabel(int band) const { return band >= 0 && band < mLabels.size() ? mLabels.at(band) : nullptr; }
    cUserControlDriverWrapper* GetFaderDriver(int band) const
    {
        return band >= 0 && band < mDrivers.size() ? mDrivers.at(band) : nullptr;
    }
    const sTextStyle* GetLabelStyle() const { return mLabelStyle; }
    const sTextStyle* GetHighlightedLabelStyle() const { return mHighlightedLabelStyle; }
    // The width reserved beside the faders for the scale labels.
    int ReservedWidth() const;

public slots:
    void FaderConnectedToExternalControlChanged(int band);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LayOut();
    void RebuildScale();
    void RebuildBackground();
    // The y of a wire gain on the first fader's travel.
    int MarkY(UWORD gain) const;

    bool mSetUp = false;
    UBYTE mBands = 0;
    bool mScaleDirty = true;
    QPixmap mScale;
    bool mBackgroundDirty = true;
    QPixmap mBackground;
    QHBoxLayout* mLayout = nullptr;
    QVector<cFaderWidget*> mFaders;
    QVector<cUserControlDriverWrapper*> mDrivers;
    QVector<QByteArray> mDriverNames;
    QVector<cTextDisplay*> mLabels;
    UWORD mFaderRowWidth = 0;
    UWORD mCapHeight = 0;
    // Set by the driver on the dispatch thread.
    std::atomic<bool> mBypassed{true};
    bool mWithLabels = false;
    eFaderStyle mStyle = kNoStyle;
    const sTextStyle* mLabelStyle = nullptr;
    const sTextStyle* mHighlightedLabelStyle = nullptr;
};
