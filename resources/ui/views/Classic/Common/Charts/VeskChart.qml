import Orvel 1.0

// The chart with gestures, as every chart host loads it.
VeskChartV {
}
