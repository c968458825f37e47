/*
 * Mixes decoded sound effects and module songs in software into 16-bit stereo, either on SDL's
 * audio thread or when a caller asks for frames. Loading decodes a file outside the audio lock and
 * then links the result into a list. Playing an effect points a voice slot at a sample, while
 * playing a song starts the player in that song's own context. MixLocked walks the voices and the
 * song list, adds both into a 32-bit accumulator and clamps the sum. While the library is open,
 * the audio thread reads and changes the same voices and songs as the public calls, hence Lock and
 * Unlock around them.
 */
#include "SoundLibrary.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>
#include <xmp.h>

#include <cstdio>
#include <cstring>
#include <vector>

// Voices point at a sample without owning it; the list headed by mpSampleHead keeps it until it is
// freed. In stereo, frame n sits at maPcm[2n] and maPcm[2n + 1].
struct FSOUND_SAMPLE
{
    std::vector<int16_t> maPcm; // interleaved frames
    int miChannels = 1;
    int miRate = 0;
    int miFrames = 0;
    FSOUND_SAMPLE* mpNext = nullptr;
};

// Owns its xmp context. Once the song is listed, the mixer may change mbPlaying, miOrder and the
// loop fields from the audio thread.
struct FMUSIC_MODULE
{
    xmp_context mpContext = nullptr;
    int miNumOrders = 0;
    int mbPlaying = 0;
    int mbPaused = 0;
    // 256 is full volume, because MixSong divides by 256.
    int miVolume = 256;
    int miOrder = 0;          // as of the last frame mixed, or the order just asked for
    int miStartLoopCount = 0; // loop counter when the song was started or moved
    // Set by a start or a jump; the next mix then takes a new base for miStartLoopCount instead of
    // reporting a wrap.
    int mbResyncLoopCount = 0;
    // Stays set until the song is started again or moved with FMUSIC_SetOrder.
    int mbWrapped = 0;
    FMUSIC_MODULE* mpNext = nullptr;
};

