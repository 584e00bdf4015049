#include "keyboard_navigation.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace quorvi::qml {

namespace {
bool hasKeyboardFocus(const QQuickItem *item)
{
    if (!item || !item->hasActiveFocus()) {
        return false;
    }
    const int reason = item->property("focusReason").toInt();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
}

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The new start of a view [start, start + viewSize) over content [origin, origin + contentSize)
// that shows [low, high), moving as little as possible.
qreal scrolledTo(qreal start, qreal viewSize, qreal origin, qreal contentSize, qreal low, qreal high)
{
    qreal next = start;
    if (high - low > viewSize || low < start) {
        next = low;
    } else if (high > start + viewSize) {
        next = high - viewSize;
    }
    const qreal last = origin + std::max<qreal>(0, contentSize - viewSize);
    return std::clamp(next, origin, last);
}
} // namespace

void KeyboardNavigation::setWindow(QQuickWindow *window)
{
    if (window == m_window) {
        return;
    }
    if (m_window) {
        m_window->removeEventFilter(this);
        disconnect(m_focusConnection);
    }
    m_window = window;
    m_pressed = nullptr;
    if (m_window) {
        m_window->installEventFilter(this);
        m_focusConnection = connect(m_window, &QQuickWindow::activeFocusItemChanged, this,
                                    &KeyboardNavigation::onActiveFocusItemChanged);
    }
    Q_EMIT windowChanged();
}

bool KeyboardNavigation::activatesOnEnter(const QQuickItem *item)
{
    return item && item->isEnabled() && item->inherits("QQuickAbstractButton");
}

void KeyboardNavigation::ensureVisible(QQuickItem *item, qreal margin)
{
    if (!item) {
        return;
    }
    for (QQuickItem *ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (!ancestor->inherits("QQuickFlickable")) {
            continue;
        }
        auto *content = ancestor->property("contentItem").value<QQuickItem *>();
        if (!content || !content->isAncestorOf(item)) {
            continue;
        }
        // The item's own box (a text field's bounding rectangle is its text's).
        const QRectF shown = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()))
                                 .adjusted(-margin, -margin, margin, margin);
        const qreal y = scrolledTo(ancestor->property("contentY").toReal(), ancestor->height(),
                                   ancestor->property("originY").toReal(),
                                   ancestor->property("contentHeight").toReal(), shown.top(), shown.bottom());
        const qreal x = scrolledTo(ancestor->property("contentX").toReal(), ancestor->width(),
                                   ancestor->property("originX").toReal(),
                                   ancestor->property("contentWidth").toReal(), shown.left(), shown.right());
        ancestor->setProperty("contentY", y);
        ancestor->setProperty("contentX", x);
    }
}

void KeyboardNavigation::onActiveFocusItemChanged()
{
    QQuickItem *focused = m_window ? m_window->activeFocusItem() : nullptr;
    // Only a control that Tab stops at: a focus scope taking the focus back (a page, a closing
    // sheet) must not scroll its view.
    if (focused && focused->activeFocusOnTab()) {
        ensureVisible(focused);
    }
}

bool KeyboardNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) {
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isEnterKey(key)) {
        return false;
    }
    // Held down: the repeats of a press taken here go nowhere (Space does not repeat a click
    // either).
    if (key->isAutoRepeat()) {
        return !m_pressed.isNull();
    }
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (event->type() == QEvent::KeyPress) {
        QQuickItem *focused = m_window->activeFocusItem();
        if (modifiers != Qt::NoModifier || !activatesOnEnter(focused)) {
            return false;
        }
        m_pressed = focused;
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, modifiers, QStringLiteral(" "));
        QCoreApplication::sendEvent(m_window, &space);
        return true;
    }
    if (m_pressed.isNull()) {
        return false;
    }
    const QPointer<QQuickItem> pressed = std::exchange(m_pressed, nullptr);
    // The focus moved on meanwhile: the button left its pressed state when it lost the focus.
    if (pressed && pressed == m_window->activeFocusItem()) {
        QKeyEvent space(QEvent::KeyRelease, Qt::Key_Space, modifiers, QStringLiteral(" "));
        QCoreApplication::sendEvent(m_window, &space);
    }
    return true;
}

void PopupFocus::setPopup(QObject *popup)
{
    if (popup == m_popup) {
        return;
    }
    if (m_popup) {
        disconnect(m_popup, nullptr, this, nullptr);
    }
    m_popup = popup;
    if (m_popup) {
        connect(m_popup, SIGNAL(aboutToShow()), this, SLOT(onAboutToShow()));
        connect(m_popup, SIGNAL(opened()), this, SLOT(onOpened()));
        connect(m_popup, SIGNAL(closed()), this, SLOT(onClosed()));
    }
    Q_EMIT popupChanged();
}

void PopupFocus::setInitialItem(QQuickItem *item)
{
    if (item != m_initialItem) {
        m_initialItem = item;
        Q_EMIT initialItemChanged();
    }
}

// The item that holds the popup's background and content (the popup itself is no item).
QQuickItem *PopupFocus::popupItem() const
{
    auto *content = m_popup ? m_popup->property("contentItem").value<QQuickItem *>() : nullptr;
    return content ? content->parentItem() : nullptr;
}

void PopupFocus::onAboutToShow()
{
    auto *parent = m_popup ? m_popup->property("parent").value<QQuickItem *>() : nullptr;
    QQuickWindow *window = parent ? parent->window() : nullptr;
    QQuickItem *focused = window ? window->activeFocusItem() : nullptr;
    QQuickItem *own = popupItem();
    // Focus inside the popup itself (a reopening during its closing) is no opener.
    m_opener = own && focused && (focused == own || own->isAncestorOf(focused)) ? nullptr : focused;
    m_byKeyboard = hasKeyboardFocus(m_opener);
}

void PopupFocus::onOpened()
{
    QQuickItem *own = popupItem();
    if (!own) {
        return;
    }
    QQuickItem *target = m_initialItem && m_initialItem->isVisible() && m_initialItem->isEnabled()
        ? m_initialItem.data()
        : own->nextItemInFocusChain(true);
    if (target && target != own && own->isAncestorOf(target)) {
        target->forceActiveFocus(m_byKeyboard ? Qt::TabFocusReason : Qt::PopupFocusReason);
    }
}

void PopupFocus::giveFocus(QQuickItem *item, bool byKeyboard)
{
    if (!item) {
        return;
    }
    QTimer::singleShot(0, item, [item, byKeyboard] {
        if (!item->isVisible() || !item->isEnabled()) {
            return;
        }
        const Qt::FocusReason reason = byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason;
        item->forceActiveFocus(reason);
        // Already focused again (Qt Quick hands the focus back itself): the reason decides whether
        // the control draws its keyboard focus.
        if (item->metaObject()->indexOfProperty("focusReason") >= 0) {
            item->setProperty("focusReason", int(reason));
        }
    });
}

void PopupFocus::onClosed()
{
    const QPointer<QQuickItem> opener = std::exchange(m_opener, nullptr);
    giveFocus(opener, m_byKeyboard);
}

} // namespace quorvi::qml
