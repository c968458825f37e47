#include "PL_ResourceManager.h"

#include "PL_GraphicsManager.h"
#include "PL_ImageSet.h"
#include "PL_OS.h"
#include "PL_SoundManager.h"
#include "SoundLibrary.h"

#include "Engine/PngTestFiles.h"
#include "Platform/SoundTestFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unordered_map>

using namespace soundtest;

namespace
{

int giFakeNow = 5000;
int giFakeStep = 0; // added on every read, to make a collector pass look slow
int FakeClock()
{
    giFakeNow += giFakeStep;
    return giFakeNow;
}

int CountRecords(int type)
{
    int count = 0;
    for (PL_Resource* r = mapResourceListHead[type]; r; r = r->mpNext)
        count++;
    return count;
}

PL_Resource* FindRecord(void* data)
{
    for (int type = 0; type < PL_NUM_RESOURCE_TYPES; type++)
        for (PL_Resource* r = mapResourceListHead[type]; r; r = r->mpNext)
            if (r->mpData == data)
                return r;
    return nullptr;
}

// A cache over a real sound manager (mixer without a device) and a clock of our own.
class ResourceManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sound = mDir.File("Sound");
        ASSERT_EQ(mkdir(sound.c_str(), 0755), 0);
        ASSERT_TRUE(WriteWav16(sound + "/Beep.ogg", 44100, 1, Constant(100, 1000)));
        mcBaseResourcesLocation = (mDir.Path() + "/").c_str();
        mbBaseResourcesLocationIsInitialized = 1;
        giFakeNow = 5000;
        giFakeStep = 0;
        gpfnResourceTickCount = FakeClock;
        gpfnSoundTickCount = FakeClock;
        SoundLib_SetOutput(SOUNDLIB_OUTPUT_MANUAL);
        gptSoundManager = new PL_SoundManager;
        gptSoundManager->Init();
        gptResourceManager = new PL_ResourceManager;
        gptResourceManager->Init();
    }

    void TearDown() override
    {
        if (gptResourceManager)
        {
            gptResourceManager->Cleanup();
            delete gptResourceManager;
            gptResourceManager = nullptr;
        }
        if (gptSoundManager)
        {
            gptSoundManager->Cleanup();
            delete gptSoundManager;
            gptSoundManager = nullptr;
        }
        SoundLib_SetOutput(SOUNDLIB_OUTPUT_DEVICE);
        gpfnResourceTickCount = PL_TickCount;
        gpfnSoundTickCount = PL_TickCount;
        PL_ResetBaseResourcesLocation();
    }

    // Moves the clock on and lets the cache do its per-frame work.
    static void AdvanceAndUpdate(int ms)
    {
        giFakeNow += ms;
        gptResourceManager->Update();
    }

    TempDir mDir;
};

TEST_F(ResourceManagerTest, NamesShareOneCountedRecord)
{
    PL_ResourceManager* cache = gptResourceManager;
    PL_Sound* beep = cache->LoadSound("Beep");
    ASSERT_NE(beep, nullptr);
    ASSERT_NE(beep->mpSample, nullptr);
    EXPECT_EQ(cache->LoadSound("BEEP"), beep);
    EXPECT_EQ(cache->Load("beep", PL_RESOURCE_SOUND, nullptr), (void*)beep);
    PL_Resource* record = FindRecord(beep);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->miRefCount, 3);
    EXPECT_EQ(record->miType, PL_RESOURCE_SOUND);
    EXPECT_EQ(record->miId, cache->GetResourceId("Beep", PL_RESOURCE_SOUND));
    EXPECT_EQ(cache->GetResourceId("Beep", PL_RESOURCE_SOUND) -
                  cache->GetResourceId("Beep", PL_RESOURCE_FONT),
              2000);
    EXPECT_EQ(CountRecords(PL_RESOURCE_SOUND), 1);

    // Two names whose keys collide share the first one's resource.
    // Short names hash apart, so the search uses longer ones.
    std::unordered_map<int, std::string> seen;
    std::string first, second;
    for (int i = 0; i < 2000000 && second.empty(); i++)
    {
        std::string name = "Name_" + std::to_string(i) + "_" + std::to_string(i * 7919 % 10007);
        auto found = seen.emplace(cache->GetResourceId(name.c_str(), PL_RESOURCE_SOUND), name);
        if (!found.second)
        {
            first = found.first->second;
            second = name;
        }
    }
    ASSERT_FALSE(second.empty());
    PL_Sound* a = cache->LoadSound(first.c_str());
    EXPECT_EQ(cache->LoadSound(second.c_str()), a);
    EXPECT_EQ(FindRecord(a)->miRefCount, 2);

    // A pointer no record holds is ignored, and counts only fall by matched frees.
    int before = record->miRefCount;
    int stranger = 0;
    cache->Free(&stranger);
    EXPECT_EQ(record->miRefCount, before);
}

