#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Pictures/FaderStyle.h"

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <Qt>

class QBrush;
class QPainterPath;
class cSwitchImages;

// The kind of a factory image: the meter kinds 0 to 12 and the tab and switch kinds that callers pass. The other
// kinds of the cache (fader, list, pane images) are fixed by their operations.
enum eWidgetType : int
{
    STANDARD_METER = 0,         // red, yellow and green zones as a gradient
    STEREO_CHANNEL_METER = 1,   // as 0; one channel of a stereo pair (numbers from width 5)
    THREE_BAND_METER = 2,       // solid bands, yellow down to +3 dB
    THREE_BAND_0DB_METER = 3,   // solid bands, yellow down to 0 dB
    GREEN_METER = 4,
    RED_METER = 5,
    RED_GRADIENT_METER = 6,     // scale labels above their lines
    PEACH_GRADIENT_METER = 7,
    SALMON_GRADIENT_METER = 8,
    GREY_GRADIENT_METER = 9,
    GREY_GRADIENT_ABOVE_METER = 10, // scale labels above their lines
    GREY_TWO_SIDED_METER = 11,  // "10" and "20" on both sides
    RED_TWO_SIDED_METER = 12,   // "10" and "20" on both sides
    TAB_WIDGET = 17,            // open lower edge, top corners may be rounded
    HANGING_TAB_WIDGET = 18,    // open top edge, rounded lower corners
    BUTTON_FACE = 24,
    GREEN_ON_OFF_SWITCH = 25,
    RED_ON_OFF_SWITCH = 26,
};

// The state of a factory image within its family; the meaning depends on the operation (each group below).
enum eGraphicsType : int
{
    TAB_SELECTED = 0,
    TAB_NOT_SELECTED = 1,

    METER_LIT = 0,
    METER_DIMMED = 1,

    SCALE_WITH_NUMBERS = 4,
    SCALE_WITH_LINES = 5,

    SCALED_LIT_NUMBERS = 6,
    SCALED_LIT_LINES = 7,
    SCALED_DIMMED_NUMBERS = 8,
    SCALED_DIMMED_LINES = 9,

    OVERLAY_ORANGE = 0,
    OVERLAY_BLUE = 1,
    OVERLAY_YELLOW = 3,
};

// The place of a tab of kind 17 in its row.
enum eTabSubType : int
{
    TAB_BETWEEN = 0,
    TAB_FIRST = 1,
    TAB_LAST = 2,
    TAB_ONLY = 3,
};

enum eTabPaneDrawStyle : int
{
    TAB_PANE_NONE = 0,     // no image: the caller does not ask
    TAB_PANE_JOINED = 1,   // joined to its tab bar
    TAB_PANE_ROUNDED = 2,  // four rounded corners
    TAB_PANE_SQUARE = 3,
};

// The channel of a stereo pair an image is for.
enum eStereoMeterSubType : int
{
    LEFT_CHANNEL_METER = 1,
    RIGHT_CHANNEL_METER = 2,
};

// The state of the value-box and pan backgrounds.
enum eControlBackgroundState : int
{
    CONTROL_ATTACHED = 0, // shown attached to the touch-and-turn control (orange)
    CONTROL_NORMAL = 1,
    CONTROL_DISABLED = 2,
};

// The key of a kept image: its size, its family, a selector whose meaning depends on the operation (tab subtype,
// dB span of a meter, packed style ...) and its state.
struct sGraphicsCacheKey
{
    SLONG mWidth;
    SLONG mHeight;
    SLONG mKind;
    SLONG mVariant;
    SLONG mState;

    bool operator==(const sGraphicsCacheKey& other) const
    {
        return mWidth == other.mWidth && mHeight == other.mHeight && mKind == other.mKind &&
               mVariant == other.mVariant && mState == other.mState;
    }
};

// The state in the lowest bits, the variant from bit 5 and the kind from bit 10, width and height mixed by XOR,
// so that the images of one widget size get different values.
uint qHash(const sGraphicsCacheKey& key, uint seed = 0);

// The program's one painter of the styled widget images (tabs, panes, meters, list boxes, value boxes, pan
// controls, scroll handles, switch pictures). Each image is painted once per distinct request and kept until
// shut-down: a repeated request returns the kept pixmap (implicitly shared, no pixels copied). Misuse is logged and
// gives a null pixmap that is not kept. The painting operations and the cache are used on the GUI thread only and
// take no lock; a mutex guards only the creation and the destruction of the factory.
class cGraphicsFactory
{
public:
    // The widget type the switch styles pass to the switch builders.
    static constexpr int kSwitchWidgetType = 30;

    // The single factory, created on the first call (also after Destroy).
    static cGraphicsFactory* Instance();
    // Deletes the factory and its images; main() calls it once at shut-down. Nothing when none exists.
    static void Destroy();

    virtual ~cGraphicsFactory();

    cGraphicsFactory(const cGraphicsFactory&) = delete;
    cGraphicsFactory& operator=(const cGraphicsFactory&) = delete;

    // The number of kept images.
    int CachedImageCount() const { return mCache.size(); }

