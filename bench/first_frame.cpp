// Launches a program on the current X display and reports how long it took
// until its first top-level window was mapped and drawn into (the X DAMAGE
// extension's first report: Qt's windows have no X background, so that is the
// program's own first paint), its resident memory at that moment, and its
// resident memory once settled: SETTLE_MS (2000 by default) after the start,
// left idle, so that work put off until after the first frame is counted too;
// then ends it. Usage: first_frame PROGRAM [ARGUMENTS...]
// Prints "<milliseconds> <resident kB at the first frame> <settled kB>".

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Windows that cannot be watched (input-only ones) and windows gone before
// they are watched raise X errors; they are no frames, so they are ignored.
int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

long residentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_frame PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_frame: no X display\n");
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_frame: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    std::set<Window> mapped;
    double milliseconds = -1;
    long resident = -1;
    while (milliseconds < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            // Watched from its creation, so that no drawing is missed.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify) {
            mapped.insert(event.xmap.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
            if (mapped.count(damage.drawable) != 0) {
                milliseconds
                    = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                resident = residentKilobytes(child);
            }
        }
    }
    const char *settleText = std::getenv("SETTLE_MS");
    const auto settle = std::chrono::milliseconds(settleText ? std::strtol(settleText, nullptr, 10) : 2000);
    std::this_thread::sleep_until(start + settle);
    const long settled = residentKilobytes(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::printf("%.1f %ld %ld\n", milliseconds, resident, settled);
    XCloseDisplay(display);
    return 0;
}
