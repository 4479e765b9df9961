// The sign-in page, its two bars, the shared script and the user selector, made by the root UI
// as the program makes them, against a real AuthData and a scripted sign-in server on loopback,
// with the real project-source settings as "Global".
#include "SignInFixture.h"

#include "entities/core/session/LNavoUISession.h"
#include "support/MessageCapture.h"
#include "ui/shell/sources/QmlGlobal.h"

#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using BelvoTest::HttpStandIn;
using BelvoTest::MessageCapture;
using Vesk::Orvel::Logic::AuthData;
using Vesk::Orvel::Logic::LNavoUISession;
using namespace SignInTest;

namespace {

// Status the tests hand to the logic where a project counts as running. addAndDelete also relies
// on it to let the address bar open, which status 2 prevents.
constexpr int kActive = 4;

// A language key at the start of a text becomes its English text.
QStringList translated(const QStringList& texts)
{
    // The loop takes each text by value because replace() edits in place and the caller's list
    // must stay as it is.
    QStringList out;
    for (QString text : texts) {
        // Without a space, section() gives back the whole text, so a bare key works too.
        // "authNetworkError (203)" yields the 16-letter key "authNetworkError"; only those letters
        // are replaced and " (203)" stays. "Getting hash ..." has the first word "Getting",
        // matches neither prefix and passes through unchanged.
        const QString key = text.section(' ', 0, 0);
        if (key.startsWith("enum") || key.startsWith("auth"))
            text.replace(0, key.size(), lang(qPrintable(key)));
        out << text;
    }
    return out;
}

// Every text an item shows, in turn.
class TextRecorder : public QObject
{
    Q_OBJECT
public:
    // Records changes only: the text shown at construction is not in the list, so a recorder has
    // to exist before the first change a test wants to see. The source must outlive it.
    explicit TextRecorder(QObject* source) : m_source(source)
    {
        // The source is known only as a QObject, so the signal is looked up by name at run time
        // instead of through a member pointer.
        connect(source, SIGNAL(textChanged(QString)), this, SLOT(note()));
    }
    QStringList texts;

private slots:
    void note() { texts << m_source->property("text").toString(); }

private:
    QObject* m_source;
};

// Number of rows in a named list of the page. A list that is not found gives -1, so a comparison
// with 0 cannot mistake a missing list for an empty one.
int rows(QQuickItem* page, const char* list)
{
    QQuickItem* view = findItem(page, QLatin1String(list));
    return view ? view->property("count").toInt() : -1;
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each data row. Server
// and logic are new each time, while m_global lives as long as the test object and has to be
// emptied by hand. Both Q_OBJECT classes are defined in this source, which is why the moc output
// is included at its end.
class tst_SignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signInOrder();
    void failureCodes_data();
    void failureCodes();
    void loadCodes_data();
    void loadCodes();
    void otherServerEmptiesProjects();
    void storedProjectSelected();
    void loadOnStart_data();
    void loadOnStart();
    void addAndDelete();
    void urlBarKeys();

    void selectorNeedsToken();
    void tokenTimer_data();
    void tokenTimer();
    void hashCheck_data();
    void hashCheck();
    void userListWithoutProject_data();
    void userListWithoutProject();
    void refreshErrorSignsOut();
    void secretsStayOutOfLog();

private:
    // Creates an item through the root UI and registers it in m_items for cleanup(). Returns null
    // if creation fails, so callers check the result before using it.
    QQuickItem* make(const QString& name);
    QQuickItem* page(const QString& url);
    bool signIn(const QString& url);
    // True means that the credentials were typed, not that the sign-in has finished: callers still
    // wait for the sign-in bar to close before they look at results.
    bool signInOnPage(QQuickItem* tab);
    QObject* global() const { return m_global; }
    // Counts only requests for the rights themselves. The match is on the exact path, so questions
    // to ".../perms/hash/" are not included.
    int projectRequests() const;

    std::unique_ptr<HttpStandIn> m_cloud;
    std::unique_ptr<SignInLogic> m_logic;
    Vesk::Orvel::Engine::QmlGlobal* m_global = nullptr;
    // In order of creation, which tests use to reach the page: first() when it was made alone,
    // at(1) when a selector was made before it. QPointer turns null if an item is destroyed early,
    // so cleanup() does not delete it twice.
    QList<QPointer<QQuickItem>> m_items;
};

void tst_SignIn::initTestCase()
{
    // Has to come first, since the lines below dereference the host. A failed QVERIFY leaves the
    // function at once.
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    host()->window()->contentItem()->setSize(host()->window()->size());
    LNavoUISession::registerTypes();
    // Made once and parented to the test object. "Global" is therefore set a single time, whereas
    // "logic" is set again in init() for each new SignInLogic.
    m_global = new Vesk::Orvel::Engine::QmlGlobal(this);
    host()->setContextProperty(QStringLiteral("Global"), QVariant::fromValue<QObject*>(m_global));
}

void tst_SignIn::init()
{
    m_cloud = std::make_unique<HttpStandIn>();
    m_logic = std::make_unique<SignInLogic>();
    // The QML side gets a plain pointer and no ownership; m_logic keeps the object alive until
    // cleanup() has withdrawn the property.
    host()->setContextProperty(QStringLiteral("logic"), QVariant::fromValue<QObject*>(m_logic.get()));
    // Deleting index 0 moves the rest up, so the list is asked again each round until it is empty.
    // Servers left by an earlier test would otherwise change row counts and the selected index.
    while (!m_global->authRecent().isEmpty())
        m_global->delAuthUrl(0);
    m_global->setAuthParams(QJsonObject());
    m_global->unsetProject();
}

void tst_SignIn::cleanup()
{
    // Teardown runs from the user interface down to what it uses: bars, items, then the logic and
    // the server. In the opposite order, live bindings would still refer to a destroyed logic.
    dropBars();
    for (auto& item : m_items) {
        if (item)
            delete item.data();
    }
    m_items.clear();
    // Objects that were given to deleteLater() are destroyed now, while logic and server still
    // exist, rather than during the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Withdrawn before the reset, so that the context never holds a pointer to a deleted logic.
    host()->setContextProperty(QStringLiteral("logic"), QVariant());
    m_logic.reset();
    m_cloud.reset();
}

QQuickItem* tst_SignIn::make(const QString& name)
{
    QQuickItem* item = host()->rootUI()->createItem(name);
    if (!item)
        return nullptr;
    // This sets the visual parent only, not the QObject owner, so the item still needs its
    // explicit delete in cleanup().
    item->setParentItem(host()->window()->contentItem());
    m_items << item;
    return item;
}

// The sign-in page with one stored server, signed out.
QQuickItem* tst_SignIn::page(const QString& url)
{
    // The address is stored before the page exists, so the page finds it while it is being built.
    // An empty url gives a page without a stored server, as addAndDelete and urlBarKeys need.
    if (!url.isEmpty())
        m_global->addAuthUrl(url);
    QQuickItem* item = make(kAuthTab);
    if (item) {
        // Under the bars, which the test clicks; the page itself is driven by its actions.
        item->setZ(-1);
        // Half the window high and a quarter of the way down: in a window 800 high the page is 400
        // high at y 200, centred.
        item->setSize(QSizeF(host()->window()->width(), host()->window()->height() / 2));
        item->setY(host()->window()->height() / 4);
    }
    return item;
}

// Signs in through the page's "login" action with the typed credentials.
bool tst_SignIn::signInOnPage(QQuickItem* tab)
{
    // Accepts null so that signIn() can pass on the result of page() unchecked; a page that could
    // not be made becomes a plain false.
    if (!tab)
        return false;
    // Functions written in QML take their arguments as QVariant, hence the Q_ARG type. Called from
    // the same thread, the action has run when invokeMethod returns.
    QMetaObject::invokeMethod(tab, "doAction", Q_ARG(QVariant, QStringLiteral("login")));
    return typeCredentials(QStringLiteral("op"), kPassword);
}

bool tst_SignIn::signIn(const QString& url)
{
    return signInOnPage(page(url));
}

int tst_SignIn::projectRequests() const
{
    return paths(*m_cloud).count(QStringLiteral("/auth/api/v1/perms/"));
}

void tst_SignIn::signInOrder()
{
    answerAll(*m_cloud, {ferroProject(7, "Tower", "127.0.0.1")});
    QStringList order;
    // Context object for the connections below. It is declared after order and so destroyed before
    // it, which cuts the lambdas off in time. That matters for m_global, which lives on after this
    // test.
    QObject scope;
    AuthData& auth = m_logic->auth;
    // The flag is recorded as 1 or 0, so an unexpected sign-out in the middle would appear as
    // "token 0" and break the comparison below.
    connect(&auth, &AuthData::tokenChanged, &scope, [&](bool on) { order << QStringLiteral("token %1").arg(on); });
    connect(&auth, &AuthData::userInfoChanged, &scope, [&](bool on) { order << QStringLiteral("user %1").arg(on); });
    connect(&auth, &AuthData::serviceInfoChanged, &scope, [&](bool on) { order << QStringLiteral("service %1").arg(on); });
    QQuickItem* tab = page(m_cloud->httpAddress());
    // Connected only after page() has stored the address, so the list holds just the changes that
    // the sign-in itself makes to the recent servers.
    connect(m_global, &Vesk::Orvel::Engine::QmlGlobal::authRecentChanged, &scope, [&] { order << "name"; });

    QVERIFY(signInOnPage(tab));
    // The guarded pointer becomes null when the bar is destroyed, and the wait below depends on
    // that. Until then the bar is still up with its inputs locked, as the sign-in is under way.
    const QPointer<QQuickItem> bar = shown(QStringLiteral("authLoginBar"));
    QVERIFY(bar);
    QCOMPARE(findItem(bar, "loginInput")->isEnabled(), false);
    QCOMPARE(findItem(bar, "passwordInput")->isEnabled(), false);
    QTRY_VERIFY(!bar);

    // Each signal belongs to one step of the chain: login gives the token, then come user and
    // service information. The stored server gets its name last, after the service information is
    // in.
    QCOMPARE(order, QStringList({"token 1", "user 1", "service 1", "name"}));
    QCOMPARE(paths(*m_cloud), QStringList({"/auth/api/login/", "/auth/api/user/", "/auth/api/options/"}));
    const QJsonObject login = QJsonDocument::fromJson(m_cloud->requests().first().body).object();
    QCOMPARE(login.value("username").toString(), QStringLiteral("op"));
    QCOMPARE(login.value("password").toString(), kPassword);
    QCOMPARE(m_global->authRecent().first().toObject().value("name").toString(), QStringLiteral("Tower cloud"));
    QCOMPARE(messages(), QStringList());

    QCOMPARE(rows(tab, "projectList"), 1);
    QCOMPARE(findItem(tab, "userLine")->property("text").toString(), lang("barPreferencesTabProjectLabelAuthUser") + " Ann Lee (op)");
    QCOMPARE(findItem(tab, "serverLine")->property("text").toString(),
             lang("barPreferencesTabProjectLabelAuthServer") + " Tower cloud (" + m_cloud->httpAddress() + ")");
    // The position in this list matters elsewhere: other tests read login at 0, load at 2 and add
    // at 3.
    const QVariantList actions = tab->property("actions").toList();
    QStringList enabled;
    for (const QVariant& action : actions) {
        if (action.toMap().value("enabled").toBool())
            enabled << action.toMap().value("act").toString();
    }
    QCOMPARE(enabled, QStringList({"login", "logout", "load", "add", "del"}));
}

void tst_SignIn::failureCodes_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("loginReply");
    QTest::addColumn<QByteArray>("userReply");
    QTest::addColumn<QByteArray>("serviceReply");
    QTest::addColumn<QString>("messageKey");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("requests");

