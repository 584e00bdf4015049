/*
 * Checks how what is known about the environment, the GPU devices and the display turns into a
 * choice between software and hardware drawing, and into the reason given for it. One table fills
 * the signals by hand and passes them to chooseRenderer, so its rows do not depend on the machine.
 * Another gives display names to isLocalXDisplay. The last sets real environment variables, lets
 * readRendererSignals collect them and passes the result to the same decision; it has to run on
 * the offscreen platform, and it clears the variables before and after each reading because the
 * whole process shares them.
 */
#include "platform/linux/renderer_probe_linux.h"

#include <QGuiApplication>
#include <QTest>

using namespace quorvi::platform;
using Reason = RendererReason;

namespace {

// "" for a server that could not be asked; otherwise the extensions it offers, space-separated
// ("-" for none of those that matter).
std::optional<XServerSignals> xServer(const QString &extensions)
{
    // A null QString() is empty too, so the Wayland and offscreen rows get no answer instead of
    // four false flags. The two differ in effect: on xcb with a render node, no answer expects
    // Gpu, while "-" expects NoDirectRendering.
    if (extensions.isEmpty()) {
        return std::nullopt;
    }
    const QStringList names = extensions.split(u' ');
    // The values are positional and must keep the order of the structure's members. "DRI3
    // VNC-EXTENSION" becomes true, false, false, true; "-" matches no name and gives four times
    // false.
    return XServerSignals { names.contains(u"DRI3"_qs), names.contains(u"DRI2"_qs),
                            names.contains(u"NV-GLX"_qs), names.contains(u"VNC-EXTENSION"_qs) };
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with "_data" added has
// filled in.
class TestRendererChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The groups follow the order in which the signals win. Many rows differ from a neighbour in a
    // single value, so that a wrong order of checks fails one of them.
    void choose_data()
    {
        // Each row streams its values in the order of these columns, and the type must match the
        // column's, which is why the rows write QString() and int(...) in full.
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("quickBackend");
        QTest::addColumn<QString>("rhiBackend");
        QTest::addColumn<QString>("libGlAlwaysSoftware");
        QTest::addColumn<bool>("renderNode");
        QTest::addColumn<bool>("nvidiaDevice");
        QTest::addColumn<bool>("localDisplay");
        QTest::addColumn<QString>("extensions");
        QTest::addColumn<bool>("software");
        QTest::addColumn<int>("reason");

        const QString xorg = u"DRI3 DRI2"_qs;
        const QString xvfb = u"-"_qs;
        // Explicit choices in the environment win over everything the system says.
        QTest::newRow("QT_QUICK_BACKEND=software: Qt follows it")
            << u"xcb"_qs << u"software"_qs << QString() << QString() << false << false << true << xvfb
            << false << int(Reason::EnvironmentChoice);
        // Without a GPU and with a bare server the result would be software drawing; the explicit
        // request keeps it hardware.
        QTest::newRow("QSG_RHI_BACKEND asks for OpenGL without a GPU")
            << u"xcb"_qs << QString() << u"opengl"_qs << QString() << false << false << true << xvfb << false
            << int(Reason::EnvironmentChoice);
        // Differs from the next row only in the Quick backend. If LIBGL_ALWAYS_SOFTWARE were
        // checked first, both would end as SoftwareGlRequested.
        QTest::newRow("QT_QUICK_BACKEND before LIBGL_ALWAYS_SOFTWARE")
            << u"xcb"_qs << u"rhi"_qs << QString() << u"1"_qs << true << false << true << xorg << false
            << int(Reason::EnvironmentChoice);
        QTest::newRow("LIBGL_ALWAYS_SOFTWARE=1 on a GPU machine")
            << u"xcb"_qs << QString() << QString() << u"1"_qs << true << false << true << xorg << true
            << int(Reason::SoftwareGlRequested);
        QTest::newRow("LIBGL_ALWAYS_SOFTWARE=true on Wayland")
            << u"wayland"_qs << QString() << QString() << u"true"_qs << true << false << true << QString()
            << true << int(Reason::SoftwareGlRequested);
        // Same signals as the "=1" row apart from the value, so the value has to be read; testing
        // whether the variable is set would not do.
        QTest::newRow("LIBGL_ALWAYS_SOFTWARE=0 asks for nothing")
            << u"xcb"_qs << QString() << QString() << u"0"_qs << true << false << true << xorg << false
            << int(Reason::Gpu);
        // Platforms without OpenGL, and those that need it to draw at all.
        QTest::newRow("offscreen, even with a GPU")
            << u"offscreen"_qs << QString() << QString() << QString() << true << false << true << QString()
            << true << int(Reason::NoWindowSystemGl);
        // There is no GPU device here either, yet the reason is the platform: it is checked before
        // the devices.
        QTest::newRow("minimal") << u"minimal"_qs << QString() << QString() << QString() << false << false
                                 << true << QString() << true << int(Reason::NoWindowSystemGl);
        // Neither device is present and the result is still Gpu, so this platform must be let
        // through before the check that yields NoGpuDevice.
        QTest::newRow("eglfs keeps OpenGL, it has nothing else")
            << u"eglfs"_qs << QString() << QString() << QString() << false << false << true << QString()
            << false << int(Reason::Gpu);
        // No GPU device: nothing else is asked.
        QTest::newRow("Xvfb on a machine without a GPU")
            << u"xcb"_qs << QString() << QString() << QString() << false << false << true << xvfb << true
            << int(Reason::NoGpuDevice);
        QTest::newRow("a container without /dev/dri, whatever the server says")
            << u"xcb"_qs << QString() << QString() << QString() << false << false << true << xorg << true
            << int(Reason::NoGpuDevice);
        QTest::newRow("Wayland without a GPU")
            << u"wayland"_qs << QString() << QString() << QString() << false << false << true << QString()
            << true << int(Reason::NoGpuDevice);
        // A GPU, and a display server that can use it.
        QTest::newRow("Xorg with DRI3") << u"xcb"_qs << QString() << QString() << QString() << true << false
                                        << true << xorg << false << int(Reason::Gpu);
        QTest::newRow("Xorg with DRI2 only") << u"xcb"_qs << QString() << QString() << QString() << true
                                             << false << true << u"DRI2"_qs << false << int(Reason::Gpu);
        QTest::newRow("XWayland with DRI3") << u"xcb"_qs << QString() << QString() << QString() << true
                                            << false << true << u"DRI3"_qs << false << int(Reason::Gpu);
        // The render node is missing and only the NVIDIA device is there: either of them counts as
        // a GPU.
        QTest::newRow("NVIDIA's driver offers no DRI but its own GLX")
            << u"xcb"_qs << QString() << QString() << QString() << false << true << true << u"NV-GLX"_qs
            << false << int(Reason::Gpu);
        QTest::newRow("Wayland with a render node")
            << u"wayland"_qs << QString() << QString() << QString() << true << false << true << QString()
            << false << int(Reason::Gpu);
        // The platform name is "wayland-egl" here, so a comparison with "wayland" alone would not
        // cover it.
        QTest::newRow("Wayland on NVIDIA") << u"wayland-egl"_qs << QString() << QString() << QString()
                                           << false << true << true << QString() << false << int(Reason::Gpu);
        QTest::newRow("an X server that did not answer keeps the default")
            << u"xcb"_qs << QString() << QString() << QString() << true << false << true << QString() << false
            << int(Reason::Gpu);
        // A GPU, but a display server that cannot use it.
        QTest::newRow("Xvfb on a machine with a GPU")
            << u"xcb"_qs << QString() << QString() << QString() << true << false << true << xvfb << true
            << int(Reason::NoDirectRendering);
        // Differs from the NVIDIA row above only in the missing NV-GLX: the device alone is not
        // enough when the server answers without that extension.
        QTest::newRow("Xvfb on an NVIDIA machine")
            << u"xcb"_qs << QString() << QString() << QString() << false << true << true << xvfb << true
            << int(Reason::NoDirectRendering);
        // DRI3 alone would give Gpu, so the VNC extension has to be looked at before it.
        QTest::newRow("Xvnc, even with DRI3")
            << u"xcb"_qs << QString() << QString() << QString() << true << false << true
            << u"DRI3 VNC-EXTENSION"_qs << true << int(Reason::VirtualDisplay);
        // Only the local flag differs from the row of the server that did not answer, which
        // expects Gpu.
        QTest::newRow("a display forwarded over ssh")
            << u"xcb"_qs << QString() << QString() << QString() << true << false << false << QString() << true
            << int(Reason::RemoteDisplay);
    }

    // Copies the row into the signals and runs the decision on them alone. The reason is compared
    // before the flag, because a failed QCOMPARE leaves the function and the reason tells more
    // about which case was taken.
    void choose()
    {
        QFETCH(QString, platform);
        QFETCH(QString, quickBackend);
        QFETCH(QString, rhiBackend);
        QFETCH(QString, libGlAlwaysSoftware);
        QFETCH(bool, renderNode);
        QFETCH(bool, nvidiaDevice);
        QFETCH(bool, localDisplay);
        QFETCH(QString, extensions);
        QFETCH(bool, software);
        QFETCH(int, reason);

        RendererSignals in;
        in.platform = platform;
        in.quickBackend = quickBackend;
        in.rhiBackend = rhiBackend;
        in.libGlAlwaysSoftware = libGlAlwaysSoftware;
        in.renderNode = renderNode;
        in.nvidiaDevice = nvidiaDevice;
        in.localDisplay = localDisplay;
        in.xServer = xServer(extensions);
        const RendererChoice choice = chooseRenderer(in);
        QCOMPARE(int(choice.reason), reason);
        QCOMPARE(choice.software, software);
    }

    // What stands before the display number decides: nothing, "unix" or a socket path is local, a
    // host name is not.
    void localDisplay_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("local");
        QTest::newRow("first local server") << u":0"_qs << true;
        QTest::newRow("with a screen") << u":1.0"_qs << true;
        QTest::newRow("unix socket named") << u"unix:0"_qs << true;
        QTest::newRow("socket path") << u"/tmp/launch-x/org.xquartz:0"_qs << true;
        // The name points to this machine, but a host before the colon means a network connection,
        // which is how ssh forwards a display.
        QTest::newRow("ssh forwarding") << u"localhost:10.0"_qs << false;
        QTest::newRow("another host") << u"build-host.example:0"_qs << false;
        // Begins with a colon as ":0" does, so looking at the first character alone would take it
        // for local.
        QTest::newRow("IPv6 host") << u"::1:0"_qs << false;
        QTest::newRow("not set") << QString() << false;
        QTest::newRow("no display number") << u"garbage"_qs << false;
    }

