/*
 * Loads the word list and decides whether a chosen row of tiles spells a word. Init reads the
 * file, LoadWordList unpacks words and ratings, and BuildLetterIndex notes where each initial
 * letter starts. IsValidWord then expands two-letter tiles and either scans one letter's range,
 * when wildcards are present, or hands over to a binary search. Both searches rely on the file
 * listing its words in ascending byte order. A successful check leaves the word and its rating in
 * mcLastMatchedWord and miLastMatchedRating.
 */
#include "Dictionary.h"

#include <string.h>

#include "GameConstants.h"
#include "Language.h"
#include "PL_File.h"
#include "PL_OS.h"
#include "TextUtils.h"

Dictionary* gptDictionary = NULL;

#define NUM_TUTORIAL_WORDS 9

// Rows 26 to 33 of the letter table, in the order the word list addresses them.
static const char* const macTwoLetterTileName[] = {"AN", "CH", "ER", "IN", "LE", "RA", "ST", "TH"};

static inline int IsSeparator(char c)
{
    // Without the unsigned cast, bytes from 0x80 up could be negative and split words.
    return (unsigned char)c <= 0x20;
}

static inline int IsWildcard(char c)
{
    return c == LETTER_WILDCARD || c == LETTER_SUPER_WILDCARD;
}

// The spelled-out letters of a tile code, or NULL for a code that is one letter.
static inline const char* GetTileSpelling(char c)
{
    switch (c)
    {
    case LETTER_QU:
        return "QU";
    case LETTER_AN:
        return "AN";
    case LETTER_CH:
        return "CH";
    case LETTER_ER:
        return "ER";
    case LETTER_IN:
        return "IN";
    case LETTER_LE:
        return "LE";
    case LETTER_RA:
        return "RA";
    case LETTER_ST:
        return "ST";
    case LETTER_TH:
        return "TH";
    default:
        return NULL;
    }
}

// The array pointers are overwritten without being freed, so run Cleanup before calling this
// again. If the file cannot be opened the list stays empty, and only the tutorial words are
// accepted.
void Dictionary::Init()
{
    mcLastMatchedWord = "";
    miLastMatchedRating = 0;
    miNumWords = 0;
    masWord = NULL;
    mabyRating = NULL;
    for (int i = 0; i < 26; i++)
        maiFirstWordOfLetter[i] = 0;

    // Gives the letter generator valid running sums even when no file can be read.
    ResetLetterFrequencies();

    int handle = PL_Open(PL_GetDataDirectory(1) << "Dictionary.txt", 0, 0);
    if (handle == PL_INVALID_FILE_HANDLE)
        return;
    String text = PL_ReadString(handle, DICTIONARY_MAX_FILE_SIZE);
    PL_Close(handle);
    LoadWordList(text);
}

void Dictionary::Cleanup()
{
    delete[] mabyRating;
    mabyRating = NULL;
    delete[] masWord;
    masWord = NULL;
    miNumWords = 0;
}

