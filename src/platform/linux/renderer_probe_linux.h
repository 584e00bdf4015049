#pragma once

#include <QString>

#include <optional>

namespace quorvi::platform {

// The rendering choice on Linux, made from what the system tells cheaply: the environment, the GPU
// device files and the X server's list of extensions. It never creates an OpenGL context (on a
// machine without a GPU that alone loads the whole software rasteriser, tens of MB and 150 ms).

// What the X server offers, read over the application's own connection.
struct XServerSignals
{
    bool dri3 = false;
    bool dri2 = false;
    // NV-GLX: the server runs NVIDIA's driver, whose OpenGL goes through its own GLX, not DRI.
    bool nvidiaGlx = false;
    // VNC-EXTENSION: Xvnc, a virtual server that draws into memory for a remote viewer.
    bool vnc = false;
};

struct RendererSignals
{
    // The Qt platform plugin in use: "xcb", "wayland", "offscreen", ...
    QString platform;
    // Choices made in the environment.
    QString quickBackend; // QT_QUICK_BACKEND (or its older name QMLSCENE_DEVICE)
    QString rhiBackend; // QSG_RHI_BACKEND
    QString libGlAlwaysSoftware; // LIBGL_ALWAYS_SOFTWARE
    // GPU device files this user may open: a DRM render node (/dev/dri/renderD*) and NVIDIA's own
    // device (/dev/nvidiactl, /dev/nvidia0, ...).
    bool renderNode = false;
    bool nvidiaDevice = false;
    // On xcb: whether DISPLAY names a server on this machine reached over its local socket (direct
    // rendering is impossible over TCP or a forwarded ssh connection), and what the server offers
    // (absent when it could not be asked).
    bool localDisplay = true;
    std::optional<XServerSignals> xServer;
};

enum class RendererReason {
    // QT_QUICK_BACKEND or QSG_RHI_BACKEND is set: Qt follows it and the client adds nothing.
    EnvironmentChoice,
    // LIBGL_ALWAYS_SOFTWARE: OpenGL would draw on the CPU anyway.
    SoftwareGlRequested,
    // offscreen, minimal, vnc, linuxfb: no window system with OpenGL.
    NoWindowSystemGl,
    // No render node and no NVIDIA device that this user can open.
    NoGpuDevice,
    // The X server is reached over the network.
    RemoteDisplay,
    // The X server is Xvnc.
    VirtualDisplay,
    // The X server offers no direct rendering (neither DRI3 nor DRI2 nor NVIDIA's GLX): Xvfb,
    // Xephyr, Xorg's dummy driver.
    NoDirectRendering,
    // A GPU device and a display server that can use it: Qt's default (hardware) renderer.
    Gpu,
};

struct RendererChoice
{
    bool software = false;
    RendererReason reason = RendererReason::Gpu;

    friend bool operator==(const RendererChoice &, const RendererChoice &) = default;
};

// The decision, from the signals alone.
RendererChoice chooseRenderer(const RendererSignals &in);

// Whether an X DISPLAY value names a server reached over a local socket (":0", "unix:1.0") rather
// than over TCP ("localhost:10.0", "host:0").
bool isLocalXDisplay(const QString &display);

// A few words for the log line that reports the choice.
QString describe(RendererReason reason);

// The signals of this process: the environment, /dev and, on xcb, the X server's extensions over
// the application's connection (one round trip). Call after the QGuiApplication exists.
RendererSignals readRendererSignals();

} // namespace quorvi::platform
