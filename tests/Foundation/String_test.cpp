/*
 * Exercises the game's own string class: its empty forms, appending, copying, buffer reuse,
 * slicing and comparison. Several cases depend on who owns the buffer, such as appending a string
 * to itself, assigning it to itself, or keeping a pointer across an assignment.
 */
#include "String.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(String, EmptyFormsHaveNoBufferUntilAsked)
{
    String a;
    String b(nullptr);
    String c("");
    for (String* s : {&a, &b, &c})
    {
        EXPECT_EQ(0, s->length());
        EXPECT_EQ('A', s->charAt(0));
        ASSERT_NE(nullptr, s->GetPtr());
        EXPECT_STREQ("", s->GetPtr());
    }
    String d("x");
    d = "";
    EXPECT_EQ(0, d.length());
    EXPECT_STREQ("", d.GetPtr());
}

TEST(String, CharAtReadsAPastTheEnd)
{
    String s("abc");
    EXPECT_EQ('a', s.charAt(0));
    EXPECT_EQ('c', s.charAt(2));
    // Index 3 is where the terminator would sit, yet charAt answers 'A' there and beyond, so a
    // loop must stop at length() and not wait for a zero.
    EXPECT_EQ('A', s.charAt(3));
    EXPECT_EQ('A', s.charAt(1000));
}

TEST(String, AppendingNothingChangesNothing)
{
    String s("ab");
    s << (const char*)nullptr;
    s << "";
    // A zero character must not raise the length, or length() and the visible text would disagree.
    s << '\0';
    EXPECT_STREQ("ab", s.GetPtr());
    EXPECT_EQ(2, s.length());
}

TEST(String, AppendsChainAndFloatsFormatWithOneDecimal)
{
    String s;
    // 12.25 is exact in binary and lies midway between 12.2 and 12.3; the tie goes to the even
    // digit, giving 12.2.
    s << "Q" << 'u' << (unsigned char)'i' << 3.14159f << "|" << 0.5f << "|" << 12.25f;
    EXPECT_STREQ("Qui3.1|0.5|12.2", s.GetPtr());
}

TEST(String, AppendingItsOwnTextDoublesIt)
{
    String s("quill");
    // The argument points into the buffer that is about to grow, so the append must not release
    // that buffer before copying from it.
    s << s.GetPtr();
    EXPECT_STREQ("quillquill", s.GetPtr());
    EXPECT_EQ(10, s.length());
}

TEST(String, CopiesAreIndependent)
{
    String a("paper");
    String b(a);
    String c;
    c = a;
    b[0] = 'P';
    c << "s";
    EXPECT_STREQ("paper", a.GetPtr());
    EXPECT_STREQ("Paper", b.GetPtr());
    EXPECT_STREQ("papers", c.GetPtr());
    // Going through a reference makes this a self-assignment, which would lose the text if the old
    // buffer were freed before the copy.
    String& same = c;
    c = same;
    EXPECT_STREQ("papers", c.GetPtr());
}

TEST(String, AssigningEqualLengthReusesTheBuffer)
{
    String a("abcd");
    String b("wxyz");
    // With equal lengths the buffer stays put, so a pointer taken earlier remains valid and shows
    // the new text.
    char* before = a.GetPtr();
    a = b;
    EXPECT_EQ(before, a.GetPtr());
    EXPECT_STREQ("wxyz", a.GetPtr());
}

TEST(String, FreeConcatenationLeavesOperandsAlone)
{
    // The free forms apply to const operands; on a plain String, << appends in place.
    const String left("ink");
    const String right("well");
    EXPECT_STREQ("inkwell", (left << right).GetPtr());
    EXPECT_STREQ("inkwell", ("ink" << right).GetPtr());
    EXPECT_STREQ("inkpot", (left << "pot").GetPtr());
    EXPECT_STREQ("ink", String(left).GetPtr());
    EXPECT_STREQ("well", String(right).GetPtr());
    EXPECT_STREQ("ink", (left << String()).GetPtr());
}

TEST(String, Substring)
{
    String s("storybook");
    // The end index is exclusive: 5 to 9 yields the four letters of "book", and equal indexes
    // yield an empty string.
    EXPECT_EQ(0, s.substring(2, 2).length());
    EXPECT_STREQ("storybook", s.substring(0, s.length()).GetPtr());
    EXPECT_STREQ("book", s.substring(5, 9).GetPtr());
}

TEST(String, EqualsIgnoreCase)
{
    // The pair 0xE9 and 0xC9 shows that accented single-byte letters fold too, which the C
    // locale's tolower would not do.
    struct Case
    {
        const char* a;
        const char* b;
        int equal;
    } cases[] = {
        {"quilt", "QUILT", 1}, {"a", "ab", 0}, {"", "", 1}, {"\xE9", "\xC9", 1}, {"abc", "abd", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.equal, String(c.a).equalsIgnoreCase(String(c.b))) << c.a << " / " << c.b;
}