TEST_F(ResourceManagerTest, FailedLoadsAreCachedAsNull)
{
    PL_SoundManager* manager = gptSoundManager;
    gptSoundManager = nullptr;
    EXPECT_EQ(gptResourceManager->LoadSound("Beep"), nullptr);
    gptSoundManager = manager;
    // No retry while the record lives, even though a load would work now.
    EXPECT_EQ(gptResourceManager->LoadSound("Beep"), nullptr);
    ASSERT_EQ(CountRecords(PL_RESOURCE_SOUND), 1);
    EXPECT_EQ(mapResourceListHead[PL_RESOURCE_SOUND]->miRefCount, 2);
}

TEST_F(ResourceManagerTest, UnreferencedResourcesWaitTheirDelay)
{
    // Sounds wait 50 s; image sets (here failed loads, as no graphics are up) 1.5 s.
    struct Case
    {
        int type;
        int delayMs;
    } cases[] = {{PL_RESOURCE_SOUND, 50000}, {PL_RESOURCE_IMAGESET, 1500}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        void* data = gptResourceManager->Load("Beep", c.type, nullptr);
        gptResourceManager->Free(data);
        ASSERT_EQ(CountRecords(c.type), 1);
        PL_Resource* record = mapResourceListHead[c.type];
        EXPECT_EQ(record->miFreeTickCount, giFakeNow + c.delayMs);

        // Taken again before the delay is out: the same instance, nothing reloaded.
        AdvanceAndUpdate(c.delayMs - 100);
        ASSERT_EQ(CountRecords(c.type), 1);
        EXPECT_EQ(gptResourceManager->Load("BEEP", c.type, nullptr), data);
        EXPECT_EQ(mapResourceListHead[c.type], record);
        EXPECT_EQ(record->miRefCount, 1);
        gptResourceManager->Free(data);

        // Kept up to its free time, gone at the first collector pass after it.
        int freeAt = record->miFreeTickCount;
        giFakeNow = freeAt - 1;
        gptResourceManager->CollectGarbage();
        EXPECT_EQ(CountRecords(c.type), 1);
        EXPECT_EQ(gptResourceManager->miNextCollectTickCount, giFakeNow + 2500);
        AdvanceAndUpdate(2000); // no pass before the 2.5 s are up
        EXPECT_EQ(CountRecords(c.type), 1);
        AdvanceAndUpdate(501);
        EXPECT_EQ(CountRecords(c.type), 0);
    }
}

