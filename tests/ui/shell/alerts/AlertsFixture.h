#pragma once

#include "entities/core/alerts/Alert.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/Enginery.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/ShellHost.h"

#include "support/RecordingNavoManager.h"

#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <memory>

// The notification area in a test window, and devices of a test project that raise their alerts
// through the real alert source.
namespace AlertsTest {

inline QUrl document()
{
    return QUrl(QStringLiteral("qrc:/alertstest/AlertsMain.qml"));
}

inline BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

inline QQuickItem* area()
{
    return BelvoShellTest::findItem(host()->window()->contentItem(), QStringLiteral("notifications"));
}

inline QQuickItem* bar(const char* name)
{
    return BelvoShellTest::findItem(area(), QString::fromLatin1(name));
}

// A device of the project with its own alert source, and the right of the signed-in user.
class Device
{
public:
    using Rights = Vesk::Orvel::Synchronizer::INavoManager::AbsRights;

    // rights: the table of every device of the manager, which it is handed whole.
    Device(int id, const QString& name, const QString& type, BelvoTest::RecordingNavoManager* manager,
           Rights* rights, const QString& right = QStringLiteral("Editor"))
        : m_manager(manager)
        , m_rights(rights)
    {
        m_record.fill(QJsonObject{{"id", id}, {"name", name}, {"type", type}});
        entity = std::make_unique<Vesk::Orvel::Logic::Entities::EngineryObject>(&m_record,
                                                                                 Vesk::Orvel::Logic::Entities::EngineryShell::Providers{},
                                                                                 manager);
        alert = new Vesk::Orvel::Logic::Entities::Alert(entity.get());
        second = new Vesk::Orvel::Logic::Entities::Alert(entity.get());
        setRight(right);
    }

    void setRight(const QString& right)
    {
        using AccessRights = Vesk::Orvel::Auth::AccessRights;
        const QMetaEnum names = QMetaEnum::fromType<AccessRights::Enum>();
        (*m_rights)[entity->devId()] = AccessRights::Enum(names.keyToValue(right.toLatin1().constData()));
        m_manager->initAR(Rights(*m_rights));
        entity->invalidateAccessRights(true);
    }

    std::unique_ptr<Vesk::Orvel::Logic::Entities::EngineryObject> entity;
    // Two sources of the one device (owned by it).
    Vesk::Orvel::Logic::Entities::Alert* alert = nullptr;
    Vesk::Orvel::Logic::Entities::Alert* second = nullptr;

private:
    BelvoTest::RecordingNavoManager* m_manager;
    Rights* m_rights;
    Vesk::Orvel::Zir::Enginery m_record;
};

} // namespace AlertsTest
