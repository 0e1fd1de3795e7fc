// The Options dialog: its make-up, the colour schemes, "Show total wins" and the level as the
// main window uses them, and the dialog's life for the whole run.

#include <memory>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "support/systemfont.h"
#include "support/windowhelpers.h"
#include "ui/layout.h"
#include "ui/optionsdialog.h"

namespace {

template <typename Control> Control *control(const QWidget &window, const char *name)
{
    return window.findChild<Control *>(QLatin1String(name));
}

QColor rgb(QRgb value)
{
    return QColor(value);
}

QComboBox *list(const Form3 &dialog)
{
    return control<QComboBox>(dialog, "Combo1");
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
    return !control<QWidget>(window, name)->isHidden();
}

QPoint centredOnScreen(const QWidget &window)
{
    const QRect screen = window.screen()->geometry();
    const QRect outer = window.frameGeometry();
    return {screen.x() + (screen.width() - outer.width()) / 2, screen.y() + (screen.height() - outer.height()) / 2};
}

// The column in which the computer answered the human's move in the given column, after checking
// that the answer is one red counter on a landing cell.
int replyColumn(Form1 &window, char column)
{
    const dropline::Board before = window.game().board;
    clickColumn(window, column);
    const dropline::Board &after = window.game().board;
    int reply = -1;
    int added = 0;
    for (int c = 0; c < dropline::columns; ++c)
        for (int r = 0; r < dropline::rows; ++r)
            if (before.at(c, r) != after.at(c, r) && after.at(c, r) == dropline::red) {
                reply = c;
                ++added;
                if (!dropline::supported(after, {static_cast<std::int16_t>(c), static_cast<std::int16_t>(r)}))
                    return -1;
            }
    return added == 1 ? reply : -1;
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
    void creationSelectsTheMainWindowsColour_data();
    void creationSelectsTheMainWindowsColour();
    void colourSchemes_data();
    void colourSchemes();
    void schemeChosenWhileTalliesHiddenShowsLater();
    void showTotalWinsInBothModes();
    void levelChangedMidGameDecidesTheNextMove();
    void settingsAndPlaceSurviveOk();
};

void OptionsTest::controlsStandAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Frame1") << "Frame1"
                            << "Backround Color" << QRect(120, 120, 3375, 1095);
    QTest::newRow("Combo1") << "Combo1" << QString() << QRect(600, 600, 2415, 315);
    QTest::newRow("showwins") << "showwins"
                              << "Show total wins" << QRect(120, 1440, 1575, 255);
    QTest::newRow("Frame2") << "Frame2"
                            << "Computer plays..." << QRect(120, 1920, 2055, 1575);
    QTest::newRow("difficult") << "difficult"
                               << "Difficult" << QRect(480, 2280, 1455, 255);
    QTest::newRow("medium") << "medium"
                            << "Medium" << QRect(480, 2640, 975, 255);
    QTest::newRow("easy") << "easy"
                          << "Easy (Random)" << QRect(480, 3000, 1455, 255);
    QTest::newRow("Command1") << "Command1"
                              << "OK" << QRect(2400, 3000, 1095, 375);
}

void OptionsTest::controlsStandAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    const Form3 &dialog = openOptions(*window);
    auto *widget = dialog.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), &dialog);
    QCOMPARE(widget->geometry(), QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())));
    if (auto *frame = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(frame->title(), caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), caption);
    else
        QVERIFY(caption.isEmpty());

    // What stands on a frame is drawn in front of it.
    for (const char *frame : {"Frame1", "Frame2"})
        if (name != QLatin1String(frame) && control<QWidget>(dialog, frame)->geometry().contains(widget->geometry()))
            QCOMPARE(dialog.childAt(widget->geometry().topLeft() + QPoint(1, 1)), widget);
}

