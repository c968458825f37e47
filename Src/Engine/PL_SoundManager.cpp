/*
 * Plays sound effects and one piece of music at a time through the FSOUND and FMUSIC calls. The
 * current music is a sample, a module loaded by name or the static song; it is tracked in the
 * file-level variables, and starting a new piece goes through StopMusic first. Effects come from
 * the resource cache, and those with a delay wait in a linked list until Update finds them due and
 * hands them to PlaySoundFromMemory. Init has to run first, because playback calls do nothing
 * while mbSoundInitialized is 0, and Update has to be called regularly.
 */
#include "PL_SoundManager.h"

#include "PL_Base.h"
#include "PL_File.h"
#include "PL_OS.h"
#include "PL_ResourceManager.h"
#include "SoundLibrary.h"
#include "TextUtils.h"

PL_SoundManager* gptSoundManager = nullptr;

int mbSoundInitialized = 0;
// Loaded once by Init and kept until Cleanup; StopMusic stops it but does not free it.
FMUSIC_MODULE* mpFModStaticMusic = nullptr;
int mbFModPlayingFromStaticFile = 0;
FMUSIC_MODULE* mpFModMusic = nullptr;
// Owned here and not by the resource cache: PlayMusic creates it and StopMusic deletes it.
PL_Sound* mpFModSampleMusic = nullptr;
int miFModSampleMusicChannel = -1;

int (*gpfnSoundTickCount)() = PL_TickCount;

namespace
{

const int SOUND_MIX_RATE = 44100;
const int SOUND_NUM_CHANNELS = 64;
// The start of a static-song section is never cut, whatever its order says.
const int STATIC_SONG_GRACE_MS = 10000;

// Falls back to full volume while there is no gptPL_Base to ask.
float GlobalSoundVolume()
{
    return gptPL_Base ? gptPL_Base->GetGlobalSoundVolume0To1() : 1.0f;
}

float GlobalMusicVolume()
{
    return gptPL_Base ? gptPL_Base->GetGlobalMusicVolume0To1() : 1.0f;
}

// Scales to 0..255 and cuts the fraction: volume 0.5 with a global setting of 0.5 gives 63.
int SampleVolume(float volume, float global)
{
    return (int)(volume * 255.0f * global);
}

// Music is played at half strength: volume 1.0 at the full global setting gives 127, not 255.
int MusicChannelVolume(float volume)
{
    return (int)(volume * 255.0f * GlobalMusicVolume() * 0.5f);
}

// Modules use a scale of 256 with the same halving, so full volume gives 128.
int SongMasterVolume(float volume)
{
    return (int)(volume * GlobalMusicVolume() * 256.0f * 0.5f);
}

// Covers modules only and may return null. Sample music has no module, so SetMusicVolume deals
// with it before calling this.
FMUSIC_MODULE* CurrentSong()
{
    if (mbFModPlayingFromStaticFile && mpFModStaticMusic)
        return mpFModStaticMusic;
    return mpFModMusic;
}

} // namespace

PL_SoundManager::PL_SoundManager()
    : miMuteCtr(0), mbPaused(0), mpDelayedSoundHead(nullptr), miStaticSongStartTickCount(0),
      miStaticSongLastOrder(0)
{
}

PL_SoundManager::~PL_SoundManager() {}

// Resets the fields without freeing what they held, so a second Init needs a Cleanup before it.
void PL_SoundManager::Init()
{
    miMuteCtr = 0;
    mbPaused = 0;
    mpDelayedSoundHead = nullptr;
    miStaticSongStartTickCount = 0;
    miStaticSongLastOrder = 0;
    mbFModPlayingFromStaticFile = 0;
    mpFModStaticMusic = nullptr;
    mpFModMusic = nullptr;
    mpFModSampleMusic = nullptr;
    miFModSampleMusicChannel = -1;

    // Without a device the library stays closed and everything below plays nothing.
    FSOUND_Init(SOUND_MIX_RATE, SOUND_NUM_CHANNELS, 0);

    // The first name that exists is taken, and later ones are not tried even if it fails to load.
    // With no song loaded, PlayMusicFromStaticMemory only stops the current music.
    static const char* const kStaticSongNames[] = {"music.xm", "music.mod", "music.oxm"};
    for (const char* name : kStaticSongNames)
    {
        String path = PL_GetSoundDirectory(1) << name;
        if (PL_FileExists(path))
        {
            mpFModStaticMusic = FMUSIC_LoadSong(path.GetPtr());
            break;
        }
    }
    mbSoundInitialized = 1;
}

