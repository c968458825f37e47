/*
 * Shuffles the letters of the board and searches it for a word to offer as a hint. ScrambleLetters
 * works on a snapshot: it gives every movable tile a destination of its own, clears the sources,
 * writes the tiles back with their origin cells, then charges the meter and the word count.
 * FindHintWord takes random walks over the live board and keeps the best path in the hint fields.
 * A scramble clears mbHintFound because a stored path would point at cells whose letters have
 * moved, so the search must run again afterwards.
 */
#include "GameState.h"

#include "Dictionary.h"
#include "LevelDesign.h"
#include "PL_OS.h"
#include "Utils.h"
#include "WindowGame.h"

#define MAX_HINT_WALKS 2500
#define MAX_HINT_SEARCH_MS 119
#define MAX_HINT_WALK_TILES 10

// A designed special tile that has never been refilled stays where the design put it.
static int IsDesignedSpecialInPlace(GameState* ptGame, LevelDesign* ptLevel, int x, int y)
{
    char c = ptGame->machLetter[x][y];
    if (c != LETTER_BLOCKER && c != LETTER_SUPER_WILDCARD && c != LETTER_WILDCARD)
        return 0;
    return c == ptLevel->masCell[x][y].mchLetter && !(ptGame->maiCellFlags[x][y] & CELL_FLAG_REFILLED);
}