    // The lifetime is in milliseconds, here an hour, so expiry plays no part in these rows.
    const QByteArray ok = token(3600000);
    const QByteArray userOk = user({});
    const QByteArray closed;   // cut off in the middle of the body
    // The stand-in's port is replaced into "port"; port 0 makes no request URL at all.
    QTest::newRow("port 0") << "http://127.0.0.1:0" << ok << userOk << kService << "authInvalidRequestURL" << 0 << 0;
    // The last column counts requests up to the failure: a bad login reply stops the chain after
    // 1, a bad user reply after 2, a bad service reply after 3. Code 2 in the closed rows is Qt's
    // RemoteHostClosedError.
    QTest::newRow("token unreadable") << "port" << QByteArray("[1,") << userOk << kService << "authDataReadingError" << 3 << 1;
    QTest::newRow("token closed") << "port" << closed << userOk << kService << "authNetworkError" << 2 << 1;
    QTest::newRow("user unreadable") << "port" << ok << QByteArray("[1,") << kService << "authDataReadingError" << 3 << 2;
    QTest::newRow("service closed") << "port" << ok << userOk << closed << "authNetworkError" << 2 << 3;
}

void tst_SignIn::failureCodes()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, loginReply);
    QFETCH(QByteArray, userReply);
    QFETCH(QByteArray, serviceReply);
    QFETCH(QString, messageKey);
    QFETCH(int, code);
    QFETCH(int, requests);

    // An empty body is a marker for an answer cut off midway, which needs a raw reply; other
    // bodies are served as they stand.
    const auto reply = [&](const QString& path, const QByteArray& body) {
        if (body.isEmpty())
            m_cloud->answerRaw(path, kCutAnswer);
        else
            m_cloud->answer(path, body);
    };
    reply("/auth/api/login/", loginReply);
    reply("/auth/api/user/", userReply);
    reply("/auth/api/options/", serviceReply);
    // The real address can be filled in only here: the data function runs before init() has made
    // the server, so its rows carry a placeholder.
    if (address == QLatin1String("port"))
        address = m_cloud->httpAddress();

    QVERIFY(signIn(address));
    QTRY_VERIFY(!shown(QStringLiteral("authLoginBar")));
    // An exact count, so it also shows that nothing was sent after the failing step. For port 0 it
    // is 0, because no request leaves at all.
    QCOMPARE(m_cloud->requests().size(), requests);
    const QString text = lang(qPrintable(messageKey));
    // Code 0 shows the bare text; other codes are appended in brackets, so code 3 gives the text
    // followed by " (3)".
    QCOMPARE(messages(), QStringList(code == 0 ? text : QStringLiteral("%1 (%2)").arg(text).arg(code)));
    // Whatever failed after the token was given ends the signed-in state.
    QCOMPARE(m_logic->auth.token(), QJsonObject());
    QCOMPARE(m_logic->auth.url(), QString());
}

