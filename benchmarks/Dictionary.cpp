// Word list loading and lookups, and one letter draw, over a generated
// 100,000-word rated list.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "BenchWordList.h"
#include "Dictionary.h"
#include "GameState.h"
#include "Language.h"
#include "LevelDesign.h"
#include "PL_File.h"
#include "PL_OS.h"
#include "Utils.h"

namespace
{

// The folder must exist before Init runs. The dictionary is built once, shared by the lookup and
// letter benchmarks, and deliberately kept until the process ends.
Dictionary& Loaded()
{
    static Dictionary* dictionary = []
    {
        Folder();
        Dictionary* d = new Dictionary;
        d->Init();
        return d;
    }();
    return *dictionary;
}

void BM_ReadWordListFile(benchmark::State& state)
{
    // Called ahead of the loop so that generating the list is not timed.
    Folder();
    for (auto _ : state)
    {
        int handle = PL_Open(PL_GetDataDirectory(1) << "Dictionary.txt", 0, 0);
        String text = PL_ReadString(handle, DICTIONARY_MAX_FILE_SIZE);
        PL_Close(handle);
        benchmark::DoNotOptimize(text.length());
    }
}
BENCHMARK(BM_ReadWordListFile)->Unit(benchmark::kMillisecond);

void BM_LoadRatedWordList(benchmark::State& state)
{
    Folder();
    for (auto _ : state)
    {
        Dictionary d;
        d.Init();
        benchmark::DoNotOptimize(d.miNumWords);
        // Inside the loop, so the time covers releasing the list as well as loading it.
        d.Cleanup();
    }
}
BENCHMARK(BM_LoadRatedWordList)->Unit(benchmark::kMillisecond);

void BM_ExactLookup(benchmark::State& state)
{
    Dictionary& d = Loaded();
    std::vector<String> probes;
    // Steps of 97 over the sorted list take 1031 words from across the alphabet, which makes 2062
    // probes, built before timing starts.
    for (size_t i = 0; i < Folder().words.size(); i += 97)
    {
        probes.push_back(Folder().words[i].c_str());
        probes.push_back((Folder().words[i] + "Q").c_str()); // a miss next to a hit
    }
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(d.IsValidWord(probes[i], 1));
        i = (i + 1) % probes.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExactLookup);

// Patterns made from listed words of five or more letters, with the given
// number of letters after the first turned into wildcards.
void BM_WildcardLookup(benchmark::State& state)
{
    Dictionary& d = Loaded();
    int wildcards = (int)state.range(0);
    std::vector<String> patterns;
    for (size_t i = 0; i < Folder().words.size() && patterns.size() < 2000; i += 37)
    {
        std::string w = Folder().words[i];
        if ((int)w.size() < 5)
            continue;
        // Spreads the wildcards evenly and leaves the first letter alone. A 7-letter word with
        // three gets '?' at index 1, '!' at 3 and '?' at 5. With at least 5 letters the positions
        // never coincide.
        for (int k = 0; k < wildcards; k++)
            w[1 + k * (w.size() - 1) / wildcards] = k % 2 ? '!' : '?';
        patterns.push_back(w.c_str());
    }
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(d.IsValidWord(patterns[i], 1));
        i = (i + 1) % patterns.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WildcardLookup)->Arg(1)->Arg(2)->Arg(3);

// One draw for a full board of level 3, the re-weighting included.
void BM_GetRandomLetter(benchmark::State& state)
{
    Dictionary& d = Loaded();
    InitLevelDesigns();
    // Static, so the object outlives the function, while gptGameState points at it only during
    // this benchmark.
    static GameState game;
    game.miLevel = 3;
    gptGameState = &game;
    // A fixed seed gives each run the same sequence of draws.
    PL_SetRandomSeed(7);
    LevelDesign* level = game.GetLevelDesign();
    // Playable cells get a repeating pattern of 14 letters and the rest 0: cell (2, 3) takes index
    // 21 % 14 = 7, an S.
    for (int x = 0; x < 9; x++)
        for (int y = 0; y < 9; y++)
            game.machLetter[x][y] = level->IsPlayable(x, y) ? "ETAONRISHLDCUM"[(x * 9 + y) % 14] : 0;
    int column = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(d.GetRandomLetter(column, 1));
        // Cycles through columns 0 to 8, so the result is an average over the board.
        column = (column + 1) % 9;
    }
    gptGameState = NULL;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetRandomLetter);

} // namespace
