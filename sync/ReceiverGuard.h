#pragma once

#include "app/json/JsonError.h"
#include "sync/Value.h"

#include <QDebug>

#include <exception>

namespace Vesk::Orvel::Synchronizer {

// Each receiver of an incoming value or item runs in its own guard: what it throws is logged
// and the stream goes on.
template<typename F>
void guardedReceive(F&& receive)
{
    try {
        receive();
    } catch (const Value::TypeError& error) {
        qCritical().noquote() << "NAVO3: receiver failed:" << error.text;
    } catch (const JsonError& error) {
        qCritical().noquote() << "NAVO3: receiver failed:" << error.message();
    } catch (const std::exception& error) {
        qCritical().noquote() << "NAVO3: receiver failed:" << error.what();
    } catch (...) {
        qCritical().noquote() << "NAVO3: receiver failed";
    }
}

} // namespace Vesk::Orvel::Synchronizer
