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
    : m_settings(std::make_unique<QSettings>())
{
}

SettingsPreferences::SettingsPreferences(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

QVariant SettingsPreferences::readValue(const QString &key) const
{
    return m_settings->value(key);
}

void SettingsPreferences::writeValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    flush();
}

void SettingsPreferences::remove(const QString &key)
{
    m_settings->remove(key);
    flush();
}

void SettingsPreferences::flush()
{
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        throw StoreError(QStringLiteral("the preferences could not be written to %1")
                             .arg(m_settings->fileName()));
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
