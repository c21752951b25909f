/*
 * A watching thread sleeps on a condition variable until the destructor sets the flag or the limit
 * passes, and in the second case it aborts the whole process.
 */
#include "tests/support/deadline.h"

#include <cstdio>
#include <cstdlib>

// The thread uses the mutex, the condition and the flag at once, so watch_ has to stay the last
// member declared.
Deadline::Deadline(std::chrono::milliseconds limit, std::string what)
    : watch_([this, limit, what = std::move(what)] {
          std::unique_lock lock(mutex_);
          if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
              std::fprintf(stderr, "%s did not end within %lld ms\n", what.c_str(),
                           static_cast<long long>(limit.count()));
              std::abort();
          }
      })
{
}

Deadline::~Deadline()
{
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    ended_.notify_one();
    watch_.join();
}
