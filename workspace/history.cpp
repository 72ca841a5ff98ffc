/*
 * Keeps two stacks of states, the newest at the back; undo and redo each take one state off their
 * own stack and put the current one on the other.
 */
#include "history.h"

#include <utility>

namespace orvalen {

void History::changed(WorkspaceState before)
{
    undoStates.push_back(std::move(before));
    // The 1001st change drops the oldest state from the front.
    if (undoStates.size() > MaxSteps)
        undoStates.pop_front();
    redoStates.clear();
}

WorkspaceState History::undo(WorkspaceState current)
{
    WorkspaceState previous = std::move(undoStates.back());
    undoStates.pop_back();
    redoStates.push_back(std::move(current));
    return previous;
}

WorkspaceState History::redo(WorkspaceState current)
{
    WorkspaceState next = std::move(redoStates.back());
    redoStates.pop_back();
    undoStates.push_back(std::move(current));
    return next;
}

void History::clear()
{
    undoStates.clear();
    redoStates.clear();
}

} // namespace orvalen
