// The Options dialog made from the run's settings shows them and reports none of them as a choice:
// only what the player chooses afterwards is reported, once.

#include <memory>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include "ui/optionsdialog.h"

namespace {

// Listens to every Options dialog from the moment it exists, before its constructor has shown the
// settings: the first child it is given tells of it.
class DialogListener final : public QObject
{
public:
    std::vector<std::unique_ptr<QSignalSpy>> reports;
    Form3 *heard = nullptr;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && !heard)
            if (auto *dialog = qobject_cast<Form3 *>(watched)) {
                heard = dialog;
                reports.push_back(std::make_unique<QSignalSpy>(dialog, &Form3::schemeChosen));
                reports.push_back(std::make_unique<QSignalSpy>(dialog, &Form3::showwinsChanged));
                reports.push_back(std::make_unique<QSignalSpy>(dialog, &Form3::levelChosen));
            }
        return false;
    }

    int reported() const
    {
        int count = 0;
        for (const auto &spy : reports)
            count += int(spy->count());
        return count;
    }
};

} // namespace

class OptionsCreationTest : public QObject
{
    Q_OBJECT

private slots:
    void creationReportsNoChoice_data();
    void creationReportsNoChoice();
};

void OptionsCreationTest::creationReportsNoChoice_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("showwins");
    QTest::addColumn<dropline::Level>("level");
    for (int scheme = 0; scheme < int(colourSchemes.size()); ++scheme)
        for (bool showwins : {false, true})
            for (auto [level, name] : {std::pair{dropline::Level::easy, "Easy"},
                                       {dropline::Level::medium, "Medium"},
                                       {dropline::Level::difficult, "Difficult"}})
                QTest::addRow("%s, %s, %s", colourSchemes[std::size_t(scheme)].name,
                              showwins ? "tallies shown" : "tallies hidden", name)
                    << scheme << showwins << level;
}

void OptionsCreationTest::creationReportsNoChoice()
{
    QFETCH(int, scheme);
    QFETCH(bool, showwins);
    QFETCH(dropline::Level, level);
    DialogListener listener;
    qApp->installEventFilter(&listener);
    const Form3 dialog(RunSettings{&colourSchemes[std::size_t(scheme)], showwins, level});
    qApp->removeEventFilter(&listener);
    QCOMPARE(listener.heard, &dialog);
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("Combo1"))->currentIndex(), scheme);
    QCOMPARE(dialog.showwinsChecked(), showwins);
    QCOMPARE(dialog.level(), level);
    QCOMPARE(listener.reported(), 0);

    // The player's choice afterwards is reported, once.
    dialog.findChild<QCheckBox *>(QStringLiteral("showwins"))->click();
    QCOMPARE(listener.reported(), 1);
}

QTEST_MAIN(OptionsCreationTest)
#include "test_optionscreation.moc"