void OptionsTest::windowListAndTabOrder()
{
    Form3 &dialog = openOptions(*window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(dialog.size(), QSize(px(3630), px(3615)));
    QVERIFY(!dialog.isModal());
    QVERIFY(dialog.minimumSize() != dialog.maximumSize());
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

    QCOMPARE(dialog.focusWidget(), control<QWidget>(dialog, "Command1"));
    const QStringList order{"Command1", "Combo1", "difficult", "medium", "easy", "showwins"};
    QStringList chain;
    QWidget *widget = control<QWidget>(dialog, "Command1");
    do {
        if (order.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != control<QWidget>(dialog, "Command1"));
    QCOMPARE(chain, order);
}

void OptionsTest::captionsFitTheirControls_data()
{
    QTest::addColumn<qreal>("points");
    QTest::newRow("system font") << 0.0;
    QTest::newRow("large system font") << 14.0;
}

void OptionsTest::captionsFitTheirControls()
{
    QFETCH(qreal, points);
    const SystemFont font(points);
    const Form3 dialog(rgb(startBackColour));
    for (const char *name : {"showwins", "difficult", "medium", "easy"}) {
        const auto *button = control<QAbstractButton>(dialog, name);
        QVERIFY2(button->sizeHint().width() <= button->width(), name);
    }
    for (const char *name : {"Frame1", "Frame2"}) {
        const auto *frame = control<QGroupBox>(dialog, name);
        QVERIFY2(frame->fontMetrics().horizontalAdvance(frame->title()) < frame->width(), name);
    }
    QVERIFY(dialog.font().pointSizeF() >= 6);
}

void OptionsTest::creationSelectsTheMainWindowsColour_data()
{
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QString>("entry");
    QTest::newRow("green") << rgb(0x00C0C0) << "Green";
    QTest::newRow("yellow") << rgb(0xFFFFC0) << "Yellow";
    QTest::newRow("grey") << rgb(0xC0C0C0) << "Grey";
    QTest::newRow("blue") << rgb(0x8080FF) << "Blue";
    QTest::newRow("red") << rgb(0xFF8080) << "Red";
    QTest::newRow("white") << rgb(0xFFFFFF) << "White";
    QTest::newRow("black") << rgb(0x000000) << "Black";
    QTest::newRow("any other colour") << rgb(0x123456) << "Green";
}

void OptionsTest::creationSelectsTheMainWindowsColour()
{
    QFETCH(QColor, back);
    QFETCH(QString, entry);
    Form3 dialog(back);
    QCOMPARE(list(dialog)->currentText(), entry);
    QVERIFY(control<QRadioButton>(dialog, "medium")->isChecked());
    QVERIFY(!control<QCheckBox>(dialog, "showwins")->isChecked());
    QCOMPARE(dialog.level(), dropline::Level::medium);
    QVERIFY(!dialog.showwinsChecked());
    QCOMPARE(dialog.pos(), centredOnScreen(dialog));
}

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

void OptionsTest::colourSchemes()
{
    QFETCH(QString, entry);
    QFETCH(QColor, back);
    QFETCH(QColor, text);
    auto *newgame = control<QPushButton>(*window, "newgame");
    const QPalette buttonColours = newgame->palette();
    Form3 &dialog = openOptions(*window);

    // From a scheme whose colours differ from this one, so that every colour visibly changes.
    choose(dialog, entry == QLatin1String("Black") ? QStringLiteral("White") : QStringLiteral("Black"));
    choose(dialog, entry);

    QCOMPARE(window->palette().color(QPalette::Window), back);
    QCOMPARE(control<QWidget>(*window, "whowon")->palette().color(QPalette::WindowText), text);
    const QPalette frame = control<QWidget>(*window, "totalwins")->palette();
    QCOMPARE(frame.color(QPalette::Window), back);
    QCOMPARE(frame.color(QPalette::WindowText), text);
    for (const char *name : {"red_", "yellow_", "player_", "comp_", "draw_"})
        QCOMPARE(control<QWidget>(*window, name)->palette().color(QPalette::WindowText), text);
    QCOMPARE(newgame->palette().color(QPalette::Button), buttonColours.color(QPalette::Button));
    QCOMPARE(newgame->palette().color(QPalette::ButtonText), buttonColours.color(QPalette::ButtonText));
}

void OptionsTest::schemeChosenWhileTalliesHiddenShowsLater()
{
    Form3 &dialog = openOptions(*window);
    choose(dialog, QStringLiteral("Blue"));
    QVERIFY(!shown(*window, "totalwins"));

    clickButton(control<QCheckBox>(dialog, "showwins"));
    auto *totalwins = control<QWidget>(*window, "totalwins");
    QVERIFY(totalwins->isVisible());
    QCOMPARE(totalwins->palette().color(QPalette::Window), rgb(0x8080FF));
    for (const char *name : {"yellow_", "red_", "draw_"}) {
        auto *label = control<QLabel>(*window, name);
        QVERIFY(label->isVisible());
        QCOMPARE(label->palette().color(QPalette::WindowText), rgb(0xFFFFFF));
    }
}

void OptionsTest::showTotalWinsInBothModes()
{
    Form3 &dialog = openOptions(*window);
    auto *showwins = control<QCheckBox>(dialog, "showwins");
    auto *player1or2 = control<QPushButton>(*window, "player1or2");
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

// Each game is started under one level and played under others: on Difficult the first reply is
// the bottom of column d whatever the level was when the game began; switched to Easy after it,
// the next reply is a random column, so over many games it is not always column d.
void OptionsTest::levelChangedMidGameDecidesTheNextMove()
{
    QTest::mouseClick(control<QPushButton>(*window, "player1or2"), Qt::LeftButton);
    Form3 &dialog = openOptions(*window);
    auto *difficult = control<QRadioButton>(dialog, "difficult");
    auto *easy = control<QRadioButton>(dialog, "easy");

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
    // The mode switch reads "Show total wins", which makes the dialog without showing it.
    QTest::mouseClick(control<QPushButton>(*window, "player1or2"), Qt::LeftButton);
    QCOMPARE(window->findChildren<Form3 *>().size(), 1);
    Form3 *dialog = optionsDialog(*window);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), window.get());

    // The first showing: "Green", "Medium", centred.
    QCOMPARE(&openOptions(*window), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(list(*dialog)->currentText(), QStringLiteral("Green"));
    QVERIFY(control<QRadioButton>(*dialog, "medium")->isChecked());
    QCOMPARE(dialog->pos(), centredOnScreen(*dialog));

    choose(*dialog, QStringLiteral("Red"));
    clickButton(control<QCheckBox>(*dialog, "showwins"));
    clickButton(control<QRadioButton>(*dialog, "easy"));
    const QPoint place(40, 30);
    dialog->move(place);

    clickButton(control<QPushButton>(*dialog, "Command1"));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(window->palette().color(QPalette::Window), rgb(0xFF8080));
    QVERIFY(shown(*window, "totalwins"));

    QCOMPARE(&openOptions(*window), dialog);
    QCOMPARE(&openOptions(*window), dialog);
    QCOMPARE(window->findChildren<Form3 *>().size(), 1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(list(*dialog)->currentText(), QStringLiteral("Red"));
    QVERIFY(dialog->showwinsChecked());
    QVERIFY(control<QRadioButton>(*dialog, "easy")->isChecked());
    QVERIFY(!control<QRadioButton>(*dialog, "medium")->isChecked());
    QCOMPARE(dialog->level(), dropline::Level::easy);
    QCOMPARE(dialog->pos(), place);
}

QTEST_MAIN(OptionsTest)
#include "test_options.moc"
