/*
 * Checks the bytes of a saved player profile, the loading of older and damaged ones, and the way
 * player names turn into file paths. Small helpers build the expected file by hand from
 * little-endian numbers and length-prefixed texts, so Save and Load are each tested against the
 * layout and not just against each other. LoadFrom writes such bytes to a temporary file and
 * returns the profile read from it.
 */
#include "PlayerProfile.h"

#include "PL_File.h"
#include "PL_OS.h"
#include "PlayerFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The low byte comes first whatever the machine: 102 becomes 66 00 00 00 in hex.
std::string Le32(int v)
{
    std::string s;
    for (int i = 0; i < 4; i++)
        s.push_back((char)((v >> (8 * i)) & 0xFF));
    return s;
}

// The length goes first and no terminator follows, so "INK" takes 4 + 3 = 7 bytes.
std::string Str(const std::string& text)
{
    return Le32((int)text.size()) + text;
}

PlayerProfile LoadFrom(const TempDir& dir, const std::string& bytes)
{
    dir.Write("profile.bin", bytes);
    PlayerProfile profile;
    int h = PL_Open(dir.File("profile.bin").c_str(), 0, 0);
    profile.Load(h);
    PL_Close(h);
    return profile;
}

// Each tip takes a full four-byte number, and just the one at the given index is 1.
std::string Tips(int firstShown)
{
    std::string s;
    for (int i = 0; i < NUM_TUTORIAL_TIPS; i++)
        s += Le32(i == firstShown ? 1 : 0);
    return s;
}
} // namespace

TEST(PlayerProfile, LayoutAndRoundTrip)
{
    TempDir dir;
    PlayerProfile profile;
    profile.miLevelsCompleted = 9;
    profile.miHighestLevelCompleted = 7;
    profile.miLastLevelCompleted = 6;
    profile.miTotalWords = 120;
    profile.miTotalLetters = 600;
    profile.mcLongestWord = "QUILLS";
    profile.miBestLongWordStreak = 4;
    profile.miLongWordStreak = 2;
    profile.miLockedTileHelpCount = 1;
    profile.miBlockerHelpCount = 2;
    profile.mabTutorialTipShown[3] = 1;
    int h = PL_Open(dir.File("p.bin").c_str(), 1, 0);
    profile.Save(h);
    PL_Close(h);

    // The last level completed, 6 here, comes after the two help counts and not beside the other
    // level numbers. The 38 and 47 zero bytes have to be written too, since a shorter file would
    // not match.
    std::string expected = Le32(102) + Le32(9) + Le32(7) + Le32(120) + Le32(600) + Str("QUILLS") + Le32(4) +
                           Le32(2) + Le32(0) + Le32(1) + Le32(2) + Le32(6) + std::string(38, '\0') + Tips(3) +
                           std::string(47, '\0');
    EXPECT_EQ(expected, dir.Read("p.bin"));

    PlayerProfile loaded = LoadFrom(dir, expected);
    EXPECT_EQ(9, loaded.miLevelsCompleted);
    EXPECT_EQ(6, loaded.miLastLevelCompleted);
    EXPECT_STREQ("QUILLS", loaded.mcLongestWord.GetPtr());
    EXPECT_EQ(2, loaded.miBlockerHelpCount);
    EXPECT_EQ(1, loaded.mabTutorialTipShown[3]);
    EXPECT_EQ(0, loaded.mabTutorialTipShown[4]);
}

TEST(PlayerProfile, OlderLayouts)
{
    TempDir dir;
    // In version 101 the slot before the 38 bytes is not taken as the last level: 12345 is passed
    // over and the highest level, 5, is used for it.
    std::string v101 = Le32(101) + Le32(3) + Le32(5) + Le32(10) + Le32(40) + Str("INK") + Le32(1) + Le32(0) +
                       Le32(0) + Le32(1) + Le32(1) + Le32(12345) + std::string(38, '\0') + Tips(0) +
                       std::string(47, '\0');
    PlayerProfile a = LoadFrom(dir, v101);
    EXPECT_EQ(3, a.miLevelsCompleted);
    EXPECT_EQ(5, a.miLastLevelCompleted);
    EXPECT_EQ(1, a.mabTutorialTipShown[0]);

    // Without a version the file starts with the completed levels, so 4 must not be mistaken for
    // one. The tips follow the two streaks directly, and the help counts, which have no place in
    // this layout, load as 0.
    std::string unversioned = Le32(4) + Le32(2) + Le32(30) + Le32(90) + Str("PEN") + Le32(2) + Le32(1) + Tips(32);
    PlayerProfile b = LoadFrom(dir, unversioned);
    EXPECT_EQ(4, b.miLevelsCompleted);
    EXPECT_EQ(2, b.miHighestLevelCompleted);
    EXPECT_STREQ("PEN", b.mcLongestWord.GetPtr());
    EXPECT_EQ(1, b.miLongWordStreak);
    EXPECT_EQ(1, b.mabTutorialTipShown[32]);
    EXPECT_EQ(0, b.miLockedTileHelpCount);
}

TEST(PlayerProfile, DamagedSectionsStayUsable)
{
    TempDir dir;
    // An empty file, one cut off after the first field, and one with a level of 999 and a text
    // length far beyond the bytes that follow. What is required is values within range, not
    // particular ones.
    for (const std::string& bytes : {std::string(), Le32(102) + Le32(1), Le32(102) + Le32(1) + Le32(999) + Le32(0) +
                                                                            Le32(0) + Le32(0x7FFFFFFF) + "x"})
    {
        PlayerProfile p = LoadFrom(dir, bytes);
        EXPECT_GE(p.miHighestLevelCompleted, 0);
        EXPECT_LE(p.miHighestLevelCompleted, NUM_LEVELS);
        for (int shown : p.mabTutorialTipShown)
            EXPECT_TRUE(shown == 0 || shown == 1);
    }
}

TEST(PlayerFiles, NamesMapToFilesInsideTheFolder)
{
    struct Case
    {
        const char* name;
        int safe;
    } cases[] = {
        {"Ann", 1},        {"Zo\xEB Smith_2", 1}, {"", 0},      {"../evil", 0}, {"a/b", 0},
        {"a\\b", 0},       {"..", 0},            {"bad\n", 0}, {"x\x7F", 0},   {"Mr. Toad", 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.safe, IsSafePlayerName(c.name)) << c.name;
        String path = GetPlayerFilePath(c.name);
        if (c.safe)
            EXPECT_STREQ((std::string(PL_GetSavedGamesDirectory(1, 0).GetPtr()) + c.name + ".GAM").c_str(),
                         path.GetPtr());
        else
            EXPECT_EQ(0, path.length());
    }
}