void tst_SignIn::loadCodes_data()
{
    QTest::addColumn<QByteArray>("permsReply");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("message");

    QTest::newRow("rights read") << permissions("h1") << true << true << QString();
    // The two failures differ in effect. A 404, Qt's ContentNotFoundError 203, ends the signed-in
    // state, while a connection closed midway, code 2, leaves the token in place so that the user
    // can load again.
    QTest::newRow("404") << QByteArray("404") << false << false << "authNetworkError 203";
    QTest::newRow("closed") << QByteArray() << false << true << "authNetworkError 2";
}

void tst_SignIn::loadCodes()
{
    QFETCH(QByteArray, permsReply);
    QFETCH(bool, loaded);
    QFETCH(bool, signedIn);
    QFETCH(QString, message);

    const QJsonObject entry = ferroProject(7, "Tower", "127.0.0.1");
    answerAll(*m_cloud, {entry});
    // The reply column doubles as a switch: "404" and the empty value override the rights path
    // that answerAll has set up, and the remaining row keeps that answer.
    if (permsReply == "404")
        m_cloud->answer("/auth/api/v1/perms/", R"({"detail":"no"})", "404 Not Found");
    else if (permsReply.isEmpty())
        m_cloud->answerRaw("/auth/api/v1/perms/", kCutAnswer);
    QVERIFY(signIn(m_cloud->httpAddress()));
    QTRY_VERIFY(!shown(QStringLiteral("authLoginBar")));
    QQuickItem* tab = m_items.first();
    QCOMPARE(rows(tab, "projectList"), 1);

    QMetaObject::invokeMethod(tab, "doAction", Q_ARG(QVariant, QStringLiteral("load")));
    // Compared without waiting, so the action must have made its request and dealt with the answer
    // before it returns.
    QCOMPARE(projectRequests(), 1);
    QCOMPARE(m_cloud->requests().last().query.queryItemValue("project"), QStringLiteral("7"));
    QCOMPARE(m_global->projectType(), loaded ? QStringLiteral("auth") : QStringLiteral("empty"));
    if (loaded) {
        const QJsonObject data = m_global->loadProjectData();
        QCOMPARE(data.value("url").toString(), m_cloud->httpAddress());
        QCOMPARE(data.value("data").toObject(), entry);
        // The first read of the rights does not count as an update; the counter moves only when
        // rights are read again, as hashCheck and userListWithoutProject show.
        QCOMPARE(m_logic->auth.permissionsUpdateCount(), 0);
    }
    QCOMPARE(!m_logic->auth.token().isEmpty(), signedIn);
    const QStringList shownMessages = messages();
    if (message.isEmpty()) {
        QCOMPARE(shownMessages, QStringList());
    } else {
        const QStringList parts = message.split(' ');
        QCOMPARE(shownMessages, QStringList(QStringLiteral("%1 (%2)").arg(lang(qPrintable(parts[0])), parts[1])));
    }
}

