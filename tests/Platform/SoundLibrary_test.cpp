/*
 * Checks the sound library by writing small WAV, Ogg and XM files, loading them and inspecting the
 * mixed output. The fixture picks manual output before FSOUND_Init, so the tests pull the sound
 * themselves with SoundLib_Mix and count time in output frames, 44100 to the second. Channels
 * start paused where volume or frequency must be in place first, and ends are tested by mixing to
 * just before and then just past them. The closing test uses the device output instead and puts
 * the environment variable back.
 */
#include "SoundLibrary.h"

#include "Platform/SoundTestFiles.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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
    // A Vorbis stream has to open with these three header packets, in this order, before the first
    // audio packet.
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    // Flushing forces the headers out even though they do not fill a page, so the audio starts on
    // a page of its own.
    while (ogg_stream_flush(&os, &page))
    {
        fwrite(page.header, 1, page.header_len, file);
        fwrite(page.body, 1, page.body_len, file);
    }
    // The vector counts single samples: 12000 of them in stereo are 6000 frames.
    const int frames = (int)pcm.size() / channels;
    const int block = 1024;
    // The test is <= so that one extra pass with n = 0 runs after the last frame. For 6000 frames
    // the passes take five times 1024, then 880, then 0.
    for (int done = 0; done <= frames;)
    {
        int n = frames - done < block ? frames - done : block;
        if (n > 0)
        {
            // The encoder wants one float array per channel, so the interleaved samples are spread
            // out and scaled: -32768 becomes -1.0.
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; i++)
                for (int c = 0; c < channels; c++)
                    buffer[c][i] = pcm[(size_t)(done + i) * channels + c] / 32768.0f;
        }
        vorbis_analysis_wrote(&vd, n); // 0 marks the end of the stream
        // Adding 1 on the empty pass lifts done above frames and ends the loop.
        done += n > 0 ? n : 1;
        // The encoder hands out a block only once it has gathered enough input, so one pass may
        // yield none or several. Each block becomes packets, and pages are written as they fill
        // up.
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
    // Writes whatever is still waiting in a page that did not fill up.
    while (ogg_stream_flush(&os, &page))
    {
        fwrite(page.header, 1, page.header_len, file);
        fwrite(page.body, 1, page.body_len, file);
    }
    // Cleared in the reverse order of setup, because the block refers to the encoder state and
    // that state refers to vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Buffered data may reach the disk only here, so a failed close counts as a failed write.
    return fclose(file) == 0;
}

