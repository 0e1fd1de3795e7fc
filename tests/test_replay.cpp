// The replay tool, run as a separate process: scripted games in, one state line per operation out.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "support/boardprinting.h"
#include "support/toolrun.h"
#include "testing/boardtext.h"

using dropline::board;
using dropline::onBottomRow;

namespace {

LinesRun replay(const QByteArray &input)
{
    return runForLines(QStringLiteral(DROPLINE_REPLAY), {}, input, 30);
}

// The state after {"op":"reset"} at the start of a script: the program as it starts. The other
// lines the tests expect are written as their changes from it.
constexpr auto startLine =
    R"({"beep":false,"board":[".......",".......",".......",".......",".......","......."],)"
    R"("danger":["0000000","0000000","0000000","0000000","0000000","0000000"],"gameon":" ","i":0,)"
    R"("indicator_visible":true,"mode":2,"movecol":0,"moved":"y","moverow":0,"random_used":0,)"
    R"("tallies":{"comp":0,"draw":0,"player":0,"red":0,"yellow":0},"turn":"yellow","whowon":null})";

// A field of a state line and its value; a tally is named "tallies.red" and so on.
struct Field {
    QString name;
    QJsonValue value;
};

// A board's rows, top first, as the tool writes them.
QJsonArray rows(const dropline::Board &board)
{
    QJsonArray array;
    for (int row = 0; row < dropline::rows; ++row)
        array.append(QString::fromStdString(dropline::rowText(board, row)));
    return array;
}

// The state line with the fields changed, written as the tool writes a line: the keys sorted, no
// spaces.
QString changed(const QString &line, std::initializer_list<Field> fields)
{
    QJsonObject state = QJsonDocument::fromJson(line.toUtf8()).object();
    for (const Field &field : fields) {
        if (const qsizetype dot = field.name.indexOf(QLatin1Char('.')); dot >= 0) {
            QJsonObject part = state.value(field.name.left(dot)).toObject();
            part.insert(field.name.mid(dot + 1), field.value);
            state.insert(field.name.left(dot), part);
        } else {
            state.insert(field.name, field.value);
        }
    }
    return QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
}

// The state after {"op":"switch"} at the start of a script: a new game in one-player mode.
const QString switchedLine = changed(startLine, {{"gameon", "y"}, {"mode", 1}});

} // namespace

class ReplayTest : public QObject
{
    Q_OBJECT

private slots:
    void replaysGame_data();
    void replaysGame();
    void stopsWhenRandomNumbersRunOut_data();
    void stopsWhenRandomNumbersRunOut();
    void reportsBadLine_data();
    void reportsBadLine();
};

