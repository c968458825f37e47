/*
 * Draws random letters for the board, weighted by a table and corrected by what already lies
 * there. ResetLetterFrequencies turns the weights into running sums and must run before the first
 * draw, because the reweighting uses its totals and vowel ratio. Each draw recomputes the sums
 * from the board, picks a number below the total and takes the first row whose sum exceeds it. The
 * level's letter rules and the recent run of vowels or consonants can reject a pick, which leads
 * to another try.
 */
#include "Dictionary.h"

#include <stddef.h>

#include "GameConstants.h"
#include "GameState.h"
#include "LevelDesign.h"
#include "PL_OS.h"
#include "Utils.h"

#define MAX_LETTER_DRAW_TRIES 2500
#define LETTER_RUN_PAUSE_MS 500
#define MIN_LETTERS_FOR_REWEIGHTING 12

// Weight, running sum (filled in by the reset) and tile code. The draw walks
// the rows in this order and the word list addresses them by number.
int gaiLetterFrequency[NUM_LETTER_FREQUENCY_ROWS][3] = {
    {912, 0, 'A'},
    {256, 0, 'B'},
    {314, 0, 'C'},
    {388, 0, 'D'},
    {1010, 0, 'E'},
    {191, 0, 'F'},
    {260, 0, 'G'},
    {277, 0, 'H'},
    {586, 0, 'I'},
    {48, 0, 'J'},
    {225, 0, 'K'},
    {540, 0, 'L'},
    {311, 0, 'M'},
    {449, 0, 'N'},
    {696, 0, 'O'},
    {330, 0, 'P'},
    {15, 0, LETTER_QU},
    {615, 0, 'R'},
    {976, 0, 'S'},
    {523, 0, 'T'},
    {386, 0, 'U'},
    {105, 0, 'V'},
    {181, 0, 'W'},
    {49, 0, 'X'},
    {300, 0, 'Y'},
    {55, 0, 'Z'},
    {1000, 0, LETTER_AN},
    {1000, 0, LETTER_CH},
    {1000, 0, LETTER_ER},
    {1000, 0, LETTER_IN},
    {1000, 0, LETTER_LE},
    {1000, 0, LETTER_RA},
    {1000, 0, LETTER_ST},
    {1000, 0, LETTER_TH},
    {0, 0, LETTER_SUPER_WILDCARD},
    {0, 0, LETTER_WILDCARD},
    {0, 0, LETTER_BLOCKER},
};

int miBaseSumOfFrequenciesWithoutSpecialLetters = 0;
int miBaseSumOfFrequenciesWithSpecialLetters = 0;
int miAdjustedSumOfFrequenciesWithoutSpecialLetters = 0;
int miAdjustedSumOfFrequenciesWithSpecialLetters = 0;
float mfTargetVowelRatio = 0.0f;
// Carried from one draw to the next together with the run length and the tick count, so runs are
// judged across calls.
int mbLastLetterWasVowel = 0;
int miVowelsOrConsonantsInARow = 0;
int miLastLetterTickCount = 0;

static inline char GetRowCode(int iRow)
{
    return (char)(gaiLetterFrequency[iRow][LETTER_FREQUENCY_CODE] & 0xFF);
}

// With the built-in weights A ends at 912 and B at 1168, so a draw of 1000 lands on B. A row of
// weight 0 repeats the sum before it and can never be drawn. Must run again after a weight
// changes.
void Dictionary::ResetLetterFrequencies()
{
    int iSum = 0;
    int iLetterSum = 0;
    int iVowelSum = 0;
    int iSumWithoutSpecialLetters = 0;
    for (int iRow = 0; iRow < NUM_LETTER_FREQUENCY_ROWS; iRow++)
    {
        int iWeight = gaiLetterFrequency[iRow][LETTER_FREQUENCY_WEIGHT];
        iSum += iWeight;
        gaiLetterFrequency[iRow][LETTER_FREQUENCY_CUMULATIVE] = iSum;
        char c = GetRowCode(iRow);
        if (IsLetter(c))
        {
            iLetterSum += iWeight;
            if (IsVowel(c))
                iVowelSum += iWeight;
        }
        if (iRow == NUM_PLAIN_LETTER_ROWS - 1)
            iSumWithoutSpecialLetters = iSum;
    }
    mfTargetVowelRatio = (float)iVowelSum / (float)(iLetterSum != 0 ? iLetterSum : 1);
    miBaseSumOfFrequenciesWithoutSpecialLetters = iSumWithoutSpecialLetters;
    miBaseSumOfFrequenciesWithSpecialLetters = iSum;
    miAdjustedSumOfFrequenciesWithoutSpecialLetters = iSumWithoutSpecialLetters;
    miAdjustedSumOfFrequenciesWithSpecialLetters = iSum;
}