// The checksum used by Ogg pages: highest bit first, starting from 0, with no final inversion, so
// the usual zlib CRC-32 does not match it. A single byte 0x01 is placed at the top, shifted seven
// times to 0x80000000, and the eighth shift leaves 0x04C11DB7.
uint32_t OggCrc(const std::vector<uint8_t>& bytes, size_t start, size_t length)
{
    uint32_t crc = 0;
    for (size_t i = start; i < start + length; i++)
    {
        crc ^= (uint32_t)bytes[i] << 24;
        for (int bit = 0; bit < 8; bit++)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Gives the last page of an Ogg file another granule position (the stream's
// length as the file tells it), with a checksum that still matches.
bool SetLastGranule(const std::string& path, uint64_t granule)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::vector<uint8_t> bytes;
    int c;
    while ((c = fgetc(file)) != EOF)
        bytes.push_back((uint8_t)c);
    fclose(file);
    size_t page = 0, last = std::string::npos, lastSize = 0;
    // Walks from page to page. A page is a 27-byte header whose last byte counts the segments,
    // then one length byte per segment, then the data. Two segments of 255 and 10 bytes make 27 +
    // 2 + 265 = 294.
    while (page + 27 <= bytes.size() && memcmp(&bytes[page], "OggS", 4) == 0)
    {
        size_t segments = bytes[page + 26], size = 27 + segments;
        for (size_t s = 0; s < segments && page + 27 + s < bytes.size(); s++)
            size += bytes[page + 27 + s];
        last = page;
        lastSize = size;
        page += size;
    }
    // Fails without touching the file when it holds no page or when its last page is cut short.
    if (last == std::string::npos || last + lastSize > bytes.size())
        return false;
    // The granule position sits in bytes 6 to 13, lowest byte first; 1 << 40 puts a 1 in byte 11
    // and zeros in the others.
    for (int i = 0; i < 8; i++)
        bytes[last + 6 + i] = (uint8_t)(granule >> (8 * i));
    // The checksum covers its own field, which has to count as zero while the sum is taken.
    for (int i = 0; i < 4; i++)
        bytes[last + 22 + i] = 0;
    uint32_t crc = OggCrc(bytes, last, lastSize);
    for (int i = 0; i < 4; i++)
        bytes[last + 22 + i] = (uint8_t)(crc >> (8 * i));
    return WriteBytes(path, bytes);
}

// Gives each test an open library with 64 channels and a directory of its own. The frame counts in
// the tests rely on the 44100 output rate set here.
class SoundLibraryTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/soundlib_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mcDir = pattern;
        // Has to come before FSOUND_Init, which would otherwise open the sound device.
        SoundLib_SetOutput(SOUNDLIB_OUTPUT_MANUAL);
        ASSERT_EQ(FSOUND_Init(44100, 64, 0), 1);
    }

    void TearDown() override
    {
        // The library is closed before the output is switched back, and the device setting is
        // restored for whatever runs next in the process.
        FSOUND_Close();
        SoundLib_SetOutput(SOUNDLIB_OUTPUT_DEVICE);
        std::string command = "rm -rf '" + mcDir + "'";
        (void)system(command.c_str());
    }

    std::string Path(const char* name) const { return mcDir + "/" + name; }

    FSOUND_SAMPLE* Load(const char* name) const
    {
        return FSOUND_Sample_Load(SOUNDLIB_FREE, Path(name).c_str(), SOUNDLIB_MODE_EFFECT, 0, 0);
    }

    // With a constant value the mixed peak shows the applied volume directly, whatever stretch of
    // the sample is mixed. At the default rate one source frame makes one output frame.
    FSOUND_SAMPLE* ConstantSample(const char* name, int frames, int16_t value, int rate = 44100)
    {
        EXPECT_TRUE(WriteWav16(Path(name), rate, 1, Constant(frames, value)));
        return Load(name);
    }

    // Mixes `frames` frames and returns the largest absolute value seen.
    static int MixPeak(int frames)
    {
        // The mix is interleaved stereo, so each frame takes two values.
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
        // The right channel is the left one negated, so their sum is near zero as long as the two
        // are kept apart and in step.
        stereo.push_back(v);
        stereo.push_back((int16_t)-v);
    }
    ASSERT_TRUE(WriteOgg(Path("stereo.ogg"), 44100, 2, stereo));
    // The file begins with the Ogg page mark but breaks off before a full page header, so the mark
    // alone must not be enough.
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
        FSOUND_SAMPLE* sample = Load(c.name);
        ASSERT_EQ(sample != nullptr, c.loads);
        if (!sample)
            continue;
        int channel = FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, nullptr, 0);
        ASSERT_GE(channel, 0);
        EXPECT_EQ(FSOUND_GetFrequency(channel), c.frequency);
        // Played at its own rate the whole file lasts its length in output frames.
        int outputFrames = (int)((int64_t)frames * 44100 / c.frequency);
        std::vector<int16_t> out((size_t)outputFrames * 2);
        // For mono.wav 6000 frames at 22050 make 12000 output frames. At 8 short of that the
        // channel still plays; 16 more carry it 8 past the end.
        SoundLib_Mix(out.data(), outputFrames - 8);
        EXPECT_TRUE(FSOUND_IsPlaying(channel));
        SoundLib_Mix(out.data(), 16);
        EXPECT_FALSE(FSOUND_IsPlaying(channel));
        FSOUND_Sample_Free(sample);
    }

    // The Ogg file's channels stay apart: left and right are mirror images.
    FSOUND_SAMPLE* sample = Load("stereo.ogg");
    ASSERT_NE(sample, nullptr);
    FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, nullptr, 0);
    std::vector<int16_t> out(2000 * 2);
    SoundLib_Mix(out.data(), 2000);
    int peak = 0, worstSum = 0;
    for (int i = 0; i < 2000; i++)
    {
        peak = std::max(peak, std::abs((int)out[i * 2]));
        worstSum = std::max(worstSum, std::abs(out[i * 2] + out[i * 2 + 1]));
    }
    // Without this check a silent decode would pass, as its sums are zero too. The limit of 600
    // leaves room for the loss in Vorbis coding.
    EXPECT_GT(peak, 10000);
    EXPECT_LT(worstSum, 600);
}

