#pragma once

#include "KivNet/Core/ParameterDescriptor.h"
#include "KivNet/Core/StatusFieldForm.h"

#include <cstddef>

// Status records laid out by the object's configuration.
//
// Some objects' status records follow counts the object is configured with (a mixer's buses of each type): a
// version byte and a header of those counts, then runs of entries (one per channel, or per mix channel of a type),
// each entry runs of items (one per bus of a type, or one for the entry's own part), each item a few fields. A
// layout (cStatusLayout) describes such a record once. The count of every run follows the header's counts: those
// of the object as it is configured when it writes, those of the record's header when it reads, so a record made
// under another configuration is read whole and applied as far as the object has such entries and items.
//
// The layout says where the bytes are; the object's hooks say what the values mean: where an entry lands (its
// channel; negative: nowhere, the entry is read past), the values of an item to write, and what the object does
// with the values read of one item (its safes, its pairs, its ramps and what it tells its listeners).
//
// A record that grew with its versions may also lack the header in its oldest versions (HeadedSince), have runs
// whose count is the version's rather than the header's (sStatusEntryRun::OfVersions), and runs the object takes
// as one block once every entry is read (sStatusEntryRun::Whole).

// One field of an item: its form, and the first record version that has it (a record of an older version lacks
// it, and the item reads it as mAbsent). A flag that reads as set whatever its byte but 0 is NONZERO; its byte is
// written as the object gives it.
struct sStatusField
{
    eParameterForm mForm = eParameterForm::BYTE;
    UBYTE mSince = 0;
    SLONG mAbsent = 0;

    constexpr bool In(UBYTE version) const { return version >= mSince; }
    constexpr UWORD Width() const { return StatusFieldForm::Width(mForm); }
    template <class tReader>
    SLONG Read(tReader& reader) const
    {
        return StatusFieldForm::Read(mForm, reader);
    }
    template <class tWriter>
    void Write(tWriter& writer, SLONG value) const
    {
        StatusFieldForm::Write(mForm, writer, value);
    }
};

// A run of items of one kind in every entry: their fields, their count and the object's hooks. tContext is what
// the object works out once before it applies a record (its safes, say).
template <class tObject, class tContext>
struct sStatusItemRun
{
    static constexpr size_t kMaximumFields = 32;

    // How many items (or entries) the run has for the header's counts.
    using tCount = UWORD (*)(const tObject& object, const UBYTE* counts);
    // The values of item i of the entry at a place, one per field, to be written.
    using tGet = void (*)(const tObject& object, int place, UWORD item, SLONG* values);
    // The values read of item i of the entry at a place (a field the record lacks as the field says).
    using tApply = void (*)(tObject& object, const tContext& context, int place, UWORD item, const SLONG* values);

    const sStatusField* mFields = nullptr;
    size_t mFieldCount = 0;
    tCount mCount = nullptr;
    tGet mGet = nullptr;
    tApply mApply = nullptr;

    template <size_t tFields>
    static constexpr sStatusItemRun Of(const sStatusField (&fields)[tFields], tCount count, tGet get, tApply apply)
    {
        static_assert(tFields <= kMaximumFields, "an item of a status record has at most kMaximumFields fields");
        sStatusItemRun run;
        run.mFields = fields;
        run.mFieldCount = tFields;
        run.mCount = count;
        run.mGet = get;
        run.mApply = apply;
        return run;
    }

    UWORD Bytes(UBYTE version) const
    {
        UWORD bytes = 0;
        for (size_t f = 0; f < mFieldCount; ++f)
        {
            bytes = static_cast<UWORD>(bytes + (mFields[f].In(version) ? mFields[f].Width() : 0));
        }
        return bytes;
    }
};

// The values of a run of entries read whole (sStatusEntryRun::Whole): entry e's values, item after item and field
// after field, at Entry(e). A run of more values than the block holds is read to its end, and the block holds its
// first entries alone (mEntries).
struct sStatusBlock
{
    static constexpr size_t kMaximumValues = 256;

    UWORD mEntries = 0;
    size_t mWidth = 0;
    SLONG mValues[kMaximumValues] = {};

    const SLONG* Entry(UWORD entry) const { return mValues + entry * mWidth; }
};

// A run of entries: their count, where each lands, and the runs of items of every entry.
template <class tObject, class tContext>
struct sStatusEntryRun
{
    using tItems = sStatusItemRun<tObject, tContext>;
    // Where entry i of the run lands in the object; negative: nowhere.
    using tPlace = int (*)(const tObject& object, UWORD index);

    typename tItems::tCount mCount = nullptr;
    // The place an entry is written from.
    tPlace mWritten = nullptr;
    // The place a read entry is applied to (null: the place it is written from).
    tPlace mApplied = nullptr;
    const tItems* mItems = nullptr;
    size_t mItemRuns = 0;

