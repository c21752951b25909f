#pragma once

#include "base/file_access.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The machine's file system with chosen calls made to fail or fall short, or
// preceded by a change to the files, as another program might make between two
// calls. Reads may come from several threads at once: calls are counted across
// all of them, in the order they reach it.
class FaultyFileAccess final : public FileAccess {
public:
    enum class Operation { Open, Size, Allocate, Read, Create, Write, Flush, Rename, Close };
    enum class Fault {
        Fail,  // the call reports failure
        Short, // a read or write moves only part of what was asked
        Stop,  // a read finds the end of the file, a write moves nothing
    };

    struct Injection {
        Operation operation;
        Fault fault;
        int nth = 1; // the call, counted from 1, that goes wrong; 0 for every call
    };

    FaultyFileAccess() = default;
    explicit FaultyFileAccess(std::vector<Injection> injections) : injections_(std::move(injections)) {}

    // Makes later calls go wrong too.
    void add(Injection injection)
    {
        const std::scoped_lock lock(mutex_);
        injections_.push_back(injection);
    }
    // Lets every call through again and counts afresh.
    void reset()
    {
        const std::scoped_lock lock(mutex_);
        injections_.clear();
        calls_.clear();
    }

    // Runs `action` just before the nth call of `operation` (counted from 1; 0 for
    // every call) reaches the file system.
    void before(Operation operation, int nth, std::function<void()> action)
    {
        const std::scoped_lock lock(mutex_);
        actions_.push_back({operation, nth, std::move(action)});
    }

    // Reports this size for every file instead of its real one.
    std::optional<std::uint64_t> fakeSize;
    // How a load may split its reads: by one reader unless a test asks for more,
    // so that the nth read is the same call each time.
    ReadSplit split{1, 1};

    int calls(Operation operation) const;
    int openHandles() const { return static_cast<int>(open_.size()); }

    std::optional<Handle> openForReading(const std::string& path) override;
    std::optional<std::uint64_t> sizeOf(Handle handle) override;
    // Any fault leaves the buffer unmade, as when there is not the memory for it.
    FileBuffer newBuffer(std::size_t size) override;
    std::int64_t readAt(Handle handle, std::uint8_t* into, std::size_t count, std::uint64_t offset) override;
    ReadSplit readSplit() const override { return split; }
    std::optional<Replacement> createReplacement(const std::string& target) override;
    std::int64_t write(Handle handle, const std::uint8_t* from, std::size_t count) override;
    bool flush(Handle handle) override;
    bool rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) override;
    bool close(Handle handle) override;

private:
    struct Action {
        Operation operation;
        int nth;
        std::function<void()> run;
    };

    // Counts the call, runs the actions due before it and says which fault, if
    // any, hits it.
    std::optional<Fault> next(Operation operation);
    // What a read or write hit by a fault returns without moving bytes, if it
    // does not move fewer of them instead.
    std::optional<std::int64_t> transferFault(Operation operation, std::size_t& count);

    FileAccess& real_ = systemFiles();
    mutable std::mutex mutex_; // over the counts, the injections and the actions
    std::vector<Injection> injections_;
    std::vector<Action> actions_;
    std::map<Operation, int> calls_;
    std::set<Handle> open_;
};
