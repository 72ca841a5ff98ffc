#pragma once
// What the workspace asks of whatever shows it: the window in the program,
// a recording fake in the tests.

#include "panel.h"
#include "usertext.h"

#include <optional>
#include <string>

namespace orvalen {

class WorkspaceView {
public:
    virtual ~WorkspaceView() = default;

    // Draws the panel's matrix and recomputes which commands are available.
    virtual void refreshPanel(Panel panel) = 0;
    // Takes the cells the user typed into an operand's grid into its matrix.
    virtual void commitPanel(Operand operand) = 0;
    // The panel's determinant text has changed.
    virtual void showDeterminant(Panel panel) = 0;
    // A plain message with a single OK button, in the user's language.
    virtual void showMessage(const UserText &text) = 0;
    // The file to read or write, or nothing when the user cancelled.
    virtual std::optional<std::string> chooseFileToOpen() = 0;
    virtual std::optional<std::string> chooseFileToSave() = 0;
};

} // namespace orvalen
