/*
 * Shares fonts, image sets and sounds through reference counts, so repeated loads of a name get
 * the same data. Load finds or makes a record in the list of its type; Free finds the record by
 * its data pointer and, at count zero, only stamps the time when it falls due. Update later has
 * CollectGarbage delete what is due, in short slices. The lists are globals, so all managers would
 * share them.
 */
#include "PL_ResourceManager.h"

#include "PL_Base.h"
#include "PL_Font.h"
#include "PL_GraphicsManager.h"
#include "PL_OS.h"
#include "PL_SoundManager.h"
#include "Utils.h"

PL_ResourceManager* gptResourceManager = nullptr;
PL_Resource* mapResourceListHead[PL_NUM_RESOURCE_TYPES] = {nullptr, nullptr, nullptr};
int giLoadingFontCtr = 0;
int (*gpfnResourceTickCount)() = PL_TickCount;

namespace
{

// How long an unreferenced resource is kept, by type.
const int kaiFreeDelay[PL_NUM_RESOURCE_TYPES] = {50000, 1500, 50000};
// A collection that has run past 20 ms stops and goes on 200 ms later; one that got through all
// lists rests for 2500 ms.
const int COLLECT_BUDGET_MS = 20;
const int COLLECT_RESUME_MS = 200;
const int COLLECT_INTERVAL_MS = 2500;

// Fonts are built from their descriptor by PL_Base and freed there again.
void* LoadFontData(void* descriptor)
{
    return gptPL_Base->PL_LoadFont_FromResourceManager((PL_FontDesc*)descriptor);
}

void FreeFontData(void* font)
{
    gptPL_Base->PL_FreeFont_FromResourceManager((PL_Font*)font);
}

// The key of a font is its descriptor's mcName.
String FontDescName(const PL_FontDesc* descriptor)
{
    return descriptor ? descriptor->mcName : String();
}

// Returns null when the manager that does the loading does not exist.
void* LoadData(int type, String name, void* descriptor)
{
    switch (type)
    {
    case PL_RESOURCE_FONT:
        return gptPL_Base ? LoadFontData(descriptor) : nullptr;
    case PL_RESOURCE_IMAGESET:
        return gptGraphicsManager ? gptGraphicsManager->LoadImageSet_FromResourceManager(name) : nullptr;
    case PL_RESOURCE_SOUND:
        return gptSoundManager ? gptSoundManager->LoadSound_FromResourceManager(name) : nullptr;
    }
    return nullptr;
}

// Image sets and sounds need no live manager to be freed: the cache is torn down
// after both managers, and what it still holds is released then all the same.
void FreeData(int type, void* data)
{
    switch (type)
    {
    case PL_RESOURCE_FONT:
        if (gptPL_Base)
            FreeFontData(data);
        break;
    case PL_RESOURCE_IMAGESET:
        PL_GraphicsManager::FreeImageSet_FromResourceManager((PL_ImageSet*)data);
        break;
    case PL_RESOURCE_SOUND:
        PL_SoundManager::FreeSound_FromResourceManager((PL_Sound*)data);
        break;
    }
}

} // namespace

PL_ResourceManager::PL_ResourceManager() : mbFreeImmediately(0), miNextCollectTickCount(0), mbAlwaysLoadNew(0)
{
}

PL_ResourceManager::~PL_ResourceManager() {}

void PL_ResourceManager::Init()
{
    // Drops the lists without freeing their records, so Cleanup has to come before a second Init.
    for (int type = 0; type < PL_NUM_RESOURCE_TYPES; type++)
        mapResourceListHead[type] = nullptr;
    mbFreeImmediately = 0;
    miNextCollectTickCount = 0;
    mbAlwaysLoadNew = 0;
}

void PL_ResourceManager::Cleanup()
{
    // Makes Free delete a record as soon as its count reaches zero instead of stamping it for
    // later.
    mbFreeImmediately = 1;
    // Every record goes, whatever its count: each Free lowers it until it is freed.
    // The lists before the current one are empty by then, so Free always finds the head.
    for (int type = 0; type < PL_NUM_RESOURCE_TYPES; type++)
        while (mapResourceListHead[type])
            Free(mapResourceListHead[type]->mpData);
}

int PL_ResourceManager::GetResourceId(String name, int type)
{
    // This number, not the name, is what Load compares. Type 2, for instance, adds 2000 to the
    // hash.
    return (int)(unsigned int)(GetHash(name) + (unsigned long)type * 1000);
}

