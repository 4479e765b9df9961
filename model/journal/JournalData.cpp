/*
 * Reads a journal answer in one of two ways, fixed when the object is constructed: the record
 * array is copied raw, or each element is built into a JournalRecord.
 */
#include "model/journal/JournalData.h"

#include "app/json/JsonReaders.h"
#include "model/ModelLog.h"
#include "model/RecordWriting.h"

namespace Vesk::Orvel::Zir {

JournalData::~JournalData() = default;

void JournalData::fill(const QJsonObject& object)
{
    setJsonField(object, &JournalData::set_key, "key", this, false);
    const QJsonValue records = object.value(QLatin1String("journalRecords"));
    // value() gives undefined only for a missing key, so a null gets past this test. Pass-through
    // mode then logs it as not an array, while the parsing mode ignores it quietly.
    if (records.isUndefined())
        return;
    if (m_passThrough) {
        if (records.isArray())
            rawRecords = records.toArray();
        else
            qCWarning(lcModel, "journalRecords is not array");
        return;
    }
    if (!records.isNull())
        fillJsonObjects(&journalRecords, object, "journalRecords");
}

QJsonObject JournalData::save() const
{
    QJsonObject o;
    RecordWriting::insertBox(o, "key", m_key.constData());
    saveJsonObjects(journalRecords, o, "journalRecords", journalRecords.size());
    return o;
}

} // namespace Vesk::Orvel::Zir
