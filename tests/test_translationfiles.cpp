// The translation sources, each language's and the pseudo-language made at build time: every
// message translated and finished, its placeholders and the blanks it is joined by kept, and the
// access keys chosen so that every caption that has one in English has one, and no two in one
// menu, or among the main window's buttons and menu titles, are the same key.

#include <algorithm>

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include "support/translationfiles.h"

namespace {

// The access key a caption marks ("&N" for N, "(&N)" too), upper-cased; empty when none. `marks`
// counts the marks, "&&" being an ampersand.
QString accessKey(const QString &caption, int *marks = nullptr)
{
    QString key;
    int found = 0;
    for (qsizetype at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != QLatin1Char('&'))
            continue;
        if (caption[at + 1] == QLatin1Char('&')) {
            ++at;
            continue;
        }
        ++found;
        key = caption[at + 1].toUpper();
    }
    if (marks)
        *marks = found;
    return key;
}

QStringList placeholders(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QStringList found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

QString trailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.mid(end);
}

qsizetype letters(const QString &text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// The captions that share the keyboard, each by its context and English text: the main window's
// buttons and menu titles (the mode button with either caption), and each menu's items.
struct KeyGroup {
    const char *where;
    std::vector<const char *> captions;
};

const std::vector<KeyGroup> keyGroups{
    {"the main window in two-player mode", {"&New Game", "1 &Player", "&Exit", "&Reset", "&File", "&About"}},
    {"the main window in one-player mode", {"&New Game", "2 &Player", "&Exit", "&Reset", "&File", "&About"}},
    {"the File menu", {"&New", "&1 Player", "&2 Player", "&Options...", "&Exit"}},
    {"the About menu", {"&About..."}},
};

} // namespace

class TranslationFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyMessageIsTranslated_data();
    void everyMessageIsTranslated();
    void placeholdersAndJoinsAreKept_data() { everyMessageIsTranslated_data(); }
    void placeholdersAndJoinsAreKept();
    void accessKeysAreKeptAndUnique_data() { everyMessageIsTranslated_data(); }
    void accessKeysAreKeptAndUnique();
    void pseudoLanguageLengthensEveryText();
    void desktopTextsAreTranslated_data();
    void desktopTextsAreTranslated();

private:
    TranslationFile file;
};

void TranslationFilesTest::everyMessageIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("path");
    for (const QString &language : translatedLanguages())
        QTest::newRow(qPrintable(language)) << language << translationPath(language);
    QTest::newRow("en_XA") << QStringLiteral("en_XA") << QStringLiteral(DROPLINE_PSEUDO_TS);
}

void TranslationFilesTest::everyMessageIsTranslated()
{
    QFETCH(QString, language);
    QFETCH(QString, path);
    file = readTranslationFile(path);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    QCOMPARE(file.language, language);
    // The game's texts, each context's: none of them may be missing from any language.
    QVERIFY2(file.messages.size() > 60, qPrintable(QString::number(file.messages.size())));
    for (const auto &[key, message] : file.messages)
        QVERIFY2(message.finished && !message.translation.isEmpty(),
                 qPrintable(QStringLiteral("%1: \"%2\" is not translated").arg(key.first, key.second)));
    // Every language has every message the pseudo-language, made from the sources, has.
    const TranslationFile made = readTranslationFile(QStringLiteral(DROPLINE_PSEUDO_TS));
    for (const auto &[key, message] : made.messages)
        QVERIFY2(file.messages.count(key),
                 qPrintable(QStringLiteral("%1: \"%2\" is missing").arg(key.first, key.second)));
}

void TranslationFilesTest::placeholdersAndJoinsAreKept()
{
    QFETCH(QString, path);
    file = readTranslationFile(path);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    for (const auto &[key, message] : file.messages) {
        const QString &english = key.second;
        const QString where = key.first + QLatin1String(": ") + english;
        QCOMPARE(placeholders(message.translation), placeholders(english));
        // What the program joins on: the space after a spoken sentence, the line breaks before the
        // address and after the sentence printed, the colon and space before a tally's count.
        QVERIFY2(trailingBlanks(message.translation) == trailingBlanks(english), qPrintable(where));
        if (english.endsWith(QLatin1String(": ")))
            QVERIFY2(message.translation.endsWith(QLatin1String(": ")), qPrintable(where));
    }
}

