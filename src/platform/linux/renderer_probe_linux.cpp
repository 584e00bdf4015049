/*
 * Gathers hints about the display and GPU, and decides from them whether to draw in software or
 * leave Qt's default renderer. readRendererSignals runs chooseRenderer once on the cheap
 * environment values, and probes devices and the X server only if that leaves the question open.
 * The completed signals then go through chooseRenderer again for the real answer. The two are
 * coupled: a new early rule or reason in chooseRenderer also changes which probes run.
 */
#include "platform/linux/renderer_probe_linux.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace quorvi::platform {

namespace {

// Ignores case and surrounding blanks, so " Yes " counts; other values, such as "on" or "2", do
// not.
bool isTrue(const QString &value)
{
    const QString v = value.trimmed().toLower();
    return v == u"1" || v == u"true" || v == u"yes" || v == u"y";
}

bool isWindowSystemWithoutGl(const QString &platform)
{
    return platform == u"offscreen" || platform == u"minimal" || platform == u"vnc" || platform == u"linuxfb";
}

bool isDesktopWindowSystem(const QString &platform)
{
    return platform == u"xcb" || platform.startsWith(u"wayland");
}

// Asks for read and write permission together without opening the device; a missing file also
// gives false.
bool canOpen(const char *path)
{
    return ::access(path, R_OK | W_OK) == 0;
}

// A DRM render node (/dev/dri/renderD128, ...) that this user may open; without one (or without
// the right to open it) Mesa draws on the CPU.
bool hasRenderNode()
{
    DIR *dir = ::opendir("/dev/dri");
    if (!dir) {
        return false;
    }
    bool found = false;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, "renderD", 7) == 0) {
            const QByteArray path = QByteArray("/dev/dri/") + entry->d_name;
            if (canOpen(path.constData())) {
                found = true;
                // Leaves only the loop, so the directory is still closed below.
                break;
            }
        }
    }
    ::closedir(dir);
    return found;
}

bool hasNvidiaDevice()
{
    return canOpen("/dev/nvidiactl") || canOpen("/dev/nvidia0");
}

// The extensions that matter here, asked for together: one round trip.
std::optional<XServerSignals> readXServer()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        return std::nullopt;
    }
    static constexpr std::array<const char *, 4> names { "DRI3", "DRI2", "NV-GLX", "VNC-EXTENSION" };
    // All requests are sent before the first reply is awaited; waiting inside this loop would cost
    // one round trip per extension.
    std::array<xcb_query_extension_cookie_t, names.size()> cookies {};
    for (std::size_t i = 0; i < names.size(); ++i) {
        cookies[i] = xcb_query_extension(connection, uint16_t(std::strlen(names[i])), names[i]);
    }
    std::array<bool, names.size()> present {};
    bool answered = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A failed request gives a null reply. The loop still goes on, so that each reply is
        // collected and freed; free accepts null.
        xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection, cookies[i], nullptr);
        answered = answered && reply;
        present[i] = reply && reply->present;
        std::free(reply);
    }
    // One lost reply discards the whole answer, since it would otherwise read as an absent
    // extension and could force software drawing.
    if (!answered) {
        return std::nullopt;
    }
    // Positional: the order of names must match the field order of XServerSignals.
    return XServerSignals { present[0], present[1], present[2], present[3] };
}

} // namespace

