#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

#include <optional>

namespace quorvi {

class Preferences;
class TunnelProvider;

namespace wizardkeys {
// Set once the assistant was finished (read nowhere else in the client).
inline const QString seen = QStringLiteral("setup_wizard_seen");
} // namespace wizardkeys

// The setup assistant: five questions (region, public WiFi, start with the system, DNS provider,
// connect on launch) and a last page that sums up the answers. Answers are only recorded while the
// assistant is open; `finish` applies exactly the answered ones to the tunnel model, in question
// order, and then the last page says they are saved (and what could not be done). Closing it
// before applies nothing.
class SetupWizardController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // 0-4: the questions, 5: the summary.
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(int questionCount READ questionCount CONSTANT)
    // The current question's answer (undefined when it has none) and whether Next may be pressed.
    Q_PROPERTY(QVariant currentAnswer READ currentAnswer NOTIFY answersChanged)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY answersChanged)
    // The current question: {title, body, icon} and its choices [{label, hint, value}].
    Q_PROPERTY(QVariantMap question READ question NOTIFY stepChanged)
    // Its title and body as texts of their own (empty on the summary), for the page's labels.
    Q_PROPERTY(QString questionTitle READ questionTitle NOTIFY stepChanged)
    Q_PROPERTY(QString questionBody READ questionBody NOTIFY stepChanged)
    Q_PROPERTY(QVariantList choices READ choices NOTIFY stepChanged)
    // The summary's rows, one per answered question in order: {icon, title, answer}.
    Q_PROPERTY(QVariantList summary READ summary NOTIFY answersChanged)
    Q_PROPERTY(bool finishing READ finishing NOTIFY finishingChanged)
    // The answers have been applied (the last page then says so).
    Q_PROPERTY(bool saved READ saved NOTIFY finishingChanged)
    // What could not be applied, for the user (empty when everything was).
    Q_PROPERTY(QString problemText READ problemText NOTIFY finishingChanged)

public:
    static constexpr int kQuestions = 5;

    // The registered tunnel model and the user's preferences store.
    explicit SetupWizardController(QObject *parent = nullptr);
    SetupWizardController(TunnelProvider *tunnel, Preferences &preferences, QObject *parent = nullptr);
    ~SetupWizardController() override;

    int step() const { return m_step; }
    int questionCount() const { return kQuestions; }
    QVariant currentAnswer() const { return answer(m_step); }
    bool canGoNext() const { return m_step < kQuestions && answer(m_step).isValid(); }
    QVariantMap question() const;
    QString questionTitle() const { return question().value(QStringLiteral("title")).toString(); }
    QString questionBody() const { return question().value(QStringLiteral("body")).toString(); }
    QVariantList choices() const { return choicesOf(m_step); }
    QVariantList summary() const;
    bool finishing() const { return m_finishing; }
    bool saved() const { return m_saved; }
    QString problemText() const { return m_problemText; }

    // The answer to question `step` (a bool, or the DNS address); invalid when it has none.
    QVariant answer(int step) const;
    static QVariantList choicesOf(int step);

    // Records the current question's answer; it does not move on.
    Q_INVOKABLE void choose(const QVariant &value);
    Q_INVOKABLE void next();
    // Moves on without touching this question's answer.
    Q_INVOKABLE void skip();
    Q_INVOKABLE void back();
    // Applies the answers, then `saved` and `finished`. Only on the summary page, and only once.
    Q_INVOKABLE void finish();
    // Applies the answers; the texts of what failed.
    QCoro::Task<QStringList> apply();

Q_SIGNALS:
    void stepChanged();
    void answersChanged();
    void finishingChanged();
    // The answers are applied.
    void finished();

private:
    void goTo(int step);

    QPointer<TunnelProvider> m_tunnel;
    Preferences &m_preferences;
    int m_step = 0;
    std::optional<bool> m_region;
    std::optional<bool> m_wifi;
    std::optional<bool> m_autostart;
    std::optional<QString> m_dns;
    std::optional<bool> m_autoConnect;
    bool m_finishing = false;
    bool m_saved = false;
    QString m_problemText;
};

} // namespace quorvi
