/*
 * Saves and loads the player's preferences in a temporary folder and compares the file's exact
 * layout. XDG_DATA_HOME is redirected for each test, so the user's own preferences stay untouched.
 * Other tests replace the file with cut or foreign bytes, or block its replacement, to fix which
 * values fall back to defaults and when the old file must survive.
 */
#include "Config.h"

#include "PL_OS.h"
#include "PL_PortalConfig.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* old = getenv("XDG_DATA_HOME");
        mOld = old != nullptr ? old : "";
        // Has to come before the folder is created, as the variable decides where that happens.
        setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
        PL_CheckCreateSavedGamesDirectory();
        mFile = "Tolvex/Zelmie's Quillery/General_Preferences.cfg";
    }
    void TearDown() override
    {
        // An empty value is treated like an unset one, so a variable that was set but empty is
        // removed here.
        if (mOld.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", mOld.c_str(), 1);
        // A test may have pointed this global at a local object, which is gone by now.
        gptPortalConfig = nullptr;
    }
    TempDir dir;
    std::string mOld;
    std::string mFile;
};

std::string Le32(int v)
{
    std::string s;
    for (int i = 0; i < 4; i++)
        s.push_back((char)((v >> (8 * i)) & 0xFF));
    return s;
}
} // namespace

TEST_F(ConfigTest, NewUserGetsDefaultsAndDistributorFullScreen)
{
    PL_PortalConfig portal;
    portal.mbStartFullScreen = 1;
    gptPortalConfig = &portal;
    Config config;
    // No file exists yet in the fresh folder, so the defaults apply and the full screen setting
    // comes from the portal configuration.
    config.LoadOrReset();
    EXPECT_STREQ("", config.mcPlayerName.GetPtr());
    EXPECT_EQ(1.0f, config.mfSoundVolume);
    EXPECT_EQ(1.0f, config.mfMusicVolume);
    EXPECT_EQ(1, config.mbFullScreen);
}

TEST_F(ConfigTest, LayoutAndRoundTrip)
{
    Config config;
    config.Reset();
    config.mcPlayerName = "Ann";
    config.mfSoundVolume = 0.25f;
    config.mfMusicVolume = 0.5f;
    config.mbFullScreen = 1;
    config.miWindowX = 11;
    config.miWindowY = 12;
    config.miReserved1 = 13;
    config.miClientX = 14;
    config.miClientY = 15;
    // Given a value other than zero to show that it is not stored: the file holds 0 in its place,
    // and so does the loaded object.
    config.miReserved2 = 99;
    config.Save();

    std::string bytes = dir.Read(mFile);
    // The leading 100, the name length and "Ann" take 4 + 4 + 3 = 11 bytes. Two volumes bring it
    // to 19, full screen to 23 and five more ints to 43. The second reserved int ends at 47, and
    // 76 zero bytes make 123.
    ASSERT_EQ(123u, bytes.size());
    EXPECT_EQ(Le32(100) + Le32(3) + "Ann", bytes.substr(0, 11));
    EXPECT_EQ(Le32(1), bytes.substr(19, 4));
    EXPECT_EQ(Le32(0), bytes.substr(43, 4));
    EXPECT_EQ(std::string(76, '\0'), bytes.substr(47));

    Config loaded;
    loaded.LoadOrReset();
    EXPECT_STREQ("Ann", loaded.mcPlayerName.GetPtr());
    EXPECT_EQ(0.25f, loaded.mfSoundVolume);
    EXPECT_EQ(0.5f, loaded.mfMusicVolume);
    EXPECT_EQ(1, loaded.mbFullScreen);
    EXPECT_EQ(11, loaded.miWindowX);
    EXPECT_EQ(12, loaded.miWindowY);
    EXPECT_EQ(13, loaded.miReserved1);
    EXPECT_EQ(14, loaded.miClientX);
    EXPECT_EQ(15, loaded.miClientY);
    EXPECT_EQ(0, loaded.miReserved2);
}

TEST_F(ConfigTest, DamagedAndForeignFiles)
{
    Config good;
    good.Reset();
    good.mcPlayerName = "Bob";
    good.mfSoundVolume = 0.5f;
    good.Save();
    std::string bytes = dir.Read(mFile);

    // A different leading number rejects the whole file. A file cut after 11 bytes keeps the name
    // and takes default volumes; one cut at 13 ends inside the sound volume, and the half-read
    // float must not be used. An oversized name length yields just the characters present.
    struct Case
    {
        std::string bytes;
        const char* name;
        float sound;
    } cases[] = {
        {"", "", 1.0f},
        {Le32(101) + bytes.substr(4), "", 1.0f},
        {bytes.substr(0, 11), "Bob", 1.0f},
        {bytes.substr(0, 13), "Bob", 1.0f},
        {Le32(100) + Le32(0x7FFFFFF0) + "x", "x", 1.0f},
        {Le32(100) + Le32(0) + "\x00\x00\xC0\x7F", "", 1.0f},
        {Le32(100) + Le32(0) + "\x00\x00\x20\x41", "", 1.0f},
    };
    for (const Case& c : cases)
    {
        dir.Write(mFile, c.bytes);
        Config config;
        config.LoadOrReset();
        EXPECT_STREQ(c.name, config.mcPlayerName.GetPtr());
        EXPECT_EQ(c.sound, config.mfSoundVolume);
        EXPECT_EQ(1.0f, config.mfMusicVolume);
    }
}

TEST_F(ConfigTest, ASaveThatCannotBeWrittenKeepsTheOldFile)
{
    Config config;
    config.Reset();
    config.mcPlayerName = "Keep";
    config.Save();
    std::string before = dir.Read(mFile);
    // A folder in the way of the replacement file makes the write fail.
    mkdir(dir.File(mFile + ".new").c_str(), 0755);
    config.mcPlayerName = "Lost";
    // Save goes through a separate .new file before replacing the old one, so a failure at that
    // stage leaves the earlier preferences complete.
    config.Save();
    EXPECT_EQ(before, dir.Read(mFile));
}
