// The Options dialog as a screen reader meets it: the controls labelled by their frames, the level
// buttons read and worked as a group, and the colour list's entries, chosen by an assistive tool or
// from the open list and told as messages.

#include <QAbstractItemView>
#include <QAccessible>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "support/accessibilityhelpers.h"
#include "support/windowhelpers.h"
#include "ui/optionsdialog.h"

class OptionsAccessibilityTest : public QObject, private AccessibilityFixture
{
    Q_OBJECT

private slots:
    void init() { openAccessibleWindow(); }
    void cleanup() { closeWindow(); }

    void optionsAreLabelledByTheirFrames_data();
    void optionsAreLabelledByTheirFrames();
    void levelButtonsReadAsAGroup();
    void levelButtonsActAsClicked_data();
    void levelButtonsActAsClicked();
    void colourEntriesAreListed();
    void choosingAColourEntryAppliesIt_data();
    void choosingAColourEntryAppliesIt();
    void choosingInTheOpenListIsToldOnce();
};

// clang-format off
// Each control standing within a frame's area is labelled by the frame's caption, as it would be
// inside the frame; the others by nothing.
void OptionsAccessibilityTest::optionsAreLabelledByTheirFrames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("label"); // empty: none
    QTest::newRow("the colour list") << "Combo1" << QAccessible::ComboBox << "Backround Color";
    QTest::newRow("Difficult") << "difficult" << QAccessible::RadioButton << "Computer plays...";
    QTest::newRow("Medium") << "medium" << QAccessible::RadioButton << "Computer plays...";
    QTest::newRow("Easy (Random)") << "easy" << QAccessible::RadioButton << "Computer plays...";
    QTest::newRow("Show total wins") << "showwins" << QAccessible::CheckBox << "";
    QTest::newRow("OK") << "Command1" << QAccessible::Button << "";
}
// clang-format on

void OptionsAccessibilityTest::optionsAreLabelledByTheirFrames()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, label);
    Form3 *dialog = window->optionsDialog();
    QAccessibleInterface *found = findIn(accessible(dialog), dialog->findChild<QWidget *>(control));
    QVERIFY(found);
    QCOMPARE(found->role(), role);
    QStringList labels;
    for (const auto &[other, relation] : found->relations(QAccessible::Label)) {
        QCOMPARE(relation, QAccessible::Label);
        QCOMPARE(other->role(), QAccessible::Grouping);
        labels << other->text(QAccessible::Name);
    }
    QCOMPARE(labels, label.isEmpty() ? QStringList() : QStringList{label});
    // Asked for other relations only, a tool is not given the label.
    QVERIFY(found->relations(QAccessible::Controller).isEmpty());
}

// The three level buttons read by their captions, all checkable, exactly one of them checked.
void OptionsAccessibilityTest::levelButtonsReadAsAGroup()
{
    Form3 *dialog = window->optionsDialog();
    QStringList names;
    QStringList checked;
    for (const char *level : {"difficult", "medium", "easy"}) {
        QAccessibleInterface *button = accessible(dialog->findChild<QRadioButton *>(level));
        names << button->text(QAccessible::Name);
        QVERIFY(button->state().checkable);
        if (button->state().checked)
            checked << button->text(QAccessible::Name);
    }
    QCOMPARE(names, (QStringList{"Difficult", "Medium", "Easy (Random)"}));
    QCOMPARE(checked, QStringList{"Medium"});
}

// clang-format off
// Toggle and Press on a level button do what a click does: that level is on, the others off, and
// the computer plays at it.
void OptionsAccessibilityTest::levelButtonsActAsClicked_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<dropline::Level>("expected");
    QTest::newRow("Toggle on Difficult")
        << "difficult" << QAccessibleActionInterface::toggleAction() << dropline::Level::difficult;
    QTest::newRow("Press on Easy") << "easy" << QAccessibleActionInterface::pressAction() << dropline::Level::easy;
    QTest::newRow("Toggle on Medium, already on")
        << "medium" << QAccessibleActionInterface::toggleAction() << dropline::Level::medium;
}
// clang-format on

void OptionsAccessibilityTest::levelButtonsActAsClicked()
{
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(dropline::Level, expected);
    Form3 *dialog = window->optionsDialog();
    QAccessibleActionInterface *actions = accessible(dialog->findChild<QRadioButton *>(button))->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(action));
    actions->doAction(action);
    QCOMPARE(dialog->level(), expected);
    for (const char *level : {"difficult", "medium", "easy"})
        QCOMPARE(accessible(dialog->findChild<QRadioButton *>(level))->state().checked, level == button);
}

