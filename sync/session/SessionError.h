#pragma once

#include <QString>

namespace Vesk::Orvel::Synchronizer {

// Thrown by value by the session control operations when a call does not fit the session.
class SessionError
{
public:
    explicit SessionError(const QString& reason) : m_reason(reason) {}
    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
};

} // namespace Vesk::Orvel::Synchronizer