// Only the running sums are rewritten. The weight column stays as it was, so corrections start
// from the same base on each call and do not pile up.
void Dictionary::ComputeDynamicLetterFrequencies()
{
    LevelDesign* ptLevel = gptGameState ? gptGameState->GetLevelDesign() : NULL;
    int aiCount[26] = {0};
    int iLetters = 0;
    int iVowels = 0;
    if (ptLevel)
    {
        for (int x = 0; x < BOARD_WIDTH; x++)
            for (int y = 0; y < BOARD_HEIGHT; y++)
            {
                // Unplayable and locked cells do not count towards the balance.
                if (!ptLevel->IsPlayable(x, y) || (gptGameState->maiCellFlags[x][y] & CELL_FLAG_LOCK))
                    continue;
                char c = gptGameState->machLetter[x][y];
                if (!IsLetter(c))
                    continue;
                aiCount[c - 'A']++;
                iLetters++;
                if (IsVowel(c))
                    iVowels++;
            }
    }

    // Too few letters to judge the board: the table's own weights apply.
    if (iLetters < MIN_LETTERS_FOR_REWEIGHTING)
    {
        ResetLetterFrequencies();
        return;
    }

    float fShare = (float)iVowels / (float)iLetters;
    // The floor of 0.01 avoids dividing by zero on a board without vowels.
    float fGap = mfTargetVowelRatio / (fShare > 0.01f ? fShare : 0.01f);
    // Corrects only part of the gap. With a target of 0.4 and a board share of 0.5, the gap is 0.8
    // and the factor (0.48 + 0.4) * 1.03, about 0.91.
    float fVowelFactor = (fGap * 0.6f + 0.4f) * 1.03f;
    if (fVowelFactor < 0.3f)
        fVowelFactor = 0.3f;
    if (fVowelFactor > 3.0f)
        fVowelFactor = 3.0f;

    int iBase =
        miBaseSumOfFrequenciesWithoutSpecialLetters != 0 ? miBaseSumOfFrequenciesWithoutSpecialLetters : 1;
    int iCumulative = 0;
    for (int iRow = 0; iRow < NUM_PLAIN_LETTER_ROWS; iRow++)
    {
        int iWeight = gaiLetterFrequency[iRow][LETTER_FREQUENCY_WEIGHT];
        char c = GetRowCode(iRow);
        int iCount = IsLetter(c) ? aiCount[c - 'A'] : 0;
        float fBoardShare = (float)iCount / (float)iLetters;
        float fTableShare = iWeight != 0 ? (float)iWeight / (float)iBase : 0.001f;
        // Compares how common the letter is on the board with how common it should be. An absent
        // letter has its weight doubled, an exact match keeps it, twice too many halves it, and
        // three times or more cuts it to a third.
        float fRatio = fBoardShare / fTableShare;
        float fMultiplier;
        if (fRatio > 1.0f)
            fMultiplier = fRatio < 3.0f ? 1.0f / fRatio : 0.33333334f;
        else
        {
            fMultiplier = 2.0f - fRatio;
            // Keeps these rare letters from being pushed up by more than a fifth just because the
            // board has none.
            if ((c == 'J' || c == LETTER_QU || c == 'X' || c == 'Z') && fMultiplier > 1.2f)
                fMultiplier = 1.2f;
        }
        if (IsVowel(c))
            fMultiplier *= fVowelFactor;
        else
            fMultiplier /= fVowelFactor;
        // Factors are never negative, so the sums never fall, which the row search in
        // GetRandomLetter depends on.
        iCumulative = (int)((float)iCumulative + (float)iWeight * fMultiplier);
        gaiLetterFrequency[iRow][LETTER_FREQUENCY_CUMULATIVE] = iCumulative;
    }
    miAdjustedSumOfFrequenciesWithoutSpecialLetters = iCumulative;
    miAdjustedSumOfFrequenciesWithSpecialLetters =
        iCumulative + miBaseSumOfFrequenciesWithSpecialLetters - miBaseSumOfFrequenciesWithoutSpecialLetters;
}

char Dictionary::GetRandomLetter(int column, int withSpecialLetters)
{
    ComputeDynamicLetterFrequencies();

    int iNow = PL_TickCount();
    // After a pause of more than half a second the old run no longer counts.
    if (iNow - miLastLetterTickCount > LETTER_RUN_PAUSE_MS)
        miVowelsOrConsonantsInARow = 0;
    miLastLetterTickCount = iNow;

    int iRange = withSpecialLetters ? miAdjustedSumOfFrequenciesWithSpecialLetters
                                    : miAdjustedSumOfFrequenciesWithoutSpecialLetters;
    // Covers a table whose usable weights are all zero, and keeps the upper bound passed to
    // PL_Random from going below 0.
    if (iRange <= 0)
        return 'E';
    int iRows = withSpecialLetters ? NUM_LETTER_FREQUENCY_ROWS : NUM_PLAIN_LETTER_ROWS;
    LevelDesign* ptLevel = gptGameState ? gptGameState->GetLevelDesign() : NULL;

    for (int iTry = 0; iTry < MAX_LETTER_DRAW_TRIES; iTry++)
    {
        int r = PL_Random(0, iRange - 1);
        int iRow = 0;
        while (iRow < iRows && gaiLetterFrequency[iRow][LETTER_FREQUENCY_CUMULATIVE] <= r)
            iRow++;
        // The number lay beyond the last running sum, so no row matches and a new one is drawn.
        if (iRow >= iRows)
            continue;
        char c = GetRowCode(iRow);
        if (ptLevel && !ptLevel->IsLetterAllowed(c, column))
            continue;

        // Keep runs of vowels and of consonants short.
        int bVowel = IsVowel(c);
        // After two vowels or four consonants, another of the same kind is refused for 70 of the
        // 101 possible values, about 69 percent. Whatever is not a plain vowel counts as a
        // consonant here, special tiles included.
        if (bVowel == mbLastLetterWasVowel && miVowelsOrConsonantsInARow >= (bVowel ? 2 : 4) &&
            PL_Random(0, 100) < 70)
            continue;

        // A change of kind restarts the count, so this letter becomes number one of the new run.
        if (bVowel != mbLastLetterWasVowel)
            miVowelsOrConsonantsInARow = 0;
        mbLastLetterWasVowel = bVowel;
        miVowelsOrConsonantsInARow++;
        return c;
    }
    // Reached when all tries were rejected. This E is not checked against the level's rules and
    // leaves the run state untouched.
    return 'E';
}
