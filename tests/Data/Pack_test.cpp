// Packs written by tools/packtool read back through the game's own pack reader.

#include "PL_File.h"
#include "PL_PackManager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <random>
#include <string>
#include <vector>

// Builds packs with the separate packtool program and reads them back through the game's file
// layer. The tests lay out loose files in a temporary folder, run the tool as a child process and
// judge it by its exit status. The first test then loads the pack into the fixture's manager,
// points the global gptPackManager at it and compares the kept entries with the bytes that went
// in. The second expects a failure when two files share a bare name.
extern char** environ;

namespace
{
// Runs the pack tool without a shell; returns its exit status (-1 when it could not run).
int RunPackTool(const std::vector<std::string>& args, const std::string& logPath)
{
    std::string tool = std::string(ZELMIE_RUNTIME_DIR) + "/packtool";
    std::vector<char*> argv;
    // argv only borrows the characters of tool and args, so both must stay alive and unchanged
    // until posix_spawn returns.
    argv.push_back(const_cast<char*>(tool.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added: standard error joins the log only because
    // standard output was redirected first.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid;
    int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    // A child ended by a signal has no exit status, so it counts as -1 too.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string RandomBytes(size_t n, unsigned seed)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = (char)(random() & 0xFF);
    return bytes;
}


// Reads in pieces of up to 1000 bytes, so the 70000-byte entry takes many reads and the 999-byte
// one fits in one. A failed open and an empty file both give "", which is why the caller checks
// existence and size separately.
std::string ReadThroughFileLayer(const std::string& path)
{
    std::string out;
    int handle = PL_Open(path.c_str(), 0, 0);
    if (handle == PL_INVALID_FILE_HANDLE)
        return out;
    char chunk[1000];
    int n;
    while ((n = PL_Read(handle, chunk, sizeof(chunk))) > 0)
        out.append(chunk, n);
    PL_Close(handle);
    return out;
}

class PackToolTest : public ::testing::Test
{
  protected:
    // Parents must come before their children in the list, because mkdir creates one level at a
    // time.
    void MakeFolders(const std::vector<std::string>& folders)
    {
        for (const std::string& f : folders)
            ASSERT_EQ(0, mkdir(dir.File(f).c_str(), 0755)) << f;
    }
    void TearDown() override
    {
        // The global must let go of the manager before it is cleaned up and destroyed with the
        // fixture.
        gptPackManager = nullptr;
        manager.Cleanup();
    }
    TempDir dir;
    PL_PackManager manager;
};
} // namespace

TEST_F(PackToolTest, EntriesReadBackByteIdentical)
{
    MakeFolders({"in", "in/Data", "in/Graphics", "in/Graphics/fonts", "in/Sound", "out", "single"});
    struct File
    {
        const char* mcPath;
        std::string mcBytes;
    };
    // The real generated word list, so the pack carries real data; a stand-in when it is missing.
    std::string dictionary = ReadWholeFile(std::string(ZELMIE_RUNTIME_DIR) + "/Data/Dictionary.txt");
    const File kept[] = {
        {"Data/Dictionary.txt", dictionary.empty() ? "3\n20ABC\n22D\n12E\n" : dictionary},
        {"Graphics/game_tiles.png", RandomBytes(70000, 1)},
        {"Graphics/game_tiles_ims.txt", "/ tiles\nxywh 0 0 48 48\n"},
        {"Graphics/fonts/ROMAN_46_Glow_3.png", RandomBytes(3000, 2)},
        {"Graphics/Setup_Books_3_Matte.png", std::string(5, '\0')},
        {"Graphics/empty.txt", ""},
        {"single/Summary_Matte.png", RandomBytes(999, 3)}, // named on the command line, not in a folder
    };
    // Read before the pack opens, opened from disk only, or written by the game.
    const char* refused[] = {"Data/Language.txt", "Data/Portal.cfg", "Data/HighScores.dat",
                             "Sound/Error.ogg",   "Sound/music.xm",  "Graphics/WindowIcon.png"};
    for (const File& f : kept)
        dir.Write(std::string(f.mcPath).compare(0, 7, "single/") == 0 ? f.mcPath
                                                                      : std::string("in/") + f.mcPath,
                  f.mcBytes);
    for (const char* path : refused)
        dir.Write(std::string("in/") + path, "must stay loose");

    ASSERT_EQ(0,
              RunPackTool({dir.File("out/Zelmie.pak"), dir.File("in"), dir.File("single/Summary_Matte.png")},
                          dir.File("log.txt")))
        << dir.Read("log.txt");
    manager.InitFromFile(dir.File("out/Zelmie.pak").c_str());
    gptPackManager = &manager;
    ASSERT_EQ(1, manager.mbInitialized);
    // Seven kept entries and no more: a refused file that slipped in would raise the count.
    EXPECT_EQ((int)(sizeof(kept) / sizeof(kept[0])), manager.miNumEntries);

    // Read from an empty working folder so no loose copy can answer instead of the pack.
    ScopedWorkingDirectory inOut(dir.File("out"));
    for (const File& f : kept)
    {
        // The manager is asked by bare name, while the file layer is given the whole path.
        std::string name = PL_StripPath(f.mcPath).GetPtr();
        EXPECT_EQ(1, PL_FileExists(f.mcPath)) << name;
        EXPECT_EQ((int)f.mcBytes.size(), manager.GetFileSize(name.c_str())) << name;
        // A plain comparison keeps a mismatch from printing 70000 bytes of binary data.
        EXPECT_TRUE(ReadThroughFileLayer(f.mcPath) == f.mcBytes) << name;
    }
    EXPECT_EQ(1, manager.FileExists("DICTIONARY.TXT"));
    for (const char* path : refused)
        EXPECT_EQ(0, manager.FileExists(PL_StripPath(path))) << path;
}

TEST_F(PackToolTest, RefusesNamesTheReaderCouldNotTellApart)
{
    struct Case
    {
        const char* mcFirst;
        const char* mcSecond;
    };
    // The pack stores only a case-blind hash of the bare name.
    const Case cases[] = {
        {"a/Borders.png", "b/Borders.png"},
        {"a/Borders.png", "b/BORDERS.PNG"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        // Each case gets its own folder and pack name (case0, case1), so files of one cannot clash
        // with those of the next.
        std::string root = "case" + std::to_string(n++);
        MakeFolders({root, root + "/a", root + "/b"});
        dir.Write(root + "/" + c.mcFirst, "first");
        dir.Write(root + "/" + c.mcSecond, "second");
        std::string pack = dir.File(root + ".pak");
        EXPECT_NE(0, RunPackTool({pack, dir.File(root)}, dir.File("log.txt"))) << c.mcSecond;
        EXPECT_TRUE(dir.Read(root + ".pak").empty()) << "no pack is written on failure";
    }
}
