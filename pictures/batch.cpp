/*
 * Decodes a window's pictures on worker threads and gives each back by its request's index.
 * startEarly, run before the application exists, starts the plugin-free decodes on a private
 * one-thread pool and keeps them in a process-wide list. The next Batch empties that list, reuses
 * each decode whose path and both sizes match a request, and starts the rest on the global pool.
 */
#include "pictures/batch.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace pictures {

std::vector<Batch::Decoding>& Batch::early()
{
    static std::vector<Decoding> decoding;
    return decoding;
}

Batch::Decoding Batch::start(const Request& request, std::optional<PictureFile> file, QThreadPool* pool)
{
    Decoding d{request, {}};
    // A request without a file keeps a default future, which take turns into an empty Result.
    if (request.path.isEmpty())
        return d;
    // Read there unless read already, and stretched there too, so the
    // window's first paint only copies it.
    d.future = QtConcurrent::run(pool, [request, file = std::move(file)]() mutable {
        if (!file)
            file.emplace(request.path);
        Result result;
        result.picture = file->decode(request.drawnAt, request.shownAt, &result.error);
        return result;
    });
    return d;
}

void Batch::startEarly(const std::vector<Request>& requests)
{
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    std::vector<Decoding>& pending = early();
    // A second call drops what an earlier call started.
    pending.clear();
    for (const Request& request : requests) {
        if (request.path.isEmpty())
            continue;
        // The file is opened here to ask about plugins, then moved into the task so it is not
        // opened again.
        PictureFile file(request.path);
        if (file.decodesWithoutPlugins())
            pending.push_back(start(request, std::move(file), &pool));
    }
}

Batch::Batch(const std::vector<Request>& requests)
{
    // Exchanging empties the list, so only the first batch can take over early decodes.
    std::vector<Decoding> started = std::exchange(early(), {});
    for (const Request& request : requests) {
        const auto same = std::find_if(started.begin(), started.end(), [&request](const Decoding& d) {
            return d.request.path == request.path && d.request.drawnAt == request.drawnAt
                && d.request.shownAt == request.shownAt;
        });
        // Each match is erased, so two identical requests take one early decode and start one
        // fresh.
        if (same != started.end()) {
            decoding_.push_back(std::move(*same));
            started.erase(same);
        } else {
            decoding_.push_back(start(request, std::nullopt, QThreadPool::globalInstance()));
        }
    }
}

Batch::Result Batch::take(std::size_t index)
{
    QFuture<Result>& future = decoding_[index].future;
    // result() blocks until the decode finishes.
    return future.isValid() ? future.result() : Result{};
}

} // namespace pictures
