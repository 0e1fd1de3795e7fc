// The Options dialog: its make-up, the colour schemes, "Show total wins" and the level as the
// main window uses them, and the dialog's life for the whole run.

#include <map>
#include <memory>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "support/schemenames.h"
#include "support/systemfont.h"
#include "support/wholetexts.h"
#include "support/windowhelpers.h"
#include "ui/layout.h"
#include "ui/optionsdialog.h"

namespace {

QColor rgb(QRgb value)
{
    return QColor(value);
}

QComboBox *list(const Form3 &dialog)
{
    return named<QComboBox>(dialog, "Combo1");
}

// A click on the box or the round button itself, where a click always counts.
void clickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, button->height() / 2});
}

// The user opens the list and picks the entry with the keys, which the list reports as chosen
// even when it is the entry already selected.
void choose(Form3 &dialog, const QString &entry)
{
    QComboBox *combo = list(dialog);
    const int index = combo->findText(entry);
    QVERIFY(index >= 0);
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QTest::keyClick(view, Qt::Key_Home);
    for (int step = 0; step < index; ++step)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(!view->isVisible());
    QCOMPARE(combo->currentText(), entry);
}

Form3 *optionsDialog(const Form1 &window)
{
    return window.findChild<Form3 *>(QStringLiteral("Form3"));
}

Form3 &openOptions(Form1 &window)
{
    action(window, "options")->trigger();
    return *optionsDialog(window);
}

// A control's own visibility, whether or not its frame or window is shown.
bool shown(const Form1 &window, const char *name)
{
    return !named<QWidget>(window, name)->isHidden();
}

QPoint centredOnScreen(const QWidget &window)
{
    const QRect screen = window.screen()->geometry();
    const QRect outer = window.frameGeometry();
    return {screen.x() + (screen.width() - outer.width()) / 2, screen.y() + (screen.height() - outer.height()) / 2};
}

// The column in which the computer answered the human's move in the given column, as the game
// says it placed them, after checking that the answer is one red counter on a landing cell.
int replyColumn(Form1 &window, char column)
{
    dropline::Board expected = window.game().board;
    clickColumn(window, column);
    const dropline::Placed &placed = window.latestPlaced();
    if (!placed.player || !placed.computer)
        return -1;
    expected.set(*placed.player, dropline::yellow);
    const dropline::Cell reply = placed.computer->cell;
    if (expected.occupied(reply) || !dropline::supported(expected, reply))
        return -1;
    expected.set(reply, dropline::red);
    return window.game().board == expected ? reply.column : -1;
}

// The colour of most of the picture's pixels.
QRgb commonestColour(const QImage &picture)
{
    QHash<QRgb, int> counts;
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            ++counts[pixels.pixel(x, y)];
    QRgb commonest = 0;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count)
        if (count.value() > counts.value(commonest))
            commonest = count.key();
    return commonest;
}

int pixelsOfColour(const QImage &picture, QRgb colour)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            count += (pixels.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

// How far apart two pictures of one size are where they differ most: the sum of the three
// channels' differences at that pixel, 0 to 765.
int largestDifference(const QImage &one, const QImage &other)
{
    const QImage a = one.convertToFormat(QImage::Format_RGB32);
    const QImage b = other.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max(largest, std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                                            std::abs(qBlue(p) - qBlue(q)));
        }
    return largest;
}

// Two command buttons on a window of the platform's own colours, as the style marks the focus
// there: how far the first button's look moves when the keyboard's focus comes to it.
int focusMarkOnThePlatformsGround(QSize size)
{
    QWidget ground;
    auto *first = new QPushButton(QStringLiteral("&New Game"), &ground);
    auto *second = new QPushButton(QStringLiteral("&Exit"), &ground);
    first->setGeometry(QRect(QPoint(10, 10), size));
    second->setGeometry(QRect(QPoint(10, 20 + size.height()), size));
    ground.resize(size.width() + 20, 2 * size.height() + 30);
    ground.show();
    [&] { QVERIFY(QTest::qWaitForWindowActive(&ground)); }();
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    const QImage unfocused = first->grab().toImage();
    QTest::keyClick(second, Qt::Key_Tab);
    [&] { QVERIFY(first->hasFocus()); }();
    return largestDifference(first->grab().toImage(), unfocused);
}

} // namespace

