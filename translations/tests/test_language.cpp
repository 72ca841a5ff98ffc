// The language of the window's texts: chosen from the user's interface
// languages, and loaded with Qt's own translations for the same language.

#include "language.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace orvalen;

namespace {

const char *nameOf(Language language)
{
    switch (language) {
    case Language::Untranslated: return "C";
    case Language::Russian: return "ru";
    case Language::English: return "en";
    case Language::German: return "de";
    }
    return "?";
}

TEST(LanguageFor, FirstSpokenLanguageDecides)
{
    const struct {
        QStringList uiLanguages;
        Language expected;
    } cases[] = {
        {{"ru-RU", "ru"}, Language::Russian},
        {{"de-DE", "de"}, Language::German},
        {{"de-AT"}, Language::German},
        {{"en-US", "en"}, Language::English},
        {{"en-GB", "de-DE"}, Language::English},
        // Languages the program does not speak are passed over...
        {{"fr-FR", "fr", "de-DE"}, Language::German},
        {{"pt-BR", "ru"}, Language::Russian},
        // ... and where none is left, English.
        {{"fr-FR", "ja"}, Language::English},
        {{}, Language::English},
        // The C locale names no language: the texts stay as they are.
        {{"C"}, Language::Untranslated},
        {{"POSIX"}, Language::Untranslated},
        {{"C.UTF-8"}, Language::Untranslated},
        {{"sr@latin", "de_DE.UTF-8"}, Language::German},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(nameOf(languageFor(c.uiLanguages)), nameOf(c.expected))
            << c.uiLanguages.join(QLatin1Char(' ')).toStdString();
}

TEST(Environment, UserLanguageFollowsTheLocale)
{
    const char *expected = std::getenv("ORVALEN_EXPECTED_LANGUAGE");
    if (!expected)
        GTEST_SKIP() << "run by ctest with a locale environment";
    EXPECT_STREQ(nameOf(userLanguage()), expected);
}

std::string translated(const char *context, const char *source)
{
    return QCoreApplication::translate(context, source).toStdString();
}

// The program's texts and Qt's own (its dialogs' buttons) in one language.
TEST(UseLanguage, LoadsTheProgramsAndQtsTranslations)
{
    const struct {
        Language language;
        const char *about;
        const char *cancel;
    } cases[] = {
        {Language::English, "About...", "Cancel"},
        {Language::German, "Über das Programm...", "Abbrechen"},
        {Language::Russian, "О программе...", "Отмена"},
        {Language::Untranslated, "О программе...", "Cancel"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(nameOf(c.language));
        ASSERT_TRUE(useLanguage(c.language));
        EXPECT_EQ(translated("orvalen::TfrmAbout", "О программе..."), c.about);
        EXPECT_EQ(translated("QPlatformTheme", "Cancel"), c.cancel);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
