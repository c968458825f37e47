/*
 * Checks the sound manager by listening to it: tests write small sound files into a temporary
 * folder, start the manager on them, play something and compare the mixed samples with computed
 * values. Time moves only by hand, through a fake clock that the manager and the resource cache
 * both read, and through a mixer that produces samples when asked. Files must exist before
 * StartManager, because the static song is loaded during Init. The managers, clock hooks and
 * application pointer are globals, so the fixture sets them before each test and puts them back
 * afterwards.
 */
#include "PL_SoundManager.h"

#include "PL_Base.h"
#include "PL_OS.h"
#include "PL_ResourceManager.h"
#include "SoundLibrary.h"

#include "Platform/SoundTestFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <vector>

using namespace soundtest;

namespace
{

// In milliseconds. Frame moves it in step with the mixed sound; mixing alone leaves it where it
// is.
int giFakeNow = 1000;
int FakeClock()
{
    return giFakeNow;
}

// Stands in for the application the manager asks for its global volumes. The getters read plain
// fields, so a test can change a volume between two plays.
class VolumeApp : public PL_Base
{
  public:
    float GetGlobalSoundVolume0To1() override { return mfSound; }
    float GetGlobalMusicVolume0To1() override { return mfMusic; }
    float mfSound = 1.0f;
    float mfMusic = 1.0f;
};

// 44100 Hz x 0.020 s; a frame here is one left and right pair.
const int FRAMES_PER_20MS = 882;
// A tick lasts 2500 / 125 = 20 ms, so a row takes 3 x 20 = 60 ms and a pattern 8 x 60 = 480 ms,
// which is 24 calls of Frame.
const int SONG_ORDER_MS = 480; // 8 rows at speed 3, 125 BPM

// Sound folder in a temporary place, the mixer driven by hand, a clock of our own.
class SoundManagerTest : public ::testing::Test
{
  protected:
    // The clock, output mode and application pointer are set before the cache is initialised. The
    // sound manager is left to StartManager, so that each test can fill the folder first.
    void SetUp() override
    {
        mcSoundDir = mDir.File("Sound");
        ASSERT_EQ(mkdir(mcSoundDir.c_str(), 0755), 0);
        mcBaseResourcesLocation = (mDir.Path() + "/").c_str();
        mbBaseResourcesLocationIsInitialized = 1;
        giFakeNow = 1000;
        gpfnSoundTickCount = FakeClock;
        gpfnResourceTickCount = FakeClock;
        gptPL_Base = &mApp;
        SoundLib_SetOutput(SOUNDLIB_OUTPUT_MANUAL);
        gptResourceManager = new PL_ResourceManager;
        gptResourceManager->Init();
    }

    // The sound manager goes before the cache, and may be null if a test failed before starting
    // it. The hooks return to the real clock and device because they are globals that outlive this
    // fixture, while mApp does not.
    void TearDown() override
    {
        if (gptSoundManager)
        {
            gptSoundManager->Cleanup();
            delete gptSoundManager;
            gptSoundManager = nullptr;
        }
        gptResourceManager->Cleanup();
        delete gptResourceManager;
        gptResourceManager = nullptr;
        gptPL_Base = nullptr;
        SoundLib_SetOutput(SOUNDLIB_OUTPUT_DEVICE);
        gpfnSoundTickCount = PL_TickCount;
        gpfnResourceTickCount = PL_TickCount;
        PL_ResetBaseResourcesLocation();
    }

    void StartManager()
    {
        gptSoundManager = new PL_SoundManager;
        gptSoundManager->Init();
    }

    std::string SoundFile(const char* name) const { return mcSoundDir + "/" + name; }

    // A constant level makes the output easy to predict: one sound mixes to value x volume / 255,
    // and several simply add up. The default length is one second.
    void WriteFlat(const char* name, int16_t value, int frames = 44100)
    {
        ASSERT_TRUE(WriteWav16(SoundFile(name), 44100, 1, Constant(frames, value)));
    }

    // One frame of the game: 20 ms of sound, then the manager's upkeep.
    static int Frame()
    {
        // The clock moves before Update, so a sound falling due in this frame is started now but
        // first heard in the next mix.
        giFakeNow += 20;
        int16_t out[FRAMES_PER_20MS * 2];
        SoundLib_Mix(out, FRAMES_PER_20MS);
        gptSoundManager->Update();
        int peak = 0;
        for (int16_t v : out)
            peak = std::max(peak, std::abs((int)v));
        return peak;
    }