TEST_F(SoundLibraryTest, EightBitWavAndDamagedOggLengths)
{
    // Unsigned 8-bit values: 0 is the lowest, 128 silence, 255 just under full.
    ASSERT_TRUE(WriteWav8(Path("byte.wav"), 44100, 1, {0, 1, 127, 128, 129, 255}));
    FSOUND_SAMPLE* bytes = Load("byte.wav");
    ASSERT_NE(bytes, nullptr);
    FSOUND_PlaySoundEx(SOUNDLIB_FREE, bytes, nullptr, 0);
    int16_t out[12];
    SoundLib_Mix(out, 6);
    // Each byte becomes (value - 128) * 256: 0 gives -32768, 127 gives -256 and 255 gives 32512.
    const int16_t expected[] = {-32768, -32512, -256, 0, 256, 32512};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(out[i * 2], expected[i]) << i;

    // A file whose last page claims a huge length loads what it really holds,
    // without reserving room for the claim.
    // Long enough for several pages: the claim sits on the last one only.
    const int frames = 30000;
    std::vector<int16_t> noise((size_t)frames * 2);
    // A fixed seed repeats the same noise in each run, and noise compresses badly, which helps the
    // file to spread over several pages.
    srand(7);
    for (int16_t& v : noise)
        v = (int16_t)(rand() % 20000 - 10000);
    ASSERT_TRUE(WriteOgg(Path("long.ogg"), 44100, 2, noise));
    // The claim of 2^40 stereo frames would need 4 TiB as 16-bit samples.
    ASSERT_TRUE(SetLastGranule(Path("long.ogg"), (uint64_t)1 << 40));
    FSOUND_SAMPLE* sample = Load("long.ogg");
    ASSERT_NE(sample, nullptr);
    int channel = FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, nullptr, 0);
    std::vector<int16_t> mixed(frames * 4);
    // The sample must still end after its real 30000 frames, neither cut short nor stretched
    // towards the claim.
    SoundLib_Mix(mixed.data(), frames - 8);
    EXPECT_TRUE(FSOUND_IsPlaying(channel));
    SoundLib_Mix(mixed.data(), frames);
    EXPECT_FALSE(FSOUND_IsPlaying(channel));
}

TEST_F(SoundLibraryTest, CallsRefuseWhatTheLibraryDoesNotOffer)
{
    ASSERT_TRUE(WriteWav16(Path("flat.wav"), 44100, 1, Constant(100, 5)));
    // The call reports success, yet the rate and channel count from SetUp stay in force.
    EXPECT_EQ(FSOUND_Init(22050, 8, 0), 1); // already open: stays as it is
    EXPECT_NE(Load("flat.wav"), nullptr);
    struct Case
    {
        // The first two rows ask for a fixed sample slot, the others for an offset or a length;
        // each of these makes the load return null.
        int index, offset, length;
    } loads[] = {{0, 0, 0}, {3, 0, 0}, {SOUNDLIB_FREE, 10, 0}, {SOUNDLIB_FREE, 0, 50}};
    for (const Case& c : loads)
        EXPECT_EQ(
            FSOUND_Sample_Load(c.index, Path("flat.wav").c_str(), SOUNDLIB_MODE_EFFECT, c.offset, c.length),
            nullptr)
            << c.index << " " << c.offset << " " << c.length;
    FSOUND_SAMPLE* sample = Load("flat.wav");
    int effect = 0;
    // A fixed channel is refused, and so is a third argument that is not null. The same call
    // without either works.
    EXPECT_EQ(FSOUND_PlaySoundEx(0, sample, nullptr, 1), -1);
    EXPECT_EQ(FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, &effect, 1), -1);
    EXPECT_GE(FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, nullptr, 1), 0);
    // FSOUND_Init answers 1 while the library is open, so it must be closed for the last argument
    // to matter. The second call opens it again.
    FSOUND_Close();
    EXPECT_EQ(FSOUND_Init(44100, 64, 1), 0);
    EXPECT_EQ(FSOUND_Init(44100, 64, 0), 1);
}