namespace
{

struct SoundLibVoice
{
    const FSOUND_SAMPLE* mpSample = nullptr; // null when the channel is free
    // The upper 32 bits are the frame index and the lower 32 the fraction, so frame 1.5 is
    // 0x180000000.
    uint64_t mulPos = 0;                     // frames, 32.32 fixed point
    uint64_t mulStep = 0;
    int miFrequency = 0;
    int miVolume = 255;
    int mbPaused = 0;
    // Compared with the serial inside a handle, to tell the current use of this channel from
    // earlier ones.
    int miSerial = 0;
};

const int SOUNDLIB_MAX_CHANNELS = 256;
// Eight bits hold the channel indexes 0 to 255, so SOUNDLIB_MAX_CHANNELS cannot grow past 256
// without a larger shift.
const int SOUNDLIB_SERIAL_SHIFT = 8;
// Sizes the stack buffers of MixLocked and MixSong, so neither may be asked to handle more frames
// than this in one pass.
const int SOUNDLIB_CHUNK_FRAMES = 512;
// Sixteen times the mixing rate leaves room for every pitch the game asks for (up to 8).
const int SOUNDLIB_MAX_PITCH_FACTOR = 16;
// Ten minutes of 48 kHz: the most a decoder reserves ahead on a file's word.
const int SOUNDLIB_MAX_RESERVED_FRAMES = 10 * 60 * 48000;

int miOutput = SOUNDLIB_OUTPUT_DEVICE;
int mbOpen = 0;
int mbDeviceOpen = 0;
// Remembers whether FSOUND_Init started SDL's audio subsystem, so that closing does not shut down
// one that was already running.
int mbAudioSubsystemStarted = 0;
int miMixRate = 44100;
int miNumChannels = 0;
// Starts at 1 and is not reset by FSOUND_Close, so handles from before a reopen do not match the
// new sounds right away.
int miNextSerial = 1;
SoundLibVoice masVoice[SOUNDLIB_MAX_CHANNELS];
FSOUND_SAMPLE* mpSampleHead = nullptr;
FMUSIC_MODULE* mpSongHead = nullptr;

// Does nothing without a device: mixing then happens on the caller's own thread and there is no
// callback to hold off.
void Lock()
{
    if (mbDeviceOpen)
        SDL_LockAudio();
}

void Unlock()
{
    if (mbDeviceOpen)
        SDL_UnlockAudio();
}

// The voice behind a handle, or null when the handle is bad or stale.
SoundLibVoice* FindVoice(int channel)
{
    if (!mbOpen || channel < 0)
        return nullptr;
    int index = channel & ((1 << SOUNDLIB_SERIAL_SHIFT) - 1);
    if (index >= miNumChannels)
        return nullptr;
    // The serial check rejects a handle whose channel has since been reused. A match does not mean
    // the voice still sounds, so callers test mpSample as well.
    SoundLibVoice* voice = &masVoice[index];
    if (voice->miSerial != (channel >> SOUNDLIB_SERIAL_SHIFT))
        return nullptr;
    return voice;
}

// Source frames to advance per output frame, in 32.32 fixed point. At a 44100 Hz mix, a 22050 Hz
// sample gives 0x80000000, half a frame.
uint64_t StepFor(int frequency)
{
    return ((uint64_t)frequency << 32) / (uint64_t)miMixRate;
}

// Compares addresses without reading through song, so a pointer to a freed song, or null, simply
// gives 0.
int IsSongListed(FMUSIC_MODULE* song)
{
    for (FMUSIC_MODULE* s = mpSongHead; s; s = s->mpNext)
        if (s == song)
            return 1;
    return 0;
}

// Resamples by linear interpolation and adds to acc, leaving what other voices put there. The
// position is saved at the end so that the next chunk continues where this one stopped.
void MixVoice(SoundLibVoice* voice, int32_t* acc, int frames)
{
    const FSOUND_SAMPLE* sample = voice->mpSample;
    const int16_t* pcm = sample->maPcm.data();
    const uint64_t end = (uint64_t)sample->miFrames << 32;
    const int volume = voice->miVolume;
    const int stereo = sample->miChannels == 2;
    uint64_t pos = voice->mulPos;
    int i = 0;
    for (; i < frames && pos < end; i++)
    {
        uint32_t index = (uint32_t)(pos >> 32);
        // A 15-bit fraction keeps the largest difference (65535) times it inside 32 bits.
        int32_t frac = (int32_t)((pos >> 17) & 0x7FFF);
        // The last frame has no successor and is blended with itself, which keeps the read inside
        // the vector.
        uint32_t next = index + 1 < (uint32_t)sample->miFrames ? index + 1 : index;
        int32_t left, right;
        if (stereo)
        {
            int32_t l0 = pcm[index * 2], l1 = pcm[next * 2];
            int32_t r0 = pcm[index * 2 + 1], r1 = pcm[next * 2 + 1];
            left = l0 + (((l1 - l0) * frac) >> 15);
            right = r0 + (((r1 - r0) * frac) >> 15);
        }
        else
        {
            int32_t s0 = pcm[index], s1 = pcm[next];
            left = right = s0 + (((s1 - s0) * frac) >> 15);
        }
        // 255 leaves the value unchanged. A mono sample adds the same value to both sides.
        acc[i * 2] += left * volume / 255;
        acc[i * 2 + 1] += right * volume / 255;
        pos += voice->mulStep;
    }
    voice->mulPos = pos;
    if (pos >= end)
        voice->mpSample = nullptr; // played to its end: the channel is free again
}

// Renders one chunk of the song and adds it to acc; frames must not exceed SOUNDLIB_CHUNK_FRAMES.
// A player that reports an end or an error marks the song as not playing.
void MixSong(FMUSIC_MODULE* song, int32_t* acc, int frames)
{
    int16_t buffer[SOUNDLIB_CHUNK_FRAMES * 2];
    // The size is in bytes, four per stereo frame. The final 0 turns off the player's loop limit,
    // so a song reaching its end carries on from its restart point.
    if (xmp_play_buffer(song->mpContext, buffer, frames * 4, 0) != 0)
    {
        song->mbPlaying = 0;
        return;
    }
    xmp_frame_info info;
    xmp_get_frame_info(song->mpContext, &info);
    if (song->mbResyncLoopCount)
    {
        // A jump only takes effect with the next frame the player renders, so the
        // counter is taken from the first frame played at the new place.
        song->miStartLoopCount = info.loop_count;
        song->mbResyncLoopCount = 0;
    }
    else if (info.loop_count != song->miStartLoopCount)
        song->mbWrapped = 1;
    song->miOrder = info.pos;
    const int volume = song->miVolume;
    for (int i = 0; i < frames * 2; i++)
        acc[i] += buffer[i] * volume / 256;
}

// The caller must hold the lock if a device is open. Long requests are split into chunks: 1200
// frames become 512, 512 and 176. While the library is closed the output is silence.
void MixLocked(int16_t* out, int frames)
{
    int32_t acc[SOUNDLIB_CHUNK_FRAMES * 2];
    while (frames > 0)
    {
        int n = frames < SOUNDLIB_CHUNK_FRAMES ? frames : SOUNDLIB_CHUNK_FRAMES;
        memset(acc, 0, sizeof(int32_t) * n * 2);
        if (mbOpen)
        {
            for (int c = 0; c < miNumChannels; c++)
            {
                SoundLibVoice* voice = &masVoice[c];
                if (voice->mpSample && !voice->mbPaused)
                    MixVoice(voice, acc, n);
            }
            for (FMUSIC_MODULE* song = mpSongHead; song; song = song->mpNext)
                if (song->mbPlaying && !song->mbPaused)
                    MixSong(song, acc, n);
        }
        for (int i = 0; i < n * 2; i++)
        {
            // Clamping waits until everything is summed: two voices at 30000 make 60000, which
            // becomes 32767 instead of wrapping to a negative value.
            int32_t v = acc[i];
            out[i] = (int16_t)(v > 32767 ? 32767 : (v < -32768 ? -32768 : v));
        }
        out += n * 2;
        frames -= n;
    }
}

// One stereo frame is four bytes, two channels of 16 bits, so 4096 bytes ask for 1024 frames.
void AudioCallback(void*, Uint8* stream, int len)
{
    // SDL holds the audio lock around this call.
    MixLocked((int16_t*)stream, len / 4);
}

// Decodes the whole file to 16-bit frames and accepts mono or stereo only. The caller owns the
// result, which may hold no frames if nothing could be decoded.
FSOUND_SAMPLE* DecodeOgg(const char* path)
{
    OggVorbis_File file;
    if (ov_fopen(path, &file) != 0)
        return nullptr;
    vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->channels > 2)
    {
        ov_clear(&file);
        return nullptr;
    }
    FSOUND_SAMPLE* sample = new FSOUND_SAMPLE;
    sample->miChannels = info->channels;
    sample->miRate = (int)info->rate;
    // The length comes from the file: a damaged one may claim anything, so the
    // reservation is capped and a longer sound just grows the vector.
    ogg_int64_t total = ov_pcm_total(&file, -1);
    const ogg_int64_t reserveLimit = SOUNDLIB_MAX_RESERVED_FRAMES;
    size_t reserved = 0;
    if (total > 0)
    {
        reserved = (size_t)(total < reserveLimit ? total : reserveLimit) * sample->miChannels;
        sample->maPcm.reserve(reserved);
    }
    char buffer[8192];
    for (;;)
    {
        int section = 0;
        // The arguments ask for little-endian, 16-bit, signed output; the return value counts
        // bytes, hence the division by 2 below.
        long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        // A hole is a gap in the data and decoding can go on after it. Other negative results end
        // the loop and keep what was decoded so far.
        if (got == OV_HOLE)
            continue;
        if (got <= 0)
            break;
        vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != sample->miChannels)
            break; // a chained stream that changes layout: keep what we have
        const int16_t* words = (const int16_t*)buffer;
        sample->maPcm.insert(sample->maPcm.end(), words, words + got / 2);
    }
    ov_clear(&file);
    if (sample->maPcm.size() < reserved)
        sample->maPcm.shrink_to_fit(); // the file claimed more than it held
    sample->miFrames = (int)(sample->maPcm.size() / sample->miChannels);
    return sample;
}

