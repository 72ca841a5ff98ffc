#include "pictures.h"

#include "picturedrawer.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace orvalen {
namespace {

// The colours the SVG files are drawn in, replaced by the palette's.
const QByteArray glyphColour = "#1a1a1a";
const QByteArray arrowFill = "#1f4fd1";
const QByteArray arrowEdge = "#0b2a80";

double channel(double value)
{
    value /= 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

QByteArray svgOf(const QString &path)
{
    static QHash<QString, QByteArray> loaded;
    auto found = loaded.find(path);
    if (found == loaded.end()) {
        QFile file(path);
        found = loaded.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return *found;
}

QByteArray hex(const QColor &colour)
{
    return colour.name(QColor::HexRgb).toLatin1();
}

// The colours one picture is drawn in, for one mode of its button.
struct Inks {
    QColor glyph;
    QColor arrow;
    QColor edge;
    bool faded = false; // a coloured picture (folder, disk) drawn pale and grey
};

class PictureEngine final : public QIconEngine {
public:
    PictureEngine(QByteArray svg, Inks normal, Inks disabled)
        : svg(std::move(svg)), normal(std::move(normal)), disabled(std::move(disabled))
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, render(rect.size() * scale, mode));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override { return render(size, mode); }

    QIconEngine *clone() const override { return new PictureEngine(svg, normal, disabled); }
    QString key() const override { return QStringLiteral("orvalen-picture"); }

    // Starts drawing the picture for size and mode on another core, for a
    // paint that is yet to come.
    void drawAhead(const QSize &size, QIcon::Mode mode)
    {
        if (drawn.contains(cacheKey(size, mode)))
            return;
        const Drawing drawing = drawingFor(size, mode);
        QPixmap unused;
        if (QPixmapCache::find(drawing.sharedKey, &unused))
            return;
        picturedrawer::drawAhead(drawing.sharedKey, [coloured = drawing.coloured, size, faded = drawing.faded] {
            return drawnPicture(coloured, size, faded);
        });
    }

private:
    struct Drawing {
        QString sharedKey; // the same picture for every engine that has it
        QByteArray coloured;
        bool faded;
    };

    static QString cacheKey(const QSize &size, QIcon::Mode mode)
    {
        return QStringLiteral("%1x%2/%3").arg(size.width()).arg(size.height()).arg(mode == QIcon::Disabled);
    }

    Drawing drawingFor(const QSize &size, QIcon::Mode mode) const
    {
        const Inks &inks = mode == QIcon::Disabled ? disabled : normal;
        QByteArray coloured = svg;
        coloured.replace(glyphColour, hex(inks.glyph));
        coloured.replace(arrowFill, hex(inks.arrow));
        coloured.replace(arrowEdge, hex(inks.edge));
        // Both operands' buttons show the same pictures (open, save, zero,
        // identity ...): each is drawn once.
        QString sharedKey
            = QStringLiteral("orvalen-picture/%1x%2/%3/").arg(size.width()).arg(size.height()).arg(inks.faded)
            + QString::fromUtf8(coloured);
        return {std::move(sharedKey), std::move(coloured), inks.faded};
    }

    QPixmap render(const QSize &size, QIcon::Mode mode)
    {
        const QString key = cacheKey(size, mode);
        if (const auto cached = drawn.find(key); cached != drawn.end())
            return *cached;
        const Drawing drawing = drawingFor(size, mode);
        QPixmap picture;
        if (!QPixmapCache::find(drawing.sharedKey, &picture)) {
            std::optional<QImage> ahead = picturedrawer::take(drawing.sharedKey);
            picture
                = QPixmap::fromImage(ahead ? std::move(*ahead) : drawnPicture(drawing.coloured, size, drawing.faded));
            QPixmapCache::insert(drawing.sharedKey, picture);
        }
        return *drawn.insert(key, picture);
    }

    // Touches nothing of the GUI thread's: it may run on another.
    static QImage drawnPicture(const QByteArray &coloured, const QSize &size, bool faded)
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            QSvgRenderer(coloured).render(&painter);
        }
        if (faded) {
            for (int y = 0; y < image.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = line[x];
                    const int grey = qGray(pixel);
                    const int alpha = qAlpha(pixel) / 2;
                    // Premultiplied: each channel at most alpha.
                    const int value = grey * alpha / 255;
                    line[x] = qRgba(value, value, value, alpha);
                }
            }
        }
        return image;
    }

    QByteArray svg;
    Inks normal;
    Inks disabled;
    QHash<QString, QPixmap> drawn;
};

QColor mixed(const QColor &first, const QColor &second, double share)
{
    return QColor::fromRgbF(static_cast<float>(first.redF() * share + second.redF() * (1 - share)),
                            static_cast<float>(first.greenF() * share + second.greenF() * (1 - share)),
                            static_cast<float>(first.blueF() * share + second.blueF() * (1 - share)));
}

PictureEngine *pictureEngine(const QString &path, const QPalette &palette)
{
    const QColor face = palette.color(QPalette::Active, QPalette::Button);
    const QColor blue = arrowBlueFor(face);
    const bool lightFace = contrastRatio(blue.darker(170), face) > contrastRatio(blue.lighter(140), face);
    const QColor disabledInk = palette.color(QPalette::Disabled, QPalette::ButtonText);
    // A disabled picture: the palette's disabled text, and never as strong
    // as the enabled one.
    const QColor faint = mixed(disabledInk, face, 0.75);
    const Inks normal{palette.color(QPalette::Active, QPalette::ButtonText), blue,
                      lightFace ? blue.darker(170) : blue.lighter(140)};
    const QByteArray svg = svgOf(path);
    // The folder and the disk keep their own colours; off, they are greyed.
    const bool recoloured = svg.contains(glyphColour) || svg.contains(arrowFill);
    const Inks disabled{faint, faint, faint, !recoloured};
    return new PictureEngine(svg, normal, disabled);
}

// Draws a button's picture again when the button's palette changes; Qt
// tells each widget once its own palette has been updated.
class PictureKeeper final : public QObject {
public:
    PictureKeeper(QAbstractButton *button, QString path) : QObject(button), button(button), path(std::move(path))
    {
        button->installEventFilter(this);
    }

    void draw()
    {
        PictureEngine *engine = pictureEngine(path, button->palette());
        // Drawn on another core while the rest of the window is built; the
        // button's first paint takes it from there.
        engine->drawAhead(button->iconSize() * button->devicePixelRatio(),
                          button->isEnabled() ? QIcon::Normal : QIcon::Disabled);
        button->setIcon(QIcon(engine));
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            draw();
        return false;
    }

private:
    QAbstractButton *button;
    QString path;
};

} // namespace

void showPicture(QAbstractButton *button, const QString &path)
{
    (new PictureKeeper(button, path))->draw();
}

double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor arrowBlueFor(const QColor &face)
{
    // The arrows' own blue where it stands out; otherwise the same hue made
    // darker on a light face or lighter on a dark one until it does.
    const bool lightFace = luminance(face) > 0.18;
    QColor blue = QColor::fromHslF(0.62f, 0.75f, lightFace ? 0.45f : 0.62f);
    for (int step = 0; step < 40 && contrastRatio(blue, face) < 4.5; ++step)
        blue = QColor::fromHslF(0.62f, 0.75f, std::clamp(blue.lightnessF() + (lightFace ? -0.02f : 0.02f), 0.0f, 1.0f));
    return blue;
}

QIcon paletteIcon(const QString &path, const QPalette &palette)
{
    return QIcon(pictureEngine(path, palette));
}

} // namespace orvalen
