#pragma once

#include "KivNet/Core/KivCCFormat.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/KivNetTypes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class cControlAttachment;
class cExternalControllerInterface;
class cFormRows;
struct sFormRow;

// Forms as data: a form's layout and its bindings are rows of a table, and one builder makes the widgets, places
// them, gives them their looks and texts and binds them to their parameters through the drivers of the binding.
// A form keeps its table beside its code, builds it once and fetches the widgets it drives by row name.

// What a row makes.
enum eFormRowKind : UBYTE
{
    FORM_ROW_PANEL,     // cStyledPanel; style: the panel preset
    FORM_ROW_TEXT,      // cTextDisplay; style: the shared text style; text: the text
    FORM_ROW_SWITCH,    // cSwitchWidget; style: the switch style; text: the label (white, black when on, grey)
    FORM_ROW_VALUE,     // cValueWidget; style: the shared text style of its value
    FORM_ROW_LIST,      // cListboxWidget; style: the shared text style; items: its rows
    FORM_ROW_LABELLED,  // cLabeledComponent; style: the label's text style; text: the label above the row made in it
    FORM_ROW_IMAGE,     // cImageWidget; text: the picture's resource path
    FORM_ROW_LIST_SELECTION, // cListSelectionWidget; style: the shared text style; items: its rows; its drop-down
                             // on the form when the form is a cFormBase
    FORM_ROW_MADE,      // whatever the row's maker makes
    FORM_ROW_LINK,      // no widget: its binding links an object made before it (a graph's driver, a meter, the
                        // form's own object) to its target; its parent names the row whose widget owns that object
    FORM_ROW_BIND,      // no widget of its own: binds the widget its parent names, an earlier row's or, failing
                        // that, the form itself or its own child of that object name (a widget the form lays out
                        // itself, or a control without a widget, a radio group)
    FORM_ROW_STATE,     // a switch state without a widget (cSwitchState, a child of the form), bound as a switch:
                        // the form sets its state and hears the engine's through the binding's Pressed
};

// The driver that binds a row's control.
enum eFormRowDriver : UBYTE
{
    FORM_DRIVER_NONE,
    FORM_DRIVER_LINEAR,     // a continuous control over minimum to maximum, shown in the format
    FORM_DRIVER_DELTA,      // the same, stepped by the touch-and-turn encoder's deltas
    FORM_DRIVER_SWITCH,     // a switch's state
    FORM_DRIVER_LIST,       // a list's selected row as a switch state
    FORM_DRIVER_LIST_DELTA, // a list's position as a continuous value with rotary deltas
    FORM_DRIVER_OBJECT,     // an object made elsewhere under the driver name, linked at its driver parameter
    // A continuous control whose position picks a gain of the fader law, shown in the format: from off (position
    // 0) up to the maximum, which here is the law's highest position (255 the whole law, 196 up to 0 dB); the
    // minimum and the off flag are not used.
    FORM_DRIVER_FADER_LAW,
    // An EQ type switch of band 0 or 1 (the binding's minimum), whose driver translates its states to the band's
    // type values.
    FORM_DRIVER_EQ_TYPE,
};

enum eFormRowLink : UBYTE
{
    FORM_LINK_BOTH_WAYS, // the target is the source: the control takes the target's value at once
    FORM_LINK_ONE_WAY,   // the control drives the target, which takes the control's value at once
    // Both ways, but the target is not asked for its value: a listen switch, whose target has no state to give
    // and only takes the presses, starts released.
    FORM_LINK_BOTH_WAYS_NO_VALUE,
    // Of an object row only: the target drives the object, which takes the target's value at once (a graph's
    // bypass, a meter's active flag).
    FORM_LINK_FROM_TARGET,
    // The same without the target's value at once: the object waits for the target's next change (a meter block
    // the repeater sends while it runs).
    FORM_LINK_FROM_TARGET_NO_VALUE,
    // Of an object row only: the object drives the target, which is not given the object's value at once (a
    // setting a manager keeps, which a form opened later must not overwrite).
    FORM_LINK_ONE_WAY_NO_VALUE,
};