void tst_SignIn::otherServerEmptiesProjects()
{
    answerAll(*m_cloud, {ferroProject(7, "Tower", "127.0.0.1")});
    m_global->addAuthUrl(QStringLiteral("http://127.0.0.1:9"));
    QVERIFY(signIn(m_cloud->httpAddress()));
    QTRY_VERIFY(!shown(QStringLiteral("authLoginBar")));
    QQuickItem* tab = m_items.first();
    QQuickItem* servers = findItem(tab, "serverList");
    QCOMPARE(servers->property("count").toInt(), 2);
    QCOMPARE(servers->property("currentIndex").toInt(), 0);
    QCOMPARE(rows(tab, "projectList"), 1);

    servers->setProperty("currentIndex", 1);
    // Projects belong to the signed-in server only. Selecting the other one empties the list and
    // disables "load", but the sign-in is kept: going back to row 0 fills the list again without a
    // new request to type credentials.
    QCOMPARE(rows(tab, "projectList"), 0);
    QCOMPARE(tab->property("actions").toList().at(2).toMap().value("enabled").toBool(), false);
    servers->setProperty("currentIndex", 0);
    QCOMPARE(rows(tab, "projectList"), 1);
}

void tst_SignIn::storedProjectSelected()
{
    // One project for each way of building a row: title and host, name and code, and neither title
    // nor name, which leaves an empty first line above the type word.
    const QJsonArray projects{ferroProject(7, "Tower", "127.0.0.1"),
                              QJsonObject{{"projectId", 8}, {"name", "annex"}, {"type", "cloud"},
                                          {"connectionParams", QJsonObject{{"code", "123456789012"}}}},
                              QJsonObject{{"projectId", 9}, {"type", "custom"}}};
    answerAll(*m_cloud, projects);
    // The stored project is the second in the list on purpose: index 1 can then not be confused
    // with a list that simply starts at row 0.
    m_global->setAuthParams(QJsonObject{{"type", "auth"}, {"url", m_cloud->httpAddress()}, {"data", projects.at(1)}});
    QVERIFY(signIn(m_cloud->httpAddress()));
    QTRY_VERIFY(!shown(QStringLiteral("authLoginBar")));
    QQuickItem* list = findItem(m_items.first(), "projectList");
    QCOMPARE(list->property("count").toInt(), 3);
    QCOMPARE(list->property("currentIndex").toInt(), 1);
    // A row shows the title, else the name, above the host, the code or the type word.
    QStringList texts;
    // Two texts for each row, in row order, so three projects give six entries.
    for (QQuickItem* item : BelvoShellTest::allItems(list)) {
        if (qobject_cast<QQuickItem*>(item) && item->metaObject()->className() == QByteArray("QQuickText"))
            texts << item->property("text").toString();
    }
    QCOMPARE(texts, QStringList({"Tower", "127.0.0.1", "annex", "123456789012", "", "custom"}));
    // Selecting the stored project does not load it; the rights are asked for only on "load".
    QCOMPARE(projectRequests(), 0);
}

