// The player's file: the game in progress and, as its last section, the profile.
#include "GameState.h"

#include "Config.h"
#include "LevelDesign.h"
#include "PL_File.h"
#include "PL_OS.h"
#include "PlayerFiles.h"
#include "TextUtils.h"
#include "Utils.h"
#include "WindowGame.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace
{
// Save writes this many zero bytes after the state fields and ReadSavedGame skips the same number.
// Changing it shifts the profile that follows and breaks existing files.
const int kReservedStateBytes = 180;

// Everything the file stores of a game besides the profile, read into one place first so
// a damaged file can be refused before it touches the game in progress.
struct SavedGame
{
    // Load copies these arrays with memcpy and the size of the GameState array, so element types
    // and dimensions must stay equal to the members of the same name.
    char machLetter[BOARD_WIDTH][BOARD_HEIGHT];
    int maiTileKind[BOARD_WIDTH][BOARD_HEIGHT];
    int maiCellFlags[BOARD_WIDTH][BOARD_HEIGHT];
    char machCellEffectLetter[BOARD_WIDTH][BOARD_HEIGHT];
    float mafFallOffset[BOARD_WIDTH][BOARD_HEIGHT];
    float mafFallVelocity[BOARD_WIDTH][BOARD_HEIGHT];
    int maiBouncesLeft[BOARD_WIDTH][BOARD_HEIGHT];
    int maiSelectedX[MAX_SELECTED_TILES];
    int maiSelectedY[MAX_SELECTED_TILES];
    int miGameMode, miDifficulty, miScore, miLevel, mbGameOver;
    float mfMeter;
    int miWordsRemaining, miWordsThisLevel, miHelpTextActionCount, miSelectedCount, miWordsThisGame;
    float mfWildcardCredit, mfSuperWildcardCredit, mfBlockerCredit, mfCyclerCredit;
    int miLevelStartScore;
    String mcLongestWordThisLevel, mcLongestWordThisGame;
    int mbLevelHelpTextShown;
    float mfCopycatCredit;
    int miBonusLetterCount, miScramblesThisLevel;
};

bool IsTileCode(char code)
{
    // A two-letter tile is stored as a single char code, so these are listed apart from A to Z. A
    // new tile code missing here would make the whole file be refused.
    static const char kTwoLetterCodes[] = {LETTER_AN, LETTER_CH, LETTER_ER, LETTER_IN,
                                           LETTER_LE, LETTER_RA, LETTER_ST, LETTER_TH};
    if (code == LETTER_EMPTY || (code >= 'A' && code <= 'Z') || code == LETTER_WILDCARD ||
        code == LETTER_SUPER_WILDCARD || code == LETTER_BLOCKER)
        return true;
    for (char c : kTwoLetterCodes)
        if (code == c)
            return true;
    return false;
}

bool IsSaneFloat(float value, float limit)
{
    return std::isfinite(value) && fabsf(value) <= limit;
}

// Reads every value in file order; false when the file ends early or holds values
// the game would use as indexes or counts out of their range.
bool ReadSavedGame(int handle, SavedGame* g)
{
    // full can only go from true to false. Each helper puts the read before && full, so reading
    // goes on after a failure and the result is judged once, after the last field.
    bool full = true;
    auto read4 = [&](auto* value) { full = PL_Read(handle, value) == 4 && full; };
    auto read1 = [&](char* value) { full = PL_Read(handle, value) == 1 && full; };
    auto readText = [&](String* value) { full = PL_Read(handle, value) >= 4 && full; };

    int ignored = 0;
    // These two words are the version and the board token that Save writes first; they are read to
    // move past them.
    read4(&ignored);
    read4(&ignored);
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
        {
            read1(&g->machLetter[x][y]);
            read4(&g->maiTileKind[x][y]);
            read4(&g->maiCellFlags[x][y]);
            read1(&g->machCellEffectLetter[x][y]);
            read4(&g->mafFallOffset[x][y]);
            read4(&g->mafFallVelocity[x][y]);
            read4(&g->maiBouncesLeft[x][y]);
        }
    for (int i = 0; i < MAX_SELECTED_TILES; i++)
    {
        read4(&g->maiSelectedX[i]);
        read4(&g->maiSelectedY[i]);
    }
    read4(&ignored);
    read4(&g->miGameMode);
    read4(&g->miDifficulty);
    read4(&g->miScore);
    read4(&g->miLevel);
    read4(&g->mbGameOver);
    read4(&g->mfMeter);
    read4(&g->miWordsRemaining);
    read4(&g->miWordsThisLevel);
    read4(&g->miHelpTextActionCount);
    read4(&g->miSelectedCount);
    read4(&g->miWordsThisGame);
    read4(&g->mfWildcardCredit);
    read4(&g->mfSuperWildcardCredit);
    read4(&g->mfBlockerCredit);
    read4(&g->mfCyclerCredit);
    read4(&g->miLevelStartScore);
    readText(&g->mcLongestWordThisLevel);
    readText(&g->mcLongestWordThisGame);
    read4(&g->mbLevelHelpTextShown);
    read4(&ignored);
    read4(&g->mfCopycatCredit);
    read4(&g->miBonusLetterCount);
    read4(&g->miScramblesThisLevel);
    char reserved[kReservedStateBytes];
    full = PL_Read(handle, reserved, kReservedStateBytes) == kReservedStateBytes && full;
    // Skipping the profile token leaves the handle at the start of the profile, where Load
    // continues with profile.Load.
    read4(&ignored);
    // A short read can leave fields without a value, so this must come before the range checks.
    if (!full)
        return false;

    // Level 51 is a finished game: the last level's end saves before the game is left.
    if ((g->miGameMode != GAME_MODE_TIMED && g->miGameMode != GAME_MODE_WORDS_REMAINING) || g->miDifficulty < 0 ||
        g->miDifficulty > DIFFICULTY_HARD || g->miLevel < 1 || g->miLevel > NUM_LEVELS + 1 ||
        g->miSelectedCount < 0 || g->miSelectedCount > MAX_SELECTED_TILES || !IsSaneFloat(g->mfMeter, 100.0f))
        return false;
    // Counts that feed the bonus arithmetic stay far from overflowing it.
    const int kMaxCount = 1000000;
    if (g->miScore < -1000000000 || g->miScore > 1000000000 || g->miWordsRemaining < -kMaxCount ||
        g->miWordsRemaining > kMaxCount || g->miBonusLetterCount < 0 || g->miBonusLetterCount > kMaxCount)
        return false;
    for (float credit : {g->mfWildcardCredit, g->mfSuperWildcardCredit, g->mfBlockerCredit, g->mfCyclerCredit,
                         g->mfCopycatCredit})
        if (!IsSaneFloat(credit, 1.0e6f))
            return false;
    // Only slots below miSelectedCount belong to the path, so only these have to lie on the board.
    // The count was checked above, which keeps this loop inside the arrays.
    for (int i = 0; i < g->miSelectedCount; i++)
        if (g->maiSelectedX[i] < 0 || g->maiSelectedX[i] >= BOARD_WIDTH || g->maiSelectedY[i] < 0 ||
            g->maiSelectedY[i] >= BOARD_HEIGHT)
            return false;
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
            if (!IsTileCode(g->machLetter[x][y]) || !IsTileCode(g->machCellEffectLetter[x][y]) ||
                !IsSaneFloat(g->mafFallOffset[x][y], 2.0f) || !IsSaneFloat(g->mafFallVelocity[x][y], 10.0f) ||
                g->maiBouncesLeft[x][y] < 0 || g->maiBouncesLeft[x][y] > 100)
                return false;
    return true;
}

// A read-only player file is not replaced behind the player's back: it counts as unwritable.
int OpenPlayerFileForWrite(String path)
{
    if (path.length() == 0)
        return PL_INVALID_FILE_HANDLE;
    // The W_OK test also fails for a missing file, so F_OK is asked first; a file that does not
    // exist yet can still be created.
    if (access(path.GetPtr(), F_OK) == 0 && access(path.GetPtr(), W_OK) != 0)
        return PL_INVALID_FILE_HANDLE;
    return PL_OpenReplacement(path);
}
} // namespace

