/*
 * Answers EWS SOAP requests over TLS from accounts, mailboxes, groups, people and calendars held
 * in memory. A request passes from m_http to respond() and answerPost(), which checks the Basic
 * login, records the post and applies a planned failure. Otherwise answer() picks a branch by
 * operation name, reads or changes the calendars and builds the XML. Mailbox addresses are
 * lower-cased when stored and looked up, while logins are compared exactly. Data should be added
 * before the client asks for it; failNext() plans affect later requests and are used up as they
 * match.
 */
#include "support/EwsStandIn.h"

#include "support/TestCa.h"

#include <QDomDocument>
#include <QUuid>

#include <utility>

namespace BelvoTest {

namespace {

const QString kSoap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kTypes = QStringLiteral("http://schemas.microsoft.com/exchange/services/2006/types");
const QString kMessages = QStringLiteral("http://schemas.microsoft.com/exchange/services/2006/messages");

QString escaped(const QString& text)
{
    // Used for text that comes from a test or a request, so that a subject such as "A & B" does
    // not break the XML around it.
    return text.toHtmlEscaped();
}

// The body is inserted as ready XML, not as text. The m and t prefixes are declared on s:Body, so
// fragments built elsewhere can use them without declarations of their own.
QByteArray envelope(const QString& body)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
               "<s:Header><h:ServerVersionInfo MajorVersion=\"15\" MinorVersion=\"1\" MajorBuildNumber=\"2507\" "
               "MinorBuildNumber=\"6\" xmlns:h=\"http://schemas.microsoft.com/exchange/services/2006/types\"/>"
               "</s:Header>"
               "<s:Body xmlns:m=\"http://schemas.microsoft.com/exchange/services/2006/messages\" "
               "xmlns:t=\"http://schemas.microsoft.com/exchange/services/2006/types\">%1</s:Body></s:Envelope>")
        .arg(body)
        .toUtf8();
}

// An operation's answer with a list of messages, each a (class, inner text) pair.
QString messages(const QString& operation, const QList<QPair<bool, QString>>& list)
{
    QString out = QStringLiteral("<m:%1Response><m:ResponseMessages>").arg(operation);
    for (const auto& message : list) {
        if (message.first)
            out += QStringLiteral("<m:%1ResponseMessage ResponseClass=\"Success\"><m:ResponseCode>NoError"
                                  "</m:ResponseCode>%2</m:%1ResponseMessage>")
                       .arg(operation, message.second);
        else
            out += QStringLiteral("<m:%1ResponseMessage ResponseClass=\"Error\"><m:MessageText>%2</m:MessageText>"
                                  "<m:ResponseCode>ErrorItemNotFound</m:ResponseCode>"
                                  "<m:DescriptiveLinkKey>0</m:DescriptiveLinkKey></m:%1ResponseMessage>")
                       .arg(operation, message.second);
    }
    return out + QStringLiteral("</m:ResponseMessages></m:%1Response>").arg(operation);
}

QString error(const QString& operation)
{
    return messages(operation, {{false, QStringLiteral("The request was refused.")}});
}

// The tag varies because a persona carries the same content under EmailAddress where other answers
// use Mailbox. Name and address are escaped here, so callers pass them raw.
QString mailbox(const QString& tag, const QString& name, const QString& address)
{
    return QStringLiteral("<t:%1><t:Name>%2</t:Name><t:EmailAddress>%3</t:EmailAddress>"
                          "<t:RoutingType>SMTP</t:RoutingType><t:MailboxType>Mailbox</t:MailboxType></t:%1>")
        .arg(tag, escaped(name), escaped(address));
}

QString stamp(const QDateTime& moment)
{
    // The Z in the format is only true after the conversion to UTC: 12:00 at +03:00 is written as
    // 09:00:00Z.
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddThh:mm:ssZ"));
}

// Which fields of an item an item read asked for.
struct Fields
{
    bool properties = false;
    bool cancelled = false;
    bool attendees = false;
};

