pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The setup assistant: five questions, one per page, and a summary with the button that applies
// the answers; once applied, the same page says they are saved (and what could not be done) and
// the button closes the assistant. Choosing an answer only records it; the close button leaves
// without applying anything. The main window shows it over everything, navigation included.
Page {
    id: page

    objectName: "setupWizardScreen"
    title: qsTrId("setupAssistantCardTitle")

    signal closed

    function close() {
        page.closed();
        if (page.StackView.view && page.StackView.view.currentItem === page)
            page.StackView.view.pop();
    }

    SetupWizardController {
        id: wizard
        objectName: "wizardController"
    }

    background: Rectangle {
        color: Theme.windowBackground
    }

    header: ToolBar {
        Material.elevation: 0
        leftPadding: 4
        rightPadding: 16

        background: Rectangle {
            implicitHeight: 56
            color: Theme.windowBackground
        }

        RowLayout {
            anchors.fill: parent
            spacing: 4

            IconButton {
                objectName: "wizardCloseButton"
                iconName: "close"
                toolTip: qsTrId("close")
                iconColor: Theme.onSurface
                onClicked: page.close()
            }
            PlainLabel {
                text: page.title
                color: Theme.onSurface
                elide: Text.ElideRight
                font.pixelSize: 20
                font.bold: true
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                Accessible.role: Accessible.Heading
            }
        }
    }

    Keys.onEscapePressed: page.close()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Progress through the six pages.
        Rectangle {
            objectName: "wizardProgress"
            Layout.fillWidth: true
            implicitHeight: 3
            color: Theme.outlineVariant
            Rectangle {
                height: parent.height
                width: parent.width * (wizard.step + 1) / (wizard.questionCount + 1)
                color: Theme.primary
                Behavior on width {
                    NumberAnimation { duration: 220; easing.type: Easing.OutCubic }
                }
            }
        }

        PlainLabel {
            objectName: "wizardStepText"
            visible: wizard.step < wizard.questionCount
            Layout.fillWidth: true
            Layout.topMargin: 14
            leftPadding: 24
            rightPadding: 24
            //: %1: current step, %2: number of steps
            text: qsTrId("wizardStep").arg(wizard.step + 1).arg(wizard.questionCount)
            color: Theme.onSurfaceVariant
            font.pixelSize: 13
            horizontalAlignment: Text.AlignLeft
        }

        // The current page; it slides in from the reading direction's end when moving on.
        Item {
            id: pageArea

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            property int shownStep: wizard.step
            property int direction: 1

            Connections {
                target: wizard
                function onStepChanged() {
                    pageArea.direction = wizard.step > pageArea.shownStep ? 1 : -1;
                    pageArea.shownStep = wizard.step;
                    slide.restart();
                }
            }

            NumberAnimation {
                id: slide
                target: content
                property: "slideOffset"
                from: pageArea.direction * Math.min(pageArea.width, 120) * (page.mirrored ? -1 : 1)
                to: 0
                duration: 220
                easing.type: Easing.OutCubic
            }

            Flickable {
                id: content

                property real slideOffset: 0

                anchors.fill: parent
                anchors.leftMargin: slideOffset
                anchors.rightMargin: -slideOffset
                contentWidth: width
                contentHeight: pageColumn.implicitHeight + 32
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: pageColumn

                    width: Math.min(content.width - 48, 600)
                    x: (content.width - width) / 2
                    y: 16
                    spacing: 12

                    // Steps 0-4: a question and its choices.
                    PlainLabel {
                        objectName: "questionTitle"
                        visible: wizard.step < wizard.questionCount
                        Layout.fillWidth: true
                        text: wizard.questionTitle
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                        font.pixelSize: 22
                        font.weight: Font.DemiBold
                        horizontalAlignment: Text.AlignLeft
                    }
                    PlainLabel {
                        visible: wizard.step < wizard.questionCount
                        Layout.fillWidth: true
                        Layout.bottomMargin: 8
                        text: wizard.questionBody
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        lineHeight: 1.3
                        horizontalAlignment: Text.AlignLeft
                    }
                    Repeater {
                        model: wizard.step < wizard.questionCount ? wizard.choices : []
                        delegate: ChoiceTile {
                            required property var modelData
                            required property int index
                            objectName: "choice-" + index
                            Layout.fillWidth: true
                            label: modelData.label
                            hint: modelData.hint
                            selected: wizard.currentAnswer !== undefined && wizard.currentAnswer === modelData.value
                            onClicked: wizard.choose(modelData.value)
                        }
                    }

                    // Step 5: the summary and the finish button; after applying, what was saved.
                    Icon {
                        visible: wizard.step === wizard.questionCount
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 8
                        name: wizard.saved ? "check_circle" : "playlist_add_check"
                        size: 56
                        color: Theme.primary
                    }
                    Label {
                        objectName: "wizardSummaryTitle"
                        visible: wizard.step === wizard.questionCount
                        Layout.fillWidth: true
                        text: wizard.saved ? qsTrId("wizardDoneTitle") : qsTrId("wizardReviewTitle")
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                        font.pixelSize: 22
                        font.weight: Font.DemiBold
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Label {
                        objectName: "wizardSummaryBody"
                        visible: wizard.step === wizard.questionCount
                        Layout.fillWidth: true
                        text: wizard.saved ? qsTrId("wizardDoneBody") : qsTrId("wizardReviewBody")
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Label {
                        objectName: "wizardProblem"
                        visible: wizard.step === wizard.questionCount && text !== ""
                        Layout.fillWidth: true
                        text: wizard.problemText
                        textFormat: Text.PlainText
                        color: Theme.error
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Rectangle {
                        objectName: "wizardSummary"
                        visible: wizard.step === wizard.questionCount
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        implicitHeight: summaryColumn.implicitHeight + 8
                        radius: 12
                        color: Theme.card
                        border.width: 1
                        border.color: Theme.outlineVariant

                        ColumnLayout {
                            id: summaryColumn
                            x: 16
                            y: 4
                            width: parent.width - 32
                            spacing: 0

                            Label {
                                visible: wizard.summary.length === 0
                                Layout.fillWidth: true
                                topPadding: 12
                                bottomPadding: 12
                                text: qsTrId("wizardReviewNothing")
                                color: Theme.onSurfaceVariant
                                wrapMode: Text.Wrap
                                font.pixelSize: 12
                            }
                            Repeater {
                                model: wizard.summary
                                delegate: ColumnLayout {
                                    id: summaryRow
                                    required property var modelData
                                    required property int index
                                    objectName: "summaryRow-" + modelData.step
                                    Layout.fillWidth: true
                                    spacing: 0
                                    Rectangle {
                                        visible: summaryRow.index > 0
                                        implicitHeight: 1
                                        color: Theme.outlineVariant
                                        Layout.fillWidth: true
                                    }
                                    RowLayout {
                                        Layout.fillWidth: true
                                        Layout.topMargin: 10
                                        Layout.bottomMargin: 10
                                        spacing: 12
                                        Icon {
                                            name: summaryRow.modelData.icon
                                            size: 20
                                            color: Theme.onSurfaceVariant
                                            Layout.alignment: Qt.AlignTop
                                        }
                                        ColumnLayout {
                                            Layout.fillWidth: true
                                            spacing: 2
                                            PlainLabel {
                                                Layout.fillWidth: true
                                                text: summaryRow.modelData.title
                                                color: Theme.onSurfaceVariant
                                                wrapMode: Text.Wrap
                                                font.pixelSize: 12
                                            }
                                            PlainLabel {
                                                objectName: "answer"
                                                Layout.fillWidth: true
                                                text: summaryRow.modelData.answer
                                                color: Theme.onSurface
                                                wrapMode: Text.Wrap
                                                font.pixelSize: 14
                                                font.bold: true
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                    FilledButton {
                        objectName: "wizardFinishButton"
                        visible: wizard.step === wizard.questionCount
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        text: wizard.saved ? qsTrId("close") : qsTrId("wizardFinish")
                        enabled: !wizard.finishing
                        busy: wizard.finishing
                        onClicked: wizard.saved ? page.close() : wizard.finish()
                    }
                }
            }
        }

        // Steps 0-4: back, skip and next.
        RowLayout {
            visible: wizard.step < wizard.questionCount
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 16
            spacing: 8

            TextButton {
                objectName: "wizardBackButton"
                visible: wizard.step > 0
                text: qsTrId("wizardBack")
                onClicked: wizard.back()
            }
            Item {
                Layout.fillWidth: true
            }
            TextButton {
                objectName: "wizardSkipButton"
                text: qsTrId("wizardSkip")
                onClicked: wizard.skip()
            }
            FilledButton {
                objectName: "wizardNextButton"
                text: qsTrId("wizardNext")
                enabled: wizard.canGoNext
                onClicked: wizard.next()
            }
        }
    }

    // One answer: a card with a radio mark, its border highlighted when chosen.
    component ChoiceTile: AbstractButton {
        id: tile

        property string label
        property string hint
        property bool selected: false

        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        padding: 14
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        Accessible.role: Accessible.RadioButton
        Accessible.name: label
        Accessible.checked: selected

        background: Rectangle {
            radius: 12
            color: tile.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)
                                 : tile.hovered ? Qt.darker(Theme.card, Theme.dark ? 0.9 : 1.03) : Theme.card
            border.width: tile.selected ? 2 : 1
            border.color: tile.selected ? Theme.primary : Theme.outlineVariant
        }

        contentItem: RowLayout {
            spacing: 12
            Icon {
                name: tile.selected ? "radio_button_checked" : "radio_button_unchecked"
                size: 22
                color: tile.selected ? Theme.primary : Theme.onSurfaceVariant
                Layout.alignment: Qt.AlignTop
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                PlainLabel {
                    Layout.fillWidth: true
                    text: tile.label
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    font.weight: Font.Medium
                    horizontalAlignment: Text.AlignLeft
                }
                PlainLabel {
                    visible: tile.hint !== ""
                    Layout.fillWidth: true
                    text: tile.hint
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }
}
