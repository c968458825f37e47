/*
 * Holds the rules and bookkeeping that the rest of the game state builds on: the hexagonal
 * neighbour geometry, counts over the board, the tiles selected so far and the word they spell.
 * The word is cached: the three getters rebuild it through RestoreWordCache when mbWordCacheValid
 * is 0, so code that changes the selection or the letters under it has to clear that flag.
 * GetLevelDesign ties the state to the design of the current level, which decides which cells are
 * playable.
 */
#include "GameState.h"

#include <stdlib.h>
#include <string.h>

#include "Dictionary.h"
#include "LevelDesign.h"

GameState* gptGameState = NULL;

// These factors scale a level's word allowance, indexed by difficulty, and the product is cut to a
// whole number. An allowance of 20 words gives 27 on easy, 18 on medium and 14 on hard.
float mafDifficultyModifierForWordsRemaining[3] = {1.38f, 0.93f, 0.74f};
float mafDifficultyModifierForTime[3] = {1.6f, 0.99f, 0.74f};

GameState::GameState()
{
    // Everything but the Strings is plain data; zero is a safe start until
    // a new game or a load gives every field its value.
    mbResettingBoard = 0;
    mbCurrentWordValid = 0;
    miDifficulty = 0;
    // Zero equals LETTER_EMPTY, so the board starts with no tiles.
    memset(machLetter, 0, sizeof(machLetter));
    memset(maiTileKind, 0, sizeof(maiTileKind));
    memset(maiCellFlags, 0, sizeof(maiCellFlags));
    memset(maiCellEffectTickCount, 0, sizeof(maiCellEffectTickCount));
    memset(machCellEffectLetter, 0, sizeof(machCellEffectLetter));
    memset(mafFallOffset, 0, sizeof(mafFallOffset));
    memset(mafFallVelocity, 0, sizeof(mafFallVelocity));
    memset(maiBouncesLeft, 0, sizeof(maiBouncesLeft));
    memset(maiOriginCell, 0, sizeof(maiOriginCell));
    memset(maiSelectedX, 0, sizeof(maiSelectedX));
    memset(maiSelectedY, 0, sizeof(maiSelectedY));
    mchCopycatLetter = 'A';
    miBonusLetterCount = 0;
    mbGameActive = 0;
    mbGameOver = 0;
    mbEndedByScramble = 0;
    mbWordCacheValid = 0;
    mbLevelHelpTextShown = 0;
    miGameMode = GAME_MODE_TIMED;
    miGameOverTickCount = 0;
    miLevelStartScore = 0;
    miScore = 0;
    miDisplayedScore = 0;
    miScoreChangeTickCount = 0;
    mbSuperWildcardRefused = 0;
    miLastScrambleTickCount = 0;
    miLastCopycatTickCount = 0;
    miLastFallFrame = 0;
    miLastPendingTickCount = 0;
    miPendingWordsDelta = 0;
    mfPendingMeterDelta = 0.0f;
    // Levels count from 1, so GetLevelDesign already yields the first design before any game has
    // begun.
    miLevel = 1;
    mfMeter = 1.0f;
    miWordsRemaining = 0;
    miTimeBonusSeconds = 0;
    miWordsThisLevel = 0;
    miWordsThisGame = 0;
    miScramblesThisLevel = 0;
    miHelpTextActionCount = -1;
    mfWildcardCredit = 0.0f;
    mfSuperWildcardCredit = 0.0f;
    mfBlockerCredit = 0.0f;
    mfCyclerCredit = 0.0f;
    mfCopycatCredit = 0.0f;
    miSelectedCount = 0;
    mbHintFound = 0;
    miHintLength = 0;
    memset(maiHintX, 0, sizeof(maiHintX));
    memset(maiHintY, 0, sizeof(maiHintY));
    miLastActionTickCount = 0;
    miWordsAtLastScramble = -99;
}

GameState::~GameState() {}

LevelDesign* GameState::GetLevelDesign()
{
    // Designs repeat after the last one: level 50 uses index 49 and level 51 uses index 0 again.
    int iIndex = (miLevel - 1) % NUM_LEVELS;
    // The remainder of a negative number is negative in C++, so level 0 gives -1, which becomes 49
    // here and stays inside the table.
    if (iIndex < 0)
        iIndex += NUM_LEVELS;
    return &gasLevelDesign[iIndex];
}

// Neither the coordinates nor the word cache is looked after here: x and y must lie on the board,
// and a caller that changes a selected tile has to clear mbWordCacheValid.
void GameState::SetLetter(int x, int y, char code)
{
    machLetter[x][y] = code;
}

// An index outside the selection returns 0, which is also a real column, so compare the index with
// miSelectedCount when the difference matters.
int GameState::GetSelectedX(int i)
{
    if (i < 0 || i >= miSelectedCount || i >= MAX_SELECTED_TILES)
        return 0;
    return maiSelectedX[i];
}

int GameState::GetSelectedY(int i)
{
    if (i < 0 || i >= miSelectedCount || i >= MAX_SELECTED_TILES)
        return 0;
    return maiSelectedY[i];
}

// Overwrites an entry that already counts as selected. To append a tile, raise miSelectedCount
// first, otherwise the call does nothing.
void GameState::SetSelectedXY(int i, int x, int y)
{
    if (i < 0 || i >= miSelectedCount || i >= MAX_SELECTED_TILES)
        return;
    maiSelectedX[i] = x;
    maiSelectedY[i] = y;
}