// What a row's target follows. A row that follows something is linked to what its form's follower names for the
// form's selection now, and linked anew, the old link undone, each time the form calls Follow with that kind.
enum eFormRowFollow : UBYTE
{
    FORM_FOLLOW_NONE = 0, // linked once, as the table names it
    FORM_FOLLOW_CHANNEL,  // the channel the form shows (the selected one)
    FORM_FOLLOW_PAIR,     // the pair of channels a routing tile, or the selected tile, routes
    FORM_FOLLOW_SOCKET,   // the socket the form shows (the one that feeds its input, the one selected)
    FORM_FOLLOW_UNIT,     // the unit the form shows (an effect unit's routing)
    FORM_FOLLOW_BANK,     // the bank of strips the form edits
    // Or-ed to a kind: the row's control also drives the target's partner one way (a stereo pair's other side),
    // where the follower names one: the partner takes the control's value at once, or, with PARTNER_QUIET too,
    // only from the control's next change on (a setting the partner keeps until the user changes it).
    FORM_FOLLOW_PARTNER = 0x80,
    FORM_FOLLOW_PARTNER_QUIET = 0x40,
};

// Looks and behaviours of a row, or-ed.
enum eFormRowFlag : UWORD
{
    FORM_ROW_FIXED_SIZE = 0x0001, // the size is fixed, not only given
    FORM_ROW_HIDDEN = 0x0002,
    FORM_ROW_DISABLED = 0x0004,
    FORM_ROW_MOMENTARY = 0x0008,  // a switch that springs back
    FORM_ROW_ONE_STATE = 0x0010,  // a switch with one state (a key)
    FORM_ROW_ALIGN_LEFT = 0x0020, // a text aligned left (centred without)
    FORM_ROW_ALIGN_RIGHT = 0x0040,
    FORM_ROW_TRANSPARENT = 0x0080, // mouse events pass through
    FORM_ROW_SELECT_FIRST = 0x0100, // a list's first row selected before its binding links it
    FORM_ROW_OWN_TEXTS = 0x0200,    // a value widget whose texts the form connects itself (another row's driver's)
};

// The parameter of every driver a row makes that its links reach: a switch's state, a list's row, a continuous
// control's value (M_SWITCH_STATE, M_CONTINUOUS_CONTROLLER_VALUE).
constexpr UWORD M_FORM_DRIVER_VALUE = PARAMETER_BASE + 0;

// A row's binding. Driver and object names are patterns: "%s" takes the form's prefix and a "%d" conversion
// (with flags and width, "%02d") the form's number, so one table serves every instance of a form. A binding without
// an object name makes the driver and links nothing: the driver only lends its control to the touch-and-turn
// encoder, or the form links it where its follower says.
struct sFormRowBinding
{
    eFormRowDriver mDriver;
    const char* mDriverName;
    const char* mObjectName;
    UWORD mParameter;
    eFormRowLink mLink;
    // The object is one of the mix engine's: the engine object prefix goes in front of its name.
    bool mEngineObject;
    sKivCCFormat mFormat;
    UWORD mMinimum;
    UWORD mMaximum;
    UBYTE mMinimumIsOff;
    // A parameter of the same object that sets the driver's range (0: none).
    UWORD mRangeParameter;
    // The parameter of a FORM_DRIVER_OBJECT driver that the link reaches (made drivers link their value).
    UWORD mDriverParameter = M_FORM_DRIVER_VALUE;
    // What the target follows (eFormRowFollow, or-ed with FORM_FOLLOW_PARTNER).
    UBYTE mFollow = FORM_FOLLOW_NONE;
};

// Makes the widget of a FORM_ROW_MADE row.
typedef QWidget* (*tFormRowMaker)(QWidget* parent, const sFormRow& row);
// Makes it with what the form handed its rows (a screen's widget that is given the managers' holder).
struct sFormRowContext;
typedef QWidget* (*tFormRowContextMaker)(QWidget* parent, const sFormRow& row, const sFormRowContext& context);

// The maker of a FORM_ROW_MADE row whose widget needs nothing but its parent.
template <class tWidget>
QWidget* MakeFormRowWidget(QWidget* parent, const sFormRow&)
{
    return new tWidget(parent);
}

// One widget: its row name, kind, parent (the name of an earlier row, null for the form), geometry in the
// parent, look, text, list items (null-terminated), flags and binding. Texts and items are translated in the
// table's context.
struct sFormRow
{
    const char* mName;
    eFormRowKind mKind;
    const char* mParent;
    int mX;
    int mY;
    int mWidth;
    int mHeight;
    int mStyle;
    const char* mText;
    const char* const* mItems;
    UWORD mFlags;
    sFormRowBinding mBinding;
    tFormRowMaker mMaker;
    // In place of the maker when set.
    tFormRowContextMaker mContextMaker = nullptr;
};

