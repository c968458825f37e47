// Our own sound library: a software mixer of sample channels plus module songs,
// played through SDL's audio device. Only PL_SoundManager calls it.
//
// The FSOUND_ (samples and channels) and FMUSIC_ (module songs) calls carry the
// names and arguments the sound manager was written against; the SoundLib_ calls
// are extras of ours (output choice, mixing by hand, wrap query).
//
// Every call is made on the main thread; the mixing itself runs on SDL's audio
// thread (or inside SoundLib_Mix when there is no device), so the shared state is
// guarded with SDL_LockAudio.
#ifndef SOUNDLIBRARY_H
#define SOUNDLIBRARY_H

#include <cstdint>

struct FSOUND_SAMPLE; // one sound file decoded whole into memory
struct FMUSIC_MODULE; // one module song with its own player

enum
{
    SOUNDLIB_OUTPUT_DEVICE = 0, // SDL's audio device; without one the library stays closed
    SOUNDLIB_OUTPUT_MANUAL = 1, // no device: time advances only through SoundLib_Mix
};

enum
{
    SOUNDLIB_FREE = -1, // any free sample slot or channel
    // No loop, 16-bit, mono, 2D: what every sound of the game asks for. The decoder
    // always gives 16-bit frames at the file's own channel count, played once.
    SOUNDLIB_MODE_EFFECT = 0x2031,
};

// Chosen before FSOUND_Init; the device is the default.
void SoundLib_SetOutput(int output);

// 16-bit stereo at mixRate Hz with maxChannels sample channels; no flags are known.
// Returns 1 when the library is open; when it is not, loads give null and plays
// give -1.
int FSOUND_Init(int mixRate, int maxChannels, unsigned int flags);
// Stops the device and releases every sample and song still loaded.
void FSOUND_Close();
int SoundLib_IsOpen();

// Ogg Vorbis or WAV, told apart by their first bytes; null when the file cannot be
// read. Samples have no numbered slots and are read from files only, so index must
// be SOUNDLIB_FREE and offset and length 0; anything else gives null.
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* path, unsigned int mode, int offset, int length);
// Channels still playing the sample are stopped first.
void FSOUND_Sample_Free(FSOUND_SAMPLE* sample);

// Starts a free channel (channel must be SOUNDLIB_FREE) on the sample; there are no
// effect units, so effectUnit must be null. Returns the channel's handle (>= 0) or
// -1 when no channel is free. A handle goes stale once its channel is reused: calls
// with a stale handle do nothing and report failure.
int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE* sample, void* effectUnit, int startPaused);
int FSOUND_SetPaused(int channel, int paused);
int FSOUND_SetVolume(int channel, int volume0To255);
// The channel's playback rate in Hz (the sample's own to begin with); 0 for a bad handle.
int FSOUND_GetFrequency(int channel);
int FSOUND_SetFrequency(int channel, int frequency);
int FSOUND_StopSound(int channel);
// True until the sample has played to its end or was stopped; a paused channel is playing.
int FSOUND_IsPlaying(int channel);

// XM, MOD and the other formats libxmp reads; null on failure.
FMUSIC_MODULE* FMUSIC_LoadSong(const char* path);
int FMUSIC_FreeSong(FMUSIC_MODULE* song);
// Plays from the first order, unpaused.
int FMUSIC_PlaySong(FMUSIC_MODULE* song);
int FMUSIC_StopSong(FMUSIC_MODULE* song);
// A paused song still counts as playing.
int FMUSIC_IsPlaying(FMUSIC_MODULE* song);
int FMUSIC_SetPaused(FMUSIC_MODULE* song, int paused);
int FMUSIC_SetMasterVolume(FMUSIC_MODULE* song, int volume0To256);
int FMUSIC_SetOrder(FMUSIC_MODULE* song, int order);
// The order being played; -1 when the song is not playing.
int FMUSIC_GetOrder(FMUSIC_MODULE* song);
// True once the song has run past its end (or looped back by a jump) since it was
// last started or moved to an order: it is then somewhere it was not sent.
int SoundLib_HasSongWrapped(FMUSIC_MODULE* song);
int SoundLib_GetSongOrderCount(FMUSIC_MODULE* song);

// Mixes the next `frames` stereo frames into `out` (2 x frames values) and advances
// every channel and song by that much. The device calls it from its own thread;
// without a device, callers use it to move sound time forward.
void SoundLib_Mix(int16_t* out, int frames);

#endif
