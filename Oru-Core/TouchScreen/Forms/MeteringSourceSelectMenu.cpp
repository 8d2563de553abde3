/*
 * Shows the input and mix metering points as two lists and keeps them in step with the network
 * object for the console-wide points. A choice in the enabled list runs through its slot to
 * SendPoint, which tells the listeners. A point arriving from the network enters at
 * EntrypointMessage, which posts the selection to the GUI thread and passes the message on. Both
 * directions translate between list row and meter type through the same two point arrays, so row
 * and array index must stay equal.
 */
#include "Oru-Core/TouchScreen/Forms/MeteringSourceSelectMenu.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Lists/ListboxControlDriverWrapper.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QMetaObject>

namespace
{
constexpr const char* kGlobalMeteringSources = ObjectNameFormat(OBJECT_GLOBAL_METERING_SOURCES);
constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE;

// GetInputList and GetMixList look the lists up by the row names "mInputSources" and
// "mMixSources", so a renamed row must be renamed there too.
const sFormRow kRows[] = {
    {"mInputSourcesCombo", FORM_ROW_LABELLED, nullptr, 30, 30, 200, 50, kLabelStyle,
     QT_TRANSLATE_NOOP("cMeteringSourceSelectMenu", "Input Metering Source Point"), nullptr, 0, {}, nullptr},
    {"mInputSources", FORM_ROW_LIST_SELECTION, "mInputSourcesCombo", 0, 0, 200, 25, kLabelStyle, nullptr, nullptr,
     FORM_ROW_FIXED_SIZE, {}, nullptr},
    {"mMixSourcesCombo", FORM_ROW_LABELLED, nullptr, 30, 90, 200, 50, kLabelStyle,
     QT_TRANSLATE_NOOP("cMeteringSourceSelectMenu", "Mix Metering Source Point"), nullptr, 0, {}, nullptr},
    {"mMixSources", FORM_ROW_LIST_SELECTION, "mMixSourcesCombo", 0, 0, 200, 25, kLabelStyle, nullptr, nullptr,
     FORM_ROW_FIXED_SIZE, {}, nullptr},
};
const sFormRowTable kTable = {"Metering Source Point Menu", "cMeteringSourceSelectMenu", kRows,
                              sizeof kRows / sizeof kRows[0]};
// The menu's object ("%s" its kind, "Input" or "Mix") and the global metering sources hear each other's points.
const sFormRow kLinkRows[] = {
    LinkRow("mInputPointLink", nullptr, "%s Metering Source Point Menu", cMeteringSourceSelectMenu::M_INPUT_POINT,
            kGlobalMeteringSources, sMeteringSourcesGlobalParameters::P_INPUT_POINT, FORM_LINK_BOTH_WAYS, true),
    LinkRow("mMixPointLink", nullptr, "%s Metering Source Point Menu", cMeteringSourceSelectMenu::M_MIX_POINT,
            kGlobalMeteringSources, sMeteringSourcesGlobalParameters::P_MIX_POINT, FORM_LINK_BOTH_WAYS, true),
};
const sFormRowTable kLinkTable = {"Metering Source Point Menu Links", "cMeteringSourceSelectMenu", kLinkRows,
                                  sizeof kLinkRows / sizeof kLinkRows[0]};

// The result must equal the "%s Metering Source Point Menu" name in kLinkRows once its prefix is
// filled in, or the links would name another object. SOURCE_MIX gives "Mix Metering Source Point
// Menu"; every other value counts as input, just as in the constructor's mSourceType.
QByteArray ObjectName(int sourceType)
{
    return QByteArray(sourceType == cMeteringSourceSelectMenu::SOURCE_MIX ? "Mix" : "Input") +
           " Metering Source Point Menu";
}

// Adds the entries in array order to a list that must start empty, which makes row i stand for
// points[i].
template <size_t kCount>
void FillList(cListSelectionWidget* list, const std::array<eMeterType, kCount>& points)
{
    for (eMeterType point : points)
    {
        list->AddItem(cOruUIUtility::GetMeterSourceDescription(point), true);
    }
}
} // namespace

// Reordering moves the rows but not the meaning of a message, since the type's value is sent and
// not its row.
const std::array<eMeterType, 4> cMeteringSourceSelectMenu::kInputPoints = {
    METER_INPUT_POST_DIGITAL_ATTEN, METER_INPUT_POST_GATE_PEQ, METER_INPUT_POST_COMP, METER_INPUT_POST_DELAY};
const std::array<eMeterType, 6> cMeteringSourceSelectMenu::kMixPoints = {
    METER_MIX_POST_DIGITAL_ATTEN, METER_MIX_POST_INSERT_RETURN, METER_MIX_POST_PEQ,
    METER_MIX_POST_GEQ,           METER_MIX_POST_COMP,          METER_MIX_POST_FADER_MUTE};

