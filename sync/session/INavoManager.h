#pragma once

#include "model/auth/AccessRights.h"
#include "packets/items/JIPacketWriter.h"
#include "sync/variables/Variable.h"
#include "sync/variables/VariableManager.h"

#include <QMap>
#include <QPair>
#include <QSharedPointer>
#include <QVector>
#include <QtPlugin>

#include <memory>

class QByteArray;
class QString;

namespace Vesk::Orvel::Synchronizer {

class MQTTManagerObject;

// The session manager every entity holds: the client's protocol session for live entities,
// the in-process gateway for simulated ones. It sends legacy variables and items, dispatches
// incoming ones through its variable manager and answers the access rights of the signed-in
// user once they are installed.
class INavoManager : public Rozodu::JIPacketWriter
{
public:
    using AbsRights = QMap<int, Auth::AccessRights::Enum>;
    using PairRights = QMap<QPair<int, int>, Auth::AccessRights::Enum>;

    INavoManager();
    INavoManager(const INavoManager&) = delete;
    INavoManager& operator=(const INavoManager&) = delete;

    // After the two item sends of the packet writer:
    ~INavoManager() override;
    virtual void sendInitPacket(quint32) = 0;
    virtual void sendVariablesPacket(const QVector<Variable>& vars, bool isRequest, bool isRawData) = 0;
    virtual void sendFTransferPacket(const QByteArray& data, const QString& name) = 0;
    // Null when the session has no broker topic manager.
    virtual QSharedPointer<MQTTManagerObject> getMQTTManagerPtr() = 0;

    VariableManager& variableManager() { return m_variableManager; }

    // Without an installed map everything is editable; with one, an id it lacks gets nothing.
    Auth::AccessRights::Enum getAccessRights(int id) const;
    // Keyed by (location id or a given id, entity id).
    Auth::AccessRights::Enum getAccessRights(const QPair<int, int>& key) const;
    // Installs the map; the argument receives what was installed before (empty when nothing).
    void initAR(AbsRights&& map);
    void initAR(PairRights&& map);
    void releaseAR();

private:
    std::unique_ptr<AbsRights> m_absRights;
    std::unique_ptr<PairRights> m_pairRights;
    VariableManager m_variableManager;
};

} // namespace Vesk::Orvel::Synchronizer

#define INavoManager_iid "Vesk.Orvel.Synchronizer.INavoManager"
Q_DECLARE_INTERFACE(Vesk::Orvel::Synchronizer::INavoManager, INavoManager_iid)
