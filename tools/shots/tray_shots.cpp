// Screenshots of the tray's menu and of a notification, drawn as a desktop would show what the
// client publishes: the menu entries it serves over com.canonical.dbusmenu for a tunnel state, its
// status picture, and the title and body it sends to org.freedesktop.Notifications. A tool, not a
// test: `quorvi_tray_shots <folder>`.

#include "desktop/desktop_shell.h"
#include "desktop/tunnel_notifications.h"
#include "desktop_fixture.h"
#include "l10n/locale_provider.h"
#include "platform/tray_images.h"
#include "support/memory_preferences.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

using namespace quorvi;
using namespace quorvi::desktop;
using State = TunnelProvider::State;

namespace {

// Device pixels per logical pixel. Layout is in logical units, and pictures are requested this
// many times larger so they stay sharp.
constexpr int kScale = 2;

// Draws a panel strip with the status icon and the menu below it, mirrored to the left edge for
// right-to-left languages. The entries are gone through twice: once to measure the box, which must
// be painted first, and once to draw the text on it.
void drawMenu(QPainter &p, const QRect &area, const QList<TrayMenuItem> &items, TrayStatus status, bool rtl)
{
    // The panel with the icon, then the menu opened under it.
    p.fillRect(area.x(), area.y(), area.width(), 30, QColor("#2b2b33"));
    const int iconX = rtl ? area.x() + 12 : area.right() - 34;
    p.drawImage(QRect(iconX, area.y() + 4, 22, 22), trayImage(status, 22 * kScale));
    const int menuWidth = 300;
    const int menuX = rtl ? area.x() + 6 : area.right() - menuWidth - 6;
    // Starts with 8 of padding above the entries, and 8 more are added below. Five entries and one
    // separator give 8 + 150 + 9 = 167, so a box 175 high.
    int height = 8;
    for (const TrayMenuItem &item : items) {
        height += item.kind == TrayMenuItem::Kind::Separator ? 9 : 30;
    }
    const QRect menu(menuX, area.y() + 34, menuWidth, height + 8);
    p.setPen(QColor("#d0d0d8"));
    p.setBrush(QColor("#fbfbfd"));
    p.drawRoundedRect(menu, 6, 6);
    // Steps by the same 30 and 9 as the measuring loop. If one is changed without the other, the
    // entries no longer fit the box.
    int y = menu.y() + 8;
    for (const TrayMenuItem &item : items) {
        if (item.kind == TrayMenuItem::Kind::Separator) {
            p.setPen(QColor("#e0e0e6"));
            p.drawLine(menu.x() + 8, y + 4, menu.right() - 8, y + 4);
            y += 9;
            continue;
        }
        // Dark text is for enabled actions; disabled ones and entries of another kind are grey.
        // The pen is set for each entry, so a separator's colour does not carry over.
        const bool active = item.kind == TrayMenuItem::Kind::Action && item.enabled;
        p.setPen(active ? QColor("#1a1a2e") : QColor("#9a9aa6"));
        p.drawText(QRect(menu.x() + 16, y, menu.width() - 32, 30),
                   Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), item.text);
        y += 30;
    }
}

// Draws one bubble, 380 wide and centred in the area: in an area 760 wide it starts at x = 190.
// The icon changes sides with the reading direction.
void drawNotification(QPainter &p, const QRect &area, const QString &title, const QString &body, bool rtl)
{
    const QRect bubble(area.x() + (area.width() - 380) / 2, area.y(), 380, 96);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#2b2b33"));
    p.drawRoundedRect(bubble, 10, 10);
    const int iconX = rtl ? bubble.right() - 56 : bubble.x() + 14;
    p.drawPixmap(QRect(iconX, bubble.y() + 16, 40, 40), applicationIcon().pixmap(40 * kScale));
    // The text column is 300 wide. Left to right it starts at 66, past the icon's 14 of margin and
    // 40 of width plus a gap of 12; right to left it starts at 14 and the icon follows it.
    const QRect text(rtl ? bubble.x() + 14 : bubble.x() + 66, bubble.y() + 12, bubble.width() - 80,
                     bubble.height() - 20);
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(QColor("#ffffff"));
    const Qt::Alignment side = rtl ? Qt::AlignRight : Qt::AlignLeft;
    p.drawText(QRect(text.x(), text.y(), text.width(), 22), side | Qt::AlignVCenter,
               QStringLiteral("Quorvi · ") + title);
    // Goes back to the normal weight for the body, which also leaves the painter without bold for
    // whatever is drawn next.
    QFont plain = bold;
    plain.setBold(false);
    p.setFont(plain);
    p.setPen(QColor("#d8d8e0"));
    p.drawText(QRect(text.x(), text.y() + 24, text.width(), text.height() - 24), side | Qt::TextWordWrap,
               body);
}

} // namespace

