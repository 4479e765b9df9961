#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPair>
#include <QUuid>

namespace Vesk::Orvel::System {

// Each proxy is made with a parent that has slots of its signals' signatures; answers dispatched
// to a proxy reach those slots.

class JsonChartProxy : public QObject
{
    Q_OBJECT
public:
    explicit JsonChartProxy(QObject* parent);
signals:
    void updateHistory(QJsonObject const& data, QDateTime const& time, QUuid const& key);
    void updateCurrent(QPair<qreal, bool> const& value, QDateTime const& time, bool final);
};

class CSVChartProxy : public QObject
{
    Q_OBJECT
public:
    explicit CSVChartProxy(QObject* parent);
signals:
    void updateHistory(QJsonValue data, QDateTime time, QUuid key);
};

class JsonJournalProxy : public QObject
{
    Q_OBJECT
public:
    explicit JsonJournalProxy(QObject* parent);
    ~JsonJournalProxy() override;
signals:
    void updateHistory(QJsonArray records, QDateTime time, QUuid key);
    void updateCurrent(QJsonObject record, QDateTime time, bool final);
};

// Connects every signal of `proxy` to the parent's slot of the same signature; a missing slot is a warning.
void connectToParentSlots(QObject* proxy);

} // namespace Vesk::Orvel::System
