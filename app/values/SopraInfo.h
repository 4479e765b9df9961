#pragma once

#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QSharedDataPointer>
#include <QString>
#include <QVector>

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"

namespace Vesk::Orvel {

// What a listening endpoint of an application server speaks.
class Service
{
    Q_GADGET
public:
    enum Enum : int { navo3 = 0, vdp1 = 1 };
    Q_ENUM(Enum)
};

class Protocol
{
    Q_GADGET
public:
    enum Enum : int { tcp = 0, udp = 1 };
    Q_ENUM(Enum)
};

// One endpoint an application server listens on; enumerations travel as key names.
struct SopraListen
{
    QHostAddress address;
    int port = 0;
    Service::Enum service = Service::navo3;
    Protocol::Enum protocol = Protocol::tcp;

    void fill(const QJsonObject& object);
    QJsonObject save() const;
};

struct SopraInterface
{
    QHostAddress ip;

    void fill(const QJsonObject& object);
    QJsonObject save() const;
};

class SopraServer : public JsonItem, public JsonObject<SopraServer>
{
public:
    ~SopraServer() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    QDateTime date;
    QJsonValue build = QJsonValue(QJsonValue::Undefined);   // undefined: not given
    QString version;
    QVector<SopraListen> listen;
};

class SopraProject : public JsonItem, public JsonObject<SopraProject>
{
public:
    ~SopraProject() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    int id = 0;
    QString name;
    QString title;
    int version = 0;
};

class SopraHardware : public JsonItem, public JsonObject<SopraHardware>
{
public:
    ~SopraHardware() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    QVector<SopraInterface> interfaces;
};

} // namespace Vesk::Orvel

BELVO_DECLARE_CLONABLE(Vesk::Orvel::SopraServer)
BELVO_DECLARE_CLONABLE(Vesk::Orvel::SopraProject)
BELVO_DECLARE_CLONABLE(Vesk::Orvel::SopraHardware)

namespace Vesk::Orvel {

// The server information of an application server's discovery answer. Each part may be
// absent (a null pointer) and is shared between copies until one of them writes to it.
class SopraInfo : public JsonItem
{
public:
    ~SopraInfo() override;

    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    // Turns listen entry `index` into an entry of the known-servers list `servers`: the
    // endpoint's fields, "info" (this record) and "dt" (`now`). Only a navo3 endpoint over tcp
    // enters the list: it replaces the first entry describing the same hardware, or goes first.
    void appendNewEntry(const QDateTime& now, int index, QJsonArray& servers, bool* changed) const;
    // The same with `base` (entryBase()) made once for all endpoints of one answer: what an entry
    // holds of the record alone is the same for each, and making it for every endpoint costs
    // time that grows with the square of their number.
    void appendNewEntry(const QDateTime& now, int index, QJsonArray& servers, bool* changed,
                        const QJsonObject& base) const;
    // "info", "isFine" and "hi" of every entry of this record.
    QJsonObject entryBase() const;

    // Sets entry["isFine"]: some navo3 endpoint listens on an address of one of the server's
    // interfaces; and entry["hi"]: the interface addresses, for the user, when it is not fine.
    static void checkProjectIsFine(QJsonObject& entry);

    QString vdp;
    QSharedDataPointer<SopraServer> server;
    QSharedDataPointer<SopraProject> project;
    QSharedDataPointer<SopraHardware> hardware;
};

} // namespace Vesk::Orvel