class OptionsTest : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void controlsStandAsDesigned_data();
    void controlsStandAsDesigned();
    void windowListAndTabOrder();
    void captionsFitTheirControls_data();
    void captionsFitTheirControls();
    void creationShowsTheSettings_data();
    void creationShowsTheSettings();
    void colourSchemes_data();
    void colourSchemes();
    void menuBarKeepsTheSystemColours_data();
    void menuBarKeepsTheSystemColours();
    void focusShowsInEveryScheme_data();
    void focusShowsInEveryScheme();
    void schemeChosenWhileTalliesHiddenShowsLater();
    void showTotalWinsInBothModes();
    void talliesFollowTheBoxHoweverItChanges_data();
    void talliesFollowTheBoxHoweverItChanges();
    void tabLandsOnTheLevelThatIsOn_data();
    void tabLandsOnTheLevelThatIsOn();
    void arrowsMoveWithinTheLevels();
    void okTakesReturnAndEnter_data();
    void okTakesReturnAndEnter();
    void levelChangedMidGameDecidesTheNextMove();
    void settingsAndPlaceSurviveOk();
};

// clang-format off
void OptionsTest::controlsStandAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Frame1") << "Frame1" << "Backround Color" << QRect(120, 120, 3375, 1095);
    QTest::newRow("Combo1") << "Combo1" << QString() << QRect(600, 600, 2415, 315);
    QTest::newRow("showwins") << "showwins" << "Show total wins" << QRect(120, 1440, 1575, 255);
    QTest::newRow("Frame2") << "Frame2" << "Computer plays..." << QRect(120, 1920, 2055, 1575);
    QTest::newRow("difficult") << "difficult" << "Difficult" << QRect(480, 2280, 1455, 255);
    QTest::newRow("medium") << "medium" << "Medium" << QRect(480, 2640, 975, 255);
    QTest::newRow("easy") << "easy" << "Easy (Random)" << QRect(480, 3000, 1455, 255);
    QTest::newRow("Command1") << "Command1" << "OK" << QRect(2400, 3000, 1095, 375);
}
// clang-format on

void OptionsTest::controlsStandAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    const Form3 &dialog = openOptions(*window);
    auto *widget = dialog.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), &dialog);
    QCOMPARE(widget->geometry(), pixels(twips));
    if (auto *frame = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(frame->title(), caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), caption);
    else
        QVERIFY(caption.isEmpty());

    // What stands on a frame is drawn in front of it.
    for (const char *frame : {"Frame1", "Frame2"})
        if (name != QLatin1String(frame) && named<QWidget>(dialog, frame)->geometry().contains(widget->geometry()))
            QCOMPARE(dialog.childAt(widget->geometry().topLeft() + QPoint(1, 1)), widget);
}

void OptionsTest::windowListAndTabOrder()
{
    Form3 &dialog = openOptions(*window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(dialog.size(), QSize(px(3630), px(3615)));
    QVERIFY(!dialog.isModal());
    // Its size is fixed, so that no window manager offers to maximize it.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));

    QComboBox *combo = list(dialog);
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->palette().color(QPalette::Base), QColor(Qt::white));
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    QCOMPARE(entries, QStringList({"Green", "Blue", "Red", "Yellow", "Grey", "Black", "White"}));

    QCOMPARE(dialog.focusWidget(), named<QWidget>(dialog, "Command1"));
    const QStringList order{"Command1", "Combo1", "difficult", "medium", "easy", "showwins"};
    QStringList chain;
    QWidget *widget = named<QWidget>(dialog, "Command1");
    do {
        if (order.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != named<QWidget>(dialog, "Command1"));
    QCOMPARE(chain, order);
}

// clang-format off
void OptionsTest::captionsFitTheirControls_data()
{
    QTest::addColumn<qreal>("points");
    QTest::newRow("system font") << 0.0;
    QTest::newRow("large system font") << 14.0;
}
// clang-format on

void OptionsTest::captionsFitTheirControls()
{
    QFETCH(qreal, points);
    const SystemFont font(points);
    const Form3 dialog(RunSettings{});
    QStringList cut;
    wholetexts::checkIndicatorButton(named<QCheckBox>(dialog, "showwins"), QStyle::SE_CheckBoxContents, cut);
    for (const char *name : {"difficult", "medium", "easy"})
        wholetexts::checkIndicatorButton(named<QRadioButton>(dialog, name), QStyle::SE_RadioButtonContents, cut);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    for (const char *name : {"Frame1", "Frame2"}) {
        const auto *frame = named<QGroupBox>(dialog, name);
        QVERIFY2(frame->fontMetrics().horizontalAdvance(frame->title()) < frame->width(), name);
    }
    QVERIFY(dialog.font().pointSizeF() >= 6);
}

// clang-format off
// The dialog is made from the run's settings and shows them: the entry naming the scheme, the
// check box and the level's button.
void OptionsTest::creationShowsTheSettings_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("showwins");
    QTest::addColumn<QString>("level");
    QTest::newRow("as the run starts") << "Green" << false << "medium";
    for (const char *entry : {"Yellow", "Grey", "Blue", "Red", "White", "Black"})
        QTest::newRow(entry) << entry << false << "medium";
    QTest::newRow("tallies shown") << "Green" << true << "medium";
    QTest::newRow("Easy") << "Blue" << true << "easy";
    QTest::newRow("Difficult") << "Black" << false << "difficult";
}
// clang-format on

