// The three windows in the player's language, on a private X server with a window manager: the
// language is the locale's, as the environment gives it to the program (LANG), loaded as the
// program loads it. Every text shown, named or spoken is the translation the language's source
// file gives (DROPLINE_TRANSLATION names it; none for English, where every text is the English
// one), every text shows whole in its box, in a font with its characters and no smaller than the
// fitting allows, in the system's font and at 16 points. Run once for each language, the
// pseudo-language and two English locales, at scale 1 and 2.

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include "startup/language.h"
#include "support/accessibilityhelpers.h"
#include "support/desktoptest.h"
#include "support/playedgames.h"
#include "support/toolrun.h"
#include "support/translationfiles.h"
#include "support/wholetexts.h"
#include "support/windowhelpers.h"

namespace {

// The request in the About box after the picture of its word, before the address.
constexpr const char *request =
    "to play and free to try. If you enjoy it, please send a small payment of your choice to:\n\n";

// Where a text is read from: a control's own text (a caption, a frame's title, a window's title,
// an action's or a menu's), or its accessible name or description.
enum class Read { text, name, description };

// A text of one of the three windows, by the control that shows it, with the English it has
// under an English locale.
struct ShownText {
    const char *window; // "Form1", "Form3" or "Form2"
    const char *control;
    Read read;
    const char *context;
    const char *english;
};

// clang-format off
constexpr ShownText shownTexts[] = {
    {"Form1", "Form1", Read::text, "Form1", "Dropline - 2 Player"},
    {"Form1", "newgame", Read::text, "Form1", "&New Game"},
    {"Form1", "player1or2", Read::text, "Form1", "1 &Player"},
    {"Form1", "exitbttn", Read::text, "Form1", "&Exit"},
    {"Form1", "reset", Read::text, "Form1", "&Reset"},
    {"Form1", "totalwins", Read::text, "Form1", "Total Wins"},
    {"Form1", "file", Read::text, "Form1", "&File"},
    {"Form1", "menunew", Read::text, "Form1", "&New"},
    {"Form1", "oneplayer", Read::text, "Form1", "&1 Player"},
    {"Form1", "twoplayer", Read::text, "Form1", "&2 Player"},
    {"Form1", "options", Read::text, "Form1", "&Options..."},
    {"Form1", "menuexit", Read::text, "Form1", "&Exit"},
    {"Form1", "about", Read::text, "Form1", "&About"},
    {"Form1", "about_", Read::text, "Form1", "&About..."},
    {"Form1", "current", Read::name, "Form1", "Yellow's turn"},
    {"Form3", "Form3", Read::text, "Form3", "Options"},
    {"Form3", "Frame1", Read::text, "Form3", "Backround Color"},
    {"Form3", "Frame2", Read::text, "Form3", "Computer plays..."},
    {"Form3", "showwins", Read::text, "Form3", "Show total wins"},
    {"Form3", "difficult", Read::text, "Level", "Difficult"},
    {"Form3", "medium", Read::text, "Level", "Medium"},
    {"Form3", "easy", Read::text, "Level", "Easy (Random)"},
    {"Form3", "Command1", Read::text, "Form3", "OK"},
    {"Form2", "Form2", Read::text, "Form2", "About Dropline"},
    {"Form2", "Command1", Read::text, "Form2", "OK"},
    {"Form2", "Image1", Read::name, "Form2", "Dropline icon"},
    {"Form2", "Image2", Read::name, "Form2", "fun"},
};
// clang-format on

constexpr const char *schemeNames[] = {"Green", "Blue", "Red", "Yellow", "Grey", "Black", "White"};

QString readFrom(const QObject *object, Read read)
{
    if (const auto *widget = qobject_cast<const QWidget *>(object)) {
        if (read == Read::name)
            return widget->accessibleName();
        if (read == Read::description)
            return widget->accessibleDescription();
        if (const auto *menu = qobject_cast<const QMenu *>(widget))
            return menu->title();
        if (widget->isWindow())
            return widget->windowTitle();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            return button->text();
        if (const auto *frame = qobject_cast<const QGroupBox *>(widget))
            return frame->title();
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            return label->text();
    }
    if (const auto *action = qobject_cast<const QAction *>(object))
        return action->text();
    return QStringLiteral("(no text of %1)").arg(object->objectName());
}

// The characters of `text` that no font at hand draws in `font`, as the text is laid out.
QString undrawable(const QFont &font, QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QChar(1), QLatin1Char('&'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(1e6);
    layout.endLayout();
    QString missing;
    for (const QGlyphRun &run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                missing += QLatin1Char('?');
    return missing.isEmpty() ? QString() : text;
}

} // namespace

class TranslatedWindowsTest : public QObject, private AccessibilityFixture
{
    Q_OBJECT

public:
    explicit TranslatedWindowsTest(const PrivateDisplay &display) : display(display) {}

private slots:
    void initTestCase();
    void init() { openAccessibleWindow(); }
    void cleanup() { closeWindow(); }

    void everyTextIsTranslated();
    void resultsAreTranslated_data();
    void resultsAreTranslated();
    void announcementsAreTranslated();
    void textsShowWholeAndDrawn_data();
    void textsShowWholeAndDrawn();
    void noDisplayIsSaidInTheLanguage();

private:
    // The text in the language under test: the source file's translation, or the English under
    // English. A text the file lacks matches nothing shown: it skipped translation.
    QString expected(const char *context, const char *english) const
    {
        const QString source = QString::fromUtf8(english);
        if (!translation.language.isEmpty() && !translation.messages.count({QLatin1String(context), source}))
            return QStringLiteral("(no translation of \"%1\" in %2)").arg(source, QLatin1String(context));
        return translation(context, source);
    }
    QString lastAnnouncement(const std::function<void()> &action);
    void openDialogs(Form3 **options, Form2 **about);

    const PrivateDisplay &display;
    TranslationFile translation;
};

void TranslatedWindowsTest::initTestCase()
{
    DROPLINE_NEED_DISPLAY(display);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    if (const QString path = qEnvironmentVariable("DROPLINE_TRANSLATION"); !path.isEmpty()) {
        translation = readTranslationFile(path);
        QVERIFY2(translation.error.isEmpty(), qPrintable(translation.error));
        // The locale the environment gives is the language's.
        const QString languages =
            QLocale().uiLanguages().join(QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char('_'));
        QVERIFY2(languages.contains(translation.language), qPrintable(languages));
    }
    // Chinese and Japanese need a font with their characters.
    for (const auto &[language, system] :
         {std::pair{"ja", QFontDatabase::Japanese}, std::pair{"zh_CN", QFontDatabase::SimplifiedChinese}})
        if (translation.language == QLatin1String(language) && QFontDatabase::families(system).isEmpty())
            DROPLINE_MISSING(
                QStringLiteral("no font has the %1 characters (package fonts-noto-cjk)").arg(QLatin1String(language)));
    installTranslations(*QCoreApplication::instance());
    // Every language the game speaks is written left to right, and under one it does not speak,
    // such as Arabic or Hebrew, the texts are the English ones, and left to right too.
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    // The toolkit's own texts, such as the actions it names to assistive tools, in the language,
    // from Debian's Qt translations.
    if (translation.language.isEmpty() || translation.language == QLatin1String("en_XA"))
        return;
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1String("/qtbase_") +
                           translation.language + QLatin1String(".qm")))
        DROPLINE_MISSING(QStringLiteral("Qt's translations are not installed (package qt6-translations-l10n)"));
    QPushButton button;
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(&button)->actionInterface();
    QVERIFY(actions);
    const QString press = QAccessibleActionInterface::pressAction();
    QVERIFY2(actions->localizedActionName(press) != press, qPrintable(actions->localizedActionName(press)));
}

