#pragma once
// Below the windows every text is a UTF-8 std::string; the widgets show it
// as a QString.

#include <QString>

#include <string>

namespace orvalen {

inline QString qtText(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace orvalen
