#pragma once
// The button pictures, drawn for the palette of their button: the glyphs
// (0, E, Aᵀ, A+B, ...) in the button-text colour, the arrows in a blue that
// stands out from the button face, light or dark, and each picture paler
// and greyer on a disabled button. Drawn from the SVG once per look and size.

#include <QColor>
#include <QIcon>
#include <QString>

class QAbstractButton;
class QPalette;

namespace orvalen {

// Gives button the picture in path, drawn for the button's palette and
// drawn again whenever that palette changes (a dark theme, say). Drawing
// starts at once, on another core, at the button's icon size: set it first.
void showPicture(QAbstractButton *button, const QString &path);

// The picture in the resource path (":/pictures/zero.svg") for palette.
QIcon paletteIcon(const QString &path, const QPalette &palette);

// The blue of the arrows on a button face of this colour: at least 4.5:1
// against it.
QColor arrowBlueFor(const QColor &face);

// The contrast ratio of two colours as WCAG defines it, 1 to 21.
double contrastRatio(const QColor &first, const QColor &second);

} // namespace orvalen