// Converts SDL's raw WAV data to 16-bit values in host order. Layouts beyond stereo and formats
// other than 8 or 16 bits give null, and SDL's buffer is released in either case.
FSOUND_SAMPLE* DecodeWav(const char* path)
{
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path, &wav, &data, &length))
        return nullptr;
    FSOUND_SAMPLE* sample = nullptr;
    if (wav.channels >= 1 && wav.channels <= 2 && wav.freq > 0)
    {
        sample = new FSOUND_SAMPLE;
        sample->miChannels = wav.channels;
        sample->miRate = wav.freq;
        switch (wav.format)
        {
        case AUDIO_U8:
        case AUDIO_S8:
            sample->maPcm.resize(length);
            // Unsigned 8-bit audio is centred on 128: 128 becomes 0, 0 becomes -32768 and 255
            // becomes 32512. Signed bytes are only scaled.
            for (Uint32 i = 0; i < length; i++)
                sample->maPcm[i] = wav.format == AUDIO_U8 ? (int16_t)((data[i] - 128) * 256)
                                                          : (int16_t)((int8_t)data[i] * 256);
            break;
        case AUDIO_S16LSB:
        case AUDIO_S16MSB:
            sample->maPcm.resize(length / 2);
            for (Uint32 i = 0; i < length / 2; i++)
            {
                // Building the value from single bytes works whatever the host's byte order: 0x34
                // then 0x12 in the LSB format gives 0x1234.
                Uint8 a = data[i * 2], b = data[i * 2 + 1];
                sample->maPcm[i] =
                    wav.format == AUDIO_S16LSB ? (int16_t)(a | (b << 8)) : (int16_t)(b | (a << 8));
            }
            break;
        default:
            delete sample;
            sample = nullptr;
            break;
        }
    }
    SDL_FreeWAV(data);
    if (sample)
        sample->miFrames = (int)(sample->maPcm.size() / sample->miChannels);
    return sample;
}

} // namespace

