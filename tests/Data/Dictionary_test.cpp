// The generated word list: readable in the game's format, sorted for the binary search, and
// rich enough in well-known words for hints and wildcards at every length.

#include "Dictionary.h"
#include "Language.h"
#include "PL_OS.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct Word
{
    std::string mcText;
    int miRating;
};

// Reads the list the way the game does: tokens split on bytes <= 0x20, the count first,
// '!' tokens are letter weights, the first word decides the format.
struct ParsedList
{
    long miCount = 0;
    bool mbRated = false;
    bool mbPrefix = false;
    std::vector<Word> mWords;
};

ParsedList Parse(const std::string& text)
{
    ParsedList list;
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && (unsigned char)text[i] <= 0x20)
            i++;
        size_t start = i;
        while (i < text.size() && (unsigned char)text[i] > 0x20)
            i++;
        if (i > start)
            tokens.push_back(text.substr(start, i - start));
    }
    if (tokens.empty())
        return list;
    list.miCount = atol(tokens[0].c_str());
    std::string previous;
    for (size_t t = 1; t < tokens.size(); t++)
    {
        std::string token = tokens[t];
        if (token[0] == '!')
            continue;
        if (list.mWords.empty())
        {
            list.mbRated = token[0] == '2';
            list.mbPrefix = token[0] == '0' || token.compare(0, 2, "20") == 0;
        }
        Word word{"", 1};
        size_t at = 0;
        if (list.mbRated && at < token.size() && isdigit((unsigned char)token[at]))
            word.miRating = token[at++] - '0';
        size_t shared = 0;
        if (list.mbPrefix && at < token.size() && isdigit((unsigned char)token[at]))
            shared = size_t(token[at++] - '0');
        word.mcText = previous.substr(0, shared) + token.substr(at);
        previous = word.mcText;
        list.mWords.push_back(word);
    }
    return list;
}

class ShippedWordList : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        msText = ReadWholeFile(std::string(ZELMIE_RUNTIME_DIR) + "/Data/Dictionary.txt");
        msList = Parse(msText);
        for (const Word& w : msList.mWords)
            msRatings[w.mcText] = w.miRating;
    }
    static std::string msText;
    static ParsedList msList;
    static std::map<std::string, int> msRatings;
};
std::string ShippedWordList::msText;
ParsedList ShippedWordList::msList;
std::map<std::string, int> ShippedWordList::msRatings;
} // namespace

TEST_F(ShippedWordList, IsInTheRatedPrefixFormatAndSorted)
{
    ASSERT_FALSE(msText.empty()) << "Dictionary.txt was not generated";
    // The game reads at most this much of the file.
    EXPECT_LT(msText.size(), 5000000u);
    EXPECT_TRUE(msList.mbRated);
    EXPECT_TRUE(msList.mbPrefix);
    ASSERT_EQ(msList.miCount, (long)msList.mWords.size());
    EXPECT_GE(msList.miCount, 60000);
    EXPECT_LE(msList.miCount, 120000);
    for (size_t i = 0; i < msList.mWords.size(); i++)
    {
        const std::string& w = msList.mWords[i].mcText;
        ASSERT_GE(w.size(), 3u) << "word " << i;
        for (char c : w)
            ASSERT_TRUE(c >= 'A' && c <= 'Z') << "word " << i << " '" << w << "'";
        if (i > 0)
        {
            ASSERT_LT(strcmp(msList.mWords[i - 1].mcText.c_str(), w.c_str()), 0)
                << "'" << msList.mWords[i - 1].mcText << "' before '" << w << "'";
        }
    }
}

TEST_F(ShippedWordList, HasTheTutorialWordsAsHintableWords)
{
    const char* tutorial[] = {"FROG", "CAKE", "SHOE", "TALE", "PART", "NINE", "CANDY", "PAPER", "HEART"};
    for (const char* word : tutorial)
    {
        ASSERT_TRUE(msRatings.count(word)) << word;
        EXPECT_GE(msRatings[word], 2) << word;
    }
}

TEST_F(ShippedWordList, OffersEnoughKnownWordsAtEveryLength)
{
    // Hints only take words rated 2 or more; a pattern with three wildcards too.
    std::map<size_t, int> hintable;
    for (const Word& w : msList.mWords)
        if (w.miRating >= 2)
            hintable[w.mcText.size()]++;
    for (size_t length = 3; length <= 8; length++)
        EXPECT_GE(hintable[length], 500) << "length " << length;
    // Ratings spread over several levels, so the most common word wins a wildcard.
    std::map<int, int> perRating;
    for (const Word& w : msList.mWords)
        perRating[w.miRating]++;
    EXPECT_GE(perRating.size(), 4u);
}

