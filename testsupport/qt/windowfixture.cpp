/*
 * Gives a test a fresh main window with recorded messages and scripted file choices; closeWindow
 * must run before the fixture dies, since the message sink captures this.
 */
#include "windowfixture.h"

#include "windowtesting.h"

namespace orvalen {

bool WindowFixture::openWindow()
{
    messages.clear();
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
    setMessageSink({});
}

} // namespace orvalen
