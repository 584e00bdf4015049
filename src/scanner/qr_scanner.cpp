/*
 * Feeds camera frames and still pictures through one decoder and emits the first text that the
 * mode accepts. Frames arrive from the video sink in onFrame, pictures from decodeImageFile or
 * pasteImage; both are decoded on the pool by a coroutine and meet again in handleDetections. Two
 * flags gate this flow: m_handled closes it after a success, m_released when the screen goes away,
 * and both are tested again after each await because they may change meanwhile. The camera starts
 * in componentComplete and can be replaced or lost while scanning goes on.
 */
#include "qr_scanner.h"

#include "qr_decoder.h"

#include <QCamera>
#include <QClipboard>
#include <QCoroFuture>
#include <QGuiApplication>
#include <QImageReader>
#include <QLoggingCategory>
#include <QMediaCaptureSession>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QVideoSink>
#include <QtConcurrent/QtConcurrentRun>

namespace quorvi {

namespace {
// The client's category for its screens (this library does not link the client's core).
Q_LOGGING_CATEGORY(lcScanner, "quorvi.ui", QtDebugMsg)

// Runs `fn` on a worker of the global thread pool. Callers name the returned future before they
// await it (see core/async.h).
template <typename F> auto onPool(const F &fn)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), fn);
}

const QLatin1StringView kConfigPrefix("quorvi://");
const QLatin1StringView kLoginPrefix("quorvi-login://");

// What a picture gave: whether it could be read, and the texts of its codes.
struct PictureTexts
{
    bool readable = false;
    QStringList texts;
};
} // namespace

QrScanner::QrScanner(QObject *parent)
    : QObject(parent)
{
}

QrScanner::~QrScanner()
{
    // Quietly: nothing may react to the state of an object going away.
    m_released = true;
    disconnect(m_frameConnection);
    stopCamera();
    m_session.reset();
}

void QrScanner::setMode(int mode)
{
    // Anything but the wider mode accepts sign-in codes only.
    const QrScanMode scanMode = mode == qrscanmode::Either ? qrscanmode::Either : qrscanmode::LoginNonce;
    if (m_mode != scanMode) {
        m_mode = scanMode;
        Q_EMIT modeChanged();
    }
}

// The old sink's connection is dropped first, so that it no longer feeds onFrame. Without a
// session yet the sink is only remembered, and startCamera hands it over when it creates one.
void QrScanner::setVideoSink(QVideoSink *sink)
{
    if (m_sink == sink) {
        return;
    }
    disconnect(m_frameConnection);
    m_sink = sink;
    if (sink) {
        // Frames may come from the camera's thread; they are taken on this one.
        m_frameConnection = connect(sink, &QVideoSink::videoFrameChanged, this, &QrScanner::onFrame);
    }
    if (m_session) {
        m_session->setVideoSink(sink);
    }
    Q_EMIT videoSinkChanged();
}

bool QrScanner::torchAvailable() const
{
    return m_camera && m_camera->isTorchModeSupported(QCamera::TorchOn);
}

bool QrScanner::torchOn() const
{
    return m_camera && m_camera->torchMode() == QCamera::TorchOn;
}

bool QrScanner::canSwitchCamera() const
{
    return m_camera && m_inputs.size() > 1;
}

bool QrScanner::accepts(QrScanMode mode, const QString &text)
{
    // Sign-in codes pass in both modes. The prefixes cannot be confused: after "quorvi" one goes
    // on with "-" and the other with ":".
    if (text.startsWith(kLoginPrefix)) {
        return true;
    }
    // A scheme's case does not matter (RFC 3986): the import takes "QUORVI://" as well.
    return mode == qrscanmode::Either && text.startsWith(kConfigPrefix, Qt::CaseInsensitive);
}

std::optional<QString> QrScanner::firstAccepted(QrScanMode mode, const QStringList &texts)
{
    for (const QString &text : texts) {
        if (!text.isEmpty() && accepts(mode, text)) {
            return text;
        }
    }
    return std::nullopt;
}

// QML calls this after the initial properties are set, so the mode and the sink are normally in
// place before the first frame.
void QrScanner::componentComplete()
{
    m_complete = true;
    m_devices = std::make_unique<QMediaDevices>();
    connect(m_devices.get(), &QMediaDevices::videoInputsChanged, this, &QrScanner::updateInputs);
    m_inputs = QMediaDevices::videoInputs();
    if (m_inputs.isEmpty()) {
        qCDebug(lcScanner).noquote() << u"QrScanner: no camera; pictures only"_qs;
    } else {
        startCamera(QMediaDevices::defaultVideoInput());
    }
    Q_EMIT cameraChanged();
}

