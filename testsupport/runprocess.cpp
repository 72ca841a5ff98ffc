/*
 * Spawns a child with its three standard streams on pipes and plays the other end of them in one
 * poll loop. Output and errors are gathered until both streams end, while the input is written as
 * the pipe accepts it. Only then is the child waited for, so its exit status is read after the
 * last byte of output.
 */
#include "runprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

extern char **environ;

namespace orvalen {
namespace {

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe()
    {
        int ends[2];
        // Close-on-exec keeps the pipe ends out of the child, apart from the copies dup2 makes on
        // 0, 1 and 2.
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        read = ends[0];
        write = ends[1];
    }
};

void check(int result, const char *what)
{
    if (result != 0)
        throw std::runtime_error(what);
}

} // namespace

ProcessResult runProcess(const std::string &program, const std::vector<std::string> &arguments,
                         const std::string &folder, const std::string &input, const std::string &outputFile)
{
    // A child that exits without reading its input must not kill the test.
    signal(SIGPIPE, SIG_IGN);

    Pipe in, out, err;
    posix_spawn_file_actions_t actions;
    check(posix_spawn_file_actions_init(&actions), "file actions");
    check(posix_spawn_file_actions_adddup2(&actions, in.read, 0), "dup2 stdin");
    // Without O_CREAT the output file must already exist; result.output then stays empty.
    if (outputFile.empty())
        check(posix_spawn_file_actions_adddup2(&actions, out.write, 1), "dup2 stdout");
    else
        check(posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY, 0), "open stdout");
    check(posix_spawn_file_actions_adddup2(&actions, err.write, 2), "dup2 stderr");
    // File actions run in the order added, so a relative outputFile is opened from the caller's
    // folder, before this change of folder.
    check(posix_spawn_file_actions_addchdir_np(&actions, folder.c_str()), "chdir");

    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends: while it held a write end itself, read would never report
    // the end of the output.
    close(in.read);
    close(out.write);
    close(err.write);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);

    // Feed and drain at the same time, so that neither side waits for the other.
    ProcessResult result;
    std::size_t fed = 0;
    // With nothing to feed, closing at once gives the child end of input; poll skips the entry
    // because its descriptor is -1.
    if (input.empty()) {
        close(in.write);
        in.write = -1;
    }
    std::array<pollfd, 3> fds{{{out.read, POLLIN, 0}, {err.read, POLLIN, 0}, {in.write, POLLOUT, 0}}};
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("poll failed");
        }
        for (int stream = 0; stream < 2; ++stream) {
            // Any event counts, not just POLLIN: a hang-up also leads to read, which returns what
            // is left and finally 0.
            if (fds[stream].fd < 0 || fds[stream].revents == 0)
                continue;
            std::array<char, 4096> block;
            const ssize_t count = read(fds[stream].fd, block.data(), block.size());
            if (count <= 0) {
                close(fds[stream].fd);
                fds[stream].fd = -1;
            } else {
                (stream == 0 ? result.output : result.errors).append(block.data(), static_cast<std::size_t>(count));
            }
        }
        if (fds[2].fd >= 0 && fds[2].revents != 0) {
            const ssize_t count
                = (fds[2].revents & POLLOUT) ? write(fds[2].fd, input.data() + fed, input.size() - fed) : -1;
            if (count > 0)
                fed += static_cast<std::size_t>(count);
            // Closing after the last byte tells the child its input is complete; a failed write,
            // as when the child has stopped reading, ends the feeding too.
            if (count <= 0 || fed == input.size()) {
                close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
    }
    // Still open when the child closed both outputs before taking all its input.
    if (fds[2].fd >= 0)
        close(fds[2].fd);

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // An exit code of 3 gives 3; death by a signal gives -1.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace orvalen
