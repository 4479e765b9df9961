/*
 * Copies the provider's resolved directory entries into a script array and adds its alias as a
 * row. Completion runs the base first, then sets the array, then fills the rows. A provider that
 * is no name solver leaves the array property alone and gets the base's rows only.
 */
#include "ui/inspector/hardware/EwsPvdCtrl.h"

#include "entities/core/base/INameSolver.h"
#include "entities/core/tiers/ProviderObject.h"

#include <QJSEngine>
#include <QJSValue>
#include <QMetaEnum>
#include <QVector>

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

using Entities::ContactColumn;
using Entities::INameSolver;
using Entities::MailBoxColumn;

// Each column of the entry under its enumerator's name; a column the entry lacks is null. The
// entries go straight into script values in the page's engine: written as JSON they were built
// twice, once as JSON and once more when the engine converted them.
template<class Column>
struct ColumnKeys
{
    // The table comes from the enumeration's meta-object, so a column added there turns up in the
    // entries without a change here.
    ColumnKeys()
    {
        const QMetaEnum meta = QMetaEnum::fromType<typename Column::Enum>();
        for (int i = 0; i < meta.keyCount(); ++i)
            keys.append({QString::fromLatin1(meta.key(i)), typename Column::Enum(meta.value(i))});
    }
    QVector<QPair<QString, typename Column::Enum>> keys;
};

template<class Column, class Read>
QJSValue columns(QJSEngine& engine, Read read)
{
    // Built on first use, one table for each column type. Fifty entries still cost two tables, not
    // a hundred.
    static const ColumnKeys<Column> columnKeys;
    QJSValue out = engine.newObject();
    for (const auto& [key, column] : columnKeys.keys) {
        const QVariant value = read(column);
        // Null and blank stay distinct: an invalid variant becomes null, an empty text stays "".
        // Other values go over as text, so a number 3 arrives as "3".
        out.setProperty(key, value.isValid() ? QJSValue(value.toString()) : QJSValue(QJSValue::NullValue));
    }
    return out;
}

QJSValue resolvedNames(QJSEngine& engine, const INameSolver& solver)
{
    static const QString mailBox = QStringLiteral("MailBox");
    static const QString contact = QStringLiteral("Contact");
    const int count = solver.aliasEntriesCount();
    // The array gets its full length first and is then filled by index, so element 2 is the
    // solver's entry 2. No entries give an empty array, not null.
    QJSValue out = engine.newArray(uint(count));
    for (int row = 0; row < count; ++row) {
        QJSValue entry = engine.newObject();
        // The lambdas hold the row by reference, which works because columns() calls them before
        // it returns.
        entry.setProperty(mailBox, columns<MailBoxColumn>(engine, [&](MailBoxColumn::Enum c) { return solver.getMailboxInfo(row, c); }));
        entry.setProperty(contact, columns<ContactColumn>(engine, [&](ContactColumn::Enum c) { return solver.getContactInfo(row, c); }));
        out.setProperty(quint32(row), entry);
    }
    return out;
}

} // namespace

void EwsPvdCtrl::componentComplete()
{
    ProviderCtrl::componentComplete();
    const auto* solver = dynamic_cast<const INameSolver*>(provider());
    // A script value belongs to the engine that made it, so the page's own engine is needed. An
    // object without one gets no list, but its rows are still filled.
    if (QJSEngine* engine = qjsEngine(this); solver && engine)
        setProperty("resolvedNames", QVariant::fromValue(resolvedNames(*engine, *solver)));
    updateEntityInfo();
}

void EwsPvdCtrl::updateEntityInfo()
{
    if (const auto* solver = dynamic_cast<const INameSolver*>(provider()))
        addInfo("barInspectorEwsResAlias", solver->alias());
    ProviderCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls
