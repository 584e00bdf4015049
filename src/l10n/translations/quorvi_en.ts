<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name></name>
    <message id="about">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="advanced">
        <source>Advanced</source>
        <translation>Advanced</translation>
    </message>
    <message id="appTitle">
        <source>Quorvi</source>
        <translation>Quorvi</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="connection">
        <source>Connection</source>
        <translation>Connection</translation>
    </message>
    <message id="diagnostics">
        <source>Diagnostics</source>
        <translation>Diagnostics</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="licenses">
        <source>Open-source licenses</source>
        <translation>Open-source licenses</translation>
    </message>
    <message id="network">
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="security">
        <source>Security</source>
        <translation>Security</translation>
    </message>
    <message id="trayNetworkNotTrusted">
        <source>This network is not trusted</source>
        <translation>This network is not trusted</translation>
    </message>
    <message id="trayNetworkTrusted">
        <source>This network is trusted</source>
        <translation>This network is trusted</translation>
    </message>
    <message id="trustedNetworks">
        <source>Trusted networks</source>
        <translation>Trusted networks</translation>
    </message>
    <message id="trustedNetworksCaution">
        <source>A network&apos;s name can be imitated, so trusting one only stops the automatic connect: it never turns off the kill switch or a tunnel that is on.</source>
        <translation>A network&apos;s name can be imitated, so trusting one only stops the automatic connect: it never turns off the kill switch or a tunnel that is on.</translation>
    </message>
    <message id="trustedNetworksConnect">
        <source>Connect on networks I don&apos;t trust</source>
        <translation>Connect on networks I don&apos;t trust</translation>
    </message>
    <message id="trustedNetworksConnectDesc">
        <source>When you join a network that is not on your list, Quorvi connects by itself.</source>
        <translation>When you join a network that is not on your list, Quorvi connects by itself.</translation>
    </message>
    <message id="trustedNetworksCurrent">
        <source>This network</source>
        <translation>This network</translation>
    </message>
    <message id="trustedNetworksEmpty">
        <source>No trusted networks yet.</source>
        <translation>No trusted networks yet.</translation>
    </message>
    <message id="trustedNetworksList">
        <source>Your trusted networks</source>
        <translation>Your trusted networks</translation>
    </message>
    <message id="trustedNetworksNewAccessPoint">
        <source>Trusted name, new access point</source>
        <translation>Trusted name, new access point</translation>
    </message>
    <message id="trustedNetworksNone">
        <source>Not on a network</source>
        <translation>Not on a network</translation>
    </message>
    <message id="trustedNetworksNotTrusted">
        <source>Not trusted</source>
        <translation>Not trusted</translation>
    </message>
    <message id="trustedNetworksOther">
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message id="trustedNetworksRemove">
        <source>Stop trusting</source>
        <translation>Stop trusting</translation>
    </message>
    <message id="trustedNetworksRowDesc">
        <source>Connect by itself on networks you don&apos;t trust</source>
        <translation>Connect by itself on networks you don&apos;t trust</translation>
    </message>
    <message id="trustedNetworksTrust">
        <source>Trust this network</source>
        <translation>Trust this network</translation>
    </message>
    <message id="trustedNetworksTrustAccessPoint">
        <source>Trust this access point</source>
        <translation>Trust this access point</translation>
    </message>
    <message id="trustedNetworksTrusted">
        <source>Trusted</source>
        <translation>Trusted</translation>
    </message>
    <message id="trustedNetworksUnavailable">
        <source>This system does not tell which network it is on, so nothing connects by itself.</source>
        <translation>This system does not tell which network it is on, so nothing connects by itself.</translation>
    </message>
    <message id="trustedNetworksWifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="trustedNetworksWired">
        <source>Wired</source>
        <translation>Wired</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="whatDoesItMean">
        <source>What does this mean?</source>
        <translation>What does this mean?</translation>
    </message>
    <message id="justNow">
        <source>just now</source>
        <translation>just now</translation>
    </message>
    <message id="minutesAgo">
        <source>%1m ago</source>
        <extracomment>%1: whole number of minutes</extracomment>
        <translation>%1m ago</translation>
    </message>
    <message id="hoursAgo">
        <source>%1h ago</source>
        <extracomment>%1: whole number of hours</extracomment>
        <translation>%1h ago</translation>
    </message>
    <message id="daysAgo">
        <source>%1d ago</source>
        <extracomment>%1: whole number of days</extracomment>
        <translation>%1d ago</translation>
    </message>
    <message id="couldNotOpenBrowser">
        <source>Could not open browser. Link copied: %1</source>
        <extracomment>%1: the link that was copied to the clipboard</extracomment>
        <translation>Could not open browser. Link copied: %1</translation>
    </message>
    <message id="noNetworkPermission">
        <source>Quorvi isn&apos;t allowed to manage network connections. Grant the permission and try again.</source>
        <translation>Quorvi isn&apos;t allowed to manage network connections. Grant the permission and try again.</translation>
    </message>
    <message id="setupAssistantCardTitle">
        <source>Setup Assistant</source>
        <translation>Setup Assistant</translation>
    </message>
    <message id="connected">
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message id="reconnecting">
        <source>Reconnecting...</source>
        <translation>Reconnecting...</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting...</source>
        <translation>Disconnecting...</translation>
    </message>
    <message id="notConnected">
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-connect</source>
        <translation>Auto-connect</translation>
    </message>
    <message id="autoConnectDesc">
        <source>Connect automatically when app starts</source>
        <translation>Connect automatically when app starts</translation>
    </message>
    <message id="autostart">
        <source>Start with system</source>
        <translation>Start with system</translation>
    </message>
    <message id="autostartDesc">
        <source>Launch the client on login/boot</source>
        <translation>Launch the client on login/boot</translation>
    </message>
    <message id="disableIPv6">
        <source>Disable IPv6</source>
        <translation>Disable IPv6</translation>
    </message>
    <message id="disableIPv6Desc">
        <source>SOCKS is IPv4-only; without this IPv6 leaks around the tunnel</source>
        <translation>SOCKS is IPv4-only; without this IPv6 leaks around the tunnel</translation>
    </message>
    <message id="disableIPv6LockedHint">
        <source>Disconnect the tunnel to change this</source>
        <translation>Disconnect the tunnel to change this</translation>
    </message>
    <message id="dns">
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message id="dnsAdguard">
        <source>AdGuard (94.140.14.14) — ads + trackers</source>
        <translation>AdGuard (94.140.14.14) — ads + trackers</translation>
    </message>
    <message id="dnsCloudflare">
        <source>Cloudflare (1.1.1.1)</source>
        <translation>Cloudflare (1.1.1.1)</translation>
    </message>
    <message id="dnsCustom">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message id="dnsCustomHint">
        <source>IP address, e.g. 1.1.1.1</source>
        <translation>IP address, e.g. 1.1.1.1</translation>
    </message>
    <message id="dnsDesc">
        <source>DNS server for name resolution</source>
        <translation>DNS server for name resolution</translation>
    </message>
    <message id="dnsGoogle">
        <source>Google (8.8.8.8)</source>
        <translation>Google (8.8.8.8)</translation>
    </message>
    <message id="dnsQuad9">
        <source>Quad9 (9.9.9.9) — malware filter</source>
        <translation>Quad9 (9.9.9.9) — malware filter</translation>
    </message>
    <message id="fingerprintOverride">
        <source>TLS fingerprint</source>
        <translation>TLS fingerprint</translation>
    </message>
    <message id="fingerprintOverrideAuto">
        <source>Auto (use server pool)</source>
        <translation>Auto (use server pool)</translation>
    </message>
    <message id="fingerprintOverrideTitle">
        <source>Force browser fingerprint</source>
        <translation>Force browser fingerprint</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message id="killSwitchActiveBanner">
        <source>Traffic blocked. Tunnel is off and kill switch is active.</source>
        <translation>Traffic blocked. Tunnel is off and kill switch is active.</translation>
    </message>
    <message id="killSwitchDesc">
        <source>Block traffic if tunnel disconnects</source>
        <translation>Block traffic if tunnel disconnects</translation>
    </message>
    <message id="killSwitchDisable">
        <source>Disable kill switch</source>
        <translation>Disable kill switch</translation>
    </message>
    <message id="killSwitchExplainBody">
        <source>While the tunnel is disconnected, the kill switch keeps your apps from leaking traffic to the open internet. To get back online, either connect to a server or temporarily disable the kill switch.</source>
        <translation>While the tunnel is disconnected, the kill switch keeps your apps from leaking traffic to the open internet. To get back online, either connect to a server or temporarily disable the kill switch.</translation>
    </message>
    <message id="killSwitchExplainTitle">
        <source>Kill switch is on</source>
        <translation>Kill switch is on</translation>
    </message>
    <message id="killSwitchTemporaryDisable">
        <source>Disable temporarily</source>
        <translation>Disable temporarily</translation>
    </message>
    <message id="killSwitchTemporaryDisableConfirm">
        <source>Turning the kill switch off allows apps to send traffic outside the tunnel. You can re-enable it any time in Settings.</source>
        <translation>Turning the kill switch off allows apps to send traffic outside the tunnel. You can re-enable it any time in Settings.</translation>
    </message>
    <message id="systemKillSwitch">
        <source>System Kill Switch</source>
        <translation>System Kill Switch</translation>
    </message>
    <message id="systemKillSwitchDesc">
        <source>Windows Filtering Platform rules block all traffic outside the tunnel (administrator rights required)</source>
        <translation>Windows Filtering Platform rules block all traffic outside the tunnel (administrator rights required)</translation>
    </message>
    <message id="systemKillSwitchDescLinux">
        <source>nftables firewall rules block all traffic outside the tunnel (root rights required)</source>
        <translation>nftables firewall rules block all traffic outside the tunnel (root rights required)</translation>
    </message>
    <message id="vpnMode">
        <source>VPN Mode</source>
        <translation>VPN Mode</translation>
    </message>
    <message id="vpnModeDesc">
        <source>Route all system traffic through tunnel</source>
        <translation>Route all system traffic through tunnel</translation>
    </message>
    <message id="scanQr">
        <source>Scan QR Code</source>
        <translation>Scan QR Code</translation>
    </message>
    <message id="scanQrHint">
        <source>Point camera at a Quorvi QR code</source>
        <translation>Point camera at a Quorvi QR code</translation>
    </message>
    <message id="scanQrInvalid">
        <source>Not a valid Quorvi config QR code</source>
        <translation>Not a valid Quorvi config QR code</translation>
    </message>
    <message id="scanQrSuccess">
        <source>Server imported from QR code</source>
        <translation>Server imported from QR code</translation>
    </message>
    <message id="scanQrNoCamera">
        <source>No camera found</source>
        <translation>No camera found</translation>
    </message>
    <message id="scanQrNoCameraBody">
        <source>Open an image file with a QR code, or copy a picture of one and paste it here.</source>
        <translation>Open an image file with a QR code, or copy a picture of one and paste it here.</translation>
    </message>
    <message id="scanQrOpenImage">
        <source>Open image</source>
        <translation>Open image</translation>
    </message>
    <message id="scanQrPasteImage">
        <source>Paste image</source>
        <translation>Paste image</translation>
    </message>
    <message id="scanQrNoCodeInImage">
        <source>No Quorvi QR code found in this image</source>
        <translation>No Quorvi QR code found in this image</translation>
    </message>
    <message id="scanQrNoFileDialog">
        <source>Images cannot be opened here: a part of Qt (Qt.labs.folderlistmodel) is not installed</source>
        <translation>Images cannot be opened here: a part of Qt (Qt.labs.folderlistmodel) is not installed</translation>
    </message>
    <message id="scanQrNoImage">
        <source>There is no image on the clipboard</source>
        <translation>There is no image on the clipboard</translation>
    </message>
    <message id="scanQrImageUnreadable">
        <source>Couldn&apos;t open this image</source>
        <translation>Couldn&apos;t open this image</translation>
    </message>
    <message id="scanQrImageFiles">
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message id="scanQrTorch">
        <source>Flashlight</source>
        <translation>Flashlight</translation>
    </message>
    <message id="scanQrSwitchCamera">
        <source>Switch camera</source>
        <translation>Switch camera</translation>
    </message>
    <message id="helpWhenToEnable">
        <source>When to enable</source>
        <translation>When to enable</translation>
    </message>
    <message id="helpAppLockBody">
        <source>App lock asks for your PIN (or biometric unlock, if you turn it on) before Quorvi opens. It stops anyone else using this computer from changing your settings, seeing your account or approving sign-ins.</source>
        <translation>App lock asks for your PIN (or biometric unlock, if you turn it on) before Quorvi opens. It stops anyone else using this computer from changing your settings, seeing your account or approving sign-ins.</translation>
    </message>
    <message id="helpAppLockWhen">
        <source>Turn it on if other people use this computer or could reach it while you&apos;re away.</source>
        <translation>Turn it on if other people use this computer or could reach it while you&apos;re away.</translation>
    </message>
    <message id="helpAutoConnectBody">
        <source>Quorvi connects to your last-used server as soon as it starts, and reconnects by itself when the network comes back after a drop.</source>
        <translation>Quorvi connects to your last-used server as soon as it starts, and reconnects by itself when the network comes back after a drop.</translation>
    </message>
    <message id="helpAutoConnectWhen">
        <source>Turn it on if you want to stay protected without clicking Connect every time.</source>
        <translation>Turn it on if you want to stay protected without clicking Connect every time.</translation>
    </message>
    <message id="helpAutostartBody">
        <source>Quorvi starts in the background when you sign in to your computer, so the tunnel can come up without you opening the app.</source>
        <translation>Quorvi starts in the background when you sign in to your computer, so the tunnel can come up without you opening the app.</translation>
    </message>
    <message id="helpAutostartWhen">
        <source>Turn it on together with auto-connect if you want the VPN running from the moment your computer starts.</source>
        <translation>Turn it on together with auto-connect if you want the VPN running from the moment your computer starts.</translation>
    </message>
    <message id="helpDisableIpv6Body">
        <source>The tunnel carries IPv4 traffic only. While this is on, IPv6 is switched off so that no connection can go around the tunnel over IPv6 and reveal your real address.</source>
        <translation>The tunnel carries IPv4 traffic only. While this is on, IPv6 is switched off so that no connection can go around the tunnel over IPv6 and reveal your real address.</translation>
    </message>
    <message id="helpDisableIpv6When">
        <source>Keep it on unless an app or your local network needs IPv6 to work.</source>
        <translation>Keep it on unless an app or your local network needs IPv6 to work.</translation>
    </message>
    <message id="helpDnsBody">
        <source>DNS turns website names into IP addresses. Quorvi sends these lookups through the tunnel to the server you pick here, so your internet provider doesn&apos;t see them.</source>
        <translation>DNS turns website names into IP addresses. Quorvi sends these lookups through the tunnel to the server you pick here, so your internet provider doesn&apos;t see them.</translation>
    </message>
    <message id="helpDnsWhen">
        <source>Change it if you want a provider that blocks ads or malware, or if some sites don&apos;t open with the current one.</source>
        <translation>Change it if you want a provider that blocks ads or malware, or if some sites don&apos;t open with the current one.</translation>
    </message>
    <message id="helpKillSwitchBody">
        <source>If the tunnel drops unexpectedly, the kill switch blocks your apps&apos; internet traffic until the tunnel is back, so nothing is sent outside the VPN.</source>
        <translation>If the tunnel drops unexpectedly, the kill switch blocks your apps&apos; internet traffic until the tunnel is back, so nothing is sent outside the VPN.</translation>
    </message>
    <message id="helpKillSwitchWhen">
        <source>Turn it on when you use public Wi-Fi or whenever an unprotected connection would be a problem.</source>
        <translation>Turn it on when you use public Wi-Fi or whenever an unprotected connection would be a problem.</translation>
    </message>
    <message id="helpSystemKillSwitchBody">
        <source>A stricter kill switch enforced by the system firewall. It blocks all traffic that doesn&apos;t go through the tunnel, including apps that ignore proxy and VPN settings. Administrator rights are required.</source>
        <translation>A stricter kill switch enforced by the system firewall. It blocks all traffic that doesn&apos;t go through the tunnel, including apps that ignore proxy and VPN settings. Administrator rights are required.</translation>
    </message>
    <message id="helpSystemKillSwitchWhen">
        <source>Turn it on in restrictive networks or regions where any leak outside the tunnel matters.</source>
        <translation>Turn it on in restrictive networks or regions where any leak outside the tunnel matters.</translation>
    </message>
    <message id="helpTlsFingerprintBody">
        <source>Chooses which browser the tunnel&apos;s encrypted connection looks like. Auto takes a fingerprint from the server pool; a fixed one can help when a network blocks certain fingerprints.</source>
        <translation>Chooses which browser the tunnel&apos;s encrypted connection looks like. Auto takes a fingerprint from the server pool; a fixed one can help when a network blocks certain fingerprints.</translation>
    </message>
    <message id="helpTlsFingerprintWhen">
        <source>Change it only if connections keep failing on a particular network, or if support asks you to.</source>
        <translation>Change it only if connections keep failing on a particular network, or if support asks you to.</translation>
    </message>
    <message id="helpVpnModeBody">
        <source>Sends the traffic of every app on your computer through the tunnel. When it&apos;s off, Quorvi runs a local proxy and only apps set up to use it go through the tunnel.</source>
        <translation>Sends the traffic of every app on your computer through the tunnel. When it&apos;s off, Quorvi runs a local proxy and only apps set up to use it go through the tunnel.</translation>
    </message>
    <message id="helpVpnModeWhen">
        <source>Keep it on for full protection; turn it off only if you want to route selected apps through the proxy.</source>
        <translation>Keep it on for full protection; turn it off only if you want to route selected apps through the proxy.</translation>
    </message>
    <message id="signIn">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>Sign out</translation>
    </message>
    <message id="signOutConfirmBody">
        <source>You&apos;ll need to sign in again to use the tunnel.</source>
        <translation>You&apos;ll need to sign in again to use the tunnel.</translation>
    </message>
    <message id="signOutConfirmTitle">
        <source>Sign out?</source>
        <translation>Sign out?</translation>
    </message>
    <message id="signUpDividerOr">
        <source>or</source>
        <translation>or</translation>
    </message>
    <message id="signUpEmailButton">
        <source>Create account</source>
        <translation>Create account</translation>
    </message>
    <message id="tabAccount">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="tabServers">
        <source>Servers</source>
        <translation>Servers</translation>
    </message>
    <message id="tabSettings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="tabSignIn">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="tabSignUp">
        <source>Sign up</source>
        <translation>Sign up</translation>
    </message>
    <message id="showPassword">
        <source>Show password</source>
        <translation>Show password</translation>
    </message>
    <message id="hidePassword">
        <source>Hide password</source>
        <translation>Hide password</translation>
    </message>
    <message id="passwordTooWeak">
        <source>Password must be at least 8 characters</source>
        <translation>Password must be at least 8 characters</translation>
    </message>
    <message id="emailAlreadyRegistered">
        <source>This email is already registered</source>
        <translation>This email is already registered</translation>
    </message>
    <message id="errInvalidCredentials">
        <source>Wrong email or password.</source>
        <translation>Wrong email or password.</translation>
    </message>
    <message id="errLoginFailedGeneric">
        <source>Login failed: %1</source>
        <extracomment>%1: the reason (a failure code such as device_limit_reached)</extracomment>
        <translation>Login failed: %1</translation>
    </message>
    <message id="errNetworkError">
        <source>Can&apos;t reach the server. Check your connection.</source>
        <translation>Can&apos;t reach the server. Check your connection.</translation>
    </message>
    <message id="errServerError">
        <source>Server error. Please try again in a moment.</source>
        <translation>Server error. Please try again in a moment.</translation>
    </message>
    <message id="errServerIdentity">
        <source>The server&apos;s identity could not be verified.</source>
        <translation>The server&apos;s identity could not be verified.</translation>
    </message>
    <message id="errServerUnreachable">
        <source>Server not reachable — check your connection.</source>
        <translation>Server not reachable — check your connection.</translation>
    </message>
    <message id="errSessionExpired">
        <source>Session expired. Sign in again.</source>
        <translation>Session expired. Sign in again.</translation>
    </message>
    <message id="errUnexpectedError">
        <source>Something went wrong. Please try again.</source>
        <translation>Something went wrong. Please try again.</translation>
    </message>
    <message id="passphraseBothCopied">
        <source>Account number and passphrase copied</source>
        <translation>Account number and passphrase copied</translation>
    </message>
    <message id="passphraseCopyBoth">
        <source>Copy both</source>
        <translation>Copy both</translation>
    </message>
    <message id="passphraseDownload">
        <source>Save as file</source>
        <translation>Save as file</translation>
    </message>
    <message id="passphraseFileBody">
        <source>Quorvi — anonymous account

