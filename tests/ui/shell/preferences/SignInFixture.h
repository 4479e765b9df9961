#pragma once

#include "entities/core/cloud/AuthData.h"
#include "support/HttpStandIn.h"
#include "support/JsonText.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/ShellHost.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// What the sign-in tests share: "logic" with a real AuthData, the sign-in server's stand-in and
// the answers it gives, and the ways a test reaches the sign-in bars in the test window.
namespace SignInTest {

using BelvoShellTest::findItem;
using BelvoShellTest::sceneRect;

inline const QString kPassword = QStringLiteral("marker-pass-7Qx");
inline const QString kAccess = QStringLiteral("marker-token-Zr41");
inline const QString kAuthTab = QStringLiteral("Classic/Preferences/Tabs/ProjectSubTabs/AuthTab");
inline const QString kUserSelector = QStringLiteral("Classic/UserSelector");

inline BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

// "logic" as the pages read it: the UI session's cloud sign-in object, the project status and the
// loaded project's id.
class SignInLogic : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* authData READ authData CONSTANT)
    Q_PROPERTY(int projectStatus MEMBER projectStatus NOTIFY projectStatusChanged)
public:
    QObject* authData() { return &auth; }
    Q_INVOKABLE int getProjectId() const { return projectId; }
    void setStatus(int status)
    {
        projectStatus = status;
        emit projectStatusChanged();
    }

    Vesk::Orvel::Logic::AuthData auth;
    int projectStatus = 0;
    int projectId = -1;

signals:
    void projectStatusChanged();
};

inline QByteArray token(qint64 lifetimeMs, const QDateTime& created = QDateTime::currentDateTime())
{
    return BelvoTest::compact(QJsonObject{{"accessToken", kAccess}, {"tokenType", "access"},
                                          {"createDate", created.toString(Qt::ISODateWithMs)},
                                          {"expireDate", created.addMSecs(lifetimeMs).toString(Qt::ISODateWithMs)}});
}

inline QJsonObject ferroProject(int id, const QString& title, const QString& host)
{
    return QJsonObject{{"projectId", id}, {"title", title}, {"name", title.toLower()}, {"type", "ferro"},
                       {"connectionParams", QJsonObject{{"host", host}}}};
}

inline QByteArray user(const QJsonArray& projects, const QString& displayName = QStringLiteral("Ann Lee"))
{
    return BelvoTest::compact(QJsonObject{{"id", 41}, {"username", "op"}, {"displayName", displayName},
                                          {"projects", projects}});
}

// An answer whose connection closes in the middle of its body.
inline const QByteArray kCutAnswer =
    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\n\r\n{\"id\":4";

inline const QByteArray kService = R"({"name":"Tower cloud"})";

inline QByteArray permissions(const QString& hash)
{
    return BelvoTest::compact(QJsonObject{
        {"hash", hash}, {"status", "Calculated"},
        {"header", QJsonObject{{"rootLocationId", 1}, {"homeLocationId", 1}}},
        {"constraints", QJsonArray{QJsonObject{{"locationID", 1}, {"accessRights", "Editor"}, {"constraints", QJsonArray()}}}}});
}

// A stand-in that answers every sign-in request.
inline void answerAll(BelvoTest::HttpStandIn& cloud, const QJsonArray& projects, qint64 lifetimeMs = 3600000)
{
    cloud.answer("/auth/api/login/", token(lifetimeMs));
    cloud.answer("/auth/api/user/", user(projects));
    cloud.answer("/auth/api/options/", kService);
    cloud.answer("/auth/api/v1/perms/", permissions("h1"));
}

inline QStringList paths(const BelvoTest::HttpStandIn& cloud)
{
    QStringList all;
    for (const auto& request : cloud.requests())
        all << request.path;
    return all;
}

inline QVariant rootValue(const QString& expression)
{
    QQmlExpression read(host()->rootContext(), nullptr, expression);
    const QVariant value = read.evaluate();
    if (read.hasError())
        qWarning("%s", qPrintable(read.error().toString()));
    return value;
}

inline QString lang(const char* key)
{
    return rootValue(QStringLiteral("Langpack.%1").arg(QLatin1String(key))).toString();
}

// The visible item of that name anywhere in the window, or null.
inline QQuickItem* shown(const QString& name)
{
    for (QQuickItem* item : BelvoShellTest::allItems(host()->window()->contentItem())) {
        if (item->objectName() == name && item->isVisible())
            return item;
    }
    return nullptr;
}

// The messages of the confirmation bars open now.
inline QStringList messages()
{
    QStringList texts;
    for (QQuickItem* item : BelvoShellTest::allItems(host()->dynBarsContainer())) {
        if (item->objectName() == QLatin1String("message"))
            texts << item->property("text").toString();
    }
    return texts;
}

inline void typeText(const QString& text)
{
    for (QChar c : text)
        QTest::keyClick(host()->window(), c.toLatin1());
}

// Types the credentials into the open sign-in bar and presses Enter in the password input.
inline bool typeCredentials(const QString& login, const QString& password)
{
    QQuickItem* bar = nullptr;
    if (!QTest::qWaitFor([&] { return (bar = shown(QStringLiteral("authLoginBar"))) != nullptr; }))
        return false;
    QQuickItem* loginInput = findItem(bar, QStringLiteral("loginInput"));
    if (!loginInput || !QTest::qWaitFor([&] { return loginInput->hasActiveFocus(); }))
        return false;
    typeText(login);
    QTest::keyClick(host()->window(), Qt::Key_Tab);
    typeText(password);
    QTest::keyClick(host()->window(), Qt::Key_Return);
    return true;
}

inline void click(QQuickItem* target)
{
    QTest::mouseClick(target->window(), Qt::LeftButton, {}, sceneRect(target).center().toPoint());
}

// Every bar still there goes, as its owner would let it go.
inline void dropBars()
{
    for (QQuickItem* item : BelvoShellTest::allItems(host()->dynBarsContainer())) {
        if (auto* bar = qobject_cast<Vesk::Orvel::Engine::ModalBar*>(item))
            bar->destroyBar();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace SignInTest
