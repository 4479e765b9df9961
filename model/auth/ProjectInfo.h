/*
 * Describes a project entry and owns its connection parameters through a copy-on-write pointer to
 * the abstract base.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "model/auth/ConnectionParams.h"
#include "model/auth/ProjectType.h"

namespace Vesk::Orvel::Auth {

// One project the signed-in user may open, as the cloud service lists it.
class ProjectInfo : public JsonItem, public JsonObject<ProjectInfo>
{
public:
    ~ProjectInfo() override;
    void fill(const QJsonObject& object) override;

    // Reads without detaching; null when the entry had no parameters or its type has no parameter
    // class.
    const ConnectionParams* get_connectionParams() const { return m_connectionParams.constData(); }
    // Detaches shared parameters first.
    ConnectionParams* get_connectionParams() { return m_connectionParams.data(); }
    // Takes ownership, so the object must come from new and must not be deleted by the caller.
    void set_connectionParams(ConnectionParams* params) { m_connectionParams = params; }

    int id = 0;
    int projectId = 0;
    QString name;
    QString title;
    ProjectType::Enum type = ProjectType::cloud;
    int rootLocationId = 0;
    int homeLocationId = 0;
    QString displayName;

private:
    // Copies of a ProjectInfo share these parameters until one asks for mutable access.
    QSharedDataPointer<ConnectionParams> m_connectionParams;
};

} // namespace Vesk::Orvel::Auth
