// The shipped string table: every text the game asks for is there and usable as the code uses it.

#include "Language.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace
{
struct IdRange
{
    int miFirst;
    int miLast;
};

// Every id the game reads. 1242, 1255, 1331 and 1334-1339 are gaps nobody reads.
const IdRange kUsedIds[] = {
    {2, 3},       {100, 103},   {1001, 1009}, {1016, 1025}, {1026, 1027}, {1550, 1550}, {1028, 1040},
    {1041, 1052}, {1053, 1102}, {1103, 1106}, {1110, 1142}, {1178, 1179}, {1182, 1184}, {1186, 1205},
    {1220, 1232}, {1240, 1241}, {1243, 1254}, {1256, 1259}, {1270, 1274}, {1290, 1297}, {1300, 1313},
    {1553, 1554}, {1320, 1330}, {1332, 1333}, {1340, 1347}, {1401, 1414}, {1452, 1471},
};
// The rank column's header may be set but nothing depends on it.
const int kOptionalIds[] = {1};


std::set<int> UsedIds()
{
    std::set<int> ids;
    for (const IdRange& range : kUsedIds)
        for (int id = range.miFirst; id <= range.miLast; id++)
            ids.insert(id);
    return ids;
}

class ShippedLanguage : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        msText = ReadWholeFile(std::string(ZELMIE_SOURCE_DIR) + "/Data/Language.txt");
        LanguageCleanup();
        LanguageInitFromText(String(msText.c_str()));
    }
    static void TearDownTestSuite() { LanguageCleanup(); }
    static std::string Text(int id) { return GetString(id); }
    static std::string msText;
};
std::string ShippedLanguage::msText;
} // namespace

TEST_F(ShippedLanguage, DefinesEveryUsedIdAndNothingElse)
{
    ASSERT_FALSE(msText.empty());
    std::set<int> used = UsedIds();
    EXPECT_EQ(280u, used.size());
    for (int id : used)
        EXPECT_FALSE(Text(id).empty()) << "id " << id << " is missing";
    // A defined id the game never reads is most likely a typo for one it does.
    for (int id = 0; id < miNumStrings; id++)
    {
        bool optional =
            std::find(std::begin(kOptionalIds), std::end(kOptionalIds), id) != std::end(kOptionalIds);
        if (!Text(id).empty() && !optional)
        {
            EXPECT_TRUE(used.count(id)) << "id " << id << " is defined but never used";
        }
    }
}

TEST_F(ShippedLanguage, RuntimeCopyMatchesTheSource)
{
    EXPECT_EQ(msText, ReadWholeFile(std::string(ZELMIE_RUNTIME_DIR) + "/Data/Language.txt"));
}

TEST_F(ShippedLanguage, TextsTheRulesDependOnAreExact)
{
    struct Case
    {
        int miId;
        const char* mcText;
    };
    // Boards of the first two levels are built from these; level 32 checks the language name.
    const Case cases[] = {
        {2, "English"}, {1001, "FROG"}, {1002, "CAKE"},  {1003, "SHOE"},  {1004, "TALE"},
        {1005, "PART"}, {1006, "NINE"}, {1007, "CANDY"}, {1008, "PAPER"}, {1009, "HEART"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mcText, Text(c.miId)) << "id " << c.miId;
    EXPECT_NE(std::string::npos, Text(1122).find("XPLACEHOLDERX"));
    EXPECT_FALSE(Text(1178).empty());
    for (int id = 1103; id <= 1106; id++)
        EXPECT_GT(Text(id).size(), 1u) << "level help " << id << " would be skipped";
}

TEST_F(ShippedLanguage, TemplatesUseExactlyTheirPlaceholders)
{
    struct Case
    {
        int miId;
        const char* mcPlaceholders; // digits that must appear after a '%'
    };
    const Case templates[] = {{101, "123"}, {102, "1"}, {1040, "1"}, {1290, "1"}, {1333, "12"}};
    for (const Case& c : templates)
    {
        std::string text = Text(c.miId), found;
        for (size_t i = 0; i + 1 < text.size(); i++)
        {
            if (text[i] != '%')
                continue;
            char next = text[i + 1];
            ASSERT_TRUE(next == '%' || (next >= '1' && next <= '3')) << "id " << c.miId << ": " << text;
            if (next != '%' && found.find(next) == std::string::npos)
                found += next;
            i++;
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(c.mcPlaceholders, found) << "id " << c.miId << ": " << text;
    }
    // Every other text is shown as it stands, so a '%' there would show literally.
    for (int id = 1; id < miNumStrings; id++)
    {
        bool isTemplate = std::any_of(std::begin(templates), std::end(templates),
                                      [id](const Case& c) { return c.miId == id; });
        if (!isTemplate)
        {
            EXPECT_EQ(std::string::npos, Text(id).find('%')) << "id " << id;
        }
    }
}

TEST_F(ShippedLanguage, SeparatorsMatchWhatTheCodeAppends)
{
    // The game appends a value straight after these texts.
    const int needTrailingSeparator[] = {103, 1199, 1323, 1324};
    for (int id : needTrailingSeparator)
    {
        std::string text = Text(id);
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(text.back() == ' ' || text.back() == '\n') << "id " << id << ": '" << text << "'";
    }
    EXPECT_EQ('\n', Text(1413).back());
    // The game adds its own separator after these, so one of their own would double it.
    const int getSeparatorFromCode[] = {1027, 1186, 1187, 1191, 1240, 1251, 1322};
    for (int id : getSeparatorFromCode)
    {
        std::string text = Text(id);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(' ', text.back()) << "id " << id;
        EXPECT_NE(':', text.back()) << "id " << id;
    }
    // The default player name becomes a file name.
    std::string name = Text(1254);
    ASSERT_FALSE(name.empty());
    for (char c : name)
        EXPECT_TRUE(isalnum((unsigned char)c) || c == ' ' || c == '_') << name;
    EXPECT_FALSE(Text(1330).empty());
}

TEST_F(ShippedLanguage, FileIsLatin1TextTheLoaderReadsWhole)
{
    int line = 1;
    for (size_t i = 0; i < msText.size(); i++)
    {
        unsigned char c = (unsigned char)msText[i];
        if (c == '\n')
            line++;
        // 0x80-0x9F are not Latin-1 characters; they are what UTF-8 accents leave behind.
        EXPECT_FALSE(c == '\t' || c == '\r' || (c >= 0x80 && c < 0xA0) || (c < 0x20 && c != '\n'))
            << "byte " << int(c) << " on line " << line;
        if (c >= 0xC2 && c <= 0xDF && i + 1 < msText.size())
        {
            unsigned char next = (unsigned char)msText[i + 1];
            EXPECT_FALSE(next >= 0x80 && next <= 0xBF) << "UTF-8 sequence on line " << line;
        }
    }
    // A "**" inside a text would cut it short; a text line must hold an id, a space and one quoted text.
    size_t start = 0;
    line = 1;
    while (start < msText.size())
    {
        size_t end = msText.find('\n', start);
        if (end == std::string::npos)
            end = msText.size();
        std::string text = msText.substr(start, end - start);
        if (!text.empty() && text.compare(0, 2, "**") != 0)
        {
            size_t open = text.find('"'), close = text.rfind('"');
            ASSERT_TRUE(isdigit((unsigned char)text[0]) && open != std::string::npos && close > open)
                << "line " << line << ": " << text;
            EXPECT_EQ(std::string::npos, text.substr(open, close - open).find("**")) << "line " << line;
            EXPECT_EQ(close + 1, text.size()) << "trailing text on line " << line;
        }
        start = end + 1;
        line++;
    }
}
