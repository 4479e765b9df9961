/*
 * Holds a devEui kept as text, not as a number; empty until fillDesc runs.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>


class QJsonObject;

namespace Vesk::Orvel::Zir {

class Eui64Desc
{
public:
    void fillDesc(const QJsonObject& object);

    const QString& get_devEui() const { return m_devEui; }

protected:
    QString m_devEui;
};

} // namespace Vesk::Orvel::Zir
