// The inspector's pages with lists, and the meeting-room account check, side by side in one run:
// (a) completing a relay I/O page of 64 enginery units and a mailbox page of 500 resolved entries
// against building the same JSON arrays from the same providers (at most 1.5x); (b) the account
// check's round trip to the scripted mail server over TLS on loopback against a bare network
// access manager posting the same body with the same credentials (at most 1.3x). Inside the real
// application object with the shell's test host; the providers are the real live classes over a
// recording session manager.
#include "RegistryBuilds.h"
#include "ShellHostBench.h"
#include "SideBySide.h"

#include "entities/core/base/INameSolver.h"
#include "entities/core/registry/CoreEntities.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/hardware/HardwareEntities.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/hardware/live/KestraIOChannelObject.h"
#include "support/EwsStandIn.h"
#include "support/RecordingScheduler.h"
#include "support/TestCa.h"
#include "support/TrustedCa.h"
#include "ui/inspector/InspectorQml.h"
#include "ui/inspector/InspectorResources.h"
#include "ui/inspector/accounts/CoworkingConfigurator.h"
#include "ui/inspector/hardware/EwsPvdCtrl.h"
#include "ui/inspector/hardware/KestraIOPvdCtrl.h"
#include "ui/inspector/pages/DefaultPvdCtrl.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>

#include <memory>

namespace E = Vesk::Orvel::Logic::Entities;
namespace H = Vesk::Orvel::Logic::HardwareControls;
namespace R = Vesk::Orvel::Rozodu;

namespace {

constexpr double kPageGoal = 1.5;
constexpr double kCheckGoal = 1.3;
// Each unit is generated with both a reader and a writer, so 64 units become 128 rows on the relay
// page.
constexpr int kUnits = 64;
constexpr int kEntries = 500;
// Provider ids in the generated records. The same numbers are written into the pages as entityId,
// which is how a page reaches its provider through benchProvider.
constexpr int kRelay = 31;
constexpr int kRoom = 41;

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

// A manager that is a recording scheduler as well. It is set as the room provider's parent in
// makePages, so the room's alias is resolved from the scripted resolutions and no mail server
// takes part in the page figures.
class MailManager : public E::ManagerObject, public BelvoTest::RecordingScheduler
{
public:
    using E::ManagerObject::ManagerObject;
    R::ClassId::Enum self() const override { return R::ClassId::Unknown; }
};

// What the pages' providers live on. The registry is built with the factory and the recording
// manager, and mails is given that manager's address, so both are declared after what they use and
// would be released before it.
struct Pages
{
    BelvoTest::RecordingNavoManager manager;
    std::unique_ptr<E::EntityFactory> factory;
    QSharedPointer<E::OVLEntities> registry;
    QSharedPointer<MailManager> mails;
};

// Null until makePages allocates it; from then on it stays in place for the rest of the run, so
// the raw provider pointers held by the benchmarks remain valid.
Pages* g_pages = nullptr;

// Gives a null pointer while there is no registry, which covers the time before makePages and the
// part of it that runs before the build has finished.
QSharedPointer<E::ProviderObject> benchProvider(int id)
{
    return g_pages && g_pages->registry ? g_pages->registry->getProvider(id) : QSharedPointer<E::ProviderObject>();
}

// Finds the provider in the bench's own registry by the page's entityId. The QML documents name
// the base type, so pageComponent rewrites their root element to this class.
class BenchKestraIOPvdCtrl : public H::KestraIOPvdCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ProviderObject> lookupProvider() const override { return benchProvider(entityId()); }
};

class BenchEwsPvdCtrl : public H::EwsPvdCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ProviderObject> lookupProvider() const override { return benchProvider(entityId()); }
};

// The page without a list of its own, over the same provider: what completing any page costs.
class BenchDefaultPvdCtrl : public H::DefaultPvdCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ProviderObject> lookupProvider() const override { return benchProvider(entityId()); }
};

