/*
 * Brings up a real main window for a test and takes it down again. Opening routes messages into a
 * list and resets the scripted file answers, then builds the window and points it at those
 * answers, so a test can run commands and inspect what was reported. Closing undoes this in the
 * opposite order. The expected Tab sequence is kept here as object names.
 */
#include "windowfixture.h"

#include "windowtesting.h"

namespace orvalen {

const QStringList &WindowFixture::tabOrder()
{
    using enum Control;
    // Built on the first call and shared afterwards, so the returned reference stays valid between
    // tests.
    static const QStringList order = [] {
        QStringList names;
        for (Control which : {grdMatA,
                              editMatArows,
                              editMatAcols,
                              udMatACols,
                              udMatArows,
                              editMatADeterminant,
                              btnMatADeterminant,
                              editMatBrows,
                              udMatBrows,
                              editMatBcols,
                              udMatBcols,
                              grdMatB,
                              editMatBDeterminant,
                              btnMatBDeterminant,
                              grdMatC,
                              editMatCrows,
                              editMatCcols,
                              editMatCDeterminant,
                              btnMatCDeterminant,
                              btnAddAB,
                              btnSubAB,
                              btnMulAB,
                              btnMatAInverse,
                              btnMatBInverse,
                              btnMoreCommands,
                              btnSwapAB,
                              btnCopyAtoB,
                              btnCopyBtoA,
                              btnCopyResultToA,
                              btnCopyResultToB})
            names << QString::fromLatin1(objectNameOf(which));
        return names;
    }();
    return order;
}

bool WindowFixture::openWindow()
{
    messages.clear();
    // Set before the window is built, so messages sent during its construction are kept too.
    setMessageSink([this](const ShownMessage &message) { messages.push_back(message); });
    files = ScriptedFiles();
    watchdog = std::make_unique<ModalWatchdog>();
    window = std::make_unique<TfrmMain>();
    window->setFileChooser(&files);
    return showActive(window.get());
}

void WindowFixture::closeWindow()
{
    window.reset();
    watchdog.reset();
    // The sink captures this fixture, so it must be gone before the fixture is.
    setMessageSink({});
}

} // namespace orvalen
