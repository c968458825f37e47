/*
 * Plays the selected tiles as a word: it checks and scores them, updates counters and credits,
 * changes the board and starts sounds and effects. SubmitWord drives this, taking the points from
 * GetCurrentWordScore, and both measure a word in letters rather than tiles. The order of steps
 * matters: whatever reads the selection or its letters runs before the tiles are emptied and the
 * selection is cleared. Cyclers and copycats change after the fall, and the test for a solved
 * level follows once the board has settled.
 */
#include "GameState.h"

#include <string.h>

#include "LevelDesign.h"
#include "PL_OS.h"
#include "PL_SoundManager.h"
#include "WindowGame.h"

// Any code not listed, a wildcard included, counts as one letter. THINK laid as LETTER_TH,
// LETTER_IN and K is three tiles but five letters.
int GetTileLetterCount(char code)
{
    switch (code)
    {
    case LETTER_QU:
    case LETTER_AN:
    case LETTER_CH:
    case LETTER_ER:
    case LETTER_IN:
    case LETTER_LE:
    case LETTER_RA:
    case LETTER_ST:
    case LETTER_TH:
        return 2;
    default:
        return 1;
    }
}

static void PlaySound(String name, float volume)
{
    // Without a sound manager the game stays silent instead of failing.
    if (gptSoundManager)
        gptSoundManager->PlaySoundFromFile(name, volume, 1, 0, 1.0f);
}

int GameState::GetScoreModifier()
{
    if (miDifficulty == DIFFICULTY_EASY)
        return 1;
    if (miDifficulty == DIFFICULTY_MEDIUM)
        return 2;
    return 4;
}

// Letters in the selected word, the two-letter tiles counted twice.
static int CountSelectedLetters(GameState* ptGame)
{
    int n = 0;
    // The second bound keeps the reads inside the selection arrays, whatever the count says.
    for (int i = 0; i < ptGame->miSelectedCount && i < MAX_SELECTED_TILES; i++)
        n += GetTileLetterCount(ptGame->machLetter[ptGame->maiSelectedX[i]][ptGame->maiSelectedY[i]]);
    return n;
}

// Three letters earn 5 * (miLevel + 1), and each further letter doubles that. At level 1 on
// medium, five letters give 10, doubled twice to 40, then times 2 for 80. An invalid selection or
// fewer than three letters scores 0.
int GameState::GetCurrentWordScore()
{
    if (!IsCurrentWordValid())
        return 0;
    int n = CountSelectedLetters(this);
    int iBase = n > 2 ? 5 * (miLevel + 1) : 0;
    for (int i = 3; i < n; i++)
        iBase *= 2;
    return iBase * GetScoreModifier();
}

