// Every text reads on its ground whatever the system's colours and under every style the toolkit
// offers, measured on the pixels shown: the schemes' own colours where the scheme sets them, the
// system's everywhere else, followed as the system changes them, and whatever the system's font;
// the tallies' frame shows its scheme's ground exactly, and every tally shows its whole text up to
// 999. Every text shows whole after the system's font changes, in a font no smaller than it need
// be.

#include <functional>
#include <optional>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>

#include "support/contrast.h"
#include "support/platformnotes.h"
#include "support/playedgames.h"
#include "support/schemenames.h"
#include "support/systemfont.h"
#include "support/wholetexts.h"
#include "support/windowhelpers.h"
#include "ui/colourschemes.h"

namespace {

constexpr double readable = 4.5;
// What a control's indicator, its radio circle or check box square, must stand against its ground.
constexpr double visible = 3;

// A desktop's colours as the platform hands them to the program: the usual light ones, a dark
// theme's light text on dark grounds, and a high-contrast theme's white on black.
QPalette systemPalette(const QString &name)
{
    if (name == QLatin1String("dark"))
        return QPalette(QColor(0x32, 0x32, 0x32));
    if (name == QLatin1String("Breeze Dark")) {
        // KDE Plasma's dark scheme, as its platform theme hands it to a Qt 6 program, which draws it
        // in the Fusion style there.
        QPalette breeze(QColor(0x31, 0x36, 0x3b), QColor(0x2a, 0x2e, 0x32));
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
            breeze.setColor(role, QColor(0xfc, 0xfc, 0xfc));
        breeze.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
        breeze.setColor(QPalette::AlternateBase, QColor(0x23, 0x26, 0x29));
        breeze.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
        return breeze;
    }
    if (name == QLatin1String("high contrast"))
        return QPalette(Qt::white, Qt::black, Qt::gray, Qt::darkGray, Qt::gray, Qt::white, Qt::white, Qt::black,
                        Qt::black);
    return QPalette(QColor(0xef, 0xef, 0xef));
}

// What the window shows of the control, or of an area of it: the control with whatever stands in
// front of it.
QImage shownArea(QWidget *control, QRect area = {})
{
    if (area.isNull())
        area = control->rect();
    QWidget *window = control->window();
    return window->grab(QRect(control->mapTo(window, area.topLeft()), area.size())).toImage();
}

// Where the control's own text shows: a list's field, clear of its arrow, which a style may draw in
// a text colour of its own on a ground of its own beside the field; the whole control otherwise.
QRect textArea(QWidget *control)
{
    const auto *list = qobject_cast<const QComboBox *>(control);
    if (!list)
        return control->rect();
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
}

// The control's own text, as its window shows it.
Reading textShown(QWidget *control)
{
    return textReading(control, [control] { return shownArea(control, textArea(control)); });
}

// When the windows are looked at: as they open in the system's colours and font, or just after the
// system changed one of them while they were open.
enum class Moment { atStart, afterAPaletteChange, afterAFontChange };

} // namespace

Q_DECLARE_METATYPE(Moment)

class ReadabilityTest : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void textsReadOnAnySystemPalette_data();
    void textsReadOnAnySystemPalette();
    void indicatorsStandOutOnAnySystemPalette_data();
    void indicatorsStandOutOnAnySystemPalette();
    void fittedFontsTakeASmallerSystemFont_data();
    void fittedFontsTakeASmallerSystemFont();
    void textsShowWholeAfterAFontChange_data();
    void textsShowWholeAfterAFontChange();
    void textsShowWholeInAMonospacedSystemFont_data();
    void textsShowWholeInAMonospacedSystemFont();
    void systemPaletteFollowedWhileShown();
    void talliesFrameShowsTheSchemeGround_data();
    void talliesFrameShowsTheSchemeGround();
    void talliesFrameIsItsOutlineOnTheGround_data();
    void talliesFrameIsItsOutlineOnTheGround();
    void talliesShowWholeUpTo999_data();
    void talliesShowWholeUpTo999();

