#pragma once

#include <QtGlobal>

#include <exception>

namespace Vesk::Orvel::Rozodu::Detail {

// Items come straight from a dispatcher: whatever goes wrong with one is logged and stays with
// that item.
template<typename F>
void guarded(const char* what, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        qCritical("%s failed: %s", what, e.what());
    } catch (...) {
        qCritical("%s failed", what);
    }
}

} // namespace Vesk::Orvel::Rozodu::Detail
