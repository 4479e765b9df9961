/*
 * Four small numbers plus an inherited poll rate, all taken by fill() from one JSON object.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/PollRateDesc.h"

namespace Vesk::Orvel::Zir {

class KestraDaliMgrAttributes : public XAttributes<KestraDaliMgrAttributes>, public PollRateDesc
{
public:
    void fill(const QJsonObject& object) override;

    quint8 get_class() const { return m_class; }
    quint8 get_module() const { return m_module; }
    quint8 get_channel() const { return m_channel; }
    quint8 get_interface() const { return m_interface; }

private:
    // Each of these four holds 0 to 255; zero is also the value before fill() runs.
    quint8 m_class = 0;
    quint8 m_module = 0;
    quint8 m_channel = 0;
    quint8 m_interface = 0;
};

} // namespace Vesk::Orvel::Zir
