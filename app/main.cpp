// The program's entry: the command line, the application, the main window
// with the files given, the event loop.

#include "displayguard.h"
#include "fontwarmup.h"
#include "language.h"
#include "programicon.h"
#include "startcommandline.h"
#include "tfrmmain.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    // --help and --version answer before any display is looked for.
    if (const std::optional<int> answered = orvalen::answerInformationRequest(argc, argv))
        return *answered;
    if (orvalen::noDisplayNamed()) {
        std::fputs((orvalen::displayFailureSentence({}) + "\n").c_str(), stderr);
        return 1;
    }

    orvalen::FontWarmUp fonts;
    // Where no window can be opened, one plain sentence instead of an abort.
    auto guard = std::make_unique<orvalen::DisplayGuard>();
    QApplication application(argc, argv);
    guard.reset();
    fonts.finish();
    // Russian and the C locale read the program's own texts; English and
    // German their translations, with Qt's own for its dialogs.
    orvalen::useLanguage(orvalen::userLanguage());
    // Qt has taken its own options (-platform, -display ...) out of argv by
    // now; what is left are the bytes of the command line.
    const std::optional<std::vector<std::string>> files = orvalen::startFiles(argc, argv);
    if (!files)
        return 1;
    // The title that captions the message boxes. The display name stays
    // unset: Qt would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    QApplication::setWindowIcon(orvalen::programIcon());

    orvalen::TfrmMain frmMain;
    frmMain.openStartFiles(*files);
    frmMain.show();
    return application.exec();
}
