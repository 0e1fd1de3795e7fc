// The preconditions' assertions are live in the build this runs in (the checked one): a call that
// breaks a precondition stops the program with the assertion's message, in the core's own files
// and in its headers, rather than going on as if the call were right. Were NDEBUG to creep back,
// each call would return and every row would fail.

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "game/board.h"
#include "game/checkfour.h"
#include "game/computerturn.h"
#include "game/gamestate.h"
#include "game/moves.h"
#include "ui/layout.h"

namespace {

using namespace dropline;

struct UnusedComputer final : ComputerTurn {
    std::optional<ComputerMove> computerTurn(GameState &) override { return std::nullopt; }
};

// Each breaks one precondition; the argument comes from the command line, so that the compiler
// cannot see the fault coming.
void breakPrecondition(std::string_view which, int argument)
{
    if (which == "columnInput") {
        GameState state;
        UnusedComputer computer;
        static_cast<void>(columnInput(state, argument, computer));
    } else if (which == "checkfour") {
        GameState state;
        checkfour(state, static_cast<std::int16_t>(argument));
    } else if (which == "at") {
        const Board board;
        std::printf("%d\n", board.at(argument, 0));
    } else if (which == "placementOf") {
        static constexpr std::array<FixedPlacement, 2> table{{{"Label1", {}}, {"Image1", {}}}};
        const char *names[] = {"Label1", "Image1", "Lable1"};
        std::printf("%s\n", placementOf(table, names[argument]).name);
    }
}

} // namespace

class ContractsTest : public QObject
{
    Q_OBJECT

private slots:
    void brokenPreconditionStopsTheProgram_data();
    void brokenPreconditionStopsTheProgram();
};

void ContractsTest::brokenPreconditionStopsTheProgram_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QString>("assertion"); // what the message quotes of it
    QTest::newRow("a column past the board, in the core's move routine")
        << "columnInput" << 7 << "column >= 0 && column < columns";
    QTest::newRow("a line length the check does not know, in the core's line check")
        << "checkfour" << 5 << "target == 4 || target == 40";
    QTest::newRow("a cell left of the board, in the board's header") << "at" << -1 << "column >= 0 && column < columns";
    QTest::newRow("a misspelt control name, in the layouts' header")
        << "placementOf" << 2 << "a control with no placement";
}

// The test runs itself as a separate process for each call, which must end by SIGABRT.
void ContractsTest::brokenPreconditionStopsTheProgram()
{
    QFETCH(QString, call);
    QFETCH(int, argument);
    QFETCH(QString, assertion);
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--break"), call, QString::number(argument)});
    QVERIFY2(process.waitForFinished(30000), "the process did not end within 30 s");
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    QVERIFY2(process.exitStatus() == QProcess::CrashExit,
             qPrintable(
                 QStringLiteral("the call returned, with status %1: the assertions are off\n").arg(process.exitCode()) +
                 output));
    QVERIFY2(output.contains(QLatin1String("Assertion")) && output.contains(assertion), qPrintable(output));
}

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--break") == 0) {
        breakPrecondition(argv[2], std::atoi(argv[3]));
        std::puts("the call returned");
        return 0;
    }
    QCoreApplication application(argc, argv);
    ContractsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_contracts.moc"
