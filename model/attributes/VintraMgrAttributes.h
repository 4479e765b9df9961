/*
 * Adds an 8-bit slave number, 0 to 255 and 0 by default, to the IP and poll rate descriptions it
 * inherits.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/IPDesc.h"
#include "model/attributes/PollRateDesc.h"

namespace Vesk::Orvel::Zir {

class VintraMgrAttributes : public XAttributes<VintraMgrAttributes>, public IPDesc, public PollRateDesc
{
public:
    void fill(const QJsonObject& object) override;

    quint8 get_slave() const { return m_slave; }

private:
    quint8 m_slave = 0;
};

} // namespace Vesk::Orvel::Zir
