#pragma once

#include "entities/core/shells/EquShellTemplate.h"
#include "model/Enginery.h"
#include "model/auth/AccessRights.h"

#include <QSharedPointer>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

class ProviderShell;

// A device of the project: its group, its recipe ingredients and its access rights, absolute
// (the device itself) and relative (the device within the location that shows it).
class EngineryShell : public EquShellTemplate<Zir::Enginery>
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::Zir::EngineryType::Enum type READ type CONSTANT)
    Q_PROPERTY(Vesk::Orvel::Auth::AccessRights::Enum absAccessRights READ absAccessRights NOTIFY absAccessRightsChanged)
    Q_PROPERTY(Vesk::Orvel::Auth::AccessRights::Enum relAccessRights READ relAccessRights NOTIFY relAccessRightsChanged)

public:
    using Providers = QVector<QSharedPointer<ProviderShell>>;

    EngineryShell(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~EngineryShell() override;

    // Shutter, curtain and blind belong to shading when devices talk in items, else to
    // mechanics; which one depends on the project source and its options.
    int group() const override;

    Zir::EngineryType::Enum type() const { return record()->get_type(); }
    const Providers& providers() const { return m_providers; }
    bool hasRecipe() const;
    // The first ingredient of that type and index; -1 when none matches or without recipe.
    int ingredientId(Zir::IngredientType::Enum type, int index) const;

    Auth::AccessRights::Enum absAccessRights() const { return m_absRights; }
    Auth::AccessRights::Enum relAccessRights() const { return m_relRights; }
    // The right of the device itself (or of id -1 when withId is false); stored and announced
    // on change.
    void invalidateAccessRights(bool withId);
    // The right of the device within a location; stored and announced on change.
    void invalidateAccessRights(int locationId);
    Q_INVOKABLE Vesk::Orvel::Auth::AccessRights::Enum getAccessRights(int locationId) const;

Q_SIGNALS:
    void absAccessRightsChanged();
    void relAccessRightsChanged();

private:
    Providers m_providers;
    Auth::AccessRights::Enum m_absRights = Auth::AccessRights::None;
    Auth::AccessRights::Enum m_relRights = Auth::AccessRights::None;
};

} // namespace Vesk::Orvel::Logic::Entities
