#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <memory>

namespace quorvi {

class AccountConfigBinder;

// The account's tunnel configuration kept in step with the tunnel controller for as long as this
// object lives: the gate places one beside the main window, so that it is created with that window
// and goes with it on sign-out or lock. Uses the registered account and tunnel models.
class AccountConfigBinding : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)

public:
    explicit AccountConfigBinding(QObject *parent = nullptr);
    ~AccountConfigBinding() override;

    bool started() const;

    void classBegin() override { }
    // The window is built: the binder starts.
    void componentComplete() override;

Q_SIGNALS:
    void startedChanged();

private:
    std::unique_ptr<AccountConfigBinder> m_binder;
};

} // namespace quorvi