void OptionsTest::creationShowsTheSettings()
{
    QFETCH(QString, entry);
    QFETCH(bool, showwins);
    QFETCH(QString, level);
    const std::map<QString, dropline::Level> levels{{"easy", dropline::Level::easy},
                                                    {"medium", dropline::Level::medium},
                                                    {"difficult", dropline::Level::difficult}};
    Form3 dialog(RunSettings{schemeNamed(entry), showwins, levels.at(level)});
    QCOMPARE(list(dialog)->currentText(), entry);
    for (const auto &[name, value] : levels)
        QCOMPARE(named<QRadioButton>(dialog, qPrintable(name))->isChecked(), name == level);
    QCOMPARE(named<QCheckBox>(dialog, "showwins")->isChecked(), showwins);
    QCOMPARE(dialog.level(), levels.at(level));
    QCOMPARE(dialog.showwinsChecked(), showwins);
    QCOMPARE(dialog.pos(), centredOnScreen(dialog));
}

// clang-format off
void OptionsTest::colourSchemes_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("text");
    QTest::newRow("Green") << "Green" << rgb(0x00C0C0) << rgb(0x000000);
    QTest::newRow("Blue") << "Blue" << rgb(0x8080FF) << rgb(0xFFFFFF);
    QTest::newRow("Red") << "Red" << rgb(0xFF8080) << rgb(0xFFFFFF);
    QTest::newRow("Yellow") << "Yellow" << rgb(0xFFFFC0) << rgb(0x000000);
    QTest::newRow("Grey") << "Grey" << rgb(0xC0C0C0) << rgb(0x000000);
    QTest::newRow("Black") << "Black" << rgb(0x000000) << rgb(0xFFFFFF);
    QTest::newRow("White") << "White" << rgb(0xFFFFFF) << rgb(0x000000);
}
// clang-format on

void OptionsTest::colourSchemes()
{
    QFETCH(QString, entry);
    QFETCH(QColor, back);
    QFETCH(QColor, text);
    auto *newgame = named<QPushButton>(*window, "newgame");
    const QPalette buttonColours = newgame->palette();
    Form3 &dialog = openOptions(*window);

    // From a scheme whose colours differ from this one, so that every colour visibly changes.
    choose(dialog, entry == QLatin1String("Black") ? QStringLiteral("White") : QStringLiteral("Black"));
    choose(dialog, entry);

    QCOMPARE(window->palette().color(QPalette::Window), back);
    QCOMPARE(named<QWidget>(*window, "whowon")->palette().color(QPalette::WindowText), text);
    const QPalette frame = named<QWidget>(*window, "totalwins")->palette();
    QCOMPARE(frame.color(QPalette::Window), back);
    QCOMPARE(frame.color(QPalette::WindowText), text);
    for (const char *name : {"red_", "yellow_", "player_", "comp_", "draw_"})
        QCOMPARE(named<QWidget>(*window, name)->palette().color(QPalette::WindowText), text);
    QCOMPARE(newgame->palette().color(QPalette::Button), buttonColours.color(QPalette::Button));
    QCOMPARE(newgame->palette().color(QPalette::ButtonText), buttonColours.color(QPalette::ButtonText));
}

// clang-format off
void OptionsTest::menuBarKeepsTheSystemColours_data()
{
    QTest::addColumn<QString>("entry");
    for (const char *entry : {"Green", "Blue", "Red", "Yellow", "Grey", "Black", "White"})
        QTest::newRow(entry) << entry;
}
// clang-format on

