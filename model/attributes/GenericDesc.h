#pragma once

#include <QSet>
#include <QSharedDataPointer>
#include <QString>
#include <QVector>

#include "model/ZirEnums.h"
#include "model/ZirJson.h"
#include "model/attributes/GenericSurface.h"

class QJsonObject;

namespace Vesk::Orvel::Zir {

class GenericDesc
{
public:
    void fillDesc(const QJsonObject& object);

    // Unset when absent or not a defined key, so the enginery falls back to the Generics family.
    const QSharedDataPointer<QValueShell<DuvovodazType::Enum>>& get_duvovodazType() const { return m_duvovodazType; }
    bool has_duvovodazType() const { return m_duvovodazType.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<bool>>& get_hideLabel() const { return m_hideLabel; }
    bool has_hideLabel() const { return m_hideLabel.constData() != nullptr; }
    const QVector<QSharedDataPointer<GenericSurface>>& get_surfaces() const { return m_surfaces; }

    // One-character texts of the surfaces' signatures.
    QSet<QString> surfaceTags() const;

protected:
    QSharedDataPointer<QValueShell<DuvovodazType::Enum>> m_duvovodazType;
    QSharedDataPointer<QValueShell<bool>> m_hideLabel;
    QVector<QSharedDataPointer<GenericSurface>> m_surfaces;
};

} // namespace Vesk::Orvel::Zir
