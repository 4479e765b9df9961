#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QSharedDataPointer>
#include <QUuid>
#include <QVector>

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "app/values/QValueShell.h"
#include "model/journal/JournalRecord.h"

namespace Vesk::Orvel::Zir {

// A journal answer. In pass-through mode "journalRecords" stays a raw array (rawRecords) that
// is handed on unparsed; otherwise the records are built.
class JournalData : public JsonItem, public JsonObject<JournalData>
{
public:
    explicit JournalData(bool passThrough = false) : m_passThrough(passThrough) {}
    ~JournalData() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    bool passThrough() const { return m_passThrough; }

    const QValueShell<QUuid>* get_key() const { return m_key.constData(); }
    void set_key(QValueShell<QUuid>* v) { m_key = v; }

    QJsonArray rawRecords;
    // A null entry stands for a JSON null element and keeps its index.
    QVector<QSharedDataPointer<JournalRecord>> journalRecords;

private:
    bool m_passThrough;
    QSharedDataPointer<QValueShell<QUuid>> m_key;
};

} // namespace Vesk::Orvel::Zir
