.pragma library

var log = 0
var linear = 1
var none = 2

// A DALI arc power level as shown: in percent on the logarithmic or the linear curve (three
// decimals, none for the full 100), or the level itself on any other curve.
function powerValue(arc, curveType) {
    if (arc === 0)
        return 0
    var percent
    if (curveType === log)
        percent = Math.pow(10, (arc - 1) / 253 * 3 - 1)
    else if (curveType === linear)
        percent = arc * 100 / 254
    else
        return arc
    return percent === 100 ? "100" : percent.toFixed(3)
}

// The levels a number bar offers, from min to max by step, each with its shown caption.
function levels(min, max, step, curveType) {
    var made = []
    if (!(step > 0))
        return made
    for (var i = min; i <= max; i += step)
        made.push({"val": i, "cap": powerValue(i, curveType)})
    return made
}

function isDefined(v) {
    return v !== undefined && v !== null
}