// clang-format off
void ReplayTest::replaysGame_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QStringList>("expected");

    // Both two-player games open alike: yellow stacks four in column 0 while red stacks in column 1.
    // The winning move still passes the turn to red.
    const QByteArray yellowWinsOps = R"({"op":"col","c":0},{"op":"col","c":1},{"op":"col","c":0},)"
                                     R"({"op":"col","c":1},{"op":"col","c":0},{"op":"col","c":1},)"
                                     R"({"op":"col","c":0})";
    const QString yellowWon =
        changed(startLine, {{"board", rows(board("......." "......." "Y......" "YR....." "YR....." "YR....."))}, {"gameon", "n"}, {"i", 6},
                            {"indicator_visible", false}, {"tallies.yellow", 1}, {"turn", "red"}, {"whowon", "Yellow Wins!"}});
    const QStringList yellowWinsLines{
        R"({"script":0})",
        changed(startLine, {{"board", rows(onBottomRow("Y......"))}, {"turn", "red"}}),
        changed(startLine, {{"board", rows(onBottomRow("YR....."))}, {"i", 1}}),
        changed(startLine, {{"board", rows(board("......." "......." "......." "......." "Y......" "YR....."))}, {"i", 2}, {"turn", "red"}}),
        changed(startLine, {{"board", rows(board("......." "......." "......." "......." "YR....." "YR....."))}, {"i", 3}}),
        changed(startLine, {{"board", rows(board("......." "......." "......." "Y......" "YR....." "YR....."))}, {"i", 4}, {"turn", "red"}}),
        changed(startLine, {{"board", rows(board("......." "......." "......." "YR....." "YR....." "YR....."))}, {"i", 5}}),
        yellowWon,
    };

    // After the win the game is over and a further column input only beeps.
    QTest::newRow("two players, yellow wins, then a beep")
        << QByteArray(R"({"ops":[)" + yellowWinsOps + R"(,{"op":"col","c":2}]})")
        << yellowWinsLines + QStringList{changed(yellowWon, {{"beep", true}, {"i", 7}})};

    // After the end, "2 Player" with two-player mode in force leaves everything, the result and the
    // tally included; "1 Player" then switches: a fresh game in one-player mode, the tallies at 0.
    QTest::newRow("two players, yellow wins, then the mode items")
        << QByteArray(R"({"ops":[)" + yellowWinsOps + R"(,{"op":"twoplayer"},{"op":"oneplayer"}]})")
        << yellowWinsLines + QStringList{changed(yellowWon, {{"i", 7}}), changed(switchedLine, {{"i", 8}})};

    // "2 Player" at start-up changes nothing, not even the blank `gameon`; "1 Player" switches. In
    // the one-player game "1 Player" changes nothing; "2 Player" starts a fresh two-player game,
    // which keeps the cell the last tactic chose, as New Game does.
    QTest::newRow("the mode items at start-up and in one-player play")
        << QByteArray(R"({"level":"difficult","ops":[{"op":"twoplayer"},{"op":"oneplayer"},{"op":"col","c":0},)"
                      R"({"op":"oneplayer"},{"op":"twoplayer"}]})")
        << QStringList{
            R"({"script":0})",
            startLine,
            changed(switchedLine, {{"i", 1}}),
            changed(switchedLine, {{"board", rows(onBottomRow("Y..R..."))}, {"i", 2}, {"movecol", 3}, {"moved", "n"}, {"moverow", 5}}),
            changed(switchedLine, {{"board", rows(onBottomRow("Y..R..."))}, {"i", 3}, {"movecol", 3}, {"moved", "n"}, {"moverow", 5}}),
            changed(startLine, {{"gameon", "y"}, {"i", 4}, {"movecol", 3}, {"moved", "n"}, {"moverow", 5}}),
        };

    // No tactic applies to a single yellow counter, so Difficult falls back on column 3, and on top
    // of the human's counter when that is where it lies. The last tactic to run reported "n", the
    // fallback leaves it so, and New Game keeps the chosen cell.
    QTest::newRow("one player at Difficult, first replies in column 3")
        << QByteArray(R"({"level":"difficult","ops":[{"op":"switch"},{"op":"col","c":0},{"op":"new"},)"
                      R"({"op":"col","c":3}]})")
        << QStringList{
            R"({"script":0})",
            switchedLine,
            changed(switchedLine, {{"board", rows(onBottomRow("Y..R..."))}, {"i", 1}, {"movecol", 3}, {"moved", "n"}, {"moverow", 5}}),
            changed(switchedLine, {{"i", 2}, {"movecol", 3}, {"moved", "n"}, {"moverow", 5}}),
            changed(switchedLine, {{"board", rows(board("......." "......." "......." "......." "...R..." "...Y..."))}, {"i", 3}, {"movecol", 3}, {"moved", "n"}, {"moverow", 4}}),
        };

    // Easy: 0.95 and 0.71 give 9 and 7 and are drawn again, 0.25 gives column 2; the random move
    // leaves movecol, moverow and moved alone. Switched to Difficult mid-game, the computer blocks
    // the yellow pair in column 3 without a draw; back at Easy, 0.5 gives column 5.
    QTest::newRow("one player at Easy, with redraws and a change of level")
        << QByteArray(R"({"level":"easy","random":[0.95,0.71,0.25,0.5],"ops":[{"op":"switch"},)"
                      R"({"op":"col","c":3},{"op":"level","v":"difficult"},{"op":"col","c":3},)"
                      R"({"op":"level","v":"easy"},{"op":"col","c":0}]})")
        << QStringList{
            R"({"script":0})",
            switchedLine,
            changed(switchedLine, {{"board", rows(onBottomRow("..RY..."))}, {"i", 1}, {"random_used", 3}}),
            changed(switchedLine, {{"board", rows(onBottomRow("..RY..."))}, {"i", 2}, {"random_used", 3}}),
            changed(switchedLine, {{"board", rows(board("......." "......." "......." "...R..." "...Y..." "..RY..."))}, {"i", 3}, {"movecol", 3}, {"moverow", 3}, {"random_used", 3}}),
            changed(switchedLine, {{"board", rows(board("......." "......." "......." "...R..." "...Y..." "..RY..."))}, {"i", 4}, {"movecol", 3}, {"moverow", 3}, {"random_used", 3}}),
            changed(switchedLine, {{"board", rows(board("......." "......." "......." "...R..." "...Y..." "Y.RY.R."))}, {"i", 5}, {"movecol", 3}, {"moverow", 3}, {"random_used", 4}}),
        };
}
// clang-format on

