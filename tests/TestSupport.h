#pragma once

// Small helpers shared by the test programs.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// The whole of a file, or "" when it does not open.
inline std::string ReadWholeFile(const std::string& path)
{
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr)
        return bytes;
    char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), f)) > 0)
        bytes.append(chunk, n);
    fclose(f);
    return bytes;
}

// Creates or replaces a file with these bytes; false when it cannot be written.
inline bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

// A fresh folder under /tmp, removed with everything in it when the object goes.
class TempDir
{
public:
    TempDir()
    {
        char pattern[] = "/tmp/zelmie_test_XXXXXX";
        char* made = mkdtemp(pattern);
        mPath = made != nullptr ? made : "/tmp";
    }
    ~TempDir()
    {
        std::string command = "rm -rf '" + mPath + "'";
        if (mPath != "/tmp" && system(command.c_str()) != 0)
            perror("rm");
    }
    const std::string& Path() const { return mPath; }
    std::string File(const std::string& name) const { return mPath + "/" + name; }

    void Write(const std::string& name, const std::string& bytes) const { WriteWholeFile(File(name), bytes); }
    std::string Read(const std::string& name) const { return ReadWholeFile(File(name)); }

private:
    std::string mPath;
};

// Runs the test body inside a folder, returning to the old working directory afterwards.
class ScopedWorkingDirectory
{
public:
    explicit ScopedWorkingDirectory(const std::string& path)
    {
        if (getcwd(mOld, sizeof(mOld)) == nullptr)
            mOld[0] = 0;
        if (chdir(path.c_str()) != 0)
            perror("chdir");
    }
    ~ScopedWorkingDirectory()
    {
        if (mOld[0] != 0 && chdir(mOld) != 0)
            perror("chdir");
    }

private:
    char mOld[4096];
};
