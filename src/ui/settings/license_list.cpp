/*
 * Supplies the rows of a list model of bundled components and their licences. The constructor
 * tells the keyed base model how to identify a row and which text answers each role, then hands it
 * the table from entries(). That table depends on nothing but the Qt version found at run time, so
 * each instance starts with the same rows.
 */
#include "license_list.h"

#include <QtGlobal>

namespace quorvi {

// A row is identified by its name, so two entries must not share one. The display role and
// NameRole both return that name; the other roles each read one further field.
LicenseList::LicenseList(QObject *parent)
    : KeyedListModel([](const Entry &e) { return e.name; },
                     { { Qt::DisplayRole, {}, [](const Entry &e) { return e.name; } },
                       { NameRole, "name", [](const Entry &e) { return e.name; } },
                       { KindRole, "kind", [](const Entry &e) { return e.kind; } },
                       { LicenseRole, "license", [](const Entry &e) { return e.license; } },
                       { NoticeRole, "notice", [](const Entry &e) { return e.notice; } },
                       { HomepageRole, "homepage", [](const Entry &e) { return e.homepage; } } },
                     parent)
{
    setRows(entries());
}

// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid. The five strings of an entry fill LicenseEntry in field order, and as all are
// QString, two swapped ones would still compile. qVersion() reports the Qt in use at run time, so
// the first row's name, which is also its key, can change without a rebuild.
const QList<LicenseList::Entry> &LicenseList::entries()
{
    // What the client links (Qt's modules, QCoro, QtKeychain, ZXing-C++, qrcodegen) and what its
    // resources carry (the fonts Inter and Material Icons, the country flags).
    static const QList<Entry> list = {
        { QStringLiteral("Qt %1").arg(QLatin1StringView(qVersion())), QStringLiteral("library"),
          QStringLiteral("LGPL-3.0-only"),
          QStringLiteral("Copyright (C) The Qt Company Ltd. and other contributors"),
          QStringLiteral("https://www.qt.io/") },
        { QStringLiteral("QCoro"), QStringLiteral("library"), QStringLiteral("MIT"),
          QStringLiteral("Copyright (C) Daniel Vrátil and contributors"),
          QStringLiteral("https://qcoro.dvratil.cz/") },
        { QStringLiteral("QtKeychain"), QStringLiteral("library"), QStringLiteral("BSD-3-Clause"),
          QStringLiteral("Copyright (C) Frank Osterfeld, Mathias Hasselmann and contributors"),
          QStringLiteral("https://github.com/frankosterfeld/qtkeychain") },
        { QStringLiteral("ZXing-C++"), QStringLiteral("library"), QStringLiteral("Apache-2.0"),
          QStringLiteral("Copyright (C) ZXing authors and Axel Waggershauser"),
          QStringLiteral("https://github.com/zxing-cpp/zxing-cpp") },
        { QStringLiteral("QR Code generator library"), QStringLiteral("library"), QStringLiteral("MIT"),
          QStringLiteral("Copyright (C) Project Nayuki"),
          QStringLiteral("https://www.nayuki.io/page/qr-code-generator-library") },
        { QStringLiteral("Inter"), QStringLiteral("font"), QStringLiteral("OFL-1.1"),
          QStringLiteral("Copyright (C) The Inter Project Authors"),
          QStringLiteral("https://rsms.me/inter/") },
        { QStringLiteral("Material Icons"), QStringLiteral("font"), QStringLiteral("Apache-2.0"),
          QStringLiteral("Copyright (C) Google LLC"),
          QStringLiteral("https://github.com/google/material-design-icons") },
        { QStringLiteral("Country flags (iso-flags-svg)"), QStringLiteral("image"),
          QStringLiteral("Public domain"),
          QStringLiteral("No copyright claimed; collected by the Linux Mint project"),
          QStringLiteral("https://github.com/linuxmint/flags") },
    };
    return list;
}

} // namespace quorvi
