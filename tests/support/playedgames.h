#pragma once

// Games as the tests play them on the main window, by their keys: "1" to "7" drop a counter in
// that column, the notation testing/movestring.h plays without the window. Two players unless
// said, yellow first. A game less its last key is the position one move before its end.

#include <string_view>

#include <QTest>
#include <QWidget>

// Yellow wins up column 1, red answering in column 2.
inline constexpr const char *yellowWinsUpColumnOne = "1212121";
// Red wins up column 2, yellow having played column 3 once.
inline constexpr const char *redWinsUpColumnTwo = "12121232";
// Yellow wins along the bottom row, red answering on the cells above.
inline constexpr const char *yellowWinsAlongTheBottom = "1122334";
// Every column filled, and no four in a line.
inline constexpr const char *drawnGame = "121211211424223343533355545456676767747676";
// One player at Difficult, where the replies follow from the position: the human wins, and the
// board it leaves.
inline constexpr const char *humanWinsAtDifficult = "1144223";
inline constexpr char humanWinAtDifficult[] = "......."
                                              "...R..."
                                              "...Y..."
                                              "R.YR..."
                                              "YYRY..."
                                              "YYRR...";
// One player at Difficult: the computer wins.
inline constexpr const char *computerWinsAtDifficult = "77776";

// The keys pressed on the window, one after another.
inline void playKeys(QWidget &window, std::string_view keys)
{
    for (const char key : keys)
        QTest::keyClick(&window, key);
}
