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
    // The toolkit's own texts, such as the names of the actions assistive tools offer, only in a
    // language the game speaks: the toolkit's Arabic or Hebrew alone would turn the English
    // windows right to left.
    auto *toolkit = new QTranslator(&application);
    if (toolkit->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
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