// Only stores the choice; FSOUND_Init reads it, so a library that is already open keeps its
// output.
void SoundLib_SetOutput(int output)
{
    miOutput = output;
}

// Calling it while open returns 1 and changes nothing, even with another rate. A channel count
// above 256 is cut to 256.
int FSOUND_Init(int mixRate, int maxChannels, unsigned int flags)
{
    if (mbOpen)
        return 1;
    if (mixRate < 8000 || mixRate > 48000 || maxChannels < 1 || flags != 0)
        return 0;
    miMixRate = mixRate;
    miNumChannels = maxChannels < SOUNDLIB_MAX_CHANNELS ? maxChannels : SOUNDLIB_MAX_CHANNELS;
    for (int c = 0; c < SOUNDLIB_MAX_CHANNELS; c++)
        masVoice[c] = SoundLibVoice();
    if (miOutput == SOUNDLIB_OUTPUT_DEVICE)
    {
        if (!SDL_WasInit(SDL_INIT_AUDIO))
        {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
                return 0;
            mbAudioSubsystemStarted = 1;
        }
        SDL_AudioSpec desired;
        memset(&desired, 0, sizeof desired);
        desired.freq = mixRate;
        desired.format = AUDIO_S16SYS;
        desired.channels = 2;
        desired.samples = 1024;
        desired.callback = AudioCallback;
        // Without an "obtained" argument SDL converts to whatever the hardware wants.
        if (SDL_OpenAudio(&desired, nullptr) < 0)
        {
            if (mbAudioSubsystemStarted)
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            mbAudioSubsystemStarted = 0;
            return 0;
        }
        mbDeviceOpen = 1;
    }
    // Set before the device is unpaused, since MixLocked writes silence as long as mbOpen is 0.
    mbOpen = 1;
    if (mbDeviceOpen)
        SDL_PauseAudio(0);
    return 1;
}

