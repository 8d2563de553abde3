/*
 * Carries compressed blocks from one stream to the next and decides by a mark on each entry which
 * ones stay. StreamStarts clears the marks, Find and Keep set them, and StreamEnded drops what is
 * still unmarked after a whole stream. One mutex guards the map, the marks and the counters;
 * Digest touches none of them and runs unlocked.
 */
#include "Oru-Core/UIModel/Storage/Bzip2BlockCache.h"

#include <openssl/evp.h>

QByteArray cBzip2BlockCache::Digest(const unsigned char* block, int length)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(block, static_cast<size_t>(length), digest, &size, EVP_sha256(), nullptr) != 1)
    {
        // No digest: the block is compressed as without a cache.
        return QByteArray();
    }
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(size));
}

void cBzip2BlockCache::StreamStarts()
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto& entry : mBlocks)
    {
        entry.second.mUsed = false;
    }
    mReused = 0;
    mCompressed = 0;
}

Bzip2::sEncodedBlock cBzip2BlockCache::Find(const QByteArray& digest)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // An empty digest counts as a miss.
    const auto found = digest.isEmpty() ? mBlocks.end() : mBlocks.find(digest);
    if (found == mBlocks.end())
    {
        return Bzip2::sEncodedBlock();
    }
    found->second.mUsed = true;
    ++mReused;
    return found->second.mBlock;
}

void cBzip2BlockCache::Keep(const QByteArray& digest, const Bzip2::sEncodedBlock& block)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Counted before the checks, since a block that is not kept was compressed anew all the same.
    ++mCompressed;
    const std::size_t bytes = static_cast<std::size_t>(block.mBytes.size());
    // Two threads may miss the same digest and both compress the block; the second is turned away,
    // so mBytes counts it once. Entries of earlier streams fill the limit until StreamEnded drops
    // them.
    if (digest.isEmpty() || !block.mValid || mBlocks.count(digest) != 0 || mBytes + bytes > kMaximumBytes)
    {
        return;
    }
    mBlocks[digest] = sEntry{block, true};
    mBytes += bytes;
}

void cBzip2BlockCache::StreamEnded(bool whole)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!whole)
    {
        // The blocks of a stream cut short are kept beside the last whole one's until the next whole stream.
        return;
    }
    for (auto entry = mBlocks.begin(); entry != mBlocks.end();)
    {
        if (entry->second.mUsed)
        {
            ++entry;
            continue;
        }
        // Must come before the erase, which destroys the entry.
        mBytes -= static_cast<std::size_t>(entry->second.mBlock.mBytes.size());
        entry = mBlocks.erase(entry);
    }
    // Set for whole streams only, so Reused() and Compressed() keep their values while a stream
    // runs or when it is cut short.
    mLastReused = mReused;
    mLastCompressed = mCompressed;
}

int cBzip2BlockCache::Reused() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLastReused;
}

int cBzip2BlockCache::Compressed() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLastCompressed;
}
