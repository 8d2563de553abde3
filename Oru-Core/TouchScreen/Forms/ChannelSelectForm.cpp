/*
 * Lets the user pick a channel by type and number and shows its name, its colour and a cross when
 * no such channel exists. A new type exchanges the number labels; a new number moves the name and
 * colour listeners to the new key, refreshes the display and emits the selection signals. The
 * selected type and number form the key the listeners are registered under, so StopListening has
 * to run before either field changes. Name and colour reports from the manager reach the widgets
 * through posted calls.
 */
#include "Oru-Core/TouchScreen/Forms/ChannelSelectForm.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/ListboxControlDriverWrapper.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UINameColourManager.h"

#include <QCoreApplication>

namespace
{
constexpr int kStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;

// The first column holds the names by which the getters below find their widgets, and the third
// names the parent row, so a renamed row must be changed in all these places. Positions are
// relative to the parent, and each parent stands ahead of its children.
const sFormRow kRows[] = {
    {"mChannelTypeComponent", FORM_ROW_LABELLED, nullptr, 0, 0, 190, 57, kStyle, "", nullptr, 0, {}, nullptr},
    {"mChannelTypeSelect", FORM_ROW_LIST_SELECTION, "mChannelTypeComponent", 0, 22, 190, 35, kStyle, nullptr, nullptr,
     FORM_ROW_FIXED_SIZE, {}, nullptr},
    {"mLCDColourPanel", FORM_ROW_PANEL, nullptr, 200, 90, 120, 30, 7, nullptr, nullptr, 0, {}, nullptr},
    {"mChannelNameLabel", FORM_ROW_TEXT, "mLCDColourPanel", 0, 0, 120, 30, TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE,
     nullptr, nullptr, 0, {}, nullptr},
    {"mChannelNumberCompenent", FORM_ROW_LABELLED, nullptr, 200, 0, 120, 81, kStyle,
     QT_TRANSLATE_NOOP("cUICommonTr", "Channel Number"), nullptr, 0, {}, nullptr},
    {"mChannelNumberEdit", FORM_ROW_VALUE, "mChannelNumberCompenent", 0, 20, 120, 60, kStyle, nullptr, nullptr, 0, {},
     nullptr},
    {"mValidImage", FORM_ROW_IMAGE, nullptr, 170, 96, 18, 18, 0, nullptr, nullptr, FORM_ROW_HIDDEN, {}, nullptr},
};
const sFormRowTable kTable = {"Channel Select", "cUICommonTr", kRows, sizeof kRows / sizeof kRows[0]};
} // namespace

sChannelPickerContext sChannelPickerContext::OfHolder(cOruUIManagerHolder* holder)
{
    // A null holder gives the default-constructed context; the form checks the name manager and
    // the notifier before it uses them.
    sChannelPickerContext context;
    if (holder)
    {
        context.mNames = holder->GetNameColourManager();
        context.mConfigurationNotifier = holder;
        context.mEncoder = holder->GetExternalControllerManager();
    }
    return context;
}

// The rows come first because the getters look widgets up in them. The signals are connected after
// the set-up, and no type can be picked until SetAvailableTypes has filled the list.
cChannelSelectForm::cChannelSelectForm(const sChannelPickerContext& picker, cFormBase* owner,
                                       const QString& driverPrefix, QWidget* parent)
    : QWidget(parent)
    , mNames(picker.mNames)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cChannelSelectForm"));
    }
    resize(320, 120);
    sFormRowContext context;
    context.mManager = picker.mEncoder;
    mRows = new cFormRows(kTable, this, context);
    // Despite the getter's name the picture marks an invalid selection. Its row starts hidden, and
    // ChannelNumberChanged shows it when the channel does not exist.
    GetValidImage()->SetImage(cImageManager::Instance()->mIconImages->mRed_Cross_18x18, 0);
    GetColourPanel()->SetCornerRadius(6);

    const QByteArray prefix = driverPrefix.toLatin1();
    mTypeListDriver = new cListboxControlDriverWrapper(GetTypeSelect()->GetList(),
                                                       (prefix + " Channel Select Driver").constData(),
                                                       context.mManager, cListboxControlDriverWrapper::KIND_SWITCH);
    // The representer created next takes the address of mNumberLabels, so the labels are filled
    // beforehand, with those of inputs as a start.
    UseNumberLabels(STRIP_INPUT);
    mNumberRepresenter = new cUserControlDataRepresenter(GetNumberEdit(), (prefix + " Channel Number Driver").constData(),
                                                         &mNumberLabels, context.mManager, DELTA, 0);
    GetNumberEdit()->ConnectTextToDriver(mNumberRepresenter->GetDriverQObject());
    GetNumberEdit()->ConnectTextDisplaysToConnection();
    GetTypeSelect()->CreatePopup(owner);

    connect(GetTypeSelect(), &cListSelectionWidget::CurrentIndexChanged, this, &cChannelSelectForm::ChannelTypeChanged);
    connect(mNumberRepresenter, &cUserControlDataRepresenter::SelectedDataChanged, this,
            &cChannelSelectForm::ChannelNumberChanged);
    // The notifier is known only as a QObject, hence the connection by signature: a mismatch shows
    // up at run time, not when compiling. The slot takes no argument, so the signal's bool is
    // dropped.
    if (QObject* notifier = picker.mConfigurationNotifier)
    {
        connect(notifier, SIGNAL(MixerConfigurationChanged(bool)), this, SLOT(MixerConfigurationChanged()));
    }
}

