#include "translatedtext.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace orvalen {

QString translated(const UserText &text)
{
    const QString words = text.translated ? QCoreApplication::translate("orvalen", text.source.c_str())
                                          : QString::fromStdString(text.source);
    if (text.parts.empty())
        return words;
    // Filled in once, as below the windows, so that a part holding "%1"
    // (a file's name) stays as it is.
    std::vector<std::string> parts;
    for (const UserText &part : text.parts)
        parts.push_back(translated(part).toStdString());
    return QString::fromStdString(fillIn(words.toStdString(), parts));
}

QString translatedError(const std::exception &error)
{
    if (const auto *userError = dynamic_cast<const UserError *>(&error))
        return translated(userError->text());
    return QString::fromUtf8(error.what());
}

} // namespace orvalen
