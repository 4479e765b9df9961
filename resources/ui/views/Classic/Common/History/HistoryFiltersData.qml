import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Controls/Filters/Data"

// What one history frame filters by. The provider offers only values the project has, narrowed to
// the chosen locations while the location filter is on.
QtObject {
    id: data

    property HistoryFiltersValuesProvider provider: HistoryFiltersValuesProvider {
        locationRestrictionEnabled: data.locations.enabled
        selectedLocations: data.locations.selectedValues
    }
    property RangeFilterData period: RangeFilterData {}
    property SetFilterData locations: SetFilterData { availableValues: data.provider.locations }
    property SetFilterData entityNames: SetFilterData { availableValues: data.provider.entityNames }
    property SetFilterData engineryTypes: SetFilterData { availableValues: data.provider.engineryTypes }
    property SetFilterData duvovodazTypes: SetFilterData { availableValues: data.provider.duvovodazTypes }
}