void ReplayTest::replaysGame()
{
    QFETCH(QByteArray, script);
    QFETCH(QStringList, expected);

    const LinesRun run = replay(script + '\n');
    QCOMPARE(run.errors, QStringList{});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.output.size(), expected.size());
    for (qsizetype line = 0; line < expected.size(); ++line)
        QCOMPARE(run.output.at(line), expected.at(line));
}

// clang-format off
void ReplayTest::stopsWhenRandomNumbersRunOut_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("message");

    QTest::newRow("a redraw of 8 spends the last number at Easy")
        << QByteArray(R"({"level":"easy","random":[0.8],"ops":[{"op":"switch"},{"op":"col","c":0},{"op":"col","c":1}]})") << QStringLiteral("line 1: op 1: the random numbers ran out (the script gives 1)");
    QTest::newRow("Medium's first reply falls back on a random column")
        << QByteArray(R"({"ops":[{"op":"switch"},{"op":"col","c":0}]})") << QStringLiteral("line 1: op 1: the random numbers ran out (the script gives 0)");
}
// clang-format on

// The state before the op that ran out is written and flushed; that op's state, and every later
// script, is not.
void ReplayTest::stopsWhenRandomNumbersRunOut()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, message);

    const LinesRun run = replay(script + '\n' + R"({"ops":[{"op":"reset"}]})" + '\n');
    QCOMPARE(run.status, 3);
    QCOMPARE(run.errors, QStringList{message});
    QCOMPARE(run.output.size(), 2);
    QCOMPARE(run.output.at(0), QStringLiteral(R"({"script":0})"));
    QVERIFY2(run.output.at(1).contains(R"("i":0,)") && run.output.at(1).contains(R"("mode":1,)"),
             qPrintable(run.output.at(1)));
}

