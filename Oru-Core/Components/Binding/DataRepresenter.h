#pragma once

#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"

#include <QString>

struct sDataRepresenterTable;

// A table of data values with their texts that a control selects from (sockets, sources, ratios, effect types).
// It belongs to the form or to the shared tables and must outlive every representer that uses it.
struct sLabelTable
{
    const UWORD* keys;
    const QString* texts;
    UWORD count;
};

// One of the shared label tables as a representer's table: its keys, texts and count, or none for none.
sLabelTable LabelsOf(const sDataRepresenterTable* table);

// The raw values a representer's driver works on: each table index has one. DELTA: the index itself; LINEAR:
// 256 per index (the full range ends half an entry above the last); LINEAR with the offset encoding: 0x8000 and
// 16 per index. Pure functions, any thread.
namespace DataRepresentation
{
UWORD RawOfIndex(eUserControlDriverKind kind, bool offsetEncoding, UWORD index);
// The index of a raw value, limited to 0 to count - 1.
UWORD IndexOfRaw(eUserControlDriverKind kind, bool offsetEncoding, UWORD raw, UWORD count);
UWORD FullRawMinimum(eUserControlDriverKind kind, bool offsetEncoding);
UWORD FullRawMaximum(eUserControlDriverKind kind, bool offsetEncoding, UWORD count);
} // namespace DataRepresentation

// A driver wrapper for a control that picks one entry of a table: the control's position selects a table index
// and the representer reports the entry's data value and text. The selection can be limited to an allowed range
// of entries. Selections travel to the driver as posted values and come back through the interpreter, so their
// reports arrive after the call has returned. GUI thread.
class cUserControlDataRepresenter : public cUserControlDriverWrapper
{
    Q_OBJECT

public:
    // The driver (DELTA or LINEAR) interprets without texts over the table's full raw range; the text of the
    // current entry goes to the control's text display when it has one.
    cUserControlDataRepresenter(cUserControl* control, const char* driverName, const sLabelTable* table,
                                cExternalControllerInterface* manager, eUserControlDriverKind kind,
                                UBYTE offsetEncoding);
    ~cUserControlDataRepresenter() override;

    UWORD GetIndex() const;
    // The selected entry's data value and text (0 and empty without entries).
    UWORD GetSelectedData() const;
    QString GetSelectedText() const;
    // Whether the table holds the value at an entry inside the allowed range.
    bool IsDataSelectable(UWORD data) const;
    UWORD GetAllowedMinimum() const { return mAllowedMinimum; }
    UWORD GetAllowedMaximum() const { return mAllowedMaximum; }
    // The raw value of a data value: that of its first entry, or of entry 0 when no entry holds it.
    UWORD RawOfData(UWORD data) const;

    void SetData(const sLabelTable* table);
    void SetDataSelectAndReport(const sLabelTable* table, UWORD data);
    void SetDataAndSelect(const sLabelTable* table, UWORD data);
    void SetDataWithRange(const sLabelTable* table, UWORD minimumData, UWORD maximumData, UWORD data);
    void SetDataWithSpan(const sLabelTable* table, UWORD firstData, UWORD number, UWORD data);
    void SetDataRangeAndValue(UWORD minimumData, UWORD maximumData, UWORD data);
    void SetMinimumData(UWORD data);
    void SetSelectedData(UWORD data);
    // Selects and shows the entry's text without reporting a selection.
    void SetDisplayedData(UWORD data);
    void SelectLowest();
    void SelectHighest();

signals:
    void SelectedDataChanged(UWORD SelectedData);
    void TextChanged(QString Text);

public slots:
    // Reports the entry the driver shows now.
    void ValueChanged() override;

private:
    UWORD Count() const { return mTable ? mTable->count : 0; }
    UWORD FullMaximum() const;
    void SetFullRange(const sLabelTable* table);
    // Stores the allowed range and posts it with the selection (limited to it) to the driver.
    void Select(UWORD minimum, UWORD maximum, UWORD selection);
    QString TextOfRaw(UWORD raw) const;

    const sLabelTable* mTable;
    UWORD mAllowedMinimum = 0;
    UWORD mAllowedMaximum = 0;
    bool mOffsetEncoding;
};