    // Returns the left sample of a single mixed frame. It moves the mixer on by 1/44100 s and
    // leaves the clock alone, so it can probe the sound without disturbing the timing.
    static int MixFirst()
    {
        int16_t out[2];
        SoundLib_Mix(out, 1);
        return out[0];
    }

    TempDir mDir;
    std::string mcSoundDir;
    VolumeApp mApp;
};

// The two volumes multiply and are cut to a whole number: 0.85 x 255 = 216.75 gives 216, and 1.0 x
// 0.5 x 255 gives 127. A pitch of 1.005 leaves the frequency at 44100, while 0.99 and 1.01 already
// change it. A global volume of 0 still yields a channel, only a silent one.
TEST_F(SoundManagerTest, EffectsTakeVolumeAndPitch)
{
    WriteFlat("Flat.ogg", 16000); // the library tells the format by its content
    StartManager();
    struct Case
    {
        float volume;
        float global;
        float pitch;
        int expectedVolume;
        bool pitchChanges;
    } cases[] = {
        {1.0f, 0.5f, 1.0f, 127, false}, {1.0f, 1.0f, 1.005f, 255, false}, {1.0f, 1.0f, 0.99f, 255, true},
        {1.0f, 1.0f, 1.01f, 255, true}, {0.5f, 1.0f, 2.0f, 127, true},    {0.85f, 1.0f, 7.6f, 216, true},
        {1.0f, 0.0f, 1.0f, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pitch);
        mApp.mfSound = c.global;
        int channel = gptSoundManager->PlaySoundFromFile("Flat", c.volume, 1, 0, c.pitch);
        ASSERT_GT(channel, 0);
        EXPECT_EQ(MixFirst(), 16000 * c.expectedVolume / 255);
        int expectedFrequency = c.pitchChanges ? (int)(44100 * c.pitch) : 44100;
        EXPECT_EQ(FSOUND_GetFrequency(channel), expectedFrequency);
        // Without this the one-second sound would still be playing and add to the next case's
        // sample.
        gptSoundManager->StopSoundChannel(channel);
    }

    // One cached record for every play by name, and its reference is never given back.
    PL_Resource* record = mapResourceListHead[PL_RESOURCE_SOUND];
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mpNext, nullptr);
    EXPECT_EQ(record->miRefCount, (int)(sizeof cases / sizeof cases[0]));
}

TEST_F(SoundManagerTest, MutedPausedAndMissingSoundsPlayNothing)
{
    WriteFlat("Flat.ogg", 16000);
    StartManager();
    PL_Sound* sound = gptResourceManager->LoadSound("Flat");
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->mpSample, nullptr);

    // Muting is tested before anything is loaded, so a muted play by name leaves no record in the
    // cache.
    gptSoundManager->miMuteCtr = 1;
    EXPECT_EQ(gptSoundManager->PlaySoundFromFile("Other", 1.0f, 1, 0, 1.0f), 0);
    EXPECT_EQ(gptSoundManager->PlaySoundFromMemory(sound, 1.0f, 1, 0, 1.0f), 0);
    EXPECT_EQ(gptResourceManager->GetResourceId("Flat", PL_RESOURCE_SOUND), mapResourceListHead[2]->miId);
    EXPECT_EQ(mapResourceListHead[PL_RESOURCE_SOUND]->mpNext, nullptr); // "Other" was never loaded
    gptSoundManager->miMuteCtr = 0;

    gptSoundManager->PauseAllSound();
    EXPECT_EQ(gptSoundManager->PlaySoundFromMemory(sound, 1.0f, 1, 0, 1.0f), 0);
    gptSoundManager->ResumeAllSound();
    EXPECT_GT(gptSoundManager->PlaySoundFromMemory(sound, 1.0f, 1, 0, 1.0f), 0);

    // A missing file is cached as a sound without a sample and plays as nothing.
    EXPECT_EQ(gptSoundManager->PlaySoundFromFile("Missing", 1.0f, 1, 0, 1.0f), 0);
    PL_Sound* missing = gptResourceManager->LoadSound("Missing");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->mpSample, nullptr);
    EXPECT_EQ(gptSoundManager->PlaySoundFromMemory(missing, 1.0f, 1, 0, 1.0f), 0);
    EXPECT_EQ(gptSoundManager->PlaySoundFromMemory(nullptr, 1.0f, 1, 0, 1.0f), 0);
    // These match the two LoadSound calls above. The reference taken by the play by name stays
    // with the cache until teardown.
    gptResourceManager->FreeSound(sound);
    gptResourceManager->FreeSound(missing);
}

