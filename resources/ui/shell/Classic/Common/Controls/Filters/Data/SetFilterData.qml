import QtQuick 2.15

// The state of a filter over a set of values. A value no longer offered cannot stay selected,
// and a filter with nothing selected would hide everything, so it switches itself off.
QtObject {
    property bool enabled: false
    property var availableValues: []
    property var selectedValues: []

    onAvailableValuesChanged: {
        var kept = selectedValues.filter(function(value) { return availableValues.indexOf(value) >= 0 })
        if (kept.length !== selectedValues.length)
            selectedValues = kept
    }
    onSelectedValuesChanged: {
        if (selectedValues.length === 0)
            enabled = false
    }
    onEnabledChanged: {
        if (enabled && selectedValues.length === 0)
            enabled = false
    }
}
