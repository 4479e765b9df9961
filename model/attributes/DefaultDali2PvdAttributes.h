/*
 * Combines the inherited DALI binding with an optional instance number.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/ZirJson.h"
#include "model/attributes/Attributes.h"
#include "model/attributes/DaliBindDesc.h"

namespace Vesk::Orvel::Zir {

class DefaultDali2PvdAttributes : public XAttributes<DefaultDali2PvdAttributes>, public DaliBindDesc
{
public:
    void fill(const QJsonObject& object) override;

    // Boxed so that an absent instance differs from instance 0; the pointer is null when unset, so
    // check has_instance first.
    const QSharedDataPointer<QValueShell<quint8>>& get_instance() const { return m_instance; }
    bool has_instance() const { return m_instance.constData() != nullptr; }

private:
    QSharedDataPointer<QValueShell<quint8>> m_instance;
};

} // namespace Vesk::Orvel::Zir