cChannelSelectForm::~cChannelSelectForm()
{
    // The name manager holds this form as a listener and must not call it after its end; it
    // therefore has to outlive the form.
    StopListening();
}

// This getter and the four after it search by row name, so they work only once mRows exists.
cListSelectionWidget* cChannelSelectForm::GetTypeSelect() const
{
    return mRows->Get<cListSelectionWidget>("mChannelTypeSelect");
}

cValueWidget* cChannelSelectForm::GetNumberEdit() const
{
    return mRows->Get<cValueWidget>("mChannelNumberEdit");
}

cTextDisplay* cChannelSelectForm::GetNameLabel() const
{
    return mRows->Get<cTextDisplay>("mChannelNameLabel");
}

cStyledPanel* cChannelSelectForm::GetColourPanel() const
{
    return mRows->Get<cStyledPanel>("mLCDColourPanel");
}

cImageWidget* cChannelSelectForm::GetValidImage() const
{
    return mRows->Get<cImageWidget>("mValidImage");
}

// Changes the member that the representer points to. After construction a SetData call must
// follow, as in ChannelTypeChanged, for the number control to take up the new labels.
void cChannelSelectForm::UseNumberLabels(eChannelStripType type)
{
    const sDataRepresenterTable* labels = cOruUIUtility::GetChannelNumberLabels(type);
    mNumberLabels = LabelsOf(labels);
}

void cChannelSelectForm::SetAvailableTypes(const eChannelStripType* types, UWORD count, const QString& title)
{
    QList<eChannelStripType> list;
    for (UWORD i = 0; i < count; ++i)
    {
        list.append(types[i]);
    }
    // The same types in the same order leave everything as it is, the user's selection and the
    // title included.
    if (list == mAvailableTypes)
    {
        return;
    }
    // Has to happen while the selected type and number still name the key the listeners were
    // registered with.
    StopListening();
    mAvailableTypes = list;
    cListSelectionWidget* select = GetTypeSelect();
    // Filling the list must not pick types one after the other.
    const QSignalBlocker blocker(select);
    select->Clear();
    for (eChannelStripType type : mAvailableTypes)
    {
        select->AddItemNoRefresh(cOruUIUtility::GetChannelTypeName(type, true, true), true);
    }
    select->UpdateList();
    select->SetCurrentIndex(0);
    mRows->Get<cLabeledComponent>("mChannelTypeComponent")->findChild<cTextDisplay*>()->SetText(title);
    // The blocker has swallowed the list's own signal, so the first type is applied by hand. For
    // an empty list this call returns at once and the previously selected type remains.
    ChannelTypeChanged(0);
}

// Selects type first, number second, because a number can only be checked against the labels of
// its own type. A type outside the available ones is logged and changes nothing.
void cChannelSelectForm::SetSelectedChannelStripKey(sChannelStripKey key)
{
    const int index = mAvailableTypes.indexOf(key.mType);
    if (index < 0)
    {
        LOG_ERROR("Channel type %d not available in current selection", static_cast<int>(key.mType));
        return;
    }
    // Moving the list runs ChannelTypeChanged through the connected signal, which loads the number
    // labels for the check below.
    if (GetTypeSelect()->GetCurrentIndex() != index)
    {
        GetTypeSelect()->SetCurrentIndex(index);
    }
    if (!mNumberRepresenter->IsDataSelectable(key.mNumber))
    {
        // The type list has already moved by now and stays on the new type.
        LOG_ERROR("Channel type number %d not available in current data selection", static_cast<int>(key.mNumber));
        return;
    }
    mNumberRepresenter->SetSelectedData(key.mNumber);
    // If the signals of the two controls have already brought the fields to this key,
    // ChannelNumberChanged has done the rest. Otherwise the listeners are moved here.
    if (key.mType == mSelectedType && key.mNumber == mSelectedNumber)
    {
        return;
    }
    // Removal uses the old key and registration the new one, so the two assignments must stay
    // between these calls.
    StopListening();
    mSelectedType = key.mType;
    mSelectedNumber = key.mNumber;
    StartListening();
}

