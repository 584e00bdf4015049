import QtQuick
import Quorvi

// The list of the locations page with its header (the "Auto" card, the hint, the ping button and
// the catalogue's states). The header is declared here, apart from the page's rows: the list
// creates it in a context of its own, which a component of a file with bound components cannot
// be given.
RefreshableList {
    id: list

    property LocationsController locationsController

    header: LocationsHeader {}

    Binding {
        target: list.headerItem as LocationsHeader
        property: "controller"
        value: list.locationsController
    }
}
