#pragma once

#include <QObject>
#include <QSharedPointer>

namespace Vesk::Orvel::Rozodu {
class Scan;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::Entities {

class ManagerObject;

// Follows the bus of one DALI manager for the views and the scan store; the hardware family
// completes it. Held by the live registry only, without QObject parent.
class DaliMediator : public QObject
{
    Q_OBJECT
public:
    DaliMediator(const QSharedPointer<ManagerObject>& manager, bool requestNow, Rozodu::Scan* scan);
    ~DaliMediator() override;

    const QSharedPointer<ManagerObject>& manager() const { return m_manager; }
    Rozodu::Scan* scan() const { return m_scan; }

private:
    QSharedPointer<ManagerObject> m_manager;
    Rozodu::Scan* m_scan;
};

} // namespace Vesk::Orvel::Logic::Entities
