#pragma once

#include "app/ErrorBoundary.h"
#include "sync/SyncLog.h"
#include "sync/variables/Value.h"

#include <QDebug>
#include <QString>

#include <utility>

namespace Vesk::Orvel::Synchronizer {

// Each receiver of an incoming value or item runs in its own guard: what it throws is logged
// and the stream goes on. A value read as a type it does not have is the receivers' own kind of
// failure; everything else is the shared boundary's.
template<typename F>
void guardedReceive(F&& receive)
{
    runGuarded(QStringLiteral("NAVO3: receiver"), [&] {
        try {
            std::forward<F>(receive)();
        } catch (const Value::TypeError& error) {
            // A plain type mismatch has an empty text; its line keeps the colon all the same.
            qCCritical(lcSync).noquote() << "NAVO3: receiver failed:" << error.text;
        }
    });
}

} // namespace Vesk::Orvel::Synchronizer