    // Tabs and panes.
    QPixmap GetTabBackground(const QSize& size, eWidgetType kind, eTabSubType subType, eGraphicsType state);
    QPixmap GetTabPane(const QSize& size, eTabPaneDrawStyle style, Qt::Orientation orientation);

    // Meters: vertical images whose top row shows the maximum and the bottom row the minimum (GAIN, 1/256 dB).
    QPixmap GetMeterBorderedBackground(const QSize& size, eWidgetType kind);
    QPixmap GetMeterGradient(const QSize& size, GAIN minimum, GAIN maximum, eWidgetType kind, eGraphicsType state);
    QPixmap CreateMeterGradient(int width, int height, GAIN minimum, GAIN maximum, eWidgetType kind,
                                eGraphicsType state);
    QPixmap GetMeterScale(const QSize& size, GAIN minimum, GAIN maximum, eWidgetType kind, eGraphicsType state);
    QPixmap GetScaledMeter(const QSize& size, GAIN minimum, GAIN maximum, eWidgetType kind, eGraphicsType state);
    QPixmap GetStereoMeterBorderedBackground(const QSize& size, eStereoMeterSubType channel, eWidgetType kind);
    QPixmap GetStereoMeterGradient(const QSize& size, GAIN minimum, GAIN maximum, eStereoMeterSubType channel,
                                   eGraphicsType state);
    QPixmap GetStereoMeterScale(const QSize& size, GAIN minimum, GAIN maximum, eStereoMeterSubType channel,
                                eWidgetType kind, eGraphicsType state);
    QPixmap GetScaledStereoMeter(const QSize& size, GAIN minimum, GAIN maximum, eStereoMeterSubType channel,
                                 eWidgetType kind, eGraphicsType state);

    // List boxes, value boxes, pan controls and scroll handles.
    QPixmap GetListboxBackground(const QSize& size);
    QPixmap GetListboxBoxBackground(const QSize& size);
    QPixmap GetListboxItemOverlay(const QSize& size, eGraphicsType state);
    QPixmap GetScrollBarHandle(const QSize& size);
    QPixmap GetListSelectionBackground(const QSize& size, eControlBackgroundState state);
    QPixmap GetPanBackground(const QSize& size, eControlBackgroundState state);

    // Fader images. The cap of the default fader (the state only tells the kept images apart), the track of a
    // styled fader (a style outside 0 to 14 gets the default slot) and the track of the default fader; plain 0
    // adds the orange highlight of a fader attached to the touch-and-turn control.
    QPixmap GetFaderCap(int width, int height, int state);
    QPixmap GetFaderBackground(int width, int height, int plain, eFaderStyle style);
    QPixmap GetDefaultFaderBackground(int width, int height, int plain);

    // Switch picture sets (each new, owned by the caller). The button is a band of the button height centred
    // vertically in the size (a band taller than the size is cut to it). An on/off switch is dark while off and
    // green (kind 25) or red (any other kind) while on, darkened while pressed; a push button keeps one face in
    // both states, framed in the first colour, and in the second while pressed. All sets of one size share one
    // disabled face.
    cSwitchImages* GetOnOffSwitchImages(const QSize& size, int buttonHeight, int kind);
    cSwitchImages* GetButtonSwitchImages(const QSize& size, int buttonHeight, const QColor& first,
                                         const QColor& second);
    // The single pictures of those sets, cached by size, kind (or frame colour) and display state; the shapes and
    // the brush are not part of the key, so one key always gives the picture painted first.
    QPixmap GetSwitchOnImage(const QSize& size, int kind, const QPainterPath& shape, const QBrush& brush,
                             int displayState);
    QPixmap GetSwitchOffImage(const QSize& size, int kind, const QPainterPath& outer, const QPainterPath& inner,
                              const QBrush& brush, int displayState);
    QPixmap GetButtonImage(const QSize& size, const QPainterPath& outer, const QPainterPath& inner,
                           const QBrush& brush, const QColor& frame, int displayState);

    // The switch styles' builders: the LED-coloured push buttons (bright frame, dark while pressed) and the
    // on/off buttons (variant 25 green, 26 red), the widget type giving the button height.
    cSwitchImages* GetLEDButtonImages(const QSize& size, int widgetType, const QColor* bright, const QColor* dark);
    cSwitchImages* GetSwitchButtonImages(const QSize& size, int widgetType, int variant);

private:
    cGraphicsFactory();

    // The kept image of the key, if there is one.
    bool Find(const sGraphicsCacheKey& key, QPixmap* pixmap) const;
    // Keeps the image under the key and returns it.
    QPixmap Store(const sGraphicsCacheKey& key, const QPixmap& pixmap);
    // The kept image of the key, else the one paint() makes, kept under the key.
    template <typename Paint>
    QPixmap FindOrPaint(const sGraphicsCacheKey& key, Paint paint)
    {
        QPixmap pixmap;
        return Find(key, &pixmap) ? pixmap : Store(key, paint());
    }

    QHash<sGraphicsCacheKey, QPixmap> mCache;
};