QString attendeesOf(const EwsStandIn::Meeting& m)
{
    QString attendees;
    for (const QString& address : m.required)
        attendees += QStringLiteral("<t:Attendee>%1<t:ResponseType>Unknown</t:ResponseType></t:Attendee>")
                         .arg(mailbox(QStringLiteral("Mailbox"), address, address));
    // With no attendees the whole element is left out instead of being sent empty.
    return attendees.isEmpty() ? QString() : QStringLiteral("<t:RequiredAttendees>%1</t:RequiredAttendees>").arg(attendees);
}

// Builds one calendar item. With default fields it holds just the id and change key, which is what
// the find, create and update answers use. The folder appears in the output only when properties
// were asked for.
QString item(const EwsStandIn::Meeting& m, const QString& folder, Fields fields = Fields())
{
    QString out = QStringLiteral("<t:CalendarItem><t:ItemId Id=\"%1\" ChangeKey=\"%2\"/>").arg(m.id, m.changeKey);
    // This covers a read of the cancelled flag without the other properties. In the full item the
    // flag is written further down at its own place, so the second condition keeps it from
    // appearing twice.
    if (fields.cancelled && !fields.properties)
        out += QStringLiteral("<t:IsCancelled>%1</t:IsCancelled>").arg(m.cancelled ? "true" : "false");
    if (!fields.properties) {
        if (fields.attendees)
            out += attendeesOf(m);
        return out + QStringLiteral("</t:CalendarItem>");
    }
    out += QStringLiteral("<t:ParentFolderId Id=\"%1\" ChangeKey=\"AgAAAA==\"/>"
                          "<t:ItemClass>IPM.Appointment</t:ItemClass><t:Subject>%2</t:Subject>"
                          "<t:Sensitivity>Normal</t:Sensitivity><t:Culture>ru-RU</t:Culture><t:UID>%3</t:UID>"
                          "<t:Start>%4</t:Start><t:End>%5</t:End>"
                          "<t:LegacyFreeBusyStatus>%6</t:LegacyFreeBusyStatus><t:Location>%7</t:Location>"
                          "<t:IsMeeting>true</t:IsMeeting>%8"
                          "<t:MyResponseType>Organizer</t:MyResponseType>"
                          "<t:Organizer>%9</t:Organizer>")
               .arg(folder, escaped(m.subject), QString::fromLatin1(m.id.toLatin1().toHex().left(64).toUpper()),
                    stamp(m.start), stamp(m.end), m.freeBusy, escaped(m.location),
                    fields.cancelled ? QStringLiteral("<t:IsCancelled>%1</t:IsCancelled>")
                                           .arg(m.cancelled ? QStringLiteral("true") : QStringLiteral("false"))
                                     : QString(),
                    mailbox(QStringLiteral("Mailbox"), m.organizerName, m.organizer));
    if (fields.attendees)
        out += attendeesOf(m);
    return out + QStringLiteral("</t:CalendarItem>");
}

// The folder id is the address behind a two-character prefix. FindItem gets the owner back by
// dropping two characters, so a change of the prefix length has to be made in both places.
QString folderOf(const QString& address)
{
    return QStringLiteral("F-") + address;
}

// Finds descendants at any depth, in document order, by namespace and local name. The prefixes a
// client chose do not matter, but the document must have been parsed with namespace processing on.
QList<QDomElement> all(const QDomElement& root, const QString& ns, const QString& name)
{
    QList<QDomElement> out;
    const QDomNodeList list = root.elementsByTagNameNS(ns, name);
    for (int i = 0; i < list.size(); ++i)
        out << list.at(i).toElement();
    return out;
}

QString firstText(const QDomElement& root, const QString& ns, const QString& name)
{
    const QList<QDomElement> found = all(root, ns, name);
    // A missing element and an empty one both give an empty text, so callers cannot tell them
    // apart.
    return found.isEmpty() ? QString() : found.first().text();
}

} // namespace

const QString EwsStandIn::kPath = QStringLiteral("/EWS/Exchange.asmx");

EwsStandIn::EwsStandIn(const TestCa& ca)
{
    m_http.useTls(ca);
    // The handler captures this, so the object has to stay at one address for as long as m_http
    // may call it.
    m_http.answerWith([this](const HttpStandIn::Request& request, QByteArray* reply) { return respond(request, reply); });
}