// Opens a writable player file, under another name if need be, and writes the values in exactly
// the order ReadSavedGame takes them, with the profile last. It reports no result: when no name
// can be opened, it returns before the game state is changed or anything is written. On the last
// level it may also set mbGameOver in the running game.
void GameState::Save(String playerName)
{
    String path = GetPlayerFilePath(playerName);
    int handle = OpenPlayerFileForWrite(path);
    if (handle == PL_INVALID_FILE_HANDLE)
    {
        String stem = String(playerName) << "_" << PL_GetUserName();
        String fallbacks[8];
        // For player P and user U the names tried are P_U, P_U_1, P_U_2, P_U_3 and then four with
        // a random number from 100 to 300, such as P_U_217. Each starts from a fresh copy of stem,
        // so suffixes do not pile up.
        fallbacks[0] = stem;
        for (int n = 1; n < 8; n++)
            fallbacks[n] = String(stem) << "_" << IntToString(n <= 3 ? n : PL_Random(100, 300));
        for (String& name : fallbacks)
        {
            path = GetPlayerFilePath(name);
            handle = OpenPlayerFileForWrite(path);
            if (handle != PL_INVALID_FILE_HANDLE)
            {
                if (gptConfig != nullptr)
                {
                    // The fallback name goes into the configuration, because a load under the old
                    // name would not find this file.
                    gptConfig->mcPlayerName = name;
                    gptConfig->Save();
                }
                break;
            }
        }
        if (handle == PL_INVALID_FILE_HANDLE)
            return;
    }

    // Pending changes are not part of the file and Load starts both at zero, so dropping them here
    // keeps the running game and a reloaded one in step.
    miPendingWordsDelta = 0;
    mfPendingMeterDelta = 0.0f;

    int version = GAME_SAVE_VERSION;
    PL_Write(handle, &version);
    PL_WriteTokenVerify(handle, GAME_SAVE_TOKEN_BOARD);
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
        {
            // Cells go column by column, x outside and y inside. Any change to these fields or
            // their order needs the same change in ReadSavedGame.
            PL_Write(handle, &machLetter[x][y]);
            PL_Write(handle, &maiTileKind[x][y]);
            PL_Write(handle, &maiCellFlags[x][y]);
            PL_Write(handle, &machCellEffectLetter[x][y]);
            PL_Write(handle, &mafFallOffset[x][y]);
            PL_Write(handle, &mafFallVelocity[x][y]);
            PL_Write(handle, &maiBouncesLeft[x][y]);
        }
    for (int i = 0; i < MAX_SELECTED_TILES; i++)
    {
        PL_Write(handle, &maiSelectedX[i]);
        PL_Write(handle, &maiSelectedY[i]);
    }

    // Load moves a finished level on to the next only below NUM_LEVELS, so on the last level the
    // end is recorded in mbGameOver instead. This has to happen before mbGameOver is written
    // further down.
    if (miLevel == NUM_LEVELS)
    {
        bool over = (miGameMode == GAME_MODE_WORDS_REMAINING && miWordsRemaining <= 0) ||
                    (miGameMode == GAME_MODE_TIMED && mfMeter <= 0.0f) ||
                    CountUsedLettersOnBoard() >= CountLettersOnBoard();
        if (over)
            mbGameOver = 1;
    }

    int reservedWord = 0;
    PL_WriteTokenVerify(handle, GAME_SAVE_TOKEN_STATE);
    PL_Write(handle, &miGameMode);
    PL_Write(handle, &miDifficulty);
    PL_Write(handle, &miScore);
    PL_Write(handle, &miLevel);
    PL_Write(handle, &mbGameOver);
    PL_Write(handle, &mfMeter);
    PL_Write(handle, &miWordsRemaining);
    PL_Write(handle, &miWordsThisLevel);
    PL_Write(handle, &miHelpTextActionCount);
    PL_Write(handle, &miSelectedCount);
    PL_Write(handle, &miWordsThisGame);
    PL_Write(handle, &mfWildcardCredit);
    PL_Write(handle, &mfSuperWildcardCredit);
    PL_Write(handle, &mfBlockerCredit);
    PL_Write(handle, &mfCyclerCredit);
    PL_Write(handle, &miLevelStartScore);
    PL_Write(handle, &mcLongestWordThisLevel);
    PL_Write(handle, &mcLongestWordThisGame);
    PL_Write(handle, &mbLevelHelpTextShown);
    PL_Write(handle, &reservedWord);
    PL_Write(handle, &mfCopycatCredit);
    PL_Write(handle, &miBonusLetterCount);
    PL_Write(handle, &miScramblesThisLevel);
    char reserved[kReservedStateBytes] = {};
    PL_Write(handle, reserved, kReservedStateBytes);
    PL_WriteTokenVerify(handle, GAME_SAVE_TOKEN_PROFILE);
    mPlayerProfile.Save(handle);
    PL_CloseAndReplace(handle, path);
}

