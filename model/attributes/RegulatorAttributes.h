/*
 * Describes a regulator by its limits, step, base, precision and confirm setting, added to the
 * generic and icon parts. Each of these six values is optional by itself and has a has_ method
 * that tells whether its pointer is set.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/ZirJson.h"
#include "model/attributes/Attributes.h"
#include "model/attributes/GenericDesc.h"
#include "model/attributes/IconDesc.h"

namespace Vesk::Orvel::Zir {

class RegulatorAttributes : public XAttributes<RegulatorAttributes>, public GenericDesc, public IconDesc
{
public:
    void fill(const QJsonObject& object) override;

    const QSharedDataPointer<QValueShell<double>>& get_min() const { return m_min; }
    bool has_min() const { return m_min.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<double>>& get_max() const { return m_max; }
    bool has_max() const { return m_max.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<double>>& get_step() const { return m_step; }
    bool has_step() const { return m_step.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<double>>& get_base() const { return m_base; }
    bool has_base() const { return m_base.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<quint8>>& get_precision() const { return m_precision; }
    bool has_precision() const { return m_precision.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<bool>>& get_confirmable() const { return m_confirmable; }
    bool has_confirmable() const { return m_confirmable.constData() != nullptr; }

private:
    // Boxed so that a limit of 0.0 differs from no limit. A minimum can be present without a
    // maximum, so test each one on its own before dereferencing it.
    QSharedDataPointer<QValueShell<double>> m_min;
    QSharedDataPointer<QValueShell<double>> m_max;
    QSharedDataPointer<QValueShell<double>> m_step;
    QSharedDataPointer<QValueShell<double>> m_base;
    // Holds 0 to 255 when present; a precision of 0 still makes has_precision() true.
    QSharedDataPointer<QValueShell<quint8>> m_precision;
    QSharedDataPointer<QValueShell<bool>> m_confirmable;
};

} // namespace Vesk::Orvel::Zir
