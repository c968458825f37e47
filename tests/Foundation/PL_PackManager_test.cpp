/*
 * Builds pack archives in memory, writes them to a temporary folder and reads them both through
 * the manager and through the general file functions. The fixture installs its manager in the
 * global gptPackManager, which is what makes PL_Open and PL_FileExists look in the pack.
 * Well-formed packs fix lookup, precedence and read limits; cut and randomly altered ones check
 * that no entry yields more data than the file holds.
 */
#include "PL_PackManager.h"

#include "PL_File.h"
#include "TestSupport.h"
#include "Utils.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        s.push_back((char)((v >> (8 * i)) & 0xFF));
}

struct PackFile
{
    std::string name;
    std::string data;
};

// The pack layout: 4 + 50 ignored bytes, a count, 12-byte entries, then the data.
std::string BuildPack(const std::vector<PackFile>& files)
{
    std::string pack(54, 'h');
    Put32(pack, (uint32_t)files.size());
    // Data begins after 54 + 4 bytes and the entries: with two files the first starts at 58 + 24 =
    // 82 and the second at 82 plus the first one's size.
    uint32_t offset = 58 + 12 * (uint32_t)files.size();
    for (const PackFile& f : files)
    {
        // An entry stores only the hash of the name, never the name itself, so lookups depend on
        // GetHash giving the same value here and in the manager.
        Put32(pack, (uint32_t)GetHash(String(f.name.c_str())));
        Put32(pack, offset);
        Put32(pack, (uint32_t)f.data.size());
        offset += (uint32_t)f.data.size();
    }
    for (const PackFile& f : files)
        pack += f.data;
    return pack;
}

std::string ReadAll(int handle)
{
    std::string out;
    // The small buffer forces several reads per entry: 15 bytes arrive as 7, 7 and 1, and the next
    // read returns 0 and ends the loop.
    char chunk[7];
    int n;
    while ((n = PL_Read(handle, chunk, sizeof(chunk))) > 0)
        out.append(chunk, n);
    return out;
}

class PackTest : public ::testing::Test
{
protected:
    void Load(const std::string& bytes)
    {
        dir.Write("Zelmie.pak", bytes);
        manager.InitFromFile(dir.File("Zelmie.pak").c_str());
        gptPackManager = &manager;
    }
    void TearDown() override
    {
        // The global is cleared first so that no file call can reach a manager that has been
        // cleaned up.
        gptPackManager = nullptr;
        manager.Cleanup();
    }
    TempDir dir;
    PL_PackManager manager;
};
} // namespace

TEST_F(PackTest, FilesAreFoundByBareNameIgnoringCase)
{
    Load(BuildPack({{"Dictionary.txt", "AARDVARK\nQUILL\n"}, {"Language.txt", "2 \"English\""}}));
    ASSERT_EQ(1, manager.mbInitialized);
    EXPECT_EQ(2, manager.miNumEntries);
    // A loose file with the same name shows that the pack takes precedence when reading.
    dir.Write("Dictionary.txt", "loose file");

    int h = PL_Open((dir.Path() + "/Dictionary.txt").c_str(), 0, 0);
    EXPECT_EQ(PL_PACK_FILE_HANDLE, h);
    EXPECT_EQ("AARDVARK\nQUILL\n", ReadAll(h));
    PL_Close(h);
    // Folders in the path are dropped before the lookup, so one that does not exist makes no
    // difference.
    EXPECT_EQ(1, PL_FileExists("Other/folder/dictionary.TXT"));
    EXPECT_EQ(16 - 1, manager.GetFileSize("DICTIONARY.txt"));
    EXPECT_EQ(1, manager.GetPackEntryIndex("language.txt"));

    h = PL_Open("anywhere/Language.txt", 0, 0);
    EXPECT_EQ("2 \"English\"", ReadAll(h));
    PL_Close(h);

    // Writes never go to the pack.
    int w = PL_Open(dir.File("Language.txt").c_str(), 1, 0);
    EXPECT_NE(PL_PACK_FILE_HANDLE, w);
    PL_Close(w);
}

TEST_F(PackTest, MissesAndEmptyPacks)
{
    Load(BuildPack({{"a.txt", "A"}}));
    EXPECT_EQ(0, manager.GetFileSize("b.txt"));
    EXPECT_EQ(PL_INVALID_FILE_HANDLE, manager.Open("b.txt"));
    EXPECT_EQ(-1, manager.GetPackEntryIndex("b.txt"));
    // Called by hand so that the second pack is loaded into a cleaned-up manager.
    TearDown();
    Load(BuildPack({}));
    // A pack without entries counts as not loaded, and its file handle is not kept.
    EXPECT_EQ(0, manager.mbInitialized);
    EXPECT_EQ(PL_INVALID_FILE_HANDLE, manager.miFileHandle);
    EXPECT_EQ(0, manager.FileExists("a.txt"));
}

TEST_F(PackTest, FirstOfTwoEqualHashesWins)
{
    // The two names differ only in case and so hash alike; the entry listed first is the one
    // opened.
    Load(BuildPack({{"same.txt", "first"}, {"SAME.TXT", "second"}}));
    int h = manager.Open("same.txt");
    EXPECT_EQ("first", ReadAll(h));
    manager.Close(h);
}

TEST_F(PackTest, ReadsStopAtTheEntryEnd)
{
    // The bytes of b.txt directly follow abc, so a 64-byte read not cut at the entry's end would
    // run on into defgh.
    Load(BuildPack({{"a.txt", "abc"}, {"b.txt", "defgh"}}));
    int h = manager.Open("a.txt");
    char buffer[64] = {};
    EXPECT_EQ(3, manager.Read(h, buffer, 64));
    EXPECT_EQ(0, manager.Read(h, buffer, 64));
    manager.Close(h);
    EXPECT_EQ(0, manager.Read(h, buffer, 64));
}

TEST_F(PackTest, DamagedPacksNeverReadOutsideTheFile)
{
    std::mt19937 random(1234);
    std::string good = BuildPack({{"a.txt", std::string(300, 'a')}, {"b.txt", std::string(200, 'b')}});
    for (int round = 0; round < 300; round++)
    {
        // The intact pack has 82 + 500 = 582 bytes. Every third round cuts it to a random shorter
        // length. The others overwrite up to eight of the first 94 bytes: 0 to 53 are ignored, 54
        // to 81 hold the count and entries, and the rest is data.
        std::string bytes = good;
        if (round % 3 == 0)
            bytes.resize(random() % bytes.size());
        else
            for (int k = 0; k < 8; k++)
                bytes[random() % 94] = (char)random();
        Load(bytes);
        for (const char* name : {"a.txt", "b.txt"})
        {
            int h = manager.Open(name);
            // A damaged hash or count can make the name impossible to find, so a failed open is
            // accepted.
            if (h == PL_PACK_FILE_HANDLE)
            {
                std::string data = ReadAll(h);
                EXPECT_LE(data.size(), bytes.size());
                manager.Close(h);
            }
        }
        // The framework calls TearDown again after the last round, so Cleanup has to bear a second
        // call.
        TearDown();
    }
}
