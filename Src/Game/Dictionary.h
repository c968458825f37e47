#pragma once

#include "String.h"

#define DICTIONARY_MAX_FILE_SIZE 5000000
#define DICTIONARY_WEIGHT_OVERRIDE_CHAR '!'
#define DICTIONARY_SINGLE_LETTER_CHAR '_'
#define DICTIONARY_RATED_FORMAT_CHAR '2'
#define DICTIONARY_PREFIX_FORMAT_CHAR '0'
#define DICTIONARY_DEFAULT_RATING 1

// Rows of the letter table: 26 plain letters, 8 two-letter tiles, then the
// super wildcard, the wildcard and the blocker.
#define NUM_LETTER_FREQUENCY_ROWS 37
#define NUM_PLAIN_LETTER_ROWS 26
#define LETTER_FREQUENCY_WEIGHT 0
#define LETTER_FREQUENCY_CUMULATIVE 1
#define LETTER_FREQUENCY_CODE 2

// The word list, word validation and the letter generator. The generator
// keeps its state in the globals below, so it behaves the same whichever
// instance it is called on.
class Dictionary
{
  public:
    void Init();
    void Cleanup();

    int IsValidWord(String word, int expandTiles);
    int IsValidWordRecursive(String word);
    String ExpandQToQU(String word, int maskWildcards);

    static int IsLetter(char c);
    static int IsVowel(char c);
    static int IsConsonant(char c);

    // Letter generator.
    void ResetLetterFrequencies();
    void ComputeDynamicLetterFrequencies();
    char GetRandomLetter(int column, int withSpecialLetters);

    int miNumWords;
    String* masWord;
    unsigned char* mabyRating;
    int maiFirstWordOfLetter[26];
    String mcLastMatchedWord;
    int miLastMatchedRating;

  private:
    void LoadWordList(String text);
    void ApplyWeightOverride(const char* token, int length);
    void BuildLetterIndex();
};

extern Dictionary* gptDictionary;

extern int gaiLetterFrequency[NUM_LETTER_FREQUENCY_ROWS][3];
extern int miBaseSumOfFrequenciesWithoutSpecialLetters;
extern int miBaseSumOfFrequenciesWithSpecialLetters;
extern int miAdjustedSumOfFrequenciesWithoutSpecialLetters;
extern int miAdjustedSumOfFrequenciesWithSpecialLetters;
extern float mfTargetVowelRatio;
extern int mbLastLetterWasVowel;
extern int miVowelsOrConsonantsInARow;
extern int miLastLetterTickCount;
