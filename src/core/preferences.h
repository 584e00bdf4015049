#pragma once

#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

// The per-user preferences store: texts, booleans, integers and text lists under plain keys.
//
// Reads never throw: an absent key gives nullopt, and so does a value of another type (logged
// once), so that a damaged or hand-edited store falls back to defaults instead of failing.
// Writes throw StoreError when the store could not be written. Secrets never go here.
class Preferences
{
public:
    virtual ~Preferences() = default;

    std::optional<QString> getString(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;
    bool contains(const QString &key) const { return readValue(key).isValid(); }

    void setString(const QString &key, const QString &value) { writeValue(key, value); }
    void setBool(const QString &key, bool value) { writeValue(key, value); }
    void setInt(const QString &key, qint64 value) { writeValue(key, value); }
    void setStringList(const QString &key, const QStringList &value) { writeValue(key, value); }
    virtual void remove(const QString &key) = 0;

protected:
    // An invalid QVariant when the key is absent.
    virtual QVariant readValue(const QString &key) const = 0;
    virtual void writeValue(const QString &key, const QVariant &value) = 0;

private:
    void reportWrongType(const QString &key, const char *expected) const;
};

// The production store: QSettings of the current user (the registry on Windows, an INI file on
// Linux). Every write is flushed at once so that a failure is seen by the writer, and replaces the
// file as a whole (a write cut short leaves the previous file).
class SettingsPreferences final : public Preferences
{
public:
    SettingsPreferences();
    // A store in a given file, for tools and tests.
    explicit SettingsPreferences(const QString &iniFile);

    void remove(const QString &key) override;

protected:
    QVariant readValue(const QString &key) const override;
    void writeValue(const QString &key, const QVariant &value) override;

private:
    void flush();
    // Puts back the file as it was before a write that was cut short (none: there was no file).
    void restore(const QString &fileName, const std::optional<QByteArray> &previous);
    void reopenAfterFailure();
    std::function<std::unique_ptr<QSettings>()> m_open;
    std::unique_ptr<QSettings> m_settings;
    bool m_formatErrorReported = false;
    bool m_reopen = false;
};

} // namespace quorvi