void cChannelSelectForm::Reset()
{
    GetTypeSelect()->SetCurrentIndex(0);
    mNumberRepresenter->SetSelectedData(0);
}

bool cChannelSelectForm::IsTypeAvailable(eChannelStripType type) const
{
    return mAvailableTypes.contains(type);
}

// Asks afresh each time, so the answer can change with the mixer configuration while the key stays
// the same.
bool cChannelSelectForm::IsSelectionValid() const
{
    return cOruUIUtility::DoesChannelExist(GetSelectedChannelStripKey());
}

void cChannelSelectForm::ChannelTypeChanged(int Index)
{
    // Rejects indexes outside the list, such as -1 for no selection, before the array access
    // below.
    if (mAvailableTypes.isEmpty() || Index < 0 || Index >= mAvailableTypes.size())
    {
        return;
    }
    // This method does not start listening again itself; that is left to ChannelNumberChanged or
    // SetSelectedChannelStripKey, once the number is settled too.
    StopListening();
    mSelectedType = mAvailableTypes[Index];
    UseNumberLabels(mSelectedType);
    // Passes the refilled labels on, so it must come after UseNumberLabels.
    mNumberRepresenter->SetData(&mNumberLabels);
    emit SelectedTypeChanged(mSelectedType);
    emit FormControlsChanged();
}

void cChannelSelectForm::ChannelNumberChanged()
{
    const UWORD number = mNumberRepresenter->GetSelectedData();
    // The old number is still part of the key here, which lets the listeners be removed from the
    // right channel.
    StopListening();
    mSelectedNumber = static_cast<UBYTE>(number);
    const sChannelStripKey key = GetSelectedChannelStripKey();
    emit SelectedChannelStripKeyChanged(key);
    StartListening();
    // The listeners report later changes only, so the present name and colour are fetched here.
    if (mNames)
    {
        GetNameLabel()->SetText(mNames->GetChannelStripName(key));
        GetColourPanel()->SetBorderColour(
            cOruUIUtility::GetBacklightQColor(mNames->GetChannelStripBacklightColour(key)));
    }
    const bool valid = IsSelectionValid();
    GetValidImage()->setVisible(!valid);
    emit SelectionValidityChanged(valid);
    emit FormControlsChanged();
}

void cChannelSelectForm::MixerConfigurationChanged()
{
    // The key is unchanged, but the channel may have appeared or gone, so name, colour and
    // validity are worked out again and the signals are sent once more.
    ChannelNumberChanged();
}

void cChannelSelectForm::StartListening()
{
    if (mNames)
    {
        mNames->AddNameChangeListener(this, GetSelectedChannelStripKey());
        mNames->AddColourChangeListener(this, GetSelectedChannelStripKey());
    }
    // Set even without a name manager; StopListening checks for the manager itself.
    mListening = true;
}

// May be called repeatedly: the flag turns a second call into a no-op, as when a type change is
// followed by a number change. The key is taken from the current fields, not from a stored copy.
void cChannelSelectForm::StopListening()
{
    if (!mListening)
    {
        return;
    }
    if (mNames)
    {
        mNames->RemoveColourChangeListener(this, GetSelectedChannelStripKey());
        mNames->RemoveNameChangeListener(this, GetSelectedChannelStripKey());
    }
    mListening = false;
}

void cChannelSelectForm::NameChanged(sChannelStripKey key, QString name)
{
    // Key and name are captured by value, so the call does not depend on the arguments of
    // NameChanged still existing. The key is compared with the selection at the time the call
    // runs, which may have moved on since the report.
    mPostedCalls->Post([this, key, name] {
        if (key != GetSelectedChannelStripKey())
        {
            LOG_ERROR("Linked to unknown Channel Strip Key");
        }
        GetNameLabel()->SetText(name);
    });
}

void cChannelSelectForm::ColourChanged(sChannelStripKey key, eLCDBacklightColours colour)
{
    // Goes the same way as NameChanged; the backlight colour is turned into a QColor only when the
    // posted call runs.
    mPostedCalls->Post([this, key, colour] {
        if (key != GetSelectedChannelStripKey())
        {
            LOG_ERROR("Linked to unknown Channel Strip Key");
        }
        GetColourPanel()->SetBorderColour(cOruUIUtility::GetBacklightQColor(colour));
    });
}
