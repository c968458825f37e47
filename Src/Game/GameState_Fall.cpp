/*
 * Moves tiles down into empty cells, refills columns from the top and turns some of the new tiles
 * into special ones. The board arrays change at once, while mafFallOffset and mafFallVelocity let
 * each tile appear to travel to its new cell. UpdateFallingLetters advances that motion every
 * frame and calls MakeLettersFall again as long as something moved, so blockers can drop out and
 * the gaps they leave are closed. AddRandomLetter is separate: it puts one motionless tile on the
 * board, and ResetBoard calls it repeatedly to fill a new level.
 */
#include "GameState.h"

#include "Dictionary.h"
#include "Language.h"
#include "LevelDesign.h"
#include "PL_GraphicsManager.h"
#include "PL_SoundManager.h"
#include "Utils.h"
#include "WindowGame.h"

// The height of one row in the units of mafFallOffset. An offset is measured from the tile's own
// cell: negative is above it, and exactly 0 means at rest.
#define CELL_PITCH 0.0766667f
#define MAX_SPECIAL_TILE_CANDIDATES 19
#define TUTORIAL_TIP_WORD_1002 2
#define TUTORIAL_TIP_WORD_1001 0
#define TUTORIAL_TIP_WORD_1003 10

// A blocker leaves the board from the bottom row or from above a hole.
static int IsDropOutCell(LevelDesign* ptLevel, int x, int y)
{
    // The bottom row is tested first, so the row below the board is never looked up.
    return y == BOARD_HEIGHT - 1 || !ptLevel->IsPlayable(x, y + 1);
}

