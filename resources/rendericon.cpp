// Draws an SVG picture into a square image of the given size: the build makes
// the icon theme's pixel sizes from the one scalable icon with it, and the
// window's icon. An OUT ending in .rgba gets the pixels as drawn, premultiplied
// R, G, B, A bytes row after row, which the program reads without a decoder.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fputs("usage: rendericon SVG SIZE OUT.png|OUT.rgba\n", stderr);
        return 2;
    }
    // No window is shown; the build machine may have no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const int size = std::atoi(argv[2]);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || size <= 0) {
        std::fprintf(stderr, "rendericon: cannot draw %s at size %s\n", argv[1], argv[2]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    const QString out = QString::fromLocal8Bit(argv[3]);
    bool written = false;
    if (out.endsWith(QLatin1String(".rgba"))) {
        const QImage bytes = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        QFile file(out);
        written = file.open(QIODevice::WriteOnly)
            && file.write(reinterpret_cast<const char *>(bytes.constBits()), bytes.sizeInBytes())
                == bytes.sizeInBytes();
    } else {
        written = image.save(out, "PNG");
    }
    if (!written) {
        std::fprintf(stderr, "rendericon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
