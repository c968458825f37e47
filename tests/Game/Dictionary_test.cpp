/*
 * Checks the word list loader, the word lookup and the weighted letter generator against small
 * hand-made lists and worked numbers. Most tests write a list to a temporary folder, let the
 * dictionary read it, then compare return values, the dictionary's own fields and the global
 * letter sums. The generator tests sit on the same set-up and add a game state, level records and
 * a fixed random seed. Letter weights, sums and run counters are global, so the weights are saved
 * before a test can change them, and tests that depend on a run set its counters themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "Dictionary.h"
#include "GameConstants.h"
#include "GameState.h"
#include "Language.h"
#include "LevelDesign.h"
#include "PL_OS.h"
#include "TestSupport.h"
#include "Utils.h"

namespace
{

// Lookups accept these words even when the loaded list lacks them; the match is on the whole word,
// so SHOES is refused although SHOE is here.
const char* kTutorialTable = "1001 \"FROG\"\n1002 \"cake\"\n1003 \"SHOE\"\n";

// A word list in its own folder, found through the data folder, with a string
// table for the tutorial words. The letter table is global state, so it is put
// back afterwards.
class DictionaryFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Saved before any list is loaded, because override tokens in a list write straight into
        // the global table.
        memcpy(maiSavedTable, gaiLetterFrequency, sizeof(maiSavedTable));
        mkdir((mDir.Path() + "/Data").c_str(), 0755);
        mcBaseResourcesLocation = (mDir.Path() + "/").c_str();
        mbBaseResourcesLocationIsInitialized = 1;
        LanguageCleanup();
        LanguageInitFromText(kTutorialTable);
        // Load calls Cleanup before the first Init, so the list must already read as empty here.
        mtDictionary.miNumWords = 0;
        mtDictionary.masWord = NULL;
        mtDictionary.mabyRating = NULL;
    }
    void TearDown() override
    {
        mtDictionary.Cleanup();
        LanguageCleanup();
        PL_ResetBaseResourcesLocation();
        // The copy brings back the table's rows; the separate global sums are then derived from
        // them by the reset. A temporary Dictionary will do, since nothing of this is held per
        // object.
        memcpy(gaiLetterFrequency, maiSavedTable, sizeof(maiSavedTable));
        Dictionary().ResetLetterFrequencies();
    }

    // Drops the previous list first, so one test can load many texts in turn. Weights changed by
    // override tokens outlive the list, so a test that needs the original ones must restore the
    // table itself.
    void Load(const std::string& text)
    {
        mtDictionary.Cleanup();
        mDir.Write("Data/Dictionary.txt", text);
        mtDictionary.Init();
    }

    // Sorts the words by byte order and writes them in the rated format.
    void LoadRated(std::vector<std::pair<std::string, int>> words)
    {
        // Pairs compare by word first, so the rating has no say in the order unless a word occurs
        // twice.
        std::sort(words.begin(), words.end());
        // For kWords the text starts with 18, then 2AAH, 3ABOUT and so on: the rating digit stands
        // directly before its word.
        std::string text = std::to_string(words.size()) + "\n";
        for (auto& w : words)
            text += std::to_string(w.second) + w.first + "\n";
        Load(text);
    }

    std::vector<std::string> Words()
    {
        // Runs to the number of words really read, which can be lower than the count announced at
        // the top of the list.
        std::vector<std::string> out;
        for (int i = 0; i < mtDictionary.miNumWords; i++)
            out.push_back(mtDictionary.masWord[i].GetPtr());
        return out;
    }

    TempDir mDir;
    Dictionary mtDictionary;
    // Must have the same shape as the global table, because the size of this array governs the
    // copy in both directions.
    int maiSavedTable[NUM_LETTER_FREQUENCY_ROWS][3];
};

// The list the lookup cases run against. The rated format needs a first word rated 2.
const std::vector<std::pair<std::string, int>> kWords = {
    {"AAH", 2},  {"ABOUT", 3}, {"AT", 5},   {"BAT", 2},  {"BET", 4},  {"BIT", 4},
    {"BOT", 1},  {"BUT", 3},   {"CAKE", 1}, {"CHAT", 2}, {"CORN", 2}, {"QUA", 2},
    {"QUIT", 2}, {"SUIT", 3},  {"THEN", 2}, {"ZAP", 0},  {"ZIP", 1},  {"ZOO", 3},
};

// Runs codes through IsValidWord and compares the verdict with the word and rating it leaves
// behind. With wildcards the best rated candidate answers: B?T fits BAT 2, BET 4, BIT 4, BOT 1 and
// BUT 3, so BET and BIT tie at 4 and the earlier one wins.
TEST_F(DictionaryFixture, LookupCases)
{
    LoadRated(kWords);
    struct Case
    {
        const char* word;
        int expand;
        int valid;
        // Stays empty for a word accepted only as a tutorial word, so a valid result does not
        // imply a matched list entry.
        const char* matched;
        int rating;
    };
    const Case cases[] = {
        {"BAT", 1, 1, "BAT", 2},
        {"AT", 1, 0, "", 0}, // two letters are never a word
        {"", 1, 0, "", 0},
        {"QA", 1, 1, "QUA", 2}, // the QU tile counts as two letters
        {"QIT", 1, 1, "QUIT", 2},
        {"tEN", 1, 1, "THEN", 2},
        {"cAT", 1, 1, "CHAT", 2},
        {"tEN", 0, 0, "", 0}, // without expansion the code is looked up as it is
        {"B*T", 1, 0, "", 0},
        {"BAT*", 1, 0, "", 0},
        {"B?T", 1, 1, "BET", 4}, // highest rating, earliest of BET and BIT
        {"B!T", 1, 1, "BET", 4},
        {"?UIT", 1, 1, "SUIT", 3}, // a leading wildcard searches every initial
        {"Q?T", 1, 1, "QUIT", 2},
        {"C???", 1, 1, "CHAT", 2}, // three wildcards: CAKE, rated 1, does not answer
        {"???", 1, 1, "BET", 4},
        {"ZAP", 1, 1, "ZAP", 0}, // rated 0 answers the exact lookup only
        {"ZA?", 1, 0, "", 0},
        {"Z?P", 1, 1, "ZIP", 1},
        {"X??", 1, 0, "", 0}, // no word begins with X
        {"Y?", 1, 0, "", 0},
        {"bat", 1, 0, "", 0},      // the list is upper case
        {"FROG", 1, 1, "", 0},     // a tutorial word outside the list
        {"frog", 0, 1, "", 0},     // the tutorial words ignore case
        {"CAKE", 1, 1, "CAKE", 1}, // in the list and a tutorial word: the list wins
        {"SHOES", 1, 0, "", 0},
        {"ABOUT", 1, 1, "ABOUT", 3},
        {"ZOO", 1, 1, "ZOO", 3},
    };
    for (const Case& c : cases)
    {
        // Leftover values are planted so that a lookup which fails to write its result shows up,
        // instead of passing on what the case before left there.
        mtDictionary.mcLastMatchedWord = "stale";
        mtDictionary.miLastMatchedRating = 77;
        EXPECT_EQ(c.valid, mtDictionary.IsValidWord(c.word, c.expand)) << c.word;
        // The matched word and rating are not compared for codes that stay under three letters. QA
        // has two characters but becomes QUA, hence the exception for Q.
        if (strlen(c.word) >= 3 || c.word[0] == 'Q')
        {
            EXPECT_STREQ(c.matched, mtDictionary.mcLastMatchedWord.GetPtr()) << c.word;
            EXPECT_EQ(c.rating, mtDictionary.miLastMatchedRating) << c.word;
        }
    }
}

// Besides the listed words, it probes the edges of the search: AAA sorts before the first entry,
// ZZZ after the last, BAS and BUU fall next to BAT and BUT, and ZOOS extends a listed word by one
// letter.
TEST_F(DictionaryFixture, EveryListedWordIsFoundExactly)
{
    LoadRated(kWords);
    for (auto& w : kWords)
    {
        // AT is in the list, but words of two letters are outside what the lookup accepts.
        if (w.first.size() < 3)
            continue;
        EXPECT_EQ(1, mtDictionary.IsValidWordRecursive(w.first.c_str())) << w.first;
        EXPECT_STREQ(w.first.c_str(), mtDictionary.mcLastMatchedWord.GetPtr());
    }
    // Neighbours in byte order that are not listed.
    for (const char* missing : {"AAA", "BAS", "BUU", "ZZZ", "ZOOS"})
        EXPECT_EQ(0, mtDictionary.IsValidWordRecursive(missing)) << missing;
}

// Lower-case codes stand for two-letter tiles: a gives AN, c CH, e ER, i IN, l LE, r RA, s ST and
// t TH. With the mask set, both wildcard characters become an asterisk; without it they pass
// through unchanged.
TEST_F(DictionaryFixture, ExpandQToQU)
{
    struct Case
    {
        const char* word;
        int mask;
        const char* expanded;
    };
    const Case cases[] = {
        {"Q", 0, "QU"},      {"aceilrst", 0, "ANCHERINLERASTTH"},
        {"B?T!", 0, "B?T!"}, {"B?T!", 1, "B*T*"},
        {"Q?", 1, "QU*"},    {"", 1, ""},
        {"XYZ", 0, "XYZ"},   {"QQ", 0, "QUQU"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expanded, mtDictionary.ExpandQToQU(c.word, c.mask).GetPtr()) << c.word;
}

// The first word settles the format. 20AAH means rating 2 with no shared prefix, so a later 22S is
// rated 2 and takes two letters from AL, giving ALS. A first word 0CAT has a prefix length alone:
// 2B then keeps CA and gives CAB. A prefix longer than the word before is cut to that word, so 9C
// after AB gives ABC.
TEST_F(DictionaryFixture, LoaderFormats)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> words;
        // Words that carry no rating of their own are stored with 1.
        std::vector<int> ratings;
    };
    // The literal holding the 0x7f byte is split before DOG because D is a hex digit and would
    // otherwise be read as part of the escape. An override token such as !E_2 does not use up one
    // of the announced words.
    const Case cases[] = {
        {"3 20AAH 10AL 22S", {"AAH", "AL", "ALS"}, {2, 1, 2}},
        {"3\n0CAT\n2B\n3S\n", {"CAT", "CAB", "CABS"}, {1, 1, 1}},
        {"3 2CAT DOG 5EEL", {"CAT", "DOG", "EEL"}, {2, 1, 5}},
        {"2\tCAT\r\n\x01\x7f"
         "DOG",
         {"CAT", "\x7f"
                 "DOG"},
         {1, 1}},
        {"2 CAT 3DOG", {"CAT", "3DOG"}, {1, 1}},        // plain format keeps digits
        {"3 0AB 9C 0D", {"AB", "ABC", "D"}, {1, 1, 1}}, // prefix longer than the word
        {"3 CAT !E_2 DOG EEL", {"CAT", "DOG", "EEL"}, {1, 1, 1}},
        {"10 CAT DOG EEL", {"CAT", "DOG", "EEL"}, {1, 1, 1}},
        {"2 CAT DOG EEL", {"CAT", "DOG"}, {1, 1}},
        {"", {}, {}},
        {"-5 CAT", {}, {}},
        {"999999999 CAT", {"CAT"}, {1}},
    };
    for (const Case& c : cases)
    {
        Load(c.text);
        EXPECT_EQ(c.words, Words()) << c.text;
        // Bounded by both lengths, so a list that came out too short fails on the word comparison
        // and does not lead to a read past the ratings.
        for (size_t i = 0; i < c.ratings.size() && i < (size_t)mtDictionary.miNumWords; i++)
            EXPECT_EQ(c.ratings[i], mtDictionary.mabyRating[i]) << c.text << " word " << i;
    }
}

// Seven words follow an announced count of 50. GNU is the last of them, so finding it, by name and
// by wildcard, shows that searches end at the words read and not at the announced number.
TEST_F(DictionaryFixture, CountLargerThanTheWordsKeepsLookupsWorking)
{
    std::string text = "50\n";
    for (const char* w : {"ANT", "BEE", "CAT", "DOG", "EEL", "FOX", "GNU"})
        text += std::string("2") + w + "\n";
    Load(text);
    for (const char* w : {"ANT", "BEE", "CAT", "DOG", "EEL", "FOX", "GNU"})
        EXPECT_EQ(1, mtDictionary.IsValidWord(w, 1)) << w;
    EXPECT_EQ(1, mtDictionary.IsValidWord("G?U", 1));
    EXPECT_EQ(0, mtDictionary.IsValidWord("H??", 1));
}

// Calls Init directly, with the folder in place but no list written to it.
TEST_F(DictionaryFixture, MissingFileLeavesOnlyTheTutorialWords)
{
    mtDictionary.Init();
    EXPECT_EQ(0, mtDictionary.miNumWords);
    EXPECT_EQ(1, mtDictionary.IsValidWord("FROG", 1));
    EXPECT_EQ(1, mtDictionary.IsValidWord("SHOE", 1));
    EXPECT_EQ(0, mtDictionary.IsValidWord("BAT", 1));
    // Wildcards are matched against the list alone, so this does not find the tutorial word FROG.
    EXPECT_EQ(0, mtDictionary.IsValidWord("F?OG", 1));
}

// A token is an exclamation mark, a letter or letter pair, optional underscores and a number
// stored times 100: 12.5 becomes 1250. Text that is no number and negative values give 0, and 1e30
// is capped at 1000000. An unknown name such as XY, or a lower-case e, leaves the E row at its
// 1010.
TEST_F(DictionaryFixture, WeightOverrides)
{
    struct Case
    {
        const char* token;
        int row;
        int weight;
    };
    const Case cases[] = {
        {"!E_12.5", 4, 1250}, {"!th7", 33, 700},  {"!E__3", 4, 300}, {"!A_9.12", 0, 912},
        {"!Q_0", 16, 0},      {"!St_2", 32, 200}, {"!E_abc", 4, 0},  {"!Z_", 25, 0},
        {"!XY5", 4, 1010},    {"!e_5", 4, 1010},  {"!E_-3", 4, 0},   {"!E_1e30", 4, 1000000},
    };
    for (const Case& c : cases)
    {
        // Overrides add up across loads, so without this copy a case would start from the weights
        // of the one before.
        memcpy(gaiLetterFrequency, maiSavedTable, sizeof(maiSavedTable));
        Load(std::string("1 ") + c.token + " CAT");
        EXPECT_EQ(c.weight, gaiLetterFrequency[c.row][LETTER_FREQUENCY_WEIGHT]) << c.token;
        // The token comes before CAT and the count is 1, so CAT is lost if the token is counted as
        // a word.
        EXPECT_EQ(std::vector<std::string>{"CAT"}, Words()) << c.token;
        // The sums are rebuilt from the new weights.
        int sum = 0;
        for (int r = 0; r < NUM_LETTER_FREQUENCY_ROWS; r++)
        {
            // The cumulative column of a row holds the weights of all rows up to and including it,
            // which is what turns a random number into a letter.
            sum += gaiLetterFrequency[r][LETTER_FREQUENCY_WEIGHT];
            ASSERT_EQ(sum, gaiLetterFrequency[r][LETTER_FREQUENCY_CUMULATIVE]) << c.token;
        }
        EXPECT_EQ(sum, miBaseSumOfFrequenciesWithSpecialLetters);
    }
    // Rows past the super wildcard cannot be reached.
    memcpy(gaiLetterFrequency, maiSavedTable, sizeof(maiSavedTable));
    Load("1 !d_5 !c_5 CAT");
    EXPECT_EQ(0, gaiLetterFrequency[35][LETTER_FREQUENCY_WEIGHT]);
    EXPECT_EQ(500, gaiLetterFrequency[34][LETTER_FREQUENCY_WEIGHT]);
}

// Rows 0 to 25 are the plain letters and sum to 9998. Rows 26 to 33 add 8000 for the two-letter
// tiles, giving 17998, and the unchanged sum at row 36 shows that the rows after them weigh
// nothing. Without a board to react to, the adjusted sums equal the base sums.
TEST_F(DictionaryFixture, ResetGivesTheTableSums)
{
    mtDictionary.ResetLetterFrequencies();
    EXPECT_EQ(9998, miBaseSumOfFrequenciesWithoutSpecialLetters);
    EXPECT_EQ(17998, miBaseSumOfFrequenciesWithSpecialLetters);
    EXPECT_EQ(9998, miAdjustedSumOfFrequenciesWithoutSpecialLetters);
    EXPECT_EQ(17998, miAdjustedSumOfFrequenciesWithSpecialLetters);
    EXPECT_FLOAT_EQ(3590.0f / 9998.0f, mfTargetVowelRatio);
    const int expected[][2] = {{0, 912},    {4, 2880},   {16, 6808}, {25, 9998},
                               {26, 10998}, {33, 17998}, {36, 17998}};
    for (auto& e : expected)
        EXPECT_EQ(e[1], gaiLetterFrequency[e[0]][LETTER_FREQUENCY_CUMULATIVE]) << "row " << e[0];
}

TEST(DictionaryClass, VowelsAndConsonants)
{
    // These 256 values cover every byte whether char is signed or not, including the negative ones
    // above ASCII.
    for (int c = -128; c < 128; c++)
    {
        char ch = (char)c;
        bool letter = ch >= 'A' && ch <= 'Z';
        bool vowel = ch == 'A' || ch == 'E' || ch == 'I' || ch == 'O' || ch == 'U';
        EXPECT_EQ(letter, Dictionary::IsLetter(ch) != 0) << c;
        EXPECT_EQ(vowel, Dictionary::IsVowel(ch) != 0) << c;
        EXPECT_EQ(letter && !vowel, Dictionary::IsConsonant(ch) != 0) << c;
    }
}

// The generator reads the board and the level through the game state.
class LetterGeneratorFixture : public DictionaryFixture
{
  protected:
    void SetUp() override
    {
        // The base set-up goes first because it saves the letter table that the later steps work
        // on.
        DictionaryFixture::SetUp();
        InitLevelDesigns();
        gptGameState = &mtState;
        // A fixed seed makes the statistical checks below give the same counts on each run.
        PL_SetRandomSeed(12345);
        mtDictionary.ResetLetterFrequencies();
    }
    void TearDown() override
    {
        // The pointer refers to a member of this fixture and must not outlive it. Rebuilding the
        // level records undoes changes such as a replaced list of banned letters.
        gptGameState = NULL;
        InitLevelDesigns();
        DictionaryFixture::TearDown();
    }

    // Puts the letters of text on the level's playable cells, column by column.
    void FillBoard(const char* text)
    {
        // The playable cells depend on the level, so miLevel has to be set before the board is
        // filled.
        LevelDesign* level = mtState.GetLevelDesign();
        int n = 0;
        for (int x = 0; x < BOARD_WIDTH; x++)
            for (int y = 0; y < BOARD_HEIGHT; y++)
            {
                // Cells are cleared first; once the text runs out, n stays on its terminator and
                // the remaining cells remain empty.
                mtState.machLetter[x][y] = 0;
                if (level->IsPlayable(x, y) && text[n])
                    mtState.machLetter[x][y] = text[n++];
            }
    }

    // Effective weight of a row after the re-weighting.
    int RowWeight(int row)
    {
        // Re-weighting shows only in the cumulative column, so the weight is the step between two
        // rows: after a plain reset row 26 gives 10998 - 9998 = 1000.
        return gaiLetterFrequency[row][LETTER_FREQUENCY_CUMULATIVE] -
               (row > 0 ? gaiLetterFrequency[row - 1][LETTER_FREQUENCY_CUMULATIVE] : 0);
    }

    GameState mtState;
};

TEST_F(LetterGeneratorFixture, DrawsFollowTheWeightsAndNeverABannedCode)
{
    // Level 1: Q, J, V, X banned and no two-letter tiles; an empty board keeps the table's weights.
    mtState.miLevel = 1;
    const int draws = 200000;
    int counts[256] = {0};
    for (int i = 0; i < draws; i++)
    {
        miVowelsOrConsonantsInARow = 0; // keep the run rule out of this count
        counts[(unsigned char)mtDictionary.GetRandomLetter(i % 2 ? 0 : 3, 1)]++;
    }
    for (char banned : {'Q', 'J', 'V', 'X', 'a', 'c', 'e', 'i', 'l', 'r', 's', 't', '?', '!', '*'})
        EXPECT_EQ(0, counts[(unsigned char)banned]) << banned;

    // Refused codes are drawn again, so their share is spread over the allowed letters in
    // proportion to weight. The expected counts therefore divide by the allowed sum, not by 9998.
    int allowedSum = 0;
    for (int r = 0; r < NUM_PLAIN_LETTER_ROWS; r++)
        if (!strchr("QJVX", (char)gaiLetterFrequency[r][LETTER_FREQUENCY_CODE]))
            allowedSum += gaiLetterFrequency[r][LETTER_FREQUENCY_WEIGHT];
    for (int r = 0; r < NUM_PLAIN_LETTER_ROWS; r++)
    {
        char code = (char)gaiLetterFrequency[r][LETTER_FREQUENCY_CODE];
        if (strchr("QJVX", code))
            continue;
        double expected = (double)draws * gaiLetterFrequency[r][LETTER_FREQUENCY_WEIGHT] / allowedSum;
        // The square root of the expected count approximates its standard deviation, so the
        // tolerance is about five deviations, plus one for rare letters.
        EXPECT_NEAR(expected, counts[(unsigned char)code], 5.0 * std::sqrt(expected) + 1.0) << code;
    }
}

TEST_F(LetterGeneratorFixture, TwoLetterTilesOnlyWhereTheLevelAllowsThem)
{
    struct Case
    {
        int level;
        bool twoLetterTiles;
    };
    for (const Case& c : {Case{9, true}, Case{19, true}, Case{1, false}, Case{3, false}})
    {
        mtState.miLevel = c.level;
        int twoLetter = 0;
        // By table weight two-letter tiles hold 8000 of 17998, so 20000 draws without a single one
        // cannot be put down to chance.
        for (int i = 0; i < 20000; i++)
        {
            char code = mtDictionary.GetRandomLetter(i % BOARD_WIDTH, 1);
            if (code >= 'a' && code <= 'z')
                twoLetter++;
        }
        EXPECT_EQ(c.twoLetterTiles, twoLetter > 0) << "level " << c.level;
    }
}

// A letter's weight is scaled by how its share on the board compares with its table share, between
// a third and double, or 1.2 at most for the rare ones. Vowels are then multiplied by v and
// consonants divided by it. For A on the all-vowel board that is 912 / 3 x 0.6339, about 193.
TEST_F(LetterGeneratorFixture, ReweightingFollowsTheBoard)
{
    mtState.miLevel = 3;
    struct Case
    {
        const char* board;
        char code;
        double weight; // weight x multiplier, vowel factor included
    };
    // All vowels: v = (0.359 x 0.6 + 0.4) x 1.03 = 0.6339. No vowels: v clamps to 3.
    const double vAllVowels = (3590.0 / 9998.0 * 0.6 + 0.4) * 1.03;
    const Case cases[] = {
        {"AAAAAAEEEEEE", 'A', 912 / 3.0 * vAllVowels}, // six times over-represented
        {"AAAAAAEEEEEE", 'B', 256 * 2.0 / vAllVowels}, // absent
        {"AAAAAAEEEEEE", 'J', 48 * 1.2 / vAllVowels},  // absent and rare
        {"AAAAAAEEEEEE", 'I', 586 * 2.0 * vAllVowels}, {"BBBBBBBBBBBB", 'A', 912 * 2.0 * 3.0},
        {"BBBBBBBBBBBB", 'B', 256 / 3.0 / 3.0},        {"BBBBBBBBBBBB", 'Z', 55 * 1.2 / 3.0},
        {"BBBBBBBBBBBB", 'Q', 15 * 1.2 / 3.0},
    };
    for (const Case& c : cases)
    {
        FillBoard(c.board);
        mtDictionary.ComputeDynamicLetterFrequencies();
        int row = c.code == 'Q' ? 16 : c.code - 'A';
        // The tolerance absorbs rounding, as the cumulative sums are whole numbers.
        EXPECT_NEAR(c.weight, RowWeight(row), 1.5) << c.board << " " << c.code;
    }

    // Eleven letters are too few to judge: the table's own weights apply.
    FillBoard("AAAAAAEEEEE");
    mtDictionary.ComputeDynamicLetterFrequencies();
    EXPECT_EQ(912, RowWeight(0));
    EXPECT_EQ(9998, miAdjustedSumOfFrequenciesWithoutSpecialLetters);

    // Locked cells are not counted.
    FillBoard("AAAAAAEEEEEE");
    // Locking one filled cell brings the twelve letters down to eleven, below the number needed
    // for re-weighting.
    mtState.maiCellFlags[1][1] |= CELL_FLAG_LOCK;
    mtDictionary.ComputeDynamicLetterFrequencies();
    EXPECT_EQ(912, RowWeight(0));
    mtState.maiCellFlags[1][1] = 0;
}

// After two vowels or four consonants in a row, another of the same kind is kept with a chance of
// 31 in 101 and otherwise drawn again. Vowels then make up 0.110 / (0.110 + 0.641), about 0.147 of
// the results, and consonants about 0.354 in the opposite case.
TEST_F(LetterGeneratorFixture, RunsOfVowelsAreCutShort)
{
    gptGameState = NULL; // no level: every code is allowed
    const int draws = 60000;
    const double pv = 3590.0 / 9998.0;
    const double keep = 31.0 / 101.0;
    int vowels = 0;
    for (int i = 0; i < draws; i++)
    {
        // A draw updates the run, so it is set up anew for each one. The tick count must be
        // current, or the run would count as interrupted.
        mbLastLetterWasVowel = 1;
        miVowelsOrConsonantsInARow = 2;
        miLastLetterTickCount = PL_TickCount();
        vowels += Dictionary::IsVowel(mtDictionary.GetRandomLetter(0, 0));
    }
    EXPECT_NEAR(pv * keep / (pv * keep + (1 - pv)), (double)vowels / draws, 0.01);

    int consonants = 0;
    for (int i = 0; i < draws; i++)
    {
        mbLastLetterWasVowel = 0;
        miVowelsOrConsonantsInARow = 4;
        miLastLetterTickCount = PL_TickCount();
        consonants += !Dictionary::IsVowel(mtDictionary.GetRandomLetter(0, 0));
    }
    EXPECT_NEAR((1 - pv) * keep / ((1 - pv) * keep + pv), (double)consonants / draws, 0.01);

    // A pause starts a new run.
    mbLastLetterWasVowel = 1;
    miVowelsOrConsonantsInARow = 3;
    miLastLetterTickCount = PL_TickCount() - 1000;
    mtDictionary.GetRandomLetter(0, 0);
    EXPECT_EQ(1, miVowelsOrConsonantsInARow);
}

TEST_F(LetterGeneratorFixture, OverridesTakeEffectAndAnEmptyRangeGivesE)
{
    gptGameState = NULL;
    // The overrides follow the only announced word, so they work only if reading goes on after the
    // count is met.
    std::string text = "1 CAT";
    for (char c = 'A'; c <= 'Y'; c++)
        text += std::string(" !") + c + "_0";
    Load(text);
    for (int i = 0; i < 200; i++)
        ASSERT_EQ('Z', mtDictionary.GetRandomLetter(i % BOARD_WIDTH, 0));

    // With all plain weights at zero there is no range to draw from, and the generator answers E.
    Load(text + " !Z_0");
    EXPECT_EQ(0, miAdjustedSumOfFrequenciesWithoutSpecialLetters);
    EXPECT_EQ('E', mtDictionary.GetRandomLetter(0, 0));
}

TEST_F(LetterGeneratorFixture, ALevelThatRefusesEverythingGetsE)
{
    mtState.miLevel = 2;
    // Level numbers start at 1 and records at 0, so this is the record of level 2. The string bans
    // the plain letters and the two-letter codes alike.
    gasLevelDesign[1].mpcBannedLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZaceilrst";
    mbLastLetterWasVowel = 0;
    miVowelsOrConsonantsInARow = 3;
    miLastLetterTickCount = PL_TickCount();
    EXPECT_EQ('E', mtDictionary.GetRandomLetter(4, 1));
    // E is a vowel, so these values would change if the fallback letter were entered into the run.
    EXPECT_EQ(0, mbLastLetterWasVowel);
    EXPECT_EQ(3, miVowelsOrConsonantsInARow);
}

} // namespace
