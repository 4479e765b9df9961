#include "entities/generic/simulated/DashboardCouple.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The page a dashboard without a valid address of its own shows in demo mode: the formatted log
// page of the program's own log web server, which listens on the loopback address, something
// real to open that never leaves the machine.
const char kDashboardDefaultPage[] = "http://127.0.0.1:58080/fmtLog";

} // namespace

DashboardCouple::DashboardCouple(const Zir::Enginery* record, const Providers& providers,
                                 Synchronizer::INavoManager* manager)
    : GGenericCouple(record, providers, manager, GenericLayout::Dashboard::kind)
{
    m_url = function<Rozodu::LbkFUnit<QUrl>>(*this, manager, GenericLayout::Dashboard::url);
    readOnly(*m_url);
    const QUrl& project = attributes()->get_url();
    m_url->value = project.isValid() ? project : QUrl(QString::fromLatin1(kDashboardDefaultPage), QUrl::TolerantMode);
    finishConstruction();
}

DashboardCouple::~DashboardCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
