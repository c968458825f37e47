/*
 * Checks the file layer against exact bytes, using files that each test makes in its own temporary
 * folder. Typed values are written and compared byte for byte, read back, and then read from cut
 * or altered files to fix what a short read returns and leaves behind. The other tests cover open
 * modes, deletion, path stripping and directory listing, including who frees the returned names.
 */
#include "PL_File.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// Takes ints so that values such as 0xFE need no cast. The result may hold zero bytes, so compare
// it as a std::string and not as a C string.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back((char)v);
    return s;
}

// Lets f write to a fresh out.bin and returns the file's bytes. The handle is closed before the
// read-back so that nothing can still sit in a buffer. A failed open is only an EXPECT because
// ASSERT cannot be used in a function that returns a value.
template <typename F> std::string WriteWith(const TempDir& dir, F f)
{
    int h = PL_Open(dir.File("out.bin").c_str(), 1, 0);
    EXPECT_NE(PL_INVALID_FILE_HANDLE, h);
    f(h);
    PL_Close(h);
    return dir.Read("out.bin");
}
} // namespace

TEST(PL_File, ValuesAreLittleEndianOnDisk)
{
    TempDir dir;
    int one = 1, minusTwo = -2;
    float f = 1.0f;
    // An unsigned long has eight bytes on 64-bit Linux, yet exactly four reach the file.
    unsigned long ul = 0x11223344;
    String ann("Ann"), empty;
    std::string bytes = WriteWith(dir, [&](int h) {
        PL_Write(h, &one);
        PL_Write(h, &minusTwo);
        PL_Write(h, &f);
        PL_Write(h, &ul);
        PL_Write(h, &empty);
        PL_Write(h, &ann);
        PL_WriteTokenVerify(h, 1002);
    });
    // A String is stored as a four-byte length and its characters without a terminator, so the
    // empty one is just four zero bytes. The token 1002 is 0x03EA and ends the file as EA 03 00
    // 00.
    std::string expected = Bytes({1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0x80, 0x3F, 0x44, 0x33, 0x22, 0x11, 0, 0,
                                  0, 0, 3, 0, 0, 0, 'A', 'n', 'n', 0xEA, 0x03, 0, 0});
    EXPECT_EQ(expected, bytes);
    // Writing takes pointers, so these two checks would catch a writer that reorders bytes inside
    // the caller's variables.
    EXPECT_EQ(1, one);
    EXPECT_EQ(-2, minusTwo);
}

TEST(PL_File, RoundTripOfEveryValueKind)
{
    TempDir dir;
    int i = -123456;
    float f = -2.75f;
    // The top bit is set on purpose: reading the four bytes through a signed int would give
    // 0xFFFFFFFFDEADBEEF where unsigned long has eight bytes.
    unsigned long ul = 0xDEADBEEF;
    char c = 'z';
    unsigned char uc = 200;
    String text("Zelmie's Quillery");
    WriteWith(dir, [&](int h) {
        PL_Write(h, &i);
        PL_Write(h, &f);
        PL_Write(h, &ul);
        PL_Write(h, &c);
        PL_Write(h, &uc);
        PL_Write(h, &text);
    });
    int h = PL_Open(dir.File("out.bin").c_str(), 0, 0);
    int i2 = 0;
    float f2 = 0;
    // Must start at zero, since a four-byte read need not touch the upper half of an eight-byte
    // unsigned long.
    unsigned long ul2 = 0;
    char c2 = 0;
    unsigned char uc2 = 0;
    String text2;
    EXPECT_EQ(4, PL_Read(h, &i2));
    EXPECT_EQ(4, PL_Read(h, &f2));
    EXPECT_EQ(4, PL_Read(h, &ul2));
    EXPECT_EQ(1, PL_Read(h, &c2));
    EXPECT_EQ(1, PL_Read(h, &uc2));
    EXPECT_EQ(4 + text.length(), PL_Read(h, &text2));
    PL_Close(h);
    EXPECT_EQ(i, i2);
    EXPECT_EQ(f, f2);
    EXPECT_EQ(ul, ul2);
    EXPECT_EQ(c, c2);
    EXPECT_EQ(uc, uc2);
    EXPECT_STREQ(text.GetPtr(), text2.GetPtr());
}