// The first token is the word count; the rest are words or weight overrides, split by bytes up to
// 0x20. A word may carry a rating digit and a digit saying how many letters to reuse from the word
// before. After "20CAT", which is CAT rated 2, the token "13S" reuses three letters and gives CATS
// rated 1.
void Dictionary::LoadWordList(String text)
{
    const char* pText = text.GetPtr();
    int iLength = text.length();
    int i = 0;

    while (i < iLength && IsSeparator(pText[i]))
        i++;
    int iStart = i;
    while (i < iLength && !IsSeparator(pText[i]))
        i++;
    int iCount = StringToInt(text.substring(iStart, i));
    // Every word takes at least one byte and one separator, so a larger count
    // can only add empty entries; do not let a bad count exhaust memory.
    if (iCount > iLength / 2 + 1)
        iCount = iLength / 2 + 1;
    if (iCount < 0)
        iCount = 0;

    masWord = new String[iCount > 0 ? iCount : 1];
    mabyRating = new unsigned char[iCount > 0 ? iCount : 1];
    for (int w = 0; w < iCount; w++)
        mabyRating[w] = DICTIONARY_DEFAULT_RATING;

    // Scratch for one word: at most nine characters of the previous word and the token.
    char* pWord = new char[iLength + 16];
    int bRated = 0;
    int bPrefix = 0;
    int iWords = 0;

    while (i < iLength)
    {
        while (i < iLength && IsSeparator(pText[i]))
            i++;
        if (i >= iLength)
            break;
        iStart = i;
        while (i < iLength && !IsSeparator(pText[i]))
            i++;
        const char* pToken = pText + iStart;
        int iTokenLength = i - iStart;

        // Tested before the word limit, so overrides still apply after the last announced word and
        // take up no entry.
        if (pToken[0] == DICTIONARY_WEIGHT_OVERRIDE_CHAR)
        {
            ApplyWeightOverride(pToken, iTokenLength);
            continue;
        }
        if (iWords >= iCount)
            continue;

        // The first word fixes the format for the whole list: a leading 2 means ratings, a leading
        // 0 or "20" means shared prefixes.
        if (iWords == 0)
        {
            bRated = pToken[0] == DICTIONARY_RATED_FORMAT_CHAR;
            bPrefix = pToken[0] == DICTIONARY_PREFIX_FORMAT_CHAR ||
                      (iTokenLength >= 2 && pToken[0] == '2' && pToken[1] == '0');
        }

        int k = 0;
        if (bRated && k < iTokenLength && pToken[k] >= '0' && pToken[k] <= '9')
        {
            mabyRating[iWords] = (unsigned char)(pToken[k] - '0');
            k++;
        }
        int iKeep = 0;
        if (bPrefix && k < iTokenLength && pToken[k] >= '0' && pToken[k] <= '9')
        {
            iKeep = pToken[k] - '0';
            k++;
        }
        // The previous word may be shorter than the digit claims, and copying must not run past
        // its end.
        if (iWords > 0 && iKeep > masWord[iWords - 1].length())
            iKeep = masWord[iWords - 1].length();
        if (iWords == 0)
            iKeep = 0;

        if (iKeep > 0)
            memcpy(pWord, masWord[iWords - 1].GetPtr(), iKeep);
        memcpy(pWord + iKeep, pToken + k, iTokenLength - k);
        pWord[iKeep + iTokenLength - k] = 0;
        masWord[iWords] = pWord;
        iWords++;
    }
    delete[] pWord;

    // Entries the file announced but never gave would sit as empty words at the
    // end of the list and lead the binary search away from the real ones.
    miNumWords = iWords;

    // Overrides may have changed the weights, so the sums computed in Init are out of date. The
    // index below needs miNumWords, which is why it is built last.
    ResetLetterFrequencies();
    BuildLetterIndex();
}

// The token is '!', two characters naming the row, optional underscores and a number. "!E__9.5"
// sets row 4 to 950, and "!TH_8" sets row 26 + 7 = 33 to 800. A pair that matches no tile name is
// ignored.
void Dictionary::ApplyWeightOverride(const char* pToken, int iTokenLength)
{
    // Characters past the token read as 'A', like String::charAt.
    char c1 = iTokenLength > 1 ? pToken[1] : 'A';
    char c2 = iTokenLength > 2 ? pToken[2] : 'A';
    int iRow = -1;
    if (c2 == DICTIONARY_SINGLE_LETTER_CHAR)
        iRow = c1 - 'A';
    else
    {
        char chFirst = ToUpper(c1);
        char chSecond = ToUpper(c2);
        for (int t = 0; t < 8; t++)
            if (macTwoLetterTileName[t][0] == chFirst && macTwoLetterTileName[t][1] == chSecond)
                iRow = NUM_PLAIN_LETTER_ROWS + t;
        if (iRow < 0)
            return;
    }
    // Row 34, the super wildcard, is the last one an override can reach; the wildcard and blocker
    // rows keep their weights.
    if (iRow < 0 || iRow > 34)
        return;

    int k = 3;
    while (k < iTokenLength && pToken[k] == DICTIONARY_SINGLE_LETTER_CHAR)
        k++;
    String cValue;
    if (k < iTokenLength)
    {
        char acValue[64];
        int n = iTokenLength - k;
        if (n > (int)sizeof(acValue) - 1)
            n = (int)sizeof(acValue) - 1;
        memcpy(acValue, pToken + k, n);
        acValue[n] = 0;
        cValue = acValue;
    }
    // The file gives weights in hundredths of the table's unit. The negated test that follows
    // turns NaN into 0 as well as negative numbers.
    float fWeight = StringToFloat(cValue) * 100.0f;
    // Keep the weights inside the range where the running sums cannot overflow.
    if (!(fWeight >= 0.0f))
        fWeight = 0.0f;
    if (fWeight > 1000000.0f)
        fWeight = 1000000.0f;
    gaiLetterFrequency[iRow][LETTER_FREQUENCY_WEIGHT] = (int)fWeight;
}

