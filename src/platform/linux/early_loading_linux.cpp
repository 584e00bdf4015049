#include "platform/platform.h"

#include <QFile>
#include <QLibraryInfo>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <thread>

namespace quorvi::platform {

void startEarlyLoading(const QStringList &qmlModules)
{
    // The folders are found here, before the thread: Qt's own settings are read on this thread.
    const QString qmlFolder = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
    QStringList libraries;
    for (const QString &module : qmlModules) {
        libraries += qmlPluginFiles(qmlFolder + u'/' + QString(module).replace(u'.', u'/'));
    }
    // The keychain library opens the Secret Service's client library by this name on first use.
    libraries.append(QStringLiteral("libsecret-1.so.0"));

    std::thread([libraries = std::move(libraries)] {
        // Reading the font configuration's files and caches: first, it needs no lock that the
        // application's own loading takes.
        FcInit();
        // Loaded as Qt loads them (lazily bound, local); Qt's later load of the same file finds it
        // loaded. The handles stay open: the libraries are used for the rest of the run.
        for (const QString &library : libraries) {
            dlopen(QFile::encodeName(library).constData(), RTLD_LAZY | RTLD_LOCAL);
        }
    }).detach();
}

} // namespace quorvi::platform
