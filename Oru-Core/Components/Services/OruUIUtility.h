#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Common/Shared/MeterPoint.h"
#include "Common/Shared/UserProfile.h"
#include "Oru-Core/Support/WidgetUtility.h"
#include "Oru-Core/UIModel/Channels/AudioPointTypes.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QMouseEvent;
class QWidget;
class cTextDisplay;
struct sTextStyle;

// A label table for the screens' value widgets: keys, their texts and the number of entries. Widgets keep the
// pointer and look entries up by key from the first.
struct sDataRepresenterTable
{
    const UWORD* mKeys = nullptr;
    const QString* mTexts = nullptr;
    UWORD mCount = 0;
};

// The user interface's static operations (no instances): label tables, channel-type names, backlight colours,
// the texts of permissions, soft-key functions, keyboard keys and meter sources, and the password check value.
// GUI thread only.
class cOruUIUtility
{
public:
    cOruUIUtility() = delete;

    // Label tables; every text is formed once, when the tables are built (BuildLabelTables), and the getters
    // only hand out the records. The input-channel tables are rewritten in place for new stereo links.
    static void BuildLabelTables();
    static void BuildInputChannelLabelTables();
    static void ReleaseLabelTables();

    static const sDataRepresenterTable* GetNumberLabels();
    static const sDataRepresenterTable* GetStereoPairLabels();
    static const sDataRepresenterTable* GetPairSideLabels();
    static const sDataRepresenterTable* GetInputSocketLabels();
    static const sDataRepresenterTable* GetStereoInputSocketLabels();
    static const sDataRepresenterTable* GetOutputSocketLabels();
    static const sDataRepresenterTable* GetStereoOutputSocketLabels();
    // Types 0 to 16; any other is logged and gives null.
    static const sDataRepresenterTable* GetChannelNumberLabels(eChannelStripType type);
    static const sDataRepresenterTable* GetMonoInputLabels();
    static const sDataRepresenterTable* GetFXUnitNumberLabels();
    static const sDataRepresenterTable* GetFXUnitInputLabels();
    static const sDataRepresenterTable* GetFXUnitOutputLabels();
    static const sDataRepresenterTable* GetFXUnitStereoOutputLabels();
    static const sDataRepresenterTable* GetPEQWidthLabels();
    static const sDataRepresenterTable* GetDelayTimeLabels();

    // Channel-type names.
    static QString GetChannelTypeName(eChannelStripType type, bool withMonoStereoPrefix, bool withMainModeSuffix);
    static QString GetShortChannelTypeName(eChannelStripType type, bool withStereoPrefix);
    static QString GetMonoPrefix();
    static QString GetStereoPrefix();
    static QString GetShortStereoPrefix();
    static QString GetStereoSideSuffix(bool isStereo, bool isLeft);
    static QString GetShortStereoSideSuffix(bool isStereo, bool isLeft);
    // The console's fixed maximum of strips of a type; a type above 16 is logged and gives 0.
    static UBYTE GetMaximumNumberOfChannelStripType(eChannelStripType type);

    static eLCDBacklightColours GetDefaultBacklightColour(eChannelStripType type);
    static const QColor& GetBacklightQColor(eLCDBacklightColours colour);

    // Texts; unknown values are logged and give the empty text.
    static QString GetUserPermissionName(eUserPermissions permission);
    static QString GetUserPermissionDescription(eUserPermissions permission);
    static QString GetSoftkeyFunctionName(int function);
    static QString GetKeyboardButtonLabel(uint key);
    static QString GetMeterSourceDescription(eMeterType type);

    // Channel-strip mapping. Mix strips (types 2 to 11) exist as the current mixer configuration says; every other
    // strip type but 0 exists always. The strip of a routing point is that of the channel it belongs to; a type
    // that belongs to no strip gives the key (0, 0), without a log.
    static bool DoesChannelExist(const sChannelStripKey& key);
    static sChannelStripKey GetChannelStripOfAudioSource(eAudioSourceType type, UBYTE number);
    static sChannelStripKey GetChannelStripOfAudioTarget(eAudioTargetType type, UBYTE number);

    // Geometry for touch handling. Rectangles have inclusive right and bottom edges.
    static constexpr int kTouchMargin = cWidgetUtility::kTouchMargin;
    // The rectangle grown by the margin on every side contains the point, edges included.
    static bool IsPointWithinRect(const QRect& rect, const QPoint& point, int margin);
    // A press that slid up to 20 pixels off the widget still counts.
    static bool IsPointWithinWidget(const QWidget* widget, const QMouseEvent* event);
    static double GetDistance(double x1, double y1, double x2, double y2);
    // Rounded to the nearest integer, halves away from zero.
    static int GetRoundedDistance(int x1, int y1, int x2, int y2);
    // 0 inside; distances to the right and below are taken from right + 1 and bottom + 1, so a point just right of
    // or below the rectangle is at 0 and one just left of or above it at 1. An empty rectangle is at the largest
    // int, so it is never nearest.
    static int GetDistanceFromRect(const QPoint& point, const QRect& rect);

    // Layout.
    enum eAlignment
    {
        ALIGNMENT_LEFT = 0,
        ALIGNMENT_CENTRED = 1,
        ALIGNMENT_RIGHT = 2,
    };
    // Wraps a form's placeholder widget into a labelled component that takes the placeholder's place (same parent,
    // same geometry): the label (a text display named after the component with " Label" appended, in the given
    // style or the default label style) above the placeholder, both at the top, no spacing. With a valid size the
    // placeholder is fixed to it. Returns the label; a null placeholder is logged and gives null.
    static cTextDisplay* CreateLabeledComponent(QWidget* placeholder, const QString& labelText,
                                                const QSize& componentSize = QSize(),
                                                const sTextStyle* style = nullptr);
    // Places two text displays side by side on a common baseline, the pair centred vertically in the rectangle
    // and at its left, middle or right; an unknown alignment is logged ("Unhandled enum value") and places the
    // pair at x 0. Either display may be absent.
    static void LayoutTwinTextDisplays(const QRect& rect, cTextDisplay* first, cTextDisplay* second,
                                       eAlignment alignment);

    // The integer part of a number text filled with leading zeros to the width ("-3.5", 3 gives "-003.5"); with
    // truncate, a longer integer part keeps its leftmost width characters.
    static QString PadIntegerPart(const QString& text, int width, bool truncate);

    // The password check value that user profiles store in place of a password.
    static constexpr int kMaximumPasswordLength = 16;
    // Whether the screens may take the password at all: at most 16 characters.
    static bool IsPasswordAcceptable(const QString& password);
    // The password padded with blanks to 16 characters, as 8-bit text, through the profile check routine. A
    // longer password is refused (logged "Password is too long!", false) and no value is given: there is no
    // error value that could be stored or compared. Neither the password nor the value is ever logged.
    static bool EncryptPassword(const QString& password, ULONG& checkValue);
};
