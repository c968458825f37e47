// Writes Zelmie.pak: the given files and every file below the given folders, found again by the
// game by a case-blind hash of its bare file name.
// Usage: packtool OUT.pak FILE-OR-FOLDER...
//
// Layout, little-endian: 4 + 50 header bytes the reader skips, an int32 entry count, then per
// entry {uint32 name hash, int32 offset from the file start, int32 size}, then the data.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const size_t kHeaderSize = 4 + 50;
const size_t kEntrySize = 12;

// The same hash the game's reader uses: upper-case folding of a-z and 0xE0-0xFF, bytes taken
// as signed chars.
uint32_t GetNameHash(const std::string& name)
{
    uint32_t h = 0x3F6AB295u;
    for (unsigned char byte : name)
    {
        unsigned char folded = byte;
        if ((byte >= 'a' && byte <= 'z') || byte >= 0xE0)
            folded = (unsigned char)(byte - 32);
        int32_t c = (int32_t)(signed char)folded;
        h = h * 0x7139u + (uint32_t)(c * 7) + (h >> 16);
    }
    return h;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// Files the game reads before the pack is open, reads from disk only, or writes itself:
// inside the pack they would be dead weight or would hide the real file.
const char* RefusalReason(const fs::path& path)
{
    std::string name = Lower(path.filename().string());
    std::string ext = Lower(path.extension().string());
    if (name == "language.txt" || name == "portal.cfg")
        return "read before the pack is opened";
    if (name == "highscores.dat")
        return "written by the game as a loose file, a packed copy would hide it";
    if (name == "windowicon.png")
        return "the window icon is read from disk only";
    if (ext == ".ogg" || ext == ".xm" || ext == ".mod" || ext == ".oxm")
        return "sounds and music are opened from disk only";
    if (name == "zelmie.pak")
        return "a pack is never packed";
    return nullptr;
}

struct PackFile
{
    std::string mcName; // bare file name
    fs::path mPath;
    uint32_t mulHash;
    std::string mcData;
};

bool ReadFile(const fs::path& path, std::string* out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *out = buffer.str();
    return !in.bad();
}

void PutU32(std::string* out, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        out->push_back(char((value >> (8 * i)) & 0xFF));
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "packtool: %s\n", message.c_str());
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Fail("usage: packtool OUT.pak FILE-OR-FOLDER...");
    fs::path outPath = argv[1];
    std::error_code ec;
    fs::path outCanonical = fs::weakly_canonical(outPath, ec);

    std::vector<PackFile> files;
    auto add = [&](const fs::path& path)
    {
        if (fs::weakly_canonical(path, ec) == outCanonical)
            return;
        if (const char* reason = RefusalReason(path))
        {
            std::fprintf(stderr, "packtool: left out %s (%s)\n", path.string().c_str(), reason);
            return;
        }
        PackFile file;
        file.mcName = path.filename().string();
        file.mPath = path;
        file.mulHash = GetNameHash(file.mcName);
        files.push_back(file);
    };
    for (int i = 2; i < argc; i++)
    {
        fs::path input = argv[i];
        if (fs::is_regular_file(input, ec))
        {
            add(input);
            continue;
        }
        if (!fs::is_directory(input, ec))
            return Fail("neither a file nor a folder: " + input.string());
        for (fs::recursive_directory_iterator it(input, ec), end; it != end; it.increment(ec))
        {
            if (ec)
                return Fail("cannot walk " + input.string() + ": " + ec.message());
            if (it->is_regular_file(ec))
                add(it->path());
        }
    }
    if (files.empty())
        return Fail("nothing to pack");

    // The reader keeps the first entry of a hash and never sees the name, so two files
    // sharing a hash (the same name in two folders, or a real collision) would silently
    // shadow each other.
    std::sort(files.begin(), files.end(),
              [](const PackFile& a, const PackFile& b)
              {
                  std::string la = Lower(a.mcName), lb = Lower(b.mcName);
                  return la != lb ? la < lb : a.mPath < b.mPath;
              });
    std::map<uint32_t, const PackFile*> byHash;
    for (const PackFile& file : files)
    {
        auto seen = byHash.emplace(file.mulHash, &file);
        if (!seen.second)
            return Fail("'" + file.mPath.string() + "' and '" + seen.first->second->mPath.string() +
                        "' would be found under the same name hash");
    }

    uint64_t offset = kHeaderSize + 4 + kEntrySize * files.size();
    std::string directory;
    for (PackFile& file : files)
    {
        if (!ReadFile(file.mPath, &file.mcData))
            return Fail("cannot read " + file.mPath.string());
        if (offset + file.mcData.size() > (uint64_t)INT32_MAX)
            return Fail("pack would exceed 2 GiB at " + file.mPath.string());
        PutU32(&directory, file.mulHash);
        PutU32(&directory, (uint32_t)offset);
        PutU32(&directory, (uint32_t)file.mcData.size());
        offset += file.mcData.size();
    }

    std::string header = "ZPAK";
    header += "Zelmie's Quillery resource pack";
    header.resize(kHeaderSize, '\0');
    PutU32(&header, (uint32_t)files.size());

    fs::path temp = outPath;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return Fail("cannot write " + temp.string());
        out.write(header.data(), (std::streamsize)header.size());
        out.write(directory.data(), (std::streamsize)directory.size());
        for (const PackFile& file : files)
            out.write(file.mcData.data(), (std::streamsize)file.mcData.size());
        out.close();
        if (!out)
        {
            fs::remove(temp, ec);
            return Fail("cannot write " + temp.string());
        }
    }
    fs::rename(temp, outPath, ec);
    if (ec)
        return Fail("cannot write " + outPath.string() + ": " + ec.message());
    std::printf("packtool: %zu files, %llu bytes -> %s\n", files.size(), (unsigned long long)offset,
                outPath.string().c_str());
    return 0;
}