// Works in three stages: blockers that are due drop out, columns are filled, and credits are spent
// on special tiles among the new ones. The order matters, since the cells freed by blockers are
// filled in the same call.
void GameState::MakeLettersFall()
{
    LevelDesign* ptLevel = GetLevelDesign();
    // A hint stores cell positions, which may hold other letters after this.
    mbHintFound = 0;
    int bBoardChanged = 0;

    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
        {
            // The bounce count starts between 4 and 6 when a cell is filled, so a falling blocker
            // stays until it has bounced down to 2. One that starts at 4 leaves after two bounces.
            // Blockers on cells the design marks as fixed never drop out.
            if (machLetter[x][y] != LETTER_BLOCKER || (ptLevel->masCell[x][y].miFlags & CELL_FLAG_FIXED) ||
                maiBouncesLeft[x][y] > 2 || !IsDropOutCell(ptLevel, x, y))
                continue;
            StartBlockerDropParticle(x, y);
            machLetter[x][y] = LETTER_EMPTY;
            bBoardChanged = 1;
            if (gptSoundManager)
                gptSoundManager->PlaySoundFromFile("Blocker_Fallout", 0.65f, 1, 0, 1.0f);
        }

    int aiCandidateX[MAX_SPECIAL_TILE_CANDIDATES];
    int aiCandidateY[MAX_SPECIAL_TILE_CANDIDATES];
    int iCandidates = 0;
    // Until this tip has been shown, and except on level 1, new tiles in row 4 are kept off the
    // list for special tiles.
    int bHoldBackRow4 = !mPlayerProfile.mabTutorialTipShown[TUTORIAL_TIP_WORD_1002] && miLevel != 1;

    for (int x = 0; x < BOARD_WIDTH; x++)
    {
        int iNewInColumn = 0;
        // Going from the bottom up closes a column in one pass. If row 8 is empty, it takes the
        // tile of row 7, which is then empty when the loop reaches it and takes the one from row
        // 6, until a new tile is made at the top.
        for (int y = BOARD_HEIGHT - 1; y >= 0; y--)
        {
            if (!ptLevel->IsPlayable(x, y) || machLetter[x][y] != LETTER_EMPTY)
                continue;
            bBoardChanged = 1;
            maiCellFlags[x][y] |= CELL_FLAG_REFILLED;
            // Positive velocity is downward. Starting from the speed of the cell below, less a
            // random 0.003 to 0.05, makes a column fall together but slightly spread out.
            float fBase = y <= BOARD_HEIGHT - 2 ? mafFallVelocity[x][y + 1] : 0.0001f;
            mafFallVelocity[x][y] = fBase - PL_Random(2, 30) / 600.0f;
            maiBouncesLeft[x][y] = PL_Random(4, 6);

            // The nearest tile above slides down, unless a hole or a lock is in the way.
            int m = -1;
            for (int k = y - 1; k >= 0; k--)
            {
                if (!ptLevel->IsPlayable(x, k) || (maiCellFlags[x][k] & CELL_FLAG_LOCK))
                    break;
                if (machLetter[x][k] != LETTER_EMPTY)
                {
                    m = k;
                    break;
                }
            }
            if (m >= 0)
            {
                // The tile belongs to its new cell at once but is drawn from its old place: a move
                // from row 5 to row 7 starts at about -0.153.
                mafFallOffset[x][y] = (m - y) * CELL_PITCH;
                machLetter[x][y] = machLetter[x][m];
                // The kind travels with the letter, while maiCellFlags stays with the cell.
                maiTileKind[x][y] = maiTileKind[x][m];
                machLetter[x][m] = LETTER_EMPTY;
                maiTileKind[x][m] = 0;
                continue;
            }

            // Only cells with a playable cell below become candidates. A blocker placed anywhere
            // else would be in a drop-out cell from the start.
            if (y <= BOARD_HEIGHT - 2 && ptLevel->IsPlayable(x, y + 1) &&
                iCandidates < MAX_SPECIAL_TILE_CANDIDATES)
            {
                aiCandidateX[iCandidates] = x;
                aiCandidateY[iCandidates] = y;
                iCandidates++;
            }
            machLetter[x][y] = gptDictionary ? gptDictionary->GetRandomLetter(x, 1) : 'E';
            maiTileKind[x][y] = TILE_KIND_FALLING | TILE_KIND_NEW;
            // Each further new tile in a column starts 1.1 rows higher relative to its own cell:
            // the first at about -0.174, the second at about -0.259.
            mafFallOffset[x][y] = -0.09f - (1.1f * iNewInColumn + 1.1f) * CELL_PITCH;
            iNewInColumn++;
            if (bHoldBackRow4 && y == 4 && iCandidates > 0)
                iCandidates--;
        }

        // New tiles keep a little gap above the tile they fall onto.
        for (int y = BOARD_HEIGHT - 2; y >= 0; y--)
        {
            if (!ptLevel->IsPlayable(x, y) || !ptLevel->IsPlayable(x, y + 1) ||
                !(maiTileKind[x][y] & TILE_KIND_NEW) || mafFallOffset[x][y + 1] >= 0.0f)
                continue;
            // Offsets are relative to each tile's own cell, so equal offsets would make the tiles
            // touch. With -0.20 below, a tile at -0.17 is raised to -0.22. Running upward lets
            // each correction carry on to the next tile.
            float fLimit = mafFallOffset[x][y + 1] - 0.02f;
            if (mafFallOffset[x][y] > fLimit)
                mafFallOffset[x][y] = fLimit;
        }
        for (int y = 0; y < BOARD_HEIGHT; y++)
            maiTileKind[x][y] &= ~TILE_KIND_NEW;
    }

    if (ptLevel->mbNewTilesAreCyclers)
    {
        // Cyclers get the candidates that the other credits don't claim. With 5 candidates, a
        // blocker credit of 1.3 and a wildcard credit of 1.0, this gives 3.01, enough for three
        // cyclers. The extra 0.01 keeps rounding from costing the last one.
        float fCredit =
            iCandidates + 0.01f - (int)mfBlockerCredit - (int)mfWildcardCredit - (int)mfSuperWildcardCredit;
        mfCyclerCredit = fCredit > 0.0f ? fCredit : 0.0f;
    }

    int abUsed[MAX_SPECIAL_TILE_CANDIDATES] = {0};
    int iUsed = 0;
    int bSuperWildcardPlaced = 0;
    while (iUsed < iCandidates)
    {
        int iPick = PL_Random(0, iCandidates - 1);
        for (int iTry = 0; abUsed[iPick] && iTry < 1000; iTry++)
            iPick = PL_Random(0, iCandidates - 1);
        // Random picking can miss the free candidates a thousand times, and then placement simply
        // ends for this call.
        if (abUsed[iPick])
            break;
        int x = aiCandidateX[iPick];
        int y = aiCandidateY[iPick];

        // The order of these tests is the priority when several credits are due, and each tile
        // placed costs 1.0. If the picked column allows none of the kinds in credit, the loop
        // ends, even if other candidates remain.
        if (mfBlockerCredit >= 1.0f && ptLevel->IsLetterAllowed(LETTER_BLOCKER, x))
        {
            machLetter[x][y] = LETTER_BLOCKER;
            mfBlockerCredit -= 1.0f;
        }
        else if (mfWildcardCredit >= 1.0f && ptLevel->IsLetterAllowed(LETTER_WILDCARD, x))
        {
            machLetter[x][y] = LETTER_WILDCARD;
            mfWildcardCredit -= 1.0f;
        }
        else if (mfSuperWildcardCredit >= 1.0f && ptLevel->IsLetterAllowed(LETTER_SUPER_WILDCARD, x))
        {
            int iSuperWildcards = 0;
            for (int cx = 0; cx < BOARD_WIDTH; cx++)
                for (int cy = 0; cy < BOARD_HEIGHT; cy++)
                    iSuperWildcards += machLetter[cx][cy] == LETTER_SUPER_WILDCARD;
            // With two super wildcards already on the board, the tile becomes an ordinary
            // wildcard. The credit is spent either way.
            if (iSuperWildcards >= 2)
            {
                machLetter[x][y] = LETTER_WILDCARD;
                mbSuperWildcardRefused = 1;
            }
            else
            {
                machLetter[x][y] = LETTER_SUPER_WILDCARD;
                bSuperWildcardPlaced = 1;
            }
            mfSuperWildcardCredit -= 1.0f;
        }
        else if (mfCyclerCredit >= 1.0f && ptLevel->IsLetterAllowed('#', x))
        {
            maiTileKind[x][y] |= TILE_KIND_CYCLER;
            machLetter[x][y] = 'A' - 1;
            mfCyclerCredit -= 1.0f;
        }
        else if (mfCopycatCredit >= 1.0f && ptLevel->IsLetterAllowed('(', x))
        {
            maiTileKind[x][y] |= TILE_KIND_COPYCAT;
            machLetter[x][y] = mchCopycatLetter;
            mfCopycatCredit -= 1.0f;
        }
        else
            break;
        abUsed[iPick] = 1;
        iUsed++;
    }

    if (bSuperWildcardPlaced)
        SparkleLastWord();

    // The tiles under a selection the player is building may have moved: the
    // word shown and checked must be read from the board again.
    if (bBoardChanged)
        mbWordCacheValid = 0;

    // Unspent wildcard credit carries over for at most one tile: 2.4 is cut to 1.01. Cycler and
    // copycat credits don't carry over at all.
    if (mfWildcardCredit > 1.01f)
        mfWildcardCredit = 1.01f;
    if (mfSuperWildcardCredit > 1.01f)
        mfSuperWildcardCredit = 1.01f;
    mfCyclerCredit = 0.0f;
    mfCopycatCredit = 0.0f;

    if (gptWindowGame)
    {
        // Update stops the level clock while this flag is set, so time waits for blockers in a
        // drop-out cell but not for ordinary falling letters.
        int bDropping = 0;
        for (int x = 0; x < BOARD_WIDTH; x++)
            for (int y = 0; y < BOARD_HEIGHT; y++)
                if (machLetter[x][y] == LETTER_BLOCKER && IsDropOutCell(ptLevel, x, y))
                    bDropping = 1;
        gptWindowGame->mbLettersFalling = bDropping;
    }
}