TEST_F(SoundLibraryTest, ChannelsStartPausedAndScaleByVolume)
{
    FSOUND_SAMPLE* sample = ConstantSample("flat.wav", 44100, 16000);
    ASSERT_NE(sample, nullptr);
    int channel = FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, nullptr, 1);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(MixPeak(1000), 0);
    EXPECT_TRUE(FSOUND_IsPlaying(channel)); // paused is still playing

    struct Case
    {
        // Volumes run from 0 to 255 and are clamped: 300 acts as 255 and -5 as 0. For 127 the
        // result is 2032000 / 255, cut to 7968.
        int volume;
        int expected;
    } cases[] = {{255, 16000}, {127, 16000 * 127 / 255}, {0, 0}, {300, 16000}, {-5, 0}};
    ASSERT_EQ(FSOUND_SetPaused(channel, 0), 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.volume);
        FSOUND_SetVolume(channel, c.volume);
        EXPECT_EQ(MixPeak(100), c.expected);
    }

    // Two voices add up and the sum is clipped, not wrapped round.
    FSOUND_SetVolume(channel, 255);
    // The first channel is still playing, so three times 16000 makes 48000, above the limit of
    // 32767. Two channels would reach only 32000 and not clip.
    int second = FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, nullptr, 0);
    int third = FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, nullptr, 0);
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
    FSOUND_SAMPLE* sample = ConstantSample("flat.wav", frames, 1000);
    ASSERT_NE(sample, nullptr);
    struct Case
    {
        double factor;
    } cases[] = {{0.5}, {2.0}, {7.6}, {8.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.factor);
        // Started paused so that no frame is played at the old rate before the frequency is
        // changed.
        int channel = FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, nullptr, 1);
        int frequency = (int)(FSOUND_GetFrequency(channel) * c.factor);
        ASSERT_EQ(FSOUND_SetFrequency(channel, frequency), 1);
        EXPECT_EQ(FSOUND_GetFrequency(channel), frequency);
        FSOUND_SetPaused(channel, 0);
        // The length shrinks as the rate grows: 8000 frames last 4000 at factor 2 and 1052 at 7.6.
        // The mixes stop 2 frames before that and 2 after it.
        int expectedFrames = (int)(frames / c.factor);
        std::vector<int16_t> out((size_t)expectedFrames * 2);
        SoundLib_Mix(out.data(), expectedFrames - 2);
        EXPECT_TRUE(FSOUND_IsPlaying(channel));
        SoundLib_Mix(out.data(), 4);
        EXPECT_FALSE(FSOUND_IsPlaying(channel));
    }

    // Doubling the rate doubles the zero crossings of a tone.
    ASSERT_TRUE(WriteWav16(Path("tone.wav"), 44100, 1, Sine(44100, 44100, 200, 10000)));
    FSOUND_SAMPLE* tone = Load("tone.wav");
    // Plays a tenth of a second and counts sign changes between neighbouring left samples. A 200
    // Hz tone has 20 periods in that time and crosses zero twice in each, hence 40.
    auto crossings = [&](int frequency)
    {
        int channel = FSOUND_PlaySoundEx(SOUNDLIB_FREE, tone, nullptr, 1);
        FSOUND_SetFrequency(channel, frequency);
        FSOUND_SetPaused(channel, 0);
        std::vector<int16_t> out(4410 * 2);
        SoundLib_Mix(out.data(), 4410);
        // The tone is longer than the part mixed here, so the channel is stopped by hand.
        FSOUND_StopSound(channel);
        int count = 0;
        for (int i = 1; i < 4410; i++)
            count += (out[i * 2 - 2] < 0) != (out[i * 2] < 0);
        return count;
    };
    EXPECT_NEAR(crossings(44100), 40, 1);
    EXPECT_NEAR(crossings(88200), 80, 1);
}