// The first matching rule wins, so the order is part of the decision.
RendererChoice chooseRenderer(const RendererSignals &in)
{
    if (!in.quickBackend.isEmpty() || !in.rhiBackend.isEmpty()) {
        return { false, RendererReason::EnvironmentChoice };
    }
    if (isTrue(in.libGlAlwaysSoftware)) {
        return { true, RendererReason::SoftwareGlRequested };
    }
    if (isWindowSystemWithoutGl(in.platform)) {
        return { true, RendererReason::NoWindowSystemGl };
    }
    // Other platforms (eglfs, for one) need OpenGL to draw at all; they keep Qt's default.
    if (!isDesktopWindowSystem(in.platform)) {
        return { false, RendererReason::Gpu };
    }
    if (!in.renderNode && !in.nvidiaDevice) {
        return { true, RendererReason::NoGpuDevice };
    }
    if (in.platform == u"xcb") {
        if (!in.localDisplay) {
            return { true, RendererReason::RemoteDisplay };
        }
        // With no answer from the server, the GPU device found above decides and the default
        // renderer stays.
        if (in.xServer) {
            // Tested before the DRI rule, because a server with NV-GLX but neither DRI extension
            // would otherwise be sent to software.
            if (in.xServer->nvidiaGlx) {
                return { false, RendererReason::Gpu };
            }
            if (in.xServer->vnc) {
                return { true, RendererReason::VirtualDisplay };
            }
            if (!in.xServer->dri3 && !in.xServer->dri2) {
                return { true, RendererReason::NoDirectRendering };
            }
        }
    }
    return { false, RendererReason::Gpu };
}

bool isLocalXDisplay(const QString &display)
{
    // [host]:display[.screen], or a socket path.
    if (display.startsWith(u'/')) {
        return true;
    }
    // The last colon separates host from display: "localhost:10.0" gives the host "localhost" and
    // is remote, while ":0" gives an empty host and is local.
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0) {
        return false;
    }
    const QStringView host = QStringView(display).left(colon);
    return host.isEmpty() || host == u"unix";
}

QString describe(RendererReason reason)
{
    switch (reason) {
    case RendererReason::EnvironmentChoice:
        return QStringLiteral("the environment's choice");
    case RendererReason::SoftwareGlRequested:
        return QStringLiteral("LIBGL_ALWAYS_SOFTWARE is set");
    case RendererReason::NoWindowSystemGl:
        return QStringLiteral("no OpenGL on this platform");
    case RendererReason::NoGpuDevice:
        return QStringLiteral("no GPU device");
    case RendererReason::RemoteDisplay:
        return QStringLiteral("a remote X display");
    case RendererReason::VirtualDisplay:
        return QStringLiteral("a VNC X server");
    case RendererReason::NoDirectRendering:
        return QStringLiteral("an X server without direct rendering");
    case RendererReason::Gpu:
        return QStringLiteral("a GPU");
    }
    return {};
}

RendererSignals readRendererSignals()
{
    RendererSignals in;
    in.platform = QGuiApplication::platformName();
    in.quickBackend = qEnvironmentVariable("QT_QUICK_BACKEND");
    if (in.quickBackend.isEmpty()) {
        in.quickBackend = qEnvironmentVariable("QMLSCENE_DEVICE");
    }
    in.rhiBackend = qEnvironmentVariable("QSG_RHI_BACKEND");
    in.libGlAlwaysSoftware = qEnvironmentVariable("LIBGL_ALWAYS_SOFTWARE");
    // Only what the decision still needs is read.
    const RendererChoice early = chooseRenderer(in);
    // Both device flags are still false here, so a plain xcb or wayland session yields
    // NoGpuDevice, meaning only that nothing was probed yet. Any other reason except Gpu is
    // already final.
    if (early.reason != RendererReason::NoGpuDevice && early.reason != RendererReason::Gpu) {
        return in;
    }
    in.renderNode = hasRenderNode();
    in.nvidiaDevice = hasNvidiaDevice();
    // Without a device the choice is NoGpuDevice whatever the display is, so the X server is not
    // asked.
    if (in.platform == u"xcb" && (in.renderNode || in.nvidiaDevice)) {
        in.localDisplay = isLocalXDisplay(qEnvironmentVariable("DISPLAY"));
        // A remote display already settles on software, which saves the round trip over the
        // network.
        if (in.localDisplay) {
            in.xServer = readXServer();
        }
    }
    return in;
}

} // namespace quorvi::platform
