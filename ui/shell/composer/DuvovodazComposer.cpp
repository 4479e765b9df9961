/*
 * Sorts the members of a shading object into control groups by their names and returns the groups
 * as JSON. groupNumber() reads each name: a number selects a group by device type and number, and
 * a name without one selects the group of its type alone. The records are written only after the
 * last member is sorted, because a group's members can be scattered through the list.
 */
#include "ui/shell/composer/DuvovodazComposer.h"

#include <QMap>
#include <QPair>
#include <QSharedDataPointer>

#include "app/ErrorBoundary.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/shading/live/ShadingObject.h"
#include "ui/shell/composer/ComposeControlGroup.h"

namespace Vesk::Orvel::Engine {

namespace {

using Group = QSharedDataPointer<ComposeControlGroup>;

// The group number of a name "<anything>#<digits>" or "<anything>#<digits>*", and whether the
// star was there; nothing for any other name.
std::optional<unsigned> groupNumber(const QString& name, bool& commanding)
{
    // "Blind#12*" splits into "Blind" and "12*" and gives 12 with commanding set. "Blind" has one
    // part and "A#1#2" has three, so neither has a number.
    commanding = false;
    const QStringList parts = name.split(QLatin1Char('#'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 2)
        return std::nullopt;
    QString number = parts.at(1);
    if (number.endsWith(QLatin1Char('*'))) {
        number.chop(1);
        commanding = true;
    }
    bool ok = false;
    const unsigned value = number.toUInt(&ok, 10);
    // Reached for an empty, non-numeric or too large number, such as "Blind#" or "Blind#*". The
    // star is dropped again, so commanding is true only together with a number.
    if (!ok) {
        commanding = false;
        return std::nullopt;
    }
    return value;
}

} // namespace

DuvovodazComposer::DuvovodazComposer(QObject* parent) : QObject(parent) {}

DuvovodazComposer::~DuvovodazComposer() = default;

QJsonArray DuvovodazComposer::buildShadingGroupsIds(Logic::Entities::ShadingObject* shading) const
{
    QJsonArray out;
    if (!shading)
        return out;
    // Filled apart from out, so that a run that does not complete returns an empty array, not some
    // of the groups.
    QJsonArray built;
    const bool done = runGuarded(QStringLiteral("DuvovodazComposer::buildShadingGroupsIds"), [&] {
        QMap<QPair<int, unsigned>, Group> numbered;
        QMap<int, Group> perType;
        for (const auto& member : shading->members()) {
            if (!member)
                continue;
            const Zir::EngineryType::Enum type = member->type();
            bool commanding = false;
            const std::optional<unsigned> number = groupNumber(member->name(), commanding);
            if (number) {
                // Indexing inserts a null pointer for a new key, and the reference lets the new
                // group land in the map itself.
                Group& group = numbered[qMakePair(int(type), *number)];
                if (!group)
                    group = new ComposeControlGroup(type, number);
                if (commanding)
                    group->setGeneral(member->devId());
                else
                    group->appendSingle(member->devId());
            } else {
                Group& group = perType[int(type)];
                if (!group)
                    group = new ComposeControlGroup(type, std::nullopt);
                group->appendSingle(member->devId());
            }
        }
        // QMap iterates in key order, and numbers compare as integers, so group 3 comes before
        // group 10 of the same type.
        for (const Group& group : qAsConst(numbered))
            built.append(group->save());
        for (const Group& group : qAsConst(perType))
            built.append(group->save());
    });
    return done ? built : out;
}

// Has the signature of a QML singleton provider. The object has no parent, so the receiver must
// take ownership.
QObject* DuvovodazComposer::create(QQmlEngine*, QJSEngine*)
{
    return new DuvovodazComposer;
}

} // namespace Vesk::Orvel::Engine