TEST_F(SoundLibraryTest, PitchedFullScaleStepsInterpolateBetweenFrames)
{
    // Neighbouring frames a full scale apart, played at three quarters of their rate:
    // every output frame lies on the straight line between its two source frames.
    std::vector<int16_t> pcm;
    for (int i = 0; i < 64; i++)
    {
        // Neighbours differ by 65535, more than a signed 16-bit number can hold, so a mixer that
        // computes the step in 16 bits fails here. The right value, -1 - value, swaps the two
        // extremes without leaving the range.
        int16_t value = i % 2 ? 32767 : -32768;
        pcm.push_back(value);
        pcm.push_back((int16_t)(-1 - value));
    }
    for (int channels : {1, 2})
    {
        SCOPED_TRACE(channels);
        std::vector<int16_t> data = pcm;
        // For mono the left samples are packed into the front half and the resize drops the rest,
        // 128 values to 64. Each read is at or ahead of the write, so nothing is overwritten
        // before it is used.
        if (channels == 1)
            for (size_t i = 0; i < data.size() / 2; i++)
                data[i] = data[i * 2];
        data.resize(data.size() * channels / 2);
        ASSERT_TRUE(WriteWav16(Path("steps.wav"), 44100, channels, data));
        FSOUND_SAMPLE* sample = Load("steps.wav");
        ASSERT_NE(sample, nullptr);
        int channel = FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, nullptr, 1);
        FSOUND_SetFrequency(channel, 44100 * 3 / 4);
        FSOUND_SetPaused(channel, 0);
        // Forty output frames reach position 29.25 of the 64 source frames, so the end of the
        // sample plays no part.
        const int outFrames = 40;
        std::vector<int16_t> out(outFrames * 2);
        SoundLib_Mix(out.data(), outFrames);
        for (int k = 0; k < outFrames; k++)
        {
            // The other extreme is -1 - from, so the line climbs by -1 - 2 * from. For k = 1 the
            // position is 0.75 and left is -32768 + 65535 * 0.75 = 16383.25.
            double position = k * 0.75, fraction = position - (int)position;
            double from = (int)position % 2 ? 32767 : -32768;
            double left = from + (-1 - 2 * from) * fraction;
            double right = channels == 2 ? -1 - left : left;
            EXPECT_NEAR(out[k * 2], left, 2) << k;
            EXPECT_NEAR(out[k * 2 + 1], right, 2) << k;
        }
        FSOUND_Sample_Free(sample);
    }
}

TEST_F(SoundLibraryTest, SixtyFourChannelsAndStaleHandles)
{
    FSOUND_SAMPLE* sample = ConstantSample("flat.wav", 44100, 100);
    ASSERT_NE(sample, nullptr);
    std::vector<int> handles;
    // Paused channels count as taken, so these 64 use up the library without a frame being mixed.
    for (int i = 0; i < 64; i++)
    {
        int channel = FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, nullptr, 1);
        ASSERT_GE(channel, 0) << i;
        handles.push_back(channel);
    }
    // With all channels taken a new sound is refused; no running one is stopped to make room.
    EXPECT_EQ(FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, nullptr, 1), -1);

    int old = handles[10];
    ASSERT_EQ(FSOUND_StopSound(old), 1);
    EXPECT_FALSE(FSOUND_IsPlaying(old));
    // Only the channel just stopped is free, so the new sound has to take it, yet it must get a
    // different handle.
    int reused = FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, nullptr, 1);
    ASSERT_GE(reused, 0);
    EXPECT_NE(reused, old);

    // The old handle no longer reaches the channel that now plays something else.
    EXPECT_EQ(FSOUND_SetPaused(old, 0), 0);
    EXPECT_EQ(FSOUND_SetVolume(old, 10), 0);
    EXPECT_EQ(FSOUND_SetFrequency(old, 1000), 0);
    EXPECT_EQ(FSOUND_GetFrequency(old), 0);
    EXPECT_EQ(FSOUND_StopSound(old), 0);
    EXPECT_FALSE(FSOUND_IsPlaying(old));
    EXPECT_TRUE(FSOUND_IsPlaying(reused));
    EXPECT_EQ(MixPeak(10), 0); // everything is still paused
    for (int bad : {-1, 64, 1 << 30})
        EXPECT_FALSE(FSOUND_IsPlaying(bad)) << bad;

    // A channel that played to its end frees itself; a freed sample stops its channels.
    for (int handle : handles)
        FSOUND_StopSound(handle);
    // The list still holds the stale handle for this channel, which stops nothing, so the newer
    // one is stopped separately.
    FSOUND_StopSound(reused);
    FSOUND_SAMPLE* shortSample = ConstantSample("short.wav", 100, 100);
    int ended = FSOUND_PlaySoundEx(SOUNDLIB_FREE, shortSample, nullptr, 0);
    int held = FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, nullptr, 0);
    // 200 frames outlast the 100 of the short sample but not the 44100 of the other.
    MixPeak(200);
    EXPECT_FALSE(FSOUND_IsPlaying(ended));
    EXPECT_TRUE(FSOUND_IsPlaying(held));
    FSOUND_Sample_Free(sample);
    EXPECT_FALSE(FSOUND_IsPlaying(held));
    EXPECT_EQ(MixPeak(100), 0);
}

