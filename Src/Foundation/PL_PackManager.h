#pragma once

#include "String.h"

// One directory entry of "Zelmie.pak": files are found by the hash of their bare name.
struct PL_PackEntry
{
    unsigned int mulNameHash;
    int miOffset;
    int miSize;
};

// The read-only resource pack. At most one entry is open at a time, as PL_PACK_FILE_HANDLE.
class PL_PackManager
{
public:
    PL_PackManager();
    ~PL_PackManager();

    void Init();
    // Opens the pack at path; Init uses the data folder's "Zelmie.pak".
    void InitFromFile(String path);
    void Cleanup();

    int FileExists(String name);
    int Open(String name);
    int Read(int handle, void* buffer, int n);
    void Close(int handle);
    int GetFileSize(String name);
    int GetPackEntryIndex(String name);

    int mbInitialized;
    int miNumEntries;
    int miFileHandle;
    PL_PackEntry* mpEntries;
    int mbFileOpen;

private:
    int miOpenEntryEnd;   // file offset just past the open entry
    int miFilePosition;   // current offset in the pack file
    int miPackFileSize;
};

extern PL_PackManager* gptPackManager;
