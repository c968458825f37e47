// The hint search on full boards and one submitted word with the fall that
// follows, over a generated 100,000-word rated list.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchWordList.h"
#include "Dictionary.h"
#include "GameState.h"
#include "LevelDesign.h"
#include "Utils.h"

namespace
{

const int kLevel = 25;

Dictionary& Loaded()
{
    static Dictionary* dictionary = []
    {
        Folder();
        Dictionary* d = new Dictionary;
        d->Init();
        InitLevelDesigns();
        // Level 25 with its middle hole filled in: all 81 cells play.
        LevelDesign& full = gasLevelDesign[kLevel - 1];
        for (int x = 0; x < 9; x++)
            for (int y = 0; y < 9; y++)
                full.masCell[x][y] = {CELL_FLAG_PLAYABLE, 0, 0};
        full.miNumPlayableCells = 81;
        return d;
    }();
    return *dictionary;
}

void FillBoard(GameState& game)
{
    LevelDesign* level = game.GetLevelDesign();
    for (int x = 0; x < 9; x++)
        for (int y = 0; y < 9; y++)
        {
            game.maiCellFlags[x][y] = (int)level->masCell[x][y].miFlags;
            game.maiTileKind[x][y] = 0;
            game.mafFallOffset[x][y] = 0.0f;
            game.mafFallVelocity[x][y] = 0.0f;
            game.machLetter[x][y] = level->IsPlayable(x, y) ? gptDictionary->GetRandomLetter(x, 1) : 0;
        }
}

// Each iteration searches one of many boards; the median and the worst board are reported.
void BM_FindHintWord(benchmark::State& state)
{
    gptDictionary = &Loaded();
    GameState game;
    gptGameState = &game;
    game.miLevel = kLevel;
    PL_SetRandomSeed(99);
    const int boards = 200;
    std::vector<std::vector<char>> saved;
    for (int b = 0; b < boards; b++)
    {
        FillBoard(game);
        saved.emplace_back(&game.machLetter[0][0], &game.machLetter[0][0] + 81);
    }
    std::vector<double> ms;
    int found = 0;
    size_t b = 0;
    for (auto _ : state)
    {
        std::copy(saved[b].begin(), saved[b].end(), &game.machLetter[0][0]);
        auto start = std::chrono::steady_clock::now();
        found += game.FindHintWord();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        b = (b + 1) % saved.size();
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["found_share"] = (double)found / ms.size();
    gptGameState = NULL;
}
BENCHMARK(BM_FindHintWord)->Iterations(400)->Unit(benchmark::kMillisecond);

// One four-letter word from the list, submitted on a full board, and the fall
// steps at 16 ms a frame until every tile rests.
void BM_SubmitWordAndFall(benchmark::State& state)
{
    gptDictionary = &Loaded();
    GameState game;
    gptGameState = &game;
    game.miLevel = kLevel;
    game.miGameMode = GAME_MODE_WORDS_REMAINING;
    game.miWordsRemaining = 1000000;
    PL_SetRandomSeed(5);
    std::string word;
    for (const std::string& w : Folder().words)
        if (w.size() == 4 && w.find('Q') == std::string::npos)
        {
            word = w;
            break;
        }
    FillBoard(game);
    int frames = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < 4; i++)
        {
            game.machLetter[0][i] = word[i];
            game.maiCellFlags[0][i] &= ~CELL_FLAG_GREEN;
        }
        game.miSelectedCount = 0;
        game.HandleMousePress(0, 0, -1, -1, 0);
        for (int i = 1; i < 4; i++)
            game.HandleMousePress(0, i, 0, i - 1, 1);
        game.SubmitWord();
        for (int f = 0; f < 1000; f++)
        {
            bool moving = false;
            for (int x = 0; x < 9 && !moving; x++)
                for (int y = 0; y < 9 && !moving; y++)
                    moving = game.mafFallOffset[x][y] != 0.0f;
            if (!moving)
                break;
            game.UpdateFallingLetters(16);
            frames++;
        }
    }
    state.counters["fall_frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    gptGameState = NULL;
}
BENCHMARK(BM_SubmitWordAndFall)->Unit(benchmark::kMicrosecond);

} // namespace
