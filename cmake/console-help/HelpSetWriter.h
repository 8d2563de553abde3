#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One help topic: the help tag a screen, page or popup carries, the screen's name, what it is for, its controls
// by their labels, further paragraphs or steps, and the topics it points to.
struct sHelpTopic
{
    QString mTag;
    QString mTitle;
    QString mPurpose;
    QStringList mControls;
    QStringList mParagraphs;
    QStringList mSteps;
    QStringList mSeeAlso;
};

// Reads the topics and the help paths and writes the help set: "tags.xml" (every topic at the top, and every help
// path nested as the screens build it), "map.xml", "Pages/<tag>.html" with its style sheet, and
// "HelpLanguage.dat", and the version file "Version.txt" of the help folder. The page of "MetaHelp" also lists every topic; the "Default" node shows it.
class cHelpSetWriter
{
public:
    // Topics file: blocks that begin with "[<tag>] <title>", then lines "for: ...", "controls: a | b | ...",
    // "text: ...", "step: ..." and "see: <tag> | <tag>"; "#" begins a comment line.
    bool ReadTopics(const QString& file, QString* error);
    // Paths file: one help path a line, its tags separated by "/"; "#" begins a comment line.
    bool ReadPaths(const QString& file, QString* error);
    bool Write(const QString& folder, const QString& locale, const QString& version, QString* error) const;

    const QMap<QString, sHelpTopic>& GetTopics() const { return mTopics; }

private:
    QByteArray TagTree() const;
    QByteArray HelpMap() const;
    QByteArray Page(const sHelpTopic& topic) const;

    QMap<QString, sHelpTopic> mTopics;
    QList<QStringList> mPaths;
};