void tst_SignIn::loadOnStart_data()
{
    QTest::addColumn<int>("projects");
    QTest::addColumn<int>("loads");
    QTest::newRow("one project loads") << 1 << 1;
    QTest::newRow("two wait for a click") << 2 << 0;
}

void tst_SignIn::loadOnStart()
{
    QFETCH(int, projects);
    QFETCH(int, loads);

    QJsonArray list;
    for (int k = 0; k < projects; ++k)
        list << ferroProject(7 + k, QStringLiteral("P%1").arg(k), "127.0.0.1");
    answerAll(*m_cloud, list);
    QQuickItem* tab = page(m_cloud->httpAddress());
    QVERIFY(tab);
    // Called before the sign-in: it brings up the sign-in bar by itself, and the project list that
    // arrives afterwards decides whether a load follows.
    QMetaObject::invokeMethod(tab, "loadOnStart");
    QVERIFY(typeCredentials(QStringLiteral("op"), kPassword));
    QTRY_VERIFY(!shown(QStringLiteral("authLoginBar")));
    QTRY_COMPARE(projectRequests(), loads);
    QCOMPARE(m_global->projectType(), loads ? QStringLiteral("auth") : QStringLiteral("empty"));

    // Only the first list after the start loads by itself.
    m_logic->auth.setUserInfo(QJsonObject());
    // The user information was emptied first, so the same list arrives as a change once more. A
    // single project must still leave the count at 1, not 2.
    QVERIFY(m_logic->auth.tryFillUserInfo() == 0);
    // There is no signal for something that does not happen, so a short wait gives an unwanted
    // load time to show up.
    QTest::qWait(50);
    QCOMPARE(projectRequests(), loads);
}

void tst_SignIn::addAndDelete()
{
    QQuickItem* tab = page(QString());
    QVERIFY(tab);
    const QVariantList actions = tab->property("actions").toList();
    QCOMPARE(actions.size(), 5);
    QCOMPARE(actions.at(3).toMap().value("enabled").toBool(), true);
    // Without a stored server there is nothing to sign in to, so "login" is off while "add" stays
    // available.
    QCOMPARE(actions.at(0).toMap().value("enabled").toBool(), false);

    // While a load runs the address bar stays shut.
    m_logic->setStatus(2);
    QMetaObject::invokeMethod(tab, "doAction", Q_ARG(QVariant, QStringLiteral("add")));
    QTest::qWait(50);
    QVERIFY(!shown(QStringLiteral("authUrlBar")));
    m_logic->setStatus(kActive);

    QMetaObject::invokeMethod(tab, "doAction", Q_ARG(QVariant, QStringLiteral("add")));
    QTRY_VERIFY(shown(QStringLiteral("authUrlBar")));
    QQuickItem* bar = shown(QStringLiteral("authUrlBar"));
    // The text is set directly, as keyboard input is the subject of urlBarKeys. The address has no
    // scheme and is expected back exactly as entered.
    findItem(bar, "urlInput")->setProperty("text", "cloud.example.test");
    click(findItem(bar, "saveButton"));
    QCOMPARE(m_global->authRecent().size(), 1);
    QCOMPARE(m_global->authRecent().first().toObject().value("url").toString(), QStringLiteral("cloud.example.test"));
    QTRY_VERIFY(!shown(QStringLiteral("authUrlBar")));
    // Saved only: no sign-in bar.
    QVERIFY(!shown(QStringLiteral("authLoginBar")));

    QMetaObject::invokeMethod(tab, "doAction", Q_ARG(QVariant, QStringLiteral("del")));
    QTRY_COMPARE(messages(), QStringList(lang("barPreferencesTabProjectLabelAuthDelete")));
    // Closed without confirming: the entry stays.
    QQuickItem* closeButton = shown(QStringLiteral("closeButton"));
    QVERIFY(closeButton);
    click(closeButton);
    QTRY_COMPARE(messages(), QStringList());
    QCOMPARE(m_global->authRecent().size(), 1);

    QMetaObject::invokeMethod(tab, "doAction", Q_ARG(QVariant, QStringLiteral("del")));
    QTRY_COMPARE(messages().size(), 1);
    QQuickItem* ok = shown(QStringLiteral("okButton"));
    QVERIFY(ok);
    // The confirmation removes the entry at once, so the count is compared without waiting.
    click(ok);
    QCOMPARE(m_global->authRecent().size(), 0);
}

