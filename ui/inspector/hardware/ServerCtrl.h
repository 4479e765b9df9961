#pragma once

#include "ui/inspector/base/EntityCtrl.h"

#include <QSharedPointer>

namespace Vesk::Orvel::Logic::Entities {
class ServerObject;
}

namespace Vesk::Orvel::Logic::HardwareControls {

// The base of every application server page: at completion it looks the server of `entityId` up
// in the UI session's live registry and holds it, with one subscription reference taken under
// the session manager's lock, until the page goes (or releaseEntity()). serverReady() tells the
// page the lookup is done, found or not; the rows are the derived page's to fill.
class ServerCtrl : public EntityCtrl
{
    Q_OBJECT
public:
    explicit ServerCtrl(QQuickItem* parent = nullptr);
    ~ServerCtrl() override;

    Entities::ServerObject* server() const { return m_server.data(); }
    void releaseEntity() override;

signals:
    void serverReady();

protected slots:
    // Type, name and id, then the base's.
    void updateEntityInfo() override;

protected:
    void componentComplete() override;
    // The server of `entityId` in the UI session's live registry; null without one.
    virtual QSharedPointer<Entities::ServerObject> lookupServer() const;

private:
    QSharedPointer<Entities::ServerObject> m_server;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
