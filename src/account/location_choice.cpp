#include "account/location_choice.h"

#include "account/account_provider.h"
#include "account/account_session.h"
#include "core/errors.h"
#include "core/json_fields.h"
#include "core/log.h"
#include "core/preferences.h"

#include <QJsonDocument>

namespace quorvi {

namespace {

const Log log(lcAccount, u"LocationChoice: ");

LocationSelection decode(const QString &text)
{
    const std::optional<QJsonObject> object = jsonObjectOf(text);
    if (!object) {
        return {};
    }
    try {
        return LocationSelection::fromJson(*object);
    } catch (...) {
        return {};
    }
}

} // namespace

LocationChoice::LocationChoice(Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
    if (const std::optional<QString> stored = m_preferences.getString(accountkeys::locationSelection)) {
        m_selection = decode(*stored);
    }
}

LocationChoice::~LocationChoice() = default;

void LocationChoice::attachAccount(AccountProvider *account)
{
    if (m_account) {
        disconnect(m_account, nullptr, this, nullptr);
    }
    m_account = account;
    m_followedSignedIn = account && account->isSignedIn();
    if (account) {
        connect(account, &AccountProvider::signedInChanged, this, &LocationChoice::followAccount);
    }
}

std::function<LocationSelection()> LocationChoice::reader() const
{
    return [self = QPointer<const LocationChoice>(this)] {
        return self ? self->m_selection : LocationSelection {};
    };
}

void LocationChoice::followAccount()
{
    const bool signedIn = m_account && m_account->isSignedIn();
    const bool signedOut = m_followedSignedIn && !signedIn;
    m_followedSignedIn = signedIn;
    if (signedOut) {
        forget();
    }
}

void LocationChoice::forget()
{
    const bool had = !m_selection.isEmpty();
    m_selection = {};
    setPreference(m_selection);
    if (had) {
        Q_EMIT selectionChanged();
    }
}

QCoro::Task<> LocationChoice::choose(LocationSelection selection)
{
    const bool changed = !(m_selection == selection);
    m_selection = selection;
    setPreference(selection);
    if (changed) {
        Q_EMIT selectionChanged();
    }
    // The account is asked after the announcement: its fetch reads the new choice.
    if (QPointer<AccountProvider> account = m_account) {
        co_await account->refetchConfig();
    }
}

void LocationChoice::setPreference(const LocationSelection &selection)
{
    if (selection.isEmpty()) {
        removePreference(m_preferences, accountkeys::locationSelection, log);
    } else {
        storePreference(m_preferences, accountkeys::locationSelection,
                        QString::fromUtf8(QJsonDocument(selection.toJson()).toJson(QJsonDocument::Compact)),
                        log);
    }
}

} // namespace quorvi