void tst_SignIn::urlBarKeys()
{
    answerAll(*m_cloud, {});
    QQuickItem* tab = page(QString());
    QMetaObject::invokeMethod(tab, "doAction", Q_ARG(QVariant, QStringLiteral("add")));
    QQuickItem* bar = nullptr;
    // The assignment sits inside the condition because QTRY_VERIFY evaluates it again on each
    // poll; bar ends up holding the item that was finally found.
    QTRY_VERIFY((bar = shown(QStringLiteral("authUrlBar"))) != nullptr);
    QQuickItem* input = findItem(bar, "urlInput");
    // Key events go to the window and reach whichever item has the focus, so typing before the
    // input has it would lose characters.
    QTRY_VERIFY(input->hasActiveFocus());
    typeText(m_cloud->httpAddress());
    QQuickWindow* window = host()->window();
    QTest::keyClick(window, Qt::Key_Down);
    QVERIFY(findItem(bar, "saveAndLoadButton")->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Right);
    QVERIFY(findItem(bar, "saveButton")->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Tab);
    QVERIFY(input->hasActiveFocus());
    // From the input, Down lands on the first button again, and two presses of Left must end on
    // that same button. Return then acts on the focused button, so this position decides between
    // "save and load" and "save".
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Left);
    QTest::keyClick(window, Qt::Key_Left);
    QVERIFY(findItem(bar, "saveAndLoadButton")->hasActiveFocus());
    // Save and load: the address is stored and the sign-in bar asks for the credentials.
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(m_global->authRecent().first().toObject().value("url").toString(), m_cloud->httpAddress());
    QVERIFY(typeCredentials(QStringLiteral("op"), kPassword));
    QTRY_VERIFY(!shown(QStringLiteral("authLoginBar")));
    QCOMPARE(m_logic->auth.url(), m_cloud->httpAddress());
}

void tst_SignIn::selectorNeedsToken()
{
    answerAll(*m_cloud, {});
    QQuickItem* selector = make(kUserSelector);
    QVERIFY(selector);
    QCOMPARE(selector->isVisible(), false);
    QCOMPARE(selector->property("enabled").toBool(), false);
    // Called directly on AuthData, with no bar involved; 0 means success. The selector has to
    // follow from the token alone.
    QCOMPARE(m_logic->auth.tryLogon(m_cloud->httpAddress(), "op", kPassword), 0);
    QCOMPARE(selector->isVisible(), true);
    // Until the user information is read the selector has just the login name and shows it in
    // brackets; the full name replaces it afterwards.
    QCOMPARE(findItem(selector, "userName")->property("text").toString(), QStringLiteral("(op)"));
    QCOMPARE(m_logic->auth.tryFillUserInfo(), 0);
    QCOMPARE(findItem(selector, "userName")->property("text").toString(), QStringLiteral("Ann Lee"));
    // No rights have been read yet, so there is no access state to show.
    QCOMPARE(findItem(selector, "accessBox")->isVisible(), false);

    // A click signs in again to the same server, without asking for the service.
    m_cloud->clearRequests();
    click(selector);
    QVERIFY(typeCredentials(QStringLiteral("op"), kPassword));
    QTRY_VERIFY(!shown(QStringLiteral("authLoginBar")));
    // One request fewer than in signInOrder: the options of the server are not read again.
    QCOMPARE(paths(*m_cloud), QStringList({"/auth/api/login/", "/auth/api/user/"}));

    m_logic->auth.clear();
    QCOMPARE(selector->isVisible(), false);
    QCOMPARE(selector->property("rightGrey").toReal(), 0.0);
}

void tst_SignIn::tokenTimer_data()
{
    QTest::addColumn<QString>("created");
    QTest::addColumn<QString>("expires");
    QTest::addColumn<int>("interval");

    // Both times of a row derive from this one moment, so their difference is exact. The format
    // keeps milliseconds, without which 20 ms and 19 ms would look the same.
    const QDateTime now = QDateTime::currentDateTime();
    const auto at = [&](qint64 ms) { return now.addMSecs(ms).toString(Qt::ISODateWithMs); };
    // The interval is a twentieth of the token's lifetime, rounded down: 3600000 / 20 = 180000, 20
    // / 20 = 1, and 19 / 20 = 0. An expected 0 stands for a timer that does not run, which also
    // covers negative lifetimes and dates that cannot be parsed.
    QTest::newRow("an hour") << at(0) << at(3600000) << 180000;
    QTest::newRow("20 ms") << at(0) << at(20) << 1;
    QTest::newRow("19 ms") << at(0) << at(19) << 0;
    QTest::newRow("none") << at(0) << at(0) << 0;
    QTest::newRow("negative") << at(0) << at(-5000) << 0;
    QTest::newRow("unparsable expiry") << at(0) << "soon" << 0;
    QTest::newRow("unparsable creation") << "yesterday" << at(1000) << 0;
}

void tst_SignIn::tokenTimer()
{
    QFETCH(QString, created);
    QFETCH(QString, expires);
    QFETCH(int, interval);

    QQuickItem* selector = make(kUserSelector);
    QVERIFY(selector);
    m_logic->auth.setToken(QJsonObject{{"accessToken", kAccess}, {"createDate", created}, {"expireDate", expires}});
    // A new token starts at 0.8 whatever its dates are; only the timer moves the value on from
    // there.
    QCOMPARE(selector->property("rightGrey").toReal(), 0.8);
    QObject* timer = selector->findChild<QObject*>(QStringLiteral("ageTimer"));
    QVERIFY(timer);
    QCOMPARE(timer->property("running").toBool(), interval > 0);
    if (interval > 0)
        QCOMPARE(timer->property("interval").toInt(), interval);
    // No runaway timer eats the event loop; the page stays responsive.
    QTest::qWait(30);
    // Checked only for a stopped timer. With an interval of 1 ms the value may well have changed
    // during the wait.
    if (interval == 0)
        QCOMPARE(selector->property("rightGrey").toReal(), 0.8);
    m_logic->auth.setToken(QJsonObject());
    QCOMPARE(timer->property("running").toBool(), false);
    QCOMPARE(selector->property("rightGrey").toReal(), 0.0);
}

