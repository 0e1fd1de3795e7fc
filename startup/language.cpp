#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The game's texts in the locale's language, where the program has them; empty otherwise.
bool loadGameTexts(QTranslator &translator)
{
    return translator.load(QLocale(), QStringLiteral("dropline"), QStringLiteral("_"), QStringLiteral(":/i18n"));
}

} // namespace

void installTranslations(QCoreApplication &application)
{
    auto *game = new QTranslator(&application);
    if (!loadGameTexts(*game))
        return;
    QCoreApplication::installTranslator(game);
    // The toolkit's own texts, such as the names of the actions assistive tools offer, in the
    // language of the game's: the toolkit's alone, Arabic or Hebrew, would turn the English
    // windows right to left, and an earlier language of LANGUAGE the game does not speak would
    // mix with the one it does.
    auto *toolkit = new QTranslator(&application);
    if (toolkit->load(QLocale(game->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(toolkit);
}

QByteArray translatedBeforeStart(const char *context, const char *text)
{
    static QTranslator translator;
    static const bool loaded = loadGameTexts(translator);
    const QString translated = loaded ? translator.translate(context, text) : QString();
    return translated.isEmpty() ? QByteArray(text) : translated.toUtf8();
}
