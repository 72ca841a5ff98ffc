#pragma once
// Answers the file dialogs without showing them: the next file to open or
// save, or nothing for a cancelled dialog.

#include "filechooser.h"

#include <QString>

#include <optional>

namespace orvalen {

class ScriptedFiles : public FileChooser {
public:
    std::optional<QString> nextOpen;
    std::optional<QString> nextSave;
    std::optional<QString> chooseFileToOpen() override { return nextOpen; }
    std::optional<QString> chooseFileToSave() override { return nextSave; }
};

} // namespace orvalen
