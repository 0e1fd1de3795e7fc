#pragma once

// The game's translation sources (translations/dropline_<language>.ts) as the tests read them:
// each message by its context and English text, with its translation and whether it is finished.

#include <map>
#include <utility>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

struct TranslatedMessage {
    QString translation;
    bool finished = false; // no "unfinished", "vanished" or "obsolete" mark
};

struct TranslationFile {
    QString language; // the TS element's
    std::map<std::pair<QString, QString>, TranslatedMessage> messages;
    QString error; // empty when the file was read whole

    // The translation of the English `source` in `context`; the English itself where there is none.
    QString operator()(const char *context, const QString &source) const
    {
        const auto found = messages.find({QLatin1String(context), source});
        return found == messages.end() || found->second.translation.isEmpty() ? source : found->second.translation;
    }
};

// The languages the game speaks, as the .ts files' names end: de, fr, ..., zh_CN.
inline QStringList translatedLanguages()
{
    return QStringLiteral(DROPLINE_LANGUAGES).split(QLatin1Char(','));
}

inline QString translationPath(const QString &language)
{
    return QStringLiteral(DROPLINE_TRANSLATIONS_DIR "/dropline_%1.ts").arg(language);
}

inline TranslationFile readTranslationFile(const QString &path)
{
    TranslationFile file;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        file.error = QStringLiteral("cannot read %1").arg(path);
        return file;
    }
    QXmlStreamReader reader(&source);
    QString context;
    QString english;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = reader.name();
        if (name == QLatin1String("TS")) {
            file.language = reader.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = reader.readElementText();
        } else if (name == QLatin1String("source")) {
            english = reader.readElementText();
        } else if (name == QLatin1String("translation")) {
            const bool finished = reader.attributes().value(QLatin1String("type")).isEmpty();
            file.messages[{context, english}] = {reader.readElementText(), finished};
        }
    }
    if (reader.hasError())
        file.error = QStringLiteral("%1: %2").arg(path, reader.errorString());
    return file;
}
