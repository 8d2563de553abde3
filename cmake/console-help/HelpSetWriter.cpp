/*
 * Turns a topics file and a paths file into a folder of XML, HTML and plain text files for a help
 * viewer. ReadTopics and ReadPaths check their input and fill mTopics and mPaths; Write then
 * builds each output in memory through TagTree, HelpMap and Page and saves it. ReadTopics must
 * have succeeded before Write, because the links and the index page rely on its checks. A failure
 * returns false with a message in *error, and the first one ends the work. Topics sit in a map
 * keyed by tag, so the tree and the map file come out in tag order, whatever the order of the
 * input.
 */
#include "HelpSetWriter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>

namespace
{
// Used both for the files on disk and for the urls in the help map, so the two must change
// together.
const QString kPageFolder = QStringLiteral("Pages");
// ReadTopics refuses a set without this topic, since the "Default" node and the back link of every
// other page lead to it.
const QString kIndexTag = QStringLiteral("MetaHelp");

// The pages' look: light text on the viewer's dark panel, headings near-white, controls as dark rounded keys.
const char kStyleSheet[] =
    "html, body { background: transparent; }\n"
    "body { color: #d0d0d0; font-family: \"Liberation Sans Narrow\", \"Liberation Sans\", \"DejaVu Sans\", sans-serif;"
    " font-size: 16px; line-height: 1.35; margin: 6px 14px 18px 14px; }\n"
    "h1 { color: #f4f4f4; font-size: 26px; font-weight: bold; margin: 4px 0 8px 0; padding-bottom: 6px;"
    " border-bottom: 1px solid #6a6a6a; }\n"
    "h2 { color: #e8e8e8; font-size: 18px; font-weight: bold; margin: 16px 0 6px 0; }\n"
    "p { margin: 6px 0; }\n"
    "a { color: #9fcdfa; text-decoration: none; }\n"
    ".stand-in { color: #9a9a9a; font-size: 12px; margin: 0 0 4px 0; }\n"
    "ul.controls { list-style: none; margin: 0; padding: 0; }\n"
    "ul.controls li { display: inline-block; margin: 3px 4px 3px 0; padding: 4px 10px; color: #f2f2f2;"
    " border: 1px solid #707070; border-radius: 5px; background-color: #454545;"
    " background: -webkit-linear-gradient(top, #5c5c5c, #383838); }\n"
    "ol.steps li { margin: 4px 0; }\n"
    "ul.topics { margin: 0; padding: 0; list-style: none; -webkit-column-count: 3; -webkit-column-gap: 24px; }\n"
    "ul.topics li { margin: 2px 0; }\n"
    "p.back { margin-top: 18px; padding-top: 6px; border-top: 1px solid #5a5a5a; font-size: 14px; }\n";

// Topic text is plain text: "A < B" must reach the page as characters, not as the start of an
// element.
QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

bool ReadLines(const QString& file, QStringList* lines, QString* error)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        *error = QStringLiteral("cannot read %1").arg(file);
        return false;
    }
    QTextStream stream(&input);
    // Without a fixed codec, Qt 5 decodes by the locale of the machine, and names beyond ASCII
    // could differ from one build to another.
    stream.setCodec("UTF-8");
    while (!stream.atEnd())
    {
        *lines << stream.readLine();
    }
    return true;
}

// Empty parts are dropped and the rest trimmed: "a | | b |" gives "a" and "b". Order and
// duplicates are kept.
QStringList SplitList(const QString& text)
{
    QStringList items;
    for (const QString& item : text.split(QLatin1Char('|')))
    {
        if (!item.trimmed().isEmpty())
        {
            items << item.trimmed();
        }
    }
    return items;
}

// Tags become file names, urls and parts of a "/" path, and Page writes them into links unescaped.
// Widening this set means revisiting those places.
bool IsTagName(const QString& tag)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]+$"));
    return pattern.match(tag).hasMatch();
}

bool WriteFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // Opened without the Text flag, so the bytes land as they were built, with no change of line
    // ends.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
} // namespace

