/*
 * Collects the names that inotify reports as opened. The constructor puts one watch for opens on a
 * non-blocking descriptor, and each openedFiles call drains what has queued since the last one, so
 * a second call returns only newer opens.
 */
#include "tests/support/open_watch.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <system_error>

#include <sys/inotify.h>
#include <unistd.h>

OpenWatch::OpenWatch(const std::string& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (fd_ < 0 || ::inotify_add_watch(fd_, path.c_str(), IN_OPEN) < 0)
        throw std::system_error(errno, std::generic_category(), "no watch on " + path);
}

OpenWatch::~OpenWatch()
{
    ::close(fd_);
}

std::vector<std::string> OpenWatch::openedFiles() const
{
    std::vector<std::string> names;
    alignas(inotify_event) char events[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    // With nothing queued the non-blocking read returns -1 at once, which ends the loop instead of
    // waiting.
    for (ssize_t length; (length = ::read(fd_, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < length;) {
            inotify_event event{};
            std::memcpy(&event, events + at, sizeof event);
            if ((event.mask & IN_ISDIR) == 0)
                names.emplace_back(event.len > 0 ? events + at + sizeof event : "");
            // Events vary in length: `len` counts the name with its padding zeros.
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
    return names;
}