// Records the first position of each initial, so the words of a letter run from its entry to one
// before the next letter's entry. A is fixed at 0.
void Dictionary::BuildLetterIndex()
{
    int aiSet[26];
    for (int l = 0; l < 26; l++)
        aiSet[l] = 0;
    maiFirstWordOfLetter[0] = 0;
    aiSet[0] = 1;

    char chPrevious = 'A';
    for (int w = 0; w < miNumWords; w++)
    {
        char chInitial = masWord[w].length() > 0 ? masWord[w][0] : 0;
        if (chInitial != chPrevious && chInitial >= 'A' && chInitial <= 'Z' && !aiSet[chInitial - 'A'])
        {
            maiFirstWordOfLetter[chInitial - 'A'] = w;
            aiSet[chInitial - 'A'] = 1;
        }
        chPrevious = chInitial;
    }

    // A letter that begins no word gets the start of the next letter, so its range is empty.
    int iNext = miNumWords;
    // Runs from Z down so that gaps chain: if Y starts at 500 and no word begins with W or X, both
    // get 500. A missing Z gets miNumWords.
    for (int l = 25; l >= 0; l--)
    {
        if (!aiSet[l])
            maiFirstWordOfLetter[l] = iNext;
        iNext = maiFirstWordOfLetter[l];
    }
}

int Dictionary::IsLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