// The bases are constructed before mSourceType, so the network name is built from the parameter
// and not from the member.
cMeteringSourceSelectMenu::cMeteringSourceSelectMenu(int sourceType, cExternalControllerInterface* controller,
                                                     QWidget* parent)
    : cFormBase(parent)
    , cNetObject(ObjectName(sourceType).constData(), 2, false, false)
    , mSourceType(sourceType == SOURCE_MIX ? SOURCE_MIX : SOURCE_INPUT)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cMeteringSourceSelectMenu"));
    }
    setWindowTitle(QString());
    resize(260, 180);
    // Must come before the first GetInputList or GetMixList call, as both read mRows.
    mRows = new cFormRows(kTable, this, sFormRowContext());
    const bool input = mSourceType == SOURCE_INPUT;
    const QByteArray listDriver = QByteArray(input ? "Input" : "Mix") + " Metering Source Point List";

    cListSelectionWidget* inputs = GetInputList();
    AddListSelectionWidget(inputs);
    FillList(inputs, kInputPoints);
    inputs->setEnabled(input);
    // Only the menu's own list is connected. In an input menu, a received mix point therefore
    // moves the mix list without sending anything back.
    if (input)
    {
        connect(inputs, &cListSelectionWidget::CurrentIndexChanged, this,
                &cMeteringSourceSelectMenu::InputSourcePointComboChanged);
    }
    // A starting selection only: the links are made at the end of the constructor, so a change
    // signalled here has no link to travel over yet.
    inputs->SetCurrentIndex(0);

    cListSelectionWidget* mixes = GetMixList();
    AddListSelectionWidget(mixes);
    FillList(mixes, kMixPoints);
    mixes->setEnabled(!input);
    if (!input)
    {
        connect(mixes, &cListSelectionWidget::CurrentIndexChanged, this,
                &cMeteringSourceSelectMenu::MixSourcePointComboChanged);
    }
    mixes->SetCurrentIndex(0);

    // By hand: the surface's touch-and-turn control scrolls the list of the menu's own kind (input or mix, known
    // when the menu is made); it is linked to nothing.
    mListDriver = new cListboxControlDriverWrapper((input ? inputs : mixes)->GetList(), listDriver.constData(),
                                                   controller, cListboxControlDriverWrapper::KIND_SWITCH);

    // The prefix follows the same input or mix choice as ObjectName. The engine prefix needs a
    // current channel model configuration to exist when the menu is made.
    sFormRowContext links;
    links.mPrefix = mSourceType == SOURCE_MIX ? "Mix" : "Input";
    links.mEnginePrefix = QByteArray::fromStdString(cChannelModelConfiguration::Current()->UnitPathPrefix());
    // Kept out of mRows, which must go on pointing at the widget rows for the list getters.
    new cFormRows(kLinkTable, this, links);
}

cMeteringSourceSelectMenu::~cMeteringSourceSelectMenu()
{
    // Unregistering happens in this body, under the lock, while the object is still whole; once
    // the body ends, a virtual call would no longer reach this class's EntrypointMessage.
    cRegistryLocker lock;
    Unregister();
}

cListSelectionWidget* cMeteringSourceSelectMenu::GetInputList() const
{
    return mRows->Get<cListSelectionWidget>("mInputSources");
}

cListSelectionWidget* cMeteringSourceSelectMenu::GetMixList() const
{
    return mRows->Get<cListSelectionWidget>("mMixSources");
}

// The registry lock is held from starting the message until the listeners have been told. The
// payload is one byte at offset 0, the same layout EntrypointMessage reads.
void cMeteringSourceSelectMenu::SendPoint(UWORD method, eMeterType type)
{
    cRegistryLocker lock;
    cKivNetMessage& message = StartOwnChange(method, 1);
    message.SetUBYTE(static_cast<UBYTE>(type), 0);
    InformListeners(&message);
}

void cMeteringSourceSelectMenu::InputSourcePointComboChanged(int index)
{
    // A negative index or one past the end sends nothing. Row 2 sends METER_INPUT_POST_COMP.
    if (index >= 0 && index < static_cast<int>(kInputPoints.size()))
    {
        SendPoint(M_INPUT_POINT, kInputPoints[index]);
    }
}

void cMeteringSourceSelectMenu::MixSourcePointComboChanged(int index)
{
    if (index >= 0 && index < static_cast<int>(kMixPoints.size()))
    {
        SendPoint(M_MIX_POINT, kMixPoints[index]);
    }
}

// The reverse of the two slots: searches for the value and selects its row, so METER_MIX_POST_GEQ,
// fourth in kMixPoints, selects row 3.
void cMeteringSourceSelectMenu::SelectPoint(cListSelectionWidget* list, const eMeterType* points, int count,
                                            UBYTE type)
{
    for (int i = 0; i < count; ++i)
    {
        if (points[i] == type)
        {
            list->SetCurrentIndex(i);
            return;
        }
    }
}

void cMeteringSourceSelectMenu::EntrypointMessage(cKivNetMessage* message)
{
    // Everything but the two point methods is left to the base class.
    if (message->mMethod != M_INPUT_POINT && message->mMethod != M_MIX_POINT)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A message failing the length check is dropped whole: nothing is selected and nothing is
    // passed on.
    if (!RequireLength(message, 1))
    {
        return;
    }
    // Copied out now because the posted call runs later and must not depend on the message still
    // existing.
    const UBYTE type = message->GetUBYTE(0);
    // The lists are widgets: the selection is made on the GUI thread.
    if (message->mMethod == M_INPUT_POINT)
    {
        mPostedCalls->Post(
            [this, type] { SelectPoint(GetInputList(), kInputPoints.data(), kInputPoints.size(), type); });
    }
    else
    {
        mPostedCalls->Post([this, type] { SelectPoint(GetMixList(), kMixPoints.data(), kMixPoints.size(), type); });
    }
    // Passed on without waiting for the posted selection, and even when the type is in neither
    // list.
    InformListeners(message);
}
