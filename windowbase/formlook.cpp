/*
 * Picks one font family for the whole process, from the Tahoma file or else from the system's
 * general font, and builds fonts of a given pixel size from it. A form gets such a font together
 * with a background in its own palette's button colour.
 */
#include "formlook.h"

#include <QFile>
#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace orvalen {

namespace {

const char *const tahomaPath = "/usr/share/wine/fonts/tahoma.ttf";

// Registering the file once per process is enough; every later font shares
// the family name it gave.
QString tahomaFamily()
{
    static const QString family = [] {
        if (QFile::exists(QString::fromLatin1(tahomaPath))) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(tahomaPath));
            // A file that exists but cannot be loaded gives the id -1, whose family list is empty,
            // so the system font below covers that case too.
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                return families.first();
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

} // namespace

QFont tahomaFont(int pixelSize)
{
    QFont font(tahomaFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

void applyFormLook(QWidget *form)
{
    form->setFont(tahomaFont(11));
    QPalette buttonFace = form->palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    form->setPalette(buttonFace);
    form->setAutoFillBackground(true);
}

} // namespace orvalen
