#pragma once

#include "String.h"

// Ids of the numbered texts in "Language.txt" that code names directly.
enum
{
    LANG_LANGUAGE_NAME = 2,
    LANG_DEFAULT_BUTTON = 3,
    LANG_ASSERT_CAPTION = 100,
    LANG_ASSERT_MESSAGE = 101,
    LANG_IMAGESET_NOT_FOUND = 102,
    LANG_VIDEO_INIT_FAILED = 103,
    LANG_TUTORIAL_WORDS = 1001,
    LANG_PAUSED = 1016,
    LANG_STORY_TEXTS = 1017,
    LANG_LEVEL_SELECTOR_TEXTS = 1026,
    LANG_MAIN_MENU_BUTTONS = 1028,
    LANG_BOOK_NAMES = 1041,
    LANG_PRE_LEVEL_TEXTS = 1053,
    LANG_LEVEL_HELP_TEXTS = 1103,
    LANG_TUTORIAL_TEXTS = 1110,
    LANG_TUTORIAL_SEPARATOR = 1178,
    LANG_WINDOW_CAPTION = 1179,
    LANG_INSTANCE_TEXTS = 1182,
    LANG_FRAME_RATE_LABEL = 1184,
    LANG_BONUS_LABELS = 1186,
    LANG_GAME_OVER_TEXTS = 1188,
    LANG_HIGH_SCORE_TEXTS = 1194,
    LANG_CREDITS_TEXTS = 1220,
    LANG_MAIN_MENU_TEXTS = 1240,
    LANG_NEW_PLAYER_TEXTS = 1270,
    LANG_PLAYER_LIST_TEXTS = 1290,
    LANG_OPTIONS_TEXTS = 1300,
    LANG_PLAY_SCREEN_TEXTS = 1320,
    LANG_SUMMARY_TEXTS = 1401,
    LANG_DEFAULT_HIGH_SCORE_TEXTS = 1452,
};

void LanguageInit();
// Loads the table from the given text; LanguageInit reads the data folder's "Language.txt".
void LanguageInitFromText(String text);
// Never NULL; "" for ids nobody defined.
const char* GetString(int id);
void LanguageCleanup();

extern int miNumStrings;
extern String* mpLanguageString;
extern int bLanguageIsInitialized;