// The menu bar belongs to the window's frame: whatever the scheme, it is drawn on the system's
// ground with the system's text, so "File" and "About" stay in sight.
void OptionsTest::menuBarKeepsTheSystemColours()
{
    QFETCH(QString, entry);
    Form3 &dialog = openOptions(*window);
    choose(dialog, entry == QLatin1String("Black") ? QStringLiteral("White") : QStringLiteral("Black"));
    choose(dialog, entry);

    QMenuBar *bar = window->menuBar();
    const QImage shown = window->grab(QRect(bar->mapTo(window.get(), QPoint(0, 0)), bar->size())).toImage();
    const QPalette system = QApplication::palette(bar);
    QCOMPARE(QColor(commonestColour(shown)), system.color(QPalette::Window));
    // The captions' strokes, in the system's text colour.
    QVERIFY2(pixelsOfColour(shown, system.color(QPalette::ButtonText).rgb()) >= 10, "no caption in the text colour");
}

void OptionsTest::focusShowsInEveryScheme_data()
{
    menuBarKeepsTheSystemColours_data();
}

// A keyboard user sees which button has the focus as plainly as the platform's style shows it on
// its own ground, whatever the window's colour.
void OptionsTest::focusShowsInEveryScheme()
{
    QFETCH(QString, entry);
    Form3 &dialog = openOptions(*window);
    choose(dialog, entry);
    dialog.hide();
    activateWindow();

    auto *newgame = named<QPushButton>(*window, "newgame");
    QTest::keyClick(newgame, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("player1or2"));
    const QImage unfocused = newgame->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(newgame->hasFocus());
    const QImage focused = newgame->grab().toImage();

    const int mark = largestDifference(focused, unfocused);
    const int platformMark = focusMarkOnThePlatformsGround(newgame->size());
    QVERIFY2(platformMark > 0, "the style marks no focus at all");
    QVERIFY2(mark * 10 >= platformMark * 9,
             qPrintable(QStringLiteral("the focus changes the button by %1, on the platform's ground by %2")
                            .arg(mark)
                            .arg(platformMark)));
}

void OptionsTest::schemeChosenWhileTalliesHiddenShowsLater()
{
    Form3 &dialog = openOptions(*window);
    choose(dialog, QStringLiteral("Blue"));
    QVERIFY(!shown(*window, "totalwins"));

    clickButton(named<QCheckBox>(dialog, "showwins"));
    auto *totalwins = named<QWidget>(*window, "totalwins");
    QVERIFY(totalwins->isVisible());
    QCOMPARE(totalwins->palette().color(QPalette::Window), rgb(0x8080FF));
    for (const char *name : {"yellow_", "red_", "draw_"}) {
        auto *label = named<QLabel>(*window, name);
        QVERIFY(label->isVisible());
        QCOMPARE(label->palette().color(QPalette::WindowText), rgb(0xFFFFFF));
    }
}

void OptionsTest::showTotalWinsInBothModes()
{
    Form3 &dialog = openOptions(*window);
    auto *showwins = named<QCheckBox>(dialog, "showwins");
    auto *player1or2 = named<QPushButton>(*window, "player1or2");
    auto expectShown = [this](std::initializer_list<const char *> names) {
        QStringList actual;
        for (const char *name : {"totalwins", "reset", "draw_", "yellow_", "red_", "player_", "comp_"})
            if (shown(*window, name))
                actual << QLatin1String(name);
        QStringList expected;
        for (const char *name : names)
            expected << QLatin1String(name);
        QCOMPARE(actual, expected);
    };

    clickButton(showwins);
    QVERIFY(dialog.showwinsChecked());
    expectShown({"totalwins", "reset", "draw_", "yellow_", "red_"});
    QTest::mouseClick(player1or2, Qt::LeftButton);
    expectShown({"totalwins", "reset", "draw_", "player_", "comp_"});
    QTest::mouseClick(player1or2, Qt::LeftButton);
    expectShown({"totalwins", "reset", "draw_", "yellow_", "red_"});
    QTest::mouseClick(player1or2, Qt::LeftButton);
    expectShown({"totalwins", "reset", "draw_", "player_", "comp_"});

    clickButton(showwins);
    QVERIFY(!dialog.showwinsChecked());
    expectShown({});
    QTest::mouseClick(player1or2, Qt::LeftButton);
    expectShown({});
    clickButton(showwins);
    expectShown({"totalwins", "reset", "draw_", "yellow_", "red_"});
}

