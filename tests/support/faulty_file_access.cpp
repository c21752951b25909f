/*
 * Puts a layer that counts calls and injects faults in front of the real file system. A counted
 * call goes through next, which runs the actions due and picks a fault. A call that is to fail
 * returns without reaching the real files, except for close, which releases the handle regardless.
 * Reads and writes go through transferFault, which can also shrink the request. Handles are noted
 * when opened or created and dropped on close, so a test can look for leaks.
 */
#include "tests/support/faulty_file_access.h"

int FaultyFileAccess::calls(Operation operation) const
{
    const std::scoped_lock lock(mutex_);
    const auto found = calls_.find(operation);
    // An operation not called so far has no entry and counts as 0.
    return found == calls_.end() ? 0 : found->second;
}

std::optional<FaultyFileAccess::Fault> FaultyFileAccess::next(Operation operation)
{
    // The actions run under the lock too, so that a change to the file comes
    // before the call it is meant for whichever reader makes it.
    const std::scoped_lock lock(mutex_);
    // The count goes up before the comparisons, so the first call is number 1 and an nth of 0 is
    // free to mean every call.
    const int call = ++calls_[operation];
    // The mutex is held and is not recursive, so an action must not call back into this object's
    // locking methods, such as calls or add.
    for (const auto& action : actions_)
        if (action.operation == operation && (action.nth == 0 || action.nth == call))
            action.run();
    // The first match in the order added decides, even when a later injection fits the same call.
    for (const auto& injection : injections_)
        if (injection.operation == operation && (injection.nth == 0 || injection.nth == call))
            return injection.fault;
    return std::nullopt;
}

std::optional<FileAccess::Handle> FaultyFileAccess::openForReading(const std::string& path)
{
    if (next(Operation::Open))
        return std::nullopt;
    const auto handle = real_.openForReading(path);
    if (handle)
        open_.insert(*handle);
    return handle;
}

std::optional<std::uint64_t> FaultyFileAccess::sizeOf(Handle handle)
{
    if (next(Operation::Size))
        return std::nullopt;
    // Asked after the fault, so an injected failure wins over a fake size.
    if (fakeSize)
        return fakeSize;
    return real_.sizeOf(handle);
}

FileBuffer FaultyFileAccess::newBuffer(std::size_t size)
{
    if (next(Operation::Allocate))
        return nullptr;
    return real_.newBuffer(size);
}

std::optional<std::int64_t> FaultyFileAccess::transferFault(Operation operation, std::size_t& count)
{
    const auto fault = next(operation);
    if (fault == Fault::Fail)
        return -1;
    if (fault == Fault::Stop)
        return 0;
    // A request for 7 bytes becomes 3. A request for 1 goes through whole, because halving it to 0
    // would look like the end of the file.
    if (fault == Fault::Short && count > 1)
        count /= 2;
    return std::nullopt;
}

std::int64_t FaultyFileAccess::readAt(Handle handle, std::uint8_t* into, std::size_t count, std::uint64_t offset)
{
    if (const auto result = transferFault(Operation::Read, count))
        return *result;
    return real_.readAt(handle, into, count, offset);
}

std::optional<FileAccess::Replacement> FaultyFileAccess::createReplacement(const std::string& target)
{
    if (next(Operation::Create))
        return std::nullopt;
    const auto replacement = real_.createReplacement(target);
    if (replacement)
        open_.insert(replacement->handle);
    return replacement;
}

std::int64_t FaultyFileAccess::write(Handle handle, const std::uint8_t* from, std::size_t count)
{
    if (const auto result = transferFault(Operation::Write, count))
        return *result;
    return real_.write(handle, from, count);
}

bool FaultyFileAccess::flush(Handle handle)
{
    return !next(Operation::Flush) && real_.flush(handle);
}

bool FaultyFileAccess::rename(const std::string& from, const std::string& to)
{
    return !next(Operation::Rename) && real_.rename(from, to);
}

void FaultyFileAccess::remove(const std::string& path)
{
    real_.remove(path);
}

bool FaultyFileAccess::close(Handle handle)
{
    const bool fails = next(Operation::Close).has_value();
    // A failed close still releases the handle, as POSIX close does.
    open_.erase(handle);
    return real_.close(handle) && !fails;
}