// Prepares everything both page benchmarks share: QML types, records, registry, and a room whose
// alias is already resolved. Returns false if either provider is absent or the room does not hold
// exactly kEntries entries, so that a page is not measured over an incomplete list.
bool makePages()
{
    g_pages = new Pages;
    Vesk::Orvel::Engine::initInspectorResources();
    Vesk::Orvel::Engine::registerInspectorQmlTypes();
    // The names must be "Bench" followed by the original type name, since pageComponent builds
    // them that way. They have to be registered before the first document is compiled.
    qmlRegisterType<BenchKestraIOPvdCtrl>("Orvel", 1, 0, "BenchKestraIOPvdCtrl");
    qmlRegisterType<BenchEwsPvdCtrl>("Orvel", 1, 0, "BenchEwsPvdCtrl");
    qmlRegisterType<BenchDefaultPvdCtrl>("Orvel", 1, 0, "BenchDefaultPvdCtrl");
    QJsonArray units;
    for (int i = 0; i < kUnits; ++i)
        units.append(QJsonObject{{"name", QStringLiteral("Unit %1").arg(i)},
                                 {"reader", QJsonObject{{"conversion", "x/10"}}},
                                 {"writer", QJsonObject{{"conversion", "x*10"}}}});
    // Server 1 carries managers 11 and 12; the relay provider belongs to manager 11 and the room
    // to manager 12. Manager 12's record is used again below to make the mail manager.
    RegistryTest::ProjectJson records;
    records.server(1, "Sopra").manager(11, "KestraRelay", 1).manager(12, "Ews", 1);
    records.provider(kRelay, "KestraRelaySingle", 11, QJsonObject{{"channel", 5}, {"engineryUnits", units}});
    records.provider(kRoom, "EwsRoom", 12, QJsonObject{{"alias", "all.rooms"}});
    g_pages->factory = std::make_unique<E::EntityFactory>(E::FactorySide::Live);
    // The registration functions fill a live and a simulated factory together. The registry here
    // is built from the live one, so the simulated factory can end with this function.
    E::EntityFactory simulated(E::FactorySide::Simulated);
    E::registerCoreEntities(*g_pages->factory, simulated);
    E::registerHardwareEntities(*g_pages->factory, simulated);
    RegistryTest::addGenericClasses(*g_pages->factory);
    g_pages->registry = BelvoBench::buildOnLoader(records.root(), g_pages->manager, nullptr, *g_pages->factory);
    E::ManagerShell::Providers none;
    g_pages->mails = QSharedPointer<MailManager>::create(g_pages->registry->getManager(12)->record(), none, &g_pages->manager);
    QJsonArray entries;
    for (int i = 0; i < kEntries; ++i)
        entries.append(QJsonObject{
            {"Mailbox", QJsonObject{{"Name", QStringLiteral("Room %1").arg(i)},
                                    {"EmailAddress", QStringLiteral("room%1@example.test").arg(i)},
                                    {"RoutingType", "SMTP"}, {"MailboxType", "Mailbox"}}},
            {"Contact", QJsonObject{{"ContactSource", "ActiveDirectory"}, {"DirectoryId", QStringLiteral("<GUID=%1>").arg(i)}}}});
    // The key has to equal the alias in the room's record above, as the room's entries are looked
    // up under that alias.
    g_pages->mails->resolutions.insert("all.rooms", entries);
    auto room = benchProvider(kRoom);
    if (!room || !benchProvider(kRelay))
        return false;
    // The parent must be in place before getAliasEntries, which needs it to resolve the alias. The
    // count is read straight after the call, so the resolution has to be complete when it returns.
    room->setZirParent(g_pages->mails);
    dynamic_cast<E::EwsResourceObject&>(*room).getAliasEntries();
    return dynamic_cast<E::EwsResourceObject&>(*room).aliasEntriesCount() == kEntries;
}

// Compiles a page's own QML document with two textual changes: the root type becomes its Bench
// class, and entityId is set right after the id. For the relay, a line starting "KestraIOPvdCtrl
// {" becomes "BenchKestraIOPvdCtrl {" and "entityId: 31" follows "id: ctrl". Both patterns depend
// on the document's exact line breaks and indentation; if the layout changes, the replacement
// silently does nothing and the page is left without the bench's provider.
QQmlComponent* pageComponent(const char* file, const char* root, int id)
{
    const QString path = QStringLiteral("Classic/Common/Bars/EntityInspector/Controls/") + QLatin1String(file);
    QFile source(QStringLiteral(":/") + path);
    source.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(source.readAll());
    text.replace(QStringLiteral("\n%1 {").arg(QLatin1String(root)), QStringLiteral("\nBench%1 {").arg(QLatin1String(root)));
    text.replace(QStringLiteral("    id: ctrl\n"), QStringLiteral("    id: ctrl\n    entityId: %1\n").arg(id));
    auto* component = new QQmlComponent(host());
    // The document keeps its original resource address, so relative imports and sibling types
    // still resolve although the text was altered.
    component->setData(text.toUtf8(), QUrl(QStringLiteral("qrc:/") + path));
    // A document that does not compile is still returned. Creating from it yields no object, which
    // pageBench counts as a wrong page.
    if (!component->isReady())
        qWarning() << component->errors();
    return component;
}

