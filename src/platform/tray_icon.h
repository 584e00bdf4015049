#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace quorvi::desktop {

// One entry of the tray's menu.
struct TrayMenuItem
{
    enum class Kind { Action, Label, Separator };
    Kind kind = Kind::Action;
    QString id; // what `menuTriggered` names
    QString text;
    bool enabled = true;

    friend bool operator==(const TrayMenuItem &, const TrayMenuItem &) = default;
};

// The picture of the tunnel's state.
enum class TrayStatus { Disconnected, Connecting, Connected, Error };

// The icon in the desktop's tray or status area with its menu: a StatusNotifierItem (with a
// com.canonical.dbusmenu menu) over D-Bus on Linux; a Shell_NotifyIcon icon with a TrackPopupMenu
// menu on Windows (platform/win32/notify_icon.h).
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether a tray shows the icon now (a desktop without one, or whose tray went away, says no).
    virtual bool isAvailable() const = 0;
    virtual void setStatus(TrayStatus status, const QString &toolTip) = 0;
    virtual void setMenu(const QList<TrayMenuItem> &items) = 0;

Q_SIGNALS:
    void availableChanged();
    // A plain click on the icon.
    void activated();
    // An entry of the menu was chosen.
    void menuTriggered(const QString &id);
};

// The platform's tray icon; null where there is none.
std::unique_ptr<TrayIcon> createTrayIcon();

} // namespace quorvi::desktop