TEST_F(ShippedWordList, NeverSuggestsAnUnsuitableWord)
{
    std::string list = ReadWholeFile(std::string(ZELMIE_SOURCE_DIR) + "/tools/wordlist/unsuitable.txt");
    ASSERT_FALSE(list.empty());
    std::istringstream lines(list);
    std::string line;
    int checked = 0;
    while (std::getline(lines, line))
    {
        line = line.substr(0, line.find('#'));
        std::istringstream tokens(line);
        std::string token;
        while (tokens >> token)
        {
            bool leftOut = token[0] == '-';
            std::string word = leftOut ? token.substr(1) : token;
            for (char& c : word)
                c = (char)toupper((unsigned char)c);
            auto it = msRatings.find(word);
            if (leftOut)
            {
                EXPECT_TRUE(it == msRatings.end()) << word << " should not be in the list";
            }
            else if (it != msRatings.end())
            {
                EXPECT_EQ(0, it->second) << word << " must never be offered";
            }
            checked++;
        }
    }
    EXPECT_GT(checked, 100);
}

namespace
{
// The game's own reader on the generated list, found through the build folder's Data.
class ShippedDictionary : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        mcBaseResourcesLocation = (std::string(ZELMIE_RUNTIME_DIR) + "/").c_str();
        mbBaseResourcesLocationIsInitialized = 1;
        LanguageCleanup();
        LanguageInitFromText(ReadWholeFile(std::string(ZELMIE_SOURCE_DIR) + "/Data/Language.txt").c_str());
        msDictionary.miNumWords = 0;
        msDictionary.masWord = nullptr;
        msDictionary.mabyRating = nullptr;
        msDictionary.Init();
    }
    static void TearDownTestSuite()
    {
        msDictionary.Cleanup();
        LanguageCleanup();
        PL_ResetBaseResourcesLocation();
        Dictionary().ResetLetterFrequencies();
    }
    static Dictionary msDictionary;
};
Dictionary ShippedDictionary::msDictionary;
} // namespace

TEST_F(ShippedDictionary, FindsEveryWordOfTheListByItsBinarySearch)
{
    ASSERT_GE(msDictionary.miNumWords, 60000);
    int missed = 0;
    for (int i = 0; i < msDictionary.miNumWords; i++)
        if (!msDictionary.IsValidWordRecursive(msDictionary.masWord[i]) && ++missed < 5)
            ADD_FAILURE() << "not found: " << msDictionary.masWord[i].GetPtr();
    EXPECT_EQ(0, missed);
}

TEST_F(ShippedDictionary, AnswersTilesAndWildcardsWithWellKnownWords)
{
    struct Case
    {
        const char* mcTiles;
        const char* mcWord; // the spelling the game scores; "" when any common word will do
        int miMinRating;
    };
    const Case cases[] = {
        {"FROG", "FROG", 2},  {"CANDY", "CANDY", 2}, {"QIT", "QUIT", 2},   {"tEN", "THEN", 2},
        {"sONE", "STONE", 2}, {"FR?G", "FROG", 2},   {"QI!L", "QUILL", 2}, {"B?T", "", 3},
        {"???", "", 2},       {"S???", "", 2},       {"?????", "", 2},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(1, msDictionary.IsValidWord(c.mcTiles, 1)) << c.mcTiles;
        if (c.mcWord[0] != 0)
        {
            EXPECT_STREQ(c.mcWord, msDictionary.mcLastMatchedWord.GetPtr()) << c.mcTiles;
        }
        EXPECT_GE(msDictionary.miLastMatchedRating, c.miMinRating)
            << c.mcTiles << " gave " << msDictionary.mcLastMatchedWord.GetPtr();
    }
}

TEST_F(ShippedDictionary, WildcardsNeverResolveToAWordRatedZero)
{
    // Put a wildcard in each place of every word the list keeps but must never offer.
    int tried = 0;
    for (int i = 0; i < msDictionary.miNumWords; i++)
    {
        if (msDictionary.mabyRating[i] != 0)
            continue;
        std::string word = msDictionary.masWord[i].GetPtr();
        for (size_t at = 0; at < word.size(); at++)
        {
            std::string pattern = word;
            pattern[at] = '?';
            if (msDictionary.IsValidWord(pattern.c_str(), 0))
            {
                EXPECT_GT(msDictionary.miLastMatchedRating, 0) << pattern;
                EXPECT_NE(word, msDictionary.mcLastMatchedWord.GetPtr()) << pattern;
            }
            tried++;
        }
    }
    EXPECT_GT(tried, 100);
}
