#pragma once

// Running a dropline executable as its own process (support/toolrun.h), offscreen, with the window
// probe preloaded: the probe plays a short game, opens the dialogs and closes the main window, and
// reports each step on standard error.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "toolrun.h"

// Empty folders for everything a program might write to: the home folder, each XDG base folder,
// the folder for temporary files and the working folder, all inside one temporary folder.
class ScratchFolders
{
public:
    static inline const QStringList variables{QStringLiteral("HOME"),           QStringLiteral("XDG_CONFIG_HOME"),
                                              QStringLiteral("XDG_DATA_HOME"),  QStringLiteral("XDG_CACHE_HOME"),
                                              QStringLiteral("XDG_STATE_HOME"), QStringLiteral("XDG_RUNTIME_DIR"),
                                              QStringLiteral("TMPDIR")};

    ScratchFolders()
    {
        valid = top.isValid();
        for (const QString &name : variables + QStringList{QStringLiteral("work")})
            valid = valid && QDir(top.path()).mkdir(name);
        // The runtime folder must be the user's alone, or Qt sets up one of its own elsewhere.
        valid =
            valid && QFile::setPermissions(path(QStringLiteral("XDG_RUNTIME_DIR")),
                                           QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    bool isValid() const { return valid; }
    // The folder a variable names, or "work" for the working folder.
    QString path(const QString &name) const { return top.filePath(name); }
    QString workingFolder() const { return path(QStringLiteral("work")); }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment;
        for (const QString &name : variables)
            environment.insert(name, path(name));
        return environment;
    }

private:
    QTemporaryDir top;
    bool valid = false;
};

struct ProbeRun {
    Outcome outcome;
    QStringList probeLines; // what follows "dropline-windowprobe: "
};

// In the test's own environment, with the scratch folders in place of the user's.
inline ProbeRun runWithProbe(const QString &program, const ScratchFolders &folders)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(DROPLINE_WINDOWPROBE));
    environment.insert(folders.environment());

    ToolSetup setup;
    setup.workingFolder = folders.workingFolder();
    setup.environment = environment;
    setup.errorsApart = true;
    setup.seconds = 30;
    ProbeRun probed{run(program, {}, setup), {}};
    const QString prefix = QStringLiteral("dropline-windowprobe: ");
    for (const QString &line : probed.outcome.errors.split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            probed.probeLines << line.mid(prefix.size());
    return probed;
}

// What the probe reports over a whole run of the program, line by line.
inline QList<QRegularExpression> probeLinesOfAWholeRun(const QString &program)
{
    return {QRegularExpression(QStringLiteral("^program ") + QRegularExpression::escape(program) + QLatin1Char('$')),
            QRegularExpression(QStringLiteral("^Form1 shown and exposed, \"Dropline - 2 Player\", maximized, "
                                              "[1-9][0-9]* x [1-9][0-9]*$")),
            QRegularExpression(QStringLiteral("^whowon shown \"Yellow Wins!\"$")),
            QRegularExpression(QStringLiteral("^Form3 shown, Form2 shown$")),
            QRegularExpression(QStringLiteral("^closing Form1$"))};
}

// Whether the run reported exactly those lines; if not, why, with everything it wrote.
inline QString wholeRunFault(const ProbeRun &run, const QString &program)
{
    const QString output = QStringLiteral("\n--- standard error ---\n") + run.outcome.errors;
    if (!run.outcome.failure.isEmpty())
        return run.outcome.failure + output;
    if (run.outcome.exitCode != 0)
        return QStringLiteral("the program ended with status %1").arg(run.outcome.exitCode) + output;
    const QList<QRegularExpression> expected = probeLinesOfAWholeRun(program);
    if (run.probeLines.size() != expected.size())
        return QStringLiteral("the probe reported %1 lines, not %2").arg(run.probeLines.size()).arg(expected.size()) +
               output;
    for (int line = 0; line < expected.size(); ++line)
        if (!expected[line].match(run.probeLines[line]).hasMatch())
            return QStringLiteral("probe line %1 does not match %2").arg(line + 1).arg(expected[line].pattern()) +
                   output;
    return {};
}