// Drives one tunnel through the same events for each language and paints what the notifier
// recorded, together with two menus, into one picture per language. The exit code is the number of
// pictures that could not be saved, from 0 to 3.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = app.arguments().value(1, QStringLiteral("."));
    QDir().mkpath(folder);
    // Loaded after the application object exists and before any text is drawn. The second file
    // supplies the Arabic script that Persian needs.
    for (const QString &family :
         { QStringLiteral("/usr/share/fonts/opentype/inter/Inter-Regular.otf"),
           QStringLiteral("/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf") }) {
        QFontDatabase::addApplicationFont(family);
    }

    TunnelFixture fixture;
    waitBlocking(fixture.tunnel->loadConfig());
    FakeNotifier notifier;
    TunnelNotifications notifications(*fixture.tunnel, notifier, [] { return false; });
    waitBlocking(fixture.tunnel->setKillSwitch(true));
    // Forgets whatever was sent during the setup above.
    notifier.shown.clear();

    int failures = 0;
    for (const QString &language : { QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("fa") }) {
        MemoryPreferences preferences(QVariantMap { { QStringLiteral("locale"), language } });
        // Created before the tunnel events below, because the notifier keeps finished title and
        // body strings, whose language is settled when they are sent.
        LocaleProvider locale(preferences);
        const bool rtl = locale.layoutDirection() == Qt::RightToLeft;

        // What the tunnel's events send (connected, then a refused connect with the kill switch on).
        notifier.shown.clear();
        // Also clears the start_error left by the previous language; otherwise the first connect
        // of this pass would be refused too.
        devkitControl({ { QStringLiteral("reset"), true } });
        waitBlocking(fixture.tunnel->connect());
        waitBlocking(fixture.tunnel->disconnect());
        devkitControl({ { QStringLiteral("start_error"), QStringLiteral("server unreachable") } });
        waitBlocking(fixture.tunnel->connect());
        // A copy taken before the last disconnect, so anything that call sends is not drawn.
        const auto shown = notifier.shown;
        waitBlocking(fixture.tunnel->disconnect());

        QImage image(QSize(760, 640) * kScale, QImage::Format_ARGB32_Premultiplied);
        // With this ratio the painter works in 760 x 640 logical units on an image of 1520 x 1280
        // pixels.
        image.setDevicePixelRatio(kScale);
        image.fill(QColor("#5b6b8c"));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont font(QStringLiteral("Inter"), 10);
        p.setFont(font);
        drawMenu(p, QRect(0, 0, 380, 260),
                 DesktopShell::trayMenu(State::Connected, true, false, QStringLiteral("de-fra-1.quorvi.net")),
                 TrayStatus::Connected, rtl);
        drawMenu(
            p, QRect(380, 0, 380, 260),
            DesktopShell::trayMenu(State::Disconnected, true, false, QStringLiteral("de-fra-1.quorvi.net")),
            TrayStatus::Disconnected, rtl);
        // Begins under the menus, which take up the first 260. At 110 apart, bubbles start at 270,
        // 380 and 490, and the third ends at 586, inside the 640 of height; a fourth would not
        // fit.
        int y = 270;
        for (const auto &[title, body] : shown) {
            drawNotification(p, QRect(0, y, 760, 100), title, body, rtl);
            y += 110;
        }
        // The painter must be finished with the image before the image is saved.
        p.end();
        const QString file
            = QDir(folder).filePath(QStringLiteral("tray-and-notifications-%1.png").arg(language));
        if (!image.save(file)) {
            ++failures;
        }
    }
    return failures;
}
