#pragma once

#include <QMap>
#include <QObject>
#include <QSharedPointer>

#include "packets/dali/BusBinder.h"

namespace Vesk::Orvel::Rozodu {
class JIPacketWriter;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::Entities {

// The simulated DALI-2 device header shared by the DALI-2 devices at one binding of one
// manager. It keeps the header map of its manager by reference; the map belongs to the
// simulated registry and outlives the header.
class JointDali2Header : public QObject
{
    Q_OBJECT
public:
    using Headers = QMap<Rozodu::BusBinder, QSharedPointer<JointDali2Header>>;

    JointDali2Header(Rozodu::JIPacketWriter* writer, Headers& headers);
    ~JointDali2Header() override;

    Rozodu::JIPacketWriter* writer() const { return m_writer; }
    const Headers& headers() const { return m_headers; }

private:
    Rozodu::JIPacketWriter* m_writer;
    Headers& m_headers;
};

} // namespace Vesk::Orvel::Logic::Entities
