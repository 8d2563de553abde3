// Fuzz target: the rows the embedded recall page makes of a scene. The input is a scene image as a scene file or
// a reply holds it (cPatch::Deserialize); the page walks its entries and lists its embedded recalls. Besides the
// sanitizers, the run checks that every row has its entry index, in rising order, and that no row names a unit of
// more than 16 characters.

#include "FuzzGround.h"
#include "FuzzTarget.h"

#include "Common/Audio/Scenes/Patch.h"
#include "Oru-Core/TouchScreen/Scenes/EmbeddedPatchRecallForm.h"

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::WIDGETS>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cPatch patch;
    if (!patch.Deserialize(input.Rest()))
    {
        return;
    }
    QList<UWORD> entries;
    const QStringList rows = cEmbeddedPatchRecallForm::RecallRows(patch, &entries);
    if (rows.size() != entries.size())
    {
        FuzzSupport::Fail("a row without its entry index");
    }
    for (int i = 1; i < entries.size(); ++i)
    {
        if (entries[i] <= entries[i - 1])
        {
            FuzzSupport::Fail("entry indices out of order");
        }
    }
    for (const QString& row : rows)
    {
        if (row.indexOf(QStringLiteral(" - Scene ")) > 16)
        {
            FuzzSupport::Fail("a unit name longer than 16 characters");
        }
    }
}
