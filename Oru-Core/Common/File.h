#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QDataStream>
#include <QFile>
#include <QString>
#include <QTextStream>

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
class cFile
{
public:
    static constexpr const char* kVersionStart = "{START_Kiv_VERSION}";
    static constexpr const char* kVersionEnd = "{END_Kiv_VERSION}";

    explicit cFile(const sFileDef& definition);
    virtual ~cFile();
    cFile(const cFile&) = delete;
    cFile& operator=(const cFile&) = delete;

    // Opens the file read-write (creating it and its folders when missing, never truncating it).
    void Open();
    // Takes the file for a requester: false when another requester holds it; the holder may take it again.
    bool Acquire(void* requester);
    // Gives the file back and closes it: false when the requester is not the holder.
    bool Release(void* requester);

    // Reads the version line from the start. On success the stream stands behind it; on failure the stream
    // stays where it was and the version is untouched.
    bool ReadVersion(UBYTE& version);
    // Writes the version line at the start of the file.
    void WriteVersion(UBYTE version);
    void Rewind();
    // Cuts the file at the current position (after a rewrite from the start).
    void Truncate();
    void Flush();
    QTextStream* GetTextStream() { return &mTextStream; }
    qint64 GetSize() const { return mFile.size(); }
    bool IsOpen() const { return mFile.isOpen(); }
    bool Existed() const { return mExisted; }
    const QString& GetFileName() const { return mFileName; }

    // Creates the folder of the file path (with its parents) when missing; true when it exists afterwards.
    static bool EnsureDirectoryExists(const QString& filePath);

private:
    QString mFileName;
    bool mBinary;
    bool mExisted;
    void* mHolder = nullptr;
    QFile mFile;
    QTextStream mTextStream;
    QDataStream mDataStream;
};
