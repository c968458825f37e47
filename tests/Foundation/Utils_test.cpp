/*
 * Checks the shared helpers for angles, hashing, colours, geometry, random numbers, allocation
 * counting and memory filling. The fast angle lookup needs its table filled first, and the random
 * sequence starts from a fixed seed. Allocation figures are global counters, so they are compared
 * with readings taken at the start of the test.
 */
#include "Utils.h"

#include <gtest/gtest.h>

#include <set>

TEST(Utils, AnglesFollowTheYAxisConvention)
{
    // Angles start at the positive y axis and grow toward positive x, staying non-negative: (-1,
    // 0) gives three quarter turns of 1.570795, or 4.712385. The zero vector gives that same
    // value.
    EXPECT_FLOAT_EQ(0.0f, GetAngle(0, 1));
    EXPECT_FLOAT_EQ(1.570795f, GetAngle(1, 0));
    EXPECT_NEAR(3.14159f, GetAngle(0, -1), 1e-5);
    EXPECT_FLOAT_EQ(4.712385f, GetAngle(-1, 0));
    EXPECT_FLOAT_EQ(4.712385f, GetAngle(0, 0));
    EXPECT_NEAR(1.0f, ProjectAngleX(1.570795f, 1.0f), 1e-5);
    EXPECT_NEAR(-2.0f, ProjectAngleY(3.14159f, 2.0f), 1e-4);
}

TEST(Utils, FastAngleScalesIntoTheTable)
{
    InitGetAngleFastLookupTable();
    // Both coordinates are scaled by the same power of two, rounding down, until they fit within
    // 32. Here 100 / 4 = 25 and 10 / 4 becomes 2; in the next line -70 / 4 becomes -18.
    EXPECT_FLOAT_EQ(GetAngle(25, 2), GetAngleFast(100, 10));
    EXPECT_FLOAT_EQ(GetAngle(-18, 0), GetAngleFast(-70, 3));
    EXPECT_FLOAT_EQ(GetAngle(3, -32), GetAngleFast(3, -32));
    // Equal magnitudes with a negative x would leave x one step past the table.
    EXPECT_FLOAT_EQ(GetAngle(-32, 32), GetAngleFast(-2111, 2111));
    for (int x = -3000; x <= 3000; x += 37)
        for (int y = -3000; y <= 3000; y += 41)
            ASSERT_GE(GetAngleFast(x, y), 0.0f);
}

TEST(Utils, HashIgnoresCaseAndMatchesKnownValues)
{
    // Pack entries are found by this hash, so a change to the algorithm would stop existing packs
    // from matching.
    EXPECT_EQ(0x3F6AB295ul, GetHash(String("")));
    EXPECT_EQ(0xD5DCB81Aul, GetHash(String("abc")));
    EXPECT_EQ(0xD5DCB81Aul, GetHash(String("ABC")));
    EXPECT_EQ(GetHash(String("Dictionary.txt")), GetHash(String("dictionary.TXT")));
    EXPECT_NE(GetHash(String("a")), GetHash(String("b")));
}

TEST(Utils, Colours)
{
    // Each channel is clamped by itself: red 255 + 10 stays 255, green 0 - 5 stays 0 and blue 0 +
    // 300 becomes 255, with no carry into a neighbour.
    EXPECT_EQ(0x80FF00FFul, ModifyARGB(0x80FF0000ul, 0, 10, -5, 300));
    EXPECT_EQ(0x00102030ul, MakeRGB(0x10, 0x20, 0x30));
    EXPECT_EQ(0xFF102030ul, MakeARGB(0xFF, 0x10, 0x20, 0x30));
    EXPECT_EQ(0x00000000ul, ModifyRGB(0x00050505ul, -10, -10, -10));
}

TEST(Utils, ClampsDistancesAndRectangles)
{
    EXPECT_EQ(3, Clamp(5, 0, 3));
    EXPECT_EQ(0, Clamp(-1, 0, 3));
    EXPECT_FLOAT_EQ(0.5f, Clamp(0.5f, 0.0f, 1.0f));
    EXPECT_EQ(5, Dist(0, 0, 3, 4));
    // Edges that just touch count as an intersection: the first spans 0 to 10 and the second
    // starts at 10.
    EXPECT_EQ(1, DoRectanglesIntersect(0, 0, 10, 10, 10, 0, 5, 5));
    EXPECT_EQ(0, DoRectanglesIntersect(0, 0, 10, 10, 11, 0, 5, 5));
    EXPECT_EQ(0, DoRectanglesIntersect(0, 0, 10, 10, 0, 11, 5, 5));
    EXPECT_EQ(5, GetDistanceFromPointToLine(0, 5, -10, 0, 10, 0));
    // The point lies beyond the end (10, 0), so the distance is to that end, 3-4-5, and not the 4
    // to the extended line. A line of zero length is treated as a point.
    EXPECT_EQ(5, GetDistanceFromPointToLine(13, 4, 0, 0, 10, 0));
    EXPECT_EQ(5, GetDistanceFromPointToLine(3, 4, 0, 0, 0, 0));
}

TEST(Utils, RandomIsInclusiveAtBothEnds)
{
    PL_SetRandomSeed(77);
    std::set<int> seen;
    for (int i = 0; i < 20000; i++)
    {
        int v = PL_Random(0, 100);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 100);
        seen.insert(v);
        ASSERT_EQ(1, PL_Random(1, 1));
    }
    EXPECT_EQ(101u, seen.size());
}

// Volatile keeps the compiler from dropping the matching new and delete, which it may do otherwise
// and which would leave the counters unchanged.
int* volatile gpiKeptAllocation = nullptr;

TEST(Utils, AllocationsAreCounted)
{
    // The counters are read into locals before the first EXPECT, since the test macros may
    // allocate memory themselves.
    int before = giTotalAllocations.load();
    int active = giTotalActiveAllocations.load();
    gpiKeptAllocation = new int[4];
    int afterNew = giTotalAllocations.load();
    int activeAfterNew = giTotalActiveAllocations.load();
    delete[] gpiKeptAllocation;
    int activeAfterDelete = giTotalActiveAllocations.load();
    void* q = PL_Alloc(16);
    PL_SafeFree(&q);
    // The first call set q to null, so this one must neither free nor count again.
    PL_SafeFree(&q);
    int activeAfterSafeFree = giTotalActiveAllocations.load();
    EXPECT_EQ(before + 1, afterNew);
    EXPECT_EQ(active + 1, activeAfterNew);
    EXPECT_EQ(active, activeAfterDelete);
    EXPECT_EQ(active, activeAfterSafeFree);
    EXPECT_EQ(nullptr, q);
}

TEST(Utils, MemoryHelpers)
{
    unsigned int words[4] = {1, 1, 1, 1};
    // The length is in 32-bit words, so three of the four are filled and the last keeps its 1.
    memset32(words, 0xAABBCCDD, 3);
    EXPECT_EQ(0xAABBCCDDu, words[2]);
    EXPECT_EQ(1u, words[3]);
    // Filled with z so that a missing terminator would show as "abczzzz".
    char text[8] = "zzzzzzz";
    strncpyAppend0(text, "abcdef", 3);
    EXPECT_STREQ("abc", text);
}
