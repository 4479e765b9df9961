#pragma once

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include "entities/core/shells/EquipmentShell.h"
#include "history/chart/ChartDSrcReader.h"
#include "history/chart/RawDBDataSource.h"
#include "model/chart/IChartRequester.h"
#include "packets/classid/ClassId.h"

namespace Vesk::Orvel::Synchronizer {
class PendingSession;
} // namespace Vesk::Orvel::Synchronizer

namespace Vesk::Orvel::Logic::Entities {

// One charted device function as the chart pages see it: it owns the function's chart source
// and raw history source, sends their requests to the device, and carries the captions and the
// shown flag.
class ChartAssistant : public QObject, public Zir::IChartRequester
{
    Q_OBJECT
    Q_CLASSINFO("QML.Creatable", "false")
    Q_CLASSINFO("QML.UncreatableReason", "")
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString type READ type)
    Q_PROPERTY(QString param READ param)
    Q_PROPERTY(bool show READ show NOTIFY showChanged)
public:
    // The answer handlers by (algorithm, encoding), as the chart answer dispatch takes them.
    using Requesters = QMap<QPair<QString, QString>, void*>;

    // commandVariable: the legacy variable that carries requests as JSON, -1 for none; path: the
    // chart function's address tag, the null string for none.
    ChartAssistant(QObject* parent, EquipmentShell* equipment, int commandVariable, Rozodu::ClassId::Enum chartClass,
                   const QString& path);
    ~ChartAssistant() override;

    // The owner sets both sources, then calls init once.
    void setChartDS(ChartDSrcReader* source);
    void setRawDBDS(RawDBDataSource* source);
    // Registers the answer handlers and has the chart source follow the session's state.
    void init(Synchronizer::PendingSession* session);

    void send(const Zir::ChartRequest& request) override;

    // The entity is going away while this assistant lives on with its owner: nothing is sent
    // from now on, and the chart source no longer reads the entity's reference value.
    void detach();
    // Scheduled for deletion by the view that held it: its storage hands it out no more.
    void retire();
    bool retired() const { return m_retired; }

    const Requesters& requesters() const { return m_requesters; }
    EquipmentShell* equipment() const { return m_equipment.data(); }
    int commandVariable() const { return m_commandVariable; }
    Rozodu::ClassId::Enum chartClass() const { return m_chartClass; }
    const QString& path() const { return m_path; }

    Q_INVOKABLE Vesk::Orvel::Logic::Entities::ChartDSrcReader* chartDS() const { return m_chartDS.data(); }
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::RawDBDataSource* rawDBDS() const { return m_rawDS.data(); }
    Q_INVOKABLE void setInfo(const QString& name, const QString& type = QString(), const QString& param = QString());
    Q_INVOKABLE void start() { setShow(true); }
    Q_INVOKABLE void stop() { setShow(false); }

    QString name() const { return m_name; }
    QString type() const { return m_type; }
    QString param() const { return m_param; }
    bool show() const { return m_show; }
    void setShow(bool show);

    // The range of the last export request, which every exported text is handed on with.
    const QDateTime& exportFirst() const { return m_exportFirst; }
    const QDateTime& exportLast() const { return m_exportLast; }

signals:
    // Energy totals of the visible window; only a power source emits it.
    void economy(double consumed, double baseline);
    void mailInRequest(bool inRequest);
    void mailDataReady(QString text, QDateTime first, QDateTime last);
    void showChanged();

public slots:
    void requestMailData(QDateTime first, QDateTime last);
    void getMailData(QString text);

private:
    QPointer<EquipmentShell> m_equipment;
    int m_commandVariable;
    Rozodu::ClassId::Enum m_chartClass;
    QString m_path;
    Requesters m_requesters;
    QPointer<ChartDSrcReader> m_chartDS;
    QPointer<RawDBDataSource> m_rawDS;
    QDateTime m_exportFirst;
    QDateTime m_exportLast;
    QString m_name;
    QString m_type;
    QString m_param;
    bool m_show = false;
    bool m_retired = false;
};

// The class device entities make, one per typed chart source.
template<class Source>
class ChartAssistantTmpl : public ChartAssistant
{
public:
    using ChartAssistant::ChartAssistant;
    ~ChartAssistantTmpl() override = default;
};

} // namespace Vesk::Orvel::Logic::Entities