EwsStandIn::~EwsStandIn() = default;

QUrl EwsStandIn::url(const QString& login, const QString& password) const
{
    QUrl out = m_http.url(kPath);
    // An empty login or password is left out of the URL, so a test can pass credentials to the
    // client in another way.
    if (!login.isEmpty())
        out.setUserName(login);
    if (!password.isEmpty())
        out.setPassword(password);
    return out;
}

quint16 EwsStandIn::port() const
{
    return m_http.port();
}

void EwsStandIn::addAccount(const QString& login, const QString& password, const QString& mailboxAddress)
{
    m_accounts.insert(login, {password, mailboxAddress});
}

QString EwsStandIn::addMailbox(const QString& address, const QString& name)
{
    // The id contains angle brackets, which is why ResolveNames escapes it before writing it into
    // the answer. Adding the same address again replaces the name and the id.
    const QString id = QStringLiteral("<GUID=%1>").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    m_mailboxes.insert(address.toLower(), {name, id});
    return id;
}

void EwsStandIn::addPerson(const QString& address, const QString& name, const QByteArray& photo,
                           const QString& photoType, const QString& personaType)
{
    m_people.insert(address.toLower(), {name, photo, photoType, personaType.isEmpty() ? QStringLiteral("Person") : personaType});
}

void EwsStandIn::addGroup(const QString& address, const QStringList& members)
{
    m_groups.insert(address.toLower(), members);
}

void EwsStandIn::setExpiry(const QString& mailboxAddress, const QString& text)
{
    m_expiry.insert(mailboxAddress.toLower(), text);
}

QString EwsStandIn::addMeeting(const QString& mailboxAddress, Meeting meeting)
{
    // Ids given by the test are kept. Both generated values draw on one counter: with m_serial at
    // 0, a meeting without either gets AAMkItem1= and DwAAAB2.
    if (meeting.id.isEmpty())
        meeting.id = QStringLiteral("AAMkItem%1=").arg(++m_serial);
    if (meeting.changeKey.isEmpty())
        meeting.changeKey = QStringLiteral("DwAAAB%1").arg(++m_serial);
    m_calendars[mailboxAddress.toLower()] << meeting;
    return meeting.id;
}

QList<EwsStandIn::Meeting> EwsStandIn::calendar(const QString& mailboxAddress) const
{
    return m_calendars.value(mailboxAddress.toLower());
}

void EwsStandIn::failNext(Failure failure, const QString& operation, int count)
{
    // Plans are kept in the order they were added, and an empty operation matches whichever
    // request comes next.
    m_planned << Planned{failure, operation, count};
}

QStringList EwsStandIn::operations() const
{
    QStringList out;
    for (const Post& post : m_posts)
        out << post.operation;
    return out;
}

int EwsStandIn::releaseHeld()
{
    // The list is taken out before anything is written, so a reply held while this loop runs lands
    // in the fresh list and waits for the next release.
    const QList<QByteArray> held = std::exchange(m_held, {});
    int written = 0;
    for (const QByteArray& reply : held)
        written += m_http.answerLater(reply);
    return written;
}

void EwsStandIn::clear()
{
    // Drops plans, held replies, the watcher and the recorded requests. Accounts, mailboxes,
    // people, groups, expiry texts and calendars stay, so a test can clear after its setup and
    // count from zero.
    m_planned.clear();
    m_held.clear();
    m_watch = nullptr;
    m_posts.clear();
    m_http.clearRequests();
}

bool EwsStandIn::respond(const HttpStandIn::Request& request, QByteArray* reply)
{
    const int before = m_posts.size();
    if (!answerPost(request, reply))
        return false;
    // The watcher runs after the reply has been built, so it sees the calendars as the operation
    // left them. A request refused with 401 records no post, and the size check keeps the previous
    // post from being reported again.
    if (m_watch && m_posts.size() > before)
        m_watch(m_posts.last());
    return true;
}