    // ---- A run whose count the record's version gives ----
    // A block whose number of entries changed with a version (and not with a count of the header): the count of
    // a record of each version, in place of mCount.
    using tVersionCount = UWORD (*)(UBYTE version);
    tVersionCount mVersionCount = nullptr;

    // ---- A run read whole ----
    // A block the object takes as one (its entries matched to those of its configuration in an order of its own):
    // every entry's values are read first and handed to the hook at once, in place of the items' hooks.
    using tBlock = void (*)(tObject& object, const tContext& context, const sStatusBlock& block);
    tBlock mBlock = nullptr;

    template <size_t tRuns>
    static constexpr sStatusEntryRun OfVersions(tVersionCount count, tPlace written, const tItems (&items)[tRuns],
                                                tPlace applied = nullptr)
    {
        sStatusEntryRun run = Of(nullptr, written, items, applied);
        run.mVersionCount = count;
        return run;
    }
    template <size_t tRuns>
    static constexpr sStatusEntryRun Whole(typename tItems::tCount count, tPlace written,
                                           const tItems (&items)[tRuns], tBlock block)
    {
        sStatusEntryRun run = Of(count, written, items);
        run.mBlock = block;
        return run;
    }

    // The entries of a record of a version with the header's counts.
    UWORD Count(const tObject& object, const UBYTE* counts, UBYTE version) const
    {
        return mVersionCount ? mVersionCount(version) : mCount(object, counts);
    }
    // The values of one entry.
    size_t Width(const tObject& object, const UBYTE* counts) const
    {
        size_t width = 0;
        for (const tItems& items : *this)
        {
            width += static_cast<size_t>(items.mCount(object, counts)) * items.mFieldCount;
        }
        return width;
    }

    template <size_t tRuns>
    static constexpr sStatusEntryRun Of(typename tItems::tCount count, tPlace written, const tItems (&items)[tRuns],
                                        tPlace applied = nullptr)
    {
        sStatusEntryRun run;
        run.mCount = count;
        run.mWritten = written;
        run.mApplied = applied;
        run.mItems = items;
        run.mItemRuns = tRuns;
        return run;
    }
    const tItems* begin() const { return mItems; }
    const tItems* end() const { return mItems + mItemRuns; }
};

template <class tObject, class tContext>
class cStatusLayout
{
public:
    static constexpr size_t kMaximumCounts = 12;
    using tItems = sStatusItemRun<tObject, tContext>;
    using tEntries = sStatusEntryRun<tObject, tContext>;
    // The header's counts of the object as it is configured now, in header order.
    using tCountsOf = void (*)(const tObject& object, UBYTE* counts);

    // Records of the version written, and of every version from the oldest, are read.
    template <size_t tRuns>
    constexpr cStatusLayout(UBYTE version, UBYTE oldest, size_t counts, tCountsOf countsOf,
                            const tEntries (&runs)[tRuns])
        : mVersion(version)
        , mOldest(oldest)
        , mCounts(counts < kMaximumCounts ? counts : kMaximumCounts)
        , mCountsOf(countsOf)
        , mRuns(runs)
        , mRunCount(tRuns)
    {
    }

    // A count of the header, and one item (an entry's own part).
    template <size_t tIndex>
    static UWORD Count(const tObject&, const UBYTE* counts)
    {
        static_assert(tIndex < kMaximumCounts, "a header has at most kMaximumCounts counts");
        return counts[tIndex];
    }
    static UWORD Once(const tObject&, const UBYTE*) { return 1; }

    bool Reads(UBYTE version) const { return version >= mOldest && version <= mVersion; }
    // The version byte and the counts.
    UWORD HeaderSize() const { return static_cast<UWORD>(1 + mCounts); }

    // ---- Versions without a header ----
    // A record of a version before the first is the version byte alone, and reads every count of the header as
    // 0 (the first records, written before there was a configuration to follow).
    constexpr cStatusLayout HeadedSince(UBYTE first) const
    {
        cStatusLayout layout = *this;
        layout.mHeadedSince = first;
        return layout;
    }
    bool Headed(UBYTE version) const { return version >= mHeadedSince; }
    UWORD HeaderSize(UBYTE version) const { return Headed(version) ? HeaderSize() : UWORD{1}; }
    // The counts of a record's header of a version, after its version byte.
    template <class tReader>
    void ReadCounts(tReader& reader, UBYTE (&counts)[kMaximumCounts], UBYTE version) const
    {
        for (UBYTE& count : counts)
        {
            count = 0;
        }
        if (Headed(version))
        {
            ReadCounts(reader, counts);
        }
    }

    // The bytes of a record of a version with the header's counts, the header included; and of the object's
    // record now.
    ULONG Length(const tObject& object, const UBYTE* counts, UBYTE version) const
    {
        ULONG bytes = HeaderSize(version);
        for (const tEntries& entries : *this)
        {
            ULONG entry = 0;
            for (const tItems& items : entries)
            {
                entry += static_cast<ULONG>(items.mCount(object, counts)) * items.Bytes(version);
            }
            bytes += static_cast<ULONG>(entries.Count(object, counts, version)) * entry;
        }
        return bytes;
    }
    ULONG Length(const tObject& object) const
    {
        UBYTE counts[kMaximumCounts] = {};
        mCountsOf(object, counts);
        return Length(object, counts, mVersion);
    }

