#pragma once

#include <QDateTime>
#include <QObject>

namespace Vesk::Orvel::Logic::Entities {

// What a journal view's model shows, as its journal writer asks it: the period of a period view,
// or, while no period is shown, the latest records. The object that implements it also has a
// signal intervalChanged(), on which the writer starts over.
class IJournalModel
{
public:
    virtual ~IJournalModel();
    virtual QDateTime from() const = 0;
    virtual QDateTime to() const = 0;
    // True while a period is shown.
    virtual bool isActive() const = 0;
    virtual void clear() = 0;
};

} // namespace Vesk::Orvel::Logic::Entities

Q_DECLARE_INTERFACE(Vesk::Orvel::Logic::Entities::IJournalModel, "Logic::Entities::IJournalModel")
