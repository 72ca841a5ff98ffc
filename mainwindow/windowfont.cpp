/*
 * Builds the window's font afresh on each call around a family name looked up once. An empty name
 * stands for failure, whether the file is missing, can't be loaded or names no family, and leads
 * to the system's family.
 */
#include "windowfont.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace orvalen {
namespace {

QString tahomaFamily()
{
    static const QString family = [] {
        const QString path = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
        if (!QFile::exists(path))
            return QString();
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

} // namespace

QFont windowFont()
{
    QFont font;
    const QString family = tahomaFamily();
    if (family.isEmpty()) {
        font.setStyleHint(QFont::SansSerif);
        font.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    } else {
        font.setFamily(family);
    }
    // Pixels, not points, keep the text in step with the fixed pixel layout.
    font.setPixelSize(11);
    return font;
}

} // namespace orvalen
