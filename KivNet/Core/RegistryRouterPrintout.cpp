/*
 * Appends a snapshot of the router's queues to a size-limited text file, between a header and a
 * closing line that carry the same time. PrintMesspools holds the registry mutex throughout, walks
 * the queues source by source through QueuedMessage and names local handles with DescribeHandle.
 * The path is the one set last, or the default while that is empty. Room for the closing line is
 * kept free before each write, so a printout cut short by the limit still ends with it.
 */
#include "KivNet/Core/RegistryRouter.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/NetObject.h"
#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <ctime>

// The message-buffer printout of the registry router (method 17): every queued message, one line each.

namespace
{
// Indexed directly by mMethod, so the order must follow the method numbers, from 0 up to
// M_TEST_PRINT_MESS_POOLS at 17.
const char* const kFrameworkMethodNames[] = {
    "M_INVALID_MESSAGE",
    "M_REG_TICK",
    "M_REPLY_OK",
    "M_REPLY_FAIL",
    "M_REG_FIND_OBJECT",
    "M_TEST_PRINT_REGISTRY",
    "M_OBJECT_ADD_TO_INFORM_LIST",
    "M_OBJECT_REMOVE_FROM_INFORM_LIST",
    "M_OBJECT_ADD_TO_DELETE_LIST",
    "M_OBJECT_DELETED",
    "M_ALL_SET_CURRENT_STORE",
    "M_ALL_GET_CURRENT_STORE",
    "M_ALL_COPY_DEFAULT_TO_CURRENT_STORE",
    "M_OBJECT_REMOVE_FROM_DELETE_LIST",
    "M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED",
    "M_ALL_UPDATE_CURRENT_STORE",
    "M_REG_TOCK",
    "M_TEST_PRINT_MESS_POOLS",
};
} // namespace

// Only the empty-slot case writes to buffer; otherwise the result is a literal or the object's own
// name. The caller therefore uses the returned pointer, not the buffer, and keeps the registry
// mutex while it does.
const char* cRegistryRouter::DescribeHandle(UWORD handle, char* buffer, size_t size) const
{
    if (handle > kNumberOfHandles)
    {
        return "INVALID_HANDLE";
    }
    if (handle == 0)
    {
        return "Registry";
    }
    if (const cNetObject* object = mObjectTable[handle])
    {
        return object->GetName();
    }
    snprintf(buffer, size, "NULL Object - Handle %d", handle);
    return buffer;
}

QString cRegistryRouter::DefaultMesspoolsFile()
{
    return cSystemRoot::HomeFolder() + QLatin1String("/PersistentData/EventLogs/Messpools.txt");
}

void cRegistryRouter::SetMesspoolsFile(const QString& path)
{
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    mMesspoolsFile = path;
}

QString cRegistryRouter::MesspoolsFile()
{
    // PrintMesspools calls this with the mutex already held, which works because the mutex is
    // recursive.
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    return mMesspoolsFile.isEmpty() ? DefaultMesspoolsFile() : mMesspoolsFile;
}

void cRegistryRouter::ReportMesspoolsFileFull()
{
    // The flag is guarded by the registry mutex that PrintMesspools holds; it keeps later
    // printouts from logging the same error again.
    if (!mMesspoolsFileFullReported)
    {
        mMesspoolsFileFullReported = true;
        LOG_ERROR("Messpools.txt has reached its limit of %ld bytes: printouts are cut short", kMesspoolsFileLimit);
    }
}

