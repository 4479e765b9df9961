/*
 * Converts journal records between JSON and objects. A JournalRecord reads its time and type
 * first, and the type decides whether a JournalEquipmentRecordData is built from "data". The
 * record holds that part through its base class, so saving goes through a virtual call and needs
 * no type test.
 */
#include "model/journal/JournalRecord.h"

#include "app/json/JsonReaders.h"
#include "model/RecordWriting.h"
#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

using RecordWriting::dateText;
using RecordWriting::insertBox;

JournalRecordData::~JournalRecordData() = default;

JournalEquipmentRecordData::~JournalEquipmentRecordData() = default;

void JournalEquipmentRecordData::fill(const QJsonObject& object)
{
    id = getField<long long>(object, "id", true);
    type = getField<int>(object, "type", true);
    // This setter and set_engineryType are overloaded. The call has to resolve to the raw-pointer
    // form, the only one the location and duvovodazType setters have, so take care when changing
    // those signatures.
    setJsonField(object, &JournalEquipmentRecordData::set_engineryID, "engineryID", this, false);
    setJsonField(object, &JournalEquipmentRecordData::set_engineryType, "engineryType", this, false);
    setJsonField(object, &JournalEquipmentRecordData::set_locationID, "locationID", this, false);
    setJsonField(object, &JournalEquipmentRecordData::set_duvovodazType, "duvovodazType", this, false);
    unit = getField<QString>(object, "unit", true);
    data = getField<QJsonObject>(object, "data", true);
    invalid = getField<bool>(object, "invalid", true);
    Read::record(object, "sender", m_sender);
}

QJsonObject JournalEquipmentRecordData::save() const
{
    QJsonObject o;
    o.insert(QLatin1String("id"), id);
    o.insert(QLatin1String("type"), type);
    insertBox(o, "engineryID", m_engineryID.constData());
    // The two enum boxes are tested by hand because value() is read through the pointer; a null
    // box leaves its key out.
    if (m_engineryType)
        o.insert(QLatin1String("engineryType"), enumToStr(m_engineryType->value()));
    insertBox(o, "locationID", m_locationID.constData());
    if (m_duvovodazType)
        o.insert(QLatin1String("duvovodazType"), enumToStr(m_duvovodazType->value()));
    o.insert(QLatin1String("unit"), unit);
    o.insert(QLatin1String("data"), data);
    o.insert(QLatin1String("invalid"), invalid);
    if (m_sender)
        o.insert(QLatin1String("sender"), m_sender->save());
    return o;
}

JournalRecord::~JournalRecord() = default;

void JournalRecord::fill(const QJsonObject& object)
{
    time = getField<QDateTime>(object, "time", true);
    type = getField<JournalRecordType>(object, "type", true);
    // The type must already be read at this point. For a record of another type the function
    // returns even when "data" is a valid object, and m_data stays as it was, so a new record is
    // later saved without "data".
    QJsonObject data;
    // Only equipment records carry data this client reads.
    if (!Read::objectMember(object, "data", &data) || type != JournalRecordType::Equipment)
        return;
    auto* made = new JournalEquipmentRecordData();
    // The record takes the new part, count 0 to 1, before filling it; the local pointer stays
    // valid because m_data keeps the part alive.
    set_data(made);
    made->fill(data);
}

QJsonObject JournalRecord::save() const
{
    QJsonObject o;
    o.insert(QLatin1String("time"), dateText(time));
    o.insert(QLatin1String("type"), enumToStr(type));
    // In this const method the arrow reads the part in place. From a non-const method it would
    // first clone a part shared with another record.
    if (m_data)
        o.insert(QLatin1String("data"), m_data->save());
    return o;
}

} // namespace Vesk::Orvel::Zir
