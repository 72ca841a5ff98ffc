/*
 * Picks a language from a list of locale names and swaps in the matching translators. useLanguage
 * looks up two catalogues and passes each through install, which empties the slot before loading,
 * so a failed load leaves no earlier language behind. The application object must exist first, as
 * the translators are installed on it.
 */
#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace orvalen {
namespace {

// "de-DE", "de_AT.UTF-8" and "de" all speak German.
QString languageCode(const QString &uiLanguage)
{
    // Encoding and modifier go first, then the territory: "sr@latin" becomes "sr", and "C.UTF-8"
    // becomes "c".
    const QString name = uiLanguage.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    return name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

// Qt's own catalogue (in Qt's folder of translations) and the program's
// (built into it) for a language.
struct Catalogues {
    // Null means that no catalogue is needed, which install counts as success.
    const char *qt;
    const char *program;
};

Catalogues cataloguesOf(Language language)
{
    switch (language) {
    case Language::Russian: return {"qtbase_ru", nullptr};
    case Language::English: return {nullptr, ":/translations/orvalen_en.qm"};
    case Language::German: return {"qtbase_de", ":/translations/orvalen_de.qm"};
    case Language::Untranslated: break;
    }
    return {nullptr, nullptr};
}

// Replaces what slot holds by the catalogue, or by nothing.
bool install(std::unique_ptr<QTranslator> &slot, const char *catalogue, const QString &folder)
{
    if (slot) {
        QCoreApplication::removeTranslator(slot.get());
        slot.reset();
    }
    if (!catalogue)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString::fromLatin1(catalogue), folder))
        return false;
    // Qt does not take ownership, so the slot must keep the translator alive while it is
    // installed.
    QCoreApplication::installTranslator(translator.get());
    slot = std::move(translator);
    return true;
}

} // namespace

Language languageFor(const QStringList &uiLanguages)
{
    for (const QString &uiLanguage : uiLanguages) {
        const QString code = languageCode(uiLanguage);
        // This ends the search even when a spoken language follows: "C", "de" gives Untranslated.
        if (code == QLatin1String("c") || code == QLatin1String("posix"))
            return Language::Untranslated;
        if (code == QLatin1String("ru"))
            return Language::Russian;
        if (code == QLatin1String("en"))
            return Language::English;
        if (code == QLatin1String("de"))
            return Language::German;
    }
    return Language::English;
}

Language userLanguage()
{
    return languageFor(QLocale::system().uiLanguages());
}

bool useLanguage(Language language)
{
    // Static, so the translators outlive the call and the next call can remove them.
    static std::unique_ptr<QTranslator> qtTranslator;
    static std::unique_ptr<QTranslator> programTranslator;
    const Catalogues catalogues = cataloguesOf(language);
    const bool qt = install(qtTranslator, catalogues.qt, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const bool program = install(programTranslator, catalogues.program, QString());
    // Joined only after both installs have run, so a missing Qt catalogue does not keep the
    // program's own from loading.
    return qt && program;
}

} // namespace orvalen
