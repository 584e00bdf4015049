#include "core/preferences.h"

#include "core/errors.h"
#include "core/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace quorvi {

namespace {
const Log log(lcCore, u"Preferences: ");
}

void Preferences::reportWrongType(const QString &key, const char *expected) const
{
    logWarning(
        log,
        QStringLiteral("\"%1\" does not hold %2; using the default").arg(key, QLatin1StringView(expected)));
}

// QSettings' INI back end keeps no types: booleans and integers read back as texts, and a list of
// one text reads back as that text. The readers accept those forms and nothing else.

std::optional<QString> Preferences::getString(const QString &key) const
{
    const QVariant v = readValue(key);
    if (!v.isValid()) {
        return std::nullopt;
    }
    if (v.typeId() != QMetaType::QString) {
        reportWrongType(key, "a text");
        return std::nullopt;
    }
    return v.toString();
}

std::optional<bool> Preferences::getBool(const QString &key) const
{
    const QVariant v = readValue(key);
    if (!v.isValid()) {
        return std::nullopt;
    }
    if (v.typeId() == QMetaType::Bool) {
        return v.toBool();
    }
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s == u"true") {
            return true;
        }
        if (s == u"false") {
            return false;
        }
    }
    reportWrongType(key, "a boolean");
    return std::nullopt;
}

std::optional<qint64> Preferences::getInt(const QString &key) const
{
    const QVariant v = readValue(key);
    if (!v.isValid()) {
        return std::nullopt;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return v.toLongLong();
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        if (ok) {
            return n;
        }
        break;
    }
    default:
        break;
    }
    reportWrongType(key, "an integer");
    return std::nullopt;
}

std::optional<QStringList> Preferences::getStringList(const QString &key) const
{
    const QVariant v = readValue(key);
    if (!v.isValid()) {
        return std::nullopt;
    }
    if (v.typeId() == QMetaType::QStringList) {
        return v.toStringList();
    }
    if (v.typeId() == QMetaType::QString) {
        return QStringList { v.toString() };
    }
    if (v.typeId() == QMetaType::QVariantList) {
        QStringList out;
        for (const QVariant &item : v.toList()) {
            if (item.typeId() != QMetaType::QString) {
                reportWrongType(key, "a list of texts");
                return std::nullopt;
            }
            out.append(item.toString());
        }
        return out;
    }
    reportWrongType(key, "a list of texts");
    return std::nullopt;
}

namespace {

// A value as the INI file holds it: a text, or a list of texts (QSettings' INI files keep no
// types, and a list of one text reads back as that text).
bool sameStoredValue(const QVariant &a, const QVariant &b)
{
    const auto isList = [](const QVariant &v) {
        return v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList;
    };
    if (isList(a) || isList(b)) {
        return a.toStringList() == b.toStringList();
    }
    return a.toString() == b.toString();
}

// Whether the INI text holds exactly what QSettings takes `fileName` to hold now. That file alone is
// compared (the store's own settings object also shows the system-wide files it falls back on).
// The text is parsed under a path of its own: QSettings shares what it knows of a file between all
// its objects in the process.
bool holdsAll(const QByteArray &text, const QString &fileName)
{
    const QSettings settings(fileName, QSettings::IniFormat);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        return true; // nothing to check with: taken as written
    }
    const QString path = dir.filePath(QStringLiteral("check.conf"));
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(text) != text.size() || !copy.flush()) {
        return true;
    }
    copy.close();
    const QSettings written(path, QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    if (written.allKeys().size() != keys.size()) {
        return false;
    }
    for (const QString &key : keys) {
        if (!written.contains(key) || !sameStoredValue(written.value(key), settings.value(key))) {
            return false;
        }
    }
    return true;
}

QByteArray readAll(const QString &path, bool *exists)
{
    QFile file(path);
    *exists = file.open(QIODevice::ReadOnly);
    return *exists ? file.readAll() : QByteArray();
}

