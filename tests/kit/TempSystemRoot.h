#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh system root for one test: a temporary folder with the console's folder tree, set as the root
// while the object lives; the previous root comes back afterwards.
class cTempSystemRoot
{
public:
    cTempSystemRoot();
    ~cTempSystemRoot();

    cTempSystemRoot(const cTempSystemRoot&) = delete;
    cTempSystemRoot& operator=(const cTempSystemRoot&) = delete;

    QString Root() const { return mFolder.path(); }
    // An absolute console path inside this root.
    QString Path(const QString& absolutePath) const { return mFolder.path() + absolutePath; }

private:
    QTemporaryDir mFolder;
    QString mPreviousRoot;
};