// The device is closed before anything is freed, because its callback walks the voices and both
// lists.
void FSOUND_Close()
{
    if (!mbOpen)
        return;
    if (mbDeviceOpen)
    {
        SDL_CloseAudio();
        mbDeviceOpen = 0;
        if (mbAudioSubsystemStarted)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mbAudioSubsystemStarted = 0;
    }
    mbOpen = 0;
    // FMUSIC_FreeSong moves mpSongHead on and does not test mbOpen, so it still works here.
    // FSOUND_Sample_Free does test it, so the samples are deleted directly.
    while (mpSongHead)
        FMUSIC_FreeSong(mpSongHead);
    while (mpSampleHead)
    {
        FSOUND_SAMPLE* next = mpSampleHead->mpNext;
        delete mpSampleHead;
        mpSampleHead = next;
    }
    for (int c = 0; c < SOUNDLIB_MAX_CHANNELS; c++)
        masVoice[c] = SoundLibVoice();
}

int SoundLib_IsOpen()
{
    return mbOpen;
}

// The mode argument is ignored. The type is chosen from the first four bytes, not from the file
// name, and a shorter file is refused.
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* path, unsigned int, int offset, int length)
{
    if (!mbOpen || !path || index != SOUNDLIB_FREE || offset != 0 || length != 0)
        return nullptr;
    FILE* file = fopen(path, "rb");
    if (!file)
        return nullptr;
    unsigned char magic[4] = {0, 0, 0, 0};
    size_t got = fread(magic, 1, 4, file);
    fclose(file);
    if (got < 4)
        return nullptr;
    FSOUND_SAMPLE* sample = nullptr;
    if (memcmp(magic, "OggS", 4) == 0)
        sample = DecodeOgg(path);
    else if (memcmp(magic, "RIFF", 4) == 0)
        sample = DecodeWav(path);
    if (!sample)
        return nullptr;
    // An empty sample or one without a rate is refused, so what FSOUND_PlaySoundEx receives from
    // here has frames to play and a step to move by.
    if (sample->miFrames <= 0 || sample->miRate <= 0)
    {
        delete sample;
        return nullptr;
    }
    // The lock covers just the linking; decoding is already done, so a long file does not hold up
    // the mixer.
    Lock();
    sample->mpNext = mpSampleHead;
    mpSampleHead = sample;
    Unlock();
    return sample;
}

// A sample that is not in the list is left alone. Otherwise it is unlinked and its voices are
// freed under the lock, and it is deleted once the mixer can no longer reach it.
void FSOUND_Sample_Free(FSOUND_SAMPLE* sample)
{
    if (!mbOpen || !sample)
        return;
    Lock();
    // Pointing at the link rather than the node lets the head and later nodes be removed in the
    // same way.
    FSOUND_SAMPLE** link = &mpSampleHead;
    while (*link && *link != sample)
        link = &(*link)->mpNext;
    int found = *link != nullptr;
    if (found)
    {
        *link = sample->mpNext;
        for (int c = 0; c < miNumChannels; c++)
            if (masVoice[c].mpSample == sample)
                masVoice[c].mpSample = nullptr;
    }
    Unlock();
    if (found)
        delete sample;
}

// Takes the lowest free channel and never cuts off a sound to make room. The sample must still be
// loaded, as it is read here without a search of the list.
int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE* sample, void* effectUnit, int startPaused)
{
    if (!mbOpen || !sample || channel != SOUNDLIB_FREE || effectUnit)
        return -1;
    Lock();
    int handle = -1;
    for (int c = 0; c < miNumChannels; c++)
    {
        SoundLibVoice* voice = &masVoice[c];
        if (voice->mpSample)
            continue;
        voice->mpSample = sample;
        voice->mulPos = 0;
        voice->miFrequency = sample->miRate;
        voice->mulStep = StepFor(sample->miRate);
        voice->miVolume = 255;
        voice->mbPaused = startPaused ? 1 : 0;
        voice->miSerial = miNextSerial;
        // Wrapping at 1 << 22 keeps the shifted serial within a positive int, so a valid handle is
        // never confused with -1.
        miNextSerial = miNextSerial >= (1 << 22) ? 1 : miNextSerial + 1;
        // Serial 5 on channel 3 gives 5 * 256 + 3 = 1283.
        handle = (voice->miSerial << SOUNDLIB_SERIAL_SHIFT) | c;
        break;
    }
    Unlock();
    return handle;
}