// Adds to mTopics in one pass, then checks the links. After a failure the topics read so far stay
// in the map, so the object should not be used for writing.
bool cHelpSetWriter::ReadTopics(const QString& file, QString* error)
{
    QStringList lines;
    if (!ReadLines(file, &lines, error))
    {
        return false;
    }
    static const QRegularExpression head(QStringLiteral("^\\[([^\\]]+)\\]\\s*(.*)$"));
    // Null until the first head, which makes a content line before it an error. Later it points at
    // a value inside mTopics; the one insertion in the loop sets it anew.
    sHelpTopic* topic = nullptr;
    for (int i = 0; i < lines.size(); ++i)
    {
        const QString line = lines[i].trimmed();
        // A "#" counts as a comment only at the start of a line; further on it is part of the
        // text.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        {
            continue;
        }
        const QString where = QStringLiteral("%1:%2").arg(file).arg(i + 1);
        const QRegularExpressionMatch match = head.match(line);
        if (match.hasMatch())
        {
            const QString tag = match.captured(1).trimmed();
            // A repeated tag is refused here, as the map would otherwise merge two topics into one
            // page.
            if (!IsTagName(tag) || mTopics.contains(tag) || match.captured(2).trimmed().isEmpty())
            {
                *error = where + QStringLiteral(": a topic needs a new tag of letters and digits and a title");
                return false;
            }
            topic = &mTopics[tag];
            topic->mTag = tag;
            topic->mTitle = match.captured(2).trimmed();
            continue;
        }
        // Only the first colon divides: "text: Note: save first" gives the kind "text" and the
        // text "Note: save first".
        const int colon = line.indexOf(QLatin1Char(':'));
        if (!topic || colon < 0)
        {
            *error = where + QStringLiteral(": expected a topic's head or a \"<kind>: <text>\" line");
            return false;
        }
        const QString kind = line.left(colon).trimmed();
        const QString text = line.mid(colon + 1).trimmed();
        if (kind == QLatin1String("for"))
        {
            // A second "for" line replaces the first, while the other kinds add to their lists.
            topic->mPurpose = text;
        }
        else if (kind == QLatin1String("controls"))
        {
            topic->mControls << SplitList(text);
        }
        else if (kind == QLatin1String("text"))
        {
            topic->mParagraphs << text;
        }
        else if (kind == QLatin1String("step"))
        {
            topic->mSteps << text;
        }
        else if (kind == QLatin1String("see"))
        {
            topic->mSeeAlso << SplitList(text);
        }
        else
        {
            *error = where + QStringLiteral(": unknown line kind \"%1\"").arg(kind);
            return false;
        }
    }
    // Runs after all lines are read, so that "see" may name a topic further down the file.
    for (const sHelpTopic& each : mTopics)
    {
        for (const QString& other : each.mSeeAlso)
        {
            if (!mTopics.contains(other))
            {
                *error = QStringLiteral("%1: topic %2 points to %3, which has no topic").arg(file, each.mTag, other);
                return false;
            }
        }
    }
    if (!mTopics.contains(kIndexTag))
    {
        *error = QStringLiteral("%1: no topic %2 for the list of topics").arg(file, kIndexTag);
        return false;
    }
    return true;
}

// A tag here needs no topic of its own. Parts are not trimmed, so "A//B", "A/" and "A / B" are all
// refused.
bool cHelpSetWriter::ReadPaths(const QString& file, QString* error)
{
    QStringList lines;
    if (!ReadLines(file, &lines, error))
    {
        return false;
    }
    for (int i = 0; i < lines.size(); ++i)
    {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        {
            continue;
        }
        const QStringList tags = line.split(QLatin1Char('/'));
        for (const QString& tag : tags)
        {
            if (!IsTagName(tag))
            {
                *error = QStringLiteral("%1:%2: \"%3\" is not a help tag").arg(file).arg(i + 1).arg(tag);
                return false;
            }
        }
        mPaths << tags;
    }
    return true;
}