void GameState::UpdateFallingLetters(int frameMs)
{
    LevelDesign* ptLevel = GetLevelDesign();
    // A step is at most 50 ms, so a slow frame slows the fall instead of making tiles jump.
    float dt = (frameMs < 50 ? frameMs : 50) / 1000.0f;
    int bMoved = 0;
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = BOARD_HEIGHT - 1; y >= 0; y--)
        {
            if (!ptLevel->IsPlayable(x, y) || mafFallOffset[x][y] == 0.0f)
                continue;
            bMoved = 1;
            if (gptGraphicsManager)
                miLastFallFrame = gptGraphicsManager->GetFrameCtr();
            mafFallVelocity[x][y] += 1.6666666f * dt;
            mafFallOffset[x][y] += mafFallVelocity[x][y] * dt;
            if (mafFallOffset[x][y] >= 0.0f)
            {
                if (maiBouncesLeft[x][y] > 0)
                {
                    maiBouncesLeft[x][y]--;
                    // Just above the cell rather than 0, because an offset of 0 would count as at
                    // rest and end the bouncing. A landing at speed 0.5 leaves upward at 0.185.
                    mafFallOffset[x][y] = -0.0000833333f;
                    mafFallVelocity[x][y] = -0.37f * mafFallVelocity[x][y];
                }
                else
                {
                    mafFallVelocity[x][y] = 0.0f;
                    mafFallOffset[x][y] = 0.0f;
                    maiTileKind[x][y] &= ~TILE_KIND_FALLING;
                }
            }
        }
    // The frame in which the last tile lands still counts as movement, so the flag is cleared on
    // the first frame after it.
    if (bMoved)
        MakeLettersFall();
    else if (gptWindowGame)
        gptWindowGame->mbLettersFalling = 0;
}