private:
    void showTallies();
    // The control's text reads on its ground, as shown.
    void checkReads(QWidget *control);
    // Every entry of the open list reads on its ground as shown, the chosen one among them.
    void checkEntriesRead(QComboBox *list);
    void checkIndicatorShows(QAbstractButton *control);
    // The three windows open, a win shown with the tallies, the About box over the Options dialog.
    void openAllThree();
    // A change of the system's colours or font reaches the windows as an event.
    void waitForTheChange();
    // The label's text is whole: its last ink stands clear of its right edge and of Reset.
    void checkWhole(const char *name);

    QPalette system;
    QString systemStyle;
};

void ReadabilityTest::initTestCase()
{
    quietPlatformNotes();
    system = QApplication::palette();
    systemStyle = QApplication::style()->name();
}

void ReadabilityTest::cleanup()
{
    closeWindow();
    if (QApplication::style()->name() != systemStyle)
        QApplication::setStyle(systemStyle);
    QApplication::setPalette(system);
}

void ReadabilityTest::showTallies()
{
    named<QCheckBox>(*window->optionsDialog(), "showwins")->click();
    QVERIFY(named<QWidget>(*window, "totalwins")->isVisible());
}

void ReadabilityTest::checkReads(QWidget *control)
{
    QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
    const Reading reading = textShown(control);
    QVERIFY2(reading.contrast >= readable,
             qPrintable(control->objectName() + QLatin1String(": ") + reading.describe()));
}

void ReadabilityTest::checkEntriesRead(QComboBox *list)
{
    QAbstractItemView *view = list->view();
    QVERIFY(view->isVisible());
    const QModelIndex current = list->model()->index(list->currentIndex(), list->modelColumn());
    QVERIFY2(view->selectionModel()->isSelected(current), "the open list shows no entry chosen");
    for (int entry = 0; entry < list->count(); ++entry) {
        const QModelIndex index = list->model()->index(entry, list->modelColumn());
        const QRect place = view->visualRect(index);
        const Reading reading = textReading(view, [view, place] { return view->viewport()->grab(place).toImage(); });
        QVERIFY2(reading.contrast >= readable,
                 qPrintable(QStringLiteral("%1's entry %2%3: %4")
                                .arg(list->objectName(), list->itemText(entry),
                                     index == current ? QStringLiteral(", chosen") : QString(), reading.describe())));
    }
}

// The radio circle or check box square as shown stands out from the ground the control stands on.
void ReadabilityTest::checkIndicatorShows(QAbstractButton *control)
{
    QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
    const Reading reading = indicatorReading(control, [control](QRect area) { return shownArea(control, area); });
    QVERIFY2(reading.contrast >= visible, qPrintable(indicatorDescribed(control, reading)));
}

void ReadabilityTest::checkWhole(const char *name)
{
    auto *label = named<QLabel>(*window, name);
    QVERIFY(label->isVisible());
    QVERIFY2(label->text().endsWith(QLatin1String(": 999")), qPrintable(label->text()));
    // The label alone, so that its ink shows however far it runs.
    const QImage ink = label->grab().toImage();
    const QColor ground = readingOf(ink).ground;
    int lastInk = -1;
    for (int x = 0; x < ink.width(); ++x)
        for (int y = 0; y < ink.height(); ++y)
            if (contrastRatio(QColor(ink.pixel(x, y)), ground) > 1.5)
                lastInk = x;
    QVERIFY2(lastInk >= 0, name);
    QVERIFY2(lastInk < ink.width() - 1, qPrintable(label->text() + QLatin1String(" runs to the label's edge")));
    const auto *reset = named<QPushButton>(*window, "reset");
    const QRect covered(label->mapFrom(window.get(), reset->mapTo(window.get(), QPoint())), reset->size());
    if (covered.top() < label->height() && covered.bottom() >= 0)
        QVERIFY2(lastInk < covered.left(), qPrintable(QStringLiteral("%1 runs behind Reset: ink to %2, Reset from %3")
                                                          .arg(label->text())
                                                          .arg(lastInk)
                                                          .arg(covered.left())));
}

