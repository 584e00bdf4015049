#pragma once

#include <QList>
#include <QSize>
#include <QString>

// What the screenshot tools vary: the language (all five; Persian right to left), the
// look and the window size (wide with the navigation rail, narrow with the bottom bar).
struct ShotVariant
{
    QString language;
    bool dark = false;
    QSize size;

    // "<folder>/<screen>-ru-dark-narrow": the file name stem of this variant's shots of `screen`.
    QString stem(const QString &folder, const QString &screen) const
    {
        return QStringLiteral("%1/%2-%3-%4-%5")
            .arg(folder, screen, language, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                 size.width() > 700 ? QStringLiteral("wide") : QStringLiteral("narrow"));
    }
};

inline QList<ShotVariant> shotVariants()
{
    QList<ShotVariant> variants;
    for (const char *language : { "en", "ru", "zh", "fa", "kk" }) {
        for (const bool dark : { false, true }) {
            for (const QSize size : { QSize(1100, 700), QSize(420, 820) }) {
                variants.append({ QString::fromLatin1(language), dark, size });
            }
        }
    }
    return variants;
}
