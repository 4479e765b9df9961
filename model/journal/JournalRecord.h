#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QSharedDataPointer>
#include <QString>

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "app/values/QClonable.h"
#include "app/values/QValueShell.h"
#include "model/Sender.h"
#include "model/ZirEnums.h"
#include "model/journal/JournalRecordType.h"

namespace Vesk::Orvel::Zir {

// The kind-specific part of a journal record; copied on write through clone().
class JournalRecordData : public JsonItem, public QClonable
{
public:
    ~JournalRecordData() override;
};

template<typename T>
class XJournalRecordData : public JournalRecordData
{
public:
    QClonable* clone() const override { return new T(static_cast<const T&>(*this)); }
};

// One change or command of a piece of equipment.
class JournalEquipmentRecordData : public XJournalRecordData<JournalEquipmentRecordData>
{
public:
    ~JournalEquipmentRecordData() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    const QValueShell<int>* get_engineryID() const { return m_engineryID.constData(); }
    void set_engineryID(QValueShell<int>* v) { m_engineryID = v; }
    // Shares a box that other records hold too; boxes are never written through a record.
    void set_engineryID(const QSharedDataPointer<QValueShell<int>>& v) { m_engineryID = v; }
    const QValueShell<EngineryType::Enum>* get_engineryType() const { return m_engineryType.constData(); }
    void set_engineryType(QValueShell<EngineryType::Enum>* v) { m_engineryType = v; }
    void set_engineryType(const QSharedDataPointer<QValueShell<EngineryType::Enum>>& v) { m_engineryType = v; }
    const QValueShell<int>* get_locationID() const { return m_locationID.constData(); }
    void set_locationID(QValueShell<int>* v) { m_locationID = v; }
    const QValueShell<DuvovodazType::Enum>* get_duvovodazType() const { return m_duvovodazType.constData(); }
    void set_duvovodazType(QValueShell<DuvovodazType::Enum>* v) { m_duvovodazType = v; }
    // Who caused the change; null when unknown.
    const Auth::Sender* get_sender() const { return m_sender.constData(); }
    void set_sender(Auth::Sender* sender) { m_sender = sender; }

    qint64 id = 0;
    // The kind of record, carried as the server gives it (-1 for a command).
    int type = 0;
    // The function whose value the record reports.
    QString unit;
    // The value, under "value".
    QJsonObject data;
    bool invalid = false;

private:
    QSharedDataPointer<QValueShell<int>> m_engineryID;
    QSharedDataPointer<QValueShell<EngineryType::Enum>> m_engineryType;
    QSharedDataPointer<QValueShell<int>> m_locationID;
    QSharedDataPointer<QValueShell<DuvovodazType::Enum>> m_duvovodazType;
    QSharedDataPointer<Auth::Sender> m_sender;
};

} // namespace Vesk::Orvel::Zir

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Zir::JournalRecordData)

namespace Vesk::Orvel::Zir {

class JournalRecord : public JsonItem, public JsonObject<JournalRecord>
{
public:
    ~JournalRecord() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    const JournalRecordData* get_data() const { return m_data.constData(); }
    // Detaches a shared data part first.
    JournalRecordData* get_data() { return m_data.data(); }
    // Takes over a new part (reference count 0); null removes it.
    void set_data(JournalRecordData* data) { m_data = data; }

    QDateTime time;
    JournalRecordType::Enum type = JournalRecordType::Equipment;

private:
    QSharedDataPointer<JournalRecordData> m_data;
};

} // namespace Vesk::Orvel::Zir