void PL_SoundManager::Cleanup()
{
    // Has to run while mbSoundInitialized is still set, since StopMusic returns early otherwise,
    // and before the static song it may be playing is freed.
    StopMusic();
    // Sounds still waiting would otherwise be lost with their records.
    while (mpDelayedSoundHead)
    {
        PL_DelayedSound* next = mpDelayedSoundHead->mpNext;
        delete mpDelayedSoundHead;
        mpDelayedSoundHead = next;
    }
    if (!mbSoundInitialized)
        return;
    FMUSIC_FreeSong(mpFModStaticMusic);
    mpFModStaticMusic = nullptr;
    FSOUND_Close();
    mbSoundInitialized = 0;
}

// A file that cannot be loaded still yields a record, with a null mpSample that the play methods
// check for. Null comes back only while the sound unit is not initialized.
PL_Sound* PL_SoundManager::LoadSound_FromResourceManager(String name)
{
    if (!mbSoundInitialized)
        return nullptr;
    String path = PL_GetSoundDirectory(1) << name << ".ogg";
    PL_Sound* sound = new PL_Sound;
    sound->mpSample = FSOUND_Sample_Load(SOUNDLIB_FREE, path.GetPtr(), SOUNDLIB_MODE_EFFECT, 0, 0);
    return sound;
}

void PL_SoundManager::FreeSound_FromResourceManager(PL_Sound* sound)
{
    if (!sound)
        return;
    // Must come before the delete below, or Update would later play through a dangling pointer.
    if (gptSoundManager)
        gptSoundManager->DropDelayedSound(sound);
    // Once the library is closed its samples are gone with it; only the record is left.
    if (mbSoundInitialized)
        FSOUND_Sample_Free(sound->mpSample);
    delete sound;
}

// Holds the address of the link and not of the entry, so the head and later entries are unlinked
// the same way. The walk goes on to the end because one sound can be queued several times.
void PL_SoundManager::DropDelayedSound(PL_Sound* sound)
{
    PL_DelayedSound** link = &mpDelayedSoundHead;
    while (*link)
    {
        PL_DelayedSound* entry = *link;
        if (entry->mpSound == sound)
        {
            *link = entry->mpNext;
            delete entry;
        }
        else
            link = &entry->mpNext;
    }
}

// Returns the channel of a sound that started, 0 when muted, paused or without a sample, and -1
// when the sound was queued. A negative value also comes back when no channel could be had;
// StopSoundChannel ignores negative values.
int PL_SoundManager::PlaySoundFromMemory(PL_Sound* sound, float volume, int param, int delay, float pitch)
{
    if (miMuteCtr > 0 || mbPaused || !mbSoundInitialized || !sound || !sound->mpSample)
        return 0;
    if (delay > 0)
    {
        // The pitch is not kept: a delayed sound plays at its own pitch.
        PL_DelayedSound* entry = new PL_DelayedSound;
        entry->mpSound = sound;
        entry->miParam = param;
        entry->mfVolume = volume;
        // Queued at tick 5000 with a delay of 300, the sound is due at 5300.
        entry->miDueTickCount = gpfnSoundTickCount() + delay;
        // New entries go to the front, so the list is not sorted by due time and Update cannot
        // stop at the first entry that is still waiting.
        entry->mpNext = mpDelayedSoundHead;
        mpDelayedSoundHead = entry;
        return -1;
    }
    // Started paused, so that frequency and volume are in place before anything is heard.
    int channel = FSOUND_PlaySoundEx(SOUNDLIB_FREE, sound->mpSample, nullptr, 1);
    if (channel < 0)
        return channel;
    // A pitch within about one percent of normal leaves the frequency alone. Otherwise it is a
    // factor: 1.5 turns 44100 into 66150.
    if (pitch <= 0.99f || pitch >= 1.01f)
    {
        int frequency = FSOUND_GetFrequency(channel);
        if (frequency != 0)
            FSOUND_SetFrequency(channel, (int)(frequency * pitch));
    }
    FSOUND_SetVolume(channel, SampleVolume(volume, GlobalSoundVolume()));
    FSOUND_SetPaused(channel, 0);
    return channel;
}

