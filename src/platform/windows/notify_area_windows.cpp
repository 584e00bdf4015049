#include "platform/notifier.h"
#include "platform/tray_icon.h"
#include "platform/tray_images.h"
#include "platform/win32/notify_icon.h"

#include <QMetaObject>

#include <functional>
#include <memory>

namespace quorvi::desktop {

namespace {

win32::TrayState stateOf(TrayStatus status)
{
    switch (status) {
    case TrayStatus::Connecting:
        return win32::TrayState::Connecting;
    case TrayStatus::Connected:
        return win32::TrayState::Connected;
    case TrayStatus::Error:
        return win32::TrayState::Error;
    case TrayStatus::Disconnected:
        break;
    }
    return win32::TrayState::Disconnected;
}

win32::IconPixels pixelsOf(TrayStatus status, int size)
{
    // Premultiplied ARGB32 is what the icon takes, row by row.
    const QImage image = trayImage(status, size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    win32::IconPixels pixels;
    pixels.size = size;
    pixels.argb.reserve(std::size_t(size) * std::size_t(size));
    for (int y = 0; y < size; ++y) {
        const auto *row = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
        pixels.argb.insert(pixels.argb.end(), row, row + size);
    }
    return pixels;
}

// The one notification-area icon of the client, shared by the tray and the notifier (a balloon
// belongs to an icon). Its events go to whichever of the two is there; they are called from the
// icon's window procedure, on the UI thread, while Qt dispatches the thread's messages.
class NotifyArea
{
public:
    std::function<void()> onActivated;
    std::function<void(const std::wstring &id)> onMenuChosen;
    std::function<void()> onAvailableChanged;
    std::function<void()> onBalloonClicked;

    NotifyArea()
    {
        const int size = GetSystemMetrics(SM_CXSMICON);
        const std::array<win32::IconPixels, 4> pictures
            = { pixelsOf(TrayStatus::Disconnected, size), pixelsOf(TrayStatus::Connecting, size),
                pixelsOf(TrayStatus::Connected, size), pixelsOf(TrayStatus::Error, size) };
        win32::NotifyIcon::Callbacks callbacks;
        callbacks.activated = [this] { call(onActivated); };
        callbacks.menuChosen = [this](const std::wstring &id) {
            if (onMenuChosen) {
                onMenuChosen(id);
            }
        };
        callbacks.balloonClicked = [this] { call(onBalloonClicked); };
        callbacks.availableChanged = [this] { call(onAvailableChanged); };
        m_icon = std::make_unique<win32::NotifyIcon>(pictures, std::move(callbacks));
    }

    win32::NotifyIcon &icon() { return *m_icon; }

    static std::shared_ptr<NotifyArea> shared()
    {
        static std::weak_ptr<NotifyArea> instance;
        std::shared_ptr<NotifyArea> area = instance.lock();
        if (!area) {
            area = std::make_shared<NotifyArea>();
            instance = area;
        }
        return area;
    }

private:
    static void call(const std::function<void()> &callback)
    {
        if (callback) {
            callback();
        }
    }

    std::unique_ptr<win32::NotifyIcon> m_icon;
};

class WindowsTray final : public TrayIcon
{
public:
    WindowsTray()
        : m_area(NotifyArea::shared())
    {
        // Announced from the event loop, not from inside the icon's window procedure (or the
        // menu's): what they start (quitting, say) may end the icon.
        m_area->onActivated
            = [this] { QMetaObject::invokeMethod(this, &TrayIcon::activated, Qt::QueuedConnection); };
        m_area->onAvailableChanged
            = [this] { QMetaObject::invokeMethod(this, &TrayIcon::availableChanged, Qt::QueuedConnection); };
        m_area->onMenuChosen = [this](const std::wstring &id) {
            QMetaObject::invokeMethod(
                this, [this, id = QString::fromStdWString(id)] { Q_EMIT menuTriggered(id); },
                Qt::QueuedConnection);
        };
    }
    ~WindowsTray() override
    {
        m_area->onActivated = nullptr;
        m_area->onAvailableChanged = nullptr;
        m_area->onMenuChosen = nullptr;
    }

    bool isAvailable() const override { return m_area->icon().isAvailable(); }

    void setStatus(TrayStatus status, const QString &toolTip) override
    {
        m_area->icon().setState(stateOf(status), toolTip.toStdWString());
    }

    void setMenu(const QList<TrayMenuItem> &items) override
    {
        std::vector<win32::MenuEntry> entries;
        for (const TrayMenuItem &item : items) {
            win32::MenuEntry entry;
            switch (item.kind) {
            case TrayMenuItem::Kind::Action:
                entry.kind = win32::MenuEntry::Kind::Action;
                break;
            case TrayMenuItem::Kind::Label:
                entry.kind = win32::MenuEntry::Kind::Label;
                break;
            case TrayMenuItem::Kind::Separator:
                entry.kind = win32::MenuEntry::Kind::Separator;
                break;
            }
            entry.id = item.id.toStdWString();
            entry.text = item.text.toStdWString();
            entry.enabled = item.enabled;
            entries.push_back(std::move(entry));
        }
        m_area->icon().setMenu(std::move(entries));
    }

private:
    std::shared_ptr<NotifyArea> m_area;
};

// Balloons of the notification-area icon, which Windows 10 and 11 show as toasts: no
// AppUserModelID, Start-menu shortcut or COM activator needed, and a click comes back to the icon's
// window. Without an icon in the notification area there is nothing to show them from.
class WindowsNotifier final : public Notifier
{
public:
    WindowsNotifier()
        : m_area(NotifyArea::shared())
    {
        m_area->onBalloonClicked
            = [this] { QMetaObject::invokeMethod(this, &Notifier::activated, Qt::QueuedConnection); };
    }
    ~WindowsNotifier() override { m_area->onBalloonClicked = nullptr; }

    void notify(const QString &title, const QString &body) override
    {
        m_area->icon().showBalloon(title.toStdWString(), body.toStdWString());
    }

private:
    std::shared_ptr<NotifyArea> m_area;
};

} // namespace

std::unique_ptr<TrayIcon> createTrayIcon()
{
    return std::make_unique<WindowsTray>();
}

std::unique_ptr<Notifier> createNotifier()
{
    return std::make_unique<WindowsNotifier>();
}

} // namespace quorvi::desktop
