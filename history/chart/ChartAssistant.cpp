/*
 * Passes chart requests to a device and exported history text back to the page. init must come
 * after both setters, as it registers answer handlers and connects signals only for the sources it
 * finds. From then on send takes requests to the equipment, while an export goes from
 * requestMailData to the raw source, whose historyReady signal leads to getMailData and out with
 * the stored range. The equipment and both sources are held in QPointers, which turn null when the
 * object dies.
 */
#include "history/chart/ChartAssistant.h"

#include "entities/core/shells/EquipmentShell.h"
#include "history/chart/ChartOptions.h"
#include "model/chart/ChartRequest.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"
#include "sync/session/PendingSession.h"

#include <QJsonObject>

namespace Vesk::Orvel::Logic::Entities {

ChartAssistant::ChartAssistant(QObject* parent, EquipmentShell* equipment, int commandVariable,
                               Rozodu::ClassId::Enum chartClass, const QString& path)
    : QObject(parent),
      m_equipment(equipment),
      m_commandVariable(commandVariable),
      m_chartClass(chartClass),
      m_path(path)
{
}

ChartAssistant::~ChartAssistant()
{
    // A source already destroyed elsewhere leaves its QPointer null, and deleting null does
    // nothing.
    delete m_rawDS.data();
    delete m_chartDS.data();
}

void ChartAssistant::setChartDS(ChartDSrcReader* source)
{
    m_chartDS = source;
}

void ChartAssistant::setRawDBDS(RawDBDataSource* source)
{
    m_rawDS = source;
}

void ChartAssistant::init(Synchronizer::PendingSession* session)
{
    if (m_chartDS) {
        m_requesters.insert(qMakePair(QStringLiteral("candles"), QStringLiteral("json")), m_chartDS->jsonChartProxy());
        if (session) {
            // The signal tells only of later changes, so the present state is handed over first.
            m_chartDS->onSessionStateChanged(session->state());
            connect(session, &Synchronizer::PendingSession::stateChanged, m_chartDS.data(),
                    &ChartDSrcReader::onSessionStateChanged);
        }
    }
    if (m_rawDS) {
        m_requesters.insert(qMakePair(QStringLiteral("raw"), QStringLiteral("cvs")), m_rawDS->proxy());
        connect(m_rawDS.data(), &RawDBDataSource::historyReady, this, &ChartAssistant::getMailData);
    }
}

void ChartAssistant::send(const Zir::ChartRequest& request)
{
    EquipmentShell* equipment = m_equipment.data();
    if (!equipment)
        return;
    // Variable 5 with sendAsItems off sends plain JSON; variable -1, or the option on, goes on to
    // a run item.
    if (m_commandVariable >= 0 && !ChartOptions::sendAsItems()) {
        equipment->sendJsonObject(m_commandVariable, request.save());
        return;
    }
    auto* item = new Rozodu::SynItem(nullptr, 0LL);
    item->setAction(Rozodu::Action::run);
    // Only a null path leaves the tag out; an empty but non-null string is still passed to
    // makeAddress.
    item->set_address(m_path.isNull() ? equipment->makeAddress(m_chartClass, true)
                                      : equipment->makeAddress(m_chartClass, m_path, true));
    item->set_data(Rozodu::createAtom(request.save()));
    equipment->sendBundle({item});
}

void ChartAssistant::detach()
{
    m_equipment = nullptr;
    if (m_chartDS)
        m_chartDS->dropReference();
}

void ChartAssistant::setInfo(const QString& name, const QString& type, const QString& param)
{
    m_name = name;
    m_type = type;
    m_param = param;
}

void ChartAssistant::retire()
{
    m_retired = true;
    deleteLater();
}

void ChartAssistant::setShow(bool show)
{
    if (m_show == show)
        return;
    m_show = show;
    emit showChanged();
}

void ChartAssistant::requestMailData(QDateTime first, QDateTime last)
{
    // The exported text travels with the range the page asked for, the one its user chose.
    m_exportFirst = first;
    // Both ends are stored before the query, so getMailData finds them even if the answer comes
    // during the call.
    m_exportLast = last;
    if (m_rawDS)
        m_rawDS->QueryRawHistory(first, last);
}

void ChartAssistant::getMailData(QString text)
{
    emit mailInRequest(false);
    emit mailDataReady(text, m_exportFirst, m_exportLast);
}

} // namespace Vesk::Orvel::Logic::Entities
