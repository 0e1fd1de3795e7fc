// The About box as a screen reader meets it: its request read as one text, and its pictures named.

#include <QAccessible>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include "contact.h"
#include "support/accessibilityhelpers.h"
#include "support/windowhelpers.h"
#include "ui/aboutbox.h"

class AboutBoxAccessibilityTest : public QObject, private AccessibilityFixture
{
    Q_OBJECT

private slots:
    void init() { openAccessibleWindow(); }
    void cleanup() { closeWindow(); }

    void aboutBoxReadsWhole();
};

// The request reads as one text with the word picture's word in its place and no run of blanks;
// the pictures are named. What the box shows is unchanged: the blanks stay on the screen.
void AboutBoxAccessibilityTest::aboutBoxReadsWhole()
{
    action(*window, "about_")->trigger();
    auto *box = window->findChild<Form2 *>();
    QVERIFY(box);
    auto *request = box->findChild<QLabel *>("Label1");
    const QString read = accessible(request)->text(QAccessible::Name);
    QVERIFY2(QRegularExpression(QStringLiteral("^Dropline is (great )?fun to play and free to try\\. "))
                 .match(read)
                 .hasMatch(),
             qPrintable(read));
    QVERIFY2(!read.contains(QChar::Nbsp), qPrintable(read));
    QVERIFY(read.endsWith(QString::fromUtf8(postalAddress)));
    QVERIFY(request->text().contains(QString(4, QChar::Nbsp)));
    QVERIFY(!request->text().contains(QStringLiteral("fun")));

    QAccessibleInterface *word = accessible(box->findChild<QLabel *>("Image2"));
    QCOMPARE(word->text(QAccessible::Name), QStringLiteral("fun"));
    QAccessibleInterface *icon = accessible(box->findChild<QLabel *>("Image1"));
    QCOMPARE(icon->text(QAccessible::Name), QStringLiteral("Dropline icon"));
    QCOMPARE(accessible(box->findChild<QLabel *>("Label3"))->text(QAccessible::Name),
             QStringLiteral("Send your comments by e-mail to ") + QString::fromUtf8(emailAddress));
    box->close();
}

QTEST_MAIN(AboutBoxAccessibilityTest)
#include "test_accessibility_about.moc"
