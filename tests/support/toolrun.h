#pragma once

// Running a program to its end, for what it wrote and how it ended: the one process runner of the
// tests of the tools, the install, the package and the set-up command.

#include <optional>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Where and how the program runs; by default in the test's own environment and working folder,
// reading nothing, its standard error mixed into its output as it writes them.
struct ToolSetup {
    QByteArray input; // standard input, closed after it
    QString workingFolder;
    std::optional<QProcessEnvironment> environment;
    bool errorsApart = false; // standard error in `errors`, not in `output`
    int seconds = 240;        // then it is stopped
};

struct Outcome {
    int exitCode = -1; // -1 when the program crashed or was stopped: `failure` says which
    QString output;
    QString errors;
    QString failure; // empty when the program ended by itself
};

inline Outcome run(const QString &program, const QStringList &arguments, const ToolSetup &setup = {})
{
    QProcess process;
    if (!setup.workingFolder.isEmpty())
        process.setWorkingDirectory(setup.workingFolder);
    if (setup.environment)
        process.setProcessEnvironment(*setup.environment);
    process.setProcessChannelMode(setup.errorsApart ? QProcess::SeparateChannels : QProcess::MergedChannels);
    if (setup.input.isEmpty())
        process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!setup.input.isEmpty() && process.waitForStarted()) {
        process.write(setup.input);
        process.closeWriteChannel();
    }
    Outcome outcome;
    if (!process.waitForFinished(setup.seconds * 1000)) {
        outcome.failure = process.error() == QProcess::FailedToStart
                              ? program + QStringLiteral(" did not start: ") + process.errorString()
                              : program + QStringLiteral(" did not end within %1 s").arg(setup.seconds);
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() != QProcess::NormalExit) {
        outcome.failure = program + QStringLiteral(" crashed");
    } else {
        outcome.exitCode = process.exitCode();
    }
    outcome.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    outcome.errors = QString::fromLocal8Bit(process.readAllStandardError());
    if (!outcome.failure.isEmpty() && !setup.errorsApart)
        outcome.output = outcome.failure + QLatin1Char('\n') + outcome.output;
    return outcome;
}

inline Outcome run(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    ToolSetup setup;
    setup.workingFolder = workingFolder;
    return run(program, arguments, setup);
}

// The text's lines, without the newline that ends the last.
inline QStringList linesOf(QString text)
{
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList{} : text.split(QLatin1Char('\n'));
}

// What a tool that writes lines wrote, line by line, on standard output and on standard error.
struct LinesRun {
    QStringList output;
    QStringList errors;
    int status = -1; // the exit status; -1 when the tool did not end by itself
};

inline LinesRun runForLines(const QString &program, const QStringList &arguments, const QByteArray &input, int seconds)
{
    ToolSetup setup;
    setup.input = input;
    setup.errorsApart = true;
    setup.seconds = seconds;
    const Outcome outcome = run(program, arguments, setup);
    return {linesOf(outcome.output), linesOf(outcome.errors), outcome.exitCode};
}