// A null device leaves a running camera as it is; any other replaces it. The session is kept
// across cameras, so the preview sink has to be set only once here.
void QrScanner::startCamera(const QCameraDevice &device)
{
    if (m_released || device.isNull()) {
        return;
    }
    stopCamera();
    if (!m_session) {
        m_session = std::make_unique<QMediaCaptureSession>();
        m_session->setVideoSink(m_sink);
    }
    m_camera = std::make_unique<QCamera>(device);
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &text) {
        if (error == QCamera::NoError) {
            return;
        }
        qCWarning(lcScanner).noquote() << u"QrScanner: camera failed: "_qs + text;
        // Freed later: the camera is the sender of this signal.
        QCamera *failed = m_camera.release();
        if (m_session) {
            m_session->setCamera(nullptr);
        }
        if (failed) {
            failed->deleteLater();
        }
        Q_EMIT cameraChanged();
    });
    // Connected before start(), so that a change of state during the start is reported too.
    connect(m_camera.get(), &QCamera::activeChanged, this, &QrScanner::cameraChanged);
    connect(m_camera.get(), &QCamera::torchModeChanged, this, &QrScanner::cameraChanged);
    m_session->setCamera(m_camera.get());
    m_camera->start();
    Q_EMIT cameraChanged();
}

void QrScanner::stopCamera()
{
    if (!m_camera) {
        return;
    }
    // Disconnected first, so that stop() does not send cameraChanged or an error from a camera
    // that is being taken down. Callers emit cameraChanged themselves where it is wanted.
    m_camera->disconnect(this);
    m_camera->stop();
    if (m_session) {
        m_session->setCamera(nullptr);
    }
    m_camera.reset();
}

void QrScanner::updateInputs()
{
    m_inputs = QMediaDevices::videoInputs();
    // A camera plugged in while the screen shows pictures only is taken at once.
    if (!m_camera && !m_inputs.isEmpty()) {
        startCamera(QMediaDevices::defaultVideoInput());
    }
    Q_EMIT cameraChanged();
}

void QrScanner::toggleTorch()
{
    if (!torchAvailable()) {
        return;
    }
    m_camera->setTorchMode(torchOn() ? QCamera::TorchOff : QCamera::TorchOn);
}

void QrScanner::switchCamera()
{
    if (!canSwitchCamera()) {
        return;
    }
    const QCameraDevice current = m_camera->cameraDevice();
    const qsizetype at = m_inputs.indexOf(current);
    // Wraps around: with three cameras, index 2 gives (2 + 1) % 3 = 0. A current camera that has
    // left the list has index -1 and also leads to 0. canSwitchCamera() has ruled out an empty
    // list.
    startCamera(m_inputs.at((at + 1) % m_inputs.size()));
}

void QrScanner::release()
{
    if (m_released) {
        return;
    }
    // Set before the teardown, so that a decode still running finds it on return and drops its
    // result. A second call does nothing.
    m_released = true;
    disconnect(m_frameConnection);
    stopCamera();
    if (m_session) {
        m_session->setVideoSink(nullptr);
        m_session.reset();
    }
    // Ends the notices of newly plugged cameras.
    m_devices.reset();
    Q_EMIT cameraChanged();
}

void QrScanner::onFrame(const QVideoFrame &frame)
{
    // One decode at a time; frames arriving meanwhile are dropped.
    if (m_released || m_handled || m_frameInFlight || !frame.isValid()) {
        return;
    }
    QImage image = frame.toImage();
    if (image.isNull()) {
        return;
    }
    // Set before the coroutine starts, and cleared only by decodeFrame once its decode is over.
    m_frameInFlight = true;
    decodeFrame(std::move(image));
}

// The image is taken by value and copied into the lambda, because onFrame returns while the worker
// is still reading it.
QCoro::Task<> QrScanner::decodeFrame(QImage image)
{
    QPointer<QrScanner> self(this);
    const auto decode = [image] { return decodeQrTexts(image); };
    QStringList texts;
    // An exception must not escape here: m_frameInFlight would stay true and onFrame would drop
    // each later frame.
    try {
        auto decoding = onPool(decode);
        texts = co_await decoding;
    } catch (...) {
        // A frame the reader cannot take is one frame lost.
    }
    // The scanner may have been destroyed during the await, so no member may be touched before
    // this check.
    if (!self) {
        co_return;
    }
    m_frameInFlight = false;
    if (!m_released) {
        handleDetections(texts);
    }
}

