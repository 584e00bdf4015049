#pragma once

#include "engine/quorvi_ffi.h"
#include "support/free_port.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>

// The development engine's control export, which the client never calls: tests use it to make the
// engine slow or failing, to script its statistics and to read its counters.
inline QJsonObject devkitControl(const QJsonObject &command = {})
{
    static QLibrary library(
        QDir(QCoreApplication::applicationDirPath()).filePath(quorvi::QuorviFFI::libraryFileName()));
    using ControlFn = char *(*)(const char *);
    using FreeFn = void (*)(char *);
    const auto control = reinterpret_cast<ControlFn>(library.resolve("QuorviDevkitControl"));
    const auto release = reinterpret_cast<FreeFn>(library.resolve("QuorviFreeString"));
    if (!control || !release) {
        qFatal("development engine not found: %s", qPrintable(library.errorString()));
    }
    char *raw = control(QJsonDocument(command).toJson(QJsonDocument::Compact).constData());
    const QJsonObject state = QJsonDocument::fromJson(QByteArray(raw)).object();
    release(raw);
    return state;
}
