#pragma once
// The clipboard's text for a paste, with a bound on its size. A paste can
// use only a few kilobytes, but the clipboard may hold anything: on X11 the
// size is asked of the program that owns the clipboard, and a transfer
// stops as soon as it passes the bound, so that a huge clipboard is refused
// without being read whole. Elsewhere, and where the window owns the
// clipboard itself, Qt reads the text.

#include <QString>

#include <cstddef>

namespace orvalen {

struct ClipboardText {
    QString text;
    bool tooLarge = false; // more than the bound: text is empty
};

// The clipboard's text, or tooLarge when it holds more than limit bytes.
ClipboardText clipboardText(std::size_t limit);

} // namespace orvalen