// Returns early, leaving the selection as it was, when a tutorial tip or the word check refuses
// the word. Past those checks the word counts, and the method runs to its end.
void GameState::SubmitWord()
{
    int bHelpVisible = gptWindowGame && gptWindowGame->IsHelpTextVisible();
    if (bHelpVisible)
    {
        int iHelpId = gptWindowGame->miHelpTextId;
        // Under these tips the word asked for has four tiles, so another length is ignored without
        // even the error sound. The test counts tiles, not letters.
        if ((iHelpId >= 0 && iHelpId <= 3) || iHelpId == 10)
            if (miSelectedCount != 4)
                return;
    }
    if (!IsCurrentWordValid())
    {
        PlaySound("Error", 0.85f);
        return;
    }

    LevelDesign* ptLevel = GetLevelDesign();
    // The spelling the cache took from the word list when it checked this
    // selection: the list's last match may since belong to a hint search or
    // another lookup. A tutorial word's spelling is "".
    String cWord = mcCurrentValidatedWord;
    const char* pWord = cWord.GetPtr();
    int iWordLength = cWord.length();
    int n = CountSelectedLetters(this);
    int iNow = PL_TickCount();

    // Kept now because the selection count is set to 0 further down, while the popups and copycats
    // still need the last cell.
    int iLastX = maiSelectedX[miSelectedCount - 1];
    int iLastY = maiSelectedY[miSelectedCount - 1];
    mchCopycatLetter = machLetter[iLastX][iLastY];
    // With a spelling at hand its final letter wins over the tile code, so a wildcard or
    // two-letter tile in last place hands copycats a plain letter.
    if (iWordLength > 0)
        mchCopycatLetter = pWord[iWordLength - 1];

    mcLastSubmittedWord = cWord;
    // Must run before the board changes, since the score is counted from the letters still lying
    // in the selected cells.
    int iScore = GetCurrentWordScore();
    miWordsThisLevel++;
    miWordsThisGame++;

    if (iWordLength > 0 && mPlayerProfile.miHighestLevelCompleted > 2)
    {
        int bAscending = 1;
        // Strictly ascending: a repeated letter breaks the run just as a lower one does.
        for (int i = 1; i < iWordLength; i++)
            if (pWord[i] <= pWord[i - 1])
                bAscending = 0;
        if (bAscending)
            mfCyclerCredit += 1.0f;
    }
    // Every pair of equal neighbours pays, so "balloon" earns two credits.
    if (mPlayerProfile.miHighestLevelCompleted > 3)
        for (int i = 1; i < iWordLength; i++)
            if (pWord[i] == pWord[i - 1])
                mfCopycatCredit += 1.0f;

    int iThreshold = miGameMode == GAME_MODE_TIMED ? 5 : 6;
    int iBonus = 0;
    // A word below the threshold uses up one of the remaining words. At the threshold it is free
    // and earns one bonus letter, plus one for each letter beyond: eight letters against a
    // threshold of 6 give 3.
    if (n < iThreshold)
        miWordsRemaining--;
    else
        iBonus = n - iThreshold + 1;

    int iBonusCap = miGameMode == GAME_MODE_TIMED ? 40 : 20;
    // Passing the cap stores 99 and cancels this word's bonus. As 99 is itself above both caps,
    // later words end up here too and earn no bonus. With 19 held and a cap of 20, a bonus of 3
    // leads here.
    if (miBonusLetterCount + iBonus > iBonusCap)
    {
        miBonusLetterCount = 99;
        iBonus = 0;
    }
    if (gptWindowGame)
        gptWindowGame->miForcedHintTickCount = 0;
    miBonusLetterCount += iBonus;

    // Long words pay for wildcards; short ones build up blockers, fewer the
    // more the board already holds.
    float b = mfBlockerCredit;
    float fIncrease = 0.0f;
    if (n >= 7)
    {
        b = 0.0f;
        mfSuperWildcardCredit += 1.0f;
    }
    else if (n == 6)
    {
        b = 0.0f;
        mfWildcardCredit += 1.0f;
    }
    else if (n == 5)
    {
        // Five letters work off a third of a credit, never below zero, and leave it under 1.0.
        b = b - 0.334f > 0.0f ? b - 0.334f : 0.0f;
        if (b > 0.99f)
            b = 0.99f;
        mfWildcardCredit += 1.0f;
    }
    else if (n == 4 || n == 3)
    {
        if (ptLevel->mbShortWordsAddBlockers)
            fIncrease = n == 4 ? 0.501f : 1.5f;
        else if (n == 4)
        {
            if (b > 0.99f)
                b = 0.99f;
        }
        else
        {
            // Three-letter words cost more as levels rise, up to level 40. Timed games stay at the
            // lowest rate.
            if (miGameMode == GAME_MODE_TIMED || miLevel < 7)
                fIncrease = 0.401f;
            else if (miLevel <= 15)
                fIncrease = 0.501f;
            else if (miLevel <= 30)
                fIncrease = 0.601f;
            else if (miLevel <= 40)
                fIncrease = 0.651f;
            else
                fIncrease = 0.0f;
            // Leaves room for the increase, so the sum cannot pass 1.99. At level 10 the old
            // credit is cut to 1.489 before 0.501 is added.
            if (b > 1.99f - fIncrease)
                b = 1.99f - fIncrease;
        }
        // Tests the credit from before this word. If it has reached 1.0 on a board already at its
        // blocker limit, it is dropped rather than carried on.
        if (n == 3 && b >= 1.0f && CountBlockersOnBoard() >= ptLevel->miMaxBlockers)
        {
            fIncrease = 0.0f;
            b = 0.0f;
        }
    }
    if (fIncrease > 0.0f)
    {
        int iBlockers = CountBlockersOnBoard();
        // The limits run from high to low so that the first match is the strongest cut. With six
        // blockers 0.401 shrinks to about 0.281.
        if (iBlockers > 9)
            fIncrease *= 0.5f;
        else if (iBlockers > 7)
            fIncrease *= 0.6f;
        else if (iBlockers > 5)
            fIncrease *= 0.7f;
        else if (iBlockers > 3)
            fIncrease *= 0.85f;
        b += fIncrease;
    }
    // Until a first level is completed no credit of these three kinds survives a word.
    if (mPlayerProfile.miHighestLevelCompleted < 1)
    {
        b = 0.0f;
        mfSuperWildcardCredit = 0.0f;
        mfWildcardCredit = 0.0f;
    }
    mfBlockerCredit = b;

    miScoreChangeTickCount = iNow;
    miScore += iScore;

    if (iWordLength > 0)
    {
        // Equal length also replaces the record, so the latest of several longest words is kept.
        if (iWordLength >= mcLongestWordThisLevel.length())
            mcLongestWordThisLevel = cWord;
        if (iWordLength >= mcLongestWordThisGame.length())
            mcLongestWordThisGame = cWord;
        if (iWordLength >= mPlayerProfile.mcLongestWord.length())
            mPlayerProfile.mcLongestWord = cWord;
        mPlayerProfile.miTotalWords++;
        mPlayerProfile.miTotalLetters += iWordLength;
        if (iWordLength < 5)
            mPlayerProfile.miLongWordStreak = 0;
        else
        {
            mPlayerProfile.miLongWordStreak++;
            if (mPlayerProfile.miLongWordStreak > mPlayerProfile.miBestLongWordStreak)
                mPlayerProfile.miBestLongWordStreak = mPlayerProfile.miLongWordStreak;
        }
    }

    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
            maiCellFlags[x][y] &= ~CELL_FLAG_IN_LAST_WORD;

    String cValidated = mcCurrentValidatedWord;
    for (int i = 0; i < miSelectedCount && i < MAX_SELECTED_TILES; i++)
    {
        int x = maiSelectedX[i];
        int y = maiSelectedY[i];
        char chCode = machLetter[x][y];
        if ((chCode == LETTER_WILDCARD || chCode == LETTER_SUPER_WILDCARD) && i < cValidated.length())
            chCode = cValidated[i];
        StartLetterParticle(x, y, chCode);

        // A reversible cell flips between green and not green on every use. On a two-step level
        // the first use makes a cell half green and the second green; after that it stays green.
        int& iFlags = maiCellFlags[x][y];
        if (iFlags & CELL_FLAG_REVERSIBLE)
            iFlags ^= CELL_FLAG_GREEN;
        else if (!ptLevel->mbTwoStepGreen)
            iFlags |= CELL_FLAG_GREEN;
        else if (iFlags & CELL_FLAG_HALF_GREEN)
            iFlags = (iFlags & ~CELL_FLAG_HALF_GREEN) | CELL_FLAG_GREEN;
        else if (!(iFlags & CELL_FLAG_GREEN))
            iFlags |= CELL_FLAG_HALF_GREEN;
        iFlags |= CELL_FLAG_IN_LAST_WORD;

        // Fixed cells and super wildcards keep their letter for further words. The others become
        // holes for MakeLettersFall to deal with.
        if (!(ptLevel->masCell[x][y].miFlags & CELL_FLAG_FIXED) && machLetter[x][y] != LETTER_SUPER_WILDCARD)
            machLetter[x][y] = LETTER_EMPTY;

        for (int d = 0; d < 6; d++)
        {
            int nx, ny;
            if (GetAdjacentTile(x, y, d, &nx, &ny) && (maiCellFlags[nx][ny] & CELL_FLAG_LOCK))
            {
                maiCellFlags[nx][ny] &= ~CELL_FLAG_LOCK;
                maiCellEffectTickCount[nx][ny] = iNow;
                machCellEffectLetter[nx][ny] = '^';
            }
        }
    }

    MakeLettersFall();

    StartScorePopups(iLastX, iLastY, iScore, iBonus);

    if (miGameMode == GAME_MODE_WORDS_REMAINING)
    {
        // The count rises at once while the pending delta drops by the same amount, so their sum
        // is unchanged here.
        miWordsRemaining += iBonus;
        miPendingWordsDelta -= iBonus;
    }
    else if (iBonus > 0)
    {
        float fSeconds =
            ptLevel->miSecondsAllowed * mafDifficultyModifierForTime[GetDifficultyRow(miDifficulty)];
        // A bonus letter is worth four seconds as a share of the level's time: two of them in 160
        // seconds add 0.05. Zero time adds nothing and avoids the division.
        float fDelta = fSeconds > 0.0f ? 4.0f * iBonus / fSeconds : 0.0f;
        // Clamped before use, so the meter stops at full and the pending delta matches what was
        // really added.
        if (mfMeter + fDelta > 1.0f)
            fDelta = 1.0f - mfMeter;
        mfMeter += fDelta;
        mfPendingMeterDelta -= fDelta;
    }

    miLastActionTickCount = iNow;
    miSelectedCount = 0;
    mbHintFound = 0;
    // The cached result described the selection just cleared.
    mbWordCacheValid = 0;

    // First point every cell at itself; the copycats below then overwrite their own entry, which
    // the reverse order would undo.
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
        {
            maiOriginCell[x][y][0] = x;
            maiOriginCell[x][y][1] = y;
        }

    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
        {
            if (maiTileKind[x][y] & TILE_KIND_CYCLER)
            {
                char c = machLetter[x][y];
                maiCellEffectTickCount[x][y] = iNow;
                machCellEffectLetter[x][y] = c;
                // Codes from '@' to 'Y' step up by one, except that 'P' goes to LETTER_QU.
                // Anything else, 'Z' included, restarts at 'A'.
                if (c == 'P')
                    c = LETTER_QU;
                else if (c >= '@' && c < 'Z')
                    c = (char)(c + 1);
                else
                    c = 'A';
                machLetter[x][y] = c;
            }
            else if (maiTileKind[x][y] & TILE_KIND_COPYCAT)
            {
                maiOriginCell[x][y][0] = iLastX;
                maiOriginCell[x][y][1] = iLastY;
                miLastCopycatTickCount = iNow;
                // Saves the old letter for the effect before it is overwritten.
                machCellEffectLetter[x][y] = machLetter[x][y];
                machLetter[x][y] = mchCopycatLetter;
            }
        }

    if (gptWindowGame)
        gptWindowGame->CheckHideSubmitButton();

    if (CountUsedLettersOnBoard() >= ptLevel->miNumPlayableCells)
    {
        PlaySound("Level_Up_Quick", 1.0f);
        CelebrateSolvedLevel();
        if (gptWindowGame)
        {
            gptWindowGame->miState = WINDOW_GAME_STATE_PUZZLE_SOLVED;
            gptWindowGame->miStateStartTickCount = iNow;
            gptWindowGame->miStateAdvanceTickCount = iNow + 1100;
        }
    }

    char acSound[] = "Word_03";
    // Replaces the final digit, held between 3 and 6: a nine-letter word plays "Word_06".
    acSound[6] = (char)('0' + (n < 3 ? 3 : n > 6 ? 6 : n));
    PlaySound(acSound, 1.0f);
}
