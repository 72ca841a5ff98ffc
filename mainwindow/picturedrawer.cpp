#include "picturedrawer.h"

#include "helpercore.h"

#include <QCoreApplication>
#include <QHash>

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace orvalen::picturedrawer {
namespace {

struct Job {
    std::function<QImage()> draw;
    std::promise<QImage> done;

    void run()
    {
        try {
            done.set_value(draw());
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    }
};

// One thread for all the pictures, kept until the application goes: the
// fonts it has loaded for the first pictures serve the next ones.
class Drawer {
public:
    ~Drawer() { stop(); }

    void drawAhead(const QString &key, std::function<QImage()> draw)
    {
        {
            const std::lock_guard lock(mutex);
            if (asked.contains(key))
                return;
            if (!thread.joinable()) {
                try {
                    thread = std::thread([this] { drawWhileAsked(); });
                    moveOffCallersCore(thread);
                } catch (const std::system_error &) {
                    return; // no thread to be had: the picture is drawn when painted
                }
            }
            if (!endsWithTheApplication) {
                qAddPostRoutine([] { drawer().stop(); });
                endsWithTheApplication = true;
            }
            auto job = std::make_unique<Job>(Job{std::move(draw), {}});
            asked.insert(key, job->done.get_future().share());
            waiting.push_back(std::move(job));
        }
        wake.notify_one();
    }

    std::optional<QImage> take(const QString &key)
    {
        std::shared_future<QImage> done;
        {
            const std::lock_guard lock(mutex);
            const auto found = asked.find(key);
            if (found == asked.end())
                return std::nullopt;
            done = *found;
            asked.erase(found);
        }
        try {
            return done.get();
        } catch (...) {
            return std::nullopt;
        }
    }

    // As the application object goes, while fonts and screens are still
    // there: pictures not started are dropped, the one being drawn is
    // finished, and the thread ends.
    void stop()
    {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
            waiting.clear();
            asked.clear();
            endsWithTheApplication = false;
        }
        wake.notify_all();
        if (thread.joinable())
            thread.join();
        const std::lock_guard lock(mutex);
        stopping = false;
    }

    static Drawer &drawer()
    {
        static Drawer instance;
        return instance;
    }

private:
    void drawWhileAsked()
    {
        for (;;) {
            std::unique_ptr<Job> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !waiting.empty(); });
                if (stopping)
                    return;
                job = std::move(waiting.front());
                waiting.pop_front();
            }
            job->run();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::unique_ptr<Job>> waiting;         // asked for, not started
    QHash<QString, std::shared_future<QImage>> asked; // not taken yet
    std::thread thread;
    bool stopping = false;
    bool endsWithTheApplication = false;
};

} // namespace

void drawAhead(const QString &key, std::function<QImage()> draw)
{
    Drawer::drawer().drawAhead(key, std::move(draw));
}

std::optional<QImage> take(const QString &key)
{
    return Drawer::drawer().take(key);
}

} // namespace orvalen::picturedrawer
