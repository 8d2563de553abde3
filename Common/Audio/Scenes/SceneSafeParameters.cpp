// The scene-safe manager's parameter table, made from the layout of its kinds (SceneSafeLayout.h): for each kind
// in turn its "all" parameters (when it has them) and its runs of flags, then clear-all. A flag row takes its
// message itself (the record's "all" parameter is told after the message goes on); an "all" row's value goes to
// every flag of the record, and the message then on to the other listeners as it came. A new listener of either
// hears the value kept; clear-all answers none.

#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
// Where a row of the table stands: a kind's "all" parameters (run -1) or its run of flags; clear-all after the
// kinds.
struct sRowPlace
{
    eSafeKind mKind;
    int mRun;
};

constexpr size_t RowsOf(const sSafeKindLayout& kind)
{
    return static_cast<size_t>((kind.HasAllParameter() ? 1 : 0) + kind.Runs());
}

constexpr sRowPlace PlaceOfRow(size_t row)
{
    for (const sSafeKindLayout& kind : SceneSafeLayout::kKinds)
    {
        const int all = kind.HasAllParameter() ? 1 : 0;
        if (row < RowsOf(kind))
        {
            return {kind.mKind, static_cast<int>(row) - all};
        }
        row -= RowsOf(kind);
    }
    return {SAFE_KIND_COUNT, 0};
}

constexpr size_t CountRows()
{
    size_t rows = 1;
    for (const sSafeKindLayout& kind : SceneSafeLayout::kKinds)
    {
        rows += RowsOf(kind);
    }
    return rows;
}

constexpr size_t kRowCount = CountRows();
} // namespace

struct cSceneSafeManager::sRows
{
    tRow mRows[kRowCount];
};

template <eSafeKind tKind, int tRun>
bool cSceneSafeManager::TakeFlag(cSceneSafeManager& manager, UWORD index, const cKivNetMessage& message)
{
    constexpr const sSafeKindLayout& layout = SceneSafeLayout::Kind(tKind);
    manager.FlagMessage(tKind, layout.RecordOf(tRun, index), layout.FieldOf(tRun, index), message);
    return true;
}

template <eSafeKind tKind, int tRun>
SLONG cSceneSafeManager::FlagOf(const cSceneSafeManager& manager, UWORD index)
{
    constexpr const sSafeKindLayout& layout = SceneSafeLayout::Kind(tKind);
    return manager.GetFlag(tKind, layout.RecordOf(tRun, index), layout.FieldOf(tRun, index)) ? 1 : 0;
}

template <eSafeKind tKind>
void cSceneSafeManager::AllTo(cSceneSafeManager& manager, UWORD record, SLONG value)
{
    manager.AllMessage(tKind, static_cast<UBYTE>(record), value != 0);
}

template <eSafeKind tKind>
SLONG cSceneSafeManager::AllOf(const cSceneSafeManager& manager, UWORD record)
{
    return manager.IsAllSet(tKind, static_cast<UBYTE>(record)) ? 1 : 0;
}

bool cSceneSafeManager::TakeClearAll(cSceneSafeManager& manager, UWORD, const cKivNetMessage&)
{
    manager.ClearEveryFlag();
    return true;
}

template <size_t tIndex>
constexpr cSceneSafeManager::tRow cSceneSafeManager::RowAt()
{
    constexpr sRowPlace place = PlaceOfRow(tIndex);
    if constexpr (place.mKind == SAFE_KIND_COUNT)
    {
        return tRow::Bytes(kClearAll, 0, &TakeClearAll);
    }
    else if constexpr (place.mRun < 0)
    {
        return tRow::Of(*SceneSafeLayout::Kind(place.mKind).mAll, PARAMETER_PASSED_ON, &AllTo<place.mKind>,
                        &AllOf<place.mKind>);
    }
    else
    {
        return tRow::Of(*SceneSafeLayout::Kind(place.mKind).mRuns[place.mRun], 0, nullptr,
                        &FlagOf<place.mKind, place.mRun>)
            .Taking(&TakeFlag<place.mKind, place.mRun>);
    }
}

template <size_t... tIndices>
constexpr cSceneSafeManager::sRows cSceneSafeManager::MakeRows(std::index_sequence<tIndices...>)
{
    return {{RowAt<tIndices>()...}};
}

const cSceneSafeManager::sRows cSceneSafeManager::kParameterRows = MakeRows(std::make_index_sequence<kRowCount>());
const cParameterTable<cSceneSafeManager> cSceneSafeManager::kParameters(kParameterRows.mRows);

void cSceneSafeManager::FlagMessage(eSafeKind kind, UBYTE record, UBYTE field, const cKivNetMessage& message)
{
    const bool value = UBYTEToBool(message.GetUBYTE(0));
    const bool alsoNext = Partner(kind, record) >= 0;
    const bool hasAll = SceneSafeLayout::Kind(kind).HasAllParameter();
    const bool allBefore = hasAll && IsAllSet(kind, record);
    StoreFlag(kind, record, field, value);
    InformListeners(&message);
    if (hasAll && IsAllSet(kind, record) != allBefore)
    {
        AnnounceAll(kind, record, alsoNext);
    }
    mChanged = true;
}

void cSceneSafeManager::AllMessage(eSafeKind kind, UBYTE record, bool value)
{
    StoreRecordValue(kind, record, value, true);
    AnnounceFlags(kind, record, Partner(kind, record) >= 0);
    mChanged = true;
}
