#pragma once

#include "entities/core/tiers/ProviderObject.h"
#include "model/attributes/KestraIOChannelAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

// A relay channel, single or group, of the controller family's I/O modules: its channel number
// and the enginery units it serves, shown by the inspector. No channel, nothing on the wire.
// The unit getters take an index into the record's "engineryUnits"; an index outside the list,
// a null entry of it or a record without attributes answers empty text or false.
class KestraIOChannelObject : public ProviderObjTemplate<Zir::KestraIOChannelAttributes, void>
{
    Q_OBJECT
public:
    KestraIOChannelObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~KestraIOChannelObject() override;

    // The single or the group family by the record's type; none (0) for another type.
    Rozodu::ClassId::Enum self() const override;

    QString getEUnitName(int index) const;
    bool hasEUnitReader(int index) const;
    bool hasEUnitWriter(int index) const;
    QString getEUnitReaderConversion(int index) const;
    QString getEUnitWriterConversion(int index) const;

private:
    const Zir::KestraIOEngineryUnit* unit(int index) const;
};

} // namespace Vesk::Orvel::Logic::Entities