void GameState::ScrambleLetters(int addBlocker)
{
    LevelDesign* ptLevel = GetLevelDesign();
    // Taken before miWordsAtLastScramble is overwritten, since the hint delay at the end depends
    // on it. Load sets that field to -99, so with 0 words on the level the difference is 99 and
    // the first scramble after a load forces no hint.
    int iWordsSinceLastScramble = miWordsThisLevel - miWordsAtLastScramble;
    miScramblesThisLevel++;
    mbHintFound = 0;
    miWordsAtLastScramble = miWordsThisLevel;
    miSelectedCount = 0;
    mbWordCacheValid = 0;

    if (addBlocker && CountBlockersOnBoard() < ptLevel->miMaxBlockers)
    {
        // The blocker is placed before the snapshot, so the shuffle sees it. Rows stop at
        // BOARD_HEIGHT - 2 because the test reads y + 1. If 500 random cells all fail the test, no
        // blocker is added.
        for (int iTry = 0; iTry < 500; iTry++)
        {
            int x = PL_Random(0, BOARD_WIDTH - 1);
            int y = PL_Random(0, BOARD_HEIGHT - 2);
            char c = machLetter[x][y];
            if ((maiCellFlags[x][y] & (CELL_FLAG_LOCK | CELL_FLAG_FIXED)) || c == LETTER_EMPTY ||
                machLetter[x][y + 1] == LETTER_EMPTY || c == LETTER_BLOCKER || c == LETTER_SUPER_WILDCARD ||
                (maiTileKind[x][y] & (TILE_KIND_CYCLER | TILE_KIND_COPYCAT)))
                continue;
            machLetter[x][y] = LETTER_BLOCKER;
            break;
        }
    }

    char achCode[BOARD_WIDTH][BOARD_HEIGHT];
    int aiKind[BOARD_WIDTH][BOARD_HEIGHT];
    int abMovable[BOARD_WIDTH][BOARD_HEIGHT];
    int abTaken[BOARD_WIDTH][BOARD_HEIGHT];
    int aiDestX[BOARD_WIDTH][BOARD_HEIGHT];
    int aiDestY[BOARD_WIDTH][BOARD_HEIGHT];
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
        {
            achCode[x][y] = machLetter[x][y];
            aiKind[x][y] = maiTileKind[x][y];
            // Movable cells are both the sources and the only permitted destinations, so there are
            // as many places as tiles. Other cells keep their content.
            abMovable[x][y] = !(maiCellFlags[x][y] & (CELL_FLAG_LOCK | CELL_FLAG_FIXED)) &&
                              machLetter[x][y] != LETTER_EMPTY &&
                              !IsDesignedSpecialInPlace(this, ptLevel, x, y);
            abTaken[x][y] = 0;
            aiDestX[x][y] = -1;
            aiDestY[x][y] = -1;
        }

    // Short of words or time, blockers should land where they do no harm.
    int iThreshold = 50;
    // The threshold is roughly the percentage of non-green cells a blocker turns down: 100 with 5
    // words left, 75 with 6 to 11, 50 from 12 on.
    if ((miGameMode == GAME_MODE_WORDS_REMAINING && miWordsRemaining <= 5) ||
        (miGameMode == GAME_MODE_TIMED && mfMeter < 0.15f))
        iThreshold = 100;
    else if ((miGameMode == GAME_MODE_WORDS_REMAINING && miWordsRemaining <= 11) ||
             (miGameMode == GAME_MODE_TIMED && mfMeter < 0.3f))
        iThreshold = 75;

    // Blockers choose in pass 0, while no letter has taken a cell yet; the letters share what is
    // left in pass 1.
    for (int iPass = 0; iPass < 2; iPass++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
            for (int x = 0; x < BOARD_WIDTH; x++)
            {
                if (!abMovable[x][y] || (achCode[x][y] == LETTER_BLOCKER) != (iPass == 0))
                    continue;
                for (int iTry = 0; iTry < 1500; iTry++)
                {
                    int dx = PL_Random(0, BOARD_WIDTH - 1);
                    int dy = PL_Random(0, iPass == 0 ? BOARD_HEIGHT - 2 : BOARD_HEIGHT - 1);
                    if ((dx == x && dy == y) || abTaken[dx][dy] || !abMovable[dx][dy])
                        continue;
                    if (iPass == 0)
                    {
                        if (!abMovable[dx][dy + 1])
                            continue;
                        // The preference for green cells ends after 299 tries, so a board with few
                        // of them still leaves 1201 tries in which colour no longer matters.
                        if (!(maiCellFlags[dx][dy] & CELL_FLAG_GREEN) && iTry < 299 &&
                            PL_Random(0, 100) < iThreshold)
                            continue;
                    }
                    abTaken[dx][dy] = 1;
                    aiDestX[x][y] = dx;
                    aiDestY[x][y] = dy;
                    break;
                }
                if (aiDestX[x][y] >= 0)
                    continue;
                // No destination found: the tile keeps its cell, and when another
                // tile has taken that already, it takes the first free one, so
                // that no tile is lost or doubled.
                int fx = -1;
                int fy = -1;
                if (!abTaken[x][y])
                {
                    fx = x;
                    fy = y;
                }
                // This always finds a cell: each tile placed so far took exactly one movable cell,
                // so one is left for this tile. k runs column by column; if BOARD_HEIGHT were 8, k
                // = 10 would be column 1, row 2.
                for (int k = 0; fx < 0 && k < BOARD_WIDTH * BOARD_HEIGHT; k++)
                    if (abMovable[k / BOARD_HEIGHT][k % BOARD_HEIGHT] &&
                        !abTaken[k / BOARD_HEIGHT][k % BOARD_HEIGHT])
                    {
                        fx = k / BOARD_HEIGHT;
                        fy = k % BOARD_HEIGHT;
                    }
                if (fx >= 0)
                {
                    abTaken[fx][fy] = 1;
                    aiDestX[x][y] = fx;
                    aiDestY[x][y] = fy;
                }
            }

    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
        {
            // -2 means no origin yet. Moved tiles record their source and unmoved ones their own
            // cell, so only empty cells keep it.
            maiOriginCell[x][y][0] = -2;
            maiOriginCell[x][y][1] = -2;
        }
    // Cells that give a tile away and receive none end up empty, so clear the
    // sources first and then write every moved tile.
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
            if (aiDestX[x][y] >= 0)
            {
                machLetter[x][y] = LETTER_EMPTY;
                maiTileKind[x][y] = 0;
            }
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
            if (aiDestX[x][y] >= 0)
            {
                int dx = aiDestX[x][y];
                int dy = aiDestY[x][y];
                machLetter[dx][dy] = achCode[x][y];
                maiTileKind[dx][dy] = aiKind[x][y];
                maiOriginCell[dx][dy][0] = x;
                maiOriginCell[dx][dy][1] = y;
            }
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
            if (machLetter[x][y] != LETTER_EMPTY && maiOriginCell[x][y][0] == -2)
            {
                maiOriginCell[x][y][0] = x;
                maiOriginCell[x][y][1] = y;
            }

    int iNow = PL_TickCount();
    miLastScrambleTickCount = iNow;

    if (mfMeter >= 0.02f)
    {
        // The charge stops at a floor of 0.02: a meter of 0.06 drops to 0.01 and is raised again.
        // The word count is charged too, whatever the mode, but stops at 1, so a scramble cannot
        // use up the last word.
        mfMeter -= 0.05f;
        if (mfMeter < 0.02f)
            mfMeter = 0.02f;
    }
    if (miWordsRemaining > 1)
        miWordsRemaining--;

    if (gptWindowGame)
    {
        gptWindowGame->CheckHideSubmitButton();
        // A second scramble with no word in between brings the hint after 2500 ticks, with one
        // word after 6000. With two or more the timer keeps its value.
        if (iWordsSinceLastScramble == 0)
            gptWindowGame->miForcedHintTickCount = iNow + 2500;
        else if (iWordsSinceLastScramble == 1)
            gptWindowGame->miForcedHintTickCount = iNow + 6000;
    }
}

int GameState::FindHintWord()
{
    mbHintFound = 0;
    if (!gptDictionary)
        return 0;
    int iBestValue = -1;
    int iStart = PL_TickCount();
    int aiPathX[MAX_HINT_WALK_TILES];
    int aiPathY[MAX_HINT_WALK_TILES];
    char acWord[MAX_HINT_WALK_TILES + 1];

    // A rejected start cell counts as a walk too. The clock is read before each walk, so the
    // search ends after 2500 walks or soon after 119 ms, whichever comes first.
    for (int iWalk = 0; iWalk < MAX_HINT_WALKS && PL_TickCount() - iStart <= MAX_HINT_SEARCH_MS; iWalk++)
    {
        int x = PL_Random(0, BOARD_WIDTH - 1);
        int y = PL_Random(0, BOARD_HEIGHT - 1);
        char c = machLetter[x][y];
        if (c == LETTER_EMPTY || c == LETTER_BLOCKER || (maiCellFlags[x][y] & CELL_FLAG_LOCK))
            continue;
        int n = 0;
        int iFresh = 0;
        aiPathX[n] = x;
        aiPathY[n] = y;
        acWord[n++] = c;
        if (!(maiCellFlags[x][y] & CELL_FLAG_GREEN))
            iFresh++;

        while (n < MAX_HINT_WALK_TILES)
        {
            int d = PL_Random(0, 5);
            int nx, ny;
            if (!GetAdjacentTile(x, y, d, &nx, &ny) && !GetAdjacentTile(x, y, (d + 1) % 6, &nx, &ny))
                break;
            char nc = machLetter[nx][ny];
            // An empty cell (a fall in progress) would cut the word short.
            if ((maiCellFlags[nx][ny] & CELL_FLAG_LOCK) || nc == LETTER_BLOCKER || nc == LETTER_EMPTY)
                break;
            int bOnPath = 0;
            for (int i = 0; i < n; i++)
                if (aiPathX[i] == nx && aiPathY[i] == ny)
                    bOnPath = 1;
            if (bOnPath)
                break;
            x = nx;
            y = ny;
            aiPathX[n] = x;
            aiPathY[n] = y;
            acWord[n++] = nc;
            if (!(maiCellFlags[x][y] & CELL_FLAG_GREEN))
                iFresh++;

            // Every prefix of three or more tiles is tested as the walk grows, so one walk can
            // yield several candidates.
            if (n < 3)
                continue;
            acWord[n] = 0;
            if (!gptDictionary->IsValidWord(acWord, 1))
                continue;
            // IsValidWord leaves the rating in miLastMatchedRating, so it is read right after the
            // call. Four tiles, two of them not green, at rating 3 give (2 * 50 + 4 * 30) * 3 =
            // 660. Ratings of 1 or less give -999, which stays below the starting best of -1 even
            // after the length adjustments, so such words are never offered.
            int iRating = gptDictionary->miLastMatchedRating;
            int iValue = iRating <= 1 ? -999 : (iFresh * 50 + n * 30) * iRating;
            if (n == 3)
                iValue >>= 1;
            else if (n >= 5)
                iValue += 20;
            if (iValue > iBestValue)
            {
                iBestValue = iValue;
                mbHintFound = 1;
                miHintLength = n;
                for (int i = 0; i < n; i++)
                {
                    maiHintX[i] = aiPathX[i];
                    maiHintY[i] = aiPathY[i];
                }
            }
        }
    }
    return mbHintFound;
}
