#pragma once

#include "entities/core/alerts/IAlertController.h"
#include "entities/core/base/IEventsHandler.h"
#include "entities/meeting/ews/EwsBaseObject.h"
#include "model/Manager.h"
#include "model/Provider.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>

namespace MeetingTest {

namespace E = Vesk::Orvel::Logic::Entities;

// A manager record as the archive reader fills it; attributes only when given.
std::unique_ptr<Vesk::Orvel::Zir::Manager> managerRecord(const QJsonValue& attributes = QJsonValue(QJsonValue::Undefined));
std::unique_ptr<Vesk::Orvel::Zir::Provider> providerRecord(int id, const char* type, const QUuid& key,
                                                           const QJsonValue& attributes = QJsonValue(QJsonValue::Undefined));

// A bookable resource's side: records what the manager tells it, one line per call.
class RecordingHandler : public QObject, public E::IEventsHandler
{
    Q_OBJECT
public:
    using QObject::QObject;
    void fillProcessing(bool usePrivate, bool reset) override;
    void fillData(bool valid, QJsonObject personal, QJsonObject resource, QSet<QString> keys) override;

    QStringList calls;
    QList<QJsonObject> personal;
    QList<QJsonObject> resource;
    QList<QSet<QString>> keys;
    std::function<void()> onData;
};

// The base with the operations it leaves open answered empty; the group holds what a test sets.
class TestEwsManager : public E::EwsBaseObject
{
    Q_OBJECT
public:
    using E::EwsBaseObject::EwsBaseObject;
    using E::EwsBaseObject::alert;

    QJsonArray resolve(const QString&) const override { return {}; }
    void getDgroupMembers() override { m_dgroupMembers = members; }
    QJsonObject foundPeopleObject(QString, int*) const override { return {}; }
    QJsonObject foldersFindObject(QSet<QString>, QString, int*) const override { return {}; }
    QJsonObject eventsFindObject(QJsonArray, QSet<QString>, QString, int*) const override { return {}; }
    QJsonObject eventsFindObject(QJsonArray, QDateTime, QDateTime, QSet<QString>, int*) const override { return {}; }
    QJsonObject eventsDumpObject(QJsonArray, bool, int*) const override { return {}; }
    QJsonObject eventsGetMembers(QJsonArray, int*) const override { return {}; }
    QJsonObject getUserPhoto(QString, int*) const override { return {}; }
    QJsonObject eventAppendObject(QPair<QString, QString>, bool, QDateTime, QDateTime, QString, QString, QStringList,
                                  QStringList, bool, int*) const override
    {
        return {};
    }
    QJsonObject eventsUpdateBound(QJsonArray, QList<QPair<QDateTime, QDateTime>>, QString, int*) const override
    {
        return {};
    }
    QJsonObject eventsAcceptObject(QJsonArray, bool, QString, int*) const override { return {}; }
    QJsonObject eventsCancelObject(QJsonArray, bool, QString, int*) const override { return {}; }
    QJsonObject eventsDeleteObject(QJsonArray, bool, QString, int*) const override { return {}; }

    // Counts the manager's own start and stop, guarded as the concrete managers guard them.
    void startFilling() override
    {
        if (filling)
            return;
        ++starts;
        E::EwsBaseObject::startFilling();
    }
    void stopFilling() override
    {
        if (!filling)
            return;
        ++stops;
        E::EwsBaseObject::stopFilling();
    }

    QJsonArray members;
    int starts = 0;
    int stops = 0;
};

// Writes the accounts and the chosen one into the settings file before a settings object reads
// it; the file's other keys go.
void writeAccounts(const QJsonArray& accounts, const QString& current);

// An alert bar that keeps the dates of the keyed messages it is given.
class CountingController : public Vesk::Orvel::Logic::IAlertController
{
public:
    void addRawMessage(E::IAlertNode*, const QString&, bool, const QString&, const QDateTime&,
                       const QDateTime&) override
    {
    }
    void addKeyMessage(E::IAlertNode*, const QString&, bool, const QString&, const QDateTime& date,
                       const QDateTime&) override
    {
        expiries.append(date);
    }
    void acceptMessage(E::IAlertNode*, const QString&) override {}
    void deleteMessage(E::IAlertNode*, const QString&) override {}
    void clearMessages() override {}
    QList<QDateTime> expiries;
};

} // namespace MeetingTest