TEST_F(SoundManagerTest, DelayedSoundsPlayOnceInDueOrder)
{
    WriteFlat("A.ogg", 1000);
    WriteFlat("B.ogg", 2000);
    WriteFlat("C.ogg", 4000);
    StartManager();
    // -1 means queued, as opposed to a channel number or 0 for nothing played. The sounds are
    // queued out of due order, and their levels differ so that every mixture has its own sum.
    EXPECT_EQ(gptSoundManager->PlaySoundFromFile("A", 1.0f, 1, 300, 1.0f), -1);
    EXPECT_EQ(gptSoundManager->PlaySoundFromFile("B", 1.0f, 1, 100, 3.0f), -1);
    EXPECT_EQ(gptSoundManager->PlaySoundFromFile("C", 1.0f, 1, 200, 1.0f), -1);

    // What sounds after each frame: B alone from 100 ms, then B+C, then all three.
    std::vector<int> heard;
    for (int t = 20; t <= 400; t += 20)
    {
        // Update starts a due sound after that frame's mix, so the probe behind it is the first to
        // hear it: at t = 100 it already reads 2000.
        Frame();
        heard.push_back(MixFirst());
    }
    for (int i = 0; i < (int)heard.size(); i++)
    {
        int t = 20 * (i + 1);
        int expected = (t >= 100 ? 2000 : 0) + (t >= 200 ? 4000 : 0) + (t >= 300 ? 1000 : 0);
        EXPECT_EQ(heard[i], expected) << t << " ms";
    }
    EXPECT_EQ(gptSoundManager->mpDelayedSoundHead, nullptr);

    // A delayed sound is played at its own pitch: B lasts its full second.
    for (int i = 0; i < 30; i++)
        Frame();
    // This is 1000 ms after queuing. B began at 100 ms and would have ended near 433 ms at pitch
    // 3, so a sum of 1000 + 2000 + 4000 shows that the queued pitch was not used.
    EXPECT_EQ(MixFirst(), 7000);

    // Falling due while muted drops it.
    gptSoundManager->PlaySoundFromFile("A", 1.0f, 1, 50, 1.0f);
    gptSoundManager->miMuteCtr = 1;
    // Five frames are 100 ms, enough to pass the 50 ms delay while still muted.
    for (int i = 0; i < 5; i++)
        Frame();
    gptSoundManager->miMuteCtr = 0;
    EXPECT_EQ(gptSoundManager->mpDelayedSoundHead, nullptr);
}

TEST_F(SoundManagerTest, FreeingACachedSoundDropsItsDelayedPlays)
{
    WriteFlat("A.ogg", 1000);
    WriteFlat("B.ogg", 2000);
    StartManager();
    // Makes the last free destroy the sound at once. Otherwise the cache would keep it for its
    // delay and the queue would not change.
    gptResourceManager->mbFreeImmediately = 1;
    PL_Sound* a = gptResourceManager->LoadSound("A");
    PL_Sound* b = gptResourceManager->LoadSound("B");
    // A is queued twice, due before and after B, so dropping it has to remove entries on both
    // sides of the one that stays.
    EXPECT_EQ(gptSoundManager->PlaySoundFromMemory(a, 1.0f, 1, 100, 1.0f), -1);
    EXPECT_EQ(gptSoundManager->PlaySoundFromMemory(b, 1.0f, 1, 60, 1.0f), -1);
    EXPECT_EQ(gptSoundManager->PlaySoundFromMemory(a, 1.0f, 1, 40, 1.0f), -1);

    // The queue held no reference: once the cache lets A go, only B is left waiting.
    gptResourceManager->FreeSound(a);
    ASSERT_NE(gptSoundManager->mpDelayedSoundHead, nullptr);
    EXPECT_EQ(gptSoundManager->mpDelayedSoundHead->mpSound, b);
    EXPECT_EQ(gptSoundManager->mpDelayedSoundHead->mpNext, nullptr);
    // 200 ms runs past all three due times, so a leftover play of A would add 1000 to the sample.
    for (int i = 0; i < 10; i++)
        Frame();
    EXPECT_EQ(MixFirst(), 2000);
    EXPECT_EQ(gptSoundManager->mpDelayedSoundHead, nullptr);
    gptResourceManager->FreeSound(b);
}

