import "../Portrait"

// The landscape page's time line: the portrait one drawn even without a room.
TimeLine {
    needsRoom: false
}
