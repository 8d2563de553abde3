// Fuzz target: the help set's two files as a help archive brings them, "tags.xml" (the tag tree) and "map.xml"
// (the help map), read by the help viewer's queries for a help path.
//
// Input: a byte choosing the form (modulo 3), then for form 2 two length-counted file images, else one file image
// (form 0 the tag tree with a fixed help map, form 1 the help map with a fixed tag tree) as a length-counted run;
// then up to four length-counted tags of the help path.
//
// Checks besides the sanitizers: the path resolves to a page and an anchor without a number sign, and a page that
// the fixed help map gives is one of its pages.

#include "FuzzGround.h"
#include "FuzzTarget.h"

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Help/HelpViewer.h"
#include "kit/EventCapture.h"
#include "kit/TempSystemRoot.h"

#include <QDir>
#include <QStringList>

namespace
{
const QByteArray kTags = "<TarvoHelpTree><node tag=\"Default\" target=\"Welcome\"/>"
                         "<node tag=\"Setup\" target=\"SetupPage\"><node tag=\"Network\" target=\"#ip\"/></node>"
                         "</TarvoHelpTree>";
const QByteArray kMap = "<map><mapID target=\"Welcome\" url=\"welcome.html\"/>"
                        "<mapID target=\"SetupPage\" url=\"setup.html\"/></map>";
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::TEMPORARY_ROOT>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const int form = input.Byte() % 3;
    QByteArray tags = kTags;
    QByteArray map = kMap;
    if (form == 0 || form == 2)
    {
        tags = input.Counted();
    }
    if (form == 1 || form == 2)
    {
        map = input.Counted();
    }
    const QDir current(GetCurrentHelpDirectory());
    FuzzSupport::WriteFileOrFail(current.filePath(QStringLiteral("tags.xml")), tags, "the tag tree was not written");
    FuzzSupport::WriteFileOrFail(current.filePath(QStringLiteral("map.xml")), map, "the help map was not written");
    QStringList path;
    for (int i = 0; i < 4 && !input.AtEnd(); ++i)
    {
        path << QString::fromUtf8(input.Counted());
    }
    QString page;
    QString anchor;
    cHelpViewer::ResolveHelpPath(path, &page, &anchor);
    if (anchor.contains(QLatin1Char('#')))
    {
        FuzzSupport::Fail("an anchor holds a number sign");
    }
    if (form == 0 && !page.isEmpty() && page != QLatin1String("welcome.html") && page != QLatin1String("setup.html"))
    {
        FuzzSupport::Fail("a page the help map does not give");
    }
}
