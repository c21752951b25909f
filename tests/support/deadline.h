#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Ends the test program with a message when the scope it guards has not ended
// within `limit`, so that a call that hangs fails the test instead of holding
// up the suite until its own timeout.
class Deadline {
public:
    Deadline(std::chrono::milliseconds limit, std::string what);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watch_;
};