void TranslationFilesTest::accessKeysAreKeptAndUnique()
{
    QFETCH(QString, path);
    file = readTranslationFile(path);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    for (const auto &[key, message] : file.messages) {
        int englishMarks = 0;
        int marks = 0;
        accessKey(key.second, &englishMarks);
        accessKey(message.translation, &marks);
        QVERIFY2(marks == englishMarks, qPrintable(QStringLiteral("\"%1\" marks %2 access keys where \"%3\" marks %4")
                                                       .arg(message.translation)
                                                       .arg(marks)
                                                       .arg(key.second)
                                                       .arg(englishMarks)));
    }
    for (const KeyGroup &group : keyGroups) {
        QMap<QString, QString> taken;
        for (const char *english : group.captions) {
            const QString caption = file("Form1", QLatin1String(english));
            const QString key = accessKey(caption);
            QVERIFY2(!key.isEmpty(), qPrintable(caption));
            QVERIFY2(!taken.contains(key),
                     qPrintable(QStringLiteral("in %1, \"%2\" and \"%3\" both take %4")
                                    .arg(QLatin1String(group.where), taken.value(key), caption, key)));
            taken.insert(key, caption);
        }
    }
    // The mode button keeps its key as its caption changes, and the spoken hint after a game
    // names New Game's key.
    QCOMPARE(accessKey(file("Form1", QStringLiteral("2 &Player"))),
             accessKey(file("Form1", QStringLiteral("1 &Player"))));
    const QString hint = file("Announcer", QStringLiteral("The game is over. Press Alt+N for a new game."));
    const QString newGameKey = accessKey(file("Form1", QStringLiteral("&New Game")));
    QVERIFY2(hint.contains(QLatin1String("Alt+") + newGameKey, Qt::CaseInsensitive),
             qPrintable(QStringLiteral("\"%1\" does not name Alt+%2").arg(hint, newGameKey)));
}

// Every text of the pseudo-language is its English one, marked, accented and about half as long again,
// so that a text shown in English stands out and one too long for its box shows cut.
void TranslationFilesTest::pseudoLanguageLengthensEveryText()
{
    file = readTranslationFile(QStringLiteral(DROPLINE_PSEUDO_TS));
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    for (const auto &[key, message] : file.messages) {
        const QString &english = key.second;
        QVERIFY2(message.translation.startsWith(QLatin1Char('[')), qPrintable(message.translation));
        QVERIFY2(letters(message.translation) + 1 >= letters(english) * 3 / 2, qPrintable(message.translation));
        QVERIFY2(message.translation.contains(QRegularExpression(QStringLiteral("[^\\x00-\\x7f]"))) ||
                     !english.contains(QRegularExpression(QStringLiteral("[aceinosuyz]"))),
                 qPrintable(message.translation));
    }
}

void TranslationFilesTest::desktopTextsAreTranslated_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : translatedLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

// The launcher's texts and the AppStream summary and paragraphs, in each language the game speaks,
// the freedesktop way: "Comment[de]=" and xml:lang="de".
void TranslationFilesTest::desktopTextsAreTranslated()
{
    QFETCH(QString, language);
    QFile launcher(QStringLiteral(DROPLINE_PACKAGING_DIR "/org.example.Dropline.desktop.in"));
    QVERIFY(launcher.open(QIODevice::ReadOnly));
    const QString entries = QString::fromUtf8(launcher.readAll());
    for (const char *key : {"GenericName", "Comment", "Keywords"}) {
        const QRegularExpression translated(QStringLiteral("^%1\\[%2\\]=\\S").arg(QLatin1String(key), language),
                                            QRegularExpression::MultilineOption);
        QVERIFY2(entries.contains(translated), key);
    }

    QFile metainfo(QStringLiteral(DROPLINE_PACKAGING_DIR "/org.example.Dropline.metainfo.xml"));
    QVERIFY(metainfo.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&metainfo);
    int summaries = 0;
    int englishParagraphs = 0;
    int paragraphs = 0;
    bool inDescription = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("description"))
            inDescription = false;
        if (!reader.isStartElement())
            continue;
        const QStringView lang = reader.attributes().value(QLatin1String("xml:lang"));
        // The releases' notes are the project's own, in English.
        if (reader.name() == QLatin1String("releases"))
            break;
        if (reader.name() == QLatin1String("description"))
            inDescription = true;
        if (reader.name() == QLatin1String("summary") && lang == language && !reader.readElementText().isEmpty())
            ++summaries;
        if (inDescription && reader.name() == QLatin1String("p")) {
            if (lang.isEmpty())
                ++englishParagraphs;
            else if (lang == language && !reader.readElementText().trimmed().isEmpty())
                ++paragraphs;
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(summaries, 1);
    QVERIFY(englishParagraphs > 0);
    QCOMPARE(paragraphs, englishParagraphs);
}

QTEST_APPLESS_MAIN(TranslationFilesTest)

#include "test_translationfiles.moc"
