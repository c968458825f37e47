#include "SoundLibrary.h"

#include "Platform/SoundTestFiles.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace soundtest;

namespace
{

// Encodes interleaved 16-bit frames as an Ogg Vorbis file.
bool WriteOgg(const std::string& path, int rate, int channels, const std::vector<int16_t>& pcm)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.5f) != 0)
    {
        fclose(file);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    while (ogg_stream_flush(&os, &page))
    {
        fwrite(page.header, 1, page.header_len, file);
        fwrite(page.body, 1, page.body_len, file);
    }
    const int frames = (int)pcm.size() / channels;
    const int block = 1024;
    for (int done = 0; done <= frames;)
    {
        int n = frames - done < block ? frames - done : block;
        if (n > 0)
        {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; i++)
                for (int c = 0; c < channels; c++)
                    buffer[c][i] = pcm[(size_t)(done + i) * channels + c] / 32768.0f;
        }
        vorbis_analysis_wrote(&vd, n); // 0 marks the end of the stream
        done += n > 0 ? n : 1;
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet))
            {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page))
                {
                    fwrite(page.header, 1, page.header_len, file);
                    fwrite(page.body, 1, page.body_len, file);
                }
            }
        }
    }
    while (ogg_stream_flush(&os, &page))
    {
        fwrite(page.header, 1, page.header_len, file);
        fwrite(page.body, 1, page.body_len, file);
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return fclose(file) == 0;
}

class SoundLibraryTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/soundlib_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mcDir = pattern;
        SoundLib_SetOutput(SOUNDLIB_OUTPUT_MANUAL);
        ASSERT_EQ(SoundLib_Init(44100, 64), 1);
    }

    void TearDown() override
    {
        SoundLib_Close();
        SoundLib_SetOutput(SOUNDLIB_OUTPUT_DEVICE);
        std::string command = "rm -rf '" + mcDir + "'";
        (void)system(command.c_str());
    }

    std::string Path(const char* name) const { return mcDir + "/" + name; }

    SoundLibSample* ConstantSample(const char* name, int frames, int16_t value, int rate = 44100)
    {
        EXPECT_TRUE(WriteWav16(Path(name), rate, 1, Constant(frames, value)));
        return SoundLib_LoadSample(Path(name).c_str());
    }

    // Mixes `frames` frames and returns the largest absolute value seen.
    static int MixPeak(int frames)
    {
        std::vector<int16_t> out((size_t)frames * 2);
        SoundLib_Mix(out.data(), frames);
        int peak = 0;
        for (int16_t v : out)
            peak = std::max(peak, std::abs((int)v));
        return peak;
    }

    std::string mcDir;
};