void ReadabilityTest::openAllThree()
{
    playKeys(*window, yellowWinsUpColumnOne);
    showTallies();
    showOnScreen(*window->optionsDialog());
    action(*window, "about_")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(aboutBox(*window)));
}

void ReadabilityTest::waitForTheChange()
{
    QTRY_VERIFY(window->font() == QApplication::font() &&
                window->palette().color(QPalette::Button) == QApplication::palette().color(QPalette::Button));
    // The windows then lay themselves out again, through events of their own.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

void ReadabilityTest::textsReadOnAnySystemPalette_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("palette");
    QTest::addColumn<Moment>("moment");
    const std::initializer_list<std::pair<Moment, const char *>> moments{
        {Moment::atStart, "at start"},
        {Moment::afterAPaletteChange, "after a change of palette"},
        {Moment::afterAFontChange, "after a change of font"}};
    // A player has any of them through QT_STYLE_OVERRIDE, or the desktop's theme picks it.
    for (const QString &style : QStyleFactory::keys())
        for (const char *name : {"light", "dark", "high contrast", "Breeze Dark"})
            for (const auto &[moment, when] : moments)
                QTest::addRow("%s, %s, %s", qPrintable(style), name, when)
                    << style << QString::fromLatin1(name) << moment;
}

// Every text of the three windows, the window in its first scheme, each text's colour against its
// own ground: the result, the tallies and their frame's caption in the scheme's black, the colour
// list black on white, the About box's request black on its grey; the menu bar, its menus, the
// buttons and the dialogs in the system's colours. The open list's entries are black on white
// under a style that draws them in the list's colours, in the system's where it draws them as a
// menu; each entry is read on its own, the chosen one on its highlight among them, and so is the
// list itself with the keyboard's focus, where a style shows its entry chosen. A change of palette
// comes from a light desktop to the row's, or from a dark one to the light; a change of font to 16
// points.
void ReadabilityTest::textsReadOnAnySystemPalette()
{
    QFETCH(QString, style);
    QFETCH(QString, palette);
    QFETCH(Moment, moment);
    // Every control takes the style, but the tallies' frame, whose outline keeps the style the
    // toolkit started in: its texts and ground are the scheme's in any style.
    QApplication::setStyle(style);
    const QString other = palette == QLatin1String("light") ? QStringLiteral("dark") : QStringLiteral("light");
    QApplication::setPalette(systemPalette(moment == Moment::afterAPaletteChange ? other : palette));
    openWindow();
    openAllThree();
    std::optional<SystemFont> font;
    if (moment == Moment::afterAPaletteChange)
        QApplication::setPalette(systemPalette(palette));
    else if (moment == Moment::afterAFontChange)
        font.emplace(16);
    waitForTheChange();

    for (const char *name :
         {"whowon", "yellow_", "red_", "draw_", "totalwins", "newgame", "player1or2", "exitbttn", "reset"})
        checkReads(named<QWidget>(*window, name));
    checkReads(window->menuBar());
    for (const char *name : {"file", "about"}) {
        auto *menu = named<QMenu>(*window, name);
        menu->popup(window->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        checkReads(menu);
        menu->close();
    }

    Form3 *options = window->optionsDialog();
    for (const char *name : {"Frame1", "Combo1", "showwins", "Frame2", "difficult", "medium", "easy", "Command1"})
        checkReads(named<QWidget>(*options, name));
    auto *list = named<QComboBox>(*options, "Combo1");
    giveFocus(*list);
    checkReads(list);
    list->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(list->view()->window()));
    checkEntriesRead(list);
    list->hidePopup();

    Form2 *about = aboutBox(*window);
    for (const char *name : {"Label1", "Label3", "Command1"})
        checkReads(named<QWidget>(*about, name));
}

void ReadabilityTest::indicatorsStandOutOnAnySystemPalette_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("palette");
    QTest::addColumn<bool>("changed");
    for (const QString &style : QStyleFactory::keys())
        for (const char *name : {"light", "dark", "high contrast", "Breeze Dark"})
            for (const bool changed : {false, true})
                QTest::addRow("%s, %s, %s", qPrintable(style), name, changed ? "after a change of palette" : "at start")
                    << style << QString::fromLatin1(name) << changed;
}

