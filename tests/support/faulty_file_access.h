#pragma once

#include "base/file_access.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The machine's file system with chosen calls made to fail or fall short, or
// preceded by a change to the files, as another program might make between two
// calls.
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
    void add(Injection injection) { injections_.push_back(injection); }
    // Lets every call through again and counts afresh.
    void reset()
    {
        injections_.clear();
        calls_.clear();
    }

    // Runs `action` just before the nth call of `operation` (counted from 1; 0 for
    // every call) reaches the file system.
    void before(Operation operation, int nth, std::function<void()> action)
    {
        actions_.push_back({operation, nth, std::move(action)});
    }

    // Reports this size for every file instead of its real one.
    std::optional<std::uint64_t> fakeSize;

    int calls(Operation operation) const;
    int openHandles() const { return static_cast<int>(open_.size()); }

    std::optional<Handle> openForReading(const std::string& path) override;
    std::optional<std::uint64_t> sizeOf(Handle handle) override;
    // Any fault leaves the buffer unmade, as when there is not the memory for it.
    std::unique_ptr<std::uint8_t[]> newBuffer(std::size_t size) override;
    std::int64_t read(Handle handle, std::uint8_t* into, std::size_t count) override;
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
    std::vector<Injection> injections_;
    std::vector<Action> actions_;
    std::map<Operation, int> calls_;
    std::set<Handle> open_;
};