// A paused voice keeps its sample and position, so its channel is not free for other sounds.
int FSOUND_SetPaused(int channel, int paused)
{
    Lock();
    SoundLibVoice* voice = FindVoice(channel);
    int ok = voice && voice->mpSample;
    if (ok)
        voice->mbPaused = paused ? 1 : 0;
    Unlock();
    return ok;
}

// Out-of-range volumes are clamped and still count as success: 300 is stored as 255.
int FSOUND_SetVolume(int channel, int volume0To255)
{
    Lock();
    SoundLibVoice* voice = FindVoice(channel);
    int ok = voice && voice->mpSample;
    if (ok)
        voice->miVolume = volume0To255 < 0 ? 0 : (volume0To255 > 255 ? 255 : volume0To255);
    Unlock();
    return ok;
}

int FSOUND_GetFrequency(int channel)
{
    Lock();
    SoundLibVoice* voice = FindVoice(channel);
    int frequency = voice && voice->mpSample ? voice->miFrequency : 0;
    Unlock();
    return frequency;
}

// Keeps the position and changes only the speed from the next chunk on. At a 44100 Hz mix the rate
// is held between 1 and 705600 Hz, so the step is never zero.
int FSOUND_SetFrequency(int channel, int frequency)
{
    Lock();
    SoundLibVoice* voice = FindVoice(channel);
    int ok = voice && voice->mpSample;
    if (ok)
    {
        int highest = miMixRate * SOUNDLIB_MAX_PITCH_FACTOR;
        frequency = frequency < 1 ? 1 : (frequency > highest ? highest : frequency);
        voice->miFrequency = frequency;
        voice->mulStep = StepFor(frequency);
    }
    Unlock();
    return ok;
}

// Clearing mpSample frees the channel at once; a second stop with the same handle returns 0.
int FSOUND_StopSound(int channel)
{
    Lock();
    SoundLibVoice* voice = FindVoice(channel);
    int ok = voice && voice->mpSample;
    if (ok)
        voice->mpSample = nullptr;
    Unlock();
    return ok;
}

int FSOUND_IsPlaying(int channel)
{
    Lock();
    SoundLibVoice* voice = FindVoice(channel);
    int playing = voice && voice->mpSample;
    Unlock();
    return playing;
}

// Gives the song a context of its own, so several can be loaded and mixed together. The context is
// freed again if the module cannot be read.
FMUSIC_MODULE* FMUSIC_LoadSong(const char* path)
{
    if (!mbOpen || !path)
        return nullptr;
    xmp_context context = xmp_create_context();
    if (!context)
        return nullptr;
    if (xmp_load_module(context, path) != 0)
    {
        xmp_free_context(context);
        return nullptr;
    }
    xmp_module_info info;
    xmp_get_module_info(context, &info);
    FMUSIC_MODULE* song = new FMUSIC_MODULE;
    song->mpContext = context;
    song->miNumOrders = info.mod ? info.mod->len : 0;
    Lock();
    song->mpNext = mpSongHead;
    mpSongHead = song;
    Unlock();
    return song;
}

// Unlinks the song under the lock, after which the mixer cannot see it and the rest needs no lock.
// Returns 0 for null or a song that is not listed.
int FMUSIC_FreeSong(FMUSIC_MODULE* song)
{
    if (!song)
        return 0;
    Lock();
    FMUSIC_MODULE** link = &mpSongHead;
    while (*link && *link != song)
        link = &(*link)->mpNext;
    int found = *link != nullptr;
    if (found)
        *link = song->mpNext;
    Unlock();
    if (!found)
        return 0;
    // The order matters: the player uses the module, and the module lives in the context.
    if (song->mbPlaying)
        xmp_end_player(song->mpContext);
    xmp_release_module(song->mpContext);
    xmp_free_context(song->mpContext);
    delete song;
    return 1;
}