int Dictionary::IsVowel(char c)
{
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

int Dictionary::IsConsonant(char c)
{
    return IsLetter(c) && !IsVowel(c);
}

// A tile code becomes at most two characters, so twice the length plus the terminator is always
// enough. Only words too long for the local buffer use the heap.
String Dictionary::ExpandQToQU(String word, int maskWildcards)
{
    int iLength = word.length();
    if (iLength == 0)
        return word;

    char acLocal[2 * 2 * MAX_SELECTED_TILES + 1];
    char* pOut = 2 * iLength + 1 <= (int)sizeof(acLocal) ? acLocal : new char[2 * iLength + 1];
    const char* pIn = word.GetPtr();
    int n = 0;
    for (int i = 0; i < iLength; i++)
    {
        char c = pIn[i];
        // Masking shows either kind of wildcard as '*', which hides the codes in display text.
        if (maskWildcards && IsWildcard(c))
            c = '*';
        const char* pSpelling = GetTileSpelling(c);
        if (pSpelling)
        {
            pOut[n++] = pSpelling[0];
            pOut[n++] = pSpelling[1];
        }
        else
            pOut[n++] = c;
    }
    pOut[n] = 0;
    String cResult(pOut);
    if (pOut != acLocal)
        delete[] pOut;
    return cResult;
}

// Length is judged after expansion, so two tiles such as QU and A make three letters and pass the
// minimum. Words that are empty or too short return before the last match is cleared.
int Dictionary::IsValidWord(String word, int expandTiles)
{
    if (word.length() == 0)
        return 0;
    if (expandTiles)
        word = ExpandQToQU(word, 0);
    int iLength = word.length();
    if (iLength <= 2)
        return 0;

    mcLastMatchedWord = "";
    miLastMatchedRating = 0;

    const char* pPattern = word.GetPtr();
    int iWildcards = 0;
    for (int i = 0; i < iLength; i++)
    {
        if (pPattern[i] == LETTER_BLOCKER)
            return 0;
        if (IsWildcard(pPattern[i]))
            iWildcards++;
    }
    if (iWildcards == 0)
        return IsValidWordRecursive(word);

    int iFirst = 0;
    int iLast = miNumWords - 1;
    char chInitial = pPattern[0];
    // Y is the last letter with a following entry to bound its range, so Z runs to the end of the
    // list. A leading wildcard leaves the whole list to be scanned.
    if (chInitial >= 'A' && chInitial <= 'Y')
    {
        iFirst = maiFirstWordOfLetter[chInitial - 'A'];
        iLast = maiFirstWordOfLetter[chInitial - 'A' + 1] - 1;
    }
    else if (chInitial == 'Z')
        iFirst = maiFirstWordOfLetter['Z' - 'A'];
    if (iLast > miNumWords - 1)
        iLast = miNumWords - 1;

    // Many wildcards would match almost anything: only well-rated words answer them.
    int iThreshold = iWildcards >= 3 ? 1 : 0;
    int iBest = -1;
    for (int w = iFirst; w <= iLast; w++)
    {
        // Ratings must exceed the threshold. With three or more wildcards it starts at 1, which
        // rules out words that have only the default rating.
        if (masWord[w].length() != iLength || mabyRating[w] <= iThreshold)
            continue;
        const char* pCandidate = masWord[w].GetPtr();
        int i = 0;
        while (i < iLength && (pCandidate[i] == pPattern[i] || IsWildcard(pPattern[i])))
            i++;
        if (i == iLength)
        {
            iBest = w;
            // Raising the threshold means only a strictly better word replaces this one, so the
            // first of equally rated words wins.
            iThreshold = mabyRating[w];
        }
    }
    if (iBest < 0)
        return 0;
    mcLastMatchedWord = masWord[iBest];
    miLastMatchedRating = mabyRating[iBest];
    return 1;
}

// A binary search, not a recursion. strcmp makes it case-sensitive, so the word must use the
// list's letter case.
int Dictionary::IsValidWordRecursive(String word)
{
    if (miNumWords > 0)
    {
        const char* pWord = word.GetPtr();
        int lo = 0;
        int hi = miNumWords - 1;
        int iFound = -1;
        // Stops once lo and hi are neighbours. Neither end may have been compared by then, hence
        // the two checks after the loop; they also cover lists of one or two words.
        while (hi - lo > 1)
        {
            int mid = (lo + hi) / 2;
            int iCompare = strcmp(pWord, masWord[mid].GetPtr());
            if (iCompare == 0)
            {
                iFound = mid;
                break;
            }
            if (iCompare < 0)
                hi = mid;
            else
                lo = mid;
        }
        if (iFound < 0 && strcmp(pWord, masWord[lo].GetPtr()) == 0)
            iFound = lo;
        if (iFound < 0 && strcmp(pWord, masWord[hi].GetPtr()) == 0)
            iFound = hi;
        if (iFound >= 0)
        {
            mcLastMatchedWord = masWord[iFound];
            miLastMatchedRating = mabyRating[iFound];
            return 1;
        }
    }

    // The tutorial's scripted words must work whatever the word list holds.
    for (int t = 0; t < NUM_TUTORIAL_WORDS; t++)
    {
        const char* pTutorialWord = GetString(LANG_TUTORIAL_WORDS + t);
        if ((int)strlen(pTutorialWord) == word.length() && word.equalsIgnoreCase(String(pTutorialWord)))
        {
            // A tutorial word found only here counts as valid but leaves an empty match with
            // rating 0.
            mcLastMatchedWord = "";
            miLastMatchedRating = 0;
            return 1;
        }
    }
    return 0;
}
