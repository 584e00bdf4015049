/*
 * Passes the window's calls on to the shell and falls back to fixed answers when the QPointer to
 * it is null.
 */
#include "desktop/desktop_ui.h"

#include "desktop/desktop_shell.h"

namespace quorvi::desktop {

DesktopUi::DesktopUi(DesktopShell *shell, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
{
}

bool DesktopUi::trayAvailable() const
{
    return m_shell && m_shell->trayAvailable();
}

bool DesktopUi::closeToTray() const
{
    // Without a shell this gives true, the same default DesktopShell takes when the preference is
    // unset.
    return !m_shell || m_shell->closeToTray();
}

void DesktopUi::setCloseToTray(bool value)
{
    if (m_shell) {
        m_shell->setCloseToTray(value);
    }
}

int DesktopUi::takeRestoredTab()
{
    return m_shell ? m_shell->takeRestoredTab() : 0;
}

void DesktopUi::rememberTab(int tab)
{
    if (m_shell) {
        m_shell->rememberTab(tab);
    }
}

void DesktopUi::answerQuit(bool disconnectAndQuit)
{
    if (m_shell) {
        m_shell->answerQuit(disconnectAndQuit);
    }
}

} // namespace quorvi::desktop
