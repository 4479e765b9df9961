/*
 * Keeps one string, oid, in an attributes record; the clone inherited from XAttributes copies it
 * along.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class AnimeoRemoteAttributes : public XAttributes<AnimeoRemoteAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_oid() const { return m_oid; }

private:
    QString m_oid;
};

} // namespace Vesk::Orvel::Zir
