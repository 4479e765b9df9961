#pragma once

#include "support/HttpStandIn.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace BelvoTest {

class TestCa;

// A scripted web-services mail server on 127.0.0.1 over TLS. It answers POSTs to
// "/EWS/Exchange.asmx" by the operation the body names (the first messages-namespace child of the
// SOAP body), with answers written out by hand; it asks for Basic credentials with a 401 and
// answers only the accounts it knows. It keeps one calendar per mailbox (create, read, move with a
// new change key, cancel, delete), knows mailboxes with their directory ids, people with photos,
// distribution groups and password expiry dates, records every request, and can be told to answer
// the next operation wrongly or late.
class EwsStandIn : public QObject
{
public:
    enum class Failure {
        None,
        Fault,        // 500 with a SOAP fault
        ErrorMessage, // 200 whose response message is an Error
        Html,         // 200 with an HTML page
        Cut,          // 200 whose document breaks off inside a calendar item
        Hang,         // no answer at all
        Hold,         // the right answer, kept back until releaseHeld()
    };

    struct Meeting
    {
        QString id;
        QString changeKey;
        QString subject;
        QDateTime start;
        QDateTime end;
        QString location;
        QString organizer;
        QString organizerName;
        QString freeBusy = QStringLiteral("Busy");
        QStringList required;
        QStringList optional;
        bool cancelled = false;
    };

    // One request that passed the credentials check, as the server read it.
    struct Post
    {
        QString operation;
        QString impersonated;
        QString authorization;
        QByteArray body;
    };

    static const QString kPath;

    explicit EwsStandIn(const TestCa& ca);
    ~EwsStandIn() override;

    // The service address, with the login and password as its user info when they are given.
    QUrl url(const QString& login = QString(), const QString& password = QString()) const;
    quint16 port() const;
    HttpStandIn& http() { return m_http; }

    void addAccount(const QString& login, const QString& password, const QString& mailbox);
    // A mailbox with its display name; its directory id is returned ("<GUID=...>").
    QString addMailbox(const QString& address, const QString& name);
    // A directory entry; its persona type is "Person" unless one is given.
    void addPerson(const QString& address, const QString& name, const QByteArray& photo = QByteArray(),
                   const QString& photoType = QString(), const QString& personaType = QString());
    void addGroup(const QString& address, const QStringList& members);
    // The expiry text, as sent; a null one: the server knows none.
    void setExpiry(const QString& mailbox, const QString& text);
    QString addMeeting(const QString& mailbox, Meeting meeting);
    QList<Meeting> calendar(const QString& mailbox) const;

    // The next `count` posts of `operation` (any operation when empty) fail so.
    void failNext(Failure failure, const QString& operation = QString(), int count = 1);
    // Writes every answer kept back, in the order their requests came; how many there were.
    int releaseHeld();
    int heldCount() const { return m_held.size(); }
    // Called with each post once it is recorded, before it is answered: a test acts there on
    // what arrives while the client waits in its own event loop.
    void watchPosts(std::function<void(const Post&)> watch) { m_watch = std::move(watch); }
    const QList<Post>& posts() const { return m_posts; }
    QStringList operations() const;
    // Every request as it came, the challenged ones included.
    const QList<HttpStandIn::Request>& requests() const { return m_http.requests(); }
    void clear();

private:
    struct Planned
    {
        Failure failure;
        QString operation;
        int count;
    };
    struct Account
    {
        QString password;
        QString mailbox;
    };
    struct Person
    {
        QString name;
        QByteArray photo;
        QString photoType;
        QString type;
    };

    bool respond(const HttpStandIn::Request& request, QByteArray* reply);
    bool answerPost(const HttpStandIn::Request& request, QByteArray* reply);
    QByteArray answer(const QString& operation, const QByteArray& body, const QString& acting);

    HttpStandIn m_http;
    QMap<QString, Account> m_accounts;
    QMap<QString, QPair<QString, QString>> m_mailboxes; // address -> (name, directory id)
    QMap<QString, Person> m_people;
    QMap<QString, QStringList> m_groups;
    QMap<QString, QString> m_expiry;
    QMap<QString, QList<Meeting>> m_calendars;
    QList<Planned> m_planned;
    QList<Post> m_posts;
    QList<QByteArray> m_held;
    std::function<void(const Post&)> m_watch;
    int m_serial = 0;
};

} // namespace BelvoTest
