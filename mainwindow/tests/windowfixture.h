#pragma once
// The calculator's real main window brought up for a test: its file dialogs
// answered by a script and its messages kept instead of shown. Test classes
// take it as a second base and open and close it around every test.

#include "errorreport.h"
#include "matrixgrid.h"
#include "scriptedfiles.h"
#include "tfrmmain.h"
#include "windowcontrol.h"
#include "windowtesting.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orvalen {

class WindowFixture {
public:
    // Every control Tab reaches, by object name, in the order it reaches
    // them: panel A, panel B, the result panel, then the buttons between.
    static const QStringList &tabOrder();

protected:
    // A new window, shown and active, with fresh scripted files and no
    // messages yet; false when the platform never made it active.
    [[nodiscard]] bool openWindow();
    void closeWindow();

    template <typename Widget = QWidget>
    Widget *control(const QString &name) const
    {
        return window->findChild<Widget *>(name);
    }
    template <typename Widget = QWidget>
    Widget *control(const char *name) const
    {
        return control<Widget>(QString::fromLatin1(name));
    }
    template <typename Widget = QWidget>
    Widget *control(Control which) const
    {
        return control<Widget>(objectNameOf(which));
    }
    MatrixGrid *grid(const char *name) const { return control<MatrixGrid>(name); }
    MatrixGrid *grid(Control which) const { return control<MatrixGrid>(which); }

    std::unique_ptr<TfrmMain> window;
    ScriptedFiles files;
    std::vector<ShownMessage> messages;

private:
    std::unique_ptr<ModalWatchdog> watchdog;
};

} // namespace orvalen
