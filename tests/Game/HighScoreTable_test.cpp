/*
 * Exercises a high score table that starts from texts in the string table and is kept in
 * Data/HighScores.dat. Load takes the file if it is intact and the default entries otherwise;
 * CheckAdd ranks a score, shifts the lower rows down and saves when the score gets in. The tests
 * share one fixture that gives each of them an empty folder and a known set of texts.
 */
#include "HighScoreTable.h"

#include "Language.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <sys/stat.h>

namespace
{
class HighScoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saving needs an existing Data folder, and the table's path is relative, so the working
        // directory moves to the temporary folder as well.
        mkdir(dir.File("Data").c_str(), 0755);
        cwd = new ScopedWorkingDirectory(dir.Path());
        LanguageCleanup();
        std::string text = "1330 \"\"\n1051 \"Quill\"\n";
        // Row r of list t takes text 5 * t + r of each range: list 1, row 0 gets "Name5" and list
        // 1, row 4 gets "WORD9".
        for (int i = 0; i < 10; i++)
            text += std::to_string(1452 + i) + " \"WORD" + std::to_string(i) + "\"\n" + std::to_string(1462 + i) +
                    " \"Name" + std::to_string(i) + "\"\n";
        LanguageInitFromText(text.c_str());
    }
    void TearDown() override
    {
        LanguageCleanup();
        delete cwd;
    }
    TempDir dir;
    ScopedWorkingDirectory* cwd = nullptr;
};
} // namespace

TEST_F(HighScoreTest, DefaultsComeFromTheStringTable)
{
    HighScoreTable table;
    table.Load();
    EXPECT_EQ(100000, table.masEntry[0][0].miScore);
    EXPECT_EQ(3000, table.masEntry[1][4].miScore);
    EXPECT_STREQ("Name5", table.masEntry[1][0].mcPlayerName.GetPtr());
    EXPECT_STREQ("WORD9", table.masEntry[1][4].mcWord.GetPtr());
    EXPECT_NE(0, access("Data/HighScores.dat", F_OK));
}

TEST_F(HighScoreTest, EqualScoresRankAboveAndTheLastDropsOut)
{
    HighScoreTable table;
    // 15000 ties with default row 2 and goes above it. Name2 moves to row 3, the 5000 of row 3
    // moves to row 4, and the old row 4 is lost.
    EXPECT_EQ(2, table.CheckAdd(HIGH_SCORE_TABLE_WORDS_REMAINING, "Zelmie", "QUILT", 15000));
    EXPECT_STREQ("Quilt", table.masEntry[0][2].mcWord.GetPtr());
    EXPECT_STREQ("Name2", table.masEntry[0][3].mcPlayerName.GetPtr());
    EXPECT_EQ(5000, table.masEntry[0][4].miScore);

    HighScoreTable reloaded;
    reloaded.Load();
    EXPECT_STREQ("Zelmie", reloaded.masEntry[0][2].mcPlayerName.GetPtr());
    EXPECT_EQ(15000, reloaded.masEntry[0][3].miScore);
}

TEST_F(HighScoreTest, ScoresThatDoNotRankChangeNothing)
{
    HighScoreTable table;
    EXPECT_EQ(-1, table.CheckAdd(0, "Ann", "word", 1999));
    EXPECT_NE(0, access("Data/HighScores.dat", F_OK));
    EXPECT_EQ(-1, table.CheckAdd(7, "Ann", "word", 999999));
}

TEST_F(HighScoreTest, WordsAreRecased)
{
    // The accented literals are split because a hex escape would otherwise swallow the C after it.
    // An empty word is stored as text 1051, "Quill".
    struct Case
    {
        const char* word;
        const char* stored;
    } cases[] = {{"QUILT", "Quilt"}, {"\xE9" "COLE", "\xC9" "cole"}, {"", "Quill"}};
    for (const Case& c : cases)
    {
        HighScoreTable table;
        table.Load();
        // Later passes load the 900000 saved by the pass before, yet still get row 0, because a
        // tie ranks above.
        ASSERT_EQ(0, table.CheckAdd(1, "Ann", c.word, 900000));
        EXPECT_STREQ(c.stored, table.masEntry[1][0].mcWord.GetPtr());
    }
}

TEST_F(HighScoreTest, DamagedFilesGiveTheDefaults)
{
    HighScoreTable saved;
    saved.CheckAdd(0, "Ann", "ink", 999999);
    std::string good = dir.Read("Data/HighScores.dat");
    std::mt19937 random(5);
    std::string huge = good;
    huge[4] = (char)0xFF;
    huge[5] = (char)0xFF;
    huge[6] = (char)0xFF;
    huge[7] = 0x7F;
    std::string randomBytes;
    for (int i = 0; i < 400; i++)
        randomBytes.push_back((char)random());
    // One missing byte is enough to reject the whole file; a partly kept one would show 999999 in
    // the first row.
    for (const std::string& bytes : {std::string(), good.substr(0, 3), good.substr(0, good.size() / 2),
                                     good.substr(0, good.size() - 1), huge, randomBytes})
    {
        dir.Write("Data/HighScores.dat", bytes);
        HighScoreTable table;
        table.Load();
        EXPECT_EQ(100000, table.masEntry[0][0].miScore);
        EXPECT_STREQ("Name0", table.masEntry[0][0].mcPlayerName.GetPtr());
    }
}