// What the pages build, straight from the providers' accessors.
QJsonArray bareUnits(const E::KestraIOChannelObject& channel)
{
    QJsonArray out;
    // A unit gives up to two rows, the reader before the writer, so the row count can differ from
    // the unit count.
    for (int i = 0; i < channel.attributes()->get_engineryUnits().size(); ++i) {
        if (channel.hasEUnitReader(i))
            out.append(QJsonObject{{"Role", "Reader"}, {"Name", channel.getEUnitName(i)}, {"Conversion", channel.getEUnitReaderConversion(i)}});
        if (channel.hasEUnitWriter(i))
            out.append(QJsonObject{{"Role", "Writer"}, {"Name", channel.getEUnitName(i)}, {"Conversion", channel.getEUnitWriterConversion(i)}});
    }
    return out;
}

// Reads every column through the solver's accessors and converts each QVariant to JSON, giving one
// object per entry with the mailbox and contact parts nested as in the scripted resolutions.
QJsonArray bareEntries(const E::INameSolver& solver)
{
    using M = E::MailBoxColumn;
    using C = E::ContactColumn;
    QJsonArray out;
    for (int i = 0; i < solver.aliasEntriesCount(); ++i)
        out.append(QJsonObject{
            {"MailBox", QJsonObject{{"Name", QJsonValue::fromVariant(solver.getMailboxInfo(i, M::Name))},
                                    {"EmailAddress", QJsonValue::fromVariant(solver.getMailboxInfo(i, M::EmailAddress))},
                                    {"RoutingType", QJsonValue::fromVariant(solver.getMailboxInfo(i, M::RoutingType))},
                                    {"MailboxType", QJsonValue::fromVariant(solver.getMailboxInfo(i, M::MailboxType))}}},
            {"Contact", QJsonObject{{"ContactSource", QJsonValue::fromVariant(solver.getContactInfo(i, C::ContactSource))},
                                    {"DirectoryId", QJsonValue::fromVariant(solver.getContactInfo(i, C::DirectoryId))}}}});
    return out;
}

// Times four variants in one run. "page" against "bare" decides the goal; "plain" shows what
// completing a page without a list costs, and "document" the whole creation and destruction of the
// page. The records argument is the list length expected from both the page's property and the
// bare array.
void pageBench(benchmark::State& state, const char* file, const char* root, int id, std::function<int()> bare,
               const char* list, int records, const std::string& name)
{
    std::unique_ptr<QQmlComponent> component(pageComponent(file, root, id));
    std::unique_ptr<QQmlComponent> plainComponent(pageComponent("DefaultProvider.qml", "DefaultPvdCtrl", id));
    // Failures are counted inside the variants and reported once after the rounds, so no round is
    // cut short.
    int wrong = 0;
    // Reads the length of the JavaScript array in the page's list property; a missing page counts
    // as wrong. It runs inside the timed step, so this small read is part of the page's figure.
    const auto check = [&](QObject* page) {
        if (!page || page->property(list).value<QJSValue>().property("length").toInt() != records)
            ++wrong;
    };
    // The completion alone: the document's objects are made untimed, then completed (the
    // provider's lookup and rows, the list written into the page and what binds to it).
    std::unique_ptr<QObject> begun;
    // Both pages are declared after their components and so are destroyed before them. During the
    // rounds, the untimed step begins the new page and then drops the previous one, which keeps
    // destruction out of the completion figures.
    std::unique_ptr<QObject> plain;
    BelvoBench::sideBySideRounds(state, {{"page", [&] { begun.reset(component->beginCreate(host()->rootContext())); },
                                          [&] {
                                              // Completes the object begun by the step before it.
                                              // A component can have one creation under way at a
                                              // time, so each beginCreate must be matched by this
                                              // call before the next.
                                              component->completeCreate();
                                              check(begun.get());
                                          }},
                                         {"plain", [&] { plain.reset(plainComponent->beginCreate(host()->rootContext())); },
                                          [&] { plainComponent->completeCreate(); }},
                                         {"bare", nullptr, [&] {
                                              if (bare() != records)
                                                  ++wrong;
                                          }},
                                         {"document", nullptr, [&] {
                                              // The page is destroyed at the end of this lambda,
                                              // so its destruction is timed here, unlike in "page"
                                              // and "plain".
                                              std::unique_ptr<QObject> page(component->create());
                                              check(page.get());
                                          }}});
    begun.reset();
    plain.reset();
    if (wrong)
        state.SkipWithError("a page or an array came out wrong");
    // The ratio is named by the variants' labels above; renaming a variant means changing this
    // text too.
    BelvoBench::checkGoal(state, name, "page/bare", kPageGoal);
}

