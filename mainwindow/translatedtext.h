#pragma once
// The user's words for the texts that come from below the windows, which
// hand them over untranslated.

#include "usertext.h"

#include <QString>

#include <exception>

namespace orvalen {

// The source text translated into the user's language, its parts (each
// translated too, unless shown as it is) filled in.
QString translated(const UserText &text);

// An error's text as the error report shows it: translated where the error
// carries a user text, its what() otherwise.
QString translatedError(const std::exception &error);

} // namespace orvalen
