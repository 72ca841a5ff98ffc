#pragma once
// The language of the window's texts, chosen from the user's interface
// languages, and the translations that make the application speak it.

#include <QStringList>

namespace orvalen {

// The program's source texts are its Russian messages and hints and its
// English captions: Russian and the C locale show them as they stand.
enum class Language {
    Untranslated, // the C or POSIX locale, which names no language
    Russian,
    English,
    German,
};

// The first of the user's interface languages (as QLocale::uiLanguages()
// gives them, best first) that the program speaks decides; a list of only
// other languages gives English.
Language languageFor(const QStringList &uiLanguages);

// The language the user's locale asks for.
Language userLanguage();

// Installs the program's translation for the language and Qt's own (file
// dialogs, standard buttons), replacing those installed before. False when
// one could not be loaded: the texts it would give stay untranslated.
bool useLanguage(Language language);

} // namespace orvalen
