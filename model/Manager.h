/*
 * A manager is linked up to its server by id, not by pointer; the id is 0 until one is set.
 */
#pragma once

#include "model/Entity.h"

namespace Vesk::Orvel::Zir {

class Manager : public HardwareTemplate<Manager, EntityType::Manager, ManagerType>
{
public:
    void fill(const QJsonObject& object) override;
    Attributes* makeAttributes() const override;

    int get_serverID() const { return m_serverID; }
    void set_serverID(int id) { m_serverID = id; }

private:
    int m_serverID = 0;
};

} // namespace Vesk::Orvel::Zir