void tst_SignIn::hashCheck_data()
{
    QTest::addColumn<QByteArray>("hashReply");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("rereads");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QStringList>("shownMessages");

    // The texts column is the sequence shown by the selector: the state after the first read of
    // the rights, the note while the hash is asked for, then the outcome of the check.
    const QString got = "enumAccessStatusCalculated";
    const QString getting = "Getting hash ...";
    QTest::newRow("same hash") << QByteArray(R"({"hash":"h1","status":"Calculated"})") << QStringList{got, getting, got}
                               << 0 << true << QStringList();
    QTest::newRow("processing") << QByteArray(R"({"hash":"h1","status":"Processing"})")
                                << QStringList{got, getting, "enumAccessStatusProcessing"} << 0 << true << QStringList();
    QTest::newRow("empty") << QByteArray(R"({"hash":"h1","status":"Empty"})")
                           << QStringList{got, getting, "enumAccessStatusEmpty"} << 0 << true << QStringList();
    // The server's hash differs from the "h1" read before, so the rights are read once more. The
    // texts match those of the "same hash" row; the reread count tells the two apart.
    QTest::newRow("new hash") << QByteArray(R"({"hash":"h2","status":"Calculated"})") << QStringList{got, getting, got}
                              << 1 << true << QStringList();
    // A refusal ends the signed-in state, which empties the text and raises a message. In the
    // "closed" row below, the error appears in the selector's own text instead, with no message
    // and the user still signed in.
    QTest::newRow("404") << QByteArray("404") << QStringList{got, getting, ""} << 0 << false
                         << QStringList{"authNetworkError (203)"};
    QTest::newRow("closed") << QByteArray() << QStringList{got, getting, "authNetworkError (2)"} << 0 << true
                            << QStringList();
    // A project of another source shown while signed in: its rights are not the server's, so
    // nobody asks, and a server that would refuse the question signs nobody out.
    QTest::newRow("another source") << QByteArray("404") << QStringList{got} << 0 << true << QStringList();
}

void tst_SignIn::hashCheck()
{
    QFETCH(QByteArray, hashReply);
    QFETCH(QStringList, texts);
    QFETCH(int, rereads);
    QFETCH(bool, signedIn);
    QFETCH(QStringList, shownMessages);

    answerAll(*m_cloud, {ferroProject(7, "Tower", "127.0.0.1")});
    if (hashReply == "404")
        m_cloud->answer("/auth/api/v1/perms/hash/", "{}", "404 Not Found");
    else if (hashReply.isEmpty())
        m_cloud->answerRaw("/auth/api/v1/perms/hash/", kCutAnswer);
    else
        m_cloud->answer("/auth/api/v1/perms/hash/", hashReply);

    QQuickItem* selector = make(kUserSelector);
    QVERIFY(selector);
    // Short enough for the first check to come within the test's waiting time.
    selector->setProperty("hashInterval", 150);
    // Attached before the rights are read, so the first state text is recorded as well.
    const TextRecorder seen(findItem(selector, "accessText"));

    const bool ownProject = QLatin1String(QTest::currentDataTag()) != QLatin1String("another source");
    QCOMPARE(m_logic->auth.tryLogon(m_cloud->httpAddress(), "op", kPassword), 0);
    QCOMPARE(m_logic->auth.tryFillUserInfo(), 0);
    if (ownProject)
        m_global->loadAuthProject(m_cloud->httpAddress(), ferroProject(7, "Tower", "127.0.0.1"));
    else
        m_global->setProjectEmbedded(QStringLiteral("://Project1"));
    m_logic->projectId = 7;
    m_logic->setStatus(kActive);
    // Reads the rights under hash "h1". It must come before the answer is switched to "h2" below,
    // otherwise there would be no older hash to compare with.
    QCOMPARE(m_logic->auth.tryFillPermissions(7, false), 0);
    QVERIFY(findItem(selector, "accessBox")->isVisible());
    // The rights the server holds now, for the re-read after a new hash.
    m_cloud->answer("/auth/api/v1/perms/", permissions("h2"));
    if (ownProject) {
        // At least as many texts, not exactly as many, since the timer may tick again before the
        // condition is polled.
        QTRY_VERIFY_WITH_TIMEOUT(seen.texts.size() >= texts.size(), 3000);
    } else {
        // Several ticks of the timer pass without a question.
        QTest::qWait(600);
        QCOMPARE(paths(*m_cloud).count("/auth/api/v1/perms/hash/"), 0);
    }
    // The first check is what the row is about; the timer goes on, and is put off here.
    selector->setProperty("hashInterval", 3600000);
    // Only the first texts are compared; later ticks may have added more.
    QCOMPARE(seen.texts.mid(0, texts.size()), translated(texts));
    // One read made by the test itself, plus the one that a new hash causes.
    QCOMPARE(paths(*m_cloud).count("/auth/api/v1/perms/"), 1 + rereads);
    if (rereads)
        QCOMPARE(m_logic->auth.permissionsUpdateCount(), 1);
    QCOMPARE(!m_logic->auth.token().isEmpty(), signedIn);
    QCOMPARE(messages(), translated(shownMessages));
}

