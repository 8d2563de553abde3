#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <QString>

#include <cstddef>
#include <initializer_list>

class cChannel;
class cFormRows;
class cHistogramWidget;
class cLibraryForm;
class cMeterWidget;
class cOruUIManagerHolder;
class cParametricWidget;
class cSwitchWidget;
class cValueWidget;
struct sFormRowTable;
class QWidget;

// What the compressor and gate pages have in common: their rows (with the same row names for the meters, the
// history, the side-chain graph and its fields), the current channel, the meters' and graphs' links to the
// "Channel Selector" and the "Metering Repeater", and the fields that a graph's point or band attaches to the
// touch-and-turn encoder and back. GUI thread.
class cDynamicsPage : public cFormBase
{
    Q_OBJECT

public:
    cDynamicsPage(cOruUIManagerHolder* holder, QWidget* parent);
    ~cDynamicsPage() override;

    cChannel* GetChannel() const { return mChannel; }
    QWidget* Widget(const char* name) const;
    cSwitchWidget* GetSwitch(const char* name) const;
    cValueWidget* GetField(const char* name) const;
    cParametricWidget* GetSideChainGraph() const;
    cMeterWidget* GetSideChainMeter() const;
    cMeterWidget* GetGainReductionMeter() const;
    cHistogramWidget* GetHistogram() const;
    // The page's library panel (row "mLibraryPanel").
    cLibraryForm* GetLibraryPanel() const;

signals:
    void RequestSideChainGraphBandSelection(UBYTE band);

public slots:
    // A band selected on the side-chain graph puts its field on the encoder; a band field put on the encoder
    // selects its band on the graph.
    void SideChainGraphBandSelected(SBYTE band);
    void SideChainGraphRepresentedTextFieldSelected(bool connected);

protected:
    cOruUIManagerHolder* const mHolder;
    // The side-chain graph's bands and their frequency fields, linked both ways as the slots above say.
    void LinkSideChainBands();
    // Builds the rows and gives the side-chain filter's frequency panels their band colours.
    void MakeRows(const sFormRowTable& table);
    // The gain-reduction and side-chain meters to the repeater (the graphs, meters and history follow the selector
    // through the link rows of the page's table).
    void LinkMeters(UWORD reductionMeter, UWORD sideChainMeter);
    // Attaches the field at that place of the list to the encoder; nothing for a place outside it.
    template <size_t kCount>
    void AttachField(const char* const (&fields)[kCount], int place) const
    {
        AttachField(fields, static_cast<int>(kCount), place);
    }
    // The place in the list of the field that sent the signal being handled; -1 for another sender.
    template <size_t kCount>
    int SenderPlace(const char* const (&fields)[kCount]) const
    {
        return SenderPlace(fields, static_cast<int>(kCount));
    }
    // Detaches each field of the list that is on the encoder.
    void DetachFields(std::initializer_list<const char*> fields) const;
    // Binds the library panel to the page and gives it its library type and displayed name.
    void SetUpLibraryPanel(const QString& type, const QString& displayName);
    // The processing blocks of the channel that an entry stores and recalls.
    void SetLibraryObjects(const QString& block, const QString& sideChainFilter) const;
    // Resets the shown levels of the two bar meters.
    void ResetMeters() const;

    void AttachField(const char* const* fields, int count, int place) const;
    int SenderPlace(const char* const* fields, int count) const;

    cFormRows* mRows = nullptr;
    cChannel* mChannel = nullptr;
};
