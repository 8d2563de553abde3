/*
 * Creates the library manager on first use, so a test can write the user file before one exists.
 * Destroying it and calling Manager() again gives a new manager over the same temporary root.
 */
#pragma once

// A fresh registry and system root with one library manager; helpers to build libraries and read the files.

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "kit/RouterFixture.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"

#include <memory>

class cLibraryStorageFixture : public cRouterFixture
{
protected:
    void SetUp() override { cRouterFixture::SetUp(); }
    void TearDown() override
    {
        // Otherwise the manager would live until the fixture object is destroyed, after the base
        // has torn down.
        DestroyManager();
        cRouterFixture::TearDown();
    }
    cLibraryManager& Manager()
    {
        if (!mManager)
        {
            mManager = std::make_unique<cLibraryManager>();
        }
        return *mManager;
    }
    void DestroyManager()
    {
        // Held until the manager's destructor has finished; with no manager the reset does
        // nothing.
        cRegistryLocker lock;
        mManager.reset();
    }
    static sLibrary Library(const QString& name, eLibraryLocation location, const QString& type,
                            const QList<QByteArray>& blocks)
    {
        sLibrary library;
        library.mKey = sLibraryKey(name, location, type);
        library.mData = blocks;
        return library;
    }
    // GetUserLibrariesDirectory() serves here as the path of the file itself, not of a folder.
    static QByteArray UserFile() { return TestFiles::Read(GetUserLibrariesDirectory()); }
    static void WriteUserFile(const QByteArray& text) { TestFiles::Write(GetUserLibrariesDirectory(), text); }

    cTempSystemRoot mRoot;
    std::unique_ptr<cLibraryManager> mManager;
};
