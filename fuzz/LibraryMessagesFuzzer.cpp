// Fuzz target: what peers send to this console's "Library Manager" (clear a location, remove, add or replace a
// library, rename or move one, the synchronisation request) and to the "Show Manager Net Object" (a last
// recalled show), with action ticks between them.
//
// Input: steps until the input ends. A step's first byte 0 runs an action tick; any other byte is followed by a
// method word and a length-counted data block, sent to the library manager (odd byte) or to the show manager's
// network object (even byte). The user location starts with two libraries; the other locations with one each.
//
// Checks besides the sanitizers: the bus drains; the factory location is never changed by a peer; no library
// holds more than 255 blocks.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"
#include "Oru-Core/UIModel/Storage/ShowManagerNetObject.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/TempSystemRoot.h"

#include <QCoreApplication>

#include <cstdint>
#include <memory>

namespace
{
constexpr int kMaximumSteps = 64;

sLibrary Library(const char* name, eLibraryLocation location, const QByteArray& block)
{
    sLibrary library;
    library.mKey = sLibraryKey(QString::fromLatin1(name), location, QStringLiteral("Comp"));
    library.mData = {block};
    return library;
}

void Deliver(const cNetObject& object, UWORD method, const QByteArray& data)
{
    cKivNetMessage message;
    FuzzSupport::SetMessageData(message, data);
    message.mConnectionId = 0;
    message.mDestination = object.GetHandle();
    message.mSource = 0x7000;
    message.mMethod = method;
    FuzzSupport::DeliverAndDrain(message);
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY | FuzzGround::TEMPORARY_ROOT>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    QFile::remove(GetUserLibrariesDirectory());
    QFile::remove(GetFactoryLibrariesDirectory());
    std::unique_ptr<cLibraryManager> libraries;
    std::unique_ptr<cShowManager> shows;
    {
        cRegistryLocker lock;
        libraries = std::make_unique<cLibraryManager>();
        libraries->AddLibraryToList(Library("Kick", LIBRARY_LOCATION_USER, "\x01\x02"));
        libraries->AddLibraryToList(Library("Snare", LIBRARY_LOCATION_USER, QByteArray()));
        libraries->AddLibraryToList(Library("Vocal", LIBRARY_LOCATION_FACTORY, "\x03"));
        cShowManager::sServices services;
        services.mLibraries = libraries.get();
        shows = std::make_unique<cShowManager>(services);
    }
    for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
    {
        const UBYTE op = input.Byte();
        if (op == 0)
        {
            PostActionTick();
            FuzzSupport::Drain();
            continue;
        }
        const UWORD method = input.Word();
        const QByteArray block = input.Counted();
        if (op % 2 == 1)
        {
            Deliver(*libraries, method, block);
        }
        else
        {
            Deliver(*shows->GetNetObject(), method, block);
            QCoreApplication::processEvents();
        }
    }
    QList<sLibraryKey> factory;
    libraries->GetAllLibraryKeys(factory, LIBRARY_LOCATION_FACTORY);
    if (factory.size() != 1 || libraries->GetCopyOfLibraryDataList(factory[0]) != tLibraryData({QByteArray("\x03")}))
    {
        FuzzSupport::Fail("a peer changed the factory libraries");
    }
    for (int location = 0; location < cLibraryManager::kLocations; ++location)
    {
        QList<sLibraryKey> keys;
        libraries->GetAllLibraryKeys(keys, static_cast<eLibraryLocation>(location));
        for (const sLibraryKey& key : keys)
        {
            if (libraries->GetCopyOfLibraryDataList(key).size() > sLibrary::kMaximumBlocks)
            {
                FuzzSupport::Fail("a library holds more than 255 blocks");
            }
        }
    }
    {
        cRegistryLocker lock;
        shows.reset();
        libraries.reset();
    }
    FuzzSupport::ForgetRun();
}