// Restarts a song that is already playing. The volume set earlier is kept, while pause, order and
// wrap state are reset.
int FMUSIC_PlaySong(FMUSIC_MODULE* song)
{
    Lock();
    int ok = mbOpen && IsSongListed(song);
    if (ok)
    {
        // A fresh player: first order, initial speed and tempo, no notes left ringing.
        if (song->mbPlaying)
            xmp_end_player(song->mpContext);
        ok = xmp_start_player(song->mpContext, miMixRate, 0) == 0;
        // A null buffer makes the player drop leftover rendered data, so the first mix starts with
        // fresh output.
        if (ok)
            xmp_play_buffer(song->mpContext, nullptr, 0, 0);
        song->mbPlaying = ok;
        song->mbPaused = 0;
        song->miOrder = 0;
        song->mbWrapped = 0;
        song->mbResyncLoopCount = 1;
    }
    Unlock();
    return ok;
}

// Returns 1 for a loaded song even if it was not playing. Playing it again starts from the first
// order.
int FMUSIC_StopSong(FMUSIC_MODULE* song)
{
    Lock();
    int ok = mbOpen && IsSongListed(song);
    if (ok && song->mbPlaying)
    {
        xmp_end_player(song->mpContext);
        song->mbPlaying = 0;
        song->mbPaused = 0;
    }
    Unlock();
    return ok;
}

int FMUSIC_IsPlaying(FMUSIC_MODULE* song)
{
    Lock();
    int playing = mbOpen && IsSongListed(song) && song->mbPlaying;
    Unlock();
    return playing;
}

// The song need not be playing, but FMUSIC_PlaySong clears the pause, so pause after starting.
int FMUSIC_SetPaused(FMUSIC_MODULE* song, int paused)
{
    Lock();
    int ok = mbOpen && IsSongListed(song);
    if (ok)
        song->mbPaused = paused ? 1 : 0;
    Unlock();
    return ok;
}

int FMUSIC_SetMasterVolume(FMUSIC_MODULE* song, int volume0To256)
{
    Lock();
    int ok = mbOpen && IsSongListed(song);
    if (ok)
        song->miVolume = volume0To256 < 0 ? 0 : (volume0To256 > 256 ? 256 : volume0To256);
    Unlock();
    return ok;
}

// Works only on a playing song and for orders from 0 to miNumOrders - 1; a refused jump leaves the
// song's recorded state as it was.
int FMUSIC_SetOrder(FMUSIC_MODULE* song, int order)
{
    Lock();
    int ok = mbOpen && IsSongListed(song) && song->mbPlaying && order >= 0 && order < song->miNumOrders;
    if (ok)
        ok = xmp_set_position(song->mpContext, order) >= 0;
    if (ok)
    {
        // Drop what the player had rendered ahead, so the jump is heard at once.
        xmp_play_buffer(song->mpContext, nullptr, 0, 0);
        // Stored now so that FMUSIC_GetOrder gives the new order before the next chunk is mixed.
        song->miOrder = order;
        song->mbWrapped = 0;
        song->mbResyncLoopCount = 1;
    }
    Unlock();
    return ok;
}

int FMUSIC_GetOrder(FMUSIC_MODULE* song)
{
    Lock();
    int order = mbOpen && IsSongListed(song) && song->mbPlaying ? song->miOrder : -1;
    Unlock();
    return order;
}

// Reports what MixSong noticed, so the answer changes only as sound is mixed, and it is 0 once the
// song stops.
int SoundLib_HasSongWrapped(FMUSIC_MODULE* song)
{
    Lock();
    int wrapped = mbOpen && IsSongListed(song) && song->mbPlaying && song->mbWrapped;
    Unlock();
    return wrapped;
}

int SoundLib_GetSongOrderCount(FMUSIC_MODULE* song)
{
    Lock();
    int count = mbOpen && IsSongListed(song) ? song->miNumOrders : 0;
    Unlock();
    return count;
}

// Any positive frame count will do, since MixLocked splits it. Null or a count below 1 leaves out
// untouched and moves nothing forward.
void SoundLib_Mix(int16_t* out, int frames)
{
    if (!out || frames <= 0)
        return;
    Lock();
    MixLocked(out, frames);
    Unlock();
}
