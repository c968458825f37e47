/*
 * Builds the same random-looking word list on each run from a fixed seed, writes it to a temporary
 * folder and points the resource location there. The work happens on the first call to Folder(),
 * which must therefore come before anything that reads the list.
 */
#pragma once

// A generated 100,000-word rated list in a folder of its own, found through
// the data folder, shared by the benchmark programs.

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "../tests/TestSupport.h"
#include "Language.h"
#include "PL_OS.h"

namespace
{

const int kWordCount = 100000;

// words and ratings run in parallel: ratings[i] belongs to words[i].
struct WordListFolder
{
    WordListFolder()
    {
        // Letters drawn by rough English frequency so that wildcard ranges are realistic.
        const char* letters = "EEEEEEEEEEEETTTTTTTTTAAAAAAAAOOOOOOOIIIIIIINNNNNNNSSSSSSHHHHHHRRRRRRDDDDLLLLUU"
                              "UCCCMMMWWFFGGYYPPBVKJXQZ";
        int pool = (int)strlen(letters);
        unsigned int seed = 12345;
        auto next = [&seed]()
        {
            seed = seed * 1103515245u + 12345u;
            // The low bits of such a generator repeat quickly, so they are dropped.
            return (seed >> 8) & 0xFFFFFF;
        };
        std::set<std::string> unique;
        while ((int)unique.size() < kWordCount)
        {
            // Gives lengths from 3 to 10 letters.
            int length = 3 + (int)(next() % 8);
            std::string w;
            for (int i = 0; i < length; i++)
                w += letters[next() % pool];
            unique.insert(w);
        }
        // The set has removed duplicates and yields the words in sorted order.
        words.assign(unique.begin(), unique.end());
        std::string text = std::to_string(words.size()) + "\n";
        for (size_t i = 0; i < words.size(); i++)
        {
            // The first word is fixed at 2; the others get 0 to 5.
            int rating = i == 0 ? 2 : (int)(next() % 6);
            ratings.push_back(rating);
            text += std::to_string(rating) + words[i] + "\n";
        }
        mkdir((dir.Path() + "/Data").c_str(), 0755);
        dir.Write("Data/Dictionary.txt", text);
        mcBaseResourcesLocation = (dir.Path() + "/").c_str();
        mbBaseResourcesLocationIsInitialized = 1;
        LanguageInitFromText("1001 \"FROG\"\n");
    }

    TempDir dir;
    std::vector<std::string> words;
    std::vector<int> ratings;
};

WordListFolder& Folder()
{
    static WordListFolder folder;
    return folder;
}

} // namespace
