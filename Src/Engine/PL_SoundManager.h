#pragma once

#include "String.h"

struct FSOUND_SAMPLE;
struct FMUSIC_MODULE;

// One sound effect, shared through the resource cache.
struct PL_Sound
{
    FSOUND_SAMPLE* mpSample; // null when the file could not be loaded
};

// A sound waiting for its start time.
struct PL_DelayedSound
{
    PL_Sound* mpSound; // not a counted reference
    int miParam;
    float mfVolume;
    int miDueTickCount;
    PL_DelayedSound* mpNext;
};

// Sound effects (with delay, volume and pitch) and one piece of music at a time:
// sample music, a module loaded by name, or a section of the static song that is
// loaded once at start-up.
class PL_SoundManager
{
  public:
    PL_SoundManager();
    ~PL_SoundManager();

    void Init();
    void Cleanup();

    PL_Sound* LoadSound_FromResourceManager(String name);
    static void FreeSound_FromResourceManager(PL_Sound* sound);

    int PlaySoundFromMemory(PL_Sound* sound, float volume, int param, int delay, float pitch);
    int PlaySoundFromFile(String name, float volume, int param, int delay, float pitch);
    void StopSoundChannel(int channel);

    void PlayMusic(String file, float volume);
    void PlayMusicFromStaticMemory(int startSecond, int endSecond, int startOrder, int lastOrder,
                                   float volume);
    void SetMusicPosition(int order);
    int GetOrder();
    void SetMusicVolume(float volume);
    int IsMusicPlaying();
    void StopMusic();

    void PauseAllSound();
    void ResumeAllSound();
    void ResetSoundVolume();
    int IsAnySoundPlaying();
    void PauseLoopingSound();
    void UnpauseLoopingSound();

    void Update();

    int miMuteCtr;
    int mbPaused;
    PL_DelayedSound* mpDelayedSoundHead;
    int miStaticSongStartTickCount;
    int miStaticSongLastOrder;

  private:
    // Delayed entries hold no reference, so a sound the cache frees must leave the list.
    void DropDelayedSound(PL_Sound* sound);
};

extern PL_SoundManager* gptSoundManager;

// Module state of the sound unit.
extern int mbSoundInitialized;
extern FMUSIC_MODULE* mpFModStaticMusic;
extern int mbFModPlayingFromStaticFile;
extern FMUSIC_MODULE* mpFModMusic;
extern PL_Sound* mpFModSampleMusic;
extern int miFModSampleMusicChannel;

// Where the sound unit reads the time; tests put a clock of their own here.
extern int (*gpfnSoundTickCount)();
