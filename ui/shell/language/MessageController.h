#pragma once

#include <QPointer>

class QObject;
class QQmlEngine;
class QString;

namespace Vesk::Orvel::Engine {

// The interface texts for code outside QML. A language pack is a QML object from
// "qrc:/Classic/Language/<CODE>.qml"; QML reads it as the root context property "Langpack",
// code resolves keys through langString(). The pack also carries the locale that dates and
// numbers follow ("currentLocale" and the application's default QLocale).
//
// While the controller lives, the client settings' language and show-keys changes reload the
// pack through m_current, which the engine host points at its own controller.
// GUI thread only: langString reads a QObject property.
class MessageController
{
public:
    explicit MessageController(QQmlEngine* engine);
    ~MessageController();
    MessageController(const MessageController&) = delete;
    MessageController& operator=(const MessageController&) = delete;

    // The text of a key; the key itself (as Latin-1) while no pack is loaded, and the empty
    // text for a key the loaded pack does not have.
    QString langString(const char* key) const;
    // The same through the current controller; the key itself without one.
    static QString currentText(const char* key);

    // Loads and publishes the pack of a language. With showKeys the base pack is published
    // instead, under the chosen language's locale. A code without a pack leaves no pack.
    void setLanguage(const QString& code, bool showKeys);

    QObject* pack() const { return m_pack; }

    static MessageController* m_current;

private:
    QPointer<QQmlEngine> m_engine;
    QObject* m_pack = nullptr;
};

} // namespace Vesk::Orvel::Engine