TEST_F(SoundLibraryTest, DecodesOggAndWavWhole)
{
    const int frames = 6000;
    ASSERT_TRUE(WriteWav16(Path("mono.wav"), 22050, 1, Sine(frames, 22050, 440, 12000)));
    std::vector<int16_t> stereo;
    for (int16_t v : Sine(frames, 44100, 330, 12000))
    {
        stereo.push_back(v);
        stereo.push_back((int16_t)-v);
    }
    ASSERT_TRUE(WriteOgg(Path("stereo.ogg"), 44100, 2, stereo));
    ASSERT_TRUE(WriteBytes(Path("junk.ogg"), {'O', 'g', 'g', 'S', 1, 2, 3}));
    ASSERT_TRUE(WriteBytes(Path("text.wav"), {'h', 'e', 'l', 'l', 'o'}));

    struct Case
    {
        const char* name;
        bool loads;
        int frequency;
    } cases[] = {
        {"mono.wav", true, 22050}, {"stereo.ogg", true, 44100}, {"junk.ogg", false, 0},
        {"text.wav", false, 0},    {"missing.ogg", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SoundLibSample* sample = SoundLib_LoadSample(Path(c.name).c_str());
        ASSERT_EQ(sample != nullptr, c.loads);
        if (!sample)
            continue;
        int channel = SoundLib_PlaySound(sample, 0);
        ASSERT_GE(channel, 0);
        EXPECT_EQ(SoundLib_GetFrequency(channel), c.frequency);
        // Played at its own rate the whole file lasts its length in output frames.
        int outputFrames = (int)((int64_t)frames * 44100 / c.frequency);
        std::vector<int16_t> out((size_t)outputFrames * 2);
        SoundLib_Mix(out.data(), outputFrames - 8);
        EXPECT_TRUE(SoundLib_IsPlaying(channel));
        SoundLib_Mix(out.data(), 16);
        EXPECT_FALSE(SoundLib_IsPlaying(channel));
        SoundLib_FreeSample(sample);
    }

    // The Ogg file's channels stay apart: left and right are mirror images.
    SoundLibSample* sample = SoundLib_LoadSample(Path("stereo.ogg").c_str());
    ASSERT_NE(sample, nullptr);
    SoundLib_PlaySound(sample, 0);
    std::vector<int16_t> out(2000 * 2);
    SoundLib_Mix(out.data(), 2000);
    int peak = 0, worstSum = 0;
    for (int i = 0; i < 2000; i++)
    {
        peak = std::max(peak, std::abs((int)out[i * 2]));
        worstSum = std::max(worstSum, std::abs(out[i * 2] + out[i * 2 + 1]));
    }
    EXPECT_GT(peak, 10000);
    EXPECT_LT(worstSum, 600);
}

TEST_F(SoundLibraryTest, ChannelsStartPausedAndScaleByVolume)
{
    SoundLibSample* sample = ConstantSample("flat.wav", 44100, 16000);
    ASSERT_NE(sample, nullptr);
    int channel = SoundLib_PlaySound(sample, 1);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(MixPeak(1000), 0);
    EXPECT_TRUE(SoundLib_IsPlaying(channel)); // paused is still playing

    struct Case
    {
        int volume;
        int expected;
    } cases[] = {{255, 16000}, {127, 16000 * 127 / 255}, {0, 0}, {300, 16000}, {-5, 0}};
    ASSERT_EQ(SoundLib_SetPaused(channel, 0), 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.volume);
        SoundLib_SetVolume(channel, c.volume);
        EXPECT_EQ(MixPeak(100), c.expected);
    }

    // Two voices add up and the sum is clipped, not wrapped round.
    SoundLib_SetVolume(channel, 255);
    int second = SoundLib_PlaySound(sample, 0);
    int third = SoundLib_PlaySound(sample, 0);
    ASSERT_GE(second, 0);
    ASSERT_GE(third, 0);
    std::vector<int16_t> out(200);
    SoundLib_Mix(out.data(), 100);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], 32767);
}

TEST_F(SoundLibraryTest, FrequencyChangesPitchAndLength)
{
    const int frames = 8000;
    SoundLibSample* sample = ConstantSample("flat.wav", frames, 1000);
    ASSERT_NE(sample, nullptr);
    struct Case
    {
        double factor;
    } cases[] = {{0.5}, {2.0}, {7.6}, {8.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.factor);
        int channel = SoundLib_PlaySound(sample, 1);
        int frequency = (int)(SoundLib_GetFrequency(channel) * c.factor);
        ASSERT_EQ(SoundLib_SetFrequency(channel, frequency), 1);
        EXPECT_EQ(SoundLib_GetFrequency(channel), frequency);
        SoundLib_SetPaused(channel, 0);
        int expectedFrames = (int)(frames / c.factor);
        std::vector<int16_t> out((size_t)expectedFrames * 2);
        SoundLib_Mix(out.data(), expectedFrames - 2);
        EXPECT_TRUE(SoundLib_IsPlaying(channel));
        SoundLib_Mix(out.data(), 4);
        EXPECT_FALSE(SoundLib_IsPlaying(channel));
    }

    // Doubling the rate doubles the zero crossings of a tone.
    ASSERT_TRUE(WriteWav16(Path("tone.wav"), 44100, 1, Sine(44100, 44100, 200, 10000)));
    SoundLibSample* tone = SoundLib_LoadSample(Path("tone.wav").c_str());
    auto crossings = [&](int frequency)
    {
        int channel = SoundLib_PlaySound(tone, 1);
        SoundLib_SetFrequency(channel, frequency);
        SoundLib_SetPaused(channel, 0);
        std::vector<int16_t> out(4410 * 2);
        SoundLib_Mix(out.data(), 4410);
        SoundLib_StopSound(channel);
        int count = 0;
        for (int i = 1; i < 4410; i++)
            count += (out[i * 2 - 2] < 0) != (out[i * 2] < 0);
        return count;
    };
    EXPECT_NEAR(crossings(44100), 40, 1);
    EXPECT_NEAR(crossings(88200), 80, 1);
}

