// The English texts. Line breaks are part of the texts: the labels that
// show them are laid out for these exact lines.

#include <array>

#include "managers/localize.h"
#include "managers/localize_texts.h"

namespace {

// The position in the list is the message id, and nothing else ties the two together: "Loading..."
// is the eleventh entry and answers id 10. Insert or remove a line in the middle and each later id
// shows its neighbour's text. A new message therefore goes at the same place in the enum and in
// both language tables, with kMsgCount raised. The compiler rejects too many entries, but too few
// only leave empty strings at the end. The strings are built during start-up, in no fixed order
// relative to other source files, so no static initialiser elsewhere may read them.
const std::array<std::string, Localize::kMsgCount> kMessages = {
    "Store",
    "We are Loading & Processing\nYour Video Reward.\n\nPlease wait",
    "Reset?",
    "Do you want to reset game\nto solve puzzle again?",
    "Ooops!",
    "Failed to get data from server.\nPlease, check Internet connection\nand try again.",
    "1000+ Online Puzzles",
    "Collections",
    "Collections\nOnline",
    "Play Your\nLast Game",
    "Loading...",
    "Options",
    "RESET GAME",
    "RESET & PLAY\nONE MORE TIME",
    "HOW TO PLAY",
    "MORE\nSAMPLES",
    "CONTINUE",
    "RATE GAME\nTessarine",
    "SHARE RESULT",
    "Mark cell as empty",
    "Mark cell with selected color",
    "Clear cell",
    "Undo one or\nfew steps",
    "Hint will open for you a few cells\nin puzzle with selected size",
    "Rule: Help you count\nlengths between cells",
    "Draw chessboard\nin background",
    "Draw in cells\nnumber-markers",
    "Zoom\nout",
    "Move\nfield",
    "Zoom\nin",
    "How to Solve Puzzle\nStep",
    "Daily Rewards",
    "Collect rewards everyday",
    "Collect",
    "Collected",
    "Today",
    "Tomorrow",
    "NextDay",
    "Watch Video",
    "Get!",
    "Sound On",
    "Sound Off",
    "Puzzles Preview\nin Lists:\nEnabled",
    "Puzzles Preview\nin Lists:\nDisabled",
    "Reset\nSolving of\nAll Puzzles",
    "English",
    "If you have any question or problem please write us!",
    "Use stars to open blank cells",
    "Select position where need to open cells",
    "Now click on check button to open cells",
    "Excellent! Good luck!",
    "Ups... You have no stars :(",
    "If you want to reset solving of all your puzzles in game,\nplease find right answer for next question:",
    "WARNING!\nAfter reset this operation cannot be undone!",
    "Back to the last\ncorrect state",
    "No mistakes on the board",
    "No correct state left to go back to",
    "Cross Off\nPlaced Clues:\nAutomatic",
    "Cross Off\nPlaced Clues:\nBy Hand",
    "Colour-Blind\nMode:\nOn",
    "Colour-Blind\nMode:\nOff",
};

// Entry 0 is the introduction, 1 to 7 are the solving steps and 8 closes the tutorial. Adjacent
// literals join into one text and only a comma ends a page, so a lost comma merges two pages and
// leaves the last one empty. The steps build on each other and name fixed rows and columns, so
// they must keep their order and match the tutorial puzzle. In row 2 the runs 3 and 1 plus one
// blank make 5, the full width, which leaves a single placement.
const std::array<std::string, Localize::kWikiCount> kWiki = {
    "A nonogram is a picture hidden in a grid. Every cell of the grid is either coloured or left blank, "
    "and the numbers at the side of the grid tell you which. Each number is the length of an unbroken "
    "run of filled cells in its row or column, and the numbers are listed in the same order as the runs "
    "appear, from left to right or from top to bottom. Between two runs there is always at least one "
    "blank cell. For example, the clue 4 1 3 beside a row means that the row holds a run of four filled "
    "cells, then a single filled cell, then a run of three, with one or more blank cells between them "
    "and perhaps more at either end.\n\n"
    "In colour puzzles every number is painted in the colour of its cells. Two runs of different colours "
    "may touch each other with no blank cell between them, or they may be apart; only runs of the same "
    "colour must always be separated. Work through the rows and columns, fill in the cells you are sure "
    "of, mark the ones that must stay blank, and the picture will come together.",
    "Row 2: the sum of lengths of colored cells (3+1) and 1 empty cell equal to 5, and equal to the width of "
    "the field. So this gives an unambiguous position cells on the field.",
    "Col 5: the group of 1 cell is defined, so other cells are empty.",
    "Row 3: the count of uncolored is cells equal to 4, so the group position exactly defined.",
    "Col 4: the group of 1 cell is defined, so other cells are empty.",
    "Row 4 & 5: the sum of lengths of colored cells (1+1) and 1 empty cell equal to 3, so we can exactly "
    "define positions of colored/uncolored cells.",
    "Col 2: The bottom 2 cells are empty, so we should set colored cell in the 1st row.",
    "Row 1: Other 2 cells in the 1st row will be empty.",
    "We solve the puzzle!",
};

}  // namespace

namespace localize_texts {

// The bare pointer carries no length, so the caller must check the index against kMsgCount first.
// It stays valid for the whole run.
const std::string* messagesEn() { return kMessages.data(); }
// Bounded by kWikiCount in the same way.
const std::string* wikiEn() { return kWiki.data(); }

}  // namespace localize_texts
