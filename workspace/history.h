#pragma once
// Undo and Redo for the workspace: the states it was in before and after
// each change, kept for the run only and for at most MaxSteps changes.

#include "tmatrix.h"

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace orvalen {

// Everything a change can touch: the three matrices, their stores outside
// the in-use area included, and the determinant texts.
struct WorkspaceState {
    TMatrix A;
    TMatrix B;
    TMatrix C;
    std::array<std::string, 3> determinantTexts;

    // By value: a zero that only changed its sign is no change to undo.
    friend bool operator==(const WorkspaceState &, const WorkspaceState &) = default;
};

class History {
public:
    // The changes Undo can take back, oldest dropped first: some 1.3 kB a
    // state, so the history never holds more than a few megabytes.
    static constexpr std::size_t MaxSteps = 1000;

    // A change took the workspace away from before; what could be redone
    // is gone.
    void changed(WorkspaceState before);

    bool canUndo() const { return !undoStates.empty(); }
    bool canRedo() const { return !redoStates.empty(); }
    // The state to go back to, with current kept for Redo; only when
    // canUndo().
    WorkspaceState undo(WorkspaceState current);
    // The state Undo left, with current kept for Undo; only when canRedo().
    WorkspaceState redo(WorkspaceState current);

    void clear();

private:
    // Undo and Redo only move states between the two, so together they
    // never hold more than MaxSteps.
    std::deque<WorkspaceState> undoStates;
    std::vector<WorkspaceState> redoStates;
};

} // namespace orvalen
