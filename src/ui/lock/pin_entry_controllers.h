#pragma once

#include "lock/lock_provider.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace quorvi {

// Whether `pin` has the PIN format: 4 to 6 characters, each an ASCII digit.
bool isPinFormat(const QString &pin);

// The page that asks for a new PIN twice: the first entry, then the confirmation. `finished`
// carries the PIN once both agree; the page is left without one by its back arrow.
class PinSetupController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Step step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    enum class Step { FirstEntry, Confirmation };
    Q_ENUM(Step)

    explicit PinSetupController(QObject *parent = nullptr);
    ~PinSetupController() override;

    Step step() const { return m_step; }
    QString errorText() const { return m_errorText; }

    // The field's text with everything but ASCII digits dropped, cut at 6 characters.
    Q_INVOKABLE static QString filtered(const QString &text);

    // The first entry: to the confirmation when it has the PIN format, the format error otherwise.
    Q_INVOKABLE bool next(const QString &firstEntry);
    // The confirmation: `finished` when it equals the first entry; otherwise the mismatch error,
    // and the screen clears the confirmation field (the first entry stays). False then.
    Q_INVOKABLE bool confirm(const QString &confirmation);

Q_SIGNALS:
    void stepChanged();
    void errorTextChanged();
    void finished(const QString &pin);

private:
    void setErrorText(const QString &text);

    Step m_step = Step::FirstEntry;
    QString m_first;
    QString m_errorText;
};

// The modal PIN check that leaves the current screen in place: 4 to 6 digits, checked against the
// stored PIN; `verified` on success, an error (and a cleared field) on failure.
class PinPromptController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    // With the app's lock model from the registry (as QML creates it).
    explicit PinPromptController(QObject *parent = nullptr);
    explicit PinPromptController(LockProvider *lock, QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }

    // The field's text with everything but ASCII digits dropped, cut at 6 characters.
    Q_INVOKABLE static QString filtered(const QString &text);

    Q_INVOKABLE void submit(const QString &pin);
    // A new opening: no error, not busy.
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void busyChanged();
    void errorTextChanged();
    void verified();
    // A failed check: the screen clears the field.
    void failed();

private:
    QCoro::Task<> check(QString pin);
    void setBusy(bool busy);
    void setErrorText(const QString &text);

    QPointer<LockProvider> m_lock;
    bool m_busy = false;
    QString m_errorText;
};

// The check before a sensitive action (approving a QR sign-in). Without a PIN it asks whether to go
// on anyway (`noLockQuestion`); with biometric unlock on it tries the system prompt first; then it
// asks for the PIN (`pinQuestion`). Every way ends in exactly one `decided`.
class LocalAuthController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    // With the app's lock model from the registry (as QML creates it).
    explicit LocalAuthController(QObject *parent = nullptr);
    explicit LocalAuthController(LockProvider *lock, QObject *parent = nullptr);

    bool running() const { return m_running; }

    // Starts a check with `reason` for the system prompt; ignored while one runs.
    Q_INVOKABLE void request(const QString &reason);
    // The answers of the two questions (closing a question any other way answers false).
    Q_INVOKABLE void answerNoLock(bool goOn);
    Q_INVOKABLE void answerPin(bool verified);

Q_SIGNALS:
    void runningChanged();
    void noLockQuestion();
    void pinQuestion();
    void decided(bool allowed);

private:
    QCoro::Task<> run(QString reason);
    void finish(bool allowed);

    enum class Stage { Idle, Starting, NoLockQuestion, PinQuestion };

    QPointer<LockProvider> m_lock;
    bool m_running = false;
    // Each answer counts only while its own question is open.
    Stage m_stage = Stage::Idle;
};

} // namespace quorvi
