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
    static constexpr size_t kMaximumCounts = 8;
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

    // The bytes of a record of a version with the header's counts, the header included; and of the object's
    // record now.
    ULONG Length(const tObject& object, const UBYTE* counts, UBYTE version) const
    {
        ULONG bytes = HeaderSize();
        for (const tEntries& entries : *this)
        {
            ULONG entry = 0;
            for (const tItems& items : entries)
            {
                entry += static_cast<ULONG>(items.mCount(object, counts)) * items.Bytes(version);
            }
            bytes += static_cast<ULONG>(entries.mCount(object, counts)) * entry;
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
        UBYTE counts[kMaximumCounts] = {};
        mCountsOf(object, counts);
        writer.Byte(mVersion);
        for (size_t c = 0; c < mCounts; ++c)
        {
            writer.Byte(counts[c]);
        }
        for (const tEntries& entries : *this)
        {
            const UWORD count = entries.mCount(object, counts);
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
                            items.mFields[f].Write(writer, values[f]);
                        }
                    }
                }
            }
        }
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
            const UWORD count = entries.mCount(object, counts);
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
        UBYTE counts[kMaximumCounts] = {};
        mCountsOf(object, counts);
        writer.Byte(version);
        for (size_t c = 0; c < mCounts; ++c)
        {
            writer.Byte(counts[c]);
        }
        for (const tEntries& entries : *this)
        {
            const UWORD count = entries.mCount(object, counts);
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
    UBYTE mVersion;
    UBYTE mOldest;
    size_t mCounts;
    tCountsOf mCountsOf;
    const tEntries* mRuns;
    size_t mRunCount;
};
