#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

// What a settings file is: its absolute path and whether it is binary (no file of this system is).
struct sFileDef
{
    QString mPath;
    bool mBinary = false;
};

// A versioned text file held by one requester at a time. Only the file manager makes and deletes these; an
// owner gets one with cFileManager::GetFile and gives it back with cFileManager::ReleaseFile.
//
// The first line of a settings file is the version line "{START_Kiv_VERSION}<n>{END_Kiv_VERSION}".
//
// The streams work on a copy of the file's content taken when the file is opened; the disk is never written in
// place. A rewrite is stored whole when the owner cuts it (Truncate) and, for anything written since, when the
// owner gives the file back: the new content replaces the old file in one step (FileReplacement), so a crash or
// a power cut in the middle of a store leaves the old file or the new one, never a mixture.
class cFile
{
public:
    static constexpr const char* kVersionStart = "{START_Kiv_VERSION}";
    static constexpr const char* kVersionEnd = "{END_Kiv_VERSION}";

    explicit cFile(const sFileDef& definition);
    virtual ~cFile();
    cFile(const cFile&) = delete;
    cFile& operator=(const cFile&) = delete;

    // Opens the file read-write (creating it and its folders when missing, never truncating it) and takes its
    // content.
    void Open();
    // Takes the file for a requester: false when another requester holds it; the holder may take it again.
    bool Acquire(void* requester);
    // Gives the file back and closes it, storing what was written since the last store: false when the
    // requester is not the holder.
    bool Release(void* requester);

    // Reads the version line from the start. On success the stream stands behind it; on failure the stream
    // stays where it was and the version is untouched.
    bool ReadVersion(UBYTE& version);
    // Writes the version line at the start of the file.
    void WriteVersion(UBYTE version);
    // Rewrites the whole file: the version line, then what write puts on the text stream; flushed, cut there and
    // stored.
    void Rewrite(UBYTE version, const std::function<void(QTextStream&)>& write);
    void Rewind();
    // The lines from the text stream's position to the end, which the stream then stands at; *lastLineEnded tells
    // whether the last of them has its line end (a file cut short inside a line has not; no lines count as ended).
    QStringList ReadRemainingLines(bool* lastLineEnded);
    // Cuts the file at the current position (after a rewrite from the start) and stores it.
    void Truncate();
    // Flushes the text stream into the content (stored by Truncate or Release).
    void Flush();
    QTextStream* GetTextStream() { return &mTextStream; }
    qint64 GetSize() const { return mContent.size(); }
    // The file's bytes as taken when it was opened, with what was written since.
    const QByteArray& GetContent() const { return mContent.data(); }
    bool IsOpen() const { return mContent.isOpen(); }
    bool Existed() const { return mExisted; }
    const QString& GetFileName() const { return mFileName; }

    // Whether a store syncs the file and its folder to the disk (the default). A file of a scratch folder that is
    // packed and removed again (a show's work folder) need not be: it is replaced whole all the same, without the
    // waits for the disk.
    void SetSynced(bool synced) { mSynced = synced; }

    // Creates the folder of the file path (with its parents) when missing; true when it exists afterwards.
    static bool EnsureDirectoryExists(const QString& filePath);

private:
    // Replaces the file on the disk by the content when they differ; logged when that fails.
    void Store();

    QString mFileName;
    bool mBinary;
    bool mExisted;
    bool mSynced = true;
    void* mHolder = nullptr;
    QBuffer mContent;
    // The content as it is on the disk.
    QByteArray mStored;
    QTextStream mTextStream;
    QDataStream mDataStream;
};
