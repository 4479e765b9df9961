#pragma once

#include "entities/core/base/INameSolver.h"
#include "entities/core/tiers/ProviderObject.h"
#include "model/attributes/EwsMailboxAttributes.h"

#include <QJsonArray>

namespace Vesk::Orvel::Logic::Entities {

// The mailbox of a meeting room or of bookable equipment: its alias from the project, and the
// directory entries its mail manager (its hardware parent) resolves that alias into. No
// channels, nothing on the wire; demo mode uses it as it is, under the demo mail manager.
class EwsResourceObject : public ProviderObjTemplate<Zir::EwsMailboxAttributes, void>, public INameSolver
{
    Q_OBJECT
public:
    EwsResourceObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~EwsResourceObject() override;

    // A mailbox has no class id of its own.
    Rozodu::ClassId::Enum self() const override;

    // Empty for a record without attributes.
    QString alias() const override;
    // Blocks for as long as the mail manager resolves. Without a mail manager above it, or
    // without an alias record, the entries stay as they are.
    void getAliasEntries() override;
    void clearAliasEntries() override;
    int aliasEntriesCount() const override;
    QVariant getMailboxInfo(int row, MailBoxColumn::Enum column) const override;
    QVariant getContactInfo(int row, ContactColumn::Enum column) const override;

private:
    QJsonArray m_entries;
};

} // namespace Vesk::Orvel::Logic::Entities
