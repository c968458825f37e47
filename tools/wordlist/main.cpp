// Builds the game's Dictionary.txt from Debian's SCOWL word lists.
// Usage: wordlist --scowl DIR --exclude FILE --out FILE
//
// SCOWL sorts words into size levels by how common they are; the level becomes the rating,
// so hints and wildcards settle on words a player knows. Spelling variants are accepted
// but never suggested over the main spelling.

#include "WordList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct LevelRating
{
    int miLevel;
    int miRating;
};

// Levels above 70 hold the rare and odd words word-game players argue about: left out.
const LevelRating kLevelRatings[] = {
    {10, 6}, {20, 5}, {35, 4}, {40, 3}, {50, 3}, {55, 2}, {60, 2}, {70, 1},
};

const char* const kMainCategories[] = {"english", "american", "british"};
const char* const kVariantCategories[] = {"variant_1", "british_variant_1"};
const int kVariantRating = 1;
const size_t kMinLength = 3;
const size_t kMinWords = 20000;

bool ReadFile(const std::string& path, std::string* out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *out = buffer.str();
    return true;
}

// Only plain lower-case words: capitals mark names, other bytes mark accents or possessives.
bool ToGameWord(const std::string& line, std::string* word)
{
    if (line.size() < kMinLength)
        return false;
    word->resize(line.size());
    for (size_t i = 0; i < line.size(); i++)
    {
        char c = line[i];
        if (c < 'a' || c > 'z')
            return false;
        (*word)[i] = char(c - 'a' + 'A');
    }
    return true;
}

// Reads one SCOWL list and raises each word's rating to at least `rating`. Returns false when missing.
bool AddList(const std::string& path, int rating, std::map<std::string, int>* ratings, bool onlyNew)
{
    std::string text;
    if (!ReadFile(path, &text))
        return false;
    std::istringstream lines(text);
    std::string line, word;
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!ToGameWord(line, &word))
            continue;
        auto it = ratings->find(word);
        if (it == ratings->end())
            (*ratings)[word] = rating;
        else if (!onlyNew && it->second < rating)
            it->second = rating;
    }
    return true;
}

// One word per line, '#' starts a comment. A word marked with a leading '-' is left out of the
// list; any other listed word stays valid when typed but is rated 0, so it is never offered.
bool ApplyExclusions(const std::string& path, std::map<std::string, int>* ratings, std::string* error)
{
    std::string text;
    if (!ReadFile(path, &text))
    {
        *error = "cannot read " + path;
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream tokens(line);
        std::string token;
        while (tokens >> token)
        {
            bool leaveOut = token[0] == '-';
            std::string word;
            if (!ToGameWord(leaveOut ? token.substr(1) : token, &word))
            {
                *error = "bad word '" + token + "' in " + path;
                return false;
            }
            auto it = ratings->find(word);
            if (it == ratings->end())
                continue;
            if (leaveOut)
                ratings->erase(it);
            else
                it->second = 0;
        }
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& text)
{
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(text.data(), (std::streamsize)text.size());
        if (!out)
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "wordlist: %s\n", message.c_str());
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    auto started = std::chrono::steady_clock::now();
    std::string scowlDir, excludePath, outPath;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (!std::strcmp(argv[i], "--scowl"))
            scowlDir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--exclude"))
            excludePath = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out"))
            outPath = argv[i + 1];
        else
            return Fail(std::string("unknown option ") + argv[i]);
    }
    if (scowlDir.empty() || excludePath.empty() || outPath.empty())
        return Fail("usage: wordlist --scowl DIR --exclude FILE --out FILE");

    std::map<std::string, int> ratings;
    for (const LevelRating& level : kLevelRatings)
    {
        for (const char* category : kMainCategories)
        {
            std::string path = scowlDir + "/" + category + "-words." + std::to_string(level.miLevel);
            bool found = AddList(path, level.miRating, &ratings, false);
            if (!found && !std::strcmp(category, "english"))
                return Fail("missing " + path + " (install the scowl package: scripts/setup.sh)");
        }
    }
    // Variants come last and only add words the main lists lack.
    for (const LevelRating& level : kLevelRatings)
        for (const char* category : kVariantCategories)
            AddList(scowlDir + "/" + category + "-words." + std::to_string(level.miLevel), kVariantRating,
                    &ratings, true);

    std::string error;
    if (!ApplyExclusions(excludePath, &ratings, &error))
        return Fail(error);

    std::vector<WordListEntry> entries;
    entries.reserve(ratings.size());
    for (const auto& pair : ratings) // std::map keeps byte order
        entries.push_back({pair.first, pair.second});
    if (entries.size() < kMinWords)
        return Fail("only " + std::to_string(entries.size()) + " words found in " + scowlDir);

    // The reader takes the list's format from the first word, which must be rated 2.
    // A first word that must never be offered is dropped rather than promoted.
    while (!entries.empty() && entries[0].miRating == 0)
        entries.erase(entries.begin());
    entries[0].miRating = 2;

    std::string text;
    if (!WordListEncode(entries, &text, &error))
        return Fail(error);
    std::vector<WordListEntry> check;
    if (!WordListDecode(text, &check, &error))
        return Fail("written list does not read back: " + error);
    for (size_t i = 0; i < check.size(); i++)
        if (check[i].mcWord != entries[i].mcWord || check[i].miRating != entries[i].miRating)
            return Fail("written list reads back differently at " + entries[i].mcWord);
    if (!WriteFileAtomically(outPath, text))
        return Fail("cannot write " + outPath);

    int perRating[10] = {};
    for (const WordListEntry& entry : entries)
        perRating[entry.miRating]++;
    long ms = (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                          started)
                  .count();
    std::printf("wordlist: %zu words, %zu bytes, ratings 0..6: %d %d %d %d %d %d %d, %ld ms\n",
                entries.size(), text.size(), perRating[0], perRating[1], perRating[2], perRating[3],
                perRating[4], perRating[5], perRating[6], ms);
    return 0;
}
