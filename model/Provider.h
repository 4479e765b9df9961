/*
 * A provider stores its manager as a bare id, 0 until set; reaching the record takes a lookup such
 * as Linker::findManagerIndex.
 */
#pragma once

#include "model/Entity.h"

namespace Vesk::Orvel::Zir {

class Provider : public HardwareTemplate<Provider, EntityType::Provider, ProviderType>
{
public:
    void fill(const QJsonObject& object) override;
    Attributes* makeAttributes() const override;

    int get_managerID() const { return m_managerID; }
    void set_managerID(int id) { m_managerID = id; }

private:
    int m_managerID = 0;
};

} // namespace Vesk::Orvel::Zir
