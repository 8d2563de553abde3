// Writes the console's stand-in help set in the form the help viewer reads: the tag tree "tags.xml", the help map
// "map.xml", one page per help topic and "HelpLanguage.dat", into a folder that the build then packs as the help
// archive "<locale>.tar.gz", and beside them the help folder's "Version.txt" (its first line the version). The
// topics (a screen's help tag, its name, what it is for, its controls by their labels) and the help paths the
// screens build from their tags are the data files beside this source.
//
//   oru-help-set <output folder> <topics file> <paths file> <locale> <version>

#include "HelpSetWriter.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 6)
    {
        std::fprintf(stderr, "usage: oru-help-set <output folder> <topics file> <paths file> <locale> <version>\n");
        return 2;
    }
    cHelpSetWriter writer;
    QString error;
    if (!writer.ReadTopics(arguments[2], &error) || !writer.ReadPaths(arguments[3], &error) ||
        !writer.Write(arguments[1], arguments[4], arguments[5], &error))
    {
        std::fprintf(stderr, "oru-help-set: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
