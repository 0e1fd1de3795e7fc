#include "windowsystemstart.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QWindow>
#include <QtGlobal>

#include "environment.h"
#include "language.h"

namespace {

// What the toolkit says while it starts its window system, held until it has shown a window.
struct Note {
    QtMsgType type;
    std::string category;
    std::string file;
    std::string function;
    int line;
    QString message;
};

enum class Stage { starting, showing, shown };

struct StartWatch {
    std::mutex guard;
    QtMessageHandler previous = nullptr;
    bool chosenByUser = false;
    Stage stage = Stage::shown;
    std::vector<Note> notes;
};

StartWatch &startWatch()
{
    static StartWatch watch;
    return watch;
}

void passOn(QtMessageHandler handler, const Note &note)
{
    const QMessageLogContext context(note.file.empty() ? nullptr : note.file.c_str(), note.line,
                                     note.function.empty() ? nullptr : note.function.c_str(), note.category.c_str());
    handler(note.type, context, note.message);
}

// What the window system's plugins say just before they end the program, QtWayland with _exit(1)
// and the X plugin with exit(1), when their connection breaks; they may find that only once the
// application object stands, at their first exchange with the server.
constexpr std::array brokenConnection{
    QLatin1StringView("The Wayland connection broke"),
    QLatin1StringView("The Wayland connection experienced a fatal error"),
    QLatin1StringView("The X11 connection broke"),
};

bool connectionBroke(const QString &message)
{
    return std::any_of(brokenConnection.begin(), brokenConnection.end(),
                       [&message](QLatin1StringView start) { return message.startsWith(start); });
}

void watchNote(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    StartWatch &watch = startWatch();
    std::lock_guard lock(watch.guard);
    // The toolkit's fatal message while the application object is built: no window system started.
    if ((watch.stage == Stage::starting && type == QtFatalMsg) ||
        (watch.stage != Stage::shown && connectionBroke(message)))
        std::_Exit(noDisplayFound());
    // The toolkit aborts once this returns: what it said before goes out first.
    if (type == QtFatalMsg) {
        for (const Note &note : watch.notes)
            passOn(watch.previous, note);
        watch.notes.clear();
        watch.previous(type, context, message);
        return;
    }
    if (!watch.chosenByUser)
        watch.notes.push_back(Note{type, context.category ? context.category : "", context.file ? context.file : "",
                                   context.function ? context.function : "", context.line, message});
    else
        watch.previous(type, context, message);
}

void stopWatching()
{
    StartWatch &watch = startWatch();
    std::lock_guard lock(watch.guard);
    if (watch.stage == Stage::shown)
        return;
    watch.stage = Stage::shown;
    qInstallMessageHandler(watch.previous);
    for (const Note &note : watch.notes)
        passOn(watch.previous, note);
    watch.notes.clear();
}

// The first window the window system shows ends the watch.
class FirstExposure final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow *>(watched)->isExposed()) {
            stopWatching();
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

int noDisplayFound()
{
    std::fputs(
        translatedBeforeStart(
            "NoDisplay",
            QT_TRANSLATE_NOOP("NoDisplay",
                              "Dropline needs a graphical desktop, and no display was found to open its window on.\n"))
            .constData(),
        stderr);
    std::fflush(stderr);
    return 1;
}

WindowSystemStart::WindowSystemStart()
{
    StartWatch &watch = startWatch();
    watch.chosenByUser = setting("QT_QPA_PLATFORM") != nullptr;
    watch.stage = Stage::starting;
    watch.previous = qInstallMessageHandler(watchNote);
}

WindowSystemStart::~WindowSystemStart()
{
    stopWatching();
}

// The toolkit notes each window system it could not start once it gives up on it: what came
// before its last such note was about those.
void WindowSystemStart::applicationBuilt()
{
    StartWatch &watch = startWatch();
    {
        std::lock_guard lock(watch.guard);
        std::size_t first = 0;
        for (std::size_t note = 0; note < watch.notes.size(); ++note)
            if (watch.notes[note].category == "qt.qpa.plugin")
                first = note + 1;
        watch.notes.erase(watch.notes.begin(), watch.notes.begin() + static_cast<std::ptrdiff_t>(first));
        watch.stage = Stage::showing;
    }
    QCoreApplication::instance()->installEventFilter(new FirstExposure(QCoreApplication::instance()));
}
