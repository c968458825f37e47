/*
 * Checks number formatting and parsing, case folding, searching, replacing, trimming and
 * placeholder filling, mostly through tables of input and expected text. Text is treated as single
 * bytes, with accented letters folded by their code values, so these functions are not meant for
 * multi-byte characters.
 */
#include "TextUtils.h"

#include <gtest/gtest.h>

TEST(TextUtils, IntToStringGroupsDigits)
{
    // Groups after the first keep their zeros, as in 1,000,005, and a minus sign stays outside the
    // grouping. The largest int gets two commas, so its first group has four digits.
    struct Case
    {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},           {999, "999"},             {1000, "1,000"},         {5000, "5,000"},
        {-1500, "-1,500"},  {-1234, "-1,234"},        {999999, "999,999"},     {1000005, "1,000,005"},
        {1002000, "1,002,000"}, {1234567, "1,234,567"}, {2147483647, "2147,483,647"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, IntToString(c.value).GetPtr()) << c.value;
}

TEST(TextUtils, OtherNumberFormats)
{
    // Results are padded on the left with blanks to five characters: one before 3.14 and two
    // before 0.5.
    EXPECT_STREQ(" 3.14", FloatToString(3.14159f, 2).GetPtr());
    EXPECT_STREQ("  0.5", FloatToString(0.5f, 1).GetPtr());
    // At least four hex digits are shown; longer values are not cut.
    EXPECT_STREQ("0x00FF", HexToString(255).GetPtr());
    EXPECT_STREQ("0x12345", HexToString(0x12345).GetPtr());
    EXPECT_STREQ("Z", CharToString('Z').GetPtr());
    // The width of 7 includes the comma: "1,000" has five characters, so two zeros go in front. A
    // text already longer than the width stays whole.
    EXPECT_STREQ("001,000", IntToStringPadZeros(1000, 7).GetPtr());
    EXPECT_STREQ("42", IntToStringPadZeros(42, 1).GetPtr());
    // Parsing skips leading blanks, stops at the first character that does not fit and gives 0
    // when there is no number at all.
    EXPECT_EQ(-12, StringToInt("  -12abc"));
    EXPECT_EQ(0, StringToInt("abc"));
    EXPECT_FLOAT_EQ(2.5f, StringToFloat("2.5x"));
}

TEST(TextUtils, CaseFoldsByRange)
{
    EXPECT_EQ('A', ToUpper('a'));
    EXPECT_EQ('1', ToUpper('1'));
    EXPECT_EQ((char)0xC9, ToUpper((char)0xE9));
    EXPECT_EQ((char)0xDF, ToUpper((char)0xFF));
    // Folding subtracts 0x20 across a range of codes without asking whether each is a letter: in
    // Latin-1, 0xF7 is the division sign and still becomes 0xD7.
    EXPECT_EQ((char)0xD7, ToUpper((char)0xF7));
    EXPECT_EQ((char)0xE9, ToLower((char)0xC9));
    EXPECT_EQ('z', ToLower('Z'));
    EXPECT_STREQ("ZO\xCB!", ToUpper(String("zo\xEB!")).GetPtr());
}

TEST(TextUtils, IsStringInString)
{
    // The search ignores case. An empty part is never found, unlike with strstr, and neither is
    // one longer than the text.
    struct Case
    {
        const char* text;
        const char* part;
        int found;
    } cases[] = {
        {"Tom.GAM", ".gam", 1}, {"", "a", 0},         {"abc", "", 0},      {"ab", "abc", 0},
        {"caf\xC9", "\xE9", 1},  {"\xE9t\xE9", "\xC9T", 1}, {"quill", "ILL", 1}, {"quill", "ilk", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, IsStringInString(c.text, c.part)) << c.text << " / " << c.part;
}

TEST(TextUtils, ReplaceStringInString)
{
    // An empty search text leaves the source alone. Matches do not overlap: in "xxx" the first two
    // letters become y and the scan goes on at the third, giving "yx". With all set to 0, only the
    // first match is replaced.
    struct Case
    {
        const char* source;
        const char* find;
        const char* replacement;
        int caseSensitive;
        int all;
        const char* result;
    } cases[] = {
        {"abcdef", "cd", "X", 1, 0, "abXef"},
        {"aXbXc", "X", "YY", 1, 1, "aYYbYYc"},
        {"abcdef", "zz", "Q", 1, 1, "abcdef"},
        {"abcdef", "", "Q", 1, 1, "abcdef"},
        {"ab", "abc", "Q", 1, 1, "ab"},
        {"aXbx", "x", "-", 0, 1, "a-b-"},
        {"aXbx", "x", "-", 1, 1, "aXb-"},
        {"xxx", "xx", "y", 1, 1, "yx"},
        {"one one", "one", "", 1, 0, " one"},
    };
    for (const Case& c : cases)
    {
        String source(c.source), find(c.find), replacement(c.replacement);
        EXPECT_STREQ(c.result, ReplaceStringInString(&source, &find, &replacement, c.caseSensitive, c.all).GetPtr())
            << c.source << " / " << c.find;
    }
}

TEST(TextUtils, TrimSpaces)
{
    EXPECT_STREQ("", TrimSpaces(" \t \t", 0).GetPtr());
    EXPECT_STREQ("a b", TrimSpaces("  a b\t", 0).GetPtr());
    // Line ends are kept unless the second argument is 1.
    EXPECT_STREQ("a\n", TrimSpaces(" a\n", 0).GetPtr());
    EXPECT_STREQ("a", TrimSpaces("\r\n a \r\n", 1).GetPtr());
}

TEST(TextUtils, FormatStringFillsPlaceholdersOnce)
{
    // Inserted text is not scanned again, so an argument of "%2" comes out as it is. A doubled
    // percent sign gives one, an unknown code or a lone percent at the end is copied, and %3
    // without an argument vanishes.
    struct Case
    {
        const char* pattern;
        const char* a1;
        const char* a2;
        const char* result;
    } cases[] = {
        {"%1 of %2", "3", "7", "3 of 7"}, {"100%%", "", "", "100%"},  {"50%x", "", "", "50%x"},
        {"end%", "", "", "end%"},         {"%1", "%2", "no", "%2"},   {"%2%1", "a", "b", "ba"},
        {"%3!", "", "", "!"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.result, FormatString(c.pattern, c.a1, c.a2).GetPtr()) << c.pattern;
}