// Every radio circle and check box square of the Options dialog, on and off, stands out from the
// dialog's ground as the guidelines ask of a control's parts, under every style and desktop
// palette, and still after the desktop's palette changed to the row's from another.
void ReadabilityTest::indicatorsStandOutOnAnySystemPalette()
{
    QFETCH(QString, style);
    QFETCH(QString, palette);
    QFETCH(bool, changed);
    QApplication::setStyle(style);
    const QString other = palette == QLatin1String("light") ? QStringLiteral("dark") : QStringLiteral("light");
    QApplication::setPalette(systemPalette(changed ? other : palette));
    openWindow();
    Form3 *options = window->optionsDialog();
    showOnScreen(*options);
    if (changed) {
        QApplication::setPalette(systemPalette(palette));
        waitForTheChange();
    }
    auto *showwins = named<QCheckBox>(*options, "showwins");
    for (int state = 0; state < 2; ++state) {
        for (const char *name : {"difficult", "medium", "easy"})
            checkIndicatorShows(named<QRadioButton>(*options, name));
        checkIndicatorShows(showwins);
        showwins->click();
        named<QRadioButton>(*options, "easy")->click();
    }
}

// clang-format off
void ReadabilityTest::fittedFontsTakeASmallerSystemFont_data()
{
    QTest::addColumn<QStringList>("sharing");
    QTest::newRow("the tallies and their frame") << QStringList{"totalwins", "yellow_", "red_", "draw_"};
    QTest::newRow("the commands") << QStringList{"newgame", "player1or2", "exitbttn"};
    QTest::newRow("Reset") << QStringList{"reset"};
}
// clang-format on

// Opened in a large system font, which the fixed sizes cannot hold, the controls that share a
// shrunk font take the system's own once it is small enough for every text: a shrunk font is taken
// back to the system's before it is fitted again, never kept larger than the system's.
void ReadabilityTest::fittedFontsTakeASmallerSystemFont()
{
    QFETCH(QStringList, sharing);
    std::optional<SystemFont> opening(16);
    openWindow();
    showTallies();
    for (const QString &name : sharing)
        QVERIFY2(named<QWidget>(*window, qPrintable(name))->font().pointSizeF() < 16, qPrintable(name));
    opening.reset();
    const SystemFont small(7);
    waitForTheChange();
    for (const QString &name : sharing)
        QCOMPARE(named<QWidget>(*window, qPrintable(name))->font().pointSizeF(), 7.0);
}

void ReadabilityTest::textsShowWholeAfterAFontChange_data()
{
    QTest::addColumn<qreal>("from");
    QTest::addColumn<qreal>("to");
    QTest::newRow("to 14 points") << 0.0 << 14.0;
    QTest::newRow("to 16 points") << 0.0 << 16.0;
    QTest::newRow("from 16 points back") << 16.0 << 0.0;
    QTest::newRow("from 16 to 14 points") << 16.0 << 14.0;
    // From a font so small that everything fits as it is.
    QTest::newRow("from 7 to 14 points") << 7.0 << 14.0;
}

// The windows opened in one system font and looked at after it changed to another: every text is
// whole in both modes, and no font is smaller than it need be.
void ReadabilityTest::textsShowWholeAfterAFontChange()
{
    QFETCH(qreal, from);
    QFETCH(qreal, to);
    const qreal system = QApplication::font().pointSizeF();
    std::optional<SystemFont> opening(from);
    openWindow();
    openAllThree();
    opening.reset();
    const SystemFont changed(to);
    waitForTheChange();
    QCOMPARE(QApplication::font().pointSizeF(), to > 0 ? to : system);
    const QStringList faults = windowTextFaults(window.get(), window->optionsDialog(), aboutBox(*window));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
}

