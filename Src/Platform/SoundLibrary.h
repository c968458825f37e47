// Our own sound library: a software mixer of sample channels plus module songs,
// played through SDL's audio device. Only PL_SoundManager calls it.
//
// Every call is made on the main thread; the mixing itself runs on SDL's audio
// thread (or inside SoundLib_Mix when there is no device), so the shared state is
// guarded with SDL_LockAudio.
#ifndef SOUNDLIBRARY_H
#define SOUNDLIBRARY_H

#include <cstdint>

struct SoundLibSample; // one sound file decoded whole into memory
struct SoundLibSong;   // one module song with its own player

enum
{
    SOUNDLIB_OUTPUT_DEVICE = 0, // SDL's audio device; without one the library stays closed
    SOUNDLIB_OUTPUT_MANUAL = 1, // no device: time advances only through SoundLib_Mix
};

// Chosen before SoundLib_Init; the device is the default.
void SoundLib_SetOutput(int output);

// 16-bit stereo at mixRate Hz with maxChannels sample channels. Returns 1 when the
// library is open; when it is not, loads give null and plays give -1.
int SoundLib_Init(int mixRate, int maxChannels);
// Stops the device and releases every sample and song still loaded.
void SoundLib_Close();
int SoundLib_IsOpen();

// Ogg Vorbis or WAV, told apart by their first bytes; null when the file cannot be read.
SoundLibSample* SoundLib_LoadSample(const char* path);
// Channels still playing the sample are stopped first.
void SoundLib_FreeSample(SoundLibSample* sample);

// Starts a free channel on the sample; returns its handle (>= 0) or -1 when
// no channel is free. A handle goes stale once its channel is reused: calls with a
// stale handle do nothing and report failure.
int SoundLib_PlaySound(SoundLibSample* sample, int paused);
int SoundLib_SetPaused(int channel, int paused);
int SoundLib_SetVolume(int channel, int volume0To255);
// The channel's playback rate in Hz (the sample's own to begin with); 0 for a bad handle.
int SoundLib_GetFrequency(int channel);
int SoundLib_SetFrequency(int channel, int frequency);
int SoundLib_StopSound(int channel);
// True until the sample has played to its end or was stopped; a paused channel is playing.
int SoundLib_IsPlaying(int channel);

// XM, MOD and the other formats libxmp reads; null on failure.
SoundLibSong* SoundLib_LoadSong(const char* path);
void SoundLib_FreeSong(SoundLibSong* song);
// Plays from the first order, unpaused.
int SoundLib_PlaySong(SoundLibSong* song);
int SoundLib_StopSong(SoundLibSong* song);
// A paused song still counts as playing.
int SoundLib_IsSongPlaying(SoundLibSong* song);
int SoundLib_SetSongPaused(SoundLibSong* song, int paused);
int SoundLib_SetSongMasterVolume(SoundLibSong* song, int volume0To256);
int SoundLib_SetSongOrder(SoundLibSong* song, int order);
// The order being played; -1 when the song is not playing.
int SoundLib_GetSongOrder(SoundLibSong* song);
// True once the song has run past its end (or looped back by a jump) since it was
// last started or moved to an order: it is then somewhere it was not sent.
int SoundLib_HasSongWrapped(SoundLibSong* song);
int SoundLib_GetSongOrderCount(SoundLibSong* song);

// Mixes the next `frames` stereo frames into `out` (2 x frames values) and advances
// every channel and song by that much. The device calls it from its own thread;
// without a device, callers use it to move sound time forward.
void SoundLib_Mix(int16_t* out, int frames);

#endif
