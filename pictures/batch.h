#pragma once

// The pictures of one window, decoded side by side on Qt's thread pool while
// the window builds its other controls: building a window is mostly
// decoding its photographs.

#include "pictures/picture.h"

#include <QFuture>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

class QThreadPool;

namespace pictures {

// One box's picture: its file, and its sizes in device pixels.
struct Request {
    QString path;  // empty for a box without a picture
    QSize drawnAt; // the whole box, which the decoder's scale must cover
    QSize shownAt; // what the picture fills inside the box when it shows; empty for a hidden box
};

class Batch {
public:
    // Starts decoding every request. The first batch after startEarly()
    // takes over what that call decoded for the same file at the same sizes,
    // and lets the rest go; any later batch decodes afresh.
    explicit Batch(const std::vector<Request>& requests);

    struct Result {
        PictureRef picture; // null for a request without a file, or on failure
        QString error;      // why a file could not be decoded
    };
    // The picture of requests[index]; waits for it.
    Result take(std::size_t index);

    // Starts decoding pictures before the application object exists, so that
    // they decode while the platform starts up, on one thread to leave the
    // other core to that start-up. Only those that need no image plugin: the
    // rest wait for the window's own batch.
    static void startEarly(const std::vector<Request>& requests);

private:
    struct Decoding {
        Request request;
        QFuture<Result> future;
    };
    // Decodes `file`, or the request's file read on the pool's thread.
    static Decoding start(const Request& request, std::optional<PictureFile> file, QThreadPool* pool);
    static std::vector<Decoding>& early();

    std::vector<Decoding> decoding_;
};

} // namespace pictures
