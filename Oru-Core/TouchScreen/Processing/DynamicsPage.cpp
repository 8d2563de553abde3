/*
 * Provides the shared base of pages that show a dynamics block with a side-chain filter. A derived
 * page calls MakeRows first, since every lookup goes through mRows, and then links the bands,
 * meters and library panel it needs. Selecting a band on the graph attaches the matching value
 * field, and a field that becomes connected asks the graph to select its band. Widgets are found
 * by row name and tested for null before use, so a page may leave out a row.
 */
#include "Oru-Core/TouchScreen/Processing/DynamicsPage.h"

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"
#include "Oru-Core/Components/Meters/HistogramWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/LibraryForm.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Processing/DynamicsPageParts.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

namespace
{
// The side-chain filter's fields, in the order of the graph's bands.
const char* const kBandFields[] = {"mSCFHPTextField", "mSCFLPTextField"};
} // namespace

// Only stores the holder. No rows exist yet, so mRows stays null until the derived page calls
// MakeRows.
cDynamicsPage::cDynamicsPage(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
}

cDynamicsPage::~cDynamicsPage() = default;

// Needs the rows from MakeRows. The graph is connected in both directions, while each field
// reports its connection to one shared slot that works out the sender.
void cDynamicsPage::LinkSideChainBands()
{
    if (cParametricWidget* graph = GetSideChainGraph())
    {
        connect(graph, &cParametricWidget::PEQBandSelected, this, &cDynamicsPage::SideChainGraphBandSelected);
        connect(this, &cDynamicsPage::RequestSideChainGraphBandSelection, graph,
                &cParametricWidget::ExternalSelectPEQBand);
    }
    for (const char* name : kBandFields)
    {
        if (cValueWidget* field = GetField(name))
        {
            connect(field, &cUserControl::ConnectionChanged, this,
                    &cDynamicsPage::SideChainGraphRepresentedTextFieldSelected);
        }
    }
}

// The band number is used directly as an index into kBandFields: 0 attaches the high-pass field
// and 1 the low-pass field. A negative band, or one above 1, attaches nothing.
void cDynamicsPage::SideChainGraphBandSelected(SBYTE band)
{
    AttachField(kBandFields, band);
}

// Reacts only to a field gaining its connection. When a field loses it, no request is sent to the
// graph. This slot relies on sender(), so it has to be reached through a signal; a plain call
// finds no place and does nothing.
void cDynamicsPage::SideChainGraphRepresentedTextFieldSelected(bool connected)
{
    const int place = SenderPlace(kBandFields);
    if (connected && place >= 0)
    {
        emit RequestSideChainGraphBandSelection(static_cast<UBYTE>(place));
    }
}

// Must be called before any getter or link method of this class. Rows that a table does not
// contain are skipped by the null tests below.
void cDynamicsPage::MakeRows(const sFormRowTable& table)
{
    sFormRowContext context =
        FormRow::OnScreen(mHolder, ChannelModelUnitPrefix(), DynamicsPage::kPrefix);
    mRows = new cFormRows(table, this, context);
    if (auto* styled = mRows->Get<cStyledPanel>("mSCFHPPanel"))
    {
        styled->SetBorderColour(QColor(0, 255, 0));
    }
    if (auto* styled = mRows->Get<cStyledPanel>("mSCFLPPanel"))
    {
        styled->SetBorderColour(QColor(255, 0, 0));
    }
    if (cSwitchWidget* in = GetSwitch("mSCInOutSwitch"))
    {
        // The side-chain in/out is 1 while the filter is out: the switch is lit at 0.
        in->SetInvertedDisplay(true);
    }
}

void cDynamicsPage::LinkMeters(UWORD reductionMeter, UWORD sideChainMeter)
{
    if (cMeterWidget* reduction = GetGainReductionMeter())
    {
        reduction->LinkToMeteringRepeater(reductionMeter, 0);
    }
    if (cMeterWidget* sideChain = GetSideChainMeter())
    {
        sideChain->LinkToMeteringRepeater(sideChainMeter, 0);
    }
}

// Does the work for the template overload, which supplies the array's length as count so that the
// range check cannot drift from the list.
void cDynamicsPage::AttachField(const char* const* fields, int count, int place) const
{
    if (place < 0 || place >= count)
    {
        return;
    }
    if (cValueWidget* field = GetField(fields[place]))
    {
        field->PublicRequestConnection();
    }
}

int cDynamicsPage::SenderPlace(const char* const* fields, int count) const
{
    for (int place = 0; place < count; ++place)
    {
        // The null test on sender() matters: without it, a call from outside a signal would
        // compare null with a field the page lacks, also null, and report that field's place.
        if (sender() && sender() == GetField(fields[place]))
        {
            return place;
        }
    }
    return -1;
}

// Asks only fields that are connected now to disconnect, and skips names the page has no field
// for.
void cDynamicsPage::DetachFields(std::initializer_list<const char*> fields) const
{
    for (const char* name : fields)
    {
        if (cValueWidget* field = GetField(name); field && field->IsConnected())
        {
            field->PublicRequestDisconnection();
        }
    }
}

// Either meter may be absent, so each pointer is tested. The histogram is not reset here.
void cDynamicsPage::ResetMeters() const
{
    for (cMeterWidget* meter : {GetSideChainMeter(), GetGainReductionMeter()})
    {
        if (meter)
        {
            meter->ResetLevel();
        }
    }
}

// Like the typed getters below, this dereferences mRows without a test and so must not be called
// before MakeRows.
QWidget* cDynamicsPage::Widget(const char* name) const
{
    return mRows->Widget(name);
}

cSwitchWidget* cDynamicsPage::GetSwitch(const char* name) const
{
    return mRows->Get<cSwitchWidget>(name);
}

cValueWidget* cDynamicsPage::GetField(const char* name) const
{
    return mRows->Get<cValueWidget>(name);
}

cParametricWidget* cDynamicsPage::GetSideChainGraph() const
{
    return mRows->Get<cParametricWidget>("mSCFDisplayWin");
}

cMeterWidget* cDynamicsPage::GetSideChainMeter() const
{
    return mRows->Get<cMeterWidget>("mSideChainOutputMeter");
}

cMeterWidget* cDynamicsPage::GetGainReductionMeter() const
{
    return mRows->Get<cMeterWidget>("mGainReductionMeter");
}

cHistogramWidget* cDynamicsPage::GetHistogram() const
{
    return mRows->Get<cHistogramWidget>("mHistogramMeter");
}

cLibraryForm* cDynamicsPage::GetLibraryPanel() const
{
    return mRows->Get<cLibraryForm>("mLibraryPanel");
}

// The page registers itself as the panel's owner form, so the panel holds a link back to this
// object. Does nothing on a page without the panel row.
void cDynamicsPage::SetUpLibraryPanel(const QString& type, const QString& displayName)
{
    if (cLibraryForm* library = GetLibraryPanel())
    {
        library->SetOwnerForm(this);
        library->SetLibraryType(type, displayName);
    }
}

void cDynamicsPage::SetLibraryObjects(const QString& block, const QString& sideChainFilter) const
{
    if (cLibraryForm* library = GetLibraryPanel())
    {
        // The order is fixed: the processing block comes first and the side-chain filter second.
        library->SetLibraryObjectNames({block, sideChainFilter});
    }
}
