#pragma once

#include "entities/core/base/IEntity.h"
#include "model/ZirEnums.h"

#include <QByteArray>
#include <QMap>

namespace Vesk::Orvel::Logic::Entities {

// What devices and subsystems share: the validity of their data points and the one signal
// through which each of their state changes is announced.
class IEquipment : public IEntity
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::Zir::DuvovodazType::Enum group READ groupType CONSTANT)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)

public:
    IEquipment(int id, const QUuid& key, const QString& name, Synchronizer::INavoManager* manager);
    ~IEquipment() override;

    // The subsystem type (Zir::DuvovodazType) the equipment is grouped under.
    virtual int group() const = 0;

    // False without data points; otherwise true when every one is valid.
    bool valid() const;
    // An index without an entry is ignored: only the concrete class creates entries.
    void setValid(int index, bool valid);

Q_SIGNALS:
    // detail: empty for a plain change, or the text form of the causing command's key.
    void stateChanged(const QObject* sender, const QByteArray& detail);
    void validChanged(const QObject* sender);

protected:
    // For the concrete class's constructor.
    void addValidity(int index, bool valid = false);

private:
    Zir::DuvovodazType::Enum groupType() const { return Zir::DuvovodazType::Enum(group()); }

    QMap<int, bool> m_validity;
    // Entries of m_validity that are false: the scene asks valid() of every control it repaints.
    int m_invalid = 0;
};

} // namespace Vesk::Orvel::Logic::Entities