Account number: %1
Passphrase: %2

Keep this file safe. There is no recovery if you lose either value. Sign in via &apos;Sign in by passphrase&apos; on the login screen.</source>
        <extracomment>Contents of the saved credentials file. %1: account number, %2: passphrase</extracomment>
        <translation>Quorvi — anonymous account

Account number: %1
Passphrase: %2

Keep this file safe. There is no recovery if you lose either value. Sign in via &apos;Sign in by passphrase&apos; on the login screen.</translation>
    </message>
    <message id="passphraseFileSaveFailed">
        <source>Could not save file: %1</source>
        <extracomment>%1: the error text</extracomment>
        <translation>Could not save file: %1</translation>
    </message>
    <message id="passphraseFileSaved">
        <source>Saved to %1</source>
        <extracomment>%1: full path of the saved file</extracomment>
        <translation>Saved to %1</translation>
    </message>
    <message id="syncFailed">
        <source>Sync failed</source>
        <translation>Sync failed</translation>
    </message>
    <message id="syncNow">
        <source>Sync now</source>
        <translation>Sync now</translation>
    </message>
    <message id="syncedJustNow">
        <source>Synced just now</source>
        <translation>Synced just now</translation>
    </message>
    <message id="syncing">
        <source>Syncing…</source>
        <translation>Syncing…</translation>
    </message>
    <message id="qrApproveLoginBody">
        <source>A device wants to sign in to your account. Approve only if you started this — anyone else&apos;s QR could grant them access.</source>
        <translation>A device wants to sign in to your account. Approve only if you started this — anyone else&apos;s QR could grant them access.</translation>
    </message>
    <message id="qrApproveLoginConfirm">
        <source>Approve</source>
        <translation>Approve</translation>
    </message>
    <message id="qrApproveLoginTitle">
        <source>Approve sign-in?</source>
        <translation>Approve sign-in?</translation>
    </message>
    <message id="qrApproveNeedLogin">
        <source>Sign in on this device first to approve a QR sign-in</source>
        <translation>Sign in on this device first to approve a QR sign-in</translation>
    </message>
    <message id="qrApproveNonceHint">
        <source>If you didn&apos;t ask another device to sign in just now, cancel.</source>
        <translation>If you didn&apos;t ask another device to sign in just now, cancel.</translation>
    </message>
    <message id="qrApproveSuccess">
        <source>Sign-in approved</source>
        <translation>Sign-in approved</translation>
    </message>
    <message id="qrLoginCountdown">
        <source>Expires in %1s</source>
        <extracomment>%1: remaining whole seconds</extracomment>
        <translation>Expires in %1s</translation>
    </message>
    <message id="qrLoginErrorBody">
        <source>Check your internet connection and try again.</source>
        <translation>Check your internet connection and try again.</translation>
    </message>
    <message id="qrLoginErrorTitle">
        <source>Couldn&apos;t start QR sign-in</source>
        <translation>Couldn&apos;t start QR sign-in</translation>
    </message>
    <message id="qrLoginExpiredBody">
        <source>The code timed out. Generate a fresh one and scan it from your other device.</source>
        <translation>The code timed out. Generate a fresh one and scan it from your other device.</translation>
    </message>
    <message id="qrLoginExpiredTitle">
        <source>QR code expired</source>
        <translation>QR code expired</translation>
    </message>
    <message id="qrLoginExplain">
        <source>On a phone where you&apos;re already signed in, scan this code to sign this device in.</source>
        <translation>On a phone where you&apos;re already signed in, scan this code to sign this device in.</translation>
    </message>
    <message id="qrLoginRefresh">
        <source>New QR code</source>
        <translation>New QR code</translation>
    </message>
    <message id="qrLoginRejectedBody">
        <source>This QR code was issued to a different device. Generate a new one here and try again.</source>
        <translation>This QR code was issued to a different device. Generate a new one here and try again.</translation>
    </message>
    <message id="qrLoginRejectedTitle">
        <source>Sign-in rejected</source>
        <translation>Sign-in rejected</translation>
    </message>
    <message id="qrLoginTitle">
        <source>Sign in via QR</source>
        <translation>Sign in via QR</translation>
    </message>
    <message id="qrLoginUnsupportedBack">
        <source>Back to sign-in</source>
        <translation>Back to sign-in</translation>
    </message>
    <message id="qrLoginUnsupportedBody">
        <source>This server doesn&apos;t have QR sign-in enabled. Use email and password instead.</source>
        <translation>This server doesn&apos;t have QR sign-in enabled. Use email and password instead.</translation>
    </message>
    <message id="qrLoginUnsupportedTitle">
        <source>QR sign-in not available</source>
        <translation>QR sign-in not available</translation>
    </message>
    <message id="qrLoginWaitingHint">
        <source>Waiting for approval…</source>
        <translation>Waiting for approval…</translation>
    </message>
    <message id="biometricConnectDesc">
        <source>Require fingerprint or face before starting the tunnel.</source>
        <translation>Require fingerprint or face before starting the tunnel.</translation>
    </message>
    <message id="biometricConnectReason">
        <source>Authenticate to connect Quorvi VPN</source>
        <translation>Authenticate to connect Quorvi VPN</translation>
    </message>
    <message id="biometricConnectTitle">
        <source>Biometric on connect</source>
        <translation>Biometric on connect</translation>
    </message>
    <message id="biometricRequiredCanceled">
        <source>Biometric authentication was cancelled. Tap Retry to try again.</source>
        <translation>Biometric authentication was cancelled. Tap Retry to try again.</translation>
    </message>
    <message id="linkImportAdd">
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message id="linkImportAdded">
        <source>Server added to your list</source>
        <translation>Server added to your list</translation>
    </message>
    <message id="linkImportAlreadyListed">
        <source>This server is already in your list.</source>
        <translation>This server is already in your list.</translation>
    </message>
    <message id="linkImportBody">
        <source>A link asks to add this server to your list. Add it only if you trust where the link came from.</source>
        <translation>A link asks to add this server to your list. Add it only if you trust where the link came from.</translation>
    </message>
    <message id="linkImportDns">
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message id="linkImportDropped">
        <source>Too many server links at once: the extra ones were ignored.</source>
        <translation>Too many server links at once: the extra ones were ignored.</translation>
    </message>
    <message id="linkImportHost">
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message id="linkImportPort">
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message id="linkImportSni">
        <source>TLS name (SNI)</source>
        <translation>TLS name (SNI)</translation>
    </message>
    <message id="linkImportTitle">
        <source>Add this server?</source>
        <translation>Add this server?</translation>
    </message>
    <message id="linkImportTransport">
        <source>Transport</source>
        <translation>Transport</translation>
    </message>
    <message id="linkImportWaiting" numerus="yes">
        <source>%n more server link(s) waiting</source>
        <extracomment>%n: links that wait behind the one shown</extracomment>
        <translation>
            <numerusform>%n more server link waiting</numerusform>
            <numerusform>%n more server links waiting</numerusform>
        </translation>
    </message>
    <message id="localAuthContinue">
        <source>Continue anyway</source>
        <translation>Continue anyway</translation>
    </message>
    <message id="localAuthNoLockBody">
        <source>Anyone with this device could approve sign-ins. Set up a PIN in Settings → Security to require local auth before approving.</source>
        <translation>Anyone with this device could approve sign-ins. Set up a PIN in Settings → Security to require local auth before approving.</translation>
    </message>
    <message id="localAuthNoLockTitle">
        <source>App lock isn&apos;t enabled</source>
        <translation>App lock isn&apos;t enabled</translation>
    </message>
    <message id="lockAppLock">
        <source>App lock</source>
        <translation>App lock</translation>
    </message>
    <message id="lockAppLockDesc">
        <source>Require a PIN to open the app</source>
        <translation>Require a PIN to open the app</translation>
    </message>
    <message id="lockAppLockOn">
        <source>On</source>
        <translation>On</translation>
    </message>
    <message id="lockBiometric">
        <source>Biometric unlock</source>
        <translation>Biometric unlock</translation>
    </message>
    <message id="lockBiometricDesc">
        <source>Use Touch ID / Face ID instead of typing the PIN</source>
        <translation>Use Touch ID / Face ID instead of typing the PIN</translation>
    </message>
    <message id="lockBiometricUnavailable">
        <source>Not available on this device</source>
        <translation>Not available on this device</translation>
    </message>
    <message id="lockChangePin">
        <source>Change PIN</source>
        <translation>Change PIN</translation>
    </message>
    <message id="lockChangePinDesc">
        <source>Set a new 4–6 digit PIN</source>
        <translation>Set a new 4–6 digit PIN</translation>
    </message>
    <message id="lockDisableBody">
        <source>Anyone with access to your device will be able to open the app.</source>
        <translation>Anyone with access to your device will be able to open the app.</translation>
    </message>
    <message id="lockDisableConfirm">
        <source>Disable</source>
        <translation>Disable</translation>
    </message>
    <message id="lockDisableTitle">
        <source>Disable app lock?</source>
        <translation>Disable app lock?</translation>
    </message>
    <message id="lockEnterPin">
        <source>Enter PIN</source>
        <translation>Enter PIN</translation>
    </message>
    <message id="lockForgotPin">
        <source>Forgot PIN?</source>
        <translation>Forgot PIN?</translation>
    </message>
    <message id="lockForgotPinBody">
        <source>This will sign you out and remove the PIN. You&apos;ll have to log back in to use the tunnel.</source>
        <translation>This will sign you out and remove the PIN. You&apos;ll have to log back in to use the tunnel.</translation>
    </message>
    <message id="lockForgotPinConfirm">
        <source>Sign out and reset</source>
        <translation>Sign out and reset</translation>
    </message>
    <message id="lockForgotPinFailed">
        <source>The PIN could not be removed. Nothing was changed; press “Forgot PIN?” to try again.</source>
        <translation>The PIN could not be removed. Nothing was changed; press “Forgot PIN?” to try again.</translation>
    </message>
    <message id="lockForgotPinTitle">
        <source>Reset app lock?</source>
        <translation>Reset app lock?</translation>
    </message>
    <message id="lockNoRecoveryWarning">
        <source>If you forget the PIN you&apos;ll need to sign out and back in — there&apos;s no remote recovery.</source>
        <translation>If you forget the PIN you&apos;ll need to sign out and back in — there&apos;s no remote recovery.</translation>
    </message>
    <message id="lockNow">
        <source>Lock now</source>
        <translation>Lock now</translation>
    </message>
    <message id="lockNowDesc">
        <source>Require PIN to reopen</source>
        <translation>Require PIN to reopen</translation>
    </message>
    <message id="lockPinChanged">
        <source>PIN updated</source>
        <translation>PIN updated</translation>
    </message>
    <message id="lockPinConfirmHint">
        <source>Type your PIN again to confirm.</source>
        <translation>Type your PIN again to confirm.</translation>
    </message>
    <message id="lockPinConfirmMismatch">
        <source>PINs don&apos;t match. Try again.</source>
        <translation>PINs don&apos;t match. Try again.</translation>
    </message>
    <message id="lockPinConfirmTitle">
        <source>Confirm PIN</source>
        <translation>Confirm PIN</translation>
    </message>
    <message id="lockPinFormatError">
        <source>PIN must be 4–6 digits.</source>
        <translation>PIN must be 4–6 digits.</translation>
    </message>
    <message id="lockPinSetHint">
        <source>4 to 6 digits.</source>
        <translation>4 to 6 digits.</translation>
    </message>
    <message id="lockPinSetNext">
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message id="lockPinSetSuccess">
        <source>App lock enabled</source>
        <translation>App lock enabled</translation>
    </message>
    <message id="lockPinSetTitle">
        <source>Set a PIN</source>
        <translation>Set a PIN</translation>
    </message>
    <message id="lockPolicy">
        <source>Lock when</source>
        <translation>Lock when</translation>
    </message>
    <message id="lockPolicy15m">
        <source>After 15 minutes</source>
        <translation>After 15 minutes</translation>
    </message>
    <message id="lockPolicy1m">
        <source>After 1 minute</source>
        <translation>After 1 minute</translation>
    </message>
    <message id="lockPolicy5m">
        <source>After 5 minutes</source>
        <translation>After 5 minutes</translation>
    </message>
    <message id="lockPolicyImmediate">
        <source>Immediately on background</source>
        <translation>Immediately on background</translation>
    </message>
    <message id="lockPolicyStartup">
        <source>Only on app launch</source>
        <translation>Only on app launch</translation>
    </message>
    <message id="lockUnlockReason">
        <source>Unlock Quorvi</source>
        <translation>Unlock Quorvi</translation>
    </message>
    <message id="lockWrongPin">
        <source>Wrong PIN</source>
        <translation>Wrong PIN</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Theme</translation>
    </message>
    <message id="themeAuto">
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="logs">
        <source>Logs</source>
        <translation>Logs</translation>
    </message>
    <message id="logsClearSuccess">
        <source>Logs cleared</source>
        <translation>Logs cleared</translation>
    </message>
    <message id="logsCopySuccess">
        <source>Logs copied to clipboard</source>
        <translation>Logs copied to clipboard</translation>
    </message>
    <message id="logsDesc">
        <source>View tunnel log file</source>
        <translation>View tunnel log file</translation>
    </message>
    <message id="manageSubscription">
        <source>Manage subscription</source>
        <translation>Manage subscription</translation>
    </message>
    <message id="manageSubscriptionDesc">
        <source>Renew, change plan or view billing on the web</source>
        <translation>Renew, change plan or view billing on the web</translation>
    </message>
    <message id="myDevices">
        <source>My devices</source>
        <translation>My devices</translation>
    </message>
    <message id="myDevicesDesc">
        <source>Devices that have connected through the tunnel</source>
        <translation>Devices that have connected through the tunnel</translation>
    </message>
    <message id="mySessions">
        <source>Active sessions</source>
        <translation>Active sessions</translation>
    </message>
    <message id="mySessionsDesc">
        <source>See and end sign-ins to your account</source>
        <translation>See and end sign-ins to your account</translation>
    </message>
    <message id="myTickets">
        <source>My tickets</source>
        <translation>My tickets</translation>
    </message>
    <message id="myTicketsDesc">
        <source>View your support requests and replies</source>
        <translation>View your support requests and replies</translation>
    </message>
    <message id="deviceCountLabel" numerus="yes">
        <source>%n device(s)</source>
        <extracomment>%n: number of devices</extracomment>
        <translation>
            <numerusform>%n device</numerusform>
            <numerusform>%n devices</numerusform>
        </translation>
    </message>
    <message id="deviceLoadFailed">
        <source>Couldn’t load your devices. Pull down to try again.</source>
        <translation>Couldn’t load your devices. Pull down to try again.</translation>
    </message>
    <message id="deviceNone">
        <source>No devices yet — start the tunnel to register this one here.</source>
        <translation>No devices yet — start the tunnel to register this one here.</translation>
    </message>
    <message id="deviceRevokeBody">
        <source>The record for %1 will be removed; the next connection will re-register it.</source>
        <extracomment>%1: the device&apos;s name</extracomment>
        <translation>The record for %1 will be removed; the next connection will re-register it.</translation>
    </message>
    <message id="deviceRevokeConfirm">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="deviceRevokeFailed">
        <source>Couldn&apos;t remove device</source>
        <translation>Couldn&apos;t remove device</translation>
    </message>
    <message id="deviceRevokeSuccess">
        <source>Device removed</source>
        <translation>Device removed</translation>
    </message>
    <message id="deviceRevokeTitle">
        <source>Remove this device?</source>
        <translation>Remove this device?</translation>
    </message>
    <message id="deviceUnknown">
        <source>Unnamed device</source>
        <translation>Unnamed device</translation>
    </message>
    <message id="sessionAddByQr">
        <source>Add session by scanning QR</source>
        <translation>Add session by scanning QR</translation>
    </message>
    <message id="sessionNone">
        <source>No active sessions yet — sign in on another device to see it here.</source>
        <translation>No active sessions yet — sign in on another device to see it here.</translation>
    </message>
    <message id="sessionRevokeBody">
        <source>%1 will be ended the next time it tries to refresh.</source>
        <extracomment>%1: the session&apos;s name</extracomment>
        <translation>%1 will be ended the next time it tries to refresh.</translation>
    </message>
    <message id="sessionRevokeConfirm">
        <source>End</source>
        <translation>End</translation>
    </message>
    <message id="sessionRevokeFailed">
        <source>Couldn&apos;t end session</source>
        <translation>Couldn&apos;t end session</translation>
    </message>
    <message id="sessionRevokeSuccess">
        <source>Session ended</source>
        <translation>Session ended</translation>
    </message>
    <message id="sessionRevokeTitle">
        <source>End this session?</source>
        <translation>End this session?</translation>
    </message>
    <message id="sessionUnknown">
        <source>Unknown session</source>
        <translation>Unknown session</translation>
    </message>
    <message id="subscription">
        <source>Subscription</source>
        <translation>Subscription</translation>
    </message>
    <message id="subscriptionAutoRenewOff">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="subscriptionAutoRenewOn">
        <source>On</source>
        <translation>On</translation>
    </message>
    <message id="subscriptionCycle">
        <source>Billing cycle</source>
        <translation>Billing cycle</translation>
    </message>
    <message id="subscriptionEndsOn">
        <source>Ends on</source>
        <translation>Ends on</translation>
    </message>
    <message id="subscriptionExpiresAt">
        <source>Renews on</source>
        <translation>Renews on</translation>
    </message>
    <message id="subscriptionExpiringWarning" numerus="yes">
        <source>Your subscription ends in %n day(s). Renew on the website to avoid downtime.</source>
        <extracomment>%n: number of days left</extracomment>
        <translation>
            <numerusform>Your subscription ends in %n day. Renew on the website to avoid downtime.</numerusform>
            <numerusform>Your subscription ends in %n days. Renew on the website to avoid downtime.</numerusform>
        </translation>
    </message>
    <message id="subscriptionFree">
        <source>Free plan</source>
        <translation>Free plan</translation>
    </message>
    <message id="subscriptionFreeBody">
        <source>Upgrade to remove the data cap, unlock more locations and add devices.</source>
        <translation>Upgrade to remove the data cap, unlock more locations and add devices.</translation>
    </message>
    <message id="subscriptionHistory">
        <source>Payment history</source>
        <translation>Payment history</translation>
    </message>
    <message id="subscriptionHistoryEmpty">
        <source>No payments yet.</source>
        <translation>No payments yet.</translation>
    </message>
    <message id="subscriptionMonths" numerus="yes">
        <source>%n month(s)</source>
        <translation>
            <numerusform>%n month</numerusform>
            <numerusform>%n months</numerusform>
        </translation>
    </message>
    <message id="subscriptionRenewal">
        <source>Auto-renew</source>
        <translation>Auto-renew</translation>
    </message>
    <message id="subscriptionStatusActive">
        <source>ACTIVE</source>
        <translation>ACTIVE</translation>
    </message>
    <message id="subscriptionStatusCancelled">
        <source>CANCELLED</source>
        <translation>CANCELLED</translation>
    </message>
    <message id="subscriptionStatusExpired">
        <source>EXPIRED</source>
        <translation>EXPIRED</translation>
    </message>
    <message id="subscriptionStatusPastDue">
        <source>PAST DUE</source>
        <translation>PAST DUE</translation>
    </message>
    <message id="subscriptionStatusTrial">
        <source>TRIAL</source>
        <translation>TRIAL</translation>
    </message>
    <message id="subscriptionUpgrade">
        <source>View plans on the website</source>
        <translation>View plans on the website</translation>
    </message>
    <message id="promoAlreadyUsed">
        <source>You&apos;ve already redeemed this code.</source>
        <translation>You&apos;ve already redeemed this code.</translation>
    </message>
    <message id="promoApply">
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message id="promoCode">
        <source>Promo code</source>
        <translation>Promo code</translation>
    </message>
    <message id="promoCodeHint">
        <source>e.g. WELCOME30</source>
        <translation>e.g. WELCOME30</translation>
    </message>
    <message id="promoEmpty">
        <source>Enter a promo code.</source>
        <translation>Enter a promo code.</translation>
    </message>
    <message id="promoErrorGeneric">
        <source>Couldn&apos;t apply code, try again.</source>
        <translation>Couldn&apos;t apply code, try again.</translation>
    </message>
    <message id="promoInvalid">
        <source>This code can&apos;t be applied directly — use it at checkout.</source>
        <translation>This code can&apos;t be applied directly — use it at checkout.</translation>
    </message>
    <message id="promoNotFound">
        <source>Code not found.</source>
        <translation>Code not found.</translation>
    </message>
    <message id="promoSuccessDays" numerus="yes">
        <source>Promo applied — %n day(s) added.</source>
        <extracomment>%n: number of days added</extracomment>
        <translation>
            <numerusform>Promo applied — %n day added.</numerusform>
            <numerusform>Promo applied — %n days added.</numerusform>
        </translation>
    </message>
    <message id="promoSuccessGeneric">
        <source>Promo applied.</source>
        <translation>Promo applied.</translation>
    </message>
    <message id="promoUnavailable">
        <source>This code is no longer available.</source>
        <translation>This code is no longer available.</translation>
    </message>
    <message id="referralAnon">
        <source>Anonymous user</source>
        <translation>Anonymous user</translation>
    </message>
    <message id="referralCopied">
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message id="referralCopyLink">
        <source>Copy link</source>
        <translation>Copy link</translation>
    </message>
    <message id="referralEmpty">
        <source>No invitees yet. Share your link to start earning.</source>
        <translation>No invitees yet. Share your link to start earning.</translation>
    </message>
    <message id="referralHowItWorks">
        <source>Friends who sign up via your link get a discount, and you earn subscription days when they stay.</source>
        <translation>Friends who sign up via your link get a discount, and you earn subscription days when they stay.</translation>
    </message>
    <message id="referralInvitedHeader">
        <source>Invited friends</source>
        <translation>Invited friends</translation>
    </message>
    <message id="referralLoadError">
        <source>Failed to load referral data</source>
        <translation>Failed to load referral data</translation>
    </message>
    <message id="referralRetry">
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message id="referralRewardDays">
        <source>+%1 days</source>
        <extracomment>%1: number of days</extracomment>
        <translation>+%1 days</translation>
    </message>
    <message id="referralStatsGranted">
        <source>Granted</source>
        <translation>Granted</translation>
    </message>
    <message id="referralStatsInvited">
        <source>Invited</source>
        <translation>Invited</translation>
    </message>
    <message id="referralStatsPending">
        <source>Pending</source>
        <translation>Pending</translation>
    </message>
    <message id="referralStatsTileSubtitle">
        <source>Invited friends and rewards</source>
        <translation>Invited friends and rewards</translation>
    </message>
    <message id="referralStatsTitle">
        <source>Invite stats</source>
        <translation>Invite stats</translation>
    </message>
    <message id="referralStatsTooltip">
        <source>My invite stats</source>
        <translation>My invite stats</translation>
    </message>
    <message id="referralTileSubtitle">
        <source>Share your link, earn subscription days</source>
        <translation>Share your link, earn subscription days</translation>
    </message>
    <message id="referralTitle">
        <source>Invite a friend</source>
        <translation>Invite a friend</translation>
    </message>
    <message id="speedTest">
        <source>Speed test</source>
        <translation>Speed test</translation>
    </message>
    <message id="speedTestClearHistory">
        <source>Clear history</source>
        <translation>Clear history</translation>
    </message>
    <message id="speedTestDesc">
        <source>Measure throughput through the active tunnel</source>
        <translation>Measure throughput through the active tunnel</translation>
    </message>
    <message id="speedTestDone">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="speedTestDownload">
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message id="speedTestErrorLabel">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="speedTestHistory">
        <source>History</source>
        <translation>History</translation>
    </message>
    <message id="speedTestIdle">
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message id="speedTestJitter">
        <source>Jitter</source>
        <translation>Jitter</translation>
    </message>
    <message id="speedTestLatency">
        <source>Latency</source>
        <translation>Latency</translation>
    </message>
    <message id="speedTestLeaderboard">
        <source>Leaderboard</source>
        <translation>Leaderboard</translation>
    </message>
    <message id="speedTestMs">
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message id="speedTestNoHistory">
        <source>No tests yet — run one above to see it here.</source>
        <translation>No tests yet — run one above to see it here.</translation>
    </message>
    <message id="speedTestNoServer">
        <source>No server selected</source>
        <translation>No server selected</translation>
    </message>
    <message id="speedTestNotConnected">
        <source>Connect to a server to run a speed test</source>
        <translation>Connect to a server to run a speed test</translation>
    </message>
    <message id="speedTestPhaseDownload">
        <source>Measuring download…</source>
        <translation>Measuring download…</translation>
    </message>
    <message id="speedTestPhaseLatency">
        <source>Measuring latency…</source>
        <translation>Measuring latency…</translation>
    </message>
    <message id="speedTestPhaseUpload">
        <source>Measuring upload…</source>
        <translation>Measuring upload…</translation>
    </message>
    <message id="speedTestRun">
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message id="speedTestRunAll">
        <source>All servers</source>
        <translation>All servers</translation>
    </message>
    <message id="speedTestStart">
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message id="speedTestStop">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="speedTestUnit">
        <source>Mbps</source>
        <translation>Mbps</translation>
    </message>
    <message id="speedTestUpload">
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message id="statsByNodeTitle">
        <source>By server</source>
        <translation>By server</translation>
    </message>
    <message id="statsNoData">
        <source>No data yet — connect to a server and check back later.</source>
        <translation>No data yet — connect to a server and check back later.</translation>
    </message>
    <message id="statsPeriod1d">
        <source>1d</source>
        <translation>1d</translation>
    </message>
    <message id="statsPeriod30d">
        <source>30d</source>
        <translation>30d</translation>
    </message>
    <message id="statsPeriod7d">
        <source>7d</source>
        <translation>7d</translation>
    </message>
    <message id="statsPeriod90d">
        <source>90d</source>
        <translation>90d</translation>
    </message>
    <message id="statsRemaining">
        <source>%1 remaining</source>
        <extracomment>%1: formatted amount, e.g. 12.4 GB</extracomment>
        <translation>%1 remaining</translation>
    </message>
    <message id="statsSparklineTitle">
        <source>Daily traffic</source>
        <translation>Daily traffic</translation>
    </message>
    <message id="statsTileDesc">
        <source>Traffic over time and per server</source>
        <translation>Traffic over time and per server</translation>
    </message>
    <message id="statsTitle">
        <source>Usage</source>
        <translation>Usage</translation>
    </message>
    <message id="statsUnlimited">
        <source>UNLIMITED</source>
        <translation>UNLIMITED</translation>
    </message>
    <message id="statsUsageTitle">
        <source>Plan usage</source>
        <translation>Plan usage</translation>
    </message>
    <message id="statsUsedInPeriod">
        <source>in the last %1</source>
        <extracomment>%1: the period label (statsPeriod1d etc.)</extracomment>
        <translation>in the last %1</translation>
    </message>
    <message id="statsUsedOf">
        <source>of %1</source>
        <extracomment>%1: formatted quota, e.g. 50 GB</extracomment>
        <translation>of %1</translation>
    </message>
    <message id="supportAnonymous">
        <source>Submit anonymously</source>
        <translation>Submit anonymously</translation>
    </message>
    <message id="supportAnonymousDesc">
        <source>Your account ID is not attached to this ticket. Note: support won&apos;t be able to reply to an anonymous ticket</source>
        <translation>Your account ID is not attached to this ticket. Note: support won&apos;t be able to reply to an anonymous ticket</translation>
    </message>
    <message id="supportAttachLogs">
        <source>Attach recent logs</source>
        <translation>Attach recent logs</translation>
    </message>
    <message id="supportAttachLogsDescDesktop">
        <source>Last ~500 lines from quorvi.log are appended to the ticket. These are app diagnostics only — not your browsing or network traffic — and are safe to share</source>
        <translation>Last ~500 lines from quorvi.log are appended to the ticket. These are app diagnostics only — not your browsing or network traffic — and are safe to share</translation>
    </message>
    <message id="supportDesc">
        <source>Get help, send logs to the support team</source>
        <translation>Get help, send logs to the support team</translation>
    </message>
    <message id="supportDescriptionHint">
        <source>What were you doing? What did you expect to happen?</source>
        <translation>What were you doing? What did you expect to happen?</translation>
    </message>
    <message id="supportDescriptionLabel">
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message id="supportDescriptionTooShort">
        <source>Please describe the issue in at least a few words</source>
        <translation>Please describe the issue in at least a few words</translation>
    </message>
    <message id="supportFailure">
        <source>Couldn&apos;t submit the ticket. Please try again later.</source>
        <translation>Couldn&apos;t submit the ticket. Please try again later.</translation>
    </message>
    <message id="supportFormDesc">
        <source>Describe what went wrong. The team replies on the email tied to your account.</source>
        <translation>Describe what went wrong. The team replies on the email tied to your account.</translation>
    </message>
    <message id="supportFormTitle">
        <source>Contact support</source>
        <translation>Contact support</translation>
    </message>
    <message id="supportSubmit">
        <source>Submit</source>
        <translation>Submit</translation>
    </message>
    <message id="supportSubmitting">
        <source>Submitting…</source>
        <translation>Submitting…</translation>
    </message>
    <message id="supportSuccessBody">
        <source>Your ticket has been created. Replies arrive in your account email.</source>
        <translation>Your ticket has been created. Replies arrive in your account email.</translation>
    </message>
    <message id="supportSuccessBodyWithNumber">
        <source>Ticket #%1 created. Replies arrive in your account email.</source>
        <extracomment>%1: ticket number</extracomment>
        <translation>Ticket #%1 created. Replies arrive in your account email.</translation>
    </message>
    <message id="supportSuccessTitle">
        <source>Ticket received</source>
        <translation>Ticket received</translation>
    </message>
    <message id="supportTypeBilling">
        <source>Billing / subscription</source>
        <translation>Billing / subscription</translation>
    </message>
    <message id="supportTypeConnection">
        <source>Connection issue</source>
        <translation>Connection issue</translation>
    </message>
    <message id="supportTypeLabel">
        <source>Problem type</source>
        <translation>Problem type</translation>
    </message>
    <message id="supportTypeOther">
        <source>Something else</source>
        <translation>Something else</translation>
    </message>
    <message id="ticketAuthorSupport">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="ticketAuthorSystem">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="ticketAuthorYou">
        <source>You</source>
        <translation>You</translation>
    </message>
    <message id="ticketClosedNotice">
        <source>This ticket is closed. Open a new one to continue.</source>
        <translation>This ticket is closed. Open a new one to continue.</translation>
    </message>
    <message id="ticketReplyHint">
        <source>Write a reply…</source>
        <translation>Write a reply…</translation>
    </message>
    <message id="ticketSend">
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message id="ticketSendFailed">
        <source>Couldn&apos;t send your reply. Please try again.</source>
        <translation>Couldn&apos;t send your reply. Please try again.</translation>
    </message>
    <message id="ticketStatusClosed">
        <source>Closed</source>
        <translation>Closed</translation>
    </message>
    <message id="ticketStatusOpen">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="ticketStatusPending">
        <source>In progress</source>
        <translation>In progress</translation>
    </message>
    <message id="ticketStatusResolved">
        <source>Resolved</source>
        <translation>Resolved</translation>
    </message>
    <message id="ticketsEmpty">
        <source>You haven&apos;t opened any tickets yet</source>
        <translation>You haven&apos;t opened any tickets yet</translation>
    </message>
    <message id="ticketsListError">
        <source>Couldn&apos;t load your tickets. Pull to retry.</source>
        <translation>Couldn&apos;t load your tickets. Pull to retry.</translation>
    </message>
    <message id="updateAvailableTitle">
        <source>Version %1 available</source>
        <extracomment>%1: &apos;v&apos; followed by the version, e.g. v1.4.0</extracomment>
        <translation>Version %1 available</translation>
    </message>
    <message id="updateBannerSubtitle">
        <source>Tap to download the update</source>
        <translation>Tap to download the update</translation>
    </message>
    <message id="updateCheckFailed">
        <source>Couldn&apos;t check for updates</source>
        <translation>Couldn&apos;t check for updates</translation>
    </message>
    <message id="updateCheckTitle">
        <source>Check for updates</source>
        <translation>Check for updates</translation>
    </message>
    <message id="updateLater">
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message id="updateUpToDate">
        <source>You&apos;re on the latest version</source>
        <translation>You&apos;re on the latest version</translation>
    </message>
    <message id="wizardAutoConnectBody">
        <source>If on, Quorvi reconnects to your last-used server as soon as you launch the app.</source>
        <translation>If on, Quorvi reconnects to your last-used server as soon as you launch the app.</translation>
    </message>
    <message id="wizardAutoConnectNo">
        <source>No — I&apos;ll click Connect myself</source>
        <translation>No — I&apos;ll click Connect myself</translation>
    </message>
    <message id="wizardAutoConnectTitle">
        <source>Connect automatically when Quorvi opens?</source>
        <translation>Connect automatically when Quorvi opens?</translation>
    </message>
    <message id="wizardAutoConnectYes">
        <source>Yes — connect on launch</source>
        <translation>Yes — connect on launch</translation>
    </message>
    <message id="wizardAutostartBody">
        <source>Quorvi will run in the background and reconnect to your last server without you having to open it.</source>
        <translation>Quorvi will run in the background and reconnect to your last server without you having to open it.</translation>
    </message>
    <message id="wizardAutostartNo">
        <source>No — I&apos;ll launch it manually</source>
        <translation>No — I&apos;ll launch it manually</translation>
    </message>
    <message id="wizardAutostartTitle">
        <source>Launch Quorvi when your computer starts?</source>
        <translation>Launch Quorvi when your computer starts?</translation>
    </message>
    <message id="wizardAutostartYes">
        <source>Yes — launch at startup</source>
        <translation>Yes — launch at startup</translation>
    </message>
    <message id="wizardBack">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="wizardDnsAdguard">
        <source>AdGuard — blocks ads and trackers</source>
        <translation>AdGuard — blocks ads and trackers</translation>
    </message>
    <message id="wizardDnsBody">
        <source>DNS turns names into IP addresses. Different providers have different privacy and blocking behaviour. You can change this any time.</source>
        <translation>DNS turns names into IP addresses. Different providers have different privacy and blocking behaviour. You can change this any time.</translation>
    </message>
    <message id="wizardDnsCloudflare">
        <source>Cloudflare — fast, no logs</source>
        <translation>Cloudflare — fast, no logs</translation>
    </message>
    <message id="wizardDnsGoogle">
        <source>Google — maximum compatibility</source>
        <translation>Google — maximum compatibility</translation>
    </message>
    <message id="wizardDnsQuad9">
        <source>Quad9 — blocks malware and phishing</source>
        <translation>Quad9 — blocks malware and phishing</translation>
    </message>
    <message id="wizardDnsTitle">
        <source>Pick a DNS provider</source>
        <translation>Pick a DNS provider</translation>
    </message>
    <message id="wizardDoneBody">
        <source>Your settings are saved. You can re-run this assistant any time from the main screen.</source>
        <translation>Your settings are saved. You can re-run this assistant any time from the main screen.</translation>
    </message>
    <message id="wizardDoneTitle">
        <source>All set</source>
        <translation>All set</translation>
    </message>
    <message id="wizardNext">
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message id="wizardRegionBody">
        <source>We&apos;ll pick the safest defaults for your environment. You can always change them later in Settings.</source>
        <translation>We&apos;ll pick the safest defaults for your environment. You can always change them later in Settings.</translation>
    </message>
    <message id="wizardRegionRestrictive">
        <source>Russia, Iran, China or another restrictive region</source>
        <translation>Russia, Iran, China or another restrictive region</translation>
    </message>
    <message id="wizardRegionRestrictiveHint">
        <source>Enables System Kill Switch and disables IPv6 for extra leak protection.</source>
        <translation>Enables System Kill Switch and disables IPv6 for extra leak protection.</translation>
    </message>
    <message id="wizardRegionStandard">
        <source>Anywhere else</source>
        <translation>Anywhere else</translation>
    </message>
    <message id="wizardRegionStandardHint">
        <source>Uses balanced defaults.</source>
        <translation>Uses balanced defaults.</translation>
    </message>
    <message id="wizardRegionTitle">
        <source>Where will you use this VPN?</source>
        <translation>Where will you use this VPN?</translation>
    </message>
    <message id="wizardReviewBody">
        <source>Nothing is saved yet: “Apply settings” saves these choices.</source>
        <translation>Nothing is saved yet: “Apply settings” saves these choices.</translation>
    </message>
    <message id="wizardReviewNothing">
        <source>Every question was skipped: applying changes nothing.</source>
        <translation>Every question was skipped: applying changes nothing.</translation>
    </message>
    <message id="wizardReviewTitle">
        <source>Review and apply</source>
        <translation>Review and apply</translation>
    </message>
    <message id="wizardSkip">
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message id="wizardStep">
        <source>Step %1 of %2</source>
        <extracomment>%1: current step, %2: number of steps</extracomment>
        <translation>Step %1 of %2</translation>
    </message>
    <message id="wizardWifiBody">
        <source>Public networks can intercept traffic. Kill Switch blocks app traffic the moment the tunnel drops so nothing leaks while it reconnects.</source>
        <translation>Public networks can intercept traffic. Kill Switch blocks app traffic the moment the tunnel drops so nothing leaks while it reconnects.</translation>
    </message>
    <message id="wizardWifiNo">
        <source>No — leave it off</source>
        <translation>No — leave it off</translation>
    </message>
    <message id="wizardWifiTitle">
        <source>Do you often connect from public WiFi?</source>
        <translation>Do you often connect from public WiFi?</translation>
    </message>
    <message id="wizardWifiYes">
        <source>Yes — enable Kill Switch</source>
        <translation>Yes — enable Kill Switch</translation>
    </message>
    <message id="connectTrustExit">
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message id="connectTrustCity">
        <source>City</source>
        <translation>City</translation>
    </message>
    <message id="connectTrustProtocol">
        <source>Protocol</source>
        <translation>Protocol</translation>
    </message>
    <message id="connectTrustAdaptive">
        <source>adaptive</source>
        <translation>adaptive</translation>
    </message>
    <message id="connectTrustPing">
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message id="connectTrustLogs">
        <source>Server logs</source>
        <translation>Server logs</translation>
    </message>
    <message id="connectTrustLogsKept">
        <source>kept</source>
        <translation>kept</translation>
    </message>
    <message id="connectTrustNoLogs">
        <source>no logs</source>
        <translation>no logs</translation>
    </message>
    <message id="connectChooseLocation">
        <source>Choose location</source>
        <translation>Choose location</translation>
    </message>
    <message id="connectAuto">
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message id="pingMs">
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message id="tabRoutes">
        <source>Routes</source>
        <translation>Routes</translation>
    </message>
    <message id="loginOtherWays">
        <source>Other ways</source>
        <translation>Other ways</translation>
    </message>
    <message id="loginPassphrase">
        <source>Passphrase</source>
        <translation>Passphrase</translation>
    </message>
    <message id="emailField">
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message id="passwordField">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="loginMethodQr">
        <source>QR</source>
        <translation>QR</translation>
    </message>
    <message id="fieldInvalid">
        <source>invalid</source>
        <translation>invalid</translation>
    </message>
    <message id="fieldRequired">
        <source>required</source>
        <translation>required</translation>
    </message>
    <message id="tunnelStateError">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="tunnelErrorNoServer">
        <source>No server selected</source>
        <translation>No server selected</translation>
    </message>
    <message id="tunnelErrorTimeout">
        <source>The tunnel did not start within %1 s.</source>
        <translation>The tunnel did not start within %1 s.</translation>
    </message>
    <message id="tunnelErrorEngine">
        <source>Could not connect: %1</source>
        <translation>Could not connect: %1</translation>
    </message>
    <message id="tunnelErrorUnexpected">
        <source>Something went wrong while connecting: %1</source>
        <translation>Something went wrong while connecting: %1</translation>
    </message>
    <message id="tunnelErrorAutostart">
        <source>Could not change start with the system: %1</source>
        <translation>Could not change start with the system: %1</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="tunnelErrorDown">
        <source>The tunnel went down.</source>
        <translation>The tunnel went down.</translation>
    </message>
    <message id="engineErrorNotResponding">
        <source>The VPN engine is not responding (no answer within %1 s).</source>
        <translation>The VPN engine is not responding (no answer within %1 s).</translation>
    </message>
    <message id="connectTrustPingFailed">
        <source>failed</source>
        <translation>failed</translation>
    </message>
    <message id="connectTrustPingNotTried">
        <source>not tried</source>
        <translation>not tried</translation>
    </message>
    <message id="connectTrustPingTimedOut">
        <source>timed out</source>
        <translation>timed out</translation>
    </message>
    <message id="scanQrMalformed">
        <source>the code is damaged or incomplete</source>
        <translation>the code is damaged or incomplete</translation>
    </message>
    <message id="scanQrNoServer">
        <source>the code names no server</source>
        <translation>the code names no server</translation>
    </message>
    <message id="scanQrBadField">
        <source>the value of “%1” is not allowed</source>
        <translation>the value of “%1” is not allowed</translation>
    </message>
    <message id="scanQrSaveFailed">
        <source>The server could not be saved</source>
        <translation>The server could not be saved</translation>
    </message>
    <message id="scanQrAcceptsEither">
        <source>Accepts Quorvi server codes and Quorvi sign-in codes</source>
        <translation>Accepts Quorvi server codes and Quorvi sign-in codes</translation>
    </message>
    <message id="scanQrAcceptsLogin">
        <source>Accepts Quorvi sign-in codes</source>
        <translation>Accepts Quorvi sign-in codes</translation>
    </message>
    <message id="connectChangeAction">
        <source>change</source>
        <translation>change</translation>
    </message>
    <message id="accountTooManyAttempts">
        <source>Too many attempts. Try again later.</source>
        <translation>Too many attempts. Try again later.</translation>
    </message>
    <message id="accountTooManyAttemptsSeconds">
        <source>Too many attempts. Try again in %1 s.</source>
        <translation>Too many attempts. Try again in %1 s.</translation>
    </message>
    <message id="sessionNotRemembered">
        <source>The secure store refused to keep the sign-in: you will have to sign in again at the next start.</source>
        <translation>The secure store refused to keep the sign-in: you will have to sign in again at the next start.</translation>
    </message>
    <message id="sessionNotRememberedTitle">
        <source>Sign-in not saved</source>
        <translation>Sign-in not saved</translation>
    </message>
    <message id="routesTitle">
        <source>Routes</source>
        <translation>Routes</translation>
    </message>
    <message id="routesSegmentLocations">
        <source>Locations</source>
        <translation>Locations</translation>
    </message>
    <message id="routesSegmentPolicies">
        <source>Policies</source>
        <translation>Policies</translation>
    </message>
    <message id="routesSegmentNetwork">
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message id="routesAuto">
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message id="routesAutoRecommended">
        <source>· recommended</source>
        <translation>· recommended</translation>
    </message>
    <message id="routesAutoSubtitle">
        <source>We pick the fastest node</source>
        <translation>We pick the fastest node</translation>
    </message>
    <message id="routesHintPaid">
        <source>Tap a country — we pick a fast server. Expand to choose one manually.</source>
        <translation>Tap a country — we pick a fast server. Expand to choose one manually.</translation>
    </message>
    <message id="routesHintFree">
        <source>Tap a country — we pick a fast server. Expand to choose one manually (Pro).</source>
        <translation>Tap a country — we pick a fast server. Expand to choose one manually (Pro).</translation>
    </message>
    <message id="routesRefreshPings">
        <source>Refresh pings</source>
        <translation>Refresh pings</translation>
    </message>
    <message id="routesPinging">
        <source>Pinging…</source>
        <translation>Pinging…</translation>
    </message>
    <message id="routesLoadFailed">
        <source>Couldn’t load locations</source>
        <translation>Couldn’t load locations</translation>
    </message>
    <message id="routesRetry">
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message id="routesEmpty">
        <source>No locations yet</source>
        <translation>No locations yet</translation>
    </message>
    <message id="routesSearchLabel">
        <source>Search countries, cities or servers</source>
        <translation>Search countries, cities or servers</translation>
    </message>
    <message id="routesSearchClear">
        <source>Clear the search</source>
        <translation>Clear the search</translation>
    </message>
    <message id="routesSearchNoMatches">
        <source>Nothing matches “%1”</source>
        <extracomment>%1: the search text as the user typed it</extracomment>
        <translation>Nothing matches “%1”</translation>
    </message>
    <message id="routesNodes" numerus="yes">
        <source>%n node(s)</source>
        <translation>
            <numerusform>%n node</numerusform>
            <numerusform>%n nodes</numerusform>
        </translation>
    </message>
    <message id="routesPingMs">
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message id="routesPingNa">
        <source>n/a</source>
        <translation>n/a</translation>
    </message>
    <message id="routesServerPlaceLaw">
        <source>%1 · law %2</source>
        <translation>%1 · law %2</translation>
    </message>
    <message id="routesAppliesOnConnect">
        <source>%1 — applies on connect</source>
        <translation>%1 — applies on connect</translation>
    </message>
    <message id="routesServerNeedsPro">
        <source>Choosing a single server needs Pro. Tap the country and we pick a fast server in it.</source>
        <translation>Choosing a single server needs Pro. Tap the country and we pick a fast server in it.</translation>
    </message>
    <message id="routesNetworkIntro">
        <source>Tunnel DNS resolver and IPv6.</source>
        <translation>Tunnel DNS resolver and IPv6.</translation>
    </message>
    <message id="routesPoliciesLead">
        <source>Traffic rules.</source>
        <translation>Traffic rules.</translation>
    </message>
    <message id="routesPoliciesBody">
        <source>What goes via VPN, direct, or blocked. Rest is auto.</source>
        <translation>What goes via VPN, direct, or blocked. Rest is auto.</translation>
    </message>
    <message id="routesRules">
        <source>Rules</source>
        <translation>Rules</translation>
    </message>
    <message id="routesAddRule">
        <source>+ rule</source>
        <translation>+ rule</translation>
    </message>
    <message id="routesExpert">
        <source>Expert ›</source>
        <translation>Expert ›</translation>
    </message>
    <message id="routesNoRules">
        <source>No rules yet. “+ rule” sends a domain straight past the VPN.</source>
        <translation>No rules yet. “+ rule” sends a domain straight past the VPN.</translation>
    </message>
    <message id="routesBypassesVpn">
        <source>bypasses VPN</source>
        <translation>bypasses VPN</translation>
    </message>
    <message id="routesVerdictVpn">
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message id="routesVerdictDirect">
        <source>direct</source>
        <translation>direct</translation>
    </message>
    <message id="routesVerdictBlock">
        <source>block</source>
        <translation>block</translation>
    </message>
    <message id="routesLegendVpn">
        <source>via VPN</source>
        <translation>via VPN</translation>
    </message>
    <message id="routesDirectDomainTitle">
        <source>Direct domain</source>
        <translation>Direct domain</translation>
    </message>
    <message id="routesEditDomainTitle">
        <source>Edit domain</source>
        <translation>Edit domain</translation>
    </message>
    <message id="routesDirectDomainHint">
        <source>This domain goes straight past the VPN.</source>
        <translation>This domain goes straight past the VPN.</translation>
    </message>
    <message id="routesDomainLabel">
        <source>Domain</source>
        <translation>Domain</translation>
    </message>
    <message id="routesDomainSample">
        <source>example.com</source>
        <translation>example.com</translation>
    </message>
    <message id="routesEdit">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="routesRemove">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="routesReconnectingToApply">
        <source>Reconnecting to apply…</source>
        <translation>Reconnecting to apply…</translation>
    </message>
    <message id="policyTitle">
        <source>Routing Rules</source>
        <translation>Routing Rules</translation>
    </message>
    <message id="policyTabCategories">
        <source>Categories</source>
        <translation>Categories</translation>
    </message>
    <message id="policyTabPersonal">
        <source>Personal</source>
        <translation>Personal</translation>
    </message>
    <message id="policyRefresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="policyRulesActive">
        <source>rules active</source>
        <translation>rules active</translation>
    </message>
    <message id="policyNoCategories">
        <source>No categories yet. Connect to the server to load the policy bundle.</source>
        <translation>No categories yet. Connect to the server to load the policy bundle.</translation>
    </message>
    <message id="policyClearOverride">
        <source>Clear override</source>
        <translation>Clear override</translation>
    </message>
    <message id="policyToggleFailed">
        <source>Toggle failed: %1</source>
        <translation>Toggle failed: %1</translation>
    </message>
    <message id="policyAdd">
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message id="policyNoPersonal">
        <source>No personal rules. Add a domain above to set a manual bypass / tunnel / block override.</source>
        <translation>No personal rules. Add a domain above to set a manual bypass / tunnel / block override.</translation>
    </message>
    <message id="policyInactiveNotStarted">
        <source>Tunnel is not running — connect to load the policy bundle.</source>
        <translation>Tunnel is not running — connect to load the policy bundle.</translation>
    </message>
    <message id="policyInactiveNoUrl">
        <source>This server has no policy URL configured.</source>
        <translation>This server has no policy URL configured.</translation>
    </message>
    <message id="policyInactive">
        <source>Policy subscription is inactive.</source>
        <translation>Policy subscription is inactive.</translation>
    </message>
    <message id="policyDomainDuplicate">
        <source>Domain already in the list</source>
        <translation>Domain already in the list</translation>
    </message>
    <message id="policyEnterDomain">
        <source>Enter a domain</source>
        <translation>Enter a domain</translation>
    </message>
    <message id="policyDomainInvalid">
        <source>Not a domain name. Enter one like example.com</source>
        <translation>Not a domain name. Enter one like example.com</translation>
    </message>
    <message id="policyRuleKeptOnDevice">
        <source>The account service did not answer: the change is kept on this device and sent to your account when the service answers again.</source>
        <translation>The account service did not answer: the change is kept on this device and sent to your account when the service answers again.</translation>
    </message>
    <message id="policyRuleNotStored">
        <source>The change could not be saved on this device; it holds until the app is closed.</source>
        <translation>The change could not be saved on this device; it holds until the app is closed.</translation>
    </message>
    <message id="policyPendingBanner">
        <source>Some changes are kept on this device and will be sent to your account when the service answers.</source>
        <translation>Some changes are kept on this device and will be sent to your account when the service answers.</translation>
    </message>
    <message id="routesCountryDE">
        <source>Germany</source>
        <translation>Germany</translation>
    </message>
    <message id="routesCountryNL">
        <source>Netherlands</source>
        <translation>Netherlands</translation>
    </message>
    <message id="routesCountryFR">
        <source>France</source>
        <translation>France</translation>
    </message>
    <message id="routesCountryGB">
        <source>United Kingdom</source>
        <translation>United Kingdom</translation>
    </message>
    <message id="routesCountryIE">
        <source>Ireland</source>
        <translation>Ireland</translation>
    </message>
    <message id="routesCountrySE">
        <source>Sweden</source>
        <translation>Sweden</translation>
    </message>
    <message id="routesCountryNO">
        <source>Norway</source>
        <translation>Norway</translation>
    </message>
    <message id="routesCountryFI">
        <source>Finland</source>
        <translation>Finland</translation>
    </message>
    <message id="routesCountryDK">
        <source>Denmark</source>
        <translation>Denmark</translation>
    </message>
    <message id="routesCountryPL">
        <source>Poland</source>
        <translation>Poland</translation>
    </message>
    <message id="routesCountryCZ">
        <source>Czechia</source>
        <translation>Czechia</translation>
    </message>
    <message id="routesCountryAT">
        <source>Austria</source>
        <translation>Austria</translation>
    </message>
    <message id="routesCountryCH">
        <source>Switzerland</source>
        <translation>Switzerland</translation>
    </message>
    <message id="routesCountryES">
        <source>Spain</source>
        <translation>Spain</translation>
    </message>
    <message id="routesCountryPT">
        <source>Portugal</source>
        <translation>Portugal</translation>
    </message>
    <message id="routesCountryIT">
        <source>Italy</source>
        <translation>Italy</translation>
    </message>
    <message id="routesCountryBE">
        <source>Belgium</source>
        <translation>Belgium</translation>
    </message>
    <message id="routesCountryLU">
        <source>Luxembourg</source>
        <translation>Luxembourg</translation>
    </message>
    <message id="routesCountryEE">
        <source>Estonia</source>
        <translation>Estonia</translation>
    </message>
    <message id="routesCountryLV">
        <source>Latvia</source>
        <translation>Latvia</translation>
    </message>
    <message id="routesCountryLT">
        <source>Lithuania</source>
        <translation>Lithuania</translation>
    </message>
    <message id="routesCountryRO">
        <source>Romania</source>
        <translation>Romania</translation>
    </message>
    <message id="routesCountryBG">
        <source>Bulgaria</source>
        <translation>Bulgaria</translation>
    </message>
    <message id="routesCountryHU">
        <source>Hungary</source>
        <translation>Hungary</translation>
    </message>
    <message id="routesCountrySK">
        <source>Slovakia</source>
        <translation>Slovakia</translation>
    </message>
    <message id="routesCountrySI">
        <source>Slovenia</source>
        <translation>Slovenia</translation>
    </message>
    <message id="routesCountryHR">
        <source>Croatia</source>
        <translation>Croatia</translation>
    </message>
    <message id="routesCountryRS">
        <source>Serbia</source>
        <translation>Serbia</translation>
    </message>
    <message id="routesCountryMD">
        <source>Moldova</source>
        <translation>Moldova</translation>
    </message>
    <message id="routesCountryUA">
        <source>Ukraine</source>
        <translation>Ukraine</translation>
    </message>
    <message id="routesCountryGR">
        <source>Greece</source>
        <translation>Greece</translation>
    </message>
    <message id="routesCountryUS">
        <source>United States</source>
        <translation>United States</translation>
    </message>
    <message id="routesCountryCA">
        <source>Canada</source>
        <translation>Canada</translation>
    </message>
    <message id="routesCountryMX">
        <source>Mexico</source>
        <translation>Mexico</translation>
    </message>
    <message id="routesCountryJP">
        <source>Japan</source>
        <translation>Japan</translation>
    </message>
    <message id="routesCountryKR">
        <source>South Korea</source>
        <translation>South Korea</translation>
    </message>
    <message id="routesCountrySG">
        <source>Singapore</source>
        <translation>Singapore</translation>
    </message>
    <message id="routesCountryHK">
        <source>Hong Kong</source>
        <translation>Hong Kong</translation>
    </message>
    <message id="routesCountryTW">
        <source>Taiwan</source>
        <translation>Taiwan</translation>
    </message>
    <message id="routesCountryTH">
        <source>Thailand</source>
        <translation>Thailand</translation>
    </message>
    <message id="routesCountryVN">
        <source>Vietnam</source>
        <translation>Vietnam</translation>
    </message>
    <message id="routesCountryID">
        <source>Indonesia</source>
        <translation>Indonesia</translation>
    </message>
    <message id="routesCountryPH">
        <source>Philippines</source>
        <translation>Philippines</translation>
    </message>
    <message id="routesCountryMY">
        <source>Malaysia</source>
        <translation>Malaysia</translation>
    </message>
    <message id="routesCountryIN">
        <source>India</source>
        <translation>India</translation>
    </message>
    <message id="routesCountryAU">
        <source>Australia</source>
        <translation>Australia</translation>
    </message>
    <message id="routesCountryNZ">
        <source>New Zealand</source>
        <translation>New Zealand</translation>
    </message>
    <message id="routesCountryAE">
        <source>UAE</source>
        <translation>UAE</translation>
    </message>
    <message id="routesCountrySA">
        <source>Saudi Arabia</source>
        <translation>Saudi Arabia</translation>
    </message>
    <message id="routesCountryTR">
        <source>Türkiye</source>
        <translation>Türkiye</translation>
    </message>
    <message id="routesCountryIL">
        <source>Israel</source>
        <translation>Israel</translation>
    </message>
    <message id="routesCountryEG">
        <source>Egypt</source>
        <translation>Egypt</translation>
    </message>
    <message id="routesCountryIR">
        <source>Iran</source>
        <translation>Iran</translation>
    </message>
    <message id="routesCountryBR">
        <source>Brazil</source>
        <translation>Brazil</translation>
    </message>
    <message id="routesCountryAR">
        <source>Argentina</source>
        <translation>Argentina</translation>
    </message>
    <message id="routesCountryCL">
        <source>Chile</source>
        <translation>Chile</translation>
    </message>
    <message id="routesCountryCO">
        <source>Colombia</source>
        <translation>Colombia</translation>
    </message>
    <message id="routesCountryZA">
        <source>South Africa</source>
        <translation>South Africa</translation>
    </message>
    <message id="routesCountryRU">
        <source>Russia</source>
        <translation>Russia</translation>
    </message>
    <message id="routesCountryBY">
        <source>Belarus</source>
        <translation>Belarus</translation>
    </message>
    <message id="routesCountryKZ">
        <source>Kazakhstan</source>
        <translation>Kazakhstan</translation>
    </message>
    <message id="routesCountryAM">
        <source>Armenia</source>
        <translation>Armenia</translation>
    </message>
    <message id="routesCountryGE">
        <source>Georgia</source>
        <translation>Georgia</translation>
    </message>
    <message id="routesCountryAZ">
        <source>Azerbaijan</source>
        <translation>Azerbaijan</translation>
    </message>
    <message id="routesCountryIS">
        <source>Iceland</source>
        <translation>Iceland</translation>
    </message>
    <message id="routesCountryMT">
        <source>Malta</source>
        <translation>Malta</translation>
    </message>
    <message id="routesCountryCY">
        <source>Cyprus</source>
        <translation>Cyprus</translation>
    </message>
    <message id="routesCountryAL">
        <source>Albania</source>
        <translation>Albania</translation>
    </message>
    <message id="routesCountryMK">
        <source>North Macedonia</source>
        <translation>North Macedonia</translation>
    </message>
    <message id="routesCountryBA">
        <source>Bosnia and Herzegovina</source>
        <translation>Bosnia and Herzegovina</translation>
    </message>
    <message id="routesCountryME">
        <source>Montenegro</source>
        <translation>Montenegro</translation>
    </message>
    <message id="routesCountryAD">
        <source>Andorra</source>
        <translation>Andorra</translation>
    </message>
    <message id="routesCountryLI">
        <source>Liechtenstein</source>
        <translation>Liechtenstein</translation>
    </message>
    <message id="routesCountryMC">
        <source>Monaco</source>
        <translation>Monaco</translation>
    </message>
    <message id="routesCountryUZ">
        <source>Uzbekistan</source>
        <translation>Uzbekistan</translation>
    </message>
    <message id="routesCountryKG">
        <source>Kyrgyzstan</source>
        <translation>Kyrgyzstan</translation>
    </message>
    <message id="routesCountryMN">
        <source>Mongolia</source>
        <translation>Mongolia</translation>
    </message>
    <message id="routesCountryKH">
        <source>Cambodia</source>
        <translation>Cambodia</translation>
    </message>
    <message id="routesCountryLA">
        <source>Laos</source>
        <translation>Laos</translation>
    </message>
    <message id="routesCountryMM">
        <source>Myanmar</source>
        <translation>Myanmar</translation>
    </message>
    <message id="routesCountryBD">
        <source>Bangladesh</source>
        <translation>Bangladesh</translation>
    </message>
    <message id="routesCountryPK">
        <source>Pakistan</source>
        <translation>Pakistan</translation>
    </message>
    <message id="routesCountryLK">
        <source>Sri Lanka</source>
        <translation>Sri Lanka</translation>
    </message>
    <message id="routesCountryNP">
        <source>Nepal</source>
        <translation>Nepal</translation>
    </message>
    <message id="routesCountryMO">
        <source>Macao</source>
        <translation>Macao</translation>
    </message>
    <message id="routesCountryBN">
        <source>Brunei</source>
        <translation>Brunei</translation>
    </message>
    <message id="routesCountryQA">
        <source>Qatar</source>
        <translation>Qatar</translation>
    </message>
    <message id="routesCountryKW">
        <source>Kuwait</source>
        <translation>Kuwait</translation>
    </message>
    <message id="routesCountryBH">
        <source>Bahrain</source>
        <translation>Bahrain</translation>
    </message>
    <message id="routesCountryOM">
        <source>Oman</source>
        <translation>Oman</translation>
    </message>
    <message id="routesCountryJO">
        <source>Jordan</source>
        <translation>Jordan</translation>
    </message>
    <message id="routesCountryLB">
        <source>Lebanon</source>
        <translation>Lebanon</translation>
    </message>
    <message id="routesCountryMA">
        <source>Morocco</source>
        <translation>Morocco</translation>
    </message>
    <message id="routesCountryTN">
        <source>Tunisia</source>
        <translation>Tunisia</translation>
    </message>
    <message id="routesCountryDZ">
        <source>Algeria</source>
        <translation>Algeria</translation>
    </message>
    <message id="routesCountryNG">
        <source>Nigeria</source>
        <translation>Nigeria</translation>
    </message>
    <message id="routesCountryKE">
        <source>Kenya</source>
        <translation>Kenya</translation>
    </message>
    <message id="routesCountryGH">
        <source>Ghana</source>
        <translation>Ghana</translation>
    </message>
    <message id="routesCountryPE">
        <source>Peru</source>
        <translation>Peru</translation>
    </message>
    <message id="routesCountryUY">
        <source>Uruguay</source>
        <translation>Uruguay</translation>
    </message>
    <message id="routesCountryVE">
        <source>Venezuela</source>
        <translation>Venezuela</translation>
    </message>
    <message id="routesCountryEC">
        <source>Ecuador</source>
        <translation>Ecuador</translation>
    </message>
    <message id="routesCountryBO">
        <source>Bolivia</source>
        <translation>Bolivia</translation>
    </message>
    <message id="routesCountryPY">
        <source>Paraguay</source>
        <translation>Paraguay</translation>
    </message>
    <message id="routesCountryCR">
        <source>Costa Rica</source>
        <translation>Costa Rica</translation>
    </message>
    <message id="routesCountryPA">
        <source>Panama</source>
        <translation>Panama</translation>
    </message>
    <message id="routesCountryPR">
        <source>Puerto Rico</source>
        <translation>Puerto Rico</translation>
    </message>
    <message id="routesCountryGT">
        <source>Guatemala</source>
        <translation>Guatemala</translation>
    </message>
    <message id="routesCountryDO">
        <source>Dominican Republic</source>
        <translation>Dominican Republic</translation>
    </message>
    <message id="routesCountryJM">
        <source>Jamaica</source>
        <translation>Jamaica</translation>
    </message>
    <message id="routesCountryBS">
        <source>Bahamas</source>
        <translation>Bahamas</translation>
    </message>
    <message id="dnsCustomInvalid">
        <source>Enter an IP address, optionally with a port: 1.1.1.1 or 1.1.1.1:5353</source>
        <translation>Enter an IP address, optionally with a port: 1.1.1.1 or 1.1.1.1:5353</translation>
    </message>
    <message id="policyRuleCount" numerus="yes">
        <source>%n rule(s)</source>
        <translation>
            <numerusform>%n rule</numerusform>
            <numerusform>%n rules</numerusform>
        </translation>
    </message>
    <message id="settingsLanguageSystem">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="settingsLicensesIntro">
        <source>Quorvi %1 is built with the following libraries and fonts, each under its own licence.</source>
        <extracomment>%1: the client&apos;s version</extracomment>
        <translation>Quorvi %1 is built with the following libraries and fonts, each under its own licence.</translation>
    </message>
    <message id="logNoFile">
        <source>No log file found at:
%1</source>
        <extracomment>%1: the path of the log file</extracomment>
        <translation>No log file found at:
%1</translation>
    </message>
    <message id="logReadError">
        <source>Error reading logs: %1</source>
        <extracomment>%1: the reason the file could not be read</extracomment>
        <translation>Error reading logs: %1</translation>
    </message>
    <message id="logCopy">
        <source>Copy logs</source>
        <translation>Copy logs</translation>
    </message>
    <message id="logClear">
        <source>Empty the log</source>
        <translation>Empty the log</translation>
    </message>
    <message id="logRefresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="logClearTitle">
        <source>Empty the log file?</source>
        <translation>Empty the log file?</translation>
    </message>
    <message id="logClearBody">
        <source>Everything the log file holds is removed. This cannot be undone.</source>
        <translation>Everything the log file holds is removed. This cannot be undone.</translation>
    </message>
    <message id="logClearConfirm">
        <source>Empty</source>
        <translation>Empty</translation>
    </message>
    <message id="logClearFailed">
        <source>The log file could not be emptied</source>
        <translation>The log file could not be emptied</translation>
    </message>
    <message id="wizardFinish">
        <source>Apply settings</source>
        <translation>Apply settings</translation>
    </message>
    <message id="lockPinCheckFailed">
        <source>The PIN could not be checked: the secure store is not available.</source>
        <translation>The PIN could not be checked: the secure store is not available.</translation>
    </message>
    <message id="lockPinSaveFailed">
        <source>The PIN could not be saved: the secure store refused it.</source>
        <translation>The PIN could not be saved: the secure store refused it.</translation>
    </message>
    <message id="lockDisableFailed">
        <source>The app lock could not be switched off: the secure store refused it.</source>
        <translation>The app lock could not be switched off: the secure store refused it.</translation>
    </message>
    <message id="lockKeypadDelete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="qrApproveInvalidCode">
        <source>This is not a Quorvi sign-in code.</source>
        <translation>This is not a Quorvi sign-in code.</translation>
    </message>
    <message id="passphraseSignupTitle">
        <source>Anonymous account</source>
        <translation>Anonymous account</translation>
    </message>
    <message id="passphraseSignupHeading">
        <source>Create an anonymous account</source>
        <translation>Create an anonymous account</translation>
    </message>
    <message id="passphraseSignupIntro">
        <source>We&apos;ll generate your account number and a five-word passphrase. No e-mail, no phone, nothing that links to you.</source>
        <translation>We&apos;ll generate your account number and a five-word passphrase. No e-mail, no phone, nothing that links to you.</translation>
    </message>
    <message id="passphraseSignupWarning">
        <source>If you lose the passphrase, you lose access. There is no recovery. You can attach an e-mail later as a backup.</source>
        <translation>If you lose the passphrase, you lose access. There is no recovery. You can attach an e-mail later as a backup.</translation>
    </message>
    <message id="passphraseGenerate">
        <source>Generate</source>
        <translation>Generate</translation>
    </message>
    <message id="passphraseSaveTheseTitle">
        <source>SAVE THESE DETAILS</source>
        <translation>SAVE THESE DETAILS</translation>
    </message>
    <message id="passphraseShownOnce">
        <source>This is the only time you&apos;ll see them.</source>
        <translation>This is the only time you&apos;ll see them.</translation>
    </message>
    <message id="passphraseAccountNumber">
        <source>Account number</source>
        <translation>Account number</translation>
    </message>
    <message id="passphrasePhrase">
        <source>Passphrase</source>
        <translation>Passphrase</translation>
    </message>
    <message id="passphraseCopy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="passphraseCopied">
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message id="passphraseSavedCheck">
        <source>I have saved the number and the passphrase in a safe place</source>
        <translation>I have saved the number and the passphrase in a safe place</translation>
    </message>
    <message id="passphraseContinue">
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message id="passphraseErrServerMissing">
        <source>Server not configured</source>
        <translation>Server not configured</translation>
    </message>
    <message id="passphraseErrNetwork">
        <source>No connection to the server</source>
        <translation>No connection to the server</translation>
    </message>
    <message id="passphraseErrServer">
        <source>Server error, try again later</source>
        <translation>Server error, try again later</translation>
    </message>
    <message id="passphraseErrSignupFailed">
        <source>Could not create the account (%1)</source>
        <translation>Could not create the account (%1)</translation>
    </message>
    <message id="passphraseLoginTitle">
        <source>Sign in with passphrase</source>
        <translation>Sign in with passphrase</translation>
    </message>
    <message id="passphraseLoginIntro">
        <source>Enter your account number and passphrase.</source>
        <translation>Enter your account number and passphrase.</translation>
    </message>
    <message id="passphraseErrInvalid">
        <source>Wrong number or passphrase</source>
        <translation>Wrong number or passphrase</translation>
    </message>
    <message id="passphraseErrLoginFailed">
        <source>Could not sign in (%1)</source>
        <translation>Could not sign in (%1)</translation>
    </message>
    <message id="passphraseFileNoFolder">
        <source>there is no downloads or documents folder</source>
        <extracomment>The reason after &quot;Could not save file: &quot;</extracomment>
        <translation>there is no downloads or documents folder</translation>
    </message>
    <message id="accountTitleWithNumber">
        <source>Account %1</source>
        <extracomment>%1: the account number</extracomment>
        <translation>Account %1</translation>
    </message>
    <message id="accountIdTitle">
        <source>Account ID</source>
        <translation>Account ID</translation>
    </message>
    <message id="accountIdHint">
        <source>Give this number when contacting support</source>
        <translation>Give this number when contacting support</translation>
    </message>
    <message id="accountCopy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="accountCopied">
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message id="supportTitle">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="accountMethodsTitle">
        <source>Sign-in methods</source>
        <translation>Sign-in methods</translation>
    </message>
    <message id="accountMethodsManage">
        <source>Manage sign-in methods</source>
        <translation>Manage sign-in methods</translation>
    </message>
    <message id="accountMethodEmailShort">
        <source>email</source>
        <translation>email</translation>
    </message>
    <message id="accountMethodPhraseShort">
        <source>phrase</source>
        <translation>phrase</translation>
    </message>
    <message id="accountMethodsLinked">
        <source>Linked: %1</source>
        <extracomment>%1: the linked methods, joined by commas</extracomment>
        <translation>Linked: %1</translation>
    </message>
    <message id="accountMethodsNone">
        <source>No linked sign-in methods</source>
        <translation>No linked sign-in methods</translation>
    </message>
    <message id="accountMethodsIntro">
        <source>An account may have several sign-in methods. At least one must always stay linked.</source>
        <translation>An account may have several sign-in methods. At least one must always stay linked.</translation>
    </message>
    <message id="accountMethodPassphrase">
        <source>Passphrase</source>
        <translation>Passphrase</translation>
    </message>
    <message id="accountMethodEmail">
        <source>Email + password</source>
        <translation>Email + password</translation>
    </message>
    <message id="accountGoogleLinked">
        <source>Linked</source>
        <translation>Linked</translation>
    </message>
    <message id="accountGoogleHint">
        <source>Link through the Google sign-in screen</source>
        <translation>Link through the Google sign-in screen</translation>
    </message>
    <message id="accountRemove">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="accountLink">
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message id="accountCancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="accountRemoveEmailTitle">
        <source>Remove email and password?</source>
        <translation>Remove email and password?</translation>
    </message>
    <message id="accountRemoveEmailBody">
        <source>Email recovery stops working. Make sure at least one other sign-in method remains.</source>
        <translation>Email recovery stops working. Make sure at least one other sign-in method remains.</translation>
    </message>
    <message id="accountRemovePassphraseTitle">
        <source>Remove the passphrase?</source>
        <translation>Remove the passphrase?</translation>
    </message>
    <message id="accountRemovePassphraseBody">
        <source>Signing in with the phrase stops working. Make sure at least one other sign-in method remains.</source>
        <translation>Signing in with the phrase stops working. Make sure at least one other sign-in method remains.</translation>
    </message>
    <message id="accountEmailRemoved">
        <source>Email removed</source>
        <translation>Email removed</translation>
    </message>
    <message id="accountPassphraseRemoved">
        <source>Passphrase removed</source>
        <translation>Passphrase removed</translation>
    </message>
    <message id="accountEmailAttached">
        <source>Email linked. Check your mail to confirm it.</source>
        <translation>Email linked. Check your mail to confirm it.</translation>
    </message>
    <message id="accountSavePhraseTitle">
        <source>Save the phrase</source>
        <translation>Save the phrase</translation>
    </message>
    <message id="accountSavePhraseBody">
        <source>This is the only time you see it. Write it down in a safe place.</source>
        <translation>This is the only time you see it. Write it down in a safe place.</translation>
    </message>
    <message id="accountPhraseSaved">
        <source>I have saved it</source>
        <translation>I have saved it</translation>
    </message>
    <message id="accountMethodLastOne">
        <source>This is the only sign-in method — link another one first</source>
        <translation>This is the only sign-in method — link another one first</translation>
    </message>
    <message id="accountMethodEmailTaken">
        <source>This email is linked to another account</source>
        <translation>This email is linked to another account</translation>
    </message>
    <message id="accountMethodAuthError">
        <source>Authorisation error: %1</source>
        <extracomment>%1: the failure code</extracomment>
        <translation>Authorisation error: %1</translation>
    </message>
    <message id="accountMethodFailed">
        <source>The action failed (%1)</source>
        <extracomment>%1: the failure</extracomment>
        <translation>The action failed (%1)</translation>
    </message>
    <message id="accountAttachEmailTitle">
        <source>Link email</source>
        <translation>Link email</translation>
    </message>
    <message id="accountPasswordLabel">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="accountEmailInvalid">
        <source>invalid</source>
        <translation>invalid</translation>
    </message>
    <message id="accountPasswordShort">
        <source>min 8 chars</source>
        <translation>min 8 chars</translation>
    </message>
    <message id="devicesThisDevice">
        <source>This device</source>
        <translation>This device</translation>
    </message>
    <message id="devicesEndCurrentBody">
        <source>This is the session of this device: ending it signs you out here.</source>
        <translation>This is the session of this device: ending it signs you out here.</translation>
    </message>
    <message id="speedErrorProxyAddress">
        <source>The tunnel&apos;s proxy address %1 cannot be used</source>
        <translation>The tunnel&apos;s proxy address %1 cannot be used</translation>
    </message>
    <message id="speedErrorTarget">
        <source>The measuring address %1 is not an IPv4 address</source>
        <translation>The measuring address %1 is not an IPv4 address</translation>
    </message>
    <message id="speedErrorNoAuth">
        <source>The tunnel&apos;s proxy refused a connection without a password</source>
        <translation>The tunnel&apos;s proxy refused a connection without a password</translation>
    </message>
    <message id="speedErrorConnectRefused">
        <source>The tunnel refused the connection to the measuring service (code %1)</source>
        <translation>The tunnel refused the connection to the measuring service (code %1)</translation>
    </message>
    <message id="speedErrorTimeout">
        <source>The measuring service did not answer in time</source>
        <translation>The measuring service did not answer in time</translation>
    </message>
    <message id="speedErrorConnection">
        <source>The connection to the measuring service failed: %1</source>
        <translation>The connection to the measuring service failed: %1</translation>
    </message>
    <message id="speedErrorOther">
        <source>The speed test failed: %1</source>
        <translation>The speed test failed: %1</translation>
    </message>
    <message id="statsLoadFailed">
        <source>Usage could not be loaded. Pull down to try again.</source>
        <translation>Usage could not be loaded. Pull down to try again.</translation>
    </message>
    <message id="statsRetry">
        <source>Try again</source>
        <translation>Try again</translation>
    </message>
    <message id="desktopTrayLocation">
        <source>Location: %1</source>
        <translation>Location: %1</translation>
    </message>
    <message id="desktopTrayNoLocation">
        <source>No location chosen</source>
        <translation>No location chosen</translation>
    </message>
    <message id="desktopTrayLocked">
        <source>Quorvi is locked</source>
        <translation>Quorvi is locked</translation>
    </message>
    <message id="desktopTrayConnect">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="desktopTrayDisconnect">
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message id="desktopTrayCancel">
        <source>Cancel connecting</source>
        <translation>Cancel connecting</translation>
    </message>
    <message id="desktopTrayShow">
        <source>Show Quorvi</source>
        <translation>Show Quorvi</translation>
    </message>
    <message id="desktopTrayQuit">
        <source>Quit Quorvi</source>
        <translation>Quit Quorvi</translation>
    </message>
    <message id="desktopNotifyConnectedTitle">
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message id="desktopNotifyConnectedBody">
        <source>Your traffic now goes through %1.</source>
        <translation>Your traffic now goes through %1.</translation>
    </message>
    <message id="desktopNotifyConnectedLockedBody">
        <source>Your traffic now goes through the VPN.</source>
        <translation>Your traffic now goes through the VPN.</translation>
    </message>
    <message id="desktopNotifyLockedErrorBody">
        <source>Unlock Quorvi to see the details.</source>
        <translation>Unlock Quorvi to see the details.</translation>
    </message>
    <message id="desktopNotifyLostTitle">
        <source>Connection lost</source>
        <translation>Connection lost</translation>
    </message>
    <message id="desktopNotifyFailedTitle">
        <source>Couldn&apos;t connect</source>
        <translation>Couldn&apos;t connect</translation>
    </message>
    <message id="desktopNotifyBlockedTitle">
        <source>Kill Switch engaged</source>
        <translation>Kill Switch engaged</translation>
    </message>
    <message id="desktopNotifyBlockedBody">
        <source>The Kill Switch blocks internet traffic until the tunnel is connected again.</source>
        <translation>The Kill Switch blocks internet traffic until the tunnel is connected again.</translation>
    </message>
    <message id="desktopClosedToTrayTitle">
        <source>Quorvi is still running</source>
        <translation>Quorvi is still running</translation>
    </message>
    <message id="desktopClosedToTrayBody">
        <source>Quorvi keeps running in the tray and leaves the tunnel as it is. Choose Quit Quorvi in the tray&apos;s menu to end it.</source>
        <translation>Quorvi keeps running in the tray and leaves the tunnel as it is. Choose Quit Quorvi in the tray&apos;s menu to end it.</translation>
    </message>
    <message id="desktopCloseToTray">
        <source>Keep running in the tray</source>
        <translation>Keep running in the tray</translation>
    </message>
    <message id="desktopCloseToTrayDesc">
        <source>Closing the window leaves the tunnel as it is; quit from the tray&apos;s menu</source>
        <translation>Closing the window leaves the tunnel as it is; quit from the tray&apos;s menu</translation>
    </message>
    <message id="desktopQuitTitle">
        <source>Quit Quorvi?</source>
        <translation>Quit Quorvi?</translation>
    </message>
    <message id="desktopQuitBody">
        <source>The tunnel is connected. Quitting Quorvi disconnects it.</source>
        <translation>The tunnel is connected. Quitting Quorvi disconnects it.</translation>
    </message>
    <message id="desktopQuitConfirm">
        <source>Disconnect and quit</source>
        <translation>Disconnect and quit</translation>
    </message>
    <message id="desktopCliUsage">
        <source>Usage: Quorvi [--api-base-url URL] [quorvi://…]
       Quorvi [--api-base-url URL] --status | --connect | --disconnect
       Quorvi --help
  quorvi://…          open the window with this configuration link
  --status            print the running Quorvi&apos;s tunnel state
  --connect           connect the running Quorvi&apos;s tunnel and print its state
  --disconnect        disconnect it and print its state
  --api-base-url URL  the account service to use (https, or http on this computer)
  --help, -h          show this text
Exit codes: 0 done, 1 the command failed, 2 wrong usage, 3 Quorvi is not running.</source>
        <translation>Usage: Quorvi [--api-base-url URL] [quorvi://…]
       Quorvi [--api-base-url URL] --status | --connect | --disconnect
       Quorvi --help
  quorvi://…          open the window with this configuration link
  --status            print the running Quorvi&apos;s tunnel state
  --connect           connect the running Quorvi&apos;s tunnel and print its state
  --disconnect        disconnect it and print its state
  --api-base-url URL  the account service to use (https, or http on this computer)
  --help, -h          show this text
Exit codes: 0 done, 1 the command failed, 2 wrong usage, 3 Quorvi is not running.</translation>
    </message>
    <message id="desktopCliNotRunning">
        <source>Quorvi is not running.</source>
        <translation>Quorvi is not running.</translation>
    </message>
    <message id="desktopCliNotOurs">
        <source>Quorvi&apos;s local channel belongs to another user; nothing was sent.</source>
        <translation>Quorvi&apos;s local channel belongs to another user; nothing was sent.</translation>
    </message>
    <message id="desktopCliNoAnswer">
        <source>Quorvi is running but did not answer.</source>
        <translation>Quorvi is running but did not answer.</translation>
    </message>
    <message id="desktopCliLocked">
        <source>Quorvi is locked. Unlock it in its window first.</source>
        <translation>Quorvi is locked. Unlock it in its window first.</translation>
    </message>
    <message id="desktopCliNoServer">
        <source>No location is chosen. Choose one in Quorvi&apos;s window first.</source>
        <translation>No location is chosen. Choose one in Quorvi&apos;s window first.</translation>
    </message>
    <message id="desktopCliFailed">
        <source>The command failed (%1).</source>
        <translation>The command failed (%1).</translation>
    </message>
    <message id="settingNotStored">
        <source>This setting could not be saved on this device; it holds until the app is closed.</source>
        <translation>This setting could not be saved on this device; it holds until the app is closed.</translation>
    </message>
    <message id="a11yConnect">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="tunnelErrorEngineMissing">
        <source>Quorvi&apos;s VPN engine is missing or damaged. Reinstall Quorvi to repair it.</source>
        <translation>Quorvi&apos;s VPN engine is missing or damaged. Reinstall Quorvi to repair it.</translation>
    </message>
</context>
</TS>
