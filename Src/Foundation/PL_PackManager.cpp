/*
 * Serves files from one pack file through a single descriptor that stays open from InitFromFile to
 * Cleanup. Loading reads a header, an entry count and a directory of hashes, offsets and sizes;
 * Open then finds a name by hash and seeks to its data. Read relies on miFilePosition matching the
 * descriptor's real offset, so nothing else may seek or read on it while an entry is open.
 */
#include "PL_PackManager.h"

#include "PL_File.h"
#include "PL_OS.h"
#include "Utils.h"

#include <unistd.h>

PL_PackManager* gptPackManager = nullptr;

namespace
{
const int kHeaderBytes = 54;
// Four bytes each for the hash, the offset and the size.
const int kEntryBytes = 12;
} // namespace

PL_PackManager::PL_PackManager()
    : mbInitialized(0), miNumEntries(0), miFileHandle(PL_INVALID_FILE_HANDLE), mpEntries(nullptr),
      mbFileOpen(0), miOpenEntryEnd(0), miFilePosition(0), miPackFileSize(0)
{
}

// Releases nothing itself: Cleanup frees the table and closes the descriptor, and must run first
// because it does nothing once the flag is cleared.
PL_PackManager::~PL_PackManager()
{
    mbInitialized = 0;
}

void PL_PackManager::Init()
{
    InitFromFile(PL_GetDataDirectory(1) << "Zelmie.pak");
}

void PL_PackManager::InitFromFile(String path)
{
    miNumEntries = 0;
    mbFileOpen = 0;
    // Opened before this manager is reachable, so the file system is asked, never the pack.
    PL_PackManager* saved = gptPackManager;
    gptPackManager = nullptr;
    miFileHandle = PL_Open(path, 0, 0);
    gptPackManager = saved;
    if (miFileHandle == PL_INVALID_FILE_HANDLE)
        return;

    off_t size = lseek(miFileHandle, 0, SEEK_END);
    lseek(miFileHandle, 0, SEEK_SET);
    // Offsets are ints, so a larger file is treated as ending at the largest int.
    miPackFileSize = size > 0x7FFFFFFF ? 0x7FFFFFFF : (int)size;

    char header[kHeaderBytes];
    int count = 0;
    // Dividing the space left bounds the count without a multiplication that could overflow. A
    // 100-byte file leaves 42 bytes after the header and count, so at most 3 entries are accepted.
    bool ok = PL_Read(miFileHandle, header, kHeaderBytes) == kHeaderBytes &&
              PL_Read(miFileHandle, &count) == 4 && count > 0 &&
              count <= (miPackFileSize - kHeaderBytes - 4) / kEntryBytes;
    if (ok)
    {
        mpEntries = new PL_PackEntry[count];
        for (int i = 0; i < count && ok; i++)
        {
            unsigned long hash = 0;
            PL_PackEntry& e = mpEntries[i];
            ok = PL_Read(miFileHandle, &hash) == 4 && PL_Read(miFileHandle, &e.miOffset) == 4 &&
                 PL_Read(miFileHandle, &e.miSize) == 4;
            e.mulNameHash = (unsigned int)hash;
            // An entry pointing outside the file is made empty rather than trusted.
            if (e.miOffset < 0 || e.miSize < 0 || e.miOffset > miPackFileSize ||
                e.miSize > miPackFileSize - e.miOffset)
            {
                e.miOffset = 0;
                e.miSize = 0;
            }
        }
    }
    if (!ok)
    {
        delete[] mpEntries;
        mpEntries = nullptr;
        close(miFileHandle);
        miFileHandle = PL_INVALID_FILE_HANDLE;
        return;
    }
    miNumEntries = count;
    miFilePosition = kHeaderBytes + 4 + count * kEntryBytes;
    mbInitialized = 1;
}

void PL_PackManager::Cleanup()
{
    if (!mbInitialized)
        return;
    close(miFileHandle);
    miFileHandle = PL_INVALID_FILE_HANDLE;
    delete[] mpEntries;
    mpEntries = nullptr;
    miNumEntries = 0;
    mbFileOpen = 0;
    mbInitialized = 0;
}

int PL_PackManager::GetPackEntryIndex(String name)
{
    if (!mbInitialized)
        return -1;
    unsigned int hash = (unsigned int)GetHash(name);
    // Names are not stored, so the first entry with an equal hash wins; names in one pack need
    // distinct hashes.
    for (int i = 0; i < miNumEntries; i++)
        if (mpEntries[i].mulNameHash == hash)
            return i;
    return -1;
}

int PL_PackManager::FileExists(String name)
{
    return GetPackEntryIndex(name) >= 0 ? 1 : 0;
}

int PL_PackManager::Open(String name)
{
    int index = GetPackEntryIndex(name);
    if (index < 0)
        return PL_INVALID_FILE_HANDLE;
    const PL_PackEntry& e = mpEntries[index];
    lseek(miFileHandle, e.miOffset, SEEK_SET);
    miFilePosition = e.miOffset;
    // The sum cannot overflow, since loading made sure that each entry ends within miPackFileSize.
    miOpenEntryEnd = e.miOffset + e.miSize;
    mbFileOpen = 1;
    return PL_PACK_FILE_HANDLE;
}

int PL_PackManager::Read(int, void* buffer, int n)
{
    if (!mbInitialized || !mbFileOpen || n <= 0)
        return 0;
    // Never read past the open entry's end.
    int remaining = miOpenEntryEnd - miFilePosition;
    // With an entry at 1000 of size 50, a read of 20 bytes at position 1040 is cut to 10.
    if (n > remaining)
        n = remaining;
    if (n <= 0)
        return 0;
    int total = PL_ReadDescriptor(miFileHandle, buffer, n);
    miFilePosition += total;
    return total;
}

void PL_PackManager::Close(int)
{
    // The descriptor stays open for the next entry; only the open mark is dropped.
    mbFileOpen = 0;
}

int PL_PackManager::GetFileSize(String name)
{
    int index = GetPackEntryIndex(name);
    // A result of 0 can mean a missing name as well as an empty entry.
    return index >= 0 ? mpEntries[index].miSize : 0;
}