TEST_F(SoundManagerTest, StaticSongSectionsStopPastTheirLastOrder)
{
    ASSERT_TRUE(WriteXm(SoundFile("music.xm"), PlainXm(60)));
    // The stop times below are built on this length, so it is checked against the generated song
    // first.
    ASSERT_EQ(XmPatternMs(PlainXm(1), 8), SONG_ORDER_MS);
    StartManager();
    ASSERT_NE(mpFModStaticMusic, nullptr);

    struct Case
    {
        int start, last;
        int earliestStopMs, latestStopMs; // -1: still playing after 30 s
    } cases[] = {
        {1, 18, 10001, 10020}, // past 18 at 8.6 s, but the first 10 s stand
        {20, 52, (52 - 20 + 1) * SONG_ORDER_MS, (52 - 20 + 1) * SONG_ORDER_MS + 40}, // runs into order 53
        {54, 220, 10001, 10020}, // the song ends at 59 and wraps
        {5, 0, -1, -1},          // no limit
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.start);
        // A limited section stops once it is past its last order and more than 10 s have gone by.
        // Orders 1 to 18 take 18 x 480 = 8640 ms, so the 10 s decide and the stop comes at the
        // 10020 ms frame. Orders 20 to 52 take 33 x 480 = 15840 ms, so there the order decides.
        gptSoundManager->PlayMusicFromStaticMemory(0, 120, c.start, c.last, 1.0f);
        EXPECT_TRUE(gptSoundManager->IsMusicPlaying());
        EXPECT_EQ(gptSoundManager->GetOrder(), c.start);
        int startedAt = giFakeNow, stoppedAfter = -1, highest = 0;
        while (giFakeNow - startedAt < 30000)
        {
            Frame();
            if (!gptSoundManager->IsMusicPlaying())
            {
                stoppedAfter = giFakeNow - startedAt;
                break;
            }
            if (c.last != 0)
                highest = std::max(highest, gptSoundManager->GetOrder());
        }
        if (c.earliestStopMs < 0)
        {
            EXPECT_EQ(stoppedAfter, -1);
            continue;
        }
        EXPECT_GE(stoppedAfter, c.earliestStopMs);
        EXPECT_LE(stoppedAfter, c.latestStopMs);
        // The 10 s minimum lets a short section run on: from order 1, 10000 / 480 = 20 full
        // patterns lead to order 21, which is 18 + 3.
        EXPECT_LE(highest, std::min(c.last, 59) + 3);
        EXPECT_EQ(gptSoundManager->GetOrder(), -1);
        EXPECT_EQ(mbFModPlayingFromStaticFile, 0);
    }

    // Moving the song lifts the limit.
    gptSoundManager->PlayMusicFromStaticMemory(0, 0, 1, 2, 1.0f);
    gptSoundManager->SetMusicPosition(40);
    EXPECT_EQ(gptSoundManager->miStaticSongLastOrder, 0);
    // 600 frames are 12 s, longer than the 10 s minimum, so the old limit of order 2 would have
    // ended the song by now.
    for (int i = 0; i < 600; i++)
        Frame();
    EXPECT_TRUE(gptSoundManager->IsMusicPlaying());
    gptSoundManager->StopMusic();
    EXPECT_NE(mpFModStaticMusic, nullptr); // stays loaded
}

TEST_F(SoundManagerTest, FocusLossPausesTheStaticSong)
{
    ASSERT_TRUE(WriteXm(SoundFile("music.xm"), PlainXm(60)));
    StartManager();
    mApp.mfMusic = 0.5f;
    // The 0.4 given here does not survive the pause: resuming works from volume 1, as the
    // comparison below shows.
    gptSoundManager->PlayMusicFromStaticMemory(0, 0, 3, 30, 0.4f);
    EXPECT_GT(Frame(), 0);

    gptSoundManager->PauseAllSound();
    EXPECT_EQ(gptSoundManager->mbPaused, 1);
    int order = gptSoundManager->GetOrder();
    // One second is more than two patterns, so a song still advancing silently would show a
    // different order.
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(gptSoundManager->GetOrder(), order);
    EXPECT_TRUE(gptSoundManager->IsMusicPlaying());

    // Back in focus at volume 1 x global 0.5 x 0.5: master volume 64.
    gptSoundManager->ResumeAllSound();
    EXPECT_EQ(gptSoundManager->mbPaused, 0);
    // 24 frames span one whole pattern, so this peak and the reference peak cover the same rows
    // wherever in the pattern each begins.
    int resumed = 0;
    for (int i = 0; i < 24; i++)
        resumed = std::max(resumed, Frame());
    FMUSIC_SetMasterVolume(mpFModStaticMusic, 64);
    int reference = 0;
    for (int i = 0; i < 24; i++)
        reference = std::max(reference, Frame());
    EXPECT_GT(reference, 0);
    EXPECT_EQ(resumed, reference);

    // The sound-volume slider pauses it too.
    gptSoundManager->ResetSoundVolume();
    EXPECT_EQ(Frame(), 0);
}

