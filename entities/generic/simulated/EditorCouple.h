#pragma once

#include "entities/generic/simulated/GGenericCouple.h"
#include "model/attributes/EditorAttributes.h"
#include "packets/interfaces/simulated/generic/JILbkGenericEditor.h"

namespace Vesk::Orvel::Logic::Entities {

// The generic editor of demo mode: one JSON value for all its forms, which every set replaces
// whatever form it names; each request is answered 300 ms and 1200 ms ahead at its own address,
// tag included, so the live editor shows the value under the form it wrote. A new session is told
// nothing. No meta-object of its own.
class EditorCouple : public GGenericCouple<Zir::EditorAttributes>, public Rozodu::JILbkGenericEditor
{
public:
    EditorCouple(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~EditorCouple() override;

    QJsonValue forms() const override { return m_forms->value; }

private:
    Rozodu::LbkFUnit<QJsonValue>* m_forms = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