// The colour list reads its current entry, and lists the seven entries in order, the current one
// selected.
void OptionsAccessibilityTest::colourEntriesAreListed()
{
    QAccessibleInterface *combo = accessible(window->optionsDialog()->findChild<QComboBox *>("Combo1"));
    QCOMPARE(combo->text(QAccessible::Value), QStringLiteral("Green"));
    // Shown as text too, where a screen reader that reads the frame's label finds the value.
    QAccessibleTextInterface *shown = combo->textInterface();
    QVERIFY(shown);
    QCOMPARE(shown->text(0, shown->characterCount()), QStringLiteral("Green"));
    QCOMPARE(combo->childCount(), 1);
    QAccessibleInterface *list = combo->child(0);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->parent()->object(), combo->object());
    QStringList entries;
    QStringList selected;
    for (int index = 0; index < list->childCount(); ++index) {
        QAccessibleInterface *entry = list->child(index);
        QCOMPARE(entry->role(), QAccessible::ListItem);
        QCOMPARE(list->indexOfChild(entry), index);
        QCOMPARE(entry->parent(), list);
        entries << entry->text(QAccessible::Name);
        if (entry->state().selected)
            selected << entry->text(QAccessible::Name);
    }
    QCOMPARE(entries, (QStringList{"Green", "Blue", "Red", "Yellow", "Grey", "Black", "White"}));
    QCOMPARE(selected, QStringList{"Green"});
}

// clang-format off
// An assistive tool's Toggle or Press on an entry chooses it as a click does: the entry becomes
// the list's current one and its scheme colours the main window at once. A choice that changes the
// colours is told as a message, as screen readers do not hear the list's value change.
void OptionsAccessibilityTest::choosingAColourEntryAppliesIt_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QString>("told"); // empty: nothing, as nothing changes
    QTest::newRow("Toggle on Black")
        << QAccessibleActionInterface::toggleAction() << 5 << "Black" << QColor(Qt::black) << QColor(Qt::white) << "Black.";
    QTest::newRow("Toggle on Blue")
        << QAccessibleActionInterface::toggleAction() << 1 << "Blue" << QColor(QRgb(0x8080FF)) << QColor(Qt::white) << "Blue.";
    QTest::newRow("Press on White")
        << QAccessibleActionInterface::pressAction() << 6 << "White" << QColor(Qt::white) << QColor(Qt::black) << "White.";
    QTest::newRow("Toggle on Green, in force already")
        << QAccessibleActionInterface::toggleAction() << 0 << "Green" << QColor(QRgb(0x00C0C0)) << QColor(Qt::black) << "";
}
// clang-format on

void OptionsAccessibilityTest::choosingAColourEntryAppliesIt()
{
    QFETCH(QString, action);
    QFETCH(int, entry);
    QFETCH(QString, name);
    QFETCH(QColor, back);
    QFETCH(QColor, text);
    QFETCH(QString, told);
    Form3 *dialog = window->optionsDialog();
    dialog->show();
    auto *combo = dialog->findChild<QComboBox *>("Combo1");
    QAccessibleInterface *chosen = accessible(combo)->child(0)->child(entry);
    QCOMPARE(chosen->text(QAccessible::Name), name);
    QVERIFY(chosen->actionInterface());
    const QList<Notification> heard = notificationsOf([&] { chosen->actionInterface()->doAction(action); });
    QCOMPARE(heard.size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty())
        QCOMPARE(heard[0].name, told);
    QCOMPARE(combo->currentText(), name);
    QVERIFY(chosen->state().selected);
    QCOMPARE(accessible(combo)->text(QAccessible::Value), name);
    QCOMPARE(window->palette().color(QPalette::Window), back);
    QCOMPARE(window->findChild<QLabel *>("whowon")->palette().color(QPalette::WindowText), text);
    QVERIFY(!combo->view()->isVisible());
}

// A player opens the list, moves down two entries and presses Return: the choice is told once.
void OptionsAccessibilityTest::choosingInTheOpenListIsToldOnce()
{
    Form3 *dialog = window->optionsDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *combo = dialog->findChild<QComboBox *>("Combo1");
    giveFocus(*combo);
    const QList<Notification> heard = notificationsOf([&] {
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
    });
    QCOMPARE(combo->currentText(), QStringLiteral("Red"));
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard[0].name, QStringLiteral("Red."));
}

QTEST_MAIN(OptionsAccessibilityTest)
#include "test_accessibility_options.moc"