// clang-format off
void OptionsTest::talliesFollowTheBoxHoweverItChanges_data()
{
    QTest::addColumn<QString>("means");
    QTest::newRow("a click") << "click";
    QTest::newRow("the Space key") << "space";
    QTest::newRow("an assistive tool's Toggle action") << "toggle";
}
// clang-format on

// Whatever checks or clears the box, the tallies follow its state.
void OptionsTest::talliesFollowTheBoxHoweverItChanges()
{
    QFETCH(QString, means);
    Form3 &dialog = openOptions(*window);
    auto *showwins = named<QCheckBox>(dialog, "showwins");
    const auto change = [&] {
        if (means == QLatin1String("click")) {
            clickButton(showwins);
        } else if (means == QLatin1String("space")) {
            QTest::keyClick(showwins, Qt::Key_Space);
        } else {
            QAccessibleInterface *box = QAccessible::queryAccessibleInterface(showwins);
            QVERIFY(box && box->actionInterface());
            QVERIFY(box->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        }
    };

    change();
    QVERIFY(showwins->isChecked());
    for (const char *name : {"totalwins", "reset", "draw_", "yellow_", "red_"})
        QVERIFY2(shown(*window, name), name);
    change();
    QVERIFY(!showwins->isChecked());
    for (const char *name : {"totalwins", "reset", "draw_", "yellow_", "red_"})
        QVERIFY2(!shown(*window, name), name);
}

// clang-format off
void OptionsTest::tabLandsOnTheLevelThatIsOn_data()
{
    QTest::addColumn<QString>("level"); // the level's button, turned on with the mouse; none on a fresh run
    QTest::addColumn<QString>("on");
    QTest::newRow("a fresh run") << QString() << "medium";
    QTest::newRow("Difficult chosen") << "difficult" << "difficult";
    QTest::newRow("Easy chosen") << "easy" << "easy";
    QTest::newRow("Medium chosen again") << "medium" << "medium";
}
// clang-format on

// Tab goes from OK to the list, into the level group, to the check box and round again. Within the
// group it lands on the button that is on, so that Space there changes nothing.
void OptionsTest::tabLandsOnTheLevelThatIsOn()
{
    QFETCH(QString, level);
    QFETCH(QString, on);
    Form3 &dialog = openOptions(*window);
    activate(dialog);
    if (!level.isEmpty()) {
        if (level == QLatin1String("medium"))
            clickButton(named<QRadioButton>(dialog, "easy"));
        clickButton(named<QRadioButton>(dialog, qPrintable(level)));
    }
    named<QWidget>(dialog, "Command1")->setFocus();

    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return QApplication::focusWidget()->objectName();
    };
    QStringList forwards;
    for (int tab = 0; tab < 4; ++tab)
        forwards << press(Qt::Key_Tab);
    QCOMPARE(forwards, QStringList({"Combo1", on, "showwins", "Command1"}));
    QStringList backwards;
    for (int tab = 0; tab < 4; ++tab)
        backwards << press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(backwards, QStringList({"showwins", on, "Combo1", "Command1"}));

    press(Qt::Key_Tab);
    QCOMPARE(press(Qt::Key_Tab), on);
    const dropline::Level before = dialog.level();
    press(Qt::Key_Space);
    QCOMPARE(dialog.level(), before);
    QVERIFY(named<QRadioButton>(dialog, qPrintable(on))->isChecked());
}

// The arrow keys move the focus, and the level with it, from one button of the group to the next;
// Tab then goes on from the group and comes back to the button now on.
void OptionsTest::arrowsMoveWithinTheLevels()
{
    Form3 &dialog = openOptions(*window);
    activate(dialog);
    named<QWidget>(dialog, "medium")->setFocus(Qt::TabFocusReason);
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return QApplication::focusWidget()->objectName();
    };
    QCOMPARE(press(Qt::Key_Down), QStringLiteral("easy"));
    QCOMPARE(dialog.level(), dropline::Level::easy);
    QCOMPARE(press(Qt::Key_Up), QStringLiteral("medium"));
    QCOMPARE(press(Qt::Key_Up), QStringLiteral("difficult"));
    QCOMPARE(dialog.level(), dropline::Level::difficult);
    QCOMPARE(press(Qt::Key_Tab), QStringLiteral("showwins"));
    QCOMPARE(press(Qt::Key_Backtab, Qt::ShiftModifier), QStringLiteral("difficult"));
    QCOMPARE(press(Qt::Key_Backtab, Qt::ShiftModifier), QStringLiteral("Combo1"));
    QCOMPARE(press(Qt::Key_Tab), QStringLiteral("difficult"));
}