// clang-format off
void ReplayTest::reportsBadLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("message");

    QTest::newRow("not JSON")
        << QByteArray(R"({"ops":[)") << QStringLiteral("line 3: not JSON: unterminated array at offset 8");
    QTest::newRow("not an object")
        << QByteArray(R"([{"op":"new"}])") << QStringLiteral("line 3: the script must be a JSON object");
    QTest::newRow("no ops") << QByteArray(R"({"level":"easy"})") << QStringLiteral(R"(line 3: "ops" is missing)");
    QTest::newRow("misspelt field")
        << QByteArray(R"({"levle":"easy","ops":[]})") << QStringLiteral(R"(line 3: unknown field "levle")");
    QTest::newRow("misspelt field with a line break in it")
        << QByteArray(R"({"ra\ndom":[],"ops":[]})") << QStringLiteral(R"(line 3: unknown field "ra\ndom")");
    QTest::newRow("unknown op with quotes in it")
        << QByteArray(R"({"ops":[{"op":"\"new\""}]})") << QStringLiteral(R"(line 3: op 0: unknown op "\"new\"")");
    QTest::newRow("unknown level")
        << QByteArray(R"({"level":"hard","ops":[]})") << QStringLiteral(R"(line 3: unknown level "hard" (easy, medium or difficult))");
    QTest::newRow("level not a string")
        << QByteArray(R"({"level":2,"ops":[]})") << QStringLiteral(R"(line 3: "level" must be a string)");
    QTest::newRow("random not a list")
        << QByteArray(R"({"random":0.5,"ops":[]})") << QStringLiteral(R"(line 3: "random" must be an array of numbers)");
    QTest::newRow("random number as text")
        << QByteArray(R"({"random":[0.5,"0.5"],"ops":[]})") << QStringLiteral("line 3: random 1 must be a number");
    QTest::newRow("random number of 1")
        << QByteArray(R"({"random":[0.5,1],"ops":[]})") << QStringLiteral("line 3: random 1: 1 is outside [0, 1)");
    QTest::newRow("op not an object")
        << QByteArray(R"({"ops":["new"]})") << QStringLiteral("line 3: op 0 must be an object");
    QTest::newRow("op without a name")
        << QByteArray(R"({"ops":[{"c":3}]})") << QStringLiteral(R"(line 3: op 0: "op" is missing)");
    QTest::newRow("unknown op")
        << QByteArray(R"({"ops":[{"op":"new"},{"op":"undo"}]})") << QStringLiteral(R"(line 3: op 1: unknown op "undo")");
    QTest::newRow("op with a stray field")
        << QByteArray(R"({"ops":[{"op":"new","c":3}]})") << QStringLiteral(R"(line 3: op 0: unknown field "c")");
    QTest::newRow("mode item with a stray field")
        << QByteArray(R"({"ops":[{"op":"oneplayer","v":"easy"}]})") << QStringLiteral(R"(line 3: op 0: unknown field "v")");
    QTest::newRow("column missing")
        << QByteArray(R"({"ops":[{"op":"col"}]})") << QStringLiteral(R"(line 3: op 0: "c" is missing)");
    QTest::newRow("column as text")
        << QByteArray(R"({"ops":[{"op":"col","c":"3"}]})") << QStringLiteral(R"(line 3: op 0: "c" must be a number)");
    QTest::newRow("column left of the board")
        << QByteArray(R"({"ops":[{"op":"col","c":-1}]})") << QStringLiteral("line 3: op 0: column -1 is outside 0 to 6");
    QTest::newRow("column right of the board")
        << QByteArray(R"({"ops":[{"op":"col","c":7}]})") << QStringLiteral("line 3: op 0: column 7 is outside 0 to 6");
    QTest::newRow("column not whole")
        << QByteArray(R"({"ops":[{"op":"col","c":2.5}]})") << QStringLiteral("line 3: op 0: column 2.5 is not an integer");
    QTest::newRow("unknown level to change to")
        << QByteArray(R"({"ops":[{"op":"level","v":"expert"}]})") << QStringLiteral(R"(line 3: op 0: unknown level "expert" (easy, medium or difficult))");
    QTest::newRow("fault after good ops")
        << QByteArray(R"({"ops":[{"op":"switch"},{"op":"col","c":3},{"op":"col","c":9}]})") << QStringLiteral("line 3: op 2: column 9 is outside 0 to 6");
}
// clang-format on

// Line 2 is blank and skipped, but the bad line still counts as a script, so the good script after
// it is script 2; the bad line itself writes nothing on standard output.
void ReplayTest::reportsBadLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, message);

    const QByteArray good = R"({"ops":[{"op":"reset"}]})";
    const LinesRun run = replay(good + "\n   \n" + line + '\n' + good + '\n');
    QCOMPARE(run.errors, QStringList{message});
    QCOMPARE(run.status, 1);
    const QStringList expected{R"({"script":0})", startLine, R"({"script":2})", startLine};
    QCOMPARE(run.output, expected);
}

QTEST_GUILESS_MAIN(ReplayTest)
#include "test_replay.moc"