int PL_SoundManager::PlaySoundFromFile(String name, float volume, int param, int delay, float pitch)
{
    // Tested here as well as in PlaySoundFromMemory, so a muted or paused call neither loads the
    // file nor takes a reference.
    if (miMuteCtr > 0 || mbPaused || !mbSoundInitialized || !gptResourceManager)
        return 0;
    // The reference is kept for good: a sound once played by name stays cached.
    PL_Sound* sound = gptResourceManager->LoadSound(name);
    if (!sound || !sound->mpSample)
        return 0;
    return PlaySoundFromMemory(sound, volume, param, delay, pitch);
}

void PL_SoundManager::StopSoundChannel(int channel)
{
    if (mbSoundInitialized && channel >= 0)
        FSOUND_StopSound(channel);
}

void PL_SoundManager::PlayMusic(String file, float volume)
{
    if (!mbSoundInitialized)
        return;
    // The name must carry its extension, which selects sample or module playback below;
    // LoadSound_FromResourceManager, by contrast, adds ".ogg" itself.
    String path = PL_GetSoundDirectory(1) << file;
    miStaticSongStartTickCount = gpfnSoundTickCount();
    miStaticSongLastOrder = 0;
    // Frees the previous sample or module before its pointer is overwritten below.
    StopMusic();
    if (IsStringInString(path, ".ogg") || IsStringInString(path, ".mp3") || IsStringInString(path, ".wav"))
    {
        mpFModSampleMusic = new PL_Sound;
        mpFModSampleMusic->mpSample =
            FSOUND_Sample_Load(SOUNDLIB_FREE, path.GetPtr(), SOUNDLIB_MODE_EFFECT, 0, 0);
        miFModSampleMusicChannel = FSOUND_PlaySoundEx(SOUNDLIB_FREE, mpFModSampleMusic->mpSample, nullptr, 1);
        if (miFModSampleMusicChannel < 0)
            return; // Update frees the record on the next frame
        FSOUND_SetVolume(miFModSampleMusicChannel, MusicChannelVolume(volume));
        FSOUND_SetPaused(miFModSampleMusicChannel, 0);
        return;
    }
    mpFModMusic = FMUSIC_LoadSong(path.GetPtr());
    if (!mpFModMusic)
        return;
    FMUSIC_SetMasterVolume(mpFModMusic, SongMasterVolume(volume));
    FMUSIC_PlaySong(mpFModMusic);
}

// Plays the static song from startOrder until Update sees it pass lastOrder. A lastOrder of 0 sets
// no end, and the first two arguments are ignored.
void PL_SoundManager::PlayMusicFromStaticMemory(int, int, int startOrder, int lastOrder, float volume)
{
    if (!mbSoundInitialized)
        return;
    miStaticSongLastOrder = 0;
    miStaticSongStartTickCount = 0;
    StopMusic();
    if (!mpFModStaticMusic)
        return;
    // Silent until it stands at the start order, so nothing of the song's beginning is heard.
    FMUSIC_SetMasterVolume(mpFModStaticMusic, 0);
    FMUSIC_PlaySong(mpFModStaticMusic);
    FMUSIC_SetOrder(mpFModStaticMusic, startOrder);
    FMUSIC_SetMasterVolume(mpFModStaticMusic, SongMasterVolume(volume));
    miStaticSongLastOrder = lastOrder;
    miStaticSongStartTickCount = gpfnSoundTickCount();
    mbFModPlayingFromStaticFile = 1;
}

void PL_SoundManager::SetMusicPosition(int order)
{
    if (!mbSoundInitialized)
        return;
    // Dropping the section's end lets the song play on from the new position without Update
    // stopping it.
    miStaticSongLastOrder = 0;
    if (mpFModStaticMusic)
        FMUSIC_SetOrder(mpFModStaticMusic, order);
}

int PL_SoundManager::GetOrder()
{
    if (!mbSoundInitialized || !mpFModStaticMusic || !IsMusicPlaying())
        return -1;
    return FMUSIC_GetOrder(mpFModStaticMusic);
}

void PL_SoundManager::SetMusicVolume(float volume)
{
    if (!mbSoundInitialized)
        return;
    if (mpFModSampleMusic)
    {
        FSOUND_SetVolume(miFModSampleMusicChannel, MusicChannelVolume(volume));
        return;
    }
    FMUSIC_MODULE* song = CurrentSong();
    if (song)
        FMUSIC_SetMasterVolume(song, SongMasterVolume(volume));
}