void OptionsTest::okTakesReturnAndEnter_data()
{
    addReturnAndEnterRows();
}

// Return on the focused OK presses it, as Space does, and the settings stay as they were.
void OptionsTest::okTakesReturnAndEnter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Form3 &dialog = openOptions(*window);
    activate(dialog);
    auto *ok = named<QPushButton>(dialog, "Command1");
    QVERIFY(ok->hasFocus());
    QTest::keyClick(ok, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(dialog.isHidden());
    QCOMPARE(dialog.level(), dropline::Level::medium);
    QVERIFY(!dialog.showwinsChecked());
}

// Each game is started under one level and played under others: on Difficult the first reply is
// the bottom of column d whatever the level was when the game began; switched to Easy after it,
// the next reply is a random column, so over many games it is not always column d.
void OptionsTest::levelChangedMidGameDecidesTheNextMove()
{
    QTest::mouseClick(named<QPushButton>(*window, "player1or2"), Qt::LeftButton);
    Form3 &dialog = openOptions(*window);
    auto *difficult = named<QRadioButton>(dialog, "difficult");
    auto *easy = named<QRadioButton>(dialog, "easy");

    int repliesOutsideColumnD = 0;
    for (int game = 0; game < 30; ++game) {
        action(*window, "menunew")->trigger();
        clickButton(difficult);
        QCOMPARE(dialog.level(), dropline::Level::difficult);
        QCOMPARE(replyColumn(*window, 'a'), 3);
        QCOMPARE(window->game().board.at(3, 5), dropline::red);

        clickButton(easy);
        QCOMPARE(dialog.level(), dropline::Level::easy);
        const int reply = replyColumn(*window, 'g');
        QVERIFY(reply >= 0);
        if (reply != 3)
            ++repliesOutsideColumnD;
    }
    QVERIFY(repliesOutsideColumnD > 0);
}

void OptionsTest::settingsAndPlaceSurviveOk()
{
    // The dialog is made when it is first shown: the mode switch makes none.
    QTest::mouseClick(named<QPushButton>(*window, "player1or2"), Qt::LeftButton);
    QCOMPARE(window->findChildren<Form3 *>().size(), 0);

    // The first showing: "Green", "Medium", centred.
    Form3 *dialog = &openOptions(*window);
    QCOMPARE(window->findChildren<Form3 *>().size(), 1);
    QCOMPARE(dialog->parentWidget(), window.get());
    QVERIFY(dialog->isVisible());
    QCOMPARE(list(*dialog)->currentText(), QStringLiteral("Green"));
    QVERIFY(named<QRadioButton>(*dialog, "medium")->isChecked());
    QCOMPARE(dialog->pos(), centredOnScreen(*dialog));

    choose(*dialog, QStringLiteral("Red"));
    clickButton(named<QCheckBox>(*dialog, "showwins"));
    clickButton(named<QRadioButton>(*dialog, "easy"));
    const QPoint place(40, 30);
    dialog->move(place);

    clickButton(named<QPushButton>(*dialog, "Command1"));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(window->palette().color(QPalette::Window), rgb(0xFF8080));
    QVERIFY(shown(*window, "totalwins"));

    QCOMPARE(&openOptions(*window), dialog);
    QCOMPARE(&openOptions(*window), dialog);
    QCOMPARE(window->findChildren<Form3 *>().size(), 1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(list(*dialog)->currentText(), QStringLiteral("Red"));
    QVERIFY(dialog->showwinsChecked());
    QVERIFY(named<QRadioButton>(*dialog, "easy")->isChecked());
    QVERIFY(!named<QRadioButton>(*dialog, "medium")->isChecked());
    QCOMPARE(dialog->level(), dropline::Level::easy);
    QCOMPARE(dialog->pos(), place);
}

QTEST_MAIN(OptionsTest)
#include "test_options.moc"
