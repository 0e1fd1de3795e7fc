#pragma once

// Running a command-line tool to its end, for what it said and how it ended.

#include <QProcess>
#include <QString>
#include <QStringList>

struct Outcome {
    int exitCode = -1;
    QString output; // standard output and error together, as the tool wrote them
};

// Runs the tool in the test's own environment, in the working folder if one is given. A tool
// that has not ended after four minutes, or that crashed, gives -1 and says why.
inline Outcome run(const QString &program, const QStringList &arguments, const QString &workingFolder = {})
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(240000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, program + QStringLiteral(" did not finish: ") + process.errorString()};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}
