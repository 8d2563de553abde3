#pragma once

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/DraggedUserControl.h"

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <memory>

class cTextDisplay;

// The touch read-out and slider in one: a box that shows the value and units texts of its bound parameter and
// changes the value when a finger drags across it (270 pixels for the whole range by default, one eighth with
// Ctrl). Layout 0 draws a styled background, layout 1 adds a thin value bar along the bottom edge, layout 2 is a
// compact translucent box. A press can toggle the touch-and-turn attachment instead. The position may be stored
// on the dispatch thread; the bar is redrawn on the GUI thread.
class cValueWidget : public cDraggedUserControl
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ GetText)

public:
    enum eLayout
    {
        LAYOUT_PLAIN = 0,
        LAYOUT_VALUE_BAR = 1,
        LAYOUT_COMPACT = 2,
    };
    // The bar in the connected look, and otherwise.
    static const QColor kConnectedColour;
    static const QColor kBarColour;

    explicit cValueWidget(QWidget* parent);
    cValueWidget(const sTextStyle* style, int layout, QWidget* parent);
    // Layout 0 with the three background images (normal, connected, disabled), not owned.
    cValueWidget(const sTextStyle* valueStyle, const sTextStyle* unitsStyle, const QImage* images, QWidget* parent);
    cValueWidget(const sTextStyle* valueStyle, const sTextStyle* unitsStyle, int layout, QWidget* parent);
    ~cValueWidget() override;

    cTextDisplay* GetTextDisplay() override;
    virtual cTextDisplay* GetUnitsTextDisplay();
    void SetControlName(const QString& name) override;

    // The driver object's value and units texts go to the two displays, which show the current value at once.
    virtual void ConnectTextToDriver(QObject* driverObject);
    // The texts take their active colour while the touch-and-turn control is attached.
    void ConnectTextDisplaysToConnection();
    void SetTextLayout(int alignment, UBYTE margin);
    void SetPixelsPerRange(int pixels) { SetPixelsPerRangeValue(pixels); }
    // Shapes the position before the bar is drawn.
    void SetPositionMapping(float (*mapping)(float)) { mPositionMapping = mapping; }
    // While disabled the widget hides its texts; shown, they stay in grey (a setting that only applies in some
    // modes still reads its value).
    void SetTextShownWhenDisabled(bool shown);

    // The value text, one space, the units text.
    QString GetText() const;
    int GetLayout() const { return mLayout; }
    const QPixmap& GetValueBar() const { return mValueBar; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected slots:
    // Places the value and units texts in the text layout; a widget that shows its value otherwise places its own.
    virtual void LayoutTextDisplays();

private slots:
    void UpdateSliderPixmap();

protected:
    virtual void CreateBackgroundPixmaps();
    int GetTextAlignment() const { return mTextAlignment; }
    UBYTE GetTextMargin() const { return mTextMargin; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Construct(const sTextStyle* valueStyle, const sTextStyle* unitsStyle, int layout, const QImage* images);
    void Relayout();

    const QImage* mImages = nullptr;
    int mLayout = LAYOUT_PLAIN;
    const sTextStyle* mValueStyle = nullptr;
    const sTextStyle* mUnitsStyle = nullptr;
    sTextStyle mDisabledValueStyle{};
    sTextStyle mDisabledUnitsStyle{};
    QPixmap mNormalBackground;
    QPixmap mConnectedBackground;
    QPixmap mDisabledBackground;
    QPixmap mValueBar;
    float (*mPositionMapping)(float) = nullptr;
    cTextDisplay* mValueDisplay = nullptr;
    cTextDisplay* mUnitsDisplay = nullptr;
    int mTextAlignment = 1;
    UBYTE mTextMargin = 0;
};

// A value widget whose value text shows its whole-number part padded with zeros to a fixed number of digits
// ("5.2" at width 3 is "005.2", "-5.2" is "-005.2"), optionally cut to that width.
class cPaddedValueWidget : public cValueWidget
{
    Q_OBJECT

public:
    explicit cPaddedValueWidget(QWidget* parent);
    cPaddedValueWidget(const sTextStyle* style, int layout, QWidget* parent);

    // A negative width changes nothing.
    void SetPadding(int width, bool truncate);
    void ConnectTextToDriver(QObject* driverObject) override;

    // The whole-number part of a number text filled with leading zeros to the width, after any sign; with
    // truncate, a longer whole-number part keeps its leftmost width characters.
    static QString PadValueText(const QString& text, int width, bool truncate);

private slots:
    void TextChanged(QString Text);

private:
    int mPadWidth = 0;
    bool mTruncate = false;
};