// A link row: the object named by the object pattern (a graph's driver, a meter, the form's own object; its
// parent row owns it, or null for the form) linked at its parameter to the target's parameter, the link's way.
constexpr sFormRow LinkRow(const char* name, const char* parent, const char* object, UWORD objectParameter,
                           const char* target, UWORD parameter, eFormRowLink link, bool engineTarget = false,
                           UBYTE follow = FORM_FOLLOW_NONE)
{
    return {name,    FORM_ROW_LINK, parent, 0, 0, 0, 0, 0, nullptr, nullptr, 0,
            {FORM_DRIVER_OBJECT, object, target, parameter, link, engineTarget, {}, 0, 0, 0, 0, objectParameter, follow},
            nullptr};
}

// A row that binds a widget the form made and laid out itself, found by its object name, linked as the binding
// says.
constexpr sFormRow BindRow(const char* widget, const sFormRowBinding& binding)
{
    return {widget, FORM_ROW_BIND, widget, 0, 0, 0, 0, 0, nullptr, nullptr, 0, binding, nullptr};
}

// The driver of a list that only lends the list to the touch-and-turn encoder: it links nothing. The encoder's
// turns move the list's selected row (switch) or scroll it (delta).
constexpr sFormRowBinding EncoderList(const char* driver, bool delta)
{
    return {delta ? FORM_DRIVER_LIST_DELTA : FORM_DRIVER_LIST, driver, nullptr, 0, FORM_LINK_BOTH_WAYS, false, {}, 0,
            0, 0, 0};
}

// The driver of a field that the touch-and-turn encoder steps (delta) from its minimum to its maximum, shown in the
// format; it links nothing: the form reads and posts its value.
constexpr sFormRowBinding EncoderField(const char* driver, UWORD minimum, UWORD maximum, sKivCCFormat format)
{
    return {FORM_DRIVER_DELTA, driver, nullptr, 0, FORM_LINK_BOTH_WAYS, false, format, minimum, maximum, 0, 0};
}

// The name of a numbered row: the name with the number after it ("mValue" and 3: "mValue3").
QByteArray NumberedRow(const char* name, int number);

// A form's rows and the translation context of their texts.
struct sFormRowTable
{
    const char* mForm;
    const char* mContext;
    const sFormRow* mRows;
    int mCount;
};

// A made widget that is bound through a control inside it (a drop-down binds its list).
class cFormRowBindable
{
public:
    virtual ~cFormRowBindable() = default;
    virtual QWidget* GetBoundControl() = 0;
};

// Where the form, rather than its table, says what a row binds to (an effect panel's parameter, whose object,
// range and format follow the unit's program): given the row, its binding and its filled object name, it may
// change both; false leaves the row as the table has it.
typedef std::function<bool(const sFormRow& row, sFormRowBinding& binding, QByteArray& objectName)> tFormRowTarget;

// Where a following row is linked now: its target and the target's parameter, and the partner its control also
// drives one way (empty: none) at the partner's parameter.
struct sFormRowTarget
{
    QByteArray mObject;
    UWORD mParameter = 0;
    QByteArray mPartner;
    UWORD mPartnerParameter = 0;
};

// The form's answer for a following row and its selection now: given the rows and the row, with the target filled
// as the table names it (the object pattern filled for the form, the row's parameter), it names the target now
// and its partner, and gives false when the row has no target now (it then stays unlinked).
typedef std::function<bool(const cFormRows& rows, const sFormRow& row, sFormRowTarget& target)> tFormRowFollower;

// What fills a table's patterns for one instance of a form, and the touch-and-turn manager its drivers use.
struct sFormRowContext
{
    QByteArray mPrefix;
    QByteArray mEnginePrefix;
    int mNumber = 0;
    // The number of the object names where it differs from the driver names' (a mix's intermediates go by its
    // mix channel, its drivers by its number within its type); -1: the same.
    int mObjectNumber = -1;
    cExternalControllerInterface* mManager = nullptr;
    tFormRowTarget mTarget;
    // The follower of the rows that follow something (none: those rows stay unlinked).
    tFormRowFollower mFollower;
    // What a screen hands the widgets its rows make with a context maker: the managers' holder it was given (a plain
    // object here, since the toolkit does not know it).
    QObject* mHolder = nullptr;
};