void BM_RelayPage(benchmark::State& state)
{
    // The shared pointer returned here is temporary. The raw pointer stays usable because the
    // registry in g_pages keeps the provider.
    const auto* channel = dynamic_cast<const E::KestraIOChannelObject*>(benchProvider(kRelay).data());
    pageBench(state, "KestraIOProvider.qml", "KestraIOPvdCtrl", kRelay, [channel] { return bareUnits(*channel).size(); },
              "engineryUnits", 2 * kUnits, "relay I/O page of 64 units");
}
// With a fixed count, Google Benchmark does not call the function repeatedly to find one, which
// would compile the documents again on each call.
BENCHMARK(BM_RelayPage)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_MailboxPage(benchmark::State& state)
{
    const auto* solver = dynamic_cast<const E::INameSolver*>(benchProvider(kRoom).data());
    pageBench(state, "EwsProvider.qml", "EwsPvdCtrl", kRoom, [solver] { return bareEntries(*solver).size(); },
              "resolvedNames", kEntries, "mailbox page of 500 entries");
}
BENCHMARK(BM_MailboxPage)->Unit(benchmark::kMillisecond)->Iterations(200);

// The check against one POST of the same body by a fresh access manager, as the request helper
// makes one per request, answering the same challenge.
void BM_AccountCheck(benchmark::State& state)
{
    const QString login = QStringLiteral("CORP\\bench");
    const QString password = QStringLiteral("bench-pw");
    BelvoTest::TrustedCa trust(BelvoTest::TestCa::shared());
    BelvoTest::EwsStandIn server(BelvoTest::TestCa::shared());
    server.addAccount(login, password, QStringLiteral("bench@corp.example"));
    server.setExpiry(QStringLiteral("bench@corp.example"), QStringLiteral("2026-06-01T08:30:00.250Z"));
    const QString hostPort = QStringLiteral("127.0.0.1:%1").arg(server.port());
    Vesk::Orvel::Logic::Bars::CoworkingConfigurator configurator;
    // An untimed first check that supplies the request body for the bare post and the expiry text
    // the later checks must reproduce. validateAccount has to have its answer by the time it
    // returns, as the result is read at once.
    configurator.validateAccount(login, password, hostPort, QStringLiteral("corp.example"));
    if (server.posts().isEmpty()) {
        state.SkipWithError("the check posted nothing");
        return;
    }
    const QByteArray body = server.posts().first().body;
    const QString expected = configurator.expirationInfo();
    int wrong = 0;
    BelvoBench::sideBySide(
        state, {{"check", [&] {
                     // Clears the previous round's text; otherwise a check that failed without
                     // writing anything would still match the expected value.
                     configurator.resetExpirationInfo();
                     configurator.validateAccount(login, password, hostPort, QStringLiteral("corp.example"));
                     if (configurator.expirationInfo() != expected)
                         ++wrong;
                 }},
                {"bare", [&] {
                     // A new manager has no open connection and no cached credentials, so each
                     // round pays for the TLS handshake and the authentication challenge.
                     QNetworkAccessManager access;
                     QObject::connect(&access, &QNetworkAccessManager::authenticationRequired,
                                      [&](QNetworkReply*, QAuthenticator* auth) {
                                          auth->setUser(login);
                                          auth->setPassword(password);
                                      });
                     QNetworkRequest request(server.url());
                     request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
                     // The reply is a child of the access manager. Being declared later, it is
                     // deleted first and removes itself from its parent, so it is not deleted
                     // twice.
                     std::unique_ptr<QNetworkReply> reply(access.post(request, body));
                     QEventLoop loop;
                     // Connected before the loop starts; finished is delivered while the loop
                     // runs, and quit then ends exec.
                     QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
                     loop.exec();
                     if (reply->error() != QNetworkReply::NoError || reply->readAll().isEmpty())
                         ++wrong;
                 }}});
    if (wrong)
        state.SkipWithError("a check or a post failed");
    BelvoBench::checkGoal(state, "account check round trip", "check/bare", kCheckGoal);
}
BENCHMARK(BM_AccountCheck)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    return runShellHostBenchmarks(argc, argv, BelvoShellTest::ShellHost::defaultDocument(), [] {
        // The order matters: makePages registers types and builds pages' data for a host that must
        // already exist, and the short circuit skips it when there is none.
        return host() != nullptr && makePages();
    });
}
#include "bench_providerpages.moc"
