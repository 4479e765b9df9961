#include "ui/shell/language/MessageController.h"

#include <QDebug>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include "app/settings/CoreOptions.h"
#include "ui/shell/ShellLog.h"

namespace Vesk::Orvel::Engine {

namespace {

QUrl packUrl(const QString& file)
{
    return QUrl(QStringLiteral("qrc:/Classic/Language/%1.qml").arg(file));
}

// Null when the file does not load; its error goes to the debug log.
QObject* createPack(QQmlEngine* engine, const QUrl& url)
{
    QQmlComponent component(engine, url);
    if (!component.isReady()) {
        qCDebug(lcShell).noquote() << component.errorString().trimmed();
        return nullptr;
    }
    QObject* object = component.create();
    if (!object) {
        qCDebug(lcShell).noquote() << component.errorString().trimmed();
        return nullptr;
    }
    // The controller deletes its packs; QML must never collect one it still publishes.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

} // namespace

MessageController* MessageController::m_current = nullptr;

MessageController::MessageController(QQmlEngine* engine)
    : m_engine(engine)
{
    System::CoreOptions::setLanguageHook([](const QString& code, bool showKeys) {
        if (m_current)
            m_current->setLanguage(code, showKeys);
    });
}

MessageController::~MessageController()
{
    System::CoreOptions::setLanguageHook(nullptr);
    if (m_current == this)
        m_current = nullptr;
    // QML must not reach the pack through the context once it is gone.
    if (m_engine && m_pack)
        m_engine->rootContext()->setContextProperty(QStringLiteral("Langpack"), static_cast<QObject*>(nullptr));
    delete m_pack;
}

QString MessageController::langString(const char* key) const
{
    if (!m_pack)
        return QString::fromLatin1(key);
    return m_pack->property(key).toString();
}

QString MessageController::currentText(const char* key)
{
    return m_current ? m_current->langString(key) : QString::fromLatin1(key);
}

void MessageController::setLanguage(const QString& code, bool showKeys)
{
    if (!m_engine)
        return;
    const QUrl languageUrl = packUrl(code.toUpper());
    QObject* previous = m_pack;
    m_pack = createPack(m_engine, showKeys ? packUrl(QStringLiteral("Base")) : languageUrl);

    QLocale locale;
    if (showKeys) {
        // The base pack's own locale is English; dates and numbers follow the chosen language.
        if (QObject* language = createPack(m_engine, languageUrl)) {
            locale = QLocale(language->property("locale").toString());
            // Parented to the engine so it cannot outlive it when no event loop runs again.
            language->setParent(m_engine);
            language->deleteLater();
        }
    } else if (m_pack) {
        locale = QLocale(m_pack->property("locale").toString());
    }

    QLocale::setDefault(locale);
    QQmlContext* root = m_engine->rootContext();
    root->setContextProperty(QStringLiteral("currentLocale"), locale);
    root->setContextProperty(QStringLiteral("Langpack"), m_pack);
    delete previous;
}

} // namespace Vesk::Orvel::Engine