int PL_SoundManager::IsMusicPlaying()
{
    if (!mbSoundInitialized)
        return 0;
    if (mpFModSampleMusic)
        return FSOUND_IsPlaying(miFModSampleMusicChannel);
    if (mbFModPlayingFromStaticFile && mpFModStaticMusic)
        return FMUSIC_IsPlaying(mpFModStaticMusic);
    if (mpFModMusic)
        return FMUSIC_IsPlaying(mpFModMusic);
    return 0;
}

void PL_SoundManager::StopMusic()
{
    if (!mbSoundInitialized)
        return;
    // Keyed on the record rather than the channel, so a sample whose play failed is freed too.
    if (mpFModSampleMusic)
    {
        FSOUND_StopSound(miFModSampleMusicChannel);
        FSOUND_Sample_Free(mpFModSampleMusic->mpSample);
        delete mpFModSampleMusic;
        mpFModSampleMusic = nullptr;
        miFModSampleMusicChannel = -1;
    }
    if (mbFModPlayingFromStaticFile)
    {
        // Stopped but kept loaded, so the next section can start without reading the file again.
        FMUSIC_StopSong(mpFModStaticMusic);
        mbFModPlayingFromStaticFile = 0;
    }
    if (mpFModMusic)
    {
        FMUSIC_StopSong(mpFModMusic);
        FMUSIC_FreeSong(mpFModMusic);
        mpFModMusic = nullptr;
    }
}

// Only the static song is really paused; a sample or a module loaded by name runs on silently.
// Effects already sounding continue, while mbPaused turns new ones away.
void PL_SoundManager::PauseAllSound()
{
    if (!mbSoundInitialized)
        return;
    SetMusicVolume(0.0f);
    if (mbFModPlayingFromStaticFile)
        FMUSIC_SetPaused(mpFModStaticMusic, 1);
    mbPaused = 1;
}

void PL_SoundManager::ResumeAllSound()
{
    if (!mbSoundInitialized)
        return;
    mbPaused = 0;
    if (mbFModPlayingFromStaticFile)
        FMUSIC_SetPaused(mpFModStaticMusic, 0);
    SetMusicVolume(1.0f);
}

void PL_SoundManager::ResetSoundVolume()
{
    if (mbSoundInitialized && mbFModPlayingFromStaticFile)
        FMUSIC_SetPaused(mpFModStaticMusic, 1);
}

int PL_SoundManager::IsAnySoundPlaying()
{
    return 0;
}

void PL_SoundManager::PauseLoopingSound() {}

void PL_SoundManager::UnpauseLoopingSound() {}

void PL_SoundManager::Update()
{
    if (!mbSoundInitialized)
        return;
    if (mpFModSampleMusic && !FSOUND_IsPlaying(miFModSampleMusicChannel))
        StopMusic(); // the finished sample is freed, so the music manager hears silence

    int now = gpfnSoundTickCount();
    // A section started at tick 20000 is first checked after 30000. With a last order of 12, order
    // 12 still plays in full and reaching 13 stops the music.
    if (miStaticSongLastOrder != 0 && mbFModPlayingFromStaticFile && mpFModStaticMusic && IsMusicPlaying() &&
        now > miStaticSongStartTickCount + STATIC_SONG_GRACE_MS)
    {
        // A song that ran past its end and came round again has left the section too.
        if (FMUSIC_GetOrder(mpFModStaticMusic) > miStaticSongLastOrder ||
            SoundLib_HasSongWrapped(mpFModStaticMusic))
            StopMusic();
    }

    // Each pass removes the first due entry it meets and starts again from the head with a fresh
    // time, until none is due. Sounds due together therefore start with the one queued last.
    for (;;)
    {
        now = gpfnSoundTickCount();
        PL_DelayedSound* previous = nullptr;
        PL_DelayedSound* due = mpDelayedSoundHead;
        while (due && due->miDueTickCount > now)
        {
            previous = due;
            due = due->mpNext;
        }
        if (!due)
            break;
        if (previous)
            previous->mpNext = due->mpNext;
        else
            mpDelayedSoundHead = due->mpNext;
        // The delay of 0 makes it play now instead of being queued again. An entry that falls due
        // while muted or paused is dropped unheard.
        PlaySoundFromMemory(due->mpSound, due->mfVolume, due->miParam, 0, 1.0f);
        delete due;
    }
}