void ReadabilityTest::textsShowWholeInAMonospacedSystemFont_data()
{
    QTest::addColumn<qreal>("points");
    QTest::newRow("14 points") << 14.0;
    QTest::newRow("16 points") << 16.0;
}

// A desktop whose font is a monospaced one, wide for its size: the shared fonts shrink as far as
// they must, down to the smallest readable size, and every text is still whole.
void ReadabilityTest::textsShowWholeInAMonospacedSystemFont()
{
    QFETCH(qreal, points);
    const QFont saved = QApplication::font();
    QFont monospaced(QStringLiteral("DejaVu Sans Mono"));
    monospaced.setPointSizeF(points);
    QVERIFY2(QFontInfo(monospaced).fixedPitch(), "DejaVu Sans Mono is not installed (package fonts-dejavu-core)");
    QApplication::setFont(monospaced);
    openWindow();
    openAllThree();
    const QStringList faults = windowTextFaults(window.get(), window->optionsDialog(), aboutBox(*window));
    QApplication::setFont(saved);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
}

// A theme changed while the game runs reaches the menu bar and the buttons, and leaves the
// scheme's colours where the scheme sets them.
void ReadabilityTest::systemPaletteFollowedWhileShown()
{
    QApplication::setPalette(systemPalette(QStringLiteral("light")));
    openWindow();
    playKeys(*window, yellowWinsUpColumnOne);
    auto *newgame = named<QPushButton>(*window, "newgame");
    QVERIFY(readingOf(shownArea(newgame)).ground.lightness() > 200);

    QApplication::setPalette(systemPalette(QStringLiteral("dark")));
    // The change reaches the widgets as an event, as a theme's change does.
    QTRY_VERIFY(readingOf(shownArea(newgame)).ground.lightness() < 80);
    const Reading button = readingOf(shownArea(newgame));
    QVERIFY2(button.ground.lightness() < 80, qPrintable(button.describe()));
    QVERIFY2(button.contrast >= readable, qPrintable(button.describe()));
    const Reading menu = readingOf(shownArea(window->menuBar()));
    QVERIFY2(menu.ground.lightness() < 80, qPrintable(menu.describe()));

    const Reading result = readingOf(shownArea(named<QWidget>(*window, "whowon")));
    QCOMPARE(result.ground, QColor(colourSchemes[0].back));
    QCOMPARE(result.text, QColor(colourSchemes[0].text));
}

void ReadabilityTest::talliesFrameShowsTheSchemeGround_data()
{
    QTest::addColumn<QString>("scheme");
    for (const ColourScheme &scheme : colourSchemes)
        QTest::newRow(scheme.name) << QString::fromLatin1(scheme.name);
}

// A strip down the frame's inside, clear of the labels and of Reset.
void ReadabilityTest::talliesFrameShowsTheSchemeGround()
{
    QFETCH(QString, scheme);
    openWindow();
    window->chooseScheme(*schemeNamed(scheme));
    showTallies();
    auto *frame = named<QGroupBox>(*window, "totalwins");
    const QImage shown = shownArea(frame);
    const QColor back(schemeNamed(scheme)->back);
    const int x = shown.width() - 4;
    for (int y = shown.height() / 2 - 5; y <= shown.height() / 2 + 5; ++y)
        QVERIFY2(QColor(shown.pixel(x, y)) == back,
                 qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(QColor(shown.pixel(x, y)).name())));
}

void ReadabilityTest::talliesFrameIsItsOutlineOnTheGround_data()
{
    QTest::addColumn<QString>("style");
    for (const QString &style : QStyleFactory::keys())
        QTest::newRow(qPrintable(style)) << style;
}

