#include "picturedrawer.h"

#include <QCoreApplication>
#include <QHash>

#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <system_error>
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

struct Drawer {
    std::mutex mutex;
    std::deque<std::unique_ptr<Job>> waiting;         // asked for, not started
    QHash<QString, std::shared_future<QImage>> asked; // not taken yet
    std::future<void> thread;
    bool drawing = false;
    bool endsWithTheApplication = false;
};

Drawer &drawer()
{
    static Drawer instance;
    return instance;
}

void drawWhileAsked()
{
    Drawer &d = drawer();
    for (;;) {
        std::unique_ptr<Job> job;
        {
            const std::lock_guard lock(d.mutex);
            if (d.waiting.empty()) {
                d.drawing = false;
                return;
            }
            job = std::move(d.waiting.front());
            d.waiting.pop_front();
        }
        job->run();
    }
}

// Called as the application object goes, while fonts and screens are still
// there: pictures not started are dropped, the one being drawn is finished.
void endWithTheApplication()
{
    Drawer &d = drawer();
    std::future<void> thread;
    {
        const std::lock_guard lock(d.mutex);
        d.waiting.clear();
        d.asked.clear();
        d.endsWithTheApplication = false;
        thread = std::move(d.thread);
    }
    if (thread.valid())
        thread.wait();
}

} // namespace

void drawAhead(const QString &key, std::function<QImage()> draw)
{
    Drawer &d = drawer();
    std::future<void> finished;
    {
        const std::lock_guard lock(d.mutex);
        if (d.asked.contains(key))
            return;
        if (!d.drawing) {
            // A thread that ran out of pictures has returned or is about to.
            finished = std::move(d.thread);
            try {
                d.thread = std::async(std::launch::async, drawWhileAsked);
            } catch (const std::system_error &) {
                return; // no thread to be had: the picture is drawn when painted
            }
            d.drawing = true;
        }
        auto job = std::make_unique<Job>(Job{std::move(draw), {}});
        d.asked.insert(key, job->done.get_future().share());
        d.waiting.push_back(std::move(job));
        if (!d.endsWithTheApplication) {
            qAddPostRoutine(endWithTheApplication);
            d.endsWithTheApplication = true;
        }
    }
}

std::optional<QImage> take(const QString &key)
{
    Drawer &d = drawer();
    std::shared_future<QImage> done;
    {
        const std::lock_guard lock(d.mutex);
        const auto found = d.asked.find(key);
        if (found == d.asked.end())
            return std::nullopt;
        done = *found;
        d.asked.erase(found);
    }
    try {
        return done.get();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace orvalen::picturedrawer