bool QrScanner::handleDetections(const QStringList &texts)
{
    if (m_handled) {
        return false;
    }
    const std::optional<QString> text = firstAccepted(m_mode, texts);
    if (!text) {
        return false;
    }
    // Set before the signals, so that a slot calling back in, or a second decode that ends later,
    // cannot get another code accepted.
    m_handled = true;
    Q_EMIT handledChanged();
    Q_EMIT accepted(*text);
    return true;
}

void QrScanner::decodeImageFile(const QUrl &url)
{
    if (m_handled || m_released) {
        return;
    }
    // Only a file on this machine: a remote address is never fetched from here.
    if (!url.isLocalFile()) {
        Q_EMIT message(qtTrId("scanQrImageUnreadable"));
        return;
    }
    decodePicture(url.toLocalFile(), {});
}

// The answer is kept as a dynamic property of the QML engine, where an invalid QVariant means "not
// probed yet". The warning is logged at the probe only, but the user's message is sent on each
// call that fails.
bool QrScanner::canOpenImageFiles()
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine) {
        return false;
    }
    static const char *const kProbed = "quorviFileDialogUsable";
    QVariant usable = engine->property(kProbed);
    if (!usable.isValid()) {
        QQmlComponent probe(engine);
        probe.setData(
            "import Qt.labs.folderlistmodel\nimport QtQuick.Dialogs.quickimpl\nFolderListModel {}\n", QUrl());
        // The probe is compiled and never instantiated: an import that cannot be resolved is
        // enough to keep it from being ready.
        usable = probe.isReady();
        if (!probe.isReady()) {
            qCWarning(lcScanner).noquote()
                << QStringLiteral("QrScanner: the file dialog cannot open: ") + probe.errorString().trimmed();
        }
        engine->setProperty(kProbed, usable);
    }
    if (!usable.toBool()) {
        Q_EMIT message(qtTrId("scanQrNoFileDialog"));
    }
    return usable.toBool();
}

void QrScanner::pasteImage()
{
    if (m_handled || m_released) {
        return;
    }
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    // Image data goes before URLs. A null image falls through to the URLs, of which the first
    // local file is taken and the rest ignored.
    if (data && data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull()) {
            decodePicture({}, image);
            return;
        }
    }
    if (data && data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            if (url.isLocalFile()) {
                decodePicture(url.toLocalFile(), {});
                return;
            }
        }
    }
    Q_EMIT message(qtTrId("scanQrNoImage"));
}

// Takes either a path or an image; a non-empty path wins. Reading the file happens on the worker
// as well, so a large picture does not block the screen.
QCoro::Task<> QrScanner::decodePicture(QString path, QImage image)
{
    QPointer<QrScanner> self(this);
    // A count and not a flag, since pictures may overlap: when one of two ends, 2 becomes 1 and
    // busy stays true.
    ++m_picturesInFlight;
    Q_EMIT busyChanged();
    const auto decode = [path, image] {
        QImage picture = image;
        if (!path.isEmpty()) {
            QImageReader reader(path);
            // Applies the orientation stored in the file, as photos often have.
            reader.setAutoTransform(true);
            picture = reader.read();
        }
        PictureTexts found;
        found.readable = !picture.isNull();
        if (found.readable) {
            found.texts = decodeQrTexts(picture);
        }
        return found;
    };
    PictureTexts found;
    try {
        auto decoding = onPool(decode);
        found = co_await decoding;
    } catch (...) {
        found = {};
    }
    if (!self) {
        co_return;
    }
    --m_picturesInFlight;
    Q_EMIT busyChanged();
    // A frame or another picture may have been accepted meanwhile; a complaint about this one
    // would then only confuse.
    if (m_handled || m_released) {
        co_return;
    }
    if (!found.readable) {
        Q_EMIT message(qtTrId("scanQrImageUnreadable"));
    } else if (!handleDetections(found.texts)) {
        Q_EMIT message(qtTrId("scanQrNoCodeInImage"));
    }
}

} // namespace quorvi