bool EwsStandIn::answerPost(const HttpStandIn::Request& request, QByteArray* reply)
{
    // Another path or method is not handled here and leaves the reply untouched.
    if (request.path != kPath || request.method != "POST")
        return false;
    const QByteArray auth = request.headers.value("authorization");
    const QList<QByteArray> parts = auth.split(' ');
    bool known = false;
    if (parts.size() == 2 && parts.first() == "Basic") {
        const QString pair = QString::fromUtf8(QByteArray::fromBase64(parts.last()));
        const int colon = pair.indexOf(QLatin1Char(':'));
        const auto account = m_accounts.constFind(pair.left(colon));
        // The first colon separates login from password, so a password may contain colons:
        // "ann:a:b" gives "ann" and "a:b". A missing colon or an empty login fails the test for
        // colon > 0.
        known = colon > 0 && account != m_accounts.cend() && account->password == pair.mid(colon + 1);
    }
    if (!known) {
        *reply = httpAnswer("401 Unauthorized", QByteArray(), "WWW-Authenticate: Basic realm=\"127.0.0.1\"\r\n");
        return true;
    }
    const QString pair = QString::fromUtf8(QByteArray::fromBase64(auth.split(' ').last()));
    const QString login = pair.left(pair.indexOf(QLatin1Char(':')));

    QDomDocument doc;
    QString operation;
    QString impersonated;
    // The second argument turns namespace processing on, which the lookups below depend on. A body
    // that is not well-formed leaves the operation empty, but the request is still recorded.
    if (doc.setContent(request.body, true)) {
        const QList<QDomElement> bodies = all(doc.documentElement(), kSoap, QStringLiteral("Body"));
        if (!bodies.isEmpty()) {
            for (QDomElement e = bodies.first().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                // The first child of the SOAP body in the messages namespace names the operation;
                // elements of other namespaces before it are skipped.
                if (e.namespaceURI() == kMessages) {
                    operation = e.localName();
                    break;
                }
            }
        }
        const QList<QDomElement> header = all(doc.documentElement(), kSoap, QStringLiteral("Header"));
        // The search is limited to the header, so an address of the same element name in the body
        // is not taken for impersonation.
        if (!header.isEmpty())
            impersonated = firstText(header.first(), kTypes, QStringLiteral("PrimarySmtpAddress"));
    }
    // Recorded before failures are applied, so operations() also lists requests that were answered
    // with an error or not answered.
    m_posts << Post{operation, impersonated, QString::fromLatin1(auth), request.body};

    Failure failure = Failure::None;
    // The oldest matching plan wins, and one request uses up one count of one plan. With Hang
    // planned twice for GetItem, a FindItem in between is answered normally and the next two
    // GetItem requests hang. The loop ends right after a removal, so the shifted indexes do no
    // harm.
    for (int i = 0; i < m_planned.size(); ++i) {
        if (m_planned.at(i).operation.isEmpty() || m_planned.at(i).operation == operation) {
            failure = m_planned.at(i).failure;
            if (--m_planned[i].count <= 0)
                m_planned.removeAt(i);
            break;
        }
    }
    // The cases that return here never reach answer(), so a CreateItem or DeleteItem that fails
    // this way changes no calendar.
    switch (failure) {
    case Failure::Fault:
        *reply = httpAnswer("500 Internal Server Error",
                            envelope(QStringLiteral("<s:Fault><faultcode>s:Client</faultcode>"
                                                    "<faultstring>The request failed schema validation.</faultstring>"
                                                    "</s:Fault>")),
                            "Content-Type: text/xml; charset=utf-8\r\n");
        return true;
    case Failure::ErrorMessage:
        *reply = httpAnswer("200 OK", envelope(error(operation)), "Content-Type: text/xml; charset=utf-8\r\n");
        return true;
    // A success status with a page that is not well-formed XML, because of the unclosed br. A
    // client cannot detect this failure from the status code.
    case Failure::Html:
        *reply = httpAnswer("200 OK", "<html><body><h1>Service unavailable<br></h1></body></html>",
                            "Content-Type: text/html\r\n");
        return true;
    case Failure::Cut: {
        Meeting m;
        m.id = QStringLiteral("AAMkCut=");
        m.changeKey = QStringLiteral("DwCut");
        m.subject = QStringLiteral("Cut short");
        m.start = m.end = QDateTime::currentDateTimeUtc();
        // The answer is cut inside the subject. The opening tag has 11 characters, so adding 14
        // keeps it and the three letters "Cut". The status is still 200, and the remaining body is
        // incomplete XML.
        const QByteArray whole = envelope(messages(operation, {{true, QStringLiteral("<m:Items>%1</m:Items>").arg(item(m, folderOf(QStringLiteral("x")), Fields{true, true, false}))}}));
        *reply = httpAnswer("200 OK", whole.left(whole.indexOf("<t:Subject>") + 14),
                            "Content-Type: text/xml; charset=utf-8\r\n");
        return true;
    }
    // The reply is left empty and nothing is kept, so releaseHeld() has nothing to send for it
    // later.
    case Failure::Hang:
        *reply = QByteArray();
        return true;
    case Failure::Hold:
    case Failure::None:
        break;
    }
    // Requests act for the impersonated address if the header names one, otherwise for the mailbox
    // of the login.
    const QString acting = impersonated.isEmpty() ? m_accounts.value(login).mailbox : impersonated;
    *reply = httpAnswer("200 OK", envelope(QString::fromUtf8(answer(operation, request.body, acting))),
                        "Content-Type: text/xml; charset=utf-8\r\n");
    // A held request has already been carried out, so a meeting it creates is in the calendar
    // before the client hears of it. The finished reply moves to m_held and an empty one takes its
    // place.
    if (failure == Failure::Hold)
        m_held << std::exchange(*reply, QByteArray());
    return true;
}