    void localDisplay()
    {
        QFETCH(QString, display);
        QFETCH(bool, local);
        QCOMPARE(isLocalXDisplay(display), local);
    }

    // What the running process reads: each variable, including the older name of QT_QUICK_BACKEND,
    // reaches the decision (the tests run on the offscreen platform).
    void readsTheEnvironment_data()
    {
        // An empty variable name means that the row sets nothing.
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("software");
        QTest::addColumn<int>("reason");
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << true << int(Reason::NoWindowSystemGl);
        QTest::newRow("QT_QUICK_BACKEND") << "QT_QUICK_BACKEND"_qba
                                          << "software"_qba << false << int(Reason::EnvironmentChoice);
        QTest::newRow("QMLSCENE_DEVICE") << "QMLSCENE_DEVICE"_qba
                                         << "software"_qba << false << int(Reason::EnvironmentChoice);
        QTest::newRow("QSG_RHI_BACKEND") << "QSG_RHI_BACKEND"_qba
                                         << "opengl"_qba << false << int(Reason::EnvironmentChoice);
        QTest::newRow("LIBGL_ALWAYS_SOFTWARE") << "LIBGL_ALWAYS_SOFTWARE"_qba
                                               << "1"_qba << true << int(Reason::SoftwareGlRequested);
    }

    void readsTheEnvironment()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(bool, software);
        QFETCH(int, reason);
        // Values from the calling shell would otherwise reach the decision, and one of the four
        // could hide the one under test.
        for (const char *name :
             { "QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND", "LIBGL_ALWAYS_SOFTWARE" }) {
            qunsetenv(name);
        }
        if (!variable.isEmpty()) {
            qputenv(variable.constData(), value);
        }
        // The variable is removed right after the reading and before the first comparison, since a
        // failing QCOMPARE returns at once and would leave it set for the next row.
        const RendererSignals seen = readRendererSignals();
        if (!variable.isEmpty()) {
            qunsetenv(variable.constData());
        }
        // The row that sets nothing relies on this platform: it expects NoWindowSystemGl whatever
        // GPU the machine has.
        QCOMPARE(seen.platform, u"offscreen"_qs);
        const RendererChoice choice = chooseRenderer(seen);
        QCOMPARE(int(choice.reason), reason);
        QCOMPARE(choice.software, software);
    }
};

// Creates the application object before the slots run, so a platform is already chosen when the
// signals are read.
QTEST_MAIN(TestRendererChoice)
#include "tst_renderer_choice.moc"
