// Draws the calculator window with a small example off screen and saves it
// as a PNG, for the README: screenshot [file], by default docs/screenshot.png.

#include "tfrmmain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include <cstdio>

// The matrices go in through the workspace, but the product and the determinant come from the
// window's own button handlers, so the picture shows results the program computed. Returns 1 when
// the picture cannot be saved.
int main(int argc, char *argv[])
{
    // Qt picks its platform plugin when QApplication is constructed, so this must come first; a
    // platform already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    const QString target = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshot.png");

    orvalen::TfrmMain window;
    orvalen::TMatrix a = orvalen::CreateMatrix(3, 3);
    const float aValues[3][3] = {{2, -1, 0}, {1, 3, 0.5f}, {4, 0, 1}};
    orvalen::TMatrix b = orvalen::CreateMatrix(3, 2);
    const float bValues[3][2] = {{1, 0.1f}, {0, 2}, {-3, 1}};
    // Data counts from 1, the arrays from 0.
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c)
            a.Data(r, c) = aValues[r - 1][c - 1];
        for (int c = 1; c <= 2; ++c)
            b.Data(r, c) = bValues[r - 1][c - 1];
    }
    window.workspace().assign(orvalen::Panel::A, a);
    window.workspace().assign(orvalen::Panel::B, b);
    window.btnMulABClick();
    window.btnMatADeterminantClick();
    window.show();
    QApplication::processEvents();

    // Saving does not create missing folders.
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!window.grab().save(target)) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