TEST_F(SoundLibraryTest, SongOrdersVolumePauseAndWrap)
{
    XmSong xm = PlainXm(10);
    ASSERT_TRUE(WriteXm(Path("song.xm"), xm));
    // Milliseconds times 44.1 give output frames, kept in integers: 1000 ms are 44100.
    const int orderFrames = XmPatternMs(xm, 8) * 441 / 10;
    FMUSIC_MODULE* song = FMUSIC_LoadSong(Path("song.xm").c_str());
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(SoundLib_GetSongOrderCount(song), 10);
    EXPECT_EQ(FMUSIC_GetOrder(song), -1);
    EXPECT_EQ(FMUSIC_LoadSong(Path("missing.xm").c_str()), nullptr);

    // Silent start, then a jump: nothing of order 0 is played.
    FMUSIC_SetMasterVolume(song, 0);
    ASSERT_EQ(FMUSIC_PlaySong(song), 1);
    ASSERT_EQ(FMUSIC_SetOrder(song, 7), 1);
    FMUSIC_SetMasterVolume(song, 256);
    EXPECT_EQ(FMUSIC_GetOrder(song), 7);
    // Half of order 7 is played here and a quarter in the next mix, so both peaks come from the
    // same order.
    int full = MixPeak(orderFrames / 2);
    EXPECT_GT(full, 1000);
    EXPECT_EQ(FMUSIC_GetOrder(song), 7);
    FMUSIC_SetMasterVolume(song, 128);
    // 128 is half of the full 256, so the peak should halve; 2 percent and 1 are allowed for
    // rounding and for the different stretch of song.
    EXPECT_NEAR(MixPeak(orderFrames / 4), full / 2, full / 50 + 1);

    // Paused: silent, the order stands still, and it still counts as playing.
    FMUSIC_SetPaused(song, 1);
    EXPECT_EQ(MixPeak(orderFrames * 3), 0);
    EXPECT_EQ(FMUSIC_GetOrder(song), 7);
    EXPECT_TRUE(FMUSIC_IsPlaying(song));
    FMUSIC_SetPaused(song, 0);

    // On through orders 8 and 9, then past the end: back at order 0, wrapped.
    MixPeak(orderFrames / 4 + 100);
    EXPECT_EQ(FMUSIC_GetOrder(song), 8);
    MixPeak(orderFrames);
    EXPECT_EQ(FMUSIC_GetOrder(song), 9);
    EXPECT_FALSE(SoundLib_HasSongWrapped(song));
    MixPeak(orderFrames);
    EXPECT_EQ(FMUSIC_GetOrder(song), 0);
    EXPECT_TRUE(SoundLib_HasSongWrapped(song));

    // A jump starts a new run; so does starting again.
    FMUSIC_SetOrder(song, 3);
    MixPeak(100);
    EXPECT_FALSE(SoundLib_HasSongWrapped(song));
    // Ten orders are numbered 0 to 9, so 10 and -1 are both refused.
    EXPECT_EQ(FMUSIC_SetOrder(song, 10), 0);
    EXPECT_EQ(FMUSIC_SetOrder(song, -1), 0);

    ASSERT_EQ(FMUSIC_StopSong(song), 1);
    EXPECT_FALSE(FMUSIC_IsPlaying(song));
    EXPECT_EQ(FMUSIC_GetOrder(song), -1);
    EXPECT_EQ(MixPeak(1000), 0);
    // Starting again goes to order 0, not to the order jumped to before the stop.
    FMUSIC_PlaySong(song);
    EXPECT_EQ(FMUSIC_GetOrder(song), 0);
    FMUSIC_FreeSong(song);
}

