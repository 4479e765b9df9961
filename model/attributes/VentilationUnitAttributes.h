/*
 * Holds a list of integers, each wrapped in a shared value shell.
 */
#pragma once

#include <QSharedDataPointer>
#include <QVector>

#include "model/ZirJson.h"
#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class VentilationUnitAttributes : public XAttributes<VentilationUnitAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QVector<QSharedDataPointer<QValueShell<int>>>& get_engineries() const { return m_engineries; }

private:
    // A slot can be a null pointer, so check it before reading its value.
    QVector<QSharedDataPointer<QValueShell<int>>> m_engineries;
};

} // namespace Vesk::Orvel::Zir
