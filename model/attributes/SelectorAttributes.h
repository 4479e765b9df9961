/*
 * Combines the generic and icon descriptions with a list of modes and an optional confirmable
 * flag. The flag sits behind a shared pointer, so it has three states: absent, false and true.
 */
#pragma once

#include <QSharedDataPointer>
#include <QVector>

#include "model/ZirJson.h"
#include "model/attributes/Attributes.h"
#include "model/attributes/GenericDesc.h"
#include "model/attributes/IconDesc.h"
#include "model/attributes/ModeParams.h"

namespace Vesk::Orvel::Zir {

class SelectorAttributes : public XAttributes<SelectorAttributes>, public GenericDesc, public IconDesc
{
public:
    void fill(const QJsonObject& object) override;

    const QVector<QSharedDataPointer<ModeParams>>& get_modes() const { return m_modes; }
    const QSharedDataPointer<QValueShell<bool>>& get_confirmable() const { return m_confirmable; }
    // Check this before dereferencing get_confirmable(): a null pointer means no flag, which
    // differs from a flag holding false.
    bool has_confirmable() const { return m_confirmable.constData() != nullptr; }

private:
    QVector<QSharedDataPointer<ModeParams>> m_modes;
    QSharedDataPointer<QValueShell<bool>> m_confirmable;
};

} // namespace Vesk::Orvel::Zir
