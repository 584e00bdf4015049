#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvi::qml {

// What the keyboard needs beyond Qt Quick's own Tab chain, placed once in the application's window:
//
//     KeyboardNavigation { window: appWindow }
//
// - Return and Enter press the focused button as Space does (Qt Quick's buttons answer Space
//   only). A Return or Enter press that would reach a button (any AbstractButton: push buttons, icon
//   buttons, setting rows, tabs, radio rows) becomes a Space press sent to it, and the release that
//   ends it the Space release, so every button shows its pressed look and clicks or toggles exactly
//   as with Space. The keys reach everything else (text fields, lists) unchanged. A release whose
//   press went elsewhere is left alone: a Return that opened a dialog does not also press the
//   button the dialog focuses.
// - A control that takes the focus from the keyboard is scrolled into view in every Flickable
//   around it (with a small margin), so the focus mark is never off screen.
class KeyboardNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    using QObject::QObject;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    // Whether Return and Enter on `item` stand for Space: an enabled button.
    static bool activatesOnEnter(const QQuickItem *item);
    // Scrolls every Flickable that holds `item` so that the item (and `margin` around it) shows,
    // as far as the content allows.
    static void ensureVisible(QQuickItem *item, qreal margin = 12);

Q_SIGNALS:
    void windowChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onActiveFocusItemChanged();

    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_focusConnection;
    // The button that took the press now held down, until its release.
    QPointer<QQuickItem> m_pressed;
};

// The keyboard around a popup (a sheet, a dialog): when it opens, the focus moves into it (to
// `initialItem`, or else to its first control), drawn as keyboard focus when a key opened it; when it
// closes, the control that had the focus before gets it back, again drawn as keyboard focus when it
// had been. Inside the popup Tab stays within it (Qt Quick's own rule for popups).
//
//     Popup { id: sheet; PopupFocus { popup: sheet } }
class PopupFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *popup READ popup WRITE setPopup NOTIFY popupChanged)
    Q_PROPERTY(QQuickItem *initialItem READ initialItem WRITE setInitialItem NOTIFY initialItemChanged)

public:
    using QObject::QObject;

    QObject *popup() const { return m_popup; }
    void setPopup(QObject *popup);
    QQuickItem *initialItem() const { return m_initialItem; }
    void setInitialItem(QQuickItem *item);

    // Gives `item` the focus once the current event is done (after Qt Quick's own hand-back of the
    // focus), drawn as keyboard focus when `byKeyboard`.
    Q_INVOKABLE static void giveFocus(QQuickItem *item, bool byKeyboard);

Q_SIGNALS:
    void popupChanged();
    void initialItemChanged();

private Q_SLOTS:
    void onAboutToShow();
    void onOpened();
    void onClosed();

private:
    QQuickItem *popupItem() const;

    QPointer<QObject> m_popup;
    QPointer<QQuickItem> m_initialItem;
    QPointer<QQuickItem> m_opener;
    bool m_byKeyboard = false;
};

} // namespace quorvi::qml
