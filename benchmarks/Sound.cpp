// Mixing cost of the sound library, as a fraction of real time: each iteration mixes
// one second of output in device-sized blocks.
#include "SoundLibrary.h"

#include "../tests/Platform/SoundTestFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace soundtest;

namespace
{

const int MIX_RATE = 44100;
const int BLOCK_FRAMES = 1024;

struct SoundBench
{
    SoundBench(int voices, bool withSong)
    {
        char pattern[] = "/tmp/zelmie_bench_XXXXXX";
        mcDir = mkdtemp(pattern) ? pattern : "/tmp";
        SoundLib_SetOutput(SOUNDLIB_OUTPUT_MANUAL);
        FSOUND_Init(MIX_RATE, 64, 0);
        std::string samplePath = mcDir + "/tone.wav";
        WriteWav16(samplePath, 22050, 1, Sine(22050 * 3, 22050, 440, 6000));
        mpSample = FSOUND_Sample_Load(SOUNDLIB_FREE, samplePath.c_str(), SOUNDLIB_MODE_EFFECT, 0, 0);
        for (int i = 0; i < voices; i++)
            mai.push_back(-1);
        if (withSong)
        {
            // Eight channels striking notes every row, like a busy piece of music.
            XmSong xm;
            xm.channels = 8;
            xm.speed = 6;
            XmPattern busy;
            busy.rows = 16;
            for (int row = 0; row < 16; row++)
                for (int channel = 0; channel < 8; channel++)
                    busy.events.push_back({row, 37 + channel * 3 + (row % 4), 0, 0, channel});
            xm.patterns.push_back(busy);
            xm.orders.assign(8, 0);
            std::string songPath = mcDir + "/song.xm";
            WriteXm(songPath, xm);
            mpSong = FMUSIC_LoadSong(songPath.c_str());
            FMUSIC_SetMasterVolume(mpSong, 128);
            FMUSIC_PlaySong(mpSong);
        }
    }

    ~SoundBench()
    {
        FSOUND_Close();
        SoundLib_SetOutput(SOUNDLIB_OUTPUT_DEVICE);
        std::string command = "rm -rf '" + mcDir + "'";
        if (system(command.c_str()) != 0)
            perror("rm");
    }

    // Keeps every voice sounding, each at its own pitch, as effects overlap in play.
    void Retrigger()
    {
        for (size_t i = 0; i < mai.size(); i++)
        {
            if (FSOUND_IsPlaying(mai[i]))
                continue;
            mai[i] = FSOUND_PlaySoundEx(SOUNDLIB_FREE, mpSample, nullptr, 1);
            FSOUND_SetFrequency(mai[i], 22050 + (int)i * 4000);
            FSOUND_SetVolume(mai[i], 200);
            FSOUND_SetPaused(mai[i], 0);
        }
    }

    void MixOneSecond()
    {
        int16_t out[BLOCK_FRAMES * 2];
        for (int done = 0; done < MIX_RATE; done += BLOCK_FRAMES)
        {
            Retrigger();
            SoundLib_Mix(out, BLOCK_FRAMES);
            benchmark::DoNotOptimize(out[0]);
        }
    }

    std::string mcDir;
    FSOUND_SAMPLE* mpSample = nullptr;
    FMUSIC_MODULE* mpSong = nullptr;
    std::vector<int> mai;
};

void Run(benchmark::State& state, int voices, bool withSong)
{
    SoundBench bench(voices, withSong);
    for (auto _ : state)
        bench.MixOneSecond();
    // Time spent per second of sound: 10 ms here is 1% of real time.
    state.counters["cpu_per_sound_second"] = benchmark::Counter(
        (double)state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Mix16Voices(benchmark::State& state)
{
    Run(state, 16, false);
}
BENCHMARK(BM_Mix16Voices)->Unit(benchmark::kMillisecond);

void BM_MixModule(benchmark::State& state)
{
    Run(state, 0, true);
}
BENCHMARK(BM_MixModule)->Unit(benchmark::kMillisecond);

void BM_Mix16VoicesPlusModule(benchmark::State& state)
{
    Run(state, 16, true);
}
BENCHMARK(BM_Mix16VoicesPlusModule)->Unit(benchmark::kMillisecond);

} // namespace