void tst_SignIn::userListWithoutProject_data()
{
    QTest::addColumn<QJsonArray>("newList");
    QTest::addColumn<bool>("signOut");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("rights");

    // New user information is checked against the loaded project 7. If it is still listed, the
    // project stays and its rights are read again; if only project 8 is listed, or the user signs
    // out, the project is unloaded and its rights are dropped.
    QTest::newRow("still listed") << QJsonArray{ferroProject(7, "Tower", "127.0.0.1")} << false << "auth" << true;
    QTest::newRow("taken away") << QJsonArray{ferroProject(8, "Annex", "127.0.0.1")} << false << "empty" << false;
    QTest::newRow("signed out") << QJsonArray() << true << "empty" << false;
}

void tst_SignIn::userListWithoutProject()
{
    QFETCH(QJsonArray, newList);
    QFETCH(bool, signOut);
    QFETCH(QString, type);
    QFETCH(bool, rights);

    const QJsonObject entry = ferroProject(7, "Tower", "127.0.0.1");
    answerAll(*m_cloud, {entry});
    // Only the selector is made, no sign-in page, so the unloading cannot come from the page.
    QQuickItem* selector = make(kUserSelector);
    QVERIFY(selector);
    QCOMPARE(m_logic->auth.tryLogon(m_cloud->httpAddress(), "op", kPassword), 0);
    QCOMPARE(m_logic->auth.tryFillUserInfo(), 0);
    QCOMPARE(m_logic->auth.tryFillPermissions(7, false), 0);
    m_global->loadAuthProject(m_cloud->httpAddress(), entry);
    m_logic->projectId = 7;
    m_logic->setStatus(kActive);

    // Another name, so the information is new even where the list is the same.
    m_cloud->answer("/auth/api/user/", user(newList, QStringLiteral("Ann B. Lee")));
    m_cloud->answer("/auth/api/v1/perms/", permissions("h2"));
    if (signOut)
        m_logic->auth.clear();
    else
        QCOMPARE(m_logic->auth.tryFillUserInfo(), 0);
    // Compared without waiting: project and rights must be settled by the time clear() or
    // tryFillUserInfo() returns.
    QCOMPARE(m_global->projectType(), type);
    QCOMPARE(!m_logic->auth.permissions().isEmpty(), rights);
    // One update, as the rights were read before and then once again.
    if (rights)
        QCOMPARE(m_logic->auth.permissionsUpdateCount(), 1);
}

void tst_SignIn::refreshErrorSignsOut()
{
    // The refresh is due a minute before the expiry: here after 100 ms, and it finds no page.
    answerAll(*m_cloud, {}, 60100);
    QQuickItem* selector = make(kUserSelector);
    QVERIFY(selector);
    QCOMPARE(m_logic->auth.tryLogon(m_cloud->httpAddress(), "op", kPassword), 0);
    QVERIFY(selector->isVisible());
    // The event loop has to run for the refresh timer to fire; the test itself makes no further
    // call.
    QTRY_VERIFY(m_logic->auth.token().isEmpty());
    QCOMPARE(paths(*m_cloud).last(), QStringLiteral("/auth/api/refresh/"));
    QCOMPARE(messages(), QStringList(lang("authNetworkError") + " (203)"));
    QVERIFY(!selector->isVisible());
}

void tst_SignIn::secretsStayOutOfLog()
{
    // Declared first, so that it captures messages from the whole sign-in, load and hash check.
    MessageCapture log(false);
    answerAll(*m_cloud, {ferroProject(7, "Tower", "127.0.0.1")});
    // A reply that is not valid JSON. The failed hash check signs the user out, which the test
    // waits for further down.
    m_cloud->answer("/auth/api/v1/perms/hash/", "[1,");
    QQuickItem* selector = make(kUserSelector);
    selector->setProperty("hashInterval", 50);
    QVERIFY(signIn(m_cloud->httpAddress()));
    QTRY_VERIFY(!shown(QStringLiteral("authLoginBar")));
    m_logic->projectId = 7;
    m_logic->setStatus(kActive);
    // The selector was made first, so the page made by signIn() is the second item.
    QMetaObject::invokeMethod(m_items.at(1), "doAction", Q_ARG(QVariant, QStringLiteral("load")));
    QTRY_VERIFY(m_logic->auth.token().isEmpty());
    // With nothing captured, the two checks below would pass without proving anything.
    QVERIFY(!log.texts().isEmpty());
    QVERIFY(!log.contains(kPassword));
    QVERIFY(!log.contains(kAccess));
}

BELVO_SHELL_TEST_MAIN_WITH(tst_SignIn, QUrl(QStringLiteral("qrc:/signintest/SignInMain.qml")))

#include "tst_signin.moc"