// Carries out one operation and returns the XML that goes inside the SOAP body. The acting address
// is the default owner or organizer where the request names none.
QByteArray EwsStandIn::answer(const QString& operation, const QByteArray& body, const QString& acting)
{
    QDomDocument doc;
    doc.setContent(body, true);
    const QDomElement root = doc.documentElement();
    QString out;
    if (operation == QLatin1String("GetPasswordExpirationDate")) {
        const QString address = firstText(root, kMessages, QStringLiteral("MailboxSmtpAddress")).toLower();
        const QString date = m_expiry.value(address);
        out = QStringLiteral("<m:GetPasswordExpirationDateResponse ResponseClass=\"Success\">"
                             "<m:ResponseCode>NoError</m:ResponseCode>%1</m:GetPasswordExpirationDateResponse>")
                  .arg(date.isNull() ? QString()
                                     : QStringLiteral("<m:PasswordExpirationDate>%1</m:PasswordExpirationDate>").arg(date));
    } else if (operation == QLatin1String("ResolveNames")) {
        const QString entry = firstText(root, kMessages, QStringLiteral("UnresolvedEntry"));
        QString found;
        int count = 0;
        for (auto it = m_mailboxes.cbegin(); it != m_mailboxes.cend(); ++it) {
            // The entry must equal the address or the display name apart from case; part of a name
            // does not match. Several mailboxes with the same name all appear in one resolution
            // set.
            if (it.key().compare(entry, Qt::CaseInsensitive) != 0
                && it.value().first.compare(entry, Qt::CaseInsensitive) != 0)
                continue;
            ++count;
            found += QStringLiteral("<t:Resolution>%1<t:Contact><t:DisplayName>%2</t:DisplayName>"
                                    "<t:ContactSource>ActiveDirectory</t:ContactSource>"
                                    "<t:DirectoryId>%3</t:DirectoryId></t:Contact></t:Resolution>")
                         .arg(mailbox(QStringLiteral("Mailbox"), it.value().first, it.key()),
                              escaped(it.value().first), escaped(it.value().second));
        }
        // No match is answered as an error message, not as an empty set.
        out = count == 0 ? error(operation)
                         : messages(operation, {{true, QStringLiteral("<m:ResolutionSet TotalItemsInView=\"%1\" "
                                                                      "IncludesLastItemInRange=\"true\">%2"
                                                                      "</m:ResolutionSet>")
                                                           .arg(count)
                                                           .arg(found)}});
    } else if (operation == QLatin1String("ExpandDL")) {
        const QString group = firstText(root, kTypes, QStringLiteral("EmailAddress")).toLower();
        QString members;
        // A member without a mailbox of its own is still listed, with an empty name. Nested groups
        // are not expanded.
        for (const QString& member : m_groups.value(group))
            members += mailbox(QStringLiteral("Mailbox"), m_mailboxes.value(member.toLower()).first, member);
        // contains() separates an unknown group, which is an error, from a known group with no
        // members, which is a successful empty expansion.
        out = m_groups.contains(group)
                  ? messages(operation, {{true, QStringLiteral("<m:DLExpansion>%1</m:DLExpansion>").arg(members)}})
                  : error(operation);
    } else if (operation == QLatin1String("GetFolder")) {
        QList<QPair<bool, QString>> list;
        for (const QDomElement& id : all(root, kTypes, QStringLiteral("DistinguishedFolderId"))) {
            const QString address = firstText(id, kTypes, QStringLiteral("EmailAddress")).toLower();
            // A folder request without an address means the calendar of the acting mailbox. The
            // mailbox must have been added; having meetings alone is not enough.
            const QString owner = address.isEmpty() ? acting.toLower() : address;
            if (!m_mailboxes.contains(owner)) {
                list << qMakePair(false, QStringLiteral("The SMTP address has no mailbox associated with it."));
                // A refused folder adds an error message and the loop goes on, so the answer keeps
                // one message per requested folder, in the same order.
                continue;
            }
            list << qMakePair(true, QStringLiteral("<m:Folders><t:CalendarFolder><t:FolderId Id=\"%1\" "
                                                   "ChangeKey=\"AgAAAA==\"/><t:FolderClass>IPF.Appointment"
                                                   "</t:FolderClass><t:DisplayName>Calendar</t:DisplayName>"
                                                   "</t:CalendarFolder></m:Folders>")
                                        .arg(escaped(folderOf(owner))));
        }
        out = messages(operation, list);
    } else if (operation == QLatin1String("FindItem")) {
        QDateTime from;
        QDateTime to;
        // The time window is the earliest and latest valid date among the constants of the
        // restriction. Their order and comparison operators are not looked at.
        for (const QDomElement& constant : all(root, kTypes, QStringLiteral("Constant"))) {
            const QDateTime moment = QDateTime::fromString(constant.attribute(QStringLiteral("Value")), Qt::ISODate);
            if (!moment.isValid())
                continue;
            if (!from.isValid() || moment < from)
                from = moment;
            if (!to.isValid() || moment > to)
                to = moment;
        }
        QList<QPair<bool, QString>> list;
        for (const QDomElement& id : all(root, kTypes, QStringLiteral("FolderId"))) {
            const QString owner = id.attribute(QStringLiteral("Id")).mid(2).toLower();
            QString items;
            int count = 0;
            for (const Meeting& m : m_calendars.value(owner)) {
                // Keeps meetings that overlap the window, with both edges excluded. For 09:00 to
                // 17:00, a meeting from 08:00 to 09:00 is skipped and one from 08:30 to 09:30 is
                // kept. Without a valid constant the whole calendar is returned.
                if (from.isValid() && (m.end <= from || m.start >= to))
                    continue;
                ++count;
                items += item(m, folderOf(owner));
            }
            list << qMakePair(true, QStringLiteral("<m:RootFolder TotalItemsInView=\"%1\" IncludesLastItemInRange="
                                                   "\"true\"><t:Items>%2</t:Items></m:RootFolder>")
                                        .arg(count)
                                        .arg(items));
        }
        out = messages(operation, list);
    } else if (operation == QLatin1String("GetItem")) {
        Fields fields;
        // The requested fields are recognised by searching the raw body for their names. Asking
        // for the subject stands for the whole set of basic properties, so item() then writes them
        // all.
        fields.properties = body.contains("item:Subject");
        fields.cancelled = body.contains("calendar:IsCancelled");
        fields.attendees = body.contains("calendar:RequiredAttendees");
        QList<QPair<bool, QString>> list;
        for (const QDomElement& id : all(root, kTypes, QStringLiteral("ItemId"))) {
            bool found = false;
            // Ids are searched in all calendars, whoever is acting. The inner break leaves just
            // one calendar, so the found flag is needed to stop the outer loop too.
            for (auto it = m_calendars.cbegin(); it != m_calendars.cend() && !found; ++it) {
                for (const Meeting& m : it.value()) {
                    if (m.id != id.attribute(QStringLiteral("Id")))
                        continue;
                    list << qMakePair(true, QStringLiteral("<m:Items>%1</m:Items>").arg(item(m, folderOf(it.key()), fields)));
                    found = true;
                    break;
                }
            }
            if (!found)
                list << qMakePair(false, QStringLiteral("The specified object was not found in the store."));
        }
        out = messages(operation, list);
    } else if (operation == QLatin1String("CreateItem")) {
        const QList<QDomElement> created = all(root, kTypes, QStringLiteral("CalendarItem"));
        QList<QPair<bool, QString>> list;
        // A CalendarItem in the request means a new meeting. Only the first one is created, even
        // if the request holds more.
        if (!created.isEmpty()) {
            const QDomElement e = created.first();
            const QList<QDomElement> saved = all(root, kMessages, QStringLiteral("SavedItemFolderId"));
            QString owner = saved.isEmpty() ? QString() : firstText(saved.first(), kTypes, QStringLiteral("EmailAddress"));
            // The meeting is stored in the calendar named by the target folder, or in the acting
            // mailbox's own. The organizer is the acting address in both cases.
            if (owner.isEmpty())
                owner = acting;
            Meeting m;
            m.subject = firstText(e, kTypes, QStringLiteral("Subject"));
            m.start = QDateTime::fromString(firstText(e, kTypes, QStringLiteral("Start")), Qt::ISODate);
            m.end = QDateTime::fromString(firstText(e, kTypes, QStringLiteral("End")), Qt::ISODate);
            m.location = firstText(e, kTypes, QStringLiteral("Location"));
            m.organizer = acting;
            m.organizerName = m_mailboxes.value(acting.toLower()).first;
            for (const QDomElement& a : all(e, kTypes, QStringLiteral("RequiredAttendees")))
                for (const QDomElement& address : all(a, kTypes, QStringLiteral("EmailAddress")))
                    m.required << address.text();
            addMeeting(owner, m);
            // addMeeting() takes the meeting by value and fills in the id on its own copy, so the
            // stored entry is read back to put the new id in the answer.
            list << qMakePair(true, QStringLiteral("<m:Items>%1</m:Items>")
                                        .arg(item(m_calendars[owner.toLower()].last(), folderOf(owner))));
        } else {
            // Accepting or cancelling refers to an item; a cancellation marks it cancelled.
            const bool cancel = !all(root, kTypes, QStringLiteral("CancelCalendarItem")).isEmpty();
            for (const QDomElement& ref : all(root, kTypes, QStringLiteral("ReferenceItemId"))) {
                for (auto it = m_calendars.begin(); it != m_calendars.end(); ++it)
                    for (Meeting& m : it.value())
                        if (m.id == ref.attribute(QStringLiteral("Id")) && cancel)
                            m.cancelled = true;
                list << qMakePair(true, QStringLiteral("<m:Items/>"));
            }
        }
        out = messages(operation, list);
    } else if (operation == QLatin1String("UpdateItem")) {
        QList<QPair<bool, QString>> list;
        for (const QDomElement& change : all(root, kTypes, QStringLiteral("ItemChange"))) {
            // value(0) on an empty list gives a null element, whose attribute is empty. Such a
            // change matches no meeting, since addMeeting() leaves no id empty, and is answered as
            // not found.
            const QString id = all(change, kTypes, QStringLiteral("ItemId")).value(0).attribute(QStringLiteral("Id"));
            bool found = false;
            for (auto it = m_calendars.begin(); it != m_calendars.end() && !found; ++it) {
                for (Meeting& m : it.value()) {
                    if (m.id != id)
                        continue;
                    const QDateTime start = QDateTime::fromString(firstText(change, kTypes, QStringLiteral("Start")), Qt::ISODate);
                    const QDateTime end = QDateTime::fromString(firstText(change, kTypes, QStringLiteral("End")), Qt::ISODate);
                    // Only start and end are taken over, each on its own: a change that carries
                    // just a new end keeps the old start.
                    if (start.isValid())
                        m.start = start;
                    if (end.isValid())
                        m.end = end;
                    // A fresh change key marks the new state, so a client comparing keys can tell
                    // that the meeting was modified.
                    m.changeKey = QStringLiteral("DwAAAB%1").arg(++m_serial);
                    list << qMakePair(true, QStringLiteral("<m:Items>%1</m:Items>").arg(item(m, folderOf(it.key()))));
                    found = true;
                    break;
                }
            }
            if (!found)
                list << qMakePair(false, QStringLiteral("The specified object was not found in the store."));
        }
        out = messages(operation, list);
    } else if (operation == QLatin1String("DeleteItem")) {
        QList<QPair<bool, QString>> list;
        for (const QDomElement& id : all(root, kTypes, QStringLiteral("ItemId"))) {
            for (auto it = m_calendars.begin(); it != m_calendars.end(); ++it) {
                auto& items = it.value();
                // Going from the end keeps the indexes still to be visited valid after a removal.
                for (int i = items.size() - 1; i >= 0; --i)
                    if (items.at(i).id == id.attribute(QStringLiteral("Id")))
                        items.removeAt(i);
            }
            // Reported as success even when no calendar held the id, so deleting twice gives the
            // same answer.
            list << qMakePair(true, QString());
        }
        out = messages(operation, list);
    } else if (operation == QLatin1String("FindPeople")) {
        const QString query = firstText(root, kMessages, QStringLiteral("QueryString"));
        QString people;
        int count = 0;
        for (auto it = m_people.cbegin(); it != m_people.cend(); ++it) {
            // Looser than ResolveNames: the address has to match in full, but part of the name is
            // enough, so "ann" finds "Joanna".
            if (it.key().compare(query, Qt::CaseInsensitive) != 0 && !it.value().name.contains(query, Qt::CaseInsensitive))
                continue;
            ++count;
            // The persona id is the position within this answer. The same person can get P1 in one
            // search and P2 in another.
            people += QStringLiteral("<t:Persona><t:PersonaId Id=\"P%1\"/><t:PersonaType>%2</t:PersonaType>"
                                     "<t:DisplayName>%3</t:DisplayName>%4</t:Persona>")
                          .arg(count)
                          .arg(it.value().type, escaped(it.value().name),
                               mailbox(QStringLiteral("EmailAddress"), it.value().name, it.key()));
        }
        out = QStringLiteral("<m:FindPeopleResponse ResponseClass=\"Success\"><m:ResponseCode>NoError</m:ResponseCode>"
                             "<m:People>%1</m:People><m:TotalNumberOfPeopleInView>%2</m:TotalNumberOfPeopleInView>"
                             "</m:FindPeopleResponse>")
                  .arg(people)
                  .arg(count);
    } else if (operation == QLatin1String("GetUserPhoto")) {
        // An unknown address yields a default Person whose photo is empty, so it gets the same
        // error as a known person without a photo.
        const Person person = m_people.value(firstText(root, kMessages, QStringLiteral("Email")).toLower());
        out = person.photo.isEmpty()
                  ? QStringLiteral("<m:GetUserPhotoResponse ResponseClass=\"Error\"><m:MessageText>No photo."
                                   "</m:MessageText><m:ResponseCode>ErrorItemNotFound</m:ResponseCode>"
                                   "</m:GetUserPhotoResponse>")
                  : QStringLiteral("<m:GetUserPhotoResponse ResponseClass=\"Success\"><m:ResponseCode>NoError"
                                   "</m:ResponseCode><m:HasChanged>true</m:HasChanged><m:PictureData>%1"
                                   "</m:PictureData><m:ContentType>%2</m:ContentType></m:GetUserPhotoResponse>")
                        .arg(QString::fromLatin1(person.photo.toBase64()), person.photoType);
    } else {
        // An empty name would give a malformed element name pattern for the answer, so a request
        // whose operation could not be read is answered as Unknown.
        out = error(operation.isEmpty() ? QStringLiteral("Unknown") : operation);
    }
    return out.toUtf8();
}

} // namespace BelvoTest
