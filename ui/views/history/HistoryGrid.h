#pragma once

#include "model/ZirEnums.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QSharedDataPointer>
#include <QString>
#include <QVector>

class QJsonValue;

namespace Vesk::Orvel::Zir {
class JournalRecord;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Logic::Entities {
class JournalAssistant;
class JournalDSrcWriter;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine {

class HistoryGridPeriodLimiter;
class HistoryModel;

// What one history row shows, as built from its journal record.
struct HistoryGridRowPrivate
{
    bool isHidden = false;
    bool isDuvovodaz = false;
    qint64 id = 0;
    int eventType = -1;
    QDateTime timestamp;
    QString unit;
    QString value;
    bool invalid = false;
    QString location;
    QVector<int> locationIds;
    QString entityName;
    int entityId = -1;
    int engineryType = -1;
    int duvovodazType = Zir::DuvovodazType::Unknown;
    QString displayName;
};

// One row of a history grid, a child of the grid that built it.
class HistoryGridRow : public QObject
{
public:
    HistoryGridRow(const HistoryGridRowPrivate& data, QObject* parent)
        : QObject(parent)
        , d(data)
    {
    }

    HistoryGridRowPrivate d;
};

// The rows behind the history table: one slot per record of the journal writer's list, index
// for index; a slot is null when its record gave no row.
class HistoryGrid : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::Engine::HistoryGridPeriodLimiter* periodLimiter READ periodLimiter CONSTANT)

public:
    enum Role {
        IsHiddenRole = 256,
        IsDuvovodazRole = 257,
        IdRole = 258,
        TimestampRole = 259,
        EventTypeRole = 260,
        UnitRole = 261,
        ValueRole = 262,
        InvalidRole = 263,
        LocationRole = 264,
        EntityNameRole = 265,
        EngineryTypeRole = 266,
        DuvovodazTypeRole = 267,
        DisplayNameRole = 268,
    };

    HistoryGrid(HistoryModel* model, Logic::Entities::JournalAssistant* assistant);
    ~HistoryGrid() override;

    HistoryGridPeriodLimiter* periodLimiter() const { return m_periodLimiter; }
    Logic::Entities::JournalAssistant* assistant() const { return m_assistant; }

    QHash<int, QByteArray> roleNames() const override { return m_roleNames; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void insert(const QVector<HistoryGridRow*>& rows, int at);
    void append(const QVector<HistoryGridRow*>& rows);
    void remove(int first, int count);
    void clear();
    HistoryGridRow* getRow(int i) const;

    // The time and id of a row, kept in one list beside the slots: the proxy's sorts compare
    // them over and over, and the rows themselves lie scattered over the heap.
    struct SortKey
    {
        QDateTime time;
        qint64 id = 0;
    };
    // Slot i's key; null when getRow(i) is.
    const SortKey* sortKey(int i) const
    {
        return getRow(i) ? &m_keys.at(i) : nullptr;
    }

    // Applies one change of the writer's record list: rows built for inserted records (a
    // writer given), removed rows freed later (no writer; first below 0 for all).
    void updateData(Logic::Entities::JournalDSrcWriter* writer, int first, int count);

    // The row of one record, a child of this grid; null when the record gives none.
    HistoryGridRow* buildRowData(const QSharedDataPointer<Zir::JournalRecord>& record);

private:
    QHash<int, QByteArray> m_roleNames;
    QVector<HistoryGridRow*> m_rows;
    // Index for index with m_rows, taken from each row as it is put in: a row's time and id
    // stay as its record gave them.
    QVector<SortKey> m_keys;
    Logic::Entities::JournalAssistant* m_assistant;
    HistoryGridPeriodLimiter* m_periodLimiter;
};

// The rule for a record that cannot be placed, by the client's unexpected-row option: true
// drops it; false keeps it, hidden is set when the option hides such rows.
bool __dropUnexpected(bool& hidden);

// Replaces text by the language text of the alarm command or status that value names.
void overrideAlarm(const QJsonValue& value, QString& text);

// Whether the history table leaves out its duvovodaz-type column, for the current project.
bool __isDuvovodazColumnHidden();

} // namespace Vesk::Orvel::Engine

Q_DECLARE_TYPEINFO(Vesk::Orvel::Engine::HistoryGrid::SortKey, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(Vesk::Orvel::Engine::HistoryGrid*)
