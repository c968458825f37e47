/*
 * Feeds the string-table loader single lines, whole tables, random text and a file on disk, then
 * reads the result back through GetString and miNumStrings. The table is global to the process, so
 * the fixture empties it before each load and again after each test. miNumStrings holds the
 * highest id plus one, not the number of lines read.
 */
#include "Language.h"

#include "PL_OS.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
class LanguageTest : public ::testing::Test
{
protected:
    void Load(const std::string& text)
    {
        // A load is ignored while a table is present, so without this cleanup a loop of cases
        // would keep testing its first text.
        LanguageCleanup();
        LanguageInitFromText(text.c_str());
    }
    void TearDown() override { LanguageCleanup(); }
};
} // namespace

TEST_F(LanguageTest, LineRules)
{
    struct Case
    {
        const char* line;
        int id;
        const char* text;
    } cases[] = {
        {"10 \"Hello\"", 10, "Hello"},
        {"   11 \"blanks before the id\"", 11, "blanks before the id"},
        {"12 \"one\" and \"two\"", 12, "one\" and \"two"},
        {"13 \"back\\\\slash\"", 13, "back\\slash"},
        {"14 \"say \\\"hi\\\"\"", 14, "say \"hi\""},
        {"15 \"\\q\\n\\T\"", 15, "q\n\t"},
        {"16 \"tab\there\"", 16, "tab\there"},
        {"17 \"text\" ** comment with \"quote\"", 17, "text"},
        {"18 \"trailing backslash\\\"", 18, "trailing backslash"},
        {"19 \"ends in stars\"**", 19, "ends in stars"},
        {"20 \"\"", 20, ""},
        {"                  21 \"deeply indented\"", 21, "deeply indented"},
        {"\t 22 \"tab first\"", 22, "tab first"},
    };
    for (const Case& c : cases)
    {
        Load(c.line);
        EXPECT_STREQ(c.text, GetString(c.id)) << c.line;
        EXPECT_EQ(c.id + 1, miNumStrings) << c.line;
    }
}

TEST_F(LanguageTest, LinesThatDefineNothing)
{
    // Id 0 and signed ids are refused. A table sized by highest id plus one would need two billion
    // slots for 2000000000, and 2147483647 + 1 overflows an int, so both must leave the table
    // empty.
    for (const char* line : {"21 \"single quote", "** 22 \"comment\"", "*23 \"star\"", "-24 \"negative\"",
                             "word \"no id\"", "0 \"zero\"", "5", "",
                             "2000000000 \"huge\"", "2147483647 \"largest\""})
    {
        Load(line);
        EXPECT_EQ(0, miNumStrings) << line;
    }
}

TEST_F(LanguageTest, TableSizeDuplicatesAndLineEnds)
{
    Load("1200 \"only\"");
    EXPECT_EQ(1201, miNumStrings);
    // Gaps, ids beyond the table and negative ids all give an empty string, not null.
    EXPECT_STREQ("", GetString(5));
    EXPECT_STREQ("", GetString(5000));
    EXPECT_STREQ("", GetString(-1));

    // The byte 0x01 ends a line here just as a line feed does. The literal is split after it
    // because the hex escape would otherwise take in the digit 4. Of two lines with id 3, the
    // later wins.
    Load("3 \"first\"\r\n\r\n3 \"second\"\x01" "4 \"four\"\n\t\n5 \"five\"");
    EXPECT_STREQ("second", GetString(3));
    EXPECT_STREQ("four", GetString(4));
    EXPECT_STREQ("five", GetString(5));
}

TEST_F(LanguageTest, LongTextsAreCut)
{
    Load("7 \"" + std::string(3000, 'x') + "\"");
    EXPECT_EQ(1999u, std::string(GetString(7)).size());
}

TEST_F(LanguageTest, LoadsOnceUntilCleanedUp)
{
    Load("2 \"English\"");
    LanguageInitFromText("2 \"Other\"");
    EXPECT_STREQ("English", GetString(2));
    LanguageCleanup();
    EXPECT_STREQ("", GetString(2));
    EXPECT_EQ(0, bLanguageIsInitialized);
}

TEST_F(LanguageTest, ReadsTheDataFolderFile)
{
    TempDir dir;
    mkdir(dir.File("Data").c_str(), 0755);
    dir.Write("Data/Language.txt", "2 \"English\"\n1179 \"Zelmie's Quillery\"\n");
    ScopedWorkingDirectory cwd(dir.Path());
    PL_ResetBaseResourcesLocation();
    LanguageCleanup();
    LanguageInit();
    EXPECT_STREQ("English", GetString(LANG_LANGUAGE_NAME));
    EXPECT_STREQ("Zelmie's Quillery", GetString(LANG_WINDOW_CAPTION));
    PL_ResetBaseResourcesLocation();
}

TEST_F(LanguageTest, RandomTextNeverBreaksTheLoader)
{
    std::mt19937 random(99);
    const char alphabet[] = "0123456789 \"\\*\n\r\tabc";
    for (int round = 0; round < 500; round++)
    {
        std::string text;
        // Odd rounds draw on the characters the loader treats specially, even rounds on byte
        // values 1 to 255. Zero is left out because it would end the C string early.
        int n = random() % 200;
        for (int i = 0; i < n; i++)
            text.push_back(round % 2 ? alphabet[random() % (sizeof(alphabet) - 1)] : (char)(random() % 255 + 1));
        Load(text);
        for (int id = 0; id < miNumStrings; id++)
            ASSERT_NE(nullptr, GetString(id));
    }
}
