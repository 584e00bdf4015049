#pragma once

#include "ui/qrlogin/qr_scan_mode.h"

#include <QCameraDevice>
#include <QCoroTask>
#include <QImage>
#include <QMediaDevices>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <memory>
#include <optional>

class QCamera;
class QMediaCaptureSession;

namespace quorvi {

// The QR scanner's logic behind QrScannerScreen: the camera (started once the QML object is
// complete, when there is one), the frames of the preview decoded on a worker of the global thread
// pool with at most one decode in flight, pictures from a file or the clipboard decoded by the same
// rules, and the choice of the code to accept. The screen holds layout only; it closes itself on
// `accepted`. It is the QML module Quorvi.Scanner, a library of its own that the engine loads when
// the screen is first opened, so that the camera stack and the code reader are not loaded at start.
class QrScanner : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // A QrScanMode (the enumeration of the Quorvi module, which this library does not link).
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged)
    // The sink of the preview (VideoOutput.videoSink): the camera draws into it, and its frames are
    // decoded.
    Q_PROPERTY(QVideoSink *videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged)
    // False when the machine has no camera or the camera failed: the screen offers pictures only.
    Q_PROPERTY(bool cameraAvailable READ cameraAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool torchAvailable READ torchAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool torchOn READ torchOn NOTIFY cameraChanged)
    Q_PROPERTY(bool canSwitchCamera READ canSwitchCamera NOTIFY cameraChanged)
    // A picture from a file or the clipboard is being decoded.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // A code was accepted; nothing more is decoded.
    Q_PROPERTY(bool handled READ handled NOTIFY handledChanged)

public:
    explicit QrScanner(QObject *parent = nullptr);
    ~QrScanner() override;

    int mode() const { return m_mode; }
    void setMode(int mode);
    QVideoSink *videoSink() const { return m_sink; }
    void setVideoSink(QVideoSink *sink);
    bool cameraAvailable() const { return m_camera != nullptr; }
    bool torchAvailable() const;
    bool torchOn() const;
    bool canSwitchCamera() const;
    bool busy() const { return m_picturesInFlight > 0; }
    bool handled() const { return m_handled; }

    // Whether `mode` accepts `text`.
    static bool accepts(QrScanMode mode, const QString &text);
    // The first of the detected texts (in their order) that `mode` accepts.
    static std::optional<QString> firstAccepted(QrScanMode mode, const QStringList &texts);

    // A picture to scan: a local image file, or the clipboard's image (or image file). When it holds
    // no accepted code, `message` says so and scanning goes on.
    Q_INVOKABLE void decodeImageFile(const QUrl &url);
    Q_INVOKABLE void pasteImage();
    // Whether the file dialog can open: Qt's own dialog, shown where the desktop has no native
    // one, imports Qt.labs.folderlistmodel, and opening it without that module crashes inside Qt.
    // When it cannot, `message` says so. Asked once per engine.
    Q_INVOKABLE bool canOpenImageFiles();

    Q_INVOKABLE void toggleTorch();
    // The next camera of the machine's list.
    Q_INVOKABLE void switchCamera();
    // Stops and frees the camera and decodes nothing more. Called when the screen closes.
    Q_INVOKABLE void release();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void modeChanged();
    void videoSinkChanged();
    // The camera, its torch or the choice of cameras changed.
    void cameraChanged();
    void busyChanged();
    void handledChanged();
    // A code was accepted: its text. Emitted once.
    void accepted(const QString &text);
    // A short text for the user (a picture without a code, no image on the clipboard).
    void message(const QString &text);

private:
    void startCamera(const QCameraDevice &device);
    void stopCamera();
    void updateInputs();
    void onFrame(const QVideoFrame &frame);
    // True when a text was accepted.
    bool handleDetections(const QStringList &texts);
    QCoro::Task<> decodeFrame(QImage image);
    QCoro::Task<> decodePicture(QString path, QImage image);

    QrScanMode m_mode = qrscanmode::LoginNonce;
    QPointer<QVideoSink> m_sink;
    QMetaObject::Connection m_frameConnection;
    std::unique_ptr<QMediaDevices> m_devices;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    QList<QCameraDevice> m_inputs;
    bool m_complete = false;
    bool m_released = false;
    bool m_handled = false;
    bool m_frameInFlight = false;
    int m_picturesInFlight = 0;
};

} // namespace quorvi
