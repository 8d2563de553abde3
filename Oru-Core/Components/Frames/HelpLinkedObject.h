#pragma once

#include <QString>

// The link of a form or popup into the help: the node of the help tree it stands for and an optional node below
// it. The help path of what is on screen starts at the shown form's help object and follows
// GetActiveHelpObject down until it gives null, collecting each tag and each sub-tag that is not empty.
class cHelpLinkedObject
{
public:
    cHelpLinkedObject() = default;
    virtual ~cHelpLinkedObject() = default;

    cHelpLinkedObject(const cHelpLinkedObject&) = delete;
    cHelpLinkedObject& operator=(const cHelpLinkedObject&) = delete;

    // The help object that lies deeper in the help path below this one, or null.
    virtual cHelpLinkedObject* GetActiveHelpObject() { return nullptr; }

    const QString& GetHelpTag() const { return mHelpTag; }
    void SetHelpTag(const QString& tag) { mHelpTag = tag; }
    const QString& GetHelpSubTag() const { return mHelpSubTag; }
    void SetHelpSubTag(const QString& tag) { mHelpSubTag = tag; }

private:
    QString mHelpTag;
    QString mHelpSubTag;
};
