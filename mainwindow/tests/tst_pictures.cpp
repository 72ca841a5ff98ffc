// The button pictures follow the palette: rendered on a light and on a dark
// button face, each picture is measured for the contrast of its ink against
// the face, enabled and disabled. Pictures drawn ahead on another thread,
// and the program's icon partly drawn at build time, are pixel for pixel
// what is drawn from their SVG on the spot.

#include "pictures.h"
#include "programicon.h"
#include "tfrmmain.h"
#include "windowtesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include <memory>

using namespace orvalen;

namespace {

QPalette darkPalette()
{
    QPalette dark;
    const QColor face(0x35, 0x35, 0x35);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        dark.setColor(role, face);
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, QColor(0xee, 0xee, 0xee));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    return dark;
}

struct Measure {
    double strongest = 1.0; // the contrast of the inkiest pixel against the face
    QColor ink;             // that pixel, over the face
    double saturation = 0;  // the most saturated pixel that stands out
};

// The picture as drawn on the face, pixel by pixel.
Measure measure(const QIcon &icon, const QSize &size, QIcon::Mode mode, const QColor &face)
{
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(face);
    {
        QPainter painter(&drawn);
        icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode);
    }
    Measure result;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            const double contrast = contrastRatio(pixel, face);
            if (contrast > result.strongest)
                result.strongest = contrast, result.ink = pixel;
            if (contrast > 1.5)
                result.saturation = std::max(result.saturation, double(pixel.hsvSaturationF()));
        }
    }
    return result;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesStandOutOnEveryFace_data();
    void picturesStandOutOnEveryFace();
    void arrowBlueMeetsItsContrast_data();
    void arrowBlueMeetsItsContrast();
    void picturesDrawnAheadAreThoseDrawnOnTheSpot_data();
    void picturesDrawnAheadAreThoseDrawnOnTheSpot();
    void programIconIsItsSvgAtEverySize_data();
    void programIconIsItsSvgAtEverySize();
};

void TestPictures::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
}

void TestPictures::picturesStandOutOnEveryFace_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("kind"); // "glyph", "arrow" or "coloured"
    struct Row {
        const char *button, *kind;
    };
    const Row rows[] = {
        {"btnMatAZero", "glyph"},      {"btnMatAIdentity", "glyph"}, {"btnMatATranspose", "glyph"},
        {"btnMatBTranspose", "glyph"}, {"btnAddAB", "glyph"},        {"btnSubAB", "glyph"},
        {"btnMulAB", "glyph"},         {"btnMatAInverse", "glyph"},  {"btnMatBInverse", "glyph"},
        {"btnSwapAB", "arrow"},        {"btnCopyAtoB", "arrow"},     {"btnCopyBtoA", "arrow"},
        {"btnCopyResultToA", "arrow"}, {"btnMatAOpen", "coloured"},  {"btnMatASave", "coloured"},
    };
    for (bool dark : {false, true})
        for (const Row &row : rows)
            QTest::addRow("%s on a %s face", row.button, dark ? "dark" : "light")
                << QString::fromLatin1(row.button) << dark << QString::fromLatin1(row.kind);
}

void TestPictures::picturesStandOutOnEveryFace()
{
    QFETCH(QString, button);
    QFETCH(bool, dark);
    QFETCH(QString, kind);

    TfrmMain window;
    if (dark)
        window.setPalette(darkPalette()); // as a dark desktop theme would
    QVERIFY(showActive(&window));
    auto *control = window.findChild<QAbstractButton *>(button);
    QVERIFY(control);
    const QColor face = control->palette().color(QPalette::Button);
    const QColor text = control->palette().color(QPalette::ButtonText);
    const Measure on = measure(control->icon(), control->iconSize(), QIcon::Normal, face);
    const Measure off = measure(control->icon(), control->iconSize(), QIcon::Disabled, face);

    if (kind == QLatin1String("glyph")) {
        // In the button-text colour, so as clear as the button's own text.
        QVERIFY2(contrastRatio(on.ink, text) < 1.25, qPrintable(on.ink.name() + " is not " + text.name()));
        QVERIFY2(on.strongest >= 4.5, qPrintable(QString::number(on.strongest)));
    } else if (kind == QLatin1String("arrow")) {
        QVERIFY2(on.strongest >= 3.0, qPrintable(QString::number(on.strongest)));
        QVERIFY2(on.saturation > 0.4, "the arrows are blue");
    } else {
        QVERIFY2(on.strongest >= 3.0, qPrintable(QString::number(on.strongest)));
    }
    // Disabled: still there, but clearly weaker and without colour.
    QVERIFY2(off.strongest > 1.2, qPrintable(QString::number(off.strongest)));
    QVERIFY2(off.strongest < on.strongest * 0.75,
             qPrintable(QStringLiteral("%1 enabled, %2 disabled").arg(on.strongest).arg(off.strongest)));
    QVERIFY2(off.saturation < 0.2, qPrintable(QString::number(off.saturation)));
}

