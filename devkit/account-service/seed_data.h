#pragma once

#include <QList>
#include <QString>

namespace quorvi::devkit {

// What a new database starts with. No accounts are seeded: there is no built-in password.

struct SeedServer
{
    QString id; // e.g. "de-fra-1"
    QString country; // ISO code
    QString region; // "eu", "na", "apac"
    QString city;
    QString hostname; // TLS name the client sends
    int score = 0; // 0..100, higher is better
    QString jurisdiction;
};

struct SeedPromo
{
    QString code;
    int benefitDays = 0;
    QString plan;
    // Unix seconds after which the code is no longer accepted; 0 for none.
    qint64 validUntil = 0;
    // How many accounts may redeem it in total; 0 for no limit.
    int maxRedemptions = 0;
};

struct SeedUpdate
{
    QString platform;
    QString version;
    QString url;
    QString displayName;
};

// The plan the web billing page sells: a monthly subscription at a fixed price.
struct SeedPlan
{
    QString code;
    qint64 priceCents = 0;
    QString currency;
    int cycleMonths = 1;
};

const SeedPlan &seedPlan();
const QList<SeedServer> &seedServers();
// A large catalogue for measuring the client: `servers` servers spread over `countries` real
// countries (at most 100) and their cities, with ids, host names and scores in the shape of the
// built-in seed. The same arguments always give the same catalogue.
QList<SeedServer> generatedServers(int servers, int countries);
// The most countries generatedServers() knows.
int generatedCountryLimit();
const QList<SeedPromo> &seedPromos();
const QList<SeedUpdate> &seedUpdates();

} // namespace quorvi::devkit
