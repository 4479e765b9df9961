#pragma once

#include "ui/views/history/GridSFModel.h"

#include <QSet>
#include <QString>
#include <QVariantList>

namespace Vesk::Orvel::Engine {

// The history table's view of its grid: hides the empty slots and the rows the user's filters
// reject, and orders the rest by the role of the column picked in the header.
class HistoryGridSFModel : public GridSFModel
{
    Q_OBJECT
    Q_PROPERTY(int filterEventType READ filterEventType WRITE setFilterEventType NOTIFY filterEventTypeChanged)
    Q_PROPERTY(QSet<qint32> filterLocations READ filterLocations WRITE setFilterLocations NOTIFY filterLocationsChanged)
    Q_PROPERTY(QSet<QString> filterEntityNames READ filterEntityNames WRITE setFilterEntityNames
                   NOTIFY filterEntityNamesChanged)
    Q_PROPERTY(QSet<qint32> filterEngineryTypes READ filterEngineryTypes WRITE setFilterEngineryTypes
                   NOTIFY filterEngineryTypesChanged)
    Q_PROPERTY(QSet<qint32> filterDuvovodazTypes READ filterDuvovodazTypes WRITE setFilterDuvovodazTypes
                   NOTIFY filterDuvovodazTypesChanged)

public:
    enum Enum { COMMANDS = -1, ALL = 0, EVENTS = 1, ALARMS = 2 };
    Q_ENUM(Enum)

    explicit HistoryGridSFModel(QObject* parent = nullptr);

    int filterEventType() const { return m_filterEventType; }
    void setFilterEventType(int type);
    QSet<qint32> filterLocations() const { return m_filterLocations; }
    void setFilterLocations(const QSet<qint32>& ids);
    QSet<QString> filterEntityNames() const { return m_filterEntityNames; }
    void setFilterEntityNames(const QSet<QString>& names);
    QSet<qint32> filterEngineryTypes() const { return m_filterEngineryTypes; }
    void setFilterEngineryTypes(const QSet<qint32>& types);
    QSet<qint32> filterDuvovodazTypes() const { return m_filterDuvovodazTypes; }
    void setFilterDuvovodazTypes(const QSet<qint32>& types);

    Q_INVOKABLE void removeFilterLocation(int id);
    Q_INVOKABLE void removeFilterEntityNames(const QString& name);
    Q_INVOKABLE void removeFilterEngineryTypes(int type);
    Q_INVOKABLE void removeFilterDuvovodazTypes(int type);
    Q_INVOKABLE bool isHidden(int row) const;
    Q_INVOKABLE bool isDuvovodaz(int row) const;
    Q_INVOKABLE bool isInvalid(int row) const;

    // The sets of a JavaScript array assigned from QML, element by element: whole numbers for
    // the id and type sets (others are skipped), texts for the name set.
    static QSet<qint32> intSetFromList(const QVariantList& list);
    static QSet<QString> stringSetFromList(const QVariantList& list);

Q_SIGNALS:
    void filterEventTypeChanged();
    void filterLocationsChanged();
    void filterEntityNamesChanged();
    void filterEngineryTypesChanged();
    void filterDuvovodazTypesChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool roleAt(int row, int role) const;

    int m_filterEventType = ALL;
    QSet<qint32> m_filterLocations;
    QSet<QString> m_filterEntityNames;
    QSet<qint32> m_filterEngineryTypes;
    QSet<qint32> m_filterDuvovodazTypes;
};

} // namespace Vesk::Orvel::Engine
