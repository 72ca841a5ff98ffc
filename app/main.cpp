// The program's entry: the command line, the application, the main window
// with the files given, the hidden About box, the event loop.

#include "startcommandline.h"
#include "tfrmabout.h"
#include "tfrmmain.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts with a long message when no display can be opened; say plainly
// what is needed instead.
bool displayAvailable()
{
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char *value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = orvalen::answerInformationRequest(argc, argv))
        return *answered;
    if (!displayAvailable()) {
        std::fputs("orvalen needs a graphical display; run it on a desktop, or under xvfb-run.\n", stderr);
        return 1;
    }

    QApplication application(argc, argv);
    const std::optional<QStringList> files = orvalen::startFiles(QApplication::arguments());
    if (!files)
        return 1;
    // The title that captions the message boxes. The display name stays
    // unset: Qt would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/orvalen.svg")));

    orvalen::TfrmMain frmMain;
    // A child of the main window: no minimise button of its own, and it
    // stays with the window it blocks.
    orvalen::TfrmAbout frmAbout(&frmMain);
    frmMain.setAboutBox(&frmAbout);
    frmMain.openStartFiles(*files);
    frmMain.show();
    return application.exec();
}