void* PL_ResourceManager::Load(String name, int type, void* descriptor)
{
    if (type < 0 || type >= PL_NUM_RESOURCE_TYPES)
        return nullptr;
    int id = GetResourceId(name, type);
    // With mbAlwaysLoadNew set the search is skipped, so several records can carry one id; a later
    // search meets the newest first.
    if (!mbAlwaysLoadNew)
    {
        for (PL_Resource* record = mapResourceListHead[type]; record; record = record->mpNext)
        {
            if (record->miId == id)
            {
                // Also revives a record that was waiting to be freed.
                record->miRefCount++;
                return record->mpData;
            }
        }
    }
    PL_Resource* record = new PL_Resource;
    // The record is kept even when this gives null, so later searches for the name return null
    // without loading again. The list head is read only after loading, so records that the loader
    // itself adds through Load are not lost.
    record->mpData = LoadData(type, name, descriptor);
    record->miFreeTickCount = 0;
    record->miType = type;
    record->miRefCount = 1;
    record->miId = id;
    record->mpPrev = nullptr;
    record->mpNext = mapResourceListHead[type];
    if (record->mpNext)
        record->mpNext->mpPrev = record;
    mapResourceListHead[type] = record;
    return record->mpData;
}

// Searches the lists of all types, as the caller passes only the data; a pointer found in none is
// ignored.
void PL_ResourceManager::Free(void* data)
{
    PL_Resource* record = nullptr;
    for (int type = 0; type < PL_NUM_RESOURCE_TYPES && !record; type++)
        for (PL_Resource* r = mapResourceListHead[type]; r; r = r->mpNext)
            if (r->mpData == data)
            {
                record = r;
                break;
            }
    if (!record)
        return;
    record->miRefCount--;
    if (record->miRefCount > 0)
        return;
    // The data stays in memory until then. With a delay of 50000, a record released at tick 10000
    // may go once the clock passes 60000.
    record->miFreeTickCount = gpfnResourceTickCount() + kaiFreeDelay[record->miType];
    if (mbFreeImmediately)
        ExecuteFree(record);
}

void PL_ResourceManager::Update()
{
    if (gpfnResourceTickCount() > miNextCollectTickCount)
        CollectGarbage();
}

void PL_ResourceManager::CollectGarbage()
{
    int start = gpfnResourceTickCount();
    for (int type = 0; type < PL_NUM_RESOURCE_TYPES; type++)
    {
        PL_Resource* record = mapResourceListHead[type];
        while (record)
        {
            // Skips records still in use and those whose time has not come.
            if (record->miRefCount != 0 || record->miFreeTickCount >= gpfnResourceTickCount())
            {
                record = record->mpNext;
                continue;
            }
            ExecuteFree(record);
            int now = gpfnResourceTickCount();
            // Tested only after a record was freed, so even one slow release makes progress before
            // the pass breaks off.
            if (now - start > COLLECT_BUDGET_MS)
            {
                miNextCollectTickCount = now + COLLECT_RESUME_MS;
                return;
            }
            // The freed record's links are gone, so the walk starts over from the head.
            record = mapResourceListHead[type];
        }
    }
    miNextCollectTickCount = gpfnResourceTickCount() + COLLECT_INTERVAL_MS;
}

void PL_ResourceManager::ExecuteFree(PL_Resource* record)
{
    // The links are read only after the data is freed, so they are current even if that changed
    // the list.
    if (record->mpData)
        FreeData(record->miType, record->mpData);
    if (record->mpPrev)
        record->mpPrev->mpNext = record->mpNext;
    else
        mapResourceListHead[record->miType] = record->mpNext;
    if (record->mpNext)
        record->mpNext->mpPrev = record->mpPrev;
    delete record;
}

PL_ImageSet* PL_ResourceManager::LoadImageSet(String name)
{
    return (PL_ImageSet*)Load(name, PL_RESOURCE_IMAGESET, nullptr);
}

PL_Sound* PL_ResourceManager::LoadSound(String name)
{
    return (PL_Sound*)Load(name, PL_RESOURCE_SOUND, nullptr);
}

PL_Font* PL_ResourceManager::LoadFont(const PL_FontDesc* descriptor)
{
    // Raised around the whole load, so image sets loaded while building the font are treated as
    // glyphs. A counter rather than a flag keeps the state right if font loads nest.
    giLoadingFontCtr++;
    PL_Font* font = (PL_Font*)Load(FontDescName(descriptor), PL_RESOURCE_FONT, (void*)descriptor);
    giLoadingFontCtr--;
    return font;
}

void PL_ResourceManager::FreeImageSet(PL_ImageSet* imageSet)
{
    Free(imageSet);
}

void PL_ResourceManager::FreeSound(PL_Sound* sound)
{
    Free(sound);
}

void PL_ResourceManager::FreeFont(PL_Font* font)
{
    Free(font);
}
