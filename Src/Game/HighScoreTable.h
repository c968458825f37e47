#pragma once

#include "String.h"

#define NUM_HIGH_SCORE_TABLES 2
#define NUM_HIGH_SCORE_ENTRIES 5
#define HIGH_SCORE_TABLE_WORDS_REMAINING 0
#define HIGH_SCORE_TABLE_TIMED 1

struct HighScoreEntry
{
    int mbValid;
    String mcPlayerName;
    String mcWord;
    int miScore;
};

// The two tables of five best games, shared by every player, kept in "Data/HighScores.dat".
class HighScoreTable
{
public:
    HighScoreTable();

    void Load();
    void Save();
    void Reset();
    int CheckAdd(int table, String playerName, String word, int score);

    int mbLoaded;
    HighScoreEntry masEntry[NUM_HIGH_SCORE_TABLES][NUM_HIGH_SCORE_ENTRIES];
};

extern HighScoreTable gHighScoreTable;
extern const int gaiDefaultHighScoreEntry[NUM_HIGH_SCORE_TABLES * NUM_HIGH_SCORE_ENTRIES][3];
