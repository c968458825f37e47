/*
 * Packs a sorted word list into text by leaving out the letters a word shares with the one before
 * it, and unpacks that text again. Both directions carry the previous word along, so the tokens
 * only make sense in order from the start. Encoding checks the entries as it goes, and decoding
 * checks the tokens and the final count. Both stop at the first problem with a reason in error,
 * and out may then hold the part already done.
 */
#include "WordList.h"

#include <cstdlib>

namespace
{
// The shared length is written as a single digit, so it stops at 9 even when more letters match.
const size_t kMaxSharedPrefix = 9;

bool IsUpperWord(const std::string& word)
{
    if (word.empty())
        return false;
    for (char c : word)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

size_t SharedPrefix(const std::string& a, const std::string& b)
{
    size_t n = 0;
    while (n < a.size() && n < b.size() && n < kMaxSharedPrefix && a[n] == b[n])
        n++;
    return n;
}
} // namespace

bool WordListEncode(const std::vector<WordListEntry>& entries, std::string* out, std::string* error)
{
    out->clear();
    if (entries.empty())
    {
        *error = "no words";
        return false;
    }
    if (entries[0].miRating != 2)
    {
        // The reader decides the format from the first token, which must begin with "20".
        *error = "the first word must be rated 2";
        return false;
    }
    out->reserve(entries.size() * 8);
    *out += std::to_string(entries.size());
    *out += '\n';
    // Points into entries, which does not change during the loop, so no word is copied. It is null
    // for the first word, whose prefix digit is therefore 0 and whose token begins with "20".
    const std::string* previous = nullptr;
    for (const WordListEntry& entry : entries)
    {
        if (!IsUpperWord(entry.mcWord))
        {
            *error = "not an upper-case A-Z word: '" + entry.mcWord + "'";
            return false;
        }
        if (entry.miRating < 0 || entry.miRating > 9)
        {
            *error = "rating out of range for " + entry.mcWord;
            return false;
        }
        // Strictly ascending order rules out repeats as well.
        if (previous && !(*previous < entry.mcWord))
        {
            *error = "words out of order or repeated at " + entry.mcWord;
            return false;
        }
        // Sorted unique words never share their whole length with the previous word,
        // so the remainder after the shared prefix is never empty.
        size_t shared = previous ? SharedPrefix(*previous, entry.mcWord) : 0;
        *out += char('0' + entry.miRating);
        *out += char('0' + shared);
        // After CARD, the word CART with rating 3 shares three letters and becomes 33T.
        out->append(entry.mcWord, shared, std::string::npos);
        *out += '\n';
        previous = &entry.mcWord;
    }
    return true;
}

bool WordListDecode(const std::string& text, std::vector<WordListEntry>* out, std::string* error)
{
    out->clear();
    size_t pos = 0;
    auto nextToken = [&](std::string* token)
    {
        // Compared as unsigned so that bytes above 0x7F count as part of a token and not as
        // blanks.
        while (pos < text.size() && (unsigned char)text[pos] <= 0x20)
            pos++;
        size_t start = pos;
        while (pos < text.size() && (unsigned char)text[pos] > 0x20)
            pos++;
        token->assign(text, start, pos - start);
        return !token->empty();
    };
    std::string token;
    if (!nextToken(&token))
    {
        *error = "empty text";
        return false;
    }
    long count = std::strtol(token.c_str(), nullptr, 10);
    // strtol gives 0 for text that does not start with a number, so that is caught here too.
    if (count <= 0)
    {
        *error = "bad word count '" + token + "'";
        return false;
    }
    std::string previous;
    while (nextToken(&token))
    {
        // Skipped before anything else is looked at, so these tokens neither count as words nor
        // change the previous word.
        if (token[0] == '!')
            continue;
        if (token.size() < 3 || token[0] < '0' || token[0] > '9' || token[1] < '0' || token[1] > '9')
        {
            *error = "token without rating and prefix digits: '" + token + "'";
            return false;
        }
        size_t shared = size_t(token[1] - '0');
        // A longer prefix would ask for letters the previous word does not have. For the first
        // token previous is empty, so only 0 passes.
        if (shared > previous.size())
        {
            *error = "prefix longer than the previous word at '" + token + "'";
            return false;
        }
        WordListEntry entry;
        entry.miRating = token[0] - '0';
        // With CARD before it, 33T takes CAR and adds T, giving CART.
        entry.mcWord = previous.substr(0, shared) + token.substr(2);
        if (out->empty() && entry.miRating != 2)
        {
            *error = "first word not rated 2";
            return false;
        }
        previous = entry.mcWord;
        out->push_back(entry);
    }
    // Catches a list that was cut off or had words added without a new count.
    if ((long)out->size() != count)
    {
        *error = "count says " + std::to_string(count) + ", found " + std::to_string(out->size());
        return false;
    }
    return true;
}
