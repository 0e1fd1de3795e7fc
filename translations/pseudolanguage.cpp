// Fills a Qt Linguist file with the pseudo-language: each text accented and half as long again,
// its access key, placeholders (%1) and line breaks kept, so that a text the program shows
// untranslated stands out and a caption too long for its box shows cut.
//
//   dropline-pseudolanguage <file.ts>     rewrites the file in place

#include <cstdio>

#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

QChar accented(QChar letter)
{
    static const QString plain = QStringLiteral("aceinosuyzACEINOSUYZ");
    static const QString marked = QStringLiteral("áçéîñöšûýžÁÇÉÎÑÖŠÛÝŽ");
    const qsizetype at = plain.indexOf(letter);
    return at < 0 ? letter : marked[at];
}

// The brackets close before what the program joins the text on: its trailing blanks and line
// breaks, and a tally caption's colon. A key named in a spoken hint ("Alt+N") stays as it is.
QString pseudo(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1].isSpace() || text[end - 1] == QLatin1Char(':')))
        --end;
    QString made = QStringLiteral("[");
    int letters = 0;
    for (qsizetype at = 0; at < end; ++at) {
        const QChar c = text[at];
        // An access key's letter and a placeholder's number stay as they are.
        if ((c == QLatin1Char('&') || c == QLatin1Char('%')) && at + 1 < end) {
            made += c;
            made += text[++at];
            continue;
        }
        if (text.mid(at, 4) == QLatin1String("Alt+") && at + 4 < end) {
            made += text.mid(at, 5);
            at += 4;
            continue;
        }
        if (!c.isLetter()) {
            made += c;
            continue;
        }
        made += accented(c);
        // Every other letter twice, the first among them: half as long again.
        if (++letters % 2 == 1)
            made += accented(c);
    }
    return made + QLatin1Char(']') + text.mid(end);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: dropline-pseudolanguage <file.ts>\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "dropline-pseudolanguage: cannot read %s\n", argv[1]);
        return 1;
    }
    QXmlStreamReader reader(&file);
    QByteArray written;
    QXmlStreamWriter writer(&written);
    writer.setAutoFormatting(true);
    QString source;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("source")) {
            source = reader.readElementText();
            writer.writeTextElement(QStringLiteral("source"), source);
        } else if (reader.isStartElement() && reader.name() == QLatin1String("translation")) {
            reader.skipCurrentElement();
            writer.writeTextElement(QStringLiteral("translation"), pseudo(source));
        } else if (reader.isStartElement() && reader.name() == QLatin1String("TS")) {
            writer.writeStartElement(QStringLiteral("TS"));
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                if (attribute.name() != QLatin1String("language"))
                    writer.writeAttribute(attribute);
            writer.writeAttribute(QStringLiteral("language"), QStringLiteral("en_XA"));
        } else if (!reader.isDTD()) {
            writer.writeCurrentToken(reader);
        }
    }
    if (reader.hasError()) {
        std::fprintf(stderr, "dropline-pseudolanguage: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    file.close();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(written) != written.size()) {
        std::fprintf(stderr, "dropline-pseudolanguage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
