#pragma once

// Codes shared by the word list, the level designs, the game state and the
// play screen. One signed byte per board cell.

#define LETTER_EMPTY 0
#define LETTER_QU 'Q'
#define LETTER_AN 'a'
#define LETTER_CH 'c'
#define LETTER_ER 'e'
#define LETTER_IN 'i'
#define LETTER_LE 'l'
#define LETTER_RA 'r'
#define LETTER_ST 's'
#define LETTER_TH 't'
#define LETTER_WILDCARD '?'
#define LETTER_SUPER_WILDCARD '!'
#define LETTER_BLOCKER '*'

// Properties that travel with a tile when it falls or is scrambled.
#define TILE_KIND_CYCLER 0x1
#define TILE_KIND_COPYCAT 0x2
#define TILE_KIND_FALLING 0x4
#define TILE_KIND_NEW 0x8

// Properties that stay with a board cell.
#define CELL_FLAG_PLAYABLE 0x1
#define CELL_FLAG_LOCK 0x2
#define CELL_FLAG_FIXED 0x4
#define CELL_FLAG_REVERSIBLE 0x8
#define CELL_FLAG_HALF_GREEN 0x10
#define CELL_FLAG_GREEN 0x20
#define CELL_FLAG_CYCLE_HIGHLIGHT 0x40
#define CELL_FLAG_REFILLED 0x80
#define CELL_FLAG_IN_LAST_WORD 0x100

#define BOARD_WIDTH 9
#define BOARD_HEIGHT 9

#define MAX_SELECTED_TILES 20
#define NUM_LEVELS 50
#define NUM_BOOKS 12
#define NUM_TUTORIAL_TIPS 33

// Help id of a level's own help text; tips use their own numbers 0 to 32.
#define TUTORIAL_TIP_LEVEL_HELP 199

#define GAME_MODE_TIMED 0
#define GAME_MODE_WORDS_REMAINING 1

#define DIFFICULTY_EASY 0
#define DIFFICULTY_MEDIUM 1
#define DIFFICULTY_HARD 2

#define DIRECTION_UP 0
#define DIRECTION_UP_RIGHT 1
#define DIRECTION_DOWN_RIGHT 2
#define DIRECTION_DOWN 3
#define DIRECTION_DOWN_LEFT 4
#define DIRECTION_UP_LEFT 5