// Merges topics and paths into one tree: topics A and B with the paths A/X and A/Y give A holding
// X and Y, then B beside it.
QByteArray cHelpSetWriter::TagTree() const
{
    // The tree as nested maps: tag, then its children.
    struct sNode
    {
        QMap<QString, sNode> mChildren;
    };
    sNode root;
    for (const sHelpTopic& topic : mTopics)
    {
        // The lookup alone inserts an empty node, so a topic that no path mentions still appears
        // at the top.
        root.mChildren[topic.mTag];
    }
    for (const QStringList& path : mPaths)
    {
        sNode* node = &root;
        for (const QString& tag : path)
        {
            // Steps down one level and creates the node if needed; paths with the same beginning
            // share nodes, and a repeated path adds nothing.
            node = &node->mChildren[tag];
        }
    }
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeComment(QStringLiteral(" Stand-in help set made by the build from the screens' own help tags "));
    xml.writeStartElement(QStringLiteral("TarvoHelpTree"));
    xml.writeEmptyElement(QStringLiteral("node"));
    xml.writeAttribute(QStringLiteral("tag"), QStringLiteral("Default"));
    xml.writeAttribute(QStringLiteral("target"), kIndexTag);
    // A std::function, because the lambda has to call itself by name. The recursion ends at nodes
    // without children.
    std::function<void(const QMap<QString, sNode>&)> writeChildren = [&](const QMap<QString, sNode>& children) {
        for (auto it = children.cbegin(); it != children.cend(); ++it)
        {
            xml.writeStartElement(QStringLiteral("node"));
            xml.writeAttribute(QStringLiteral("tag"), it.key());
            // A tag without a topic keeps its node, to hold its children, but gets no target, as
            // the help map has no entry for it.
            if (mTopics.contains(it.key()))
            {
                xml.writeAttribute(QStringLiteral("target"), it.key());
            }
            writeChildren(it.value().mChildren);
            xml.writeEndElement();
        }
    };
    writeChildren(root.mChildren);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray cHelpSetWriter::HelpMap() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("map"));
    for (const sHelpTopic& topic : mTopics)
    {
        xml.writeEmptyElement(QStringLiteral("mapID"));
        xml.writeAttribute(QStringLiteral("target"), topic.mTag);
        xml.writeAttribute(QStringLiteral("url"), kPageFolder + QLatin1Char('/') + topic.mTag + QStringLiteral(".html"));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray cHelpSetWriter::Page(const sHelpTopic& topic) const
{
    QString html;
    QTextStream out(&html);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << Escaped(topic.mTitle)
        << "</title><link rel=\"stylesheet\" href=\"help.css\"></head>\n<body>\n"
        << "<p class=\"stand-in\">Stand-in help, made from the console's own screens</p>\n"
        << "<h1>" << Escaped(topic.mTitle) << "</h1>\n";
    if (!topic.mPurpose.isEmpty())
    {
        out << "<p>" << Escaped(topic.mPurpose) << "</p>\n";
    }
    for (const QString& paragraph : topic.mParagraphs)
    {
        out << "<p>" << Escaped(paragraph) << "</p>\n";
    }
    if (!topic.mSteps.isEmpty())
    {
        out << "<ol class=\"steps\">\n";
        for (const QString& step : topic.mSteps)
        {
            out << "<li>" << Escaped(step) << "</li>\n";
        }
        out << "</ol>\n";
    }
    if (!topic.mControls.isEmpty())
    {
        out << "<h2>Controls</h2>\n<ul class=\"controls\">";
        for (const QString& control : topic.mControls)
        {
            out << "<li>" << Escaped(control) << "</li>";
        }
        out << "</ul>\n";
    }
    if (!topic.mSeeAlso.isEmpty())
    {
        out << "<h2>See also</h2>\n<p>";
        for (int i = 0; i < topic.mSeeAlso.size(); ++i)
        {
            // The const lookup returns a copy, kept alive by the reference. An unknown tag would
            // give an empty topic and a link to ".html"; the check in ReadTopics rules that out.
            const sHelpTopic& other = mTopics[topic.mSeeAlso[i]];
            out << (i ? " &middot; " : "") << "<a href=\"" << other.mTag << ".html\">" << Escaped(other.mTitle)
                << "</a>";
        }
        out << "</p>\n";
    }
    if (topic.mTag == kIndexTag)
    {
        // Pointers into mTopics, which stay valid because nothing changes the map during this
        // const method.
        QList<const sHelpTopic*> sorted;
        for (const sHelpTopic& each : mTopics)
        {
            if (each.mTag != kIndexTag)
            {
                sorted << &each;
            }
        }
        // The map is ordered by tag, but readers see titles, so the list is sorted by title in the
        // order of the locale.
        std::sort(sorted.begin(), sorted.end(), [](const sHelpTopic* a, const sHelpTopic* b) {
            return QString::localeAwareCompare(a->mTitle, b->mTitle) < 0;
        });
        out << "<h2>Topics</h2>\n<ul class=\"topics\">\n";
        for (const sHelpTopic* each : sorted)
        {
            out << "<li><a href=\"" << each->mTag << ".html\">" << Escaped(each->mTitle) << "</a></li>\n";
        }
        out << "</ul>\n";
    }
    else
    {
        out << "<p class=\"back\"><a href=\"" << kIndexTag << ".html\">All help topics</a></p>\n";
    }
    out << "</body></html>\n";
    // The stream is still alive here, so anything it holds back must reach html before the
    // conversion.
    out.flush();
    return html.toUtf8();
}

// Deletes the folder with everything in it first, so no page of a dropped topic survives; pass a
// folder that holds nothing else. A failure midway leaves a partly filled folder.
bool cHelpSetWriter::Write(const QString& folder, const QString& locale, const QString& version,
                           QString* error) const
{
    QDir output(folder);
    if (output.exists() && !output.removeRecursively())
    {
        *error = QStringLiteral("cannot empty %1").arg(folder);
        return false;
    }
    if (!QDir().mkpath(output.filePath(kPageFolder)))
    {
        *error = QStringLiteral("cannot make %1").arg(output.filePath(kPageFolder));
        return false;
    }
    // The chain stops at the first file that fails, so the message names that file. The language
    // file gets no line end, while the version file does.
    if (!WriteFile(output.filePath(QStringLiteral("tags.xml")), TagTree(), error) ||
        !WriteFile(output.filePath(QStringLiteral("map.xml")), HelpMap(), error) ||
        !WriteFile(output.filePath(QStringLiteral("HelpLanguage.dat")), locale.toLatin1(), error) ||
        !WriteFile(output.filePath(QStringLiteral("Version.txt")), version.toUtf8() + '\n', error) ||
        !WriteFile(output.filePath(kPageFolder + QStringLiteral("/help.css")), kStyleSheet, error))
    {
        return false;
    }
    for (const sHelpTopic& topic : mTopics)
    {
        const QString page = output.filePath(kPageFolder + QLatin1Char('/') + topic.mTag + QStringLiteral(".html"));
        if (!WriteFile(page, Page(topic), error))
        {
            return false;
        }
    }
    return true;
}