void TestPictures::arrowBlueMeetsItsContrast_data()
{
    QTest::addColumn<QColor>("face");
    QTest::newRow("Fusion's light face") << QColor(0xef, 0xef, 0xef);
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("mid grey") << QColor(0x80, 0x80, 0x80);
    QTest::newRow("dark face") << QColor(0x35, 0x35, 0x35);
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("dark blue face") << QColor(0x1a, 0x23, 0x40);
}

void TestPictures::arrowBlueMeetsItsContrast()
{
    QFETCH(QColor, face);
    const QColor blue = arrowBlueFor(face);
    QVERIFY2(contrastRatio(blue, face) >= 4.5, qPrintable(blue.name() + " on " + face.name()));
    QVERIFY(blue.hslHueF() > 0.55 && blue.hslHueF() < 0.70);
}

void TestPictures::picturesDrawnAheadAreThoseDrawnOnTheSpot_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("enabled");
    for (const QString &name : QDir(QStringLiteral(":/pictures")).entryList()) {
        for (bool enabled : {true, false}) {
            // The tool buttons' size, and the push buttons' wide one.
            for (const QSize size : {QSize(16, 16), QSize(32, 16)})
                QTest::addRow("%s at %dx%d%s", qPrintable(name), size.width(), size.height(),
                              enabled ? "" : ", disabled")
                    << ":/pictures/" + name << size << enabled;
        }
    }
}

void TestPictures::picturesDrawnAheadAreThoseDrawnOnTheSpot()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, enabled);
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    QPixmapCache::clear();
    // Drawn on the drawing thread, as the window's buttons get theirs ...
    QPushButton button;
    button.setEnabled(enabled);
    button.setIconSize(size);
    showPicture(&button, path);
    const QImage ahead = button.icon().pixmap(size, mode).toImage();
    QPixmapCache::clear();
    // ... and here, as a repaint after the start gets it.
    const QImage onTheSpot = paletteIcon(path, button.palette()).pixmap(size, mode).toImage();
    QVERIFY(!onTheSpot.isNull());
    QCOMPARE(ahead, onTheSpot);
}

void TestPictures::programIconIsItsSvgAtEverySize_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("pixelRatio");
    QTest::addColumn<int>("mode");
    // The window manager's sizes come from the build; the rest from the SVG.
    for (int side : {16, 32, 64, 128})
        QTest::addRow("%d pixels", side) << side << 1.0 << int(QIcon::Normal);
    QTest::newRow("48 pixels") << 48 << 1.0 << int(QIcon::Normal);
    QTest::newRow("64 on a doubled screen") << 64 << 2.0 << int(QIcon::Normal);
    QTest::newRow("1.5 times 32") << 32 << 1.5 << int(QIcon::Normal);
    QTest::newRow("32 disabled") << 32 << 1.0 << int(QIcon::Disabled);
}

void TestPictures::programIconIsItsSvgAtEverySize()
{
    QFETCH(int, side);
    QFETCH(double, pixelRatio);
    QFETCH(int, mode);
    const QSize size(side, side);
    const auto drawn = [&](const QIcon &icon) {
        // As the window system gets it: unpremultiplied.
        return icon.pixmap(size, pixelRatio, QIcon::Mode(mode)).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage svg = drawn(QIcon(QStringLiteral(":/orvalen.svg")));
    QVERIFY(!svg.isNull());
    QCOMPARE(drawn(programIcon()), svg);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
