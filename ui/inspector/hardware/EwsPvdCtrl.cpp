#include "ui/inspector/hardware/EwsPvdCtrl.h"

#include "entities/core/base/INameSolver.h"
#include "entities/core/tiers/ProviderObject.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

using Entities::ContactColumn;
using Entities::INameSolver;
using Entities::MailBoxColumn;

// Each column of the entry under its enumerator's name; a column the entry lacks is null.
template<class Column, class Read>
QJsonObject columns(Read read)
{
    const QMetaEnum meta = QMetaEnum::fromType<typename Column::Enum>();
    QJsonObject out;
    for (int i = 0; i < meta.keyCount(); ++i)
        out.insert(QLatin1String(meta.key(i)), QJsonValue::fromVariant(read(typename Column::Enum(meta.value(i)))));
    return out;
}

QJsonArray resolvedNames(const INameSolver& solver)
{
    QJsonArray out;
    const int count = solver.aliasEntriesCount();
    for (int row = 0; row < count; ++row) {
        out.append(QJsonObject{
            {QStringLiteral("MailBox"),
             columns<MailBoxColumn>([&](MailBoxColumn::Enum c) { return solver.getMailboxInfo(row, c); })},
            {QStringLiteral("Contact"),
             columns<ContactColumn>([&](ContactColumn::Enum c) { return solver.getContactInfo(row, c); })}});
    }
    return out;
}

} // namespace

void EwsPvdCtrl::componentComplete()
{
    ProviderCtrl::componentComplete();
    if (const auto* solver = dynamic_cast<const INameSolver*>(provider()))
        setProperty("resolvedNames", resolvedNames(*solver));
    updateEntityInfo();
}

void EwsPvdCtrl::updateEntityInfo()
{
    if (const auto* solver = dynamic_cast<const INameSolver*>(provider()))
        addInfo("barInspectorEwsResAlias", solver->alias());
    ProviderCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls
