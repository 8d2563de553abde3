/*
 * Turns the show manager's signals into blocking calls for tests. The constructor ties counters to
 * the signals; Store and Recall note a counter, start the work and run the drain until the counter
 * has risen or the time is up. The show manager gets its services as raw pointers: the rig owns
 * the libraries, preferences and metering views, while the scene proxy stays the caller's and has
 * to outlive the rig.
 */
#pragma once

// A show manager with its library, preferences, metering-view and scene services, and the pump that lets a store
// or a recall run to its end (the queued Qt hops and the network messages both).

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "Oru-Core/UIModel/Storage/QuickNameManager.h"
#include "Oru-Core/UIModel/Storage/SceneShowProxy.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"
#include "kit/WaitUntil.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class cShowStorageRig
{
public:
    // drain delivers the queued network messages.
    cShowStorageRig(cSceneShowProxy* scenes, std::function<void()> drain) : mDrain(std::move(drain))
    {
        cRegistryLocker lock;
        mLibraries = std::make_unique<cLibraryManager>();
        mPreferences = std::make_unique<cPreferencesManager>();
        cShowManager::sServices services;
        for (size_t i = 0; i < mMeteringViews.size(); ++i)
        {
            const UBYTE index = static_cast<UBYTE>(i);
            mMeteringViews[i] =
                std::make_unique<cCustomMeteringManager>(cCustomMeteringManager::NameOf(index).constData(), index);
            services.mMeteringViews[i] = mMeteringViews[i].get();
        }
        services.mLibraries = mLibraries.get();
        services.mPreferences = mPreferences.get();
        services.mScenes = scenes;
        mShows = std::make_unique<cShowManager>(services);
        QObject::connect(mShows.get(), &cShowManager::ShowArchived, [this] { ++mArchived; });
        QObject::connect(mShows.get(), &cShowManager::ShowStoreFailed, [this] { ++mStoreFailed; });
        QObject::connect(mShows.get(), &cShowManager::ShowRecalled, [this](const QString& name) {
            ++mRecalled;
            mRecalledName = name;
        });
    }
    ~cShowStorageRig()
    {
        cRegistryLocker lock;
        // Goes first, because it holds pointers to the views, preferences and libraries released
        // after it.
        mShows.reset();
        for (auto& view : mMeteringViews)
        {
            view.reset();
        }
        mPreferences.reset();
        mLibraries.reset();
        // The quick names are a singleton and would otherwise outlast the rig.
        cQuickNameManager::DestroyInstance();
    }

    // Runs until the condition holds; false after the time-out.
    bool RunUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        return WaitUntil(condition, timeoutMs, mDrain);
    }
    bool Store(const QString& name, eShowLocation location = SHOW_LOCATION_USER)
    {
        // Noted before the start, so a signal that comes inside StoreShow itself still counts.
        // ShowStoreFailed does not end the wait; it only raises mStoreFailed.
        const int archived = mArchived;
        return mShows->StoreShow(name, location) && RunUntil([this, archived] { return mArchived > archived; });
    }
    int Recall(const QString& name, eShowLocation location = SHOW_LOCATION_USER)
    {
        const int recalled = mRecalled;
        const int result = mShows->RecallShow(mShows->GetShow(location, name));
        if (result == cShowManager::RECALL_STARTED && !RunUntil([this, recalled] { return mRecalled > recalled; }))
        {
            // Means started but not reported in time. A result other than RECALL_STARTED is
            // returned at once, without waiting.
            return -1;
        }
        return result;
    }

    std::function<void()> mDrain;
    std::unique_ptr<cLibraryManager> mLibraries;
    std::unique_ptr<cPreferencesManager> mPreferences;
    std::unique_ptr<cShowManager> mShows;
    std::array<std::unique_ptr<cCustomMeteringManager>, cCustomMeteringManager::kViews> mMeteringViews;
    int mArchived = 0;
    int mStoreFailed = 0;
    int mRecalled = 0;
    QString mRecalledName;
};
