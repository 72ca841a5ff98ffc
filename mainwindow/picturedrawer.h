#pragma once
// Button pictures drawn ahead on another core while the window is still
// being built, so that its first frame need not wait for them: one thread
// draws them in the order asked, and the GUI thread takes each when it first
// paints it. The thread ends before the application object goes.

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace orvalen::picturedrawer {

// Starts drawing the picture named key (with draw, which must touch nothing
// that belongs to the GUI thread) unless it is being drawn already.
void drawAhead(const QString &key, std::function<QImage()> draw);

// The picture drawn ahead under key, once it is drawn; nothing if none was
// asked for. Each picture is taken once.
std::optional<QImage> take(const QString &key);

} // namespace orvalen::picturedrawer