TEST(PL_File, ShortAndDamagedReads)
{
    // The count is the number of bytes consumed, length field included. A length of 5 with two
    // characters left gives "ab" and 4 + 2 = 6. A length of -1 gives an empty string and leaves
    // the x unread, while a zero byte inside the data ends the visible text but still counts.
    struct Case
    {
        std::string bytes;
        const char* text;
        int count;
    } cases[] = {
        {Bytes({0, 0, 0, 0}), "", 4},
        {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 'x'}), "", 4},
        {Bytes({5, 0, 0, 0, 'a', 'b'}), "ab", 6},
        {Bytes({3, 0, 0, 0, 'a', 0, 'c', 'd'}), "a", 7},
        {Bytes({0x7F, 0xFF, 0xFF, 0x7F, 'q'}), "q", 5},
        {Bytes({2, 0}), "", 2},
    };
    TempDir dir;
    for (const Case& c : cases)
    {
        dir.Write("in.bin", c.bytes);
        int h = PL_Open(dir.File("in.bin").c_str(), 0, 0);
        // The old content must be replaced even when the read yields nothing.
        String s("old");
        EXPECT_EQ(c.count, PL_Read(h, &s));
        EXPECT_STREQ(c.text, s.GetPtr());
        PL_Close(h);
    }
    // A short 4-byte read keeps the missing bytes of the variable.
    dir.Write("in.bin", Bytes({0x11, 0x22}));
    int h = PL_Open(dir.File("in.bin").c_str(), 0, 0);
    int value = (int)0xAABBCCDD;
    EXPECT_EQ(2, PL_Read(h, &value));
    // In memory the variable is DD CC BB AA; the two bytes read replace DD and CC, giving 11 22 BB
    // AA.
    EXPECT_EQ((int)0xAABB2211, value);
    EXPECT_EQ(0, PL_Read(h, &value));
    PL_Close(h);
}

TEST(PL_File, ReadStringStopsAtTheLimit)
{
    TempDir dir;
    dir.Write("big.txt", std::string(150000, 'w'));
    int h = PL_Open(dir.File("big.txt").c_str(), 0, 0);
    EXPECT_EQ(100000, PL_ReadString(h, 100000).length());
    PL_Close(h);
    EXPECT_EQ(0, PL_ReadString(PL_INVALID_FILE_HANDLE, 100).length());
}

TEST(PL_File, OpenModesAndExistence)
{
    TempDir dir;
    EXPECT_EQ(PL_INVALID_FILE_HANDLE, PL_Open(dir.File("missing").c_str(), 0, 0));
    // Append mode does not create a missing file, which the existence check below confirms.
    EXPECT_EQ(PL_INVALID_FILE_HANDLE, PL_Open(dir.File("missing").c_str(), 1, 1));
    PL_Close(PL_INVALID_FILE_HANDLE);
    EXPECT_EQ(0, PL_FileExists(dir.File("missing").c_str()));
    dir.Write("a.txt", "old text");
    EXPECT_EQ(1, PL_FileExists(dir.File("a.txt").c_str()));
    // Write mode truncates; append mode writes at the end.
    int h = PL_Open(dir.File("a.txt").c_str(), 1, 0);
    String x("x");
    PL_WriteTextMode(h, &x);
    PL_Close(h);
    h = PL_Open(dir.File("a.txt").c_str(), 1, 1);
    String y("y");
    PL_WriteTextMode(h, &y);
    PL_Close(h);
    EXPECT_EQ("xy", dir.Read("a.txt"));
    EXPECT_EQ(1, PL_Delete(dir.File("a.txt").c_str()));
    EXPECT_EQ(0, PL_Delete(dir.File("a.txt").c_str()));
}

TEST(PL_File, StripPath)
{
    // Both kinds of slash count as separators, and a path that ends in one has an empty file name.
    EXPECT_STREQ("Dictionary.txt", PL_StripPath("Data/Dictionary.txt").GetPtr());
    EXPECT_STREQ("b.png", PL_StripPath("a\\b.png").GetPtr());
    EXPECT_STREQ("plain", PL_StripPath("plain").GetPtr());
    EXPECT_STREQ("", PL_StripPath("dir/").GetPtr());
}

TEST(PL_File, DirListFiltersAnywhereAndCutsTheLastSuffix)
{
    TempDir dir;
    for (const char* name : {"Ann.gam", "Bob.GAM", "notes.txt", "x.gam.bak", ".gam"})
        dir.Write(name, "");
    int count = -1;
    String* names = nullptr;
    PL_GetDirList(dir.Path().c_str(), ".gam", &count, &names);
    // Collected in a set because the order of directory entries is not defined.
    std::set<std::string> found;
    for (int i = 0; i < count; i++)
        found.insert(names[i].GetPtr());
    // The caller owns the array and must release it with delete[].
    delete[] names;
    // The filter matches in any case and at any place in the name, so x.gam.bak is listed and
    // loses only .bak. The name .gam stays whole, as cutting its suffix would leave nothing.
    EXPECT_EQ((std::set<std::string>{"Ann", "Bob", "x.gam", ".gam"}), found);

    PL_GetDirList((dir.Path() + "/nope").c_str(), ".gam", &count, &names);
    EXPECT_EQ(0, count);
    // Even with a count of 0 the array has a readable first element, and it still has to be
    // deleted.
    EXPECT_STREQ("", names[0].GetPtr());
    delete[] names;
    PL_GetDirList(dir.Path().c_str(), "", &count, &names);
    // An empty filter matches nothing, although the folder holds five files.
    EXPECT_EQ(0, count);
    delete[] names;
}