// Resets the session values, reads the file into a separate SavedGame and copies it into the game
// only once its checks have passed. Without a usable file it returns early: the session values are
// reset, but board, score, level, mode and profile stay as they were. A stored level that is
// already over is moved on to the next one and saved again.
void GameState::Load(String playerName, int gameMode)
{
    mbGameActive = 1;
    miGameOverTickCount = 0;
    miTimeBonusSeconds = 0;
    mcLastSubmittedWord = "";
    miLastActionTickCount = PL_TickCount();
    mfPendingMeterDelta = 0.0f;
    miWordsAtLastScramble = -99;
    miLastFallFrame = 0;
    miPendingWordsDelta = 0;
    miLastScrambleTickCount = 0;
    miLastCopycatTickCount = 0;
    mbSuperWildcardRefused = 0;

    String path = GetPlayerFilePath(playerName);
    int handle = path.length() > 0 ? PL_Open(path, 0, 0) : PL_INVALID_FILE_HANDLE;
    if (handle == PL_INVALID_FILE_HANDLE)
        return;

    // A damaged or foreign file is treated like a missing one.
    SavedGame* saved = new SavedGame;
    // The profile is loaded into a copy, so the running one changes only together with the rest of
    // the game. It is read only after ReadSavedGame succeeds, because only then is the handle at
    // the right place.
    PlayerProfile profile = mPlayerProfile;
    bool ok = ReadSavedGame(handle, saved);
    if (ok)
        profile.Load(handle);
    PL_Close(handle);
    if (!ok)
    {
        delete saved;
        return;
    }

    // These flags describe the board about to be replaced; left set, they could present an old
    // word or hint for the new letters.
    mbCurrentWordValid = 0;
    mbWordCacheValid = 0;
    mbHintFound = 0;
    memcpy(machLetter, saved->machLetter, sizeof(machLetter));
    memcpy(maiTileKind, saved->maiTileKind, sizeof(maiTileKind));
    memcpy(maiCellFlags, saved->maiCellFlags, sizeof(maiCellFlags));
    memcpy(machCellEffectLetter, saved->machCellEffectLetter, sizeof(machCellEffectLetter));
    memcpy(mafFallOffset, saved->mafFallOffset, sizeof(mafFallOffset));
    memcpy(mafFallVelocity, saved->mafFallVelocity, sizeof(mafFallVelocity));
    memcpy(maiBouncesLeft, saved->maiBouncesLeft, sizeof(maiBouncesLeft));
    memcpy(maiSelectedX, saved->maiSelectedX, sizeof(maiSelectedX));
    memcpy(maiSelectedY, saved->maiSelectedY, sizeof(maiSelectedY));
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
        {
            maiCellEffectTickCount[x][y] = 0;
            maiOriginCell[x][y][0] = 0;
            maiOriginCell[x][y][1] = 0;
        }
    int storedMode = saved->miGameMode;
    miDifficulty = saved->miDifficulty;
    miScore = saved->miScore;
    miLevel = saved->miLevel;
    mbGameOver = saved->mbGameOver;
    mfMeter = saved->mfMeter;
    miWordsRemaining = saved->miWordsRemaining;
    miWordsThisLevel = saved->miWordsThisLevel;
    miHelpTextActionCount = saved->miHelpTextActionCount;
    miSelectedCount = saved->miSelectedCount;
    miWordsThisGame = saved->miWordsThisGame;
    mfWildcardCredit = saved->mfWildcardCredit;
    mfSuperWildcardCredit = saved->mfSuperWildcardCredit;
    mfBlockerCredit = saved->mfBlockerCredit;
    mfCyclerCredit = saved->mfCyclerCredit;
    miLevelStartScore = saved->miLevelStartScore;
    mcLongestWordThisLevel = saved->mcLongestWordThisLevel;
    mcLongestWordThisGame = saved->mcLongestWordThisGame;
    mbLevelHelpTextShown = saved->mbLevelHelpTextShown;
    mfCopycatCredit = saved->mfCopycatCredit;
    miBonusLetterCount = saved->miBonusLetterCount;
    miScramblesThisLevel = saved->miScramblesThisLevel;
    mPlayerProfile = profile;
    delete saved;
    miGameMode = gameMode;
    // Cells outside the level's board hold no tile, whatever a foreign file says.
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
            if (!GetLevelDesign()->IsPlayable(x, y))
                machLetter[x][y] = LETTER_EMPTY;

    if (storedMode != gameMode)
    {
        // n is the number of words the level allows at this difficulty, cut to a whole number.
        // Reading accepts difficulties from 0 to DIFFICULTY_HARD, so the modifier table needs an
        // entry for each.
        int n = (int)(GetLevelDesign()->miWordsAllowed * mafDifficultyModifierForWordsRemaining[miDifficulty]);
        if (gameMode == GAME_MODE_WORDS_REMAINING)
        {
            // Averages the stored count with the count the meter stands for. With n = 30, a meter
            // of 0.5 and 9 stored words, (15 + 9) >> 1 gives 12. The floor of 1 keeps the mode
            // change from using up the last word.
            miWordsRemaining = ((int)(mfMeter * n + 0.5f) + miWordsRemaining) >> 1;
            if (miWordsRemaining < 1)
                miWordsRemaining = 1;
        }
        else
        {
            int words = miWordsRemaining > 1 ? miWordsRemaining : 1;
            // The same average the other way round: a meter of 0.5 and 9 words with n = 30 give
            // (0.5 + 0.3 - 0.02) * 0.5 = 0.39. n is raised to at least 1, so the division is never
            // by zero.
            mfMeter = (mfMeter + (float)words / (float)(n > 1 ? n : 1) - 0.02f) * 0.5f;
            if (mfMeter > 1.0f)
                mfMeter = 1.0f;
            if (mfMeter <= 0.15f)
                miSelectedCount = 0;
        }
    }

    if (miLevel < NUM_LEVELS)
    {
        bool over = (miGameMode == GAME_MODE_WORDS_REMAINING && miWordsRemaining <= 0) ||
                    (miGameMode == GAME_MODE_TIMED && mfMeter <= 0.0f) ||
                    CountUsedLettersOnBoard() >= CountLettersOnBoard();
        if (over)
        {
            // Timed mode pays nothing here: the bonus seconds are not stored.
            if (miGameMode == GAME_MODE_WORDS_REMAINING)
            {
                // Each unused word pays 20 points times level + 1, times the score modifier: 3
                // words on level 2 with a modifier of 1 give 180. This must run before miLevel
                // goes up, as it pays for the level just finished.
                miScore += 4 * miWordsRemaining * 5 * (miLevel + 1) * GetScoreModifier();
                miWordsRemaining = 0;
            }
            miDisplayedScore = miScore;
            miScoreChangeTickCount = 0;
            miLevel += 1;
            ResetBoard();
            mfMeter = 1.0f;
            // Once the new level is stored, loading again does not pay the bonus a second time.
            // The configured name comes first because Save may have moved the player to a fallback
            // name.
            Save(gptConfig != nullptr ? gptConfig->mcPlayerName : playerName);
        }
    }

    if (miSelectedCount == 1)
        miSelectedCount = 0;
    miDisplayedScore = miScore;
    miScoreChangeTickCount = 0;
    // The highlight is a bit in maiCellFlags, which was copied whole from the file, so clearing it
    // must follow the copy.
    ClearCycleHighlighting();
    if (gptWindowGame != nullptr)
        gptWindowGame->CheckHideSubmitButton();
}