TEST_F(SoundLibraryTest, JumpBackAndSeparateSequencesCountAsWraps)
{
    // Order 5 jumps back to order 0, so orders 6 to 9 form a run of their own.
    XmSong xm = PlainXm(10);
    XmPattern jump;
    // 0x0B with parameter 0 is the XM position jump to order 0, placed in row 0.
    jump.events.push_back({0, 49, 0x0B, 0});
    xm.patterns.push_back(jump);
    // Index 1 means the jump pattern only as long as PlainXm supplies a single pattern before it.
    xm.orders[5] = 1;
    ASSERT_TRUE(WriteXm(Path("jump.xm"), xm));
    const int orderFrames = XmPatternMs(xm, 8) * 441 / 10;
    FMUSIC_MODULE* song = FMUSIC_LoadSong(Path("jump.xm").c_str());
    ASSERT_NE(song, nullptr);

    struct Case
    {
        int start;
        // From order 2, orders 2, 3 and 4 play in full before order 5 jumps back; from order 7,
        // orders 7, 8 and 9 play before the end. Both make 3.
        int ordersBeforeWrap;
    } cases[] = {{2, 3}, {7, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.start);
        FMUSIC_PlaySong(song);
        FMUSIC_SetOrder(song, c.start);
        // Stops 200 frames short of the wrap. The next mix reaches one order and 200 frames past
        // that point, enough for the first row of order 5.
        MixPeak(orderFrames * c.ordersBeforeWrap - 200);
        EXPECT_FALSE(SoundLib_HasSongWrapped(song));
        EXPECT_GE(FMUSIC_GetOrder(song), c.start);
        MixPeak(orderFrames + 400);
        EXPECT_TRUE(SoundLib_HasSongWrapped(song));
    }
}

TEST(SoundLibraryOutput, NoDeviceMeansSilentFailures)
{
    const char* saved = getenv("SDL_AUDIODRIVER");
    // Copied into a string because setenv may change or free the text getenv pointed to.
    std::string keep = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    SoundLib_SetOutput(SOUNDLIB_OUTPUT_DEVICE);
    EXPECT_EQ(FSOUND_Init(44100, 64, 0), 0);
    // After the failed open the calls below must fail with null, -1 or 0 rather than crash, even
    // though the file itself is valid.
    EXPECT_EQ(SoundLib_IsOpen(), 0);
    char path[] = "/tmp/soundlib_dev_XXXXXX";
    ASSERT_NE(mkdtemp(path), nullptr);
    std::string file = std::string(path) + "/flat.wav";
    ASSERT_TRUE(WriteWav16(file, 44100, 1, Constant(100, 5)));
    EXPECT_EQ(FSOUND_Sample_Load(SOUNDLIB_FREE, file.c_str(), SOUNDLIB_MODE_EFFECT, 0, 0), nullptr);
    EXPECT_EQ(FSOUND_PlaySoundEx(SOUNDLIB_FREE, nullptr, nullptr, 1), -1);
    EXPECT_EQ(FSOUND_IsPlaying(0), 0);
    FSOUND_Close();

    // The dummy device opens and mixes on SDL's own thread.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(FSOUND_Init(44100, 64, 0), 1);
    FSOUND_SAMPLE* sample = FSOUND_Sample_Load(SOUNDLIB_FREE, file.c_str(), SOUNDLIB_MODE_EFFECT, 0, 0);
    ASSERT_NE(sample, nullptr);
    // Works on channels from this thread while SDL's thread is mixing. The 200 starts can outrun
    // the 64 channels and get -1, so the results are not checked.
    for (int i = 0; i < 200; i++)
    {
        int channel = FSOUND_PlaySoundEx(SOUNDLIB_FREE, sample, nullptr, 1);
        FSOUND_SetVolume(channel, 200);
        FSOUND_SetPaused(channel, 0);
        FSOUND_IsPlaying(channel);
    }
    // Sounds may still be playing at this point, so closing during playback is exercised as well.
    FSOUND_Close();
    remove(file.c_str());
    rmdir(path);
    // A variable that was not set before is removed again, not left behind empty.
    if (saved)
        setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

} // namespace
