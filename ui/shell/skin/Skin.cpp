/*
 * Answers colour lookups made at run time, by family number or by a textual path. A path goes
 * through Qt's property system, first on the skin and then on the colour group that came back, so
 * a newly declared property is reachable by path without a change here, while the family switch is
 * kept by hand.
 */
#include "ui/shell/skin/Skin.h"

#include <QMetaType>
#include <QStringList>
#include <QtDebug>

#include "ui/shell/ShellLog.h"

namespace Vesk::Orvel::Logic {

namespace {

// The colour group a QVariant holds, or null when it holds anything else.
const ColorsBlock* asColorsBlock(const QVariant& value)
{
    const QMetaObject* meta = QMetaType::metaObjectForType(value.userType());
    if (!meta || !(QMetaType::typeFlags(value.userType()) & QMetaType::IsGadget)
        || !meta->inherits(&ColorsBlock::staticMetaObject))
        return nullptr;
    // Points into the QVariant's own storage, so the result is valid only while that QVariant
    // lives; getValueByPath() keeps it in a local for this.
    return static_cast<const ColorsBlock*>(value.constData());
}

} // namespace

Skin::Skin(QObject* parent)
    : QObject(parent)
{
    registerColorGroupMetaTypes();
    qCDebug(lcShell).noquote() << "Skin is init";
}

const BaseDuvovodazColors* Skin::familyGroup(int type) const
{
    switch (type) {
    case 0: return &m_lighting;
    case 1: return &m_access;
    case 2: return &m_multiroom;
    case 3: return &m_water;
    case 4: return &m_climate;
    case 5: return &m_handling;
    case 6: return &m_alarm;
    case 7: return &m_mechanic;
    case 8: return &m_coworking;
    case 9: return &m_air;
    case 10: return &m_shading;
    case 11: return &m_generic;
    case 12: return &m_heating;
    case 13: return &m_cooling;
    case 14: return &m_electricity;
    case 15: return &m_gas;
    default: return nullptr;
    }
}

QColor Skin::getColorByDuvovodaz(int type) const
{
    const BaseDuvovodazColors* group = familyGroup(type);
    return group ? group->main : QColor(Qt::white);
}

QVariant Skin::getValueByPath(const QString& path) const
{
    // Keeping empty parts yields at least one part even for an empty path, so first() is valid.
    // "window." gives two parts and asks the group for an empty member name.
    const QStringList parts = path.split(QLatin1Char('.'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() > 2) {
        qCWarning(lcShell).noquote() << QStringLiteral("Parts count in path (%1) is more then 2!").arg(path);
        return {};
    }
    const QVariant head = property(parts.first().toUtf8().constData());
    if (parts.size() == 1)
        return head;
    if (!head.isValid() || head.isNull())
        return {};
    const ColorsBlock* group = asColorsBlock(head);
    return group ? group->property(parts.last().toUtf8().constData()) : QVariant();
}

} // namespace Vesk::Orvel::Logic
