// The program's entry: the application, the main window, the hidden About
// box, the event loop.

#include "displayguard.h"
#include "tfrmabout.h"
#include "tfrmmain.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    if (orvalen::noDisplayNamed()) {
        std::fputs((orvalen::displayFailureSentence({}) + "\n").c_str(), stderr);
        return 1;
    }

    // Where no window can be opened, one plain sentence instead of an abort.
    auto guard = std::make_unique<orvalen::DisplayGuard>();
    QApplication application(argc, argv);
    guard.reset();
    // The title that captions the message boxes. The display name stays
    // unset: Qt would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/orvalen.svg")));

    orvalen::TfrmMain frmMain;
    // A child of the main window: no minimise button of its own, and it
    // stays with the window it blocks.
    orvalen::TfrmAbout frmAbout(&frmMain);
    frmMain.setAboutBox(&frmAbout);
    frmMain.show();
    return application.exec();
}
