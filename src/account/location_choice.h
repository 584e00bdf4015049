#pragma once

#include "account/location_selection.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>

namespace quorvi {

class AccountProvider;
class Preferences;

// The user's choice of location for the account's tunnel configuration, kept in the preferences.
// It belongs to the signed-in account: a sign-out forgets it. The account's configuration is
// fetched for it (AccountProvider::Options::locationChoice reads it through `reader`), and a new
// choice fetches the configuration again.
class LocationChoice : public QObject
{
    Q_OBJECT

public:
    // Reads the stored choice; one that does not decode is "Auto".
    explicit LocationChoice(Preferences &preferences, QObject *parent = nullptr);
    ~LocationChoice() override;

    // Follows `account`: its sign-out forgets the choice, and `choose` fetches its configuration.
    void attachAccount(AccountProvider *account);

    LocationSelection selection() const { return m_selection; }
    // The choice as the account's configuration fetch reads it; "Auto" once this model is gone.
    std::function<LocationSelection()> reader() const;

    // Stores the choice and makes the account fetch its configuration afresh (when signed in); done
    // once that fetch ended. Every path that changes the location goes through here: the
    // configuration of the new choice reaches the tunnel's list (AccountConfigBinder), and a running
    // tunnel moves to the list's new active server by itself (TunnelProvider follows it), so that
    // nothing else has to reconnect.
    QCoro::Task<> choose(LocationSelection selection);

Q_SIGNALS:
    void selectionChanged();

private:
    void followAccount();
    void forget();
    void setPreference(const LocationSelection &selection);

    Preferences &m_preferences;
    QPointer<AccountProvider> m_account;
    bool m_followedSignedIn = false;
    LocationSelection m_selection;
};

} // namespace quorvi
