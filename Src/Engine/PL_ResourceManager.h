#pragma once

#include "String.h"

class PL_Font;
struct PL_FontDesc;
struct PL_ImageSet;
struct PL_Sound;

// Kinds of shared resource; also the index of the list that holds them.
enum
{
    PL_RESOURCE_FONT = 0,
    PL_RESOURCE_IMAGESET = 1,
    PL_RESOURCE_SOUND = 2,
    PL_NUM_RESOURCE_TYPES = 3
};

// One cached resource, a node of its kind's list.
struct PL_Resource
{
    void* mpData; // null when the load produced nothing; cached all the same
    int miFreeTickCount;
    int miType;
    int miRefCount;
    int miId; // name hash + type x 1000; the name itself is not kept
    PL_Resource* mpPrev;
    PL_Resource* mpNext;
};

// Fonts, image sets and sounds shared by name, reference counted, and freed a while
// after their last user gave them back.
class PL_ResourceManager
{
  public:
    PL_ResourceManager();
    ~PL_ResourceManager();

    void Init();
    void Cleanup();

    void* Load(String name, int type, void* descriptor);
    void Free(void* data);
    void Update();
    void CollectGarbage();
    void ExecuteFree(PL_Resource* record);
    int GetResourceId(String name, int type);

    PL_ImageSet* LoadImageSet(String name);
    PL_Sound* LoadSound(String name);
    PL_Font* LoadFont(const PL_FontDesc* descriptor);
    void FreeImageSet(PL_ImageSet* imageSet);
    void FreeSound(PL_Sound* sound);
    void FreeFont(PL_Font* font);

    int mbFreeImmediately;
    int miNextCollectTickCount;
    int mbAlwaysLoadNew;
};

extern PL_ResourceManager* gptResourceManager;
extern PL_Resource* mapResourceListHead[PL_NUM_RESOURCE_TYPES];
// Above 0 while a font is being loaded (its glyph sheets load differently).
extern int giLoadingFontCtr;

// Where the cache reads the time; tests put a clock of their own here.
extern int (*gpfnResourceTickCount)();