TEST_F(SoundLibraryTest, SixtyFourChannelsAndStaleHandles)
{
    SoundLibSample* sample = ConstantSample("flat.wav", 44100, 100);
    ASSERT_NE(sample, nullptr);
    std::vector<int> handles;
    for (int i = 0; i < 64; i++)
    {
        int channel = SoundLib_PlaySound(sample, 1);
        ASSERT_GE(channel, 0) << i;
        handles.push_back(channel);
    }
    EXPECT_EQ(SoundLib_PlaySound(sample, 1), -1);

    int old = handles[10];
    ASSERT_EQ(SoundLib_StopSound(old), 1);
    EXPECT_FALSE(SoundLib_IsPlaying(old));
    int reused = SoundLib_PlaySound(sample, 1);
    ASSERT_GE(reused, 0);
    EXPECT_NE(reused, old);

    // The old handle no longer reaches the channel that now plays something else.
    EXPECT_EQ(SoundLib_SetPaused(old, 0), 0);
    EXPECT_EQ(SoundLib_SetVolume(old, 10), 0);
    EXPECT_EQ(SoundLib_SetFrequency(old, 1000), 0);
    EXPECT_EQ(SoundLib_GetFrequency(old), 0);
    EXPECT_EQ(SoundLib_StopSound(old), 0);
    EXPECT_FALSE(SoundLib_IsPlaying(old));
    EXPECT_TRUE(SoundLib_IsPlaying(reused));
    EXPECT_EQ(MixPeak(10), 0); // everything is still paused
    for (int bad : {-1, 64, 1 << 30})
        EXPECT_FALSE(SoundLib_IsPlaying(bad)) << bad;

    // A channel that played to its end frees itself; a freed sample stops its channels.
    for (int handle : handles)
        SoundLib_StopSound(handle);
    SoundLib_StopSound(reused);
    SoundLibSample* shortSample = ConstantSample("short.wav", 100, 100);
    int ended = SoundLib_PlaySound(shortSample, 0);
    int held = SoundLib_PlaySound(sample, 0);
    MixPeak(200);
    EXPECT_FALSE(SoundLib_IsPlaying(ended));
    EXPECT_TRUE(SoundLib_IsPlaying(held));
    SoundLib_FreeSample(sample);
    EXPECT_FALSE(SoundLib_IsPlaying(held));
    EXPECT_EQ(MixPeak(100), 0);
}

TEST_F(SoundLibraryTest, SongOrdersVolumePauseAndWrap)
{
    XmSong xm = PlainXm(10);
    ASSERT_TRUE(WriteXm(Path("song.xm"), xm));
    const int orderFrames = XmPatternMs(xm, 8) * 441 / 10;
    SoundLibSong* song = SoundLib_LoadSong(Path("song.xm").c_str());
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(SoundLib_GetSongOrderCount(song), 10);
    EXPECT_EQ(SoundLib_GetSongOrder(song), -1);
    EXPECT_EQ(SoundLib_LoadSong(Path("missing.xm").c_str()), nullptr);

    // Silent start, then a jump: nothing of order 0 is played.
    SoundLib_SetSongMasterVolume(song, 0);
    ASSERT_EQ(SoundLib_PlaySong(song), 1);
    ASSERT_EQ(SoundLib_SetSongOrder(song, 7), 1);
    SoundLib_SetSongMasterVolume(song, 256);
    EXPECT_EQ(SoundLib_GetSongOrder(song), 7);
    int full = MixPeak(orderFrames / 2);
    EXPECT_GT(full, 1000);
    EXPECT_EQ(SoundLib_GetSongOrder(song), 7);
    SoundLib_SetSongMasterVolume(song, 128);
    EXPECT_NEAR(MixPeak(orderFrames / 4), full / 2, full / 50 + 1);

    // Paused: silent, the order stands still, and it still counts as playing.
    SoundLib_SetSongPaused(song, 1);
    EXPECT_EQ(MixPeak(orderFrames * 3), 0);
    EXPECT_EQ(SoundLib_GetSongOrder(song), 7);
    EXPECT_TRUE(SoundLib_IsSongPlaying(song));
    SoundLib_SetSongPaused(song, 0);

    // On through orders 8 and 9, then past the end: back at order 0, wrapped.
    MixPeak(orderFrames / 4 + 100);
    EXPECT_EQ(SoundLib_GetSongOrder(song), 8);
    MixPeak(orderFrames);
    EXPECT_EQ(SoundLib_GetSongOrder(song), 9);
    EXPECT_FALSE(SoundLib_HasSongWrapped(song));
    MixPeak(orderFrames);
    EXPECT_EQ(SoundLib_GetSongOrder(song), 0);
    EXPECT_TRUE(SoundLib_HasSongWrapped(song));

    // A jump starts a new run; so does starting again.
    SoundLib_SetSongOrder(song, 3);
    MixPeak(100);
    EXPECT_FALSE(SoundLib_HasSongWrapped(song));
    EXPECT_EQ(SoundLib_SetSongOrder(song, 10), 0);
    EXPECT_EQ(SoundLib_SetSongOrder(song, -1), 0);

    ASSERT_EQ(SoundLib_StopSong(song), 1);
    EXPECT_FALSE(SoundLib_IsSongPlaying(song));
    EXPECT_EQ(SoundLib_GetSongOrder(song), -1);
    EXPECT_EQ(MixPeak(1000), 0);
    SoundLib_PlaySong(song);
    EXPECT_EQ(SoundLib_GetSongOrder(song), 0);
    SoundLib_FreeSong(song);
}

