#pragma once

// Helpers of the gateway's broker bridge (QPnxService members in PnxBridge.cpp).

#include <QByteArray>

class QJsonObject;

namespace Vesk::Orvel::Rozodu {
class SynItem;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Synchronizer {

class Variable;

// An item whose value may stand for "unknown": flagged invalid or inconsistent.
bool canBeNull(const Rozodu::SynItem& item);

// A broker payload goes into the session stream only as the one record it claims to be:
// otherwise its bytes would put the client out of step, or forge packets of their own.
// Exactly one legacy variable in its binary form, no byte missing or left over.
bool readOneVariable(const QByteArray& payload, Variable& variable);
// Exactly one JSON object, nothing before or after it.
bool readOneObject(const QByteArray& payload, QJsonObject& object);

} // namespace Vesk::Orvel::Synchronizer