// Tries random cells until one is playable and empty, then fills it. After 5000 tries it gives up
// without placing anything, so callers must check the result on the board. Only the letter is
// written, not the kind or the flags.
void GameState::AddRandomLetter()
{
    LevelDesign* ptLevel = GetLevelDesign();
    for (int i = 1; i <= 5000; i++)
    {
        int x = PL_Random(0, BOARD_WIDTH - 1);
        int y = PL_Random(0, BOARD_HEIGHT - 1);
        char chCode = gptDictionary ? gptDictionary->GetRandomLetter(x, 1) : 'E';
        // From try 3001 on, three tries in four use a fixed letter: 3001 takes J, 3002 takes Z,
        // 3003 keeps the random letter and 3004 takes QU. This lets a cell that can't hold a
        // blocker be filled even if the dictionary keeps offering blockers.
        if (i >= 3001 && i % 4 != 3)
            chCode = i % 4 == 0 ? LETTER_QU : i % 4 == 1 ? 'J' : 'Z';

        // This applies to random blockers. One that the design itself asks for is put in below and
        // may stand in such a cell.
        if (chCode == LETTER_BLOCKER && IsDropOutCell(ptLevel, x, y))
            continue;
        if (!ptLevel->IsPlayable(x, y) || machLetter[x][y] != LETTER_EMPTY)
            continue;

        char chDesigned = ptLevel->masCell[x][y].mchLetter;
        // The design's letter replaces the random one while a level is being set up and, at other
        // times, on fixed cells.
        if ((mbResettingBoard || (ptLevel->masCell[x][y].miFlags & CELL_FLAG_FIXED)) && chDesigned > 0)
        {
            int bKeepGenerated = 0;
            if (miLevel == 1 && mPlayerProfile.miHighestLevelCompleted > 0 &&
                mPlayerProfile.mabTutorialTipShown[TUTORIAL_TIP_WORD_1001] &&
                mPlayerProfile.mabTutorialTipShown[TUTORIAL_TIP_WORD_1002])
                bKeepGenerated = 1;
            // Once level 2 has been completed and its tip shown, its letters become random, but
            // its designed blockers stay.
            if (miLevel == 2 && mPlayerProfile.miHighestLevelCompleted > 1 &&
                mPlayerProfile.mabTutorialTipShown[TUTORIAL_TIP_WORD_1003] && chDesigned != LETTER_BLOCKER)
                bKeepGenerated = 1;
            if (miLevel == 32 && !String(GetString(LANG_LANGUAGE_NAME)).equalsIgnoreCase(String("English")))
                bKeepGenerated = 1;
            if (!bKeepGenerated)
                chCode = chDesigned;
        }
        machLetter[x][y] = chCode;
        return;
    }
}