    // The object's record now, in the version written: the version, the counts, then every entry.
    template <class tWriter>
    void Write(const tObject& object, tWriter& writer) const
    {
        Write(object, writer, mVersion);
    }

    // The counts of a record's header, after its version.
    template <class tReader>
    void ReadCounts(tReader& reader, UBYTE (&counts)[kMaximumCounts]) const
    {
        for (size_t c = 0; c < mCounts; ++c)
        {
            counts[c] = reader.Byte();
        }
    }

    // The entries of a record with the header's counts, read item by item in record order; each item's values go
    // to its hook when its entry lands. The caller has checked the record's length (Length) and read its header.
    template <class tReader>
    void Read(tObject& object, const tContext& context, tReader& reader, const UBYTE* counts, UBYTE version) const
    {
        for (const tEntries& entries : *this)
        {
            const UWORD count = entries.Count(object, counts, version);
            if (entries.mBlock)
            {
                ReadWhole(object, context, reader, counts, version, entries, count);
                continue;
            }
            for (UWORD e = 0; e < count; ++e)
            {
                const int place = (entries.mApplied ? entries.mApplied : entries.mWritten)(object, e);
                for (const tItems& items : entries)
                {
                    const UWORD itemCount = items.mCount(object, counts);
                    for (UWORD i = 0; i < itemCount; ++i)
                    {
                        SLONG values[tItems::kMaximumFields] = {};
                        for (size_t f = 0; f < items.mFieldCount; ++f)
                        {
                            const sStatusField& field = items.mFields[f];
                            values[f] = field.In(version) ? field.Read(reader) : field.mAbsent;
                        }
                        if (place >= 0)
                        {
                            items.mApply(object, context, place, i, values);
                        }
                    }
                }
            }
        }
    }

    // ---- A record written in an older version ----
    // The object's record now in a version the layout reads (one an object answers with while the last record it
    // took was of that version): the version, the counts, then every entry with the fields the version has, as
    // Read takes them.
    template <class tWriter>
    void Write(const tObject& object, tWriter& writer, UBYTE version) const
    {
        // A version without a header has the counts its reader takes: none of its runs follows the object's.
        UBYTE counts[kMaximumCounts] = {};
        if (Headed(version))
        {
            mCountsOf(object, counts);
        }
        writer.Byte(version);
        for (size_t c = 0; c < (Headed(version) ? mCounts : 0); ++c)
        {
            writer.Byte(counts[c]);
        }
        for (const tEntries& entries : *this)
        {
            const UWORD count = entries.Count(object, counts, version);
            for (UWORD e = 0; e < count; ++e)
            {
                const int place = entries.mWritten(object, e);
                for (const tItems& items : entries)
                {
                    const UWORD itemCount = items.mCount(object, counts);
                    for (UWORD i = 0; i < itemCount; ++i)
                    {
                        SLONG values[tItems::kMaximumFields] = {};
                        items.mGet(object, place, i, values);
                        for (size_t f = 0; f < items.mFieldCount; ++f)
                        {
                            if (items.mFields[f].In(version))
                            {
                                items.mFields[f].Write(writer, values[f]);
                            }
                        }
                    }
                }
            }
        }
    }

    const tEntries* begin() const { return mRuns; }
    const tEntries* end() const { return mRuns + mRunCount; }

private:
    // A run of entries read whole into a block, then handed to the run's hook.
    template <class tReader>
    static void ReadWhole(tObject& object, const tContext& context, tReader& reader, const UBYTE* counts,
                          UBYTE version, const tEntries& entries, UWORD count)
    {
        sStatusBlock block;
        block.mWidth = entries.Width(object, counts);
        size_t at = 0;
        for (UWORD e = 0; e < count; ++e)
        {
            const bool held = at + block.mWidth <= sStatusBlock::kMaximumValues;
            for (const tItems& items : entries)
            {
                const UWORD itemCount = items.mCount(object, counts);
                for (UWORD i = 0; i < itemCount; ++i)
                {
                    for (size_t f = 0; f < items.mFieldCount; ++f)
                    {
                        const sStatusField& field = items.mFields[f];
                        const SLONG value = field.In(version) ? field.Read(reader) : field.mAbsent;
                        if (held)
                        {
                            block.mValues[at++] = value;
                        }
                    }
                }
            }
            block.mEntries = static_cast<UWORD>(block.mEntries + (held ? 1 : 0));
        }
        entries.mBlock(object, context, block);
    }

    UBYTE mVersion;
    UBYTE mOldest;
    size_t mCounts;
    tCountsOf mCountsOf;
    const tEntries* mRuns;
    size_t mRunCount;
    UBYTE mHeadedSince = 0;
};
