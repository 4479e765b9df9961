/*
 * Base of the small helpers a page owns: it keeps the page's provider and passes rows on to the
 * page through its QObject parent.
 */
#include "ui/inspector/dali/DaliAssistante.h"

#include "entities/core/tiers/ProviderObject.h"
#include "ui/inspector/dali/DaliPvdCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

DaliAssistante::DaliAssistante(DaliPvdCtrl* page) : QObject(page), m_provider(page ? page->heldProvider() : nullptr) {}

DaliAssistante::~DaliAssistante() = default;

void DaliAssistante::get(bool) {}

void DaliAssistante::showRow(const char* key, const QVariant& value)
{
    // Without a page as parent the row is dropped.
    if (auto* page = dynamic_cast<DaliPvdCtrl*>(parent()))
        page->showAssistantRow(key, value);
}

} // namespace Vesk::Orvel::Logic::HardwareControls
