/*
 * Attributes of a button. The generic and icon descriptions come from base classes, while the on
 * and off parameters and the confirm flag are held here.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/ZirJson.h"
#include "model/attributes/Attributes.h"
#include "model/attributes/GenericDesc.h"
#include "model/attributes/IconDesc.h"
#include "model/attributes/ValueParams.h"

namespace Vesk::Orvel::Zir {

class ButtonAttributes : public XAttributes<ButtonAttributes>, public GenericDesc, public IconDesc
{
public:
    void fill(const QJsonObject& object) override;

    const QSharedDataPointer<ValueParams>& get_on() const { return m_on; }
    // Null means that no record was set; constData tests the pointer without detaching the shared
    // data.
    bool has_on() const { return m_on.constData() != nullptr; }
    const QSharedDataPointer<ValueParams>& get_off() const { return m_off; }
    bool has_off() const { return m_off.constData() != nullptr; }
    // Has three states, unset, false and true, so ask has_confirmable before reading the value.
    const QSharedDataPointer<QValueShell<bool>>& get_confirmable() const { return m_confirmable; }
    bool has_confirmable() const { return m_confirmable.constData() != nullptr; }

private:
    QSharedDataPointer<ValueParams> m_on;
    QSharedDataPointer<ValueParams> m_off;
    QSharedDataPointer<QValueShell<bool>> m_confirmable;
};

} // namespace Vesk::Orvel::Zir
