/*
 * Builds a form's widgets from a table of rows and links their drivers to parameters of named
 * objects. The constructor walks the table once, in order: Make creates or finds the row's object,
 * Place sets its geometry and flags, and Bind wraps it in a driver attachment, which LinkBound
 * links to the object that Target works out. Rows find each other by name among those already
 * made, so a parent must stand before its children. Each binding is kept with the target it is
 * linked to, so that Follow can undo exactly that link before it makes the next.
 */
#include "Oru-Core/Components/Frames/FormRows.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/FaderLawTable.h"
#include "Oru-Core/Components/Binding/SwitchControl.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/ListboxControlDriverWrapper.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"

#include <QCoreApplication>
#include <QImage>

namespace
{
// The forms built and alive, and the tables built in this run (GUI thread).
QList<const cFormRows*>& LiveList()
{
    // Made on first use, so the list exists whenever a form is built, whatever the order in which
    // static objects are set up.
    static QList<const cFormRows*> forms;
    return forms;
}
QList<const sFormRowTable*>& TableList()
{
    // Nothing takes a table out again, so a table must stay at its address until the program ends,
    // not just as long as its form.
    static QList<const sFormRowTable*> tables;
    return tables;
}

// The number is checked before the cast, so a bad style in a table is logged and gives the default
// label's style instead of an enum value out of range.
const sTextStyle* TextStyleOf(int style)
{
    if (style < 0 || style >= NUMBER_OF_SHARED_TEXT_STYLES)
    {
        LOG_ERROR("Form row text style out of range: %d", style);
        return SharedTextStyle(TEXT_STYLE_DEFAULT_LABEL);
    }
    return SharedTextStyle(static_cast<eSharedTextStyle>(style));
}

// Left wins when both flags are set; with neither, the text is centred in both directions.
Qt::Alignment AlignmentOf(UWORD flags)
{
    if (flags & FORM_ROW_ALIGN_LEFT)
    {
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
    if (flags & FORM_ROW_ALIGN_RIGHT)
    {
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignCenter;
}

// Whether this unit has an object of that name now.
bool IsMade(const char* name)
{
    // The lock covers both the router and the search. Only a yes or no leaves the function,
    // because an object's pointer could go stale as soon as the lock is released.
    cRegistryLocker lock;
    cRegistryRouter* router = GetRegistryRouter();
    return router && router->FindObject(name);
}
} // namespace

cFormRows::cFormRows(const sFormRowTable& table, QWidget* form, const sFormRowContext& context)
    : QObject(form)
    , mTable(table)
    , mContext(context)
    , mForm(form)
{
    setObjectName(QString::fromLatin1(table.mForm) + QStringLiteral(" Rows"));
    // Several forms can be built from one table; it is listed once, at its first form.
    if (!TableList().contains(&table))
    {
        TableList().append(&table);
    }
    for (int i = 0; i < table.mCount; ++i)
    {
        const sFormRow& row = table.mRows[i];
        // A link row has no widget: it skips Make and Place and is not entered in mWidgets, so
        // Object does not find it by name and no other row can use it as a parent.
        if (row.mKind == FORM_ROW_LINK)
        {
            Bind(row, nullptr);
            continue;
        }
        QWidget* parent = form;
        // In a bind row mParent names the object to bind, which Make looks up, so it is not taken
        // as a parent here. For other rows an unknown parent, or one that is not a widget, is
        // logged and the form stands in; the row's coordinates then count from the form's corner.
        if (row.mParent && row.mKind != FORM_ROW_BIND)
        {
            parent = qobject_cast<QWidget*>(mWidgets.value(QByteArray(row.mParent)).data());
            if (!parent)
            {
                LOG_ERROR("Form %s row %s: no parent row %s", table.mForm, row.mName, row.mParent);
                parent = form;
            }
        }
        QObject* made = Make(row, parent);
        // Without an object the row is dropped whole: no name, no place and no binding. Later rows
        // that name it as their parent land on the form.
        if (!made)
        {
            continue;
        }
        const QByteArray name(row.mName);
        // A repeated name is reported, not refused: both objects stay, Object finds the later one,
        // and Binding, which searches in table order, finds the first one bound.
        if (mWidgets.contains(name))
        {
            LOG_ERROR("Form %s: row %s twice", table.mForm, row.mName);
        }
        mWidgets.insert(name, made);
        // A bound widget of the form's keeps its place and takes its driver's name.
        if (row.mKind != FORM_ROW_BIND)
        {
            made->setObjectName(QString::fromLatin1(name));
            if (auto* widget = qobject_cast<QWidget*>(made))
            {
                Place(row, widget, parent);
            }
        }
        Bind(row, made);
    }
    // Entered only after the last row is bound, so LiveForms does not give out a form that is
    // still being built.
    LiveList().append(this);
}

// Only the entry among the live forms goes; the table stays in the list of built tables.
cFormRows::~cFormRows()
{
    LiveList().removeAll(this);
}

QObject* cFormRows::Make(const sFormRow& row, QWidget* parent)
{
    switch (row.mKind)
    {
    case FORM_ROW_BIND:
    {
        // A widget, or a control without one (a radio group), of the form's.
        QObject* control = row.mParent ? mWidgets.value(QByteArray(row.mParent)).data() : nullptr;
        // Objects made by earlier rows come first, then the form itself if it bears the name, then
        // its descendants at any depth. A row therefore hides a widget of the form with the same
        // name.
        if (!control && row.mParent && mForm)
        {
            control = mForm->objectName() == QLatin1String(row.mParent)
                          ? static_cast<QObject*>(mForm)
                          : mForm->findChild<QObject*>(QString::fromLatin1(row.mParent));
        }
        if (!control)
        {
            LOG_ERROR("Form %s row %s: no widget %s to bind", mTable.mForm, row.mName,
                      row.mParent ? row.mParent : "");
        }
        return control;
    }
    case FORM_ROW_STATE:
        return new cSwitchState(mForm);
    case FORM_ROW_PANEL:
    {
        auto* panel = new cStyledPanel(parent);
        panel->SetStyle(row.mStyle);
        return panel;
    }
    case FORM_ROW_TEXT:
    {
        auto* text = new cTextDisplay(Translated(row.mText), TextStyleOf(row.mStyle), parent);
        text->SetAlignment(AlignmentOf(row.mFlags));
        return text;
    }
    case FORM_ROW_SWITCH:
    {
        auto* button = new cSwitchWidget(parent);
        button->SetStyle(static_cast<eSwitchStyle>(row.mStyle));
        if (row.mFlags & FORM_ROW_ONE_STATE)
        {
            button->SetNumberOfStates(1);
        }
        button->SetMomentary((row.mFlags & FORM_ROW_MOMENTARY) != 0);
        if (row.mText)
        {
            button->SetLabel(Translated(row.mText), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                             SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                             SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
        }
        return button;
    }
    case FORM_ROW_VALUE:
        return new cValueWidget(TextStyleOf(row.mStyle), cValueWidget::LAYOUT_PLAIN, parent);
    case FORM_ROW_LIST:
    {
        auto* list = new cListboxWidget(parent);
        list->SetTextStyle(TextStyleOf(row.mStyle));
        // The items end with a null pointer; a row without items gives an empty list.
        for (const char* const* item = row.mItems; item && *item; ++item)
        {
            list->AddTextListItem(Translated(*item));
        }
        list->UpdateList();
        if (row.mFlags & FORM_ROW_SELECT_FIRST)
        {
            list->SetSelectedIndex(0);
        }
        return list;
    }
    case FORM_ROW_LIST_SELECTION:
    {
        auto* selector = new cListSelectionWidget(parent);
        selector->SetTextStyle(TextStyleOf(row.mStyle));
        for (const char* const* item = row.mItems; item && *item; ++item)
        {
            selector->AddItemNoRefresh(Translated(*item), true);
        }
        selector->UpdateList();
        if (row.mFlags & FORM_ROW_SELECT_FIRST)
        {
            selector->SetCurrentIndex(0);
        }
        // The popup goes to the form this object was built for, which is its QObject parent, and
        // not to the panel the selector lies on. The cast gives null when that widget is not a
        // cFormBase.
        selector->CreatePopup(dynamic_cast<cFormBase*>(QObject::parent()));
        return selector;
    }
    case FORM_ROW_LABELLED:
        return new cLabeledComponent(parent);
    case FORM_ROW_IMAGE:
    {
        auto* image = new cImageWidget(parent);
        if (row.mText)
        {
            image->SetImage(QImage(QString::fromLatin1(row.mText)), 0);
        }
        return image;
    }
    case FORM_ROW_LINK:
        // The constructor binds link rows without calling Make; the case is here so that the
        // switch names every kind.
        return nullptr;
    case FORM_ROW_MADE:
        // A maker that takes the context goes before a plain one when a row has both.
        if (row.mContextMaker)
        {
            return row.mContextMaker(parent, row, mContext);
        }
        if (!row.mMaker)
        {
            LOG_ERROR("Form %s row %s: no maker", mTable.mForm, row.mName);
            return nullptr;
        }
        return row.mMaker(parent, row);
    }
    LOG_ERROR("Form %s row %s: unknown kind %d", mTable.mForm, row.mName, static_cast<int>(row.mKind));
    return nullptr;
}

void cFormRows::Place(const sFormRow& row, QWidget* widget, QWidget* parent)
{
    // A labelled component is made empty by its own row and completed here, when the row inside it
    // is placed: only now are both the label's text, from the owner's row, and the widget under it
    // at hand. The owner's kind is checked as well, so a labelled component that came from a maker
    // or from the form is not set up a second time.
    if (auto* labelled = dynamic_cast<cLabeledComponent*>(parent); labelled && row.mParent)
    {
        // The component of a labelled row: its layout places it under the label.
        const sFormRow* owner = nullptr;
        for (int i = 0; i < mTable.mCount; ++i)
        {
            if (QByteArray(mTable.mRows[i].mName) == row.mParent)
            {
                owner = &mTable.mRows[i];
            }
        }
        if (owner && owner->mKind == FORM_ROW_LABELLED)
        {
            labelled->Setup(Translated(owner->mText), TextStyleOf(owner->mStyle), widget, 0, 2);
        }
    }
    // Both sizes must be positive for the geometry to count. A row at 10,20 with width 0 ignores
    // its position too and leaves the widget where its layout or its maker put it.
    if (row.mWidth > 0 && row.mHeight > 0)
    {
        if (row.mFlags & FORM_ROW_FIXED_SIZE)
        {
            widget->setFixedSize(row.mWidth, row.mHeight);
        }
        widget->setGeometry(row.mX, row.mY, row.mWidth, row.mHeight);
    }
    if (row.mFlags & FORM_ROW_TRANSPARENT)
    {
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (row.mFlags & FORM_ROW_DISABLED)
    {
        widget->setEnabled(false);
    }
    if (row.mFlags & FORM_ROW_HIDDEN)
    {
        // An explicit hide outlasts the showing of the parent: Qt shows the other children with
        // the form, but this one waits until it is shown itself.
        widget->hide();
    }
}

// Makes the attachment that fits the row's driver and control, links it and keeps it in mBindings.
// A binding that fails a check is logged and either dropped or, for a wrong link direction, turned
// into a plain two-way link.
void cFormRows::Bind(const sFormRow& row, QObject* rowObject)
{
    sFormRowBinding binding = row.mBinding;
    if (binding.mDriver == FORM_DRIVER_NONE)
    {
        return;
    }
    // A driver needs a name in every case. An object name may be missing for a widget's driver,
    // which is then made but linked to nothing; a link row without one would have no purpose.
    if (!binding.mDriverName || (!binding.mObjectName && binding.mDriver == FORM_DRIVER_OBJECT))
    {
        LOG_ERROR("Form %s row %s: a binding without names", mTable.mForm, row.mName);
        return;
    }
    QObject* control = rowObject;
    // A composite widget names the inner control its driver works on. For a link row the object is
    // null, and the cast of null gives null.
    if (auto* bindable = dynamic_cast<cFormRowBindable*>(rowObject))
    {
        control = bindable->GetBoundControl();
    }
    sFormRowBound bound{&row, binding, Fill(binding.mDriverName, mContext), {}, {}, 0, {}, nullptr};
    // Target may fail after it has filled in the row's own object name, so the name is cleared:
    // the driver is still made, and the row stays unlinked until a later Follow finds it a target.
    if (binding.mObjectName && !Target(row, bound))
    {
        bound.mObjectName.clear();
    }
    // Read again because the context's target hook may have replaced the binding; the driver kind,
    // format and range below must come from the one in force.
    binding = bound.mEffective;
    const char* driverName = bound.mDriverName.constData();
    // The object driver and the link row go together: a link row with a widget's driver, or a
    // widget's row with the object driver, is refused.
    if (binding.mDriver == FORM_DRIVER_OBJECT || row.mKind == FORM_ROW_LINK)
    {
        if (binding.mDriver != FORM_DRIVER_OBJECT || row.mKind != FORM_ROW_LINK)
        {
            LOG_ERROR("Form %s row %s: only a link row links an object", mTable.mForm, row.mName);
            return;
        }
        // The object a link row links is this unit's and is made before its row is bound (by an earlier row, or
        // by the form before it builds the table that links it): made later, the link's first seek misses it.
        if (!bound.mObjectName.isEmpty() && !IsMade(driverName))
        {
            LOG_ERROR("Form %s row %s: %s is linked before it is made", mTable.mForm, row.mName, driverName);
        }
        LinkBound(bound, false);
        mBindings.append(bound);
        return;
    }
    // These directions exist only in LinkObject; LinkBound has no branch for them on an attachment
    // and would take them as two-way without a word. Here the change is logged and stored.
    if (binding.mLink == FORM_LINK_FROM_TARGET || binding.mLink == FORM_LINK_FROM_TARGET_NO_VALUE ||
        binding.mLink == FORM_LINK_ONE_WAY_NO_VALUE)
    {
        LOG_ERROR("Form %s row %s: only a link row links that way", mTable.mForm, row.mName);
        bound.mEffective.mLink = FORM_LINK_BOTH_WAYS;
    }
    if (binding.mLink == FORM_LINK_BOTH_WAYS_NO_VALUE && binding.mDriver != FORM_DRIVER_SWITCH &&
        binding.mDriver != FORM_DRIVER_EQ_TYPE)
    {
        LOG_ERROR("Form %s row %s: only a switch links without the target's value", mTable.mForm, row.mName);
        bound.mEffective.mLink = FORM_LINK_BOTH_WAYS;
    }
    // Both point to the same wrapper, once as a QObject and once as an attachment. They stay null
    // when the control's class does not suit the driver, which is how the mismatch is noticed
    // after the switch.
    QObject* attachmentObject = nullptr;
    cControlAttachment* made = nullptr;
    switch (binding.mDriver)
    {
    case FORM_DRIVER_LINEAR:
    case FORM_DRIVER_DELTA:
    case FORM_DRIVER_FADER_LAW:
        if (auto* userControl = dynamic_cast<cUserControl*>(control))
        {
            // The fader law takes a table that ends at the row's highest position in place of a
            // minimum and a maximum; the other two drivers differ only in the last argument.
            auto* wrapper =
                binding.mDriver == FORM_DRIVER_FADER_LAW
                    ? new cUserControlDriverWrapper(binding.mFormat, userControl, driverName,
                                                    FaderLawTableUpTo(FaderLawTop(row, binding)), mContext.mManager)
                    : new cUserControlDriverWrapper(binding.mFormat, userControl, driverName, binding.mMinimum,
                                                    binding.mMaximum, binding.mMinimumIsOff, mContext.mManager,
                                                    binding.mDriver == FORM_DRIVER_DELTA ? DELTA : LINEAR);
            // A value widget shows its driver's text unless the row's flag says otherwise. The
            // driver must exist first, so this follows the making of the wrapper.
            if (auto* value = dynamic_cast<cValueWidget*>(control); value && !(row.mFlags & FORM_ROW_OWN_TEXTS))
            {
                value->ConnectTextToDriver(wrapper->GetDriverQObject());
                value->ConnectTextDisplaysToConnection();
            }
            attachmentObject = wrapper;
            made = wrapper;
        }
        break;
    case FORM_DRIVER_EQ_TYPE:
        if (auto* button = dynamic_cast<cSwitchControlWidget*>(control))
        {
            auto* wrapper = new cSwitchControlDriverWrapper(button, driverName, binding.mMinimum);
            attachmentObject = wrapper;
            made = wrapper;
        }
        break;
    case FORM_DRIVER_SWITCH:
        if (auto* button = dynamic_cast<cSwitchControlWidget*>(control))
        {
            auto* wrapper = new cSwitchControlDriverWrapper(button, driverName);
            attachmentObject = wrapper;
            made = wrapper;
        }
        else if (auto* state = dynamic_cast<cSwitchControlObject*>(control))
        {
            auto* wrapper = new cSwitchControlDriverWrapper(state, driverName);
            attachmentObject = wrapper;
            made = wrapper;
        }
        break;
    case FORM_DRIVER_LIST:
    case FORM_DRIVER_LIST_DELTA:
        if (auto* list = dynamic_cast<cListboxWidget*>(control))
        {
            auto* wrapper = new cListboxControlDriverWrapper(list, driverName, mContext.mManager,
                                                             binding.mDriver == FORM_DRIVER_LIST
                                                                 ? cListboxControlDriverWrapper::KIND_SWITCH
                                                                 : cListboxControlDriverWrapper::KIND_DELTA);
            attachmentObject = wrapper;
            made = wrapper;
        }
        break;
    case FORM_DRIVER_NONE:
    case FORM_DRIVER_OBJECT:
        break;
    }
    if (!made)
    {
        LOG_ERROR("Form %s row %s: driver %d does not fit the widget", mTable.mForm, row.mName,
                  static_cast<int>(binding.mDriver));
        return;
    }
    bound.mAttachmentObject = attachmentObject;
    bound.mAttachment = made;
    LinkBound(bound, false);
    mBindings.append(bound);
}

// Works out where a binding leads now: the row's filled name, then the target hook's changes, then
// the follower's answer for a row that follows something. False means that there is no target at
// the moment; the caller must then clear the names, since some are already filled in.
bool cFormRows::Target(const sFormRow& row, sFormRowBound& bound) const
{
    sFormRowBinding binding = row.mBinding;
    sFormRowContext objectContext = mContext;
    if (mContext.mObjectNumber >= 0)
    {
        // Only the object's name takes the separate number; the driver's name was filled with the
        // form's own. With mNumber 2 and mObjectNumber 14, a driver pattern "Fader %d" gives
        // "Fader 2" and an object pattern "Channel %d" gives "Channel 14". A negative
        // mObjectNumber means that both use mNumber.
        objectContext.mNumber = mContext.mObjectNumber;
    }
    QByteArray objectName = Fill(binding.mObjectName, objectContext);
    if (binding.mEngineObject)
    {
        // Put in front after the filling, so a percent sign in the prefix is not read as a
        // conversion.
        objectName.prepend(mContext.mEnginePrefix);
    }
    // The hook's binding is taken over only when it returns true; objectName is used whatever it
    // returns.
    if (mContext.mTarget && mContext.mTarget(row, binding, objectName))
    {
        bound.mEffective = binding;
    }
    bound.mObjectName = objectName;
    // Cleared before anything can return, so a row that moves to a target without a partner does
    // not keep driving the former one.
    bound.mPartnerName.clear();
    bound.mPartnerParameter = 0;
    // The partner flags say how a row drives a second object, not what it follows, so they are
    // masked out first. A row with nothing else set is finished with its fixed name.
    if ((row.mBinding.mFollow & ~(FORM_FOLLOW_PARTNER | FORM_FOLLOW_PARTNER_QUIET)) == FORM_FOLLOW_NONE)
    {
        return true;
    }
    sFormRowTarget target{objectName, bound.mEffective.mParameter, {}, 0};
    // A missing follower, a refusal and an empty name all count as no target. Rows that follow
    // something may therefore be built before SetFollower is called, and are linked by the next
    // Follow.
    if (!mContext.mFollower || !mContext.mFollower(*this, row, target) || target.mObject.isEmpty())
    {
        return false;
    }
    bound.mObjectName = target.mObject;
    bound.mEffective.mParameter = target.mParameter;
    if (row.mBinding.mFollow & FORM_FOLLOW_PARTNER)
    {
        bound.mPartnerName = target.mPartner;
        bound.mPartnerParameter = target.mPartnerParameter;
    }
    else if (!target.mPartner.isEmpty())
    {
        LOG_ERROR("Form %s row %s: a partner for a row that drives none", mTable.mForm, row.mName);
    }
    return true;
}

// Makes and undoes links on the same path, so an unlink names the same objects and parameters as
// the link did. That holds only if bound has not changed in between.
void cFormRows::LinkBound(const sFormRowBound& bound, bool unlink) const
{
    const sFormRowBinding& binding = bound.mEffective;
    const char* objectName = bound.mObjectName.constData();
    const UBYTE off = unlink ? 1 : 0;
    // An empty name means that nothing is linked, so both directions are free to call this without
    // asking first.
    if (bound.mObjectName.isEmpty())
    {
        return;
    }
    if (binding.mDriver == FORM_DRIVER_OBJECT)
    {
        LinkObject(binding, bound.mDriverName.constData(), objectName, unlink);
        if (!bound.mPartnerName.isEmpty())
        {
            // The driver is named first, as the source: it drives the partner one way, besides its
            // main object. The last argument asks for the value at once, which a quiet partner and
            // an unlink do not want.
            AddParameterLink(bound.mDriverName.constData(), binding.mDriverParameter, bound.mPartnerName.constData(),
                             bound.mPartnerParameter, false, unlink,
                             !unlink && !(binding.mFollow & FORM_FOLLOW_PARTNER_QUIET));
        }
        return;
    }
    cControlAttachment* attachment = bound.Attachment();
    if (!attachment)
    {
        return;
    }
    // The range first, so that the value that follows falls into it.
    if (binding.mRangeParameter != 0)
    {
        attachment->LinkRange(objectName, binding.mRangeParameter, off);
    }
    // The final branch also takes a no-value link on an attachment other than a switch's; Bind has
    // already turned such rows into plain two-way links.
    if (binding.mLink == FORM_LINK_ONE_WAY)
    {
        attachment->LinkOneWay(objectName, binding.mParameter, off);
    }
    else if (auto* switchWrapper = dynamic_cast<cSwitchControlDriverWrapper*>(attachment);
             switchWrapper && binding.mLink == FORM_LINK_BOTH_WAYS_NO_VALUE)
    {
        switchWrapper->Link(objectName, binding.mParameter, off, 0);
    }
    else
    {
        attachment->Link(objectName, binding.mParameter, off);
    }
    if (!bound.mPartnerName.isEmpty())
    {
        // The partner only receives what the driver sends; the main link above alone can bring
        // values back.
        attachment->LinkOneWay(bound.mPartnerName.constData(), bound.mPartnerParameter, off,
                               !(binding.mFollow & FORM_FOLLOW_PARTNER_QUIET));
    }
}

void cFormRows::Follow(eFormRowFollow kind)
{
    Follow(kind, [](const sFormRow&) { return true; });
}

// Moves the rows that follow this kind to their present targets. A row is unlinked and linked
// again even when its target turns out to be the same.
void cFormRows::Follow(eFormRowFollow kind, const std::function<bool(const sFormRow& row)>& only)
{
    for (sFormRowBound& bound : mBindings)
    {
        // The filter comes last, so it is asked only about rows that follow this kind and have an
        // object name.
        if (kind == FORM_FOLLOW_NONE || bound.Follows() != kind || !bound.mRow->mBinding.mObjectName ||
            !only(*bound.mRow))
        {
            continue;
        }
        // Must come before Target, which overwrites the names in bound: afterwards the old link
        // could no longer be named and would stay.
        LinkBound(bound, true);
        if (!Target(*bound.mRow, bound))
        {
            // With both names empty the link below does nothing, and so does the unlink of the
            // next Follow.
            bound.mObjectName.clear();
            bound.mPartnerName.clear();
        }
        LinkBound(bound, false);
    }
}

// Tells where a Follow would lead at this moment, on a copy: neither the links nor the kept
// binding change, so the two can be compared. Rows that follow nothing come back as they are.
sFormRowBound cFormRows::FollowedNow(const sFormRowBound& bound) const
{
    sFormRowBound now = bound;
    if (bound.Follows() == FORM_FOLLOW_NONE || !bound.mRow->mBinding.mObjectName)
    {
        return now;
    }
    if (!Target(*bound.mRow, now))
    {
        now.mObjectName.clear();
        now.mPartnerName.clear();
    }
    return now;
}

void cFormRows::SetFollower(tFormRowFollower follower)
{
    // Stored only; the rows keep their present links until Follow is called.
    mContext.mFollower = std::move(follower);
}

// The row's object name for any number, with the engine prefix when the row has one. It uses
// neither mObjectNumber nor the hook nor the follower, so a follower can call it to name its
// target.
QByteArray cFormRows::FilledObject(const sFormRow& row, int number) const
{
    sFormRowContext context = mContext;
    context.mNumber = number;
    QByteArray name = Fill(row.mBinding.mObjectName ? row.mBinding.mObjectName : "", context);
    if (row.mBinding.mEngineObject)
    {
        name.prepend(mContext.mEnginePrefix);
    }
    return name;
}

// The law's positions fit in a byte. The limit is tested before the cast, which would turn a
// maximum of 300 into 44; it gives 255 instead.
UBYTE cFormRows::FaderLawTop(const sFormRow& row, const sFormRowBinding& binding) const
{
    if (binding.mMaximum > 255)
    {
        LOG_ERROR("Form %s row %s: fader position %u past the law's top", mTable.mForm, row.mName,
                  static_cast<unsigned>(binding.mMaximum));
        return 255;
    }
    return static_cast<UBYTE>(binding.mMaximum);
}

// Links two named objects without an attachment. The first name passed on is the source: the
// object for the links from the target, the driver for the one-way links. A two-way link names the
// object first, so that a value asked for is the object's and the driver takes it over.
void cFormRows::LinkObject(const sFormRowBinding& binding, const char* driverName, const char* objectName,
                           bool unlink)
{
    const UWORD driverParameter = binding.mDriverParameter;
    // An unlink asks for no value.
    switch (binding.mLink)
    {
    case FORM_LINK_BOTH_WAYS:
    case FORM_LINK_BOTH_WAYS_NO_VALUE:
        AddParameterLink(objectName, binding.mParameter, driverName, driverParameter, true, unlink,
                         !unlink && binding.mLink == FORM_LINK_BOTH_WAYS);
        break;
    case FORM_LINK_FROM_TARGET:
    case FORM_LINK_FROM_TARGET_NO_VALUE:
        AddParameterLink(objectName, binding.mParameter, driverName, driverParameter, false, unlink,
                         !unlink && binding.mLink == FORM_LINK_FROM_TARGET);
        break;
    case FORM_LINK_ONE_WAY:
    case FORM_LINK_ONE_WAY_NO_VALUE:
        AddParameterLink(driverName, driverParameter, objectName, binding.mParameter, false, unlink,
                         !unlink && binding.mLink == FORM_LINK_ONE_WAY);
        break;
    }
}

QObject* cFormRows::Object(const char* name) const
{
    const auto found = mWidgets.constFind(QByteArray(name));
    // An object destroyed since the build keeps its entry with a null pointer, and counts as
    // missing.
    if (found == mWidgets.constEnd() || found->isNull())
    {
        LOG_ERROR("Form %s has no widget %s", mTable.mForm, name);
        return nullptr;
    }
    return found->data();
}

QWidget* cFormRows::Widget(const char* name) const
{
    QObject* object = Object(name);
    auto* widget = qobject_cast<QWidget*>(object);
    // Object has already logged a missing name, so only an object that is not a widget is reported
    // here.
    if (object && !widget)
    {
        LogWrongClass(name);
    }
    return widget;
}

// Null, without a log entry, when the row has no binding or its driver did not fit, unlike Object,
// which reports a name it cannot find.
cControlAttachment* cFormRows::Binding(const char* name) const
{
    for (const sFormRowBound& bound : mBindings)
    {
        if (QByteArray(bound.mRow->mName) == name)
        {
            return bound.Attachment();
        }
    }
    return nullptr;
}

// The number is appended without padding: "Fader" and 3 give "Fader3".
QByteArray NumberedRow(const char* name, int number)
{
    return QByteArray(name) + QByteArray::number(number);
}

// Replaces "%s" by the prefix, "%d" by the number and "%%" by one percent sign. With number 7, "Ch
// %02d" gives "Ch 07" and "Ch %3d" gives "Ch   7"; a number longer than the width is kept whole,
// so 123 in "%02d" stays "123". The pattern must not be null.
QByteArray cFormRows::Fill(const char* pattern, const sFormRowContext& context)
{
    QByteArray filled;
    for (const char* p = pattern; *p != '\0'; ++p)
    {
        if (*p != '%')
        {
            filled.append(*p);
            continue;
        }
        if (p[1] == '%')
        {
            filled.append('%');
            ++p;
            continue;
        }
        if (p[1] == 's')
        {
            // Appended as it stands: the loop runs over the pattern only, so percent signs inside
            // the prefix are not replaced.
            filled.append(context.mPrefix);
            ++p;
            continue;
        }
        // "%d" with an optional zero flag and width.
        const char* q = p + 1;
        const bool zeroes = *q == '0';
        int width = 0;
        // The zero flag is read again here as a leading digit, which leaves the width unchanged:
        // "02" gives 0 and then 2.
        while (*q >= '0' && *q <= '9')
        {
            width = width * 10 + (*q - '0');
            ++q;
        }
        if (*q == 'd')
        {
            filled.append(QByteArray::number(context.mNumber).rightJustified(width, zeroes ? '0' : ' '));
            // Now on the 'd', which the loop's own step passes.
            p = q;
            continue;
        }
        LOG_ERROR("Form row pattern with an unknown conversion: %s", pattern);
        // Only the percent sign is copied, and the characters after it follow as plain text, so
        // "%x" stays "%x". A lone percent sign at the end also comes here, as the terminator is no
        // 'd', and the loop then stops.
        filled.append(*p);
    }
    return filled;
}

QList<const cFormRows*> cFormRows::LiveForms()
{
    // Returned as a copy, so a caller can walk it while forms are built or deleted; the pointers
    // in it are still good only as long as their forms live.
    return LiveList();
}

QList<const sFormRowTable*> cFormRows::BuiltTables()
{
    return TableList();
}

// The table's own context is used for its labels and its list items alike. Qt gives the source
// text back when it has no translation, and a row without a text gives an empty string.
QString cFormRows::Translated(const char* text) const
{
    if (!text)
    {
        return QString();
    }
    return QCoreApplication::translate(mTable.mContext, text);
}

void cFormRows::LogWrongClass(const char* name) const
{
    LOG_ERROR("Form %s: widget %s is of another class", mTable.mForm, name);
}