TEST_F(SoundManagerTest, SampleMusicAndLoadedModules)
{
    WriteFlat("Logo.ogg", 16000, 4410);
    ASSERT_TRUE(WriteXm(SoundFile("tune"), PlainXm(4)));
    StartManager();
    EXPECT_EQ(mpFModStaticMusic, nullptr);

    // Sample music at half the channel volume; freed once it has played out.
    gptSoundManager->PlayMusic("Logo.ogg", 1.0f);
    ASSERT_NE(mpFModSampleMusic, nullptr);
    EXPECT_EQ(MixFirst(), 16000 * 127 / 255);
    EXPECT_TRUE(gptSoundManager->IsMusicPlaying());
    // 4410 samples last 100 ms and six frames 120 ms. The sample is released by Update, so it
    // takes a frame after the end for the pointer to clear.
    for (int i = 0; i < 6; i++)
        Frame();
    EXPECT_EQ(mpFModSampleMusic, nullptr);
    EXPECT_EQ(miFModSampleMusicChannel, -1);
    EXPECT_FALSE(gptSoundManager->IsMusicPlaying());

    // A name with none of the sample suffixes is a module, at master volume 128.
    gptSoundManager->PlayMusic("tune", 1.0f);
    ASSERT_NE(mpFModMusic, nullptr);
    EXPECT_TRUE(gptSoundManager->IsMusicPlaying());
    int played = 0;
    for (int i = 0; i < 24; i++)
        played = std::max(played, Frame());
    // 256 is twice the module's 128, so the earlier peak should be half of this one, give or take
    // the rounding in the mixer.
    FMUSIC_SetMasterVolume(mpFModMusic, 256);
    int full = 0;
    for (int i = 0; i < 24; i++)
        full = std::max(full, Frame());
    EXPECT_NEAR(played, full / 2, 2);
    gptSoundManager->SetMusicVolume(0.0f);
    EXPECT_EQ(Frame(), 0);

    // Each start stops what played before; missing files leave silence behind.
    gptSoundManager->PlayMusic("Logo.ogg", 1.0f);
    EXPECT_EQ(mpFModMusic, nullptr);
    gptSoundManager->PlayMusic("Missing.ogg", 1.0f);
    EXPECT_FALSE(gptSoundManager->IsMusicPlaying());
    Frame();
    EXPECT_EQ(mpFModSampleMusic, nullptr);
    gptSoundManager->PlayMusic("missing_module", 1.0f);
    EXPECT_EQ(mpFModMusic, nullptr);
    EXPECT_FALSE(gptSoundManager->IsMusicPlaying());
    gptSoundManager->PlayMusicFromStaticMemory(0, 0, 1, 18, 1.0f); // no static song: silence
    EXPECT_FALSE(gptSoundManager->IsMusicPlaying());
    EXPECT_EQ(gptSoundManager->GetOrder(), -1);
}

TEST_F(SoundManagerTest, WithoutADeviceEverythingIsSilent)
{
    WriteFlat("Flat.ogg", 16000);
    ASSERT_TRUE(WriteXm(SoundFile("music.xm"), PlainXm(8)));
    // SDL reads this variable when its audio starts, so it must be set before StartManager. The
    // dummy driver is put back right after, since the environment is shared with later tests in
    // the process.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    SoundLib_SetOutput(SOUNDLIB_OUTPUT_DEVICE);
    StartManager();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The manager counts as initialised even though no device opened. Loads then give sounds
    // without samples, and plays return 0.
    EXPECT_EQ(mbSoundInitialized, 1);
    EXPECT_EQ(mpFModStaticMusic, nullptr);
    PL_Sound* sound = gptResourceManager->LoadSound("Flat");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->mpSample, nullptr);
    EXPECT_EQ(gptSoundManager->PlaySoundFromFile("Flat", 1.0f, 1, 0, 1.0f), 0);
    gptSoundManager->PlayMusic("Flat.ogg", 1.0f);
    gptSoundManager->PlayMusicFromStaticMemory(0, 0, 1, 18, 1.0f);
    gptSoundManager->Update();
    EXPECT_FALSE(gptSoundManager->IsMusicPlaying());
    EXPECT_EQ(mpFModSampleMusic, nullptr);
    gptResourceManager->FreeSound(sound);
}

} // namespace