// Tells whether two cells touch and, if direction is not null, which way the second lies from the
// first. The direction is left unwritten when they don't touch. Board limits and playability are
// not tested, and a cell is not its own neighbour.
int GameState::IsAdjacent(int x1, int y1, int x2, int y2, int* direction)
{
    if (x1 == x2)
    {
        if (abs(y2 - y1) != 1)
            return 0;
        if (direction)
            *direction = y1 <= y2 ? DIRECTION_DOWN : DIRECTION_UP;
        return 1;
    }
    if (abs(x2 - x1) != 1)
        return 0;

    // Odd columns stand half a cell lower, so their side neighbours are the
    // same row and the one below; even columns the one above and the same row.
    int iUpperRow = (x1 & 1) ? y1 : y1 - 1;
    // From (3,4) the side neighbours are rows 4 and 5 of columns 2 and 4; from (4,4) they are rows
    // 3 and 4 of columns 3 and 5.
    if (y2 != iUpperRow && y2 != iUpperRow + 1)
        return 0;
    if (direction)
    {
        if (x2 > x1)
            *direction = y2 == iUpperRow ? DIRECTION_UP_RIGHT : DIRECTION_DOWN_RIGHT;
        else
            *direction = y2 == iUpperRow ? DIRECTION_UP_LEFT : DIRECTION_DOWN_LEFT;
    }
    return 1;
}

// Steps one cell in a direction, the reverse of IsAdjacent. The target is written even when it is
// off the board or a hole, so use it only after a nonzero result. An unknown direction yields the
// starting cell.
int GameState::GetAdjacentTile(int x, int y, int direction, int* x2, int* y2)
{
    int iUpperRow = (x & 1) ? y : y - 1;
    int nx = x;
    int ny = y;
    switch (direction)
    {
    case DIRECTION_UP:
        ny = y - 1;
        break;
    case DIRECTION_UP_RIGHT:
        nx = x + 1;
        ny = iUpperRow;
        break;
    case DIRECTION_DOWN_RIGHT:
        nx = x + 1;
        ny = iUpperRow + 1;
        break;
    case DIRECTION_DOWN:
        ny = y + 1;
        break;
    case DIRECTION_DOWN_LEFT:
        nx = x - 1;
        ny = iUpperRow + 1;
        break;
    case DIRECTION_UP_LEFT:
        nx = x - 1;
        ny = iUpperRow;
        break;
    default:
        break;
    }
    *x2 = nx;
    *y2 = ny;
    // The range test comes first, so the level is asked about real cells only.
    if (nx < 0 || nx >= BOARD_WIDTH || ny < 0 || ny >= BOARD_HEIGHT)
        return 0;
    return GetLevelDesign()->IsPlayable(nx, ny);
}

// Counts green cells rather than tiles: the flag stays with the cell when its letter falls.
// Half-green cells don't count.
int GameState::CountUsedLettersOnBoard()
{
    int n = 0;
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
            if (maiCellFlags[x][y] & CELL_FLAG_GREEN)
                n++;
    return n;
}

// Blockers and wildcards count too, as any nonzero code does. ResetBoard relies on this to tell
// when the board is full.
int GameState::CountLettersOnBoard()
{
    int n = 0;
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
            if (machLetter[x][y] != LETTER_EMPTY)
                n++;
    return n;
}

int GameState::CountBlockersOnBoard()
{
    int n = 0;
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
            if (machLetter[x][y] == LETTER_BLOCKER)
                n++;
    return n;
}

String GameState::GetCurrentWord()
{
    if (!mbWordCacheValid)
        RestoreWordCache();
    return mcCurrentWord;
}

String GameState::GetCurrentValidatedWord()
{
    if (!mbWordCacheValid)
        RestoreWordCache();
    return mcCurrentValidatedWord;
}

int GameState::IsCurrentWordValid()
{
    if (!mbWordCacheValid)
        RestoreWordCache();
    return mbCurrentWordValid;
}

// Reads the selected tiles in order into a string of tile codes, one per tile, so a QU tile adds a
// single 'Q'. Empty cells and coordinates off the board are skipped.
void GameState::RestoreWordCache()
{
    mbWordCacheValid = 1;
    // The extra char leaves room for the terminator after a full selection of 20 tiles.
    char acWord[MAX_SELECTED_TILES + 1];
    int n = 0;
    for (int i = 0; i < miSelectedCount && i < MAX_SELECTED_TILES; i++)
    {
        int x = maiSelectedX[i];
        int y = maiSelectedY[i];
        char c = (x >= 0 && x < BOARD_WIDTH && y >= 0 && y < BOARD_HEIGHT) ? machLetter[x][y] : 0;
        if (c != 0)
            acWord[n++] = c;
    }
    acWord[n] = 0;
    mcCurrentWord = acWord;
    mbCurrentWordValid = gptDictionary ? gptDictionary->IsValidWord(mcCurrentWord, 1) : 0;
    // A valid result can only have come from a dictionary, so the pointer needs no second test
    // here.
    if (mbCurrentWordValid)
        mcCurrentValidatedWord = gptDictionary->mcLastMatchedWord;
    else
        mcCurrentValidatedWord = mcCurrentWord;
}

void GameState::ClearCycleHighlighting()
{
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
            maiCellFlags[x][y] &= ~CELL_FLAG_CYCLE_HIGHLIGHT;
}