// Every write replaces the file as a whole: QSettings writes the new content to a temporary file
// beside it and renames that over the old one (QSaveFile). A crash or a full disk in the middle of
// a write leaves the previous file; where no temporary file can be made (a folder that may not be
// written) the write fails instead of overwriting the file in place. Qt's default, required here
// so that it cannot be switched off by accident.
// The file holds the e-mail, the account id, the service address and the speed-test history: it is
// its owner's alone, like the engine's log. QSaveFile gives a new file the default access (0644
// under the usual umask) and keeps an existing file's, so the file is made, empty and owner-only,
// before the first write lands in it; one left readable by others by an earlier version is narrowed.
void keepOwnerOnly(const QSettings &settings, bool exists)
{
    const QString fileName = settings.fileName();
    // The registry (the native store on Windows) is no file: its "file name" is a key's path.
    if (settings.format() != QSettings::IniFormat && fileName.startsWith(u"\\")) {
        return;
    }
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (exists) {
        if (QFile::permissions(fileName) & others) {
            QFile::setPermissions(fileName, ownerOnly);
        }
        return;
    }
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly)) {
        logWarning(log, QStringLiteral("%1 could not be made: %2").arg(fileName, file.errorString()));
    }
}

std::unique_ptr<QSettings> atomic(std::unique_ptr<QSettings> settings)
{
    settings->setAtomicSyncRequired(true);
    return settings;
}
} // namespace

SettingsPreferences::SettingsPreferences()
    : m_open([] { return atomic(std::make_unique<QSettings>()); })
{
    m_settings = m_open();
}

SettingsPreferences::SettingsPreferences(const QString &iniFile)
    : m_open([iniFile] { return atomic(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)); })
{
    m_settings = m_open();
}

QVariant SettingsPreferences::readValue(const QString &key) const
{
    return m_settings->value(key);
}

void SettingsPreferences::writeValue(const QString &key, const QVariant &value)
{
    reopenAfterFailure();
    m_settings->setValue(key, value);
    flush();
}

void SettingsPreferences::remove(const QString &key)
{
    reopenAfterFailure();
    m_settings->remove(key);
    flush();
}

// QSettings keeps the first error it met for the rest of its life. A format error comes from reading
// a damaged file (whose readable lines are kept and written back) and says nothing about a write;
// an access error does, and the settings object is opened afresh before the next write so that it
// is judged by its own outcome. (Not at once: a settings object opened while its file cannot be
// written starts with an access error.)
//
// A write cut short by a full disk (or a file size limit) is not seen by QSettings 6.4: the short
// write counts as done, and the partial file replaces the whole one. So the file is read back after
// each write; when it does not hold what was written, the previous file is put back (written in
// full or not at all) and the write fails.
void SettingsPreferences::flush()
{
    const QString fileName = m_settings->fileName();
    bool existed = false;
    const QByteArray previous = readAll(fileName, &existed);
    keepOwnerOnly(*m_settings, existed);
    m_settings->sync();
    bool written = false;
    const QByteArray now = readAll(fileName, &written);
    // Not a file (the registry), or nothing was written: nothing to check.
    if (written && m_settings->status() != QSettings::AccessError && now != previous
        && !holdsAll(now, fileName)) {
        restore(fileName, existed ? std::optional<QByteArray>(previous) : std::nullopt);
        m_settings = m_open();
        throw StoreError(QStringLiteral("the preferences could not be written whole to %1").arg(fileName));
    }
    const QSettings::Status status = m_settings->status();
    if (status == QSettings::FormatError && !m_formatErrorReported) {
        m_formatErrorReported = true;
        logWarning(log,
                   QStringLiteral("%1 holds lines that could not be read; they are dropped")
                       .arg(m_settings->fileName()));
    }
    if (status == QSettings::AccessError) {
        m_reopen = true;
        throw StoreError(
            QStringLiteral("the preferences could not be written to %1").arg(m_settings->fileName()));
    }
}

void SettingsPreferences::restore(const QString &fileName, const std::optional<QByteArray> &previous)
{
    if (!previous) {
        // The first write was cut short: no file rather than a part of one.
        if (!QFile::remove(fileName)) {
            logWarning(log, QStringLiteral("%1 was written in part and could not be removed").arg(fileName));
        }
        return;
    }
    QSaveFile file(fileName);
    const bool restored
        = file.open(QIODevice::WriteOnly) && file.write(*previous) == previous->size() && file.commit();
    if (!restored) {
        file.cancelWriting();
        logWarning(log,
                   QStringLiteral("%1 was written in part and could not be put back: %2")
                       .arg(fileName, file.errorString()));
    }
}

void SettingsPreferences::reopenAfterFailure()
{
    if (m_reopen) {
        m_reopen = false;
        m_settings = m_open();
    }
}

} // namespace quorvi
