/*
 * Pins down the folders, waits and fixed answers that the platform layer gives the game. The
 * folder tests steer the lookup through environment variables and the working directory, both
 * shared by the whole process, so changes to the environment are made through a scoped helper that
 * undoes them. The assertion test likewise starts by zeroing a global counter.
 */
#include "PL_OS.h"

#include "PL_Platform.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace
{
// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    // A null value removes the variable for the object's lifetime instead of setting it.
    ScopedEnv(const char* name, const char* value) : mName(name)
    {
        const char* old = getenv(name);
        mHad = old != nullptr;
        // The old value is copied before the change, because the pointer from getenv may no longer
        // be valid after setenv. mHad keeps a variable that was unset apart from one that was set
        // but empty.
        if (mHad)
            mOld = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (mHad)
            setenv(mName.c_str(), mOld.c_str(), 1);
        else
            unsetenv(mName.c_str());
    }

private:
    std::string mName, mOld;
    bool mHad;
};
} // namespace

TEST(PL_OS, SavedGamesFolderFollowsXdgRules)
{
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
        // The first argument adds the trailing slash; the second stops at the parent folder.
        EXPECT_STREQ("/data/home/Tolvex/Zelmie's Quillery/", PL_GetSavedGamesDirectory(1, 0).GetPtr());
        EXPECT_STREQ("/data/home/Tolvex", PL_GetSavedGamesDirectory(0, 1).GetPtr());
    }
    {
        // The XDG rules allow only absolute paths here, so a relative one is ignored and the
        // folder under HOME is used.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/zelmie");
        EXPECT_STREQ("/home/zelmie/.local/share/Tolvex/Zelmie's Quillery",
                     PL_GetSavedGamesDirectory(0, 0).GetPtr());
    }
}

TEST(PL_OS, CreatesTheSavedGamesFoldersPrivately)
{
    TempDir dir;
    // Neither new nor share exists yet, so each missing level has to be created.
    ScopedEnv xdg("XDG_DATA_HOME", (dir.Path() + "/new/share").c_str());
    PL_CheckCreateSavedGamesDirectory();
    // The second call finds the folders in place and must accept that.
    PL_CheckCreateSavedGamesDirectory();
    struct stat info;
    ASSERT_EQ(0, stat(PL_GetSavedGamesDirectory(0, 0).GetPtr(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask 0027 covers write access for the group and all access for others.
    EXPECT_EQ(0u, info.st_mode & 0027);
}

TEST(PL_OS, ResourcesComeFromTheWorkingDirectoryWithoutDataBesideTheExecutable)
{
    PL_ResetBaseResourcesLocation();
    String location = PL_GetBaseResourcesLocation();
    // Whether data lies beside the test program depends on the build folder, so the test looks for
    // itself and accepts the matching answer.
    String besideExecutable = PL_PlatformExecutableFolder() << "Data/Language.txt";
    struct stat info;
    if (stat(besideExecutable.GetPtr(), &info) == 0)
        EXPECT_STREQ(PL_PlatformExecutableFolder().GetPtr(), location.GetPtr());
    else
    {
        // An empty base makes the folders below relative to the working directory.
        EXPECT_STREQ("", location.GetPtr());
        EXPECT_STREQ("Data", PL_GetDataDirectory(0).GetPtr());
        EXPECT_STREQ("Graphics/", PL_GetGraphicsDirectory(1).GetPtr());
        EXPECT_STREQ("Sound/", PL_GetSoundDirectory(1).GetPtr());
    }
    PL_ResetBaseResourcesLocation();
}

TEST(PL_OS, WaitsAndFixedAnswers)
{
    int before = PL_TickCount();
    // A deadline already past and a negative delay must both return at once; a wait that took -5
    // as unsigned would hardly end.
    PL_WaitUntil(before - 1000);
    PL_Delay(0);
    PL_Delay(-5);
    EXPECT_LT(PL_TickCount() - before, 50);
    EXPECT_EQ(600, PL_GetMaxDoubleClickTime());
    EXPECT_EQ(20, PL_GetMinDoubleClickTime());
    EXPECT_STREQ("DefaultUser", PL_GetUserName().GetPtr());
    int w, h, d;
    PL_GetDesktopSize(&w, &h, &d);
    EXPECT_EQ(1024, w);
    EXPECT_EQ(768, h);
    EXPECT_EQ(32, d);
    // No X display under the dummy driver: an empty clipboard, not a hang.
    EXPECT_STREQ("", PL_GetClipboardText().GetPtr());
}

TEST(PL_OS, AssertionsReportOnlyTheFirstEight)
{
    miAssertIgnoreCtr = 0;
    // A nonzero value is passed straight back and not counted, so the ten failing calls below
    // leave exactly 10.
    EXPECT_EQ(5, ProcessAssert(5, "x", (char*)"file.cpp", 1));
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(0, ProcessAssert(0, "x == y", (char*)"file.cpp", 10 + i));
    EXPECT_EQ(10, miAssertIgnoreCtr);
}