TEST_F(SoundLibraryTest, JumpBackAndSeparateSequencesCountAsWraps)
{
    // Order 5 jumps back to order 0, so orders 6 to 9 form a run of their own.
    XmSong xm = PlainXm(10);
    XmPattern jump;
    jump.events.push_back({0, 49, 0x0B, 0});
    xm.patterns.push_back(jump);
    xm.orders[5] = 1;
    ASSERT_TRUE(WriteXm(Path("jump.xm"), xm));
    const int orderFrames = XmPatternMs(xm, 8) * 441 / 10;
    SoundLibSong* song = SoundLib_LoadSong(Path("jump.xm").c_str());
    ASSERT_NE(song, nullptr);

    struct Case
    {
        int start;
        int ordersBeforeWrap;
    } cases[] = {{2, 3}, {7, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.start);
        SoundLib_PlaySong(song);
        SoundLib_SetSongOrder(song, c.start);
        MixPeak(orderFrames * c.ordersBeforeWrap - 200);
        EXPECT_FALSE(SoundLib_HasSongWrapped(song));
        EXPECT_GE(SoundLib_GetSongOrder(song), c.start);
        MixPeak(orderFrames + 400);
        EXPECT_TRUE(SoundLib_HasSongWrapped(song));
    }
}

TEST(SoundLibraryOutput, NoDeviceMeansSilentFailures)
{
    const char* saved = getenv("SDL_AUDIODRIVER");
    std::string keep = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    SoundLib_SetOutput(SOUNDLIB_OUTPUT_DEVICE);
    EXPECT_EQ(SoundLib_Init(44100, 64), 0);
    EXPECT_EQ(SoundLib_IsOpen(), 0);
    char path[] = "/tmp/soundlib_dev_XXXXXX";
    ASSERT_NE(mkdtemp(path), nullptr);
    std::string file = std::string(path) + "/flat.wav";
    ASSERT_TRUE(WriteWav16(file, 44100, 1, Constant(100, 5)));
    EXPECT_EQ(SoundLib_LoadSample(file.c_str()), nullptr);
    EXPECT_EQ(SoundLib_PlaySound(nullptr, 1), -1);
    EXPECT_EQ(SoundLib_IsPlaying(0), 0);
    SoundLib_Close();

    // The dummy device opens and mixes on SDL's own thread.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SoundLib_Init(44100, 64), 1);
    SoundLibSample* sample = SoundLib_LoadSample(file.c_str());
    ASSERT_NE(sample, nullptr);
    for (int i = 0; i < 200; i++)
    {
        int channel = SoundLib_PlaySound(sample, 1);
        SoundLib_SetVolume(channel, 200);
        SoundLib_SetPaused(channel, 0);
        SoundLib_IsPlaying(channel);
    }
    SoundLib_Close();
    remove(file.c_str());
    rmdir(path);
    if (saved)
        setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

} // namespace
