/*
 * Turns a text file of numbered, quoted strings into an array indexed by id, from which GetString
 * serves them. LanguageInit reads the file and passes it to LanguageInitFromText, which goes over
 * the text twice: once to find the highest id, once to fill a table of that size. Once loaded,
 * further loads do nothing until LanguageCleanup.
 */
#include "Language.h"

#include "PL_File.h"
#include "PL_OS.h"

#include <cstdlib>
#include <cstring>

int miNumStrings = 0;
String* mpLanguageString = nullptr;
int bLanguageIsInitialized = 0;
static String mcEmpty;

namespace
{
const int kMaxTextBytes = 1999;
// Ids far beyond any the game uses come from a damaged file; they would ask for a huge table.
const int kMaxStringId = 100000;

// NUL ends a line too. The cast matters where char is signed: bytes from 0x80 up would be negative
// and would break lines inside accented text.
bool EndsLine(char c)
{
    return (unsigned char)c <= 0x0D && c != '\t';
}

// One line of the file: its id (0 when it defines nothing) and its raw text between quotes.
struct ParsedLine
{
    int id = 0;
    int textStart = 0;
    int textEnd = 0;
};

ParsedLine ParseLine(const char* line, int length)
{
    ParsedLine result;
    // "**" begins a comment, except as the line's last two characters.
    for (int i = 0; i + 2 < length; i++)
        if (line[i] == '*' && line[i + 1] == '*')
        {
            length = i;
            break;
        }
    if (length < 2 || line[0] == '*')
        return result;

    // atoi over a bounded copy (the line is not NUL-terminated), from the first non-blank.
    int start = 0;
    while (start < length && (line[start] == ' ' || line[start] == '\t'))
        start++;
    char number[16];
    // At most 15 characters are copied, leaving room for the terminator.
    int n = length - start < 15 ? length - start : 15;
    memcpy(number, line + start, n);
    number[n] = 0;
    int id = atoi(number);
    if (id <= 0 || id > kMaxStringId)
        return result;

    // The outermost quotes count, so quotes inside the text need no escape: 7 "say "hi"" yields
    // say "hi".
    int first = -1;
    int last = -1;
    for (int i = 0; i < length; i++)
        if (line[i] == '"')
        {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0 || last == first)
        return result;
    result.id = id;
    result.textStart = first + 1;
    result.textEnd = last;
    // The limit applies to the raw text, before escapes are resolved.
    if (result.textEnd - result.textStart > kMaxTextBytes)
        result.textEnd = result.textStart + kMaxTextBytes;
    return result;
}

// Both \n and \r become a newline and \t a tab; any other escaped character stands for itself. A
// lone backslash at the end is dropped.
String Unescape(const char* text, int length)
{
    String result;
    for (int i = 0; i < length; i++)
    {
        char c = text[i];
        if (c != '\\')
        {
            result << c;
            continue;
        }
        if (++i >= length)
            break;
        char e = text[i];
        if (e == 'n' || e == 'N' || e == 'r' || e == 'R')
            result << '\n';
        else if (e == 't' || e == 'T')
            result << '\t';
        else
            result << e;
    }
    return result;
}

// Calls f(line) for every line of the text.
template <typename F> void ForEachLine(String& text, F f)
{
    const char* p = text.GetPtr();
    int length = text.length();
    int i = 0;
    while (i < length)
    {
        while (i < length && EndsLine(p[i]))
            i++;
        int start = i;
        while (i < length && !EndsLine(p[i]))
            i++;
        if (i > start)
            f(ParseLine(p + start, i - start), p + start);
    }
}
} // namespace

void LanguageInitFromText(String text)
{
    if (bLanguageIsInitialized)
        return;
    // Set before parsing, so a text without one valid line also counts as loaded and leaves the
    // table empty.
    bLanguageIsInitialized = 1;

    int highest = 0;
    ForEachLine(text, [&](ParsedLine const& line, const char*) {
        if (line.id > highest)
            highest = line.id;
    });
    if (highest == 0)
        return;
    // Ids index the table directly, so a highest id of 1452 needs 1453 strings. Slot 0 and gaps
    // between ids stay empty.
    miNumStrings = highest + 1;
    mpLanguageString = new String[miNumStrings];
    ForEachLine(text, [&](ParsedLine const& line, const char* start) {
        // When an id occurs twice, the later line wins.
        if (line.id > 0)
            mpLanguageString[line.id] = Unescape(start + line.textStart, line.textEnd - line.textStart);
    });
}

void LanguageInit()
{
    if (bLanguageIsInitialized)
        return;
    String text;
    int handle = PL_Open(PL_GetDataDirectory(1) << "Language.txt", 0, 0);
    if (handle != PL_INVALID_FILE_HANDLE)
    {
        text = PL_ReadString(handle, 5000000);
        PL_Close(handle);
    }
    LanguageInitFromText(text);
}

// The pointer belongs to the table and is good only until LanguageCleanup.
const char* GetString(int id)
{
    if (id < 0 || id >= miNumStrings || mpLanguageString == nullptr)
        return mcEmpty.GetPtr();
    return mpLanguageString[id].GetPtr();
}

void LanguageCleanup()
{
    delete[] mpLanguageString;
    mpLanguageString = nullptr;
    miNumStrings = 0;
    bLanguageIsInitialized = 0;
}
