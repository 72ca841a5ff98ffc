#include "programicon.h"

#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <optional>

namespace orvalen {
namespace {

// Showing a window hands the window manager the icon at these sizes: Qt asks
// a scalable icon for them, so the build draws them beforehand.
constexpr int predrawnSides[] = {16, 32, 64, 128};

bool isPredrawn(const QSize &size)
{
    if (size.width() != size.height())
        return false;
    for (const int side : predrawnSides)
        if (side == size.width())
            return true;
    return false;
}

// The build's drawing at side x side pixels, shared by every copy of the
// icon (the application's, each window's).
QPixmap predrawn(int side)
{
    const QString path = QStringLiteral(":/icons/orvalen-%1.rgba").arg(side);
    QPixmap drawn;
    if (QPixmapCache::find(path, &drawn))
        return drawn;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() != qsizetype(side) * side * 4)
        return {};
    // The same premultiplied pixels as the SVG drawn here, in the format
    // Qt draws an SVG icon into.
    const QImage image = QImage(reinterpret_cast<const uchar *>(bytes.constData()), side, side, side * 4,
                                QImage::Format_RGBA8888_Premultiplied)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    drawn = QPixmap::fromImage(image);
    QPixmapCache::insert(path, drawn);
    return drawn;
}

class ProgramIconEngine final : public QIconEngine {
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode == QIcon::Normal && isPredrawn(size)) {
            const QPixmap drawn = predrawn(size.width());
            if (!drawn.isNull())
                return drawn;
        }
        return scalable().pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        scalable().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // A square picture fills a square exactly.
        return size.width() == size.height() ? size : scalable().actualSize(size, mode, state);
    }

    QIconEngine *clone() const override { return new ProgramIconEngine; }
    QString key() const override { return QStringLiteral("orvalen-program-icon"); }

private:
    // The SVG through Qt's own icon engine, loaded only when needed.
    QIcon &scalable()
    {
        if (!svg)
            svg = QIcon(QStringLiteral(":/orvalen.svg"));
        return *svg;
    }

    std::optional<QIcon> svg;
};

} // namespace

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}

} // namespace orvalen