// Across the middle of the tallies' frame, drawn without its labels, the screen's pixels are the
// frame's outline at either end and the scheme's ground between, with no band of the style's shade
// left inside the outline, at any scale of the screen (the suite runs it at 1.5 and 2 too), where
// the outline lies on the screen's pixels and not on the window's.
void ReadabilityTest::talliesFrameIsItsOutlineOnTheGround()
{
    QFETCH(QString, style);
    QApplication::setStyle(style);
    openWindow();
    showTallies();
    auto *frame = named<QGroupBox>(*window, "totalwins");
    const QColor back(colourSchemes[0].back);
    // The frame drawn without the labels standing in it.
    const QList<QWidget *> labels = frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *label : labels)
        label->hide();
    const QImage shown = frame->grab().toImage();
    for (QWidget *label : labels)
        label->show();
    const int row = shown.height() / 2;
    const qreal ratio = shown.devicePixelRatio();
    auto ground = [&](int x) { return QColor(shown.pixel(x, row)) == back; };
    const int reach = int(3 * ratio) + 1; // where the outline may run from either edge
    int left = 0;
    while (left < reach && ground(left))
        ++left;
    int right = shown.width() - 1;
    while (right > shown.width() - 1 - reach && ground(right))
        --right;
    QVERIFY2(!ground(left), qPrintable(QStringLiteral("no left outline on row %1").arg(row)));
    QVERIFY2(!ground(right), qPrintable(QStringLiteral("no right outline on row %1").arg(row)));
    while (left < right && !ground(left))
        ++left;
    while (right > left && !ground(right))
        --right;
    for (int x = left; x <= right; ++x)
        QVERIFY2(ground(x), qPrintable(QStringLiteral("(%1, %2), within the outline, is %3, not the ground %4")
                                           .arg(x)
                                           .arg(row)
                                           .arg(QColor(shown.pixel(x, row)).name(), back.name())));
}

void ReadabilityTest::talliesShowWholeUpTo999_data()
{
    QTest::addColumn<bool>("oneplayer");
    QTest::newRow("two players") << false;
    QTest::newRow("one player") << true;
}

// Each tally is looked at as its count reaches 999, in the maximized and the restored layout. The
// computer wins at Difficult against a player who fills the columns from the left; the player wins
// at Easy by stacking in one column until blocked.
void ReadabilityTest::talliesShowWholeUpTo999()
{
    QFETCH(bool, oneplayer);
    openWindow([] { return 1u; });
    showTallies();
    auto checkBothLayouts = [this](const char *name) {
        checkWhole(name);
        window->showNormal();
        QVERIFY(!window->isMaximized());
        checkWhole(name);
        window->showMaximized();
    };
    auto newgame = named<QPushButton>(*window, "newgame");

    if (!oneplayer) {
        for (const auto &[game, name] :
             {std::pair{yellowWinsUpColumnOne, "yellow_"}, {redWinsUpColumnTwo, "red_"}, {drawnGame, "draw_"}}) {
            for (int played = 0; played < 999; ++played) {
                playKeys(*window, game);
                newgame->click();
            }
            checkBothLayouts(name);
        }
        QCOMPARE(beeps, 0);
        return;
    }

    named<QPushButton>(*window, "player1or2")->click();
    const dropline::Tallies &tallies = window->game().tallies;
    auto playUntil = [&](const char *level, const std::function<int()> &column, const std::int32_t &count) {
        named<QRadioButton>(*window->optionsDialog(), level)->click();
        while (count < 999) {
            newgame->click();
            while (window->game().gameon != 'n')
                QTest::keyClick(window.get(), char('1' + column()));
        }
    };
    auto leftmostOpen = [this] {
        int column = 0;
        while (window->game().board.at(column, 0) != 0)
            ++column;
        return column;
    };
    auto stacking = [this, &leftmostOpen] {
        const dropline::Board &board = window->game().board;
        for (int column = 0; column < dropline::columns; ++column) {
            int top = 0;
            while (top < dropline::rows && board.at(column, top) == 0)
                ++top;
            if (top > 0 && top < dropline::rows && board.at(column, top) == dropline::yellow)
                return column;
        }
        return leftmostOpen();
    };
    playUntil("difficult", leftmostOpen, tallies.comptally);
    checkBothLayouts("comp_");
    playUntil("easy", stacking, tallies.playertally);
    checkBothLayouts("player_");
    QCOMPARE(beeps, 0);
}

QTEST_MAIN(ReadabilityTest)
#include "test_readability.moc"