void cRegistryRouter::PrintMesspools()
{
    std::lock_guard<std::recursive_mutex> registryLock(mRegistryMutex);
    const QString path = MesspoolsFile();
    // fopen creates a missing file but not its folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    FILE* file = fopen(QFile::encodeName(path).constData(), "a");
    if (!file)
    {
        LOG_ERROR("Could not open Messpools.txt for writing");
        return;
    }
    // Where a stream opened for appending first stands is up to the C library, so the seek comes
    // before ftell.
    fseek(file, 0, SEEK_END);
    long size = ftell(file);

    char timeText[64];
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    strftime(timeText, sizeof timeText, "%H:%M:%S %d/%m/%Y", &local);
    char header[128];
    char footer[128];
    const long headerLength = snprintf(header, sizeof header, "-------------------Messpools Printout: %s\n", timeText);
    const long footerLength = snprintf(footer, sizeof footer, "----------------------------------End: %s\n", timeText);
    // Every line is written only when the closing line still fits behind it.
    if (size < 0 || size + headerLength + footerLength > kMesspoolsFileLimit)
    {
        ReportMesspoolsFileFull();
        fclose(file);
        return;
    }
    fputs(header, file);
    size += headerLength;

    // Taken after the registry mutex: a delivery runs under that one and may post, which can take
    // this one, so the opposite order could deadlock.
    std::lock_guard<cSpinMutex> bufferLock(mBufferMutex);
    bool full = false;
    for (UWORD source = 0; source < kSources && !full; ++source)
    {
        ULONG n = 0;
        for (const cKivNetMessage* message = QueuedMessage(source, n); message; message = QueuedMessage(source, ++n))
        {
            const char* kind;
            char kindBuffer[64];
            int adjusted;
            if (message->mMethod < 256)
            {
                // Method 17 gives "Is: M_TEST_PRINT_MESS_POOLS"; 18 to 255 have no table entry and
                // must not reach the lookup.
                if (message->mMethod <= M_TEST_PRINT_MESS_POOLS)
                {
                    snprintf(kindBuffer, sizeof kindBuffer, "Is: %s", kFrameworkMethodNames[message->mMethod]);
                    kind = kindBuffer;
                }
                else
                {
                    kind = "unspecified base method";
                }
                adjusted = message->mMethod;
            }
            else if (message->mMethod < PARAMETER_BASE)
            {
                kind = "NON_PARAMETER_BASE method";
                adjusted = message->mMethod - NON_PARAMETER_BASE;
            }
            else
            {
                kind = "PARAMETER_BASE method";
                adjusted = message->mMethod - PARAMETER_BASE;
            }
            char sourceBuffer[64];
            // Hides the loop's queue index of the same name until the end of the loop body.
            const char* source;
            // A remote sender's handle counts in the other unit's table, so looking it up here
            // would name an unrelated local object.
            if (message->mConnectionId != 0)
            {
                snprintf(sourceBuffer, sizeof sourceBuffer, "Remote Object - Handle %d", message->mSource);
                source = sourceBuffer;
            }
            else
            {
                source = DescribeHandle(message->mSource, sourceBuffer, sizeof sourceBuffer);
            }
            // Separate from sourceBuffer, as both texts may be in use when the line is put
            // together.
            char destinationBuffer[64];
            const char* destination =
                DescribeHandle(message->mDestination, destinationBuffer, sizeof destinationBuffer);
            char line[1024];
            snprintf(line, sizeof line,
                     "Message - Connection ID: %d   RawMethod: %d  Adjusted: %d  %s   Length: %d   Source: \"%s\"   "
                     "Destination: \"%s\"",
                     message->mConnectionId, message->mMethod, adjusted, kind, message->GetLength(), source,
                     destination);
            // Measured after formatting, so a line cut at 1023 characters counts as what is really
            // written, plus its newline. With 100 bytes left and a closing line of 60, a
            // lineLength of 40 still fits and 41 ends the printout.
            const long lineLength = static_cast<long>(strlen(line)) + 1;
            if (size + lineLength + footerLength > kMesspoolsFileLimit)
            {
                ReportMesspoolsFileFull();
                // The break leaves only the inner loop; this flag stops the remaining sources too.
                full = true;
                break;
            }
            fprintf(file, "%s\n", line);
            size += lineLength;
        }
    }
    fputs(footer, file);
    fclose(file);
}