TEST_F(ResourceManagerTest, ImageSetsAreSharedThenReadAgainAfterTheirDelay)
{
    std::string graphics = mDir.File("Graphics");
    ASSERT_EQ(mkdir(graphics.c_str(), 0755), 0);
    auto paint = [&](uint32_t argb)
    {
        std::vector<uint32_t> pixels(4 * 4, argb);
        ASSERT_TRUE(png_test::WriteFile(graphics + "/Pic.png", png_test::Encode(4, 4, pixels, false)));
    };
    paint(0xFF204060);
    gptGraphicsManager = new PL_GraphicsManager;
    gptGraphicsManager->Init(800, 600, 0);

    PL_ImageSet* set = gptResourceManager->LoadImageSet("Pic");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(gptResourceManager->LoadImageSet("PIC"), set);
    EXPECT_EQ(FindRecord(set)->miRefCount, 2);
    uint32_t first = set->mpulPixels[0];
    gptResourceManager->FreeImageSet(set);
    gptResourceManager->FreeImageSet(set);

    // Back within 1.5 s: the same picture, though the file has changed meanwhile.
    paint(0xFFC08000);
    AdvanceAndUpdate(1000);
    EXPECT_EQ(gptResourceManager->LoadImageSet("Pic"), set);
    EXPECT_EQ(set->mpulPixels[0], first);
    gptResourceManager->FreeImageSet(set);

    // After its delay and the next collector pass it is gone, and a load reads the file.
    AdvanceAndUpdate(1501);
    AdvanceAndUpdate(2501);
    EXPECT_EQ(CountRecords(PL_RESOURCE_IMAGESET), 0);
    PL_ImageSet* again = gptResourceManager->LoadImageSet("Pic");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->mpulPixels[0], first);
    gptResourceManager->FreeImageSet(again);

    // Torn down before the cache, as at shutdown: what the cache holds is still freed.
    gptGraphicsManager->Cleanup();
    delete gptGraphicsManager;
    gptGraphicsManager = nullptr;
}

TEST_F(ResourceManagerTest, AlwaysLoadNewMakesSeparateCopies)
{
    gptResourceManager->mbAlwaysLoadNew = 1;
    PL_Sound* first = gptResourceManager->LoadSound("Beep");
    PL_Sound* second = gptResourceManager->LoadSound("Beep");
    gptResourceManager->mbAlwaysLoadNew = 0;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->mpSample, second->mpSample);
    EXPECT_EQ(CountRecords(PL_RESOURCE_SOUND), 2);
    EXPECT_EQ(gptResourceManager->LoadSound("Beep"), second); // the newer record is nearer the head
    EXPECT_EQ(FindRecord(first)->miRefCount, 1);
}

TEST_F(ResourceManagerTest, CollectorKeepsToItsBudget)
{
    gptResourceManager->mbAlwaysLoadNew = 1;
    for (int i = 0; i < 10; i++)
        gptResourceManager->Free(gptResourceManager->LoadSound("Beep"));
    gptResourceManager->mbAlwaysLoadNew = 0;
    giFakeNow += 60000;

    // Every clock read moves time on by 6 ms: the pass overruns 20 ms after a few frees.
    giFakeStep = 6;
    gptResourceManager->Update();
    giFakeStep = 0;
    int left = CountRecords(PL_RESOURCE_SOUND);
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 10);
    int resumeIn = gptResourceManager->miNextCollectTickCount - giFakeNow;
    EXPECT_GT(resumeIn, 150);
    EXPECT_LE(resumeIn, 200);

    AdvanceAndUpdate(resumeIn); // not yet: only after the resume tick
    EXPECT_EQ(CountRecords(PL_RESOURCE_SOUND), left);
    AdvanceAndUpdate(1);
    EXPECT_EQ(CountRecords(PL_RESOURCE_SOUND), 0);
}

TEST_F(ResourceManagerTest, CleanupReleasesEverythingWhateverItsCount)
{
    PL_Sound* beep = gptResourceManager->LoadSound("Beep");
    gptResourceManager->LoadSound("Beep");
    gptResourceManager->LoadSound("Beep");
    ASSERT_NE(beep, nullptr);
    gptResourceManager->LoadSound("Missing");
    gptResourceManager->LoadImageSet("NoGraphics");
    gptResourceManager->Free(gptResourceManager->LoadSound("Dormant"));

    // As at shutdown: the sound manager is already gone when the cache is torn down.
    gptSoundManager->Cleanup();
    delete gptSoundManager;
    gptSoundManager = nullptr;
    gptResourceManager->Cleanup();
    for (int type = 0; type < PL_NUM_RESOURCE_TYPES; type++)
        EXPECT_EQ(mapResourceListHead[type], nullptr) << type;
    EXPECT_EQ(gptResourceManager->mbFreeImmediately, 1);
    delete gptResourceManager;
    gptResourceManager = nullptr;
}

} // namespace
