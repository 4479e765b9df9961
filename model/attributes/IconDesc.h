/*
 * Adds a title and an optional icon number to the attribute classes that inherit it.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/ZirJson.h"

class QJsonObject;

namespace Vesk::Orvel::Zir {

class IconDesc
{
public:
    void fillDesc(const QJsonObject& object);

    const QString& get_title() const { return m_title; }
    const QSharedDataPointer<QValueShell<quint32>>& get_icon() const { return m_icon; }
    bool has_icon() const { return m_icon.constData() != nullptr; }

protected:
    QString m_title;
    // Null while no icon is set, so zero stays usable as an icon number.
    QSharedDataPointer<QValueShell<quint32>> m_icon;
};

} // namespace Vesk::Orvel::Zir
