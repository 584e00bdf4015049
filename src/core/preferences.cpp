#include "core/preferences.h"

#include "core/errors.h"
#include "core/log.h"

namespace quorvi {

namespace {
const Log log(lcCore, u"Preferences: ");
}

void Preferences::reportWrongType(const QString &key, const char *expected) const
{
    log(QStringLiteral("\"%1\" does not hold %2; using the default").arg(key, QLatin1StringView(expected)));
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
        return QStringList{v.toString()};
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

SettingsPreferences::SettingsPreferences()
    : m_open([] { return std::make_unique<QSettings>(); })
{
    m_settings = m_open();
}

SettingsPreferences::SettingsPreferences(const QString &iniFile)
    : m_open([iniFile] { return std::make_unique<QSettings>(iniFile, QSettings::IniFormat); })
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
void SettingsPreferences::flush()
{
    m_settings->sync();
    const QSettings::Status status = m_settings->status();
    if (status == QSettings::FormatError && !m_formatErrorReported) {
        m_formatErrorReported = true;
        log(QStringLiteral("%1 holds lines that could not be read; they are dropped").arg(m_settings->fileName()));
    }
    if (status == QSettings::AccessError) {
        m_reopen = true;
        throw StoreError(QStringLiteral("the preferences could not be written to %1").arg(m_settings->fileName()));
    }
}

void SettingsPreferences::reopenAfterFailure()
{
    if (m_reopen) {
        m_reopen = false;
        m_settings = m_open();
    }
}

void MemoryPreferences::writeValue(const QString &key, const QVariant &value)
{
    if (m_failWrites) {
        throw StoreError(QStringLiteral("preferences write refused"));
    }
    m_values.insert(key, value);
}

void MemoryPreferences::remove(const QString &key)
{
    if (m_failWrites) {
        throw StoreError(QStringLiteral("preferences write refused"));
    }
    m_values.remove(key);
}

} // namespace quorvi
