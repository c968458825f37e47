/*
 * Keeps the two score tables in memory and on disk, and finds the place of a new result. CheckAdd
 * is the way in: it loads the tables on first use, inserts the result in descending order and
 * saves at once. ReadEntry and Save must agree on the order and size of the fields. A file that
 * cannot be read in full is replaced in memory by the default entries.
 */
#include "HighScoreTable.h"

#include "Language.h"
#include "PL_File.h"
#include "TextUtils.h"

HighScoreTable gHighScoreTable;

// Each row is the text for the name, the text for the word, and the score. The first five rows
// fill table 0 and the rest table 1, both from high to low because CheckAdd relies on that order.
const int gaiDefaultHighScoreEntry[NUM_HIGH_SCORE_TABLES * NUM_HIGH_SCORE_ENTRIES][3] = {
    {1462, 1452, 100000}, {1463, 1453, 50000}, {1464, 1454, 15000}, {1465, 1455, 5000}, {1466, 1456, 2000},
    {1467, 1457, 80000},  {1468, 1458, 30000}, {1469, 1459, 10000}, {1470, 1460, 5000}, {1471, 1461, 3000},
};

namespace
{
// Relative to the working directory, not the resources location.
const char* const kFileName = "Data/HighScores.dat";
const int kNoWordText = 1330;
const int kFallbackWordText = 1051;
// Names and words are short; anything longer comes from a damaged file.
const int kMaxTextLength = 200;

// Reads the fields in the order Save writes them. Everything goes into locals first, so the entry
// is untouched when false is returned.
bool ReadEntry(int handle, HighScoreEntry* entry)
{
    int valid = 0;
    int score = 0;
    String name, word;
    int nameBytes = 0, wordBytes = 0;
    if (PL_Read(handle, &valid) != 4)
        return false;
    nameBytes = PL_Read(handle, &name);
    wordBytes = PL_Read(handle, &word);
    // A string's byte count includes four bytes ahead of its text, so less than 4 means that even
    // this part was cut short.
    if (nameBytes < 4 || wordBytes < 4 || PL_Read(handle, &score) != 4)
        return false;
    if ((valid != 0 && valid != 1) || nameBytes - 4 > kMaxTextLength || wordBytes - 4 > kMaxTextLength)
        return false;
    entry->mbValid = valid;
    entry->mcPlayerName = name;
    entry->mcWord = word;
    entry->miScore = score;
    return true;
}
} // namespace

// Leaves every slot invalid and touches neither file nor texts, as the global table is built
// before main runs.
HighScoreTable::HighScoreTable() : mbLoaded(0)
{
    for (auto& table : masEntry)
        for (HighScoreEntry& entry : table)
        {
            entry.mbValid = 0;
            entry.miScore = 0;
        }
}

void HighScoreTable::Reset()
{
    for (int i = 0; i < NUM_HIGH_SCORE_TABLES * NUM_HIGH_SCORE_ENTRIES; i++)
    {
        // Splits a running number into table and place: 7 becomes table 1, place 2.
        HighScoreEntry& entry = masEntry[i / NUM_HIGH_SCORE_ENTRIES][i % NUM_HIGH_SCORE_ENTRIES];
        entry.mbValid = 1;
        entry.mcPlayerName = GetString(gaiDefaultHighScoreEntry[i][0]);
        entry.mcWord = GetString(gaiDefaultHighScoreEntry[i][1]);
        entry.miScore = gaiDefaultHighScoreEntry[i][2];
    }
}

void HighScoreTable::Load()
{
    // Set before anything can fail, so falling back to the defaults also counts as loaded.
    mbLoaded = 1;
    int handle = PL_Open(kFileName, 0, 0);
    if (handle == PL_INVALID_FILE_HANDLE)
    {
        Reset();
        return;
    }
    // A damaged or foreign file counts as no file at all.
    HighScoreEntry read[NUM_HIGH_SCORE_TABLES][NUM_HIGH_SCORE_ENTRIES];
    bool ok = true;
    for (int t = 0; t < NUM_HIGH_SCORE_TABLES && ok; t++)
        for (int e = 0; e < NUM_HIGH_SCORE_ENTRIES && ok; e++)
            ok = ReadEntry(handle, &read[t][e]);
    PL_Close(handle);
    if (!ok)
    {
        Reset();
        return;
    }
    for (int t = 0; t < NUM_HIGH_SCORE_TABLES; t++)
        for (int e = 0; e < NUM_HIGH_SCORE_ENTRIES; e++)
            masEntry[t][e] = read[t][e];
}

void HighScoreTable::Save()
{
    int handle = PL_OpenReplacement(kFileName);
    if (handle == PL_INVALID_FILE_HANDLE)
        return;
    int expected = 0;
    int written = 0;
    for (auto& table : masEntry)
        for (HighScoreEntry& entry : table)
        {
            // Two integers and two string lengths make 16 bytes, and the texts come on top: a
            // three-letter name with a six-letter word takes 25.
            expected += 16 + entry.mcPlayerName.length() + entry.mcWord.length();
            written += PL_Write(handle, &entry.mbValid);
            written += PL_Write(handle, &entry.mcPlayerName);
            written += PL_Write(handle, &entry.mcWord);
            written += PL_Write(handle, &entry.miScore);
        }
    PL_CloseAndReplace(handle, kFileName, written != expected);
}

// Returns the place from 0 to 4, or -1 if the score is too low or the table number is out of
// range.
int HighScoreTable::CheckAdd(int table, String playerName, String word, int score)
{
    // Without this the Save below would write the still empty slots over the stored results.
    if (!mbLoaded)
        Load();
    if (table < 0 || table >= NUM_HIGH_SCORE_TABLES)
        return -1;
    if (word.length() == 0)
        word = GetString(kNoWordText);

    HighScoreEntry* entries = masEntry[table];
    int position = -1;
    for (int i = 0; i < NUM_HIGH_SCORE_ENTRIES; i++)
        if (!entries[i].mbValid || entries[i].miScore <= score)
        {
            position = i;
            break;
        }
    if (position < 0)
        return -1;

    // Runs from the bottom up; the other direction would copy one entry over all those below it.
    for (int i = NUM_HIGH_SCORE_ENTRIES - 1; i > position; i--)
        entries[i] = entries[i - 1];
    HighScoreEntry& entry = entries[position];
    entry.mbValid = 1;
    entry.mcPlayerName = playerName;
    // The second text steps in if even the "no word" text turned out empty.
    entry.mcWord = word.length() > 0 ? word : String(GetString(kFallbackWordText));
    for (int i = 0; i < entry.mcWord.length(); i++)
        entry.mcWord[i] = i == 0 ? ToUpper(entry.mcWord[i]) : ToLower(entry.mcWord[i]);
    entry.miScore = score;
    Save();
    return position;
}
