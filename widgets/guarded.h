#pragma once

#include <exception>
#include <stdexcept>
#include <utility>

// Reports an exception that ended a handler: a stop box with the exception's
// message, a full stop added unless it already ends in a mark that sorts at or
// before ".".
void showException(const std::exception& error);

// Runs a handler; if it throws, its remaining steps are skipped, the failure is
// shown, and the program goes on. No exception reaches Qt's event dispatch.
template <typename Handler>
void guarded(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        showException(error);
    } catch (...) {
        showException(std::runtime_error("Unknown error"));
    }
}

// Wraps a handler for binding to a signal or callback, so that every call runs
// guarded.
template <typename Handler>
auto guard(Handler handler)
{
    return [handler = std::move(handler)](auto&&... arguments) {
        guarded([&] { handler(std::forward<decltype(arguments)>(arguments)...); });
    };
}
