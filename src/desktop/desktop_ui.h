#pragma once

#include <QObject>
#include <QPointer>

namespace quorvi::desktop {

class DesktopShell;

// What the window sees of the desktop integration (the QML singleton `Desktop`): whether there is
// a tray, the closing-to-tray setting, the tab to open with, the quit question and short notices.
// Without a shell behind it (screens loaded alone, in tests) it is inert: no tray, tab 0.
class DesktopUi : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool trayAvailable READ trayAvailable NOTIFY trayAvailableChanged)
    Q_PROPERTY(bool closeToTray READ closeToTray NOTIFY closeToTrayChanged)

public:
    explicit DesktopUi(DesktopShell *shell = nullptr, QObject *parent = nullptr);

    bool trayAvailable() const;
    bool closeToTray() const;
    Q_INVOKABLE void setCloseToTray(bool value);
    // The tab the main window opens with: the remembered one the first time in a run, then 0.
    Q_INVOKABLE int takeRestoredTab();
    Q_INVOKABLE void rememberTab(int tab);
    // The answer to `quitConfirmationRequested`.
    Q_INVOKABLE void answerQuit(bool disconnectAndQuit);

Q_SIGNALS:
    void trayAvailableChanged();
    void closeToTrayChanged();
    // A short notice for the window (the outcome of an imported link).
    void notice(const QString &text);
    // Quitting would end the tunnel: the window asks, then calls `answerQuit`.
    void quitConfirmationRequested();

private:
    QPointer<DesktopShell> m_shell;
};

} // namespace quorvi::desktop
