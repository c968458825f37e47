#pragma once
// The game's word-list text: a count, then one token per word. Each token is a rating digit,
// a digit telling how many leading letters repeat the previous word, then the rest of the word.
// The first token must start with "20" so the reader takes both the rating and the prefix digit.

#include <string>
#include <vector>

struct WordListEntry
{
    std::string mcWord; // upper case A-Z
    int miRating;       // 0 to 9
};

// Entries must be sorted in byte order, unique, A-Z only, and the first one rated 2.
// Returns false (and a reason) when they are not, instead of writing a list the game would misread.
bool WordListEncode(const std::vector<WordListEntry>& entries, std::string* out, std::string* error);

// Reads the same text back: the count, then rated-and-prefixed tokens.
// Weight override tokens (starting with '!') are skipped, as the game skips them.
bool WordListDecode(const std::string& text, std::vector<WordListEntry>* out, std::string* error);
