#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <optional>

class QWindow;

namespace quorvi {

class Preferences;

namespace desktop {

// Storage keys of the window's place (preferences store).
namespace windowkeys {
inline const QString geometry = QStringLiteral("window_geometry"); // "x,y,width,height", not maximised
inline const QString maximized = QStringLiteral("window_maximized");
inline const QString lastTab = QStringLiteral("window_last_tab");
} // namespace windowkeys

// Where a window saved at `saved` goes on the screens whose available areas are `screens` (the
// primary first): where it was when it still fits inside them; otherwise on the screen that holds
// most of it (the primary when none does), shrunk to that screen's size when larger (never below
// `minimum`) and moved inside it.
QRect placeOnScreens(const QRect &saved, const QList<QRect> &screens, const QSize &minimum = {});

// "x,y,width,height" and back; nullopt for anything else or a size that is not positive.
QString geometryText(const QRect &rect);
std::optional<QRect> parseGeometry(const QString &text);

// Keeps the window's size, position and maximised state, and the last tab, in the preferences:
// restores them at start (pulled back on screen) and saves them as they change (the geometry a
// moment after it settles, and at once when the window is hidden or the application ends).
class WindowStateKeeper : public QObject
{
    Q_OBJECT

public:
    explicit WindowStateKeeper(Preferences &preferences, QObject *parent = nullptr);

    // Moves `window` where it was (within the screens' available areas, the primary screen's
    // first; the window's screens when empty) and follows it from then on.
    void attach(QWindow *window, QList<QRect> screens = {});
    // Writes the window's state now.
    void save();

    // The tab to open first: the remembered one the first time it is asked in a run, 0 after.
    int takeRestoredTab();
    void rememberTab(int tab);

private:
    void onGeometryChanged();

    Preferences &m_preferences;
    QPointer<QWindow> m_window;
    QTimer m_saveTimer;
    std::optional<QRect> m_normalGeometry;
    bool m_tabTaken = false;
};

} // namespace desktop
} // namespace quorvi
