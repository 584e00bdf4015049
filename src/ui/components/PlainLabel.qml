import QtQuick
import QtQuick.Controls.Material

// A label for text that comes from outside the program: server names, addresses, configuration
// fields, catalogue names, account data. Always plain text, so markup in it is shown as written and
// never interpreted (an <img> in a shared configuration must not make the client fetch anything).
Label {
    textFormat: Text.PlainText
}
