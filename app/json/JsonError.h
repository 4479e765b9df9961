#pragma once

#include <QString>

namespace Vesk::Orvel {

// Thrown by value by the record bases that refuse to read or write. Deliberately not derived
// from std::exception: whoever catches it catches it by name or with catch (...).
class JsonError
{
public:
    explicit JsonError(const QString& message) : m_message(message) {}

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace Vesk::Orvel
