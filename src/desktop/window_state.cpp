/*
 * Carries the window's place and last tab from one run to the next through the preferences.
 * `attach` reads the stored text with `parseGeometry`, fits it to the present screens with
 * `placeOnScreens`, and only then starts listening for changes. Changes restart one timer that
 * ends in `save`, while hiding the window or quitting saves at once. The plain geometry is held in
 * `m_normalGeometry`, because a maximised window no longer reports it.
 */
#include "desktop/window_state.h"

#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace quorvi::desktop {

namespace {
const Log log(lcDesktop, u"[window_state] ");

// 64 bits, since the largest size `parseGeometry` accepts, 100000 by 100000, overflows an int.
qint64 areaOf(const QRect &rect)
{
    return rect.isValid() ? qint64(rect.width()) * rect.height() : 0;
}

// Whether the screens (which do not overlap) cover all of `rect`.
bool coveredBy(const QRect &rect, const QList<QRect> &screens)
{
    // Adding up the parts lets a window straddle two screens: 400x300 at x = 1800 across two
    // 1920-wide screens gives 120 * 300 + 280 * 300 = 120000, its full area.
    qint64 covered = 0;
    for (const QRect &screen : screens) {
        covered += areaOf(screen.intersected(rect));
    }
    return covered >= areaOf(rect);
}
} // namespace

QRect placeOnScreens(const QRect &saved, const QList<QRect> &screens, const QSize &minimum)
{
    if (screens.isEmpty() || !saved.isValid()) {
        return saved;
    }
    if (coveredBy(saved, screens)) {
        return saved;
    }
    // The screen that shows most of it; the primary when none shows any.
    QRect target = screens.first();
    qint64 best = 0;
    for (const QRect &screen : screens) {
        const qint64 shown = areaOf(screen.intersected(saved));
        // Strictly greater, so on a tie the earlier screen stays, and the first one when nothing
        // is visible.
        if (shown > best) {
            best = shown;
            target = screen;
        }
    }
    const int width = std::max(std::min(saved.width(), target.width()), minimum.width());
    const int height = std::max(std::min(saved.height(), target.height()), minimum.height());
    // Saved at 2000,100 with 800x600 and a single 1920x1080 screen at 0,0, the window moves to x =
    // 1120 and keeps y = 100. The inner max matters when `minimum` is wider than the screen:
    // `std::clamp` needs its upper bound not below the lower one, and the window then starts at
    // the left edge.
    const int x = std::clamp(saved.x(), target.left(),
                             std::max(target.left(), target.left() + target.width() - width));
    const int y = std::clamp(saved.y(), target.top(),
                             std::max(target.top(), target.top() + target.height() - height));
    return QRect(x, y, width, height);
}

QString geometryText(const QRect &rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

std::optional<QRect> parseGeometry(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) {
        return std::nullopt;
    }
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // `toInt` also fails on an empty part or a number too large for int. Negative positions
        // are valid: a screen may lie left of or above the primary.
        values[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    // Sizes beyond any screen are refused with the garbage.
    if (values[2] <= 0 || values[3] <= 0 || values[2] > 100000 || values[3] > 100000
        || std::abs(values[0]) > 1000000 || std::abs(values[1]) > 1000000) {
        return std::nullopt;
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

WindowStateKeeper::WindowStateKeeper(Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(1000);
    // Each `start()` begins the second anew, so a drag with many changes is written once, after it
    // settles.
    connect(&m_saveTimer, &QTimer::timeout, this, &WindowStateKeeper::save);
}

void WindowStateKeeper::attach(QWindow *window, QList<QRect> screens)
{
    m_window = window;
    if (!window) {
        return;
    }
    if (screens.isEmpty()) {
        // The primary screen first.
        if (QScreen *primary = QGuiApplication::primaryScreen()) {
            screens.append(primary->availableGeometry());
        }
        for (QScreen *screen : QGuiApplication::screens()) {
            if (screen != QGuiApplication::primaryScreen()) {
                screens.append(screen->availableGeometry());
            }
        }
    }
    if (const auto saved = parseGeometry(m_preferences.getString(windowkeys::geometry).value_or(QString()))) {
        const QRect placed = placeOnScreens(*saved, screens, window->minimumSize());
        window->setGeometry(placed);
        // Set by hand because the geometry signals are not connected yet; connecting them later
        // also keeps the restore from scheduling a save.
        m_normalGeometry = placed;
    }
    // After the geometry, so that the window has a plain size to go back to.
    if (m_preferences.getBool(windowkeys::maximized).value_or(false)) {
        window->setWindowStates(Qt::WindowMaximized);
    }
    for (auto signal :
         { &QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged }) {
        connect(window, signal, this, &WindowStateKeeper::onGeometryChanged);
    }
    connect(window, &QWindow::windowStateChanged, this, [this] { m_saveTimer.start(); });
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible) {
            save();
        }
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, &WindowStateKeeper::save);
}

void WindowStateKeeper::onGeometryChanged()
{
    // Only the plain window's geometry is kept: a maximised window returns to it.
    if (m_window && m_window->windowStates() == Qt::WindowNoState && m_window->isVisible()) {
        m_normalGeometry = m_window->geometry();
        m_saveTimer.start();
    }
}

void WindowStateKeeper::save()
{
    // This save covers whatever the timer was waiting to write.
    m_saveTimer.stop();
    if (!m_window) {
        return;
    }
    try {
        if (m_normalGeometry) {
            m_preferences.setString(windowkeys::geometry, geometryText(*m_normalGeometry));
        }
        const bool maximized = m_window->windowStates().testFlag(Qt::WindowMaximized);
        // A missing key reads as false, so a window that was never maximised writes nothing here.
        if (m_preferences.getBool(windowkeys::maximized).value_or(false) != maximized) {
            m_preferences.setBool(windowkeys::maximized, maximized);
        }
    } catch (...) {
        logWarning(log,
                   QStringLiteral("the window's place was not saved: ")
                       + describeException(std::current_exception()));
    }
}

int WindowStateKeeper::takeRestoredTab()
{
    if (m_tabTaken) {
        return 0;
    }
    m_tabTaken = true;
    const qint64 tab = m_preferences.getInt(windowkeys::lastTab).value_or(0);
    // The stored number may be anything: 7 or -1 opens tab 0.
    return tab >= 0 && tab <= 3 ? int(tab) : 0;
}

void WindowStateKeeper::rememberTab(int tab)
{
    // A tab chosen in this run overrides the remembered one, even if that was never asked for.
    m_tabTaken = true;
    try {
        if (m_preferences.getInt(windowkeys::lastTab).value_or(0) != tab) {
            m_preferences.setInt(windowkeys::lastTab, tab);
        }
    } catch (...) {
        logWarning(log,
                   QStringLiteral("the tab was not saved: ") + describeException(std::current_exception()));
    }
}

} // namespace quorvi::desktop
