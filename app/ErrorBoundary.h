#pragma once

#include <QString>

#include <exception>
#include <type_traits>
#include <utility>

namespace Vesk::Orvel {

// The one place where an exception stops: every slot, timer callback, loader job, factory maker
// and QML-invokable that runs code which can throw runs it inside a boundary, so nothing escapes
// into the event loop. The thrown types stay as they are: our record error (deliberately not a
// std::exception), std::exception and its kin, and anything else.

// What a caught exception says: the record error's message, what() of a std::exception, or an
// empty text for anything else.
QString exceptionText(std::exception_ptr error);

// The house line of a failure: "<what> failed: <text>", or "<what> failed" when the exception
// says nothing, logged as critical.
void logFailure(const QString& what, const QString& text);

// Runs work inside the boundary; a throw is logged with what was running and the caller goes on.
// Returns whether the work finished.
template<typename Work>
bool runGuarded(const QString& what, Work&& work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        logFailure(what, exceptionText(std::current_exception()));
        return false;
    }
}

// The same with a line of the caller's own, for the places whose log lines are part of what they
// report: onFailure receives the exception's text (empty when it says nothing). Never chosen for
// a text as the first argument, which a temporary QString would otherwise prefer.
template<typename Work, typename OnFailure, typename = std::enable_if_t<!std::is_convertible_v<Work, QString>>>
bool runGuarded(Work&& work, OnFailure&& onFailure)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        std::forward<OnFailure>(onFailure)(exceptionText(std::current_exception()));
        return false;
    }
}

} // namespace Vesk::Orvel