// One binding as built: its row, the binding it was made with (the row's, or the form's choice, its parameter the
// one linked now), the driver's name, the target it is linked to now (empty: none) and the partner it drives one
// way (empty: none), and its attachment (null once its control went, and for a link row, whose object is found by
// its driver name).
struct sFormRowBound
{
    const sFormRow* mRow;
    sFormRowBinding mEffective;
    QByteArray mDriverName;
    QByteArray mObjectName;
    QByteArray mPartnerName;
    UWORD mPartnerParameter = 0;
    QPointer<QObject> mAttachmentObject;
    cControlAttachment* mAttachment = nullptr;

    cControlAttachment* Attachment() const { return mAttachmentObject ? mAttachment : nullptr; }
    UBYTE Follows() const
    {
        return static_cast<UBYTE>(mEffective.mFollow & ~(FORM_FOLLOW_PARTNER | FORM_FOLLOW_PARTNER_QUIET));
    }
};

// The widgets of one built table, a child of the form. Every built form is listed while it lives, so that a test
// can walk every binding of every form and check it against the running engine. GUI thread.
class cFormRows : public QObject
{
    Q_OBJECT

public:
    // Builds every row on the form, in table order, and registers the table.
    cFormRows(const sFormRowTable& table, QWidget* form, const sFormRowContext& context);
    ~cFormRows() override;

    const sFormRowTable& GetTable() const { return mTable; }
    const sFormRowContext& GetContext() const { return mContext; }
    // The widget of a row (null, logged, for a name the table does not have or a widget that went).
    QWidget* Widget(const char* name) const;
    // The widget or state of a row, as the class asked for (null, logged, for a name the table does not have, an
    // object that went or one of another class).
    template <class tWidget>
    tWidget* Get(const char* name) const
    {
        QObject* object = Object(name);
        auto* typed = dynamic_cast<tWidget*>(object);
        if (object && !typed)
        {
            LogWrongClass(name);
        }
        return typed;
    }
    // The attachment of a row's control (null without one).
    cControlAttachment* Binding(const char* name) const;
    const QList<sFormRowBound>& GetBindings() const { return mBindings; }

    // Links every row that follows that kind anew: undoes what each is linked to, asks the follower for its
    // target now and links it there (a row without a target now stays unlinked).
    void Follow(eFormRowFollow kind);
    // The same for those of its rows that the predicate picks.
    void Follow(eFormRowFollow kind, const std::function<bool(const sFormRow& row)>& only);
    // The follower, for a form whose following rows another object serves (it replaces the context's).
    void SetFollower(tFormRowFollower follower);
    // A bound row as its follower names its target for the selection now (the row as it is, for a row that follows
    // nothing): what Follow would link it to.
    sFormRowBound FollowedNow(const sFormRowBound& bound) const;
    // A row's object pattern filled for the form with another number (the selection's), the engine prefix in
    // front for an engine object.
    QByteArray FilledObject(const sFormRow& row, int number) const;

    // A pattern filled for the context ("%s" the prefix, "%d" with optional flags and width the number).
    static QByteArray Fill(const char* pattern, const sFormRowContext& context);

    // Every built form that still lives, in the order built; every table built in this run.
    static QList<const cFormRows*> LiveForms();
    static QList<const sFormRowTable*> BuiltTables();

private:
    QObject* Object(const char* name) const;
    QObject* Make(const sFormRow& row, QWidget* parent);
    void Place(const sFormRow& row, QWidget* widget, QWidget* parent);
    void Bind(const sFormRow& row, QObject* control);
    // The target of a following row now, from the follower; false: none now.
    bool Target(const sFormRow& row, sFormRowBound& bound) const;
    // Links (or undoes) what a bound row is linked to now: its range, its target, its partner.
    void LinkBound(const sFormRowBound& bound, bool unlink) const;
    static void LinkObject(const sFormRowBinding& binding, const char* driverName, const char* objectName,
                           bool unlink);
    // The highest fader position of a FORM_DRIVER_FADER_LAW binding (its maximum, 255 at most).
    UBYTE FaderLawTop(const sFormRow& row, const sFormRowBinding& binding) const;
    QString Translated(const char* text) const;
    void LogWrongClass(const char* name) const;

    const sFormRowTable& mTable;
    sFormRowContext mContext;
    QWidget* mForm;
    QHash<QByteArray, QPointer<QObject>> mWidgets;
    QList<sFormRowBound> mBindings;
};