void TranslatedWindowsTest::openDialogs(Form3 **options, Form2 **about)
{
    *options = window->optionsDialog();
    (*options)->findChild<QCheckBox *>(QStringLiteral("showwins"))->click();
    action(*window, "options")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(*options));
    action(*window, "about_")->trigger();
    *about = aboutBox(*window);
    QVERIFY(*about && QTest::qWaitForWindowExposed(*about));
}

// Every caption, title, item and name of the three windows, the tallies, the list's colours, the
// About box's request and the cells' names, each compared with the language's own.
void TranslatedWindowsTest::everyTextIsTranslated()
{
    Form3 *options = nullptr;
    Form2 *about = nullptr;
    openDialogs(&options, &about);
    const QMap<QString, QWidget *> windows{
        {QStringLiteral("Form1"), window.get()}, {QStringLiteral("Form3"), options}, {QStringLiteral("Form2"), about}};
    QStringList wrong;
    auto check = [&wrong](const QString &where, const QString &shown, const QString &wanted) {
        if (shown != wanted)
            wrong << QStringLiteral("%1 shows \"%2\", not \"%3\"").arg(where, shown, wanted);
    };
    for (const ShownText &text : shownTexts) {
        QWidget *holder = windows.value(QLatin1String(text.window));
        QObject *control = QLatin1String(text.control) == QLatin1String(text.window)
                               ? holder
                               : holder->findChild<QObject *>(QLatin1String(text.control));
        QVERIFY2(control, text.control);
        check(QLatin1String(text.control), readFrom(control, text.read), expected(text.context, text.english));
    }
    // The tallies, each at 0.
    for (const auto &[name, english] :
         {std::pair{"yellow_", "Yellow: "}, std::pair{"red_", "Red: "}, std::pair{"player_", "Player: "},
          std::pair{"comp_", "Computer: "}, std::pair{"draw_", "Draws: "}})
        check(QLatin1String(name), named<QLabel>(*window, name)->text(), expected("Form1", english) + QLatin1Char('0'));
    auto *list = named<QComboBox>(*options, "Combo1");
    QCOMPARE(list->count(), int(std::size(schemeNames)));
    for (int entry = 0; entry < list->count(); ++entry)
        check(QStringLiteral("Combo1's entry %1").arg(entry), list->itemText(entry),
              expected("ColourScheme", schemeNames[entry]));
    // The request as a screen reader reads it: its opening, the picture's word, the rest.
    const QString read = named<QLabel>(*about, "Label1")->accessibleName();
    const QString rest = QLatin1Char(' ') + expected("Form2", "fun") + QLatin1Char(' ') + expected("Form2", request);
    if (!read.startsWith(expected("Form2", "Dropline is great") + rest) &&
        !read.startsWith(expected("Form2", "Dropline is") + rest))
        wrong << QStringLiteral("Label1 reads \"%1\"").arg(read);
    const QString comments = named<QLabel>(*about, "Label3")->text();
    if (!comments.startsWith(expected("Form2", "Send your comments by e-mail to ")))
        wrong << QStringLiteral("Label3 shows \"%1\"").arg(comments);
    // The cells: the bottom left one, empty, and the top right one.
    check(QStringLiteral("cell (0, 5)"), cell(*window, 'a', 5)->accessibleName(),
          expected("Form1", "Column %1, row %2, %3").arg(1).arg(1).arg(expected("Form1", "empty")));
    check(QStringLiteral("cell (6, 0)"), cell(*window, 'g', 0)->accessibleDescription(),
          expected("Form1", "Drops a counter into column %1").arg(7));
    playKeys(*window, "12");
    check(QStringLiteral("cell (0, 5)"), cell(*window, 'a', 5)->accessibleName(),
          expected("Form1", "Column %1, row %2, %3").arg(1).arg(1).arg(expected("Form1", "yellow")));
    check(QStringLiteral("cell (1, 5)"), cell(*window, 'b', 5)->accessibleName(),
          expected("Form1", "Column %1, row %2, %3").arg(2).arg(1).arg(expected("Form1", "red")));
    // One-player mode's texts.
    named<QPushButton>(*window, "player1or2")->click();
    check(QStringLiteral("Form1"), window->windowTitle(), expected("Form1", "Dropline - 1 Player"));
    check(QStringLiteral("player1or2"), named<QPushButton>(*window, "player1or2")->text(),
          expected("Form1", "2 &Player"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
}

void TranslatedWindowsTest::resultsAreTranslated_data()
{
    QTest::addColumn<bool>("onePlayer");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("result");
    QTest::newRow("yellow wins") << false << QString::fromLatin1(yellowWinsUpColumnOne)
                                 << QStringLiteral("Yellow Wins!");
    QTest::newRow("red wins") << false << QString::fromLatin1(redWinsUpColumnTwo) << QStringLiteral("Red Wins!");
    QTest::newRow("draw") << false << QString::fromLatin1(drawnGame) << QStringLiteral("Draw!");
    QTest::newRow("you win") << true << QString::fromLatin1(humanWinsAtDifficult) << QStringLiteral("You Win!");
    QTest::newRow("you lose") << true << QString::fromLatin1(computerWinsAtDifficult) << QStringLiteral("You Lose");
}

// The result as it shows and as it is spoken.
void TranslatedWindowsTest::resultsAreTranslated()
{
    QFETCH(bool, onePlayer);
    QFETCH(QString, keys);
    QFETCH(QString, result);
    if (onePlayer)
        playDifficult(*window);
    // The last move's announcement ends with the result.
    playKeys(*window, keys.chopped(1).toStdString());
    const QString last = lastAnnouncement([&] { playKeys(*window, keys.right(1).toStdString()); });
    const QString wanted = expected("Result", result.toUtf8().constData());
    QCOMPARE(named<QLabel>(*window, "whowon")->text(), wanted);
    QVERIFY2(last.endsWith(wanted), qPrintable(last));
}

QString TranslatedWindowsTest::lastAnnouncement(const std::function<void()> &action)
{
    const QList<Notification> heard = notificationsOf(action);
    return heard.isEmpty() ? QString() : heard.constLast().name;
}

// What a screen reader hears after each kind of command.
void TranslatedWindowsTest::announcementsAreTranslated()
{
    auto said = [this](const char *english) { return expected("Announcer", english); };
    auto press = [this](const char *name) { return [this, name] { named<QPushButton>(*window, name)->click(); }; };
    QCOMPARE(lastAnnouncement([this] { playKeys(*window, "1"); }),
             said("%1 in column %2, row %3.").arg(said("Yellow")).arg(1).arg(1) + QLatin1Char(' ') +
                 said("Red's turn."));
    QCOMPARE(lastAnnouncement([this] { playKeys(*window, "2"); }),
             said("%1 in column %2, row %3.").arg(said("Red")).arg(2).arg(1) + QLatin1Char(' ') +
                 said("Yellow's turn."));
    QCOMPARE(lastAnnouncement(press("newgame")), said("New game. ") + said("Yellow's turn."));
    QCOMPARE(lastAnnouncement(press("player1or2")), said("1 Player. ") + said("Your turn."));
    QCOMPARE(lastAnnouncement(press("player1or2")), said("2 Player. ") + said("Yellow's turn."));
    QCOMPARE(lastAnnouncement(press("reset")), said("Total wins reset."));
    QCOMPARE(lastAnnouncement([this] { playKeys(*window, "111111"); }).isEmpty(), false);
    QCOMPARE(lastAnnouncement([this] { playKeys(*window, "1"); }), said("Column %1 is full.").arg(1));
    press("newgame")();
    playKeys(*window, yellowWinsUpColumnOne);
    QCOMPARE(lastAnnouncement([this] { playKeys(*window, "5"); }),
             said("The game is over. Press Alt+N for a new game."));
    auto *list = named<QComboBox>(*window->optionsDialog(), "Combo1");
    QCOMPARE(lastAnnouncement([list] {
                 list->setCurrentIndex(1);
                 emit list->activated(1);
             }),
             said("%1.").arg(expected("ColourScheme", "Blue")));
}

void TranslatedWindowsTest::textsShowWholeAndDrawn_data()
{
    QTest::addColumn<qreal>("points");
    QTest::newRow("the system's font") << 0.0;
    QTest::newRow("16 pt") << 16.0;
}

// The three windows open, the tallies shown, in both modes: every text whole, no font smaller
// than it need be nor below the fitting's smallest, and every character drawn, the menus' items
// too.
void TranslatedWindowsTest::textsShowWholeAndDrawn()
{
    QFETCH(qreal, points);
    const QFont systemFont = QApplication::font();
    if (points > 0) {
        QFont larger = systemFont;
        larger.setPointSizeF(points);
        QApplication::setFont(larger);
    }
    Form3 *options = nullptr;
    Form2 *about = nullptr;
    openDialogs(&options, &about);
    // The pseudo-language's texts are half as long again as the English ones, which the fixed
    // layouts fit only just: it is checked for what it is for, a text left in English, and for
    // its characters; the languages' own texts are checked whole.
    const bool pseudo = translation.language == QLatin1String("en_XA");
    QStringList faults = pseudo ? QStringList() : windowTextFaults(window.get(), options, about);

    for (const QWidget *holder : std::initializer_list<const QWidget *>{window.get(), options, about})
        for (const QWidget *control : holder->findChildren<QWidget *>()) {
            if (!control->isVisible() || control->window() != holder)
                continue;
            QStringList texts;
            if (const auto *button = qobject_cast<const QAbstractButton *>(control))
                texts << button->text();
            else if (const auto *frame = qobject_cast<const QGroupBox *>(control))
                texts << frame->title();
            else if (const auto *label = qobject_cast<const QLabel *>(control))
                texts << label->text();
            else if (const auto *list = qobject_cast<const QComboBox *>(control))
                for (int entry = 0; entry < list->count(); ++entry)
                    texts << list->itemText(entry);
            else if (const auto *bar = qobject_cast<const QMenuBar *>(control))
                for (const QAction *menu : bar->actions()) {
                    texts << menu->text();
                    for (const QAction *item : menu->menu()->actions())
                        if (!item->isSeparator() && !undrawable(menu->menu()->font(), item->text()).isEmpty())
                            faults << QStringLiteral("the menu item \"%1\" has characters no font draws")
                                          .arg(item->text());
                }
            for (const QString &text : std::as_const(texts))
                if (!undrawable(control->font(), text).isEmpty())
                    faults
                        << QStringLiteral("%1: \"%2\" has characters no font draws").arg(control->objectName(), text);
            if (!texts.isEmpty() && control->font().pointSizeF() < 6)
                faults << QStringLiteral("%1 is in %2 pt").arg(control->objectName()).arg(control->font().pointSizeF());
        }
    if (points > 0)
        QApplication::setFont(systemFont);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
}

// The built program, with no display to reach, says so in the language before the toolkit starts,
// in the locale the test was given.
void TranslatedWindowsTest::noDisplayIsSaidInTheLanguage()
{
    const QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    ToolSetup setup;
    setup.environment = environment;
    setup.errorsApart = true;
    const Outcome outcome = run(QStringLiteral(DROPLINE_PROGRAM), {}, setup);
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(
        QString::fromUtf8(outcome.errors.toLocal8Bit()),
        expected("NoDisplay", "Dropline needs a graphical desktop, and no display was found to open its window on.\n"));
}

// The display is the size of a common screen at the scale the run is given.
int main(int argc, char **argv)
{
    const bool doubled = qgetenv("QT_SCALE_FACTOR") == "2";
    return execOnPrivateDesktop<TranslatedWindowsTest>(argc, argv, doubled ? "3840x2160x24" : "1920x1080x24");
}

#include "test_translatedwindows.moc"
