<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh" sourcelanguage="en">
<context>
    <name></name>
    <message id="about">
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message id="advanced">
        <source>Advanced</source>
        <translation>高级</translation>
    </message>
    <message id="appTitle">
        <source>Quorvi</source>
        <translation>Quorvi</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message id="connection">
        <source>Connection</source>
        <translation>连接</translation>
    </message>
    <message id="diagnostics">
        <source>Diagnostics</source>
        <translation>诊断</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message id="licenses">
        <source>Open-source licenses</source>
        <translation>开源许可</translation>
    </message>
    <message id="network">
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="security">
        <source>Security</source>
        <translation>安全</translation>
    </message>
    <message id="trayNetworkNotTrusted">
        <source>This network is not trusted</source>
        <translation>此网络不受信任</translation>
    </message>
    <message id="trayNetworkTrusted">
        <source>This network is trusted</source>
        <translation>此网络受信任</translation>
    </message>
    <message id="trustedNetworks">
        <source>Trusted networks</source>
        <translation>受信任的网络</translation>
    </message>
    <message id="trustedNetworksCaution">
        <source>A network&apos;s name can be imitated, so trusting one only stops the automatic connect: it never turns off the kill switch or a tunnel that is on.</source>
        <translation>网络名称可以被冒充，因此信任某个网络只会停止自动连接：它绝不会关闭 Kill Switch 或正在运行的隧道。</translation>
    </message>
    <message id="trustedNetworksConnect">
        <source>Connect on networks I don&apos;t trust</source>
        <translation>在我不信任的网络上连接</translation>
    </message>
    <message id="trustedNetworksConnectDesc">
        <source>When you join a network that is not on your list, Quorvi connects by itself.</source>
        <translation>当您加入不在列表中的网络时，Quorvi 会自动连接。</translation>
    </message>
    <message id="trustedNetworksCurrent">
        <source>This network</source>
        <translation>当前网络</translation>
    </message>
    <message id="trustedNetworksEmpty">
        <source>No trusted networks yet.</source>
        <translation>尚无受信任的网络。</translation>
    </message>
    <message id="trustedNetworksList">
        <source>Your trusted networks</source>
        <translation>您信任的网络</translation>
    </message>
    <message id="trustedNetworksNewAccessPoint">
        <source>Trusted name, new access point</source>
        <translation>受信任的名称，新的接入点</translation>
    </message>
    <message id="trustedNetworksNone">
        <source>Not on a network</source>
        <translation>未连接到网络</translation>
    </message>
    <message id="trustedNetworksNotTrusted">
        <source>Not trusted</source>
        <translation>不受信任</translation>
    </message>
    <message id="trustedNetworksOther">
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message id="trustedNetworksRemove">
        <source>Stop trusting</source>
        <translation>不再信任</translation>
    </message>
    <message id="trustedNetworksRowDesc">
        <source>Connect by itself on networks you don&apos;t trust</source>
        <translation>在您不信任的网络上自动连接</translation>
    </message>
    <message id="trustedNetworksTrust">
        <source>Trust this network</source>
        <translation>信任此网络</translation>
    </message>
    <message id="trustedNetworksTrustAccessPoint">
        <source>Trust this access point</source>
        <translation>信任此接入点</translation>
    </message>
    <message id="trustedNetworksTrusted">
        <source>Trusted</source>
        <translation>受信任</translation>
    </message>
    <message id="trustedNetworksUnavailable">
        <source>This system does not tell which network it is on, so nothing connects by itself.</source>
        <translation>此系统无法告知当前所在的网络，因此不会自动连接。</translation>
    </message>
    <message id="trustedNetworksWifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="trustedNetworksWired">
        <source>Wired</source>
        <translation>有线</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message id="whatDoesItMean">
        <source>What does this mean?</source>
        <translation>这是什么意思？</translation>
    </message>
    <message id="justNow">
        <source>just now</source>
        <translation>刚刚</translation>
    </message>
    <message id="minutesAgo">
        <source>%1m ago</source>
        <extracomment>%1: whole number of minutes</extracomment>
        <translation>%1 分钟前</translation>
    </message>
    <message id="hoursAgo">
        <source>%1h ago</source>
        <extracomment>%1: whole number of hours</extracomment>
        <translation>%1 小时前</translation>
    </message>
    <message id="daysAgo">
        <source>%1d ago</source>
        <extracomment>%1: whole number of days</extracomment>
        <translation>%1 天前</translation>
    </message>
    <message id="couldNotOpenBrowser">
        <source>Could not open browser. Link copied: %1</source>
        <extracomment>%1: the link that was copied to the clipboard</extracomment>
        <translation>无法打开浏览器。链接已复制：%1</translation>
    </message>
    <message id="noNetworkPermission">
        <source>Quorvi isn&apos;t allowed to manage network connections. Grant the permission and try again.</source>
        <translation>Quorvi 没有管理网络连接的权限。请授予权限后重试。</translation>
    </message>
    <message id="setupAssistantCardTitle">
        <source>Setup Assistant</source>
        <translation>设置助手</translation>
    </message>
    <message id="connected">
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>正在连接...</translation>
    </message>
    <message id="reconnecting">
        <source>Reconnecting...</source>
        <translation>正在重新连接...</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting...</source>
        <translation>正在断开连接...</translation>
    </message>
    <message id="notConnected">
        <source>Not connected</source>
        <translation>未连接</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-connect</source>
        <translation>自动连接</translation>
    </message>
    <message id="autoConnectDesc">
        <source>Connect automatically when app starts</source>
        <translation>应用启动时自动连接</translation>
    </message>
    <message id="autostart">
        <source>Start with system</source>
        <translation>开机自启</translation>
    </message>
    <message id="autostartDesc">
        <source>Launch the client on login/boot</source>
        <translation>登录或开机时启动客户端</translation>
    </message>
    <message id="disableIPv6">
        <source>Disable IPv6</source>
        <translation>禁用 IPv6</translation>
    </message>
    <message id="disableIPv6Desc">
        <source>SOCKS is IPv4-only; without this IPv6 leaks around the tunnel</source>
        <translation>SOCKS 仅支持 IPv4；不开启此项，IPv6 流量会绕过隧道泄露</translation>
    </message>
    <message id="disableIPv6LockedHint">
        <source>Disconnect the tunnel to change this</source>
        <translation>断开隧道后才能更改此项</translation>
    </message>
    <message id="dns">
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message id="dnsAdguard">
        <source>AdGuard (94.140.14.14) — ads + trackers</source>
        <translation>AdGuard (94.140.14.14) — 拦截广告和跟踪器</translation>
    </message>
    <message id="dnsCloudflare">
        <source>Cloudflare (1.1.1.1)</source>
        <translation>Cloudflare (1.1.1.1)</translation>
    </message>
    <message id="dnsCustom">
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message id="dnsCustomHint">
        <source>IP address, e.g. 1.1.1.1</source>
        <translation>IP 地址，例如 1.1.1.1</translation>
    </message>
    <message id="dnsDesc">
        <source>DNS server for name resolution</source>
        <translation>用于域名解析的 DNS 服务器</translation>
    </message>
    <message id="dnsGoogle">
        <source>Google (8.8.8.8)</source>
        <translation>Google (8.8.8.8)</translation>
    </message>
    <message id="dnsQuad9">
        <source>Quad9 (9.9.9.9) — malware filter</source>
        <translation>Quad9 (9.9.9.9) — 恶意软件过滤</translation>
    </message>
    <message id="fingerprintOverride">
        <source>TLS fingerprint</source>
        <translation>TLS 指纹</translation>
    </message>
    <message id="fingerprintOverrideAuto">
        <source>Auto (use server pool)</source>
        <translation>自动（使用服务器池）</translation>
    </message>
    <message id="fingerprintOverrideTitle">
        <source>Force browser fingerprint</source>
        <translation>强制使用浏览器指纹</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>断网保护</translation>
    </message>
    <message id="killSwitchActiveBanner">
        <source>Traffic blocked. Tunnel is off and kill switch is active.</source>
        <translation>流量已阻断。隧道已关闭，断网保护处于开启状态。</translation>
    </message>
    <message id="killSwitchDesc">
        <source>Block traffic if tunnel disconnects</source>
        <translation>隧道断开时阻断流量</translation>
    </message>
    <message id="killSwitchDisable">
        <source>Disable kill switch</source>
        <translation>关闭断网保护</translation>
    </message>
    <message id="killSwitchExplainBody">
        <source>While the tunnel is disconnected, the kill switch keeps your apps from leaking traffic to the open internet. To get back online, either connect to a server or temporarily disable the kill switch.</source>
        <translation>隧道断开期间，断网保护会阻止应用将流量泄露到公共互联网。要恢复上网，请连接到服务器，或暂时关闭断网保护。</translation>
    </message>
    <message id="killSwitchExplainTitle">
        <source>Kill switch is on</source>
        <translation>断网保护已开启</translation>
    </message>
    <message id="killSwitchTemporaryDisable">
        <source>Disable temporarily</source>
        <translation>暂时关闭</translation>
    </message>
    <message id="killSwitchTemporaryDisableConfirm">
        <source>Turning the kill switch off allows apps to send traffic outside the tunnel. You can re-enable it any time in Settings.</source>
        <translation>关闭断网保护后，应用可以在隧道之外发送流量。你可以随时在“设置”中重新开启。</translation>
    </message>
    <message id="systemKillSwitch">
        <source>System Kill Switch</source>
        <translation>系统级断网保护</translation>
    </message>
    <message id="systemKillSwitchDesc">
        <source>Windows Filtering Platform rules block all traffic outside the tunnel (administrator rights required)</source>
        <translation>Windows 筛选平台规则会阻断隧道外的所有流量（需要管理员权限）</translation>
    </message>
    <message id="systemKillSwitchDescLinux">
        <source>nftables firewall rules block all traffic outside the tunnel (root rights required)</source>
        <translation>nftables 防火墙规则会阻断隧道外的所有流量（需要 root 权限）</translation>
    </message>
    <message id="vpnMode">
        <source>VPN Mode</source>
        <translation>VPN 模式</translation>
    </message>
    <message id="vpnModeDesc">
        <source>Route all system traffic through tunnel</source>
        <translation>让所有系统流量经由隧道传输</translation>
    </message>
    <message id="scanQr">
        <source>Scan QR Code</source>
        <translation>扫描二维码</translation>
    </message>
    <message id="scanQrHint">
        <source>Point camera at a Quorvi QR code</source>
        <translation>将摄像头对准 Quorvi 二维码</translation>
    </message>
    <message id="scanQrInvalid">
        <source>Not a valid Quorvi config QR code</source>
        <translation>不是有效的 Quorvi 配置二维码</translation>
    </message>
    <message id="scanQrSuccess">
        <source>Server imported from QR code</source>
        <translation>已从二维码导入服务器</translation>
    </message>
    <message id="scanQrNoCamera">
        <source>No camera found</source>
        <translation>未找到摄像头</translation>
    </message>
    <message id="scanQrNoCameraBody">
        <source>Open an image file with a QR code, or copy a picture of one and paste it here.</source>
        <translation>打开包含二维码的图片文件，或复制二维码图片后粘贴到这里。</translation>
    </message>
    <message id="scanQrOpenImage">
        <source>Open image</source>
        <translation>打开图片</translation>
    </message>
    <message id="scanQrPasteImage">
        <source>Paste image</source>
        <translation>粘贴图片</translation>
    </message>
    <message id="scanQrNoCodeInImage">
        <source>No Quorvi QR code found in this image</source>
        <translation>此图片中没有 Quorvi 二维码</translation>
    </message>
    <message id="scanQrNoFileDialog">
        <source>Images cannot be opened here: a part of Qt (Qt.labs.folderlistmodel) is not installed</source>
        <translation>无法打开图片：未安装 Qt 组件（Qt.labs.folderlistmodel）</translation>
    </message>
    <message id="scanQrNoImage">
        <source>There is no image on the clipboard</source>
        <translation>剪贴板中没有图片</translation>
    </message>
    <message id="scanQrImageUnreadable">
        <source>Couldn&apos;t open this image</source>
        <translation>无法打开此图片</translation>
    </message>
    <message id="scanQrImageFiles">
        <source>Images</source>
        <translation>图片</translation>
    </message>
    <message id="scanQrTorch">
        <source>Flashlight</source>
        <translation>手电筒</translation>
    </message>
    <message id="scanQrSwitchCamera">
        <source>Switch camera</source>
        <translation>切换摄像头</translation>
    </message>
    <message id="helpWhenToEnable">
        <source>When to enable</source>
        <translation>何时开启</translation>
    </message>
    <message id="helpAppLockBody">
        <source>App lock asks for your PIN (or biometric unlock, if you turn it on) before Quorvi opens. It stops anyone else using this computer from changing your settings, seeing your account or approving sign-ins.</source>
        <translation>应用锁会在 Quorvi 打开前要求输入 PIN（如已开启，也可使用生物识别解锁）。这样，使用这台电脑的其他人就无法更改你的设置、查看你的账户或批准登录。</translation>
    </message>
    <message id="helpAppLockWhen">
        <source>Turn it on if other people use this computer or could reach it while you&apos;re away.</source>
        <translation>如果有其他人使用这台电脑，或你离开时别人可能碰到它，请开启。</translation>
    </message>
    <message id="helpAutoConnectBody">
        <source>Quorvi connects to your last-used server as soon as it starts, and reconnects by itself when the network comes back after a drop.</source>
        <translation>Quorvi 启动后会立即连接到你上次使用的服务器，并在网络断开恢复后自动重新连接。</translation>
    </message>
    <message id="helpAutoConnectWhen">
        <source>Turn it on if you want to stay protected without clicking Connect every time.</source>
        <translation>如果你希望无需每次点击“连接”就始终受到保护，请开启。</translation>
    </message>
    <message id="helpAutostartBody">
        <source>Quorvi starts in the background when you sign in to your computer, so the tunnel can come up without you opening the app.</source>
        <translation>登录电脑后，Quorvi 会在后台启动，无需打开应用即可建立隧道。</translation>
    </message>
    <message id="helpAutostartWhen">
        <source>Turn it on together with auto-connect if you want the VPN running from the moment your computer starts.</source>
        <translation>如果你希望电脑一开机 VPN 就运行，请与自动连接一起开启。</translation>
    </message>
    <message id="helpDisableIpv6Body">
        <source>The tunnel carries IPv4 traffic only. While this is on, IPv6 is switched off so that no connection can go around the tunnel over IPv6 and reveal your real address.</source>
        <translation>隧道只承载 IPv4 流量。开启后将关闭 IPv6，任何连接都无法经由 IPv6 绕过隧道而暴露你的真实地址。</translation>
    </message>
    <message id="helpDisableIpv6When">
        <source>Keep it on unless an app or your local network needs IPv6 to work.</source>
        <translation>除非某个应用或你的本地网络需要 IPv6 才能工作，否则请保持开启。</translation>
    </message>
    <message id="helpDnsBody">
        <source>DNS turns website names into IP addresses. Quorvi sends these lookups through the tunnel to the server you pick here, so your internet provider doesn&apos;t see them.</source>
        <translation>DNS 将网站名称转换为 IP 地址。Quorvi 会通过隧道把这些查询发送到你在此选择的服务器，因此你的网络运营商看不到它们。</translation>
    </message>
    <message id="helpDnsWhen">
        <source>Change it if you want a provider that blocks ads or malware, or if some sites don&apos;t open with the current one.</source>
        <translation>如果你想使用可拦截广告或恶意软件的服务商，或者当前服务商下某些网站打不开，请更改。</translation>
    </message>
    <message id="helpKillSwitchBody">
        <source>If the tunnel drops unexpectedly, the kill switch blocks your apps&apos; internet traffic until the tunnel is back, so nothing is sent outside the VPN.</source>
        <translation>如果隧道意外断开，断网保护会阻止应用的互联网流量，直到隧道恢复，因此不会有任何数据在 VPN 之外发送。</translation>
    </message>
    <message id="helpKillSwitchWhen">
        <source>Turn it on when you use public Wi-Fi or whenever an unprotected connection would be a problem.</source>
        <translation>在使用公共 Wi-Fi 时，或在未受保护的连接会带来问题的任何时候，请开启。</translation>
    </message>
    <message id="helpSystemKillSwitchBody">
        <source>A stricter kill switch enforced by the system firewall. It blocks all traffic that doesn&apos;t go through the tunnel, including apps that ignore proxy and VPN settings. Administrator rights are required.</source>
        <translation>由系统防火墙执行的更严格的断网保护。它会阻止所有不经过隧道的流量，包括忽略代理和 VPN 设置的应用。需要管理员权限。</translation>
    </message>
    <message id="helpSystemKillSwitchWhen">
        <source>Turn it on in restrictive networks or regions where any leak outside the tunnel matters.</source>
        <translation>在受限网络或地区，只要任何隧道外的泄漏都很重要，请开启。</translation>
    </message>
    <message id="helpTlsFingerprintBody">
        <source>Chooses which browser the tunnel&apos;s encrypted connection looks like. Auto takes a fingerprint from the server pool; a fixed one can help when a network blocks certain fingerprints.</source>
        <translation>选择隧道的加密连接看起来像哪种浏览器。“自动”会从服务器池中选取指纹；当网络拦截某些指纹时，固定指纹可能有帮助。</translation>
    </message>
    <message id="helpTlsFingerprintWhen">
        <source>Change it only if connections keep failing on a particular network, or if support asks you to.</source>
        <translation>仅当在某个网络上连接一直失败，或客服要求时才更改。</translation>
    </message>
    <message id="helpVpnModeBody">
        <source>Sends the traffic of every app on your computer through the tunnel. When it&apos;s off, Quorvi runs a local proxy and only apps set up to use it go through the tunnel.</source>
        <translation>让电脑上所有应用的流量都经过隧道。关闭时，Quorvi 运行本地代理，只有设置为使用该代理的应用才会经过隧道。</translation>
    </message>
    <message id="helpVpnModeWhen">
        <source>Keep it on for full protection; turn it off only if you want to route selected apps through the proxy.</source>
        <translation>为获得全面保护请保持开启；仅当你只想让选定的应用经由代理时才关闭。</translation>
    </message>
    <message id="signIn">
        <source>Sign in</source>
        <translation>登录</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>退出登录</translation>
    </message>
    <message id="signOutConfirmBody">
        <source>You&apos;ll need to sign in again to use the tunnel.</source>
        <translation>你需要重新登录才能使用隧道。</translation>
    </message>
    <message id="signOutConfirmTitle">
        <source>Sign out?</source>
        <translation>要退出登录吗？</translation>
    </message>
    <message id="signUpDividerOr">
        <source>or</source>
        <translation>或</translation>
    </message>
    <message id="signUpEmailButton">
        <source>Create account</source>
        <translation>创建账户</translation>
    </message>
    <message id="tabAccount">
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message id="tabServers">
        <source>Servers</source>
        <translation>服务器</translation>
    </message>
    <message id="tabSettings">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="tabSignIn">
        <source>Sign in</source>
        <translation>登录</translation>
    </message>
    <message id="tabSignUp">
        <source>Sign up</source>
        <translation>注册</translation>
    </message>
    <message id="showPassword">
        <source>Show password</source>
        <translation>显示密码</translation>
    </message>
    <message id="hidePassword">
        <source>Hide password</source>
        <translation>隐藏密码</translation>
    </message>
    <message id="passwordTooWeak">
        <source>Password must be at least 8 characters</source>
        <translation>密码至少需要 8 个字符</translation>
    </message>
    <message id="emailAlreadyRegistered">
        <source>This email is already registered</source>
        <translation>该邮箱已被注册</translation>
    </message>
    <message id="errInvalidCredentials">
        <source>Wrong email or password.</source>
        <translation>邮箱或密码错误。</translation>
    </message>
    <message id="errLoginFailedGeneric">
        <source>Login failed: %1</source>
        <extracomment>%1: the reason (a failure code such as device_limit_reached)</extracomment>
        <translation>登录失败：%1</translation>
    </message>
    <message id="errNetworkError">
        <source>Can&apos;t reach the server. Check your connection.</source>
        <translation>无法连接到服务器。请检查网络连接。</translation>
    </message>
    <message id="errServerError">
        <source>Server error. Please try again in a moment.</source>
        <translation>服务器错误，请稍后重试。</translation>
    </message>
    <message id="errServerIdentity">
        <source>The server&apos;s identity could not be verified.</source>
        <translation>无法验证服务器的身份。</translation>
    </message>
    <message id="errServerUnreachable">
        <source>Server not reachable — check your connection.</source>
        <translation>服务器无法访问——请检查网络连接。</translation>
    </message>
    <message id="errSessionExpired">
        <source>Session expired. Sign in again.</source>
        <translation>会话已过期，请重新登录。</translation>
    </message>
    <message id="errUnexpectedError">
        <source>Something went wrong. Please try again.</source>
        <translation>出了点问题，请重试。</translation>
    </message>
    <message id="passphraseBothCopied">
        <source>Account number and passphrase copied</source>
        <translation>账户号码和密码短语已复制</translation>
    </message>
    <message id="passphraseCopyBoth">
        <source>Copy both</source>
        <translation>全部复制</translation>
    </message>
    <message id="passphraseDownload">
        <source>Save as file</source>
        <translation>保存为文件</translation>
    </message>
    <message id="passphraseFileBody">
        <source>Quorvi — anonymous account

Account number: %1
Passphrase: %2

Keep this file safe. There is no recovery if you lose either value. Sign in via &apos;Sign in by passphrase&apos; on the login screen.</source>
        <extracomment>Contents of the saved credentials file. %1: account number, %2: passphrase</extracomment>
        <translation>Quorvi — 匿名账户

账户号码：%1
密码短语：%2

请妥善保管此文件。两项信息中任何一项丢失都无法找回。请在登录界面选择“Passphrase”登录。</translation>
    </message>
    <message id="passphraseFileSaveFailed">
        <source>Could not save file: %1</source>
        <extracomment>%1: the error text</extracomment>
        <translation>无法保存文件：%1</translation>
    </message>
    <message id="passphraseFileSaved">
        <source>Saved to %1</source>
        <extracomment>%1: full path of the saved file</extracomment>
        <translation>已保存到 %1</translation>
    </message>
    <message id="syncFailed">
        <source>Sync failed</source>
        <translation>同步失败</translation>
    </message>
    <message id="syncNow">
        <source>Sync now</source>
        <translation>立即同步</translation>
    </message>
    <message id="syncedJustNow">
        <source>Synced just now</source>
        <translation>刚刚已同步</translation>
    </message>
    <message id="syncing">
        <source>Syncing…</source>
        <translation>正在同步…</translation>
    </message>
    <message id="qrApproveLoginBody">
        <source>A device wants to sign in to your account. Approve only if you started this — anyone else&apos;s QR could grant them access.</source>
        <translation>有设备请求登录你的账户。仅当登录由你本人发起时才批准——扫描他人的二维码可能会让对方获得访问权限。</translation>
    </message>
    <message id="qrApproveLoginConfirm">
        <source>Approve</source>
        <translation>批准</translation>
    </message>
    <message id="qrApproveLoginTitle">
        <source>Approve sign-in?</source>
        <translation>批准登录？</translation>
    </message>
    <message id="qrApproveNeedLogin">
        <source>Sign in on this device first to approve a QR sign-in</source>
        <translation>请先在此设备上登录，然后才能批准扫码登录</translation>
    </message>
    <message id="qrApproveNonceHint">
        <source>If you didn&apos;t ask another device to sign in just now, cancel.</source>
        <translation>如果你刚才没有在其他设备上发起登录，请取消。</translation>
    </message>
    <message id="qrApproveSuccess">
        <source>Sign-in approved</source>
        <translation>登录已批准</translation>
    </message>
    <message id="qrLoginCountdown">
        <source>Expires in %1s</source>
        <extracomment>%1: remaining whole seconds</extracomment>
        <translation>%1 秒后过期</translation>
    </message>
    <message id="qrLoginErrorBody">
        <source>Check your internet connection and try again.</source>
        <translation>请检查网络连接后重试。</translation>
    </message>
    <message id="qrLoginErrorTitle">
        <source>Couldn&apos;t start QR sign-in</source>
        <translation>无法开始扫码登录</translation>
    </message>
    <message id="qrLoginExpiredBody">
        <source>The code timed out. Generate a fresh one and scan it from your other device.</source>
        <translation>二维码已超时。请生成新的二维码，并用你的另一台设备扫描。</translation>
    </message>
    <message id="qrLoginExpiredTitle">
        <source>QR code expired</source>
        <translation>二维码已过期</translation>
    </message>
    <message id="qrLoginExplain">
        <source>On a phone where you&apos;re already signed in, scan this code to sign this device in.</source>
        <translation>在已登录的手机上扫描此二维码，即可登录此设备。</translation>
    </message>
    <message id="qrLoginRefresh">
        <source>New QR code</source>
        <translation>生成新二维码</translation>
    </message>
    <message id="qrLoginRejectedBody">
        <source>This QR code was issued to a different device. Generate a new one here and try again.</source>
        <translation>此二维码是为其他设备生成的。请在此处生成新的二维码后重试。</translation>
    </message>
    <message id="qrLoginRejectedTitle">
        <source>Sign-in rejected</source>
        <translation>登录被拒绝</translation>
    </message>
    <message id="qrLoginTitle">
        <source>Sign in via QR</source>
        <translation>扫码登录</translation>
    </message>
    <message id="qrLoginUnsupportedBack">
        <source>Back to sign-in</source>
        <translation>返回登录</translation>
    </message>
    <message id="qrLoginUnsupportedBody">
        <source>This server doesn&apos;t have QR sign-in enabled. Use email and password instead.</source>
        <translation>此服务器未启用扫码登录，请改用邮箱和密码登录。</translation>
    </message>
    <message id="qrLoginUnsupportedTitle">
        <source>QR sign-in not available</source>
        <translation>扫码登录不可用</translation>
    </message>
    <message id="qrLoginWaitingHint">
        <source>Waiting for approval…</source>
        <translation>正在等待批准…</translation>
    </message>
    <message id="biometricConnectDesc">
        <source>Require fingerprint or face before starting the tunnel.</source>
        <translation>启动隧道前需要验证指纹或面容。</translation>
    </message>
    <message id="biometricConnectReason">
        <source>Authenticate to connect Quorvi VPN</source>
        <translation>验证身份以连接 Quorvi VPN</translation>
    </message>
    <message id="biometricConnectTitle">
        <source>Biometric on connect</source>
        <translation>连接时验证生物识别</translation>
    </message>
    <message id="biometricRequiredCanceled">
        <source>Biometric authentication was cancelled. Tap Retry to try again.</source>
        <translation>生物识别验证已取消。点按“重试”可再试一次。</translation>
    </message>
    <message id="linkImportAdd">
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message id="linkImportAdded">
        <source>Server added to your list</source>
        <translation>服务器已添加到您的列表</translation>
    </message>
    <message id="linkImportAlreadyListed">
        <source>This server is already in your list.</source>
        <translation>此服务器已在您的列表中。</translation>
    </message>
    <message id="linkImportBody">
        <source>A link asks to add this server to your list. Add it only if you trust where the link came from.</source>
        <translation>一个链接请求将此服务器添加到您的列表。仅在您信任该链接来源时才添加。</translation>
    </message>
    <message id="linkImportDns">
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message id="linkImportDropped">
        <source>Too many server links at once: the extra ones were ignored.</source>
        <translation>同时收到的服务器链接过多，多余的已被忽略。</translation>
    </message>
    <message id="linkImportHost">
        <source>Host</source>
        <translation>主机</translation>
    </message>
    <message id="linkImportPort">
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message id="linkImportSni">
        <source>TLS name (SNI)</source>
        <translation>TLS 名称 (SNI)</translation>
    </message>
    <message id="linkImportTitle">
        <source>Add this server?</source>
        <translation>添加此服务器？</translation>
    </message>
    <message id="linkImportTransport">
        <source>Transport</source>
        <translation>传输方式</translation>
    </message>
    <message id="linkImportWaiting" numerus="yes">
        <source>%n more server link(s) waiting</source>
        <extracomment>%n: links that wait behind the one shown</extracomment>
        <translation>
            <numerusform>还有 %n 个服务器链接在等待</numerusform>
        </translation>
    </message>
    <message id="localAuthContinue">
        <source>Continue anyway</source>
        <translation>仍然继续</translation>
    </message>
    <message id="localAuthNoLockBody">
        <source>Anyone with this device could approve sign-ins. Set up a PIN in Settings → Security to require local auth before approving.</source>
        <translation>任何能使用此设备的人都可以批准登录。请在“设置 → 安全”中设置 PIN 码，以便在批准前进行本地验证。</translation>
    </message>
    <message id="localAuthNoLockTitle">
        <source>App lock isn&apos;t enabled</source>
        <translation>未启用应用锁</translation>
    </message>
    <message id="lockAppLock">
        <source>App lock</source>
        <translation>应用锁</translation>
    </message>
    <message id="lockAppLockDesc">
        <source>Require a PIN to open the app</source>
        <translation>打开应用时需要输入 PIN 码</translation>
    </message>
    <message id="lockAppLockOn">
        <source>On</source>
        <translation>已开启</translation>
    </message>
    <message id="lockBiometric">
        <source>Biometric unlock</source>
        <translation>生物识别解锁</translation>
    </message>
    <message id="lockBiometricDesc">
        <source>Use Touch ID / Face ID instead of typing the PIN</source>
        <translation>使用 Touch ID / Face ID 代替输入 PIN 码</translation>
    </message>
    <message id="lockBiometricUnavailable">
        <source>Not available on this device</source>
        <translation>此设备不支持</translation>
    </message>
    <message id="lockChangePin">
        <source>Change PIN</source>
        <translation>更改 PIN 码</translation>
    </message>
    <message id="lockChangePinDesc">
        <source>Set a new 4–6 digit PIN</source>
        <translation>设置新的 4–6 位 PIN 码</translation>
    </message>
    <message id="lockDisableBody">
        <source>Anyone with access to your device will be able to open the app.</source>
        <translation>任何能使用你设备的人都将可以打开此应用。</translation>
    </message>
    <message id="lockDisableConfirm">
        <source>Disable</source>
        <translation>停用</translation>
    </message>
    <message id="lockDisableTitle">
        <source>Disable app lock?</source>
        <translation>要停用应用锁吗？</translation>
    </message>
    <message id="lockEnterPin">
        <source>Enter PIN</source>
        <translation>输入 PIN 码</translation>
    </message>
    <message id="lockForgotPin">
        <source>Forgot PIN?</source>
        <translation>忘记 PIN 码？</translation>
    </message>
    <message id="lockForgotPinBody">
        <source>This will sign you out and remove the PIN. You&apos;ll have to log back in to use the tunnel.</source>
        <translation>这将退出登录并移除 PIN 码。你需要重新登录才能使用隧道。</translation>
    </message>
    <message id="lockForgotPinConfirm">
        <source>Sign out and reset</source>
        <translation>退出并重置</translation>
    </message>
    <message id="lockForgotPinFailed">
        <source>The PIN could not be removed. Nothing was changed; press “Forgot PIN?” to try again.</source>
        <translation>无法删除 PIN 码。未做任何更改；请点击“忘记 PIN 码？”重试。</translation>
    </message>
    <message id="lockForgotPinTitle">
        <source>Reset app lock?</source>
        <translation>要重置应用锁吗？</translation>
    </message>
    <message id="lockNoRecoveryWarning">
        <source>If you forget the PIN you&apos;ll need to sign out and back in — there&apos;s no remote recovery.</source>
        <translation>如果忘记 PIN 码，你需要退出后重新登录——无法远程找回。</translation>
    </message>
    <message id="lockNow">
        <source>Lock now</source>
        <translation>立即锁定</translation>
    </message>
    <message id="lockNowDesc">
        <source>Require PIN to reopen</source>
        <translation>重新打开时需要输入 PIN 码</translation>
    </message>
    <message id="lockPinChanged">
        <source>PIN updated</source>
        <translation>PIN 码已更新</translation>
    </message>
    <message id="lockPinConfirmHint">
        <source>Type your PIN again to confirm.</source>
        <translation>请再次输入 PIN 码以确认。</translation>
    </message>
    <message id="lockPinConfirmMismatch">
        <source>PINs don&apos;t match. Try again.</source>
        <translation>两次输入的 PIN 码不一致，请重试。</translation>
    </message>
    <message id="lockPinConfirmTitle">
        <source>Confirm PIN</source>
        <translation>确认 PIN 码</translation>
    </message>
    <message id="lockPinFormatError">
        <source>PIN must be 4–6 digits.</source>
        <translation>PIN 码必须为 4–6 位数字。</translation>
    </message>
    <message id="lockPinSetHint">
        <source>4 to 6 digits.</source>
        <translation>4 到 6 位数字。</translation>
    </message>
    <message id="lockPinSetNext">
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message id="lockPinSetSuccess">
        <source>App lock enabled</source>
        <translation>应用锁已启用</translation>
    </message>
    <message id="lockPinSetTitle">
        <source>Set a PIN</source>
        <translation>设置 PIN 码</translation>
    </message>
    <message id="lockPolicy">
        <source>Lock when</source>
        <translation>锁定时机</translation>
    </message>
    <message id="lockPolicy15m">
        <source>After 15 minutes</source>
        <translation>15 分钟后</translation>
    </message>
    <message id="lockPolicy1m">
        <source>After 1 minute</source>
        <translation>1 分钟后</translation>
    </message>
    <message id="lockPolicy5m">
        <source>After 5 minutes</source>
        <translation>5 分钟后</translation>
    </message>
    <message id="lockPolicyImmediate">
        <source>Immediately on background</source>
        <translation>切换到后台后立即锁定</translation>
    </message>
    <message id="lockPolicyStartup">
        <source>Only on app launch</source>
        <translation>仅在应用启动时</translation>
    </message>
    <message id="lockUnlockReason">
        <source>Unlock Quorvi</source>
        <translation>解锁 Quorvi</translation>
    </message>
    <message id="lockWrongPin">
        <source>Wrong PIN</source>
        <translation>PIN 码错误</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>主题</translation>
    </message>
    <message id="themeAuto">
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message id="logs">
        <source>Logs</source>
        <translation>日志</translation>
    </message>
    <message id="logsClearSuccess">
        <source>Logs cleared</source>
        <translation>日志已清除</translation>
    </message>
    <message id="logsCopySuccess">
        <source>Logs copied to clipboard</source>
        <translation>日志已复制到剪贴板</translation>
    </message>
    <message id="logsDesc">
        <source>View tunnel log file</source>
        <translation>查看隧道日志文件</translation>
    </message>
    <message id="manageSubscription">
        <source>Manage subscription</source>
        <translation>管理订阅</translation>
    </message>
    <message id="manageSubscriptionDesc">
        <source>Renew, change plan or view billing on the web</source>
        <translation>在网页上续订、更改套餐或查看账单</translation>
    </message>
    <message id="myDevices">
        <source>My devices</source>
        <translation>我的设备</translation>
    </message>
    <message id="myDevicesDesc">
        <source>Devices that have connected through the tunnel</source>
        <translation>曾通过隧道连接的设备</translation>
    </message>
    <message id="mySessions">
        <source>Active sessions</source>
        <translation>活跃会话</translation>
    </message>
    <message id="mySessionsDesc">
        <source>See and end sign-ins to your account</source>
        <translation>查看并结束你账户的登录会话</translation>
    </message>
    <message id="myTickets">
        <source>My tickets</source>
        <translation>我的工单</translation>
    </message>
    <message id="myTicketsDesc">
        <source>View your support requests and replies</source>
        <translation>查看你的支持请求和回复</translation>
    </message>
    <message id="deviceCountLabel" numerus="yes">
        <source>%n device(s)</source>
        <extracomment>%n: number of devices</extracomment>
        <translation>
            <numerusform>%n 台设备</numerusform>
        </translation>
    </message>
    <message id="deviceLoadFailed">
        <source>Couldn’t load your devices. Pull down to try again.</source>
        <translation>无法加载你的设备。下拉即可重试。</translation>
    </message>
    <message id="deviceNone">
        <source>No devices yet — start the tunnel to register this one here.</source>
        <translation>暂无设备——启动隧道即可在此注册本设备。</translation>
    </message>
    <message id="deviceRevokeBody">
        <source>The record for %1 will be removed; the next connection will re-register it.</source>
        <extracomment>%1: the device&apos;s name</extracomment>
        <translation>“%1”的记录将被删除；下次连接时会重新注册。</translation>
    </message>
    <message id="deviceRevokeConfirm">
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message id="deviceRevokeFailed">
        <source>Couldn&apos;t remove device</source>
        <translation>无法移除设备</translation>
    </message>
    <message id="deviceRevokeSuccess">
        <source>Device removed</source>
        <translation>设备已移除</translation>
    </message>
    <message id="deviceRevokeTitle">
        <source>Remove this device?</source>
        <translation>要移除此设备吗？</translation>
    </message>
    <message id="deviceUnknown">
        <source>Unnamed device</source>
        <translation>未命名设备</translation>
    </message>
    <message id="sessionAddByQr">
        <source>Add session by scanning QR</source>
        <translation>扫描二维码添加会话</translation>
    </message>
    <message id="sessionNone">
        <source>No active sessions yet — sign in on another device to see it here.</source>
        <translation>暂无活跃会话——在其他设备上登录后即可在此看到。</translation>
    </message>
    <message id="sessionRevokeBody">
        <source>%1 will be ended the next time it tries to refresh.</source>
        <extracomment>%1: the session&apos;s name</extracomment>
        <translation>“%1”将在下次尝试刷新时结束。</translation>
    </message>
    <message id="sessionRevokeConfirm">
        <source>End</source>
        <translation>结束</translation>
    </message>
    <message id="sessionRevokeFailed">
        <source>Couldn&apos;t end session</source>
        <translation>无法结束会话</translation>
    </message>
    <message id="sessionRevokeSuccess">
        <source>Session ended</source>
        <translation>会话已结束</translation>
    </message>
    <message id="sessionRevokeTitle">
        <source>End this session?</source>
        <translation>要结束此会话吗？</translation>
    </message>
    <message id="sessionUnknown">
        <source>Unknown session</source>
        <translation>未知会话</translation>
    </message>
    <message id="subscription">
        <source>Subscription</source>
        <translation>订阅</translation>
    </message>
    <message id="subscriptionAutoRenewOff">
        <source>Off</source>
        <translation>关闭</translation>
    </message>
    <message id="subscriptionAutoRenewOn">
        <source>On</source>
        <translation>开启</translation>
    </message>
    <message id="subscriptionCycle">
        <source>Billing cycle</source>
        <translation>计费周期</translation>
    </message>
    <message id="subscriptionEndsOn">
        <source>Ends on</source>
        <translation>到期日期</translation>
    </message>
    <message id="subscriptionExpiresAt">
        <source>Renews on</source>
        <translation>续订日期</translation>
    </message>
    <message id="subscriptionExpiringWarning" numerus="yes">
        <source>Your subscription ends in %n day(s). Renew on the website to avoid downtime.</source>
        <extracomment>%n: number of days left</extracomment>
        <translation>
            <numerusform>你的订阅将在 %n 天后到期。请在网站上续订，以免服务中断。</numerusform>
        </translation>
    </message>
    <message id="subscriptionFree">
        <source>Free plan</source>
        <translation>免费套餐</translation>
    </message>
    <message id="subscriptionFreeBody">
        <source>Upgrade to remove the data cap, unlock more locations and add devices.</source>
        <translation>升级即可取消流量上限、解锁更多位置并添加设备。</translation>
    </message>
    <message id="subscriptionHistory">
        <source>Payment history</source>
        <translation>付款记录</translation>
    </message>
    <message id="subscriptionHistoryEmpty">
        <source>No payments yet.</source>
        <translation>暂无付款记录。</translation>
    </message>
    <message id="subscriptionMonths" numerus="yes">
        <source>%n month(s)</source>
        <translation>
            <numerusform>%n 个月</numerusform>
        </translation>
    </message>
    <message id="subscriptionRenewal">
        <source>Auto-renew</source>
        <translation>自动续订</translation>
    </message>
    <message id="subscriptionStatusActive">
        <source>ACTIVE</source>
        <translation>有效</translation>
    </message>
    <message id="subscriptionStatusCancelled">
        <source>CANCELLED</source>
        <translation>已取消</translation>
    </message>
    <message id="subscriptionStatusExpired">
        <source>EXPIRED</source>
        <translation>已过期</translation>
    </message>
    <message id="subscriptionStatusPastDue">
        <source>PAST DUE</source>
        <translation>逾期未付</translation>
    </message>
    <message id="subscriptionStatusTrial">
        <source>TRIAL</source>
        <translation>试用</translation>
    </message>
    <message id="subscriptionUpgrade">
        <source>View plans on the website</source>
        <translation>在网站上查看套餐</translation>
    </message>
    <message id="promoAlreadyUsed">
        <source>You&apos;ve already redeemed this code.</source>
        <translation>你已兑换过此代码。</translation>
    </message>
    <message id="promoApply">
        <source>Apply</source>
        <translation>使用</translation>
    </message>
    <message id="promoCode">
        <source>Promo code</source>
        <translation>优惠码</translation>
    </message>
    <message id="promoCodeHint">
        <source>e.g. WELCOME30</source>
        <translation>例如 WELCOME30</translation>
    </message>
    <message id="promoEmpty">
        <source>Enter a promo code.</source>
        <translation>请输入优惠码。</translation>
    </message>
    <message id="promoErrorGeneric">
        <source>Couldn&apos;t apply code, try again.</source>
        <translation>无法使用此代码，请重试。</translation>
    </message>
    <message id="promoInvalid">
        <source>This code can&apos;t be applied directly — use it at checkout.</source>
        <translation>此代码无法直接使用——请在结账时使用。</translation>
    </message>
    <message id="promoNotFound">
        <source>Code not found.</source>
        <translation>未找到此代码。</translation>
    </message>
    <message id="promoSuccessDays" numerus="yes">
        <source>Promo applied — %n day(s) added.</source>
        <extracomment>%n: number of days added</extracomment>
        <translation>
            <numerusform>优惠码已生效——已增加 %n 天。</numerusform>
        </translation>
    </message>
    <message id="promoSuccessGeneric">
        <source>Promo applied.</source>
        <translation>优惠码已生效。</translation>
    </message>
    <message id="promoUnavailable">
        <source>This code is no longer available.</source>
        <translation>此代码已失效。</translation>
    </message>
    <message id="referralAnon">
        <source>Anonymous user</source>
        <translation>匿名用户</translation>
    </message>
    <message id="referralCopied">
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message id="referralCopyLink">
        <source>Copy link</source>
        <translation>复制链接</translation>
    </message>
    <message id="referralEmpty">
        <source>No invitees yet. Share your link to start earning.</source>
        <translation>还没有受邀者。分享你的链接，开始赚取奖励。</translation>
    </message>
    <message id="referralHowItWorks">
        <source>Friends who sign up via your link get a discount, and you earn subscription days when they stay.</source>
        <translation>通过你的链接注册的好友可享受折扣；他们继续使用时，你将获得订阅天数。</translation>
    </message>
    <message id="referralInvitedHeader">
        <source>Invited friends</source>
        <translation>已邀请的好友</translation>
    </message>
    <message id="referralLoadError">
        <source>Failed to load referral data</source>
        <translation>无法加载邀请数据</translation>
    </message>
    <message id="referralRetry">
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message id="referralRewardDays">
        <source>+%1 days</source>
        <extracomment>%1: number of days</extracomment>
        <translation>+%1 天</translation>
    </message>
    <message id="referralStatsGranted">
        <source>Granted</source>
        <translation>已发放</translation>
    </message>
    <message id="referralStatsInvited">
        <source>Invited</source>
        <translation>已邀请</translation>
    </message>
    <message id="referralStatsPending">
        <source>Pending</source>
        <translation>待发放</translation>
    </message>
    <message id="referralStatsTileSubtitle">
        <source>Invited friends and rewards</source>
        <translation>已邀请的好友和奖励</translation>
    </message>
    <message id="referralStatsTitle">
        <source>Invite stats</source>
        <translation>邀请统计</translation>
    </message>
    <message id="referralStatsTooltip">
        <source>My invite stats</source>
        <translation>我的邀请统计</translation>
    </message>
    <message id="referralTileSubtitle">
        <source>Share your link, earn subscription days</source>
        <translation>分享链接，赚取订阅天数</translation>
    </message>
    <message id="referralTitle">
        <source>Invite a friend</source>
        <translation>邀请好友</translation>
    </message>
    <message id="speedTest">
        <source>Speed test</source>
        <translation>测速</translation>
    </message>
    <message id="speedTestClearHistory">
        <source>Clear history</source>
        <translation>清除历史记录</translation>
    </message>
    <message id="speedTestDesc">
        <source>Measure throughput through the active tunnel</source>
        <translation>测量当前隧道的吞吐量</translation>
    </message>
    <message id="speedTestDone">
        <source>Done</source>
        <translation>已完成</translation>
    </message>
    <message id="speedTestDownload">
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message id="speedTestErrorLabel">
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message id="speedTestHistory">
        <source>History</source>
        <translation>历史记录</translation>
    </message>
    <message id="speedTestIdle">
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message id="speedTestJitter">
        <source>Jitter</source>
        <translation>抖动</translation>
    </message>
    <message id="speedTestLatency">
        <source>Latency</source>
        <translation>延迟</translation>
    </message>
    <message id="speedTestLeaderboard">
        <source>Leaderboard</source>
        <translation>排行榜</translation>
    </message>
    <message id="speedTestMs">
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message id="speedTestNoHistory">
        <source>No tests yet — run one above to see it here.</source>
        <translation>暂无测试记录——在上方运行一次测试，结果将显示在这里。</translation>
    </message>
    <message id="speedTestNoServer">
        <source>No server selected</source>
        <translation>未选择服务器</translation>
    </message>
    <message id="speedTestNotConnected">
        <source>Connect to a server to run a speed test</source>
        <translation>请先连接服务器再进行测速</translation>
    </message>
    <message id="speedTestPhaseDownload">
        <source>Measuring download…</source>
        <translation>正在测量下载速度…</translation>
    </message>
    <message id="speedTestPhaseLatency">
        <source>Measuring latency…</source>
        <translation>正在测量延迟…</translation>
    </message>
    <message id="speedTestPhaseUpload">
        <source>Measuring upload…</source>
        <translation>正在测量上传速度…</translation>
    </message>
    <message id="speedTestRun">
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message id="speedTestRunAll">
        <source>All servers</source>
        <translation>所有服务器</translation>
    </message>
    <message id="speedTestStart">
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message id="speedTestStop">
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message id="speedTestUnit">
        <source>Mbps</source>
        <translation>Mbps</translation>
    </message>
    <message id="speedTestUpload">
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message id="statsByNodeTitle">
        <source>By server</source>
        <translation>按服务器</translation>
    </message>
    <message id="statsNoData">
        <source>No data yet — connect to a server and check back later.</source>
        <translation>暂无数据——请连接服务器，稍后再来查看。</translation>
    </message>
    <message id="statsPeriod1d">
        <source>1d</source>
        <translation>1 天</translation>
    </message>
    <message id="statsPeriod30d">
        <source>30d</source>
        <translation>30 天</translation>
    </message>
    <message id="statsPeriod7d">
        <source>7d</source>
        <translation>7 天</translation>
    </message>
    <message id="statsPeriod90d">
        <source>90d</source>
        <translation>90 天</translation>
    </message>
    <message id="statsRemaining">
        <source>%1 remaining</source>
        <extracomment>%1: formatted amount, e.g. 12.4 GB</extracomment>
        <translation>剩余 %1</translation>
    </message>
    <message id="statsSparklineTitle">
        <source>Daily traffic</source>
        <translation>每日流量</translation>
    </message>
    <message id="statsTileDesc">
        <source>Traffic over time and per server</source>
        <translation>按时间和服务器查看流量</translation>
    </message>
    <message id="statsTitle">
        <source>Usage</source>
        <translation>用量</translation>
    </message>
    <message id="statsUnlimited">
        <source>UNLIMITED</source>
        <translation>不限量</translation>
    </message>
    <message id="statsUsageTitle">
        <source>Plan usage</source>
        <translation>套餐用量</translation>
    </message>
    <message id="statsUsedInPeriod">
        <source>in the last %1</source>
        <extracomment>%1: the period label (statsPeriod1d etc.)</extracomment>
        <translation>最近 %1</translation>
    </message>
    <message id="statsUsedOf">
        <source>of %1</source>
        <extracomment>%1: formatted quota, e.g. 50 GB</extracomment>
        <translation>共 %1</translation>
    </message>
    <message id="supportAnonymous">
        <source>Submit anonymously</source>
        <translation>匿名提交</translation>
    </message>
    <message id="supportAnonymousDesc">
        <source>Your account ID is not attached to this ticket. Note: support won&apos;t be able to reply to an anonymous ticket</source>
        <translation>此工单不会附带你的账户 ID。注意：支持团队无法回复匿名工单</translation>
    </message>
    <message id="supportAttachLogs">
        <source>Attach recent logs</source>
        <translation>附加最近的日志</translation>
    </message>
    <message id="supportAttachLogsDescDesktop">
        <source>Last ~500 lines from quorvi.log are appended to the ticket. These are app diagnostics only — not your browsing or network traffic — and are safe to share</source>
        <translation>工单将附带 quorvi.log 中最近约 500 行内容。这些只是应用诊断信息，不包含你的浏览记录或网络流量，可以放心分享</translation>
    </message>
    <message id="supportDesc">
        <source>Get help, send logs to the support team</source>
        <translation>获取帮助，向支持团队发送日志</translation>
    </message>
    <message id="supportDescriptionHint">
        <source>What were you doing? What did you expect to happen?</source>
        <translation>你当时在做什么？你期望发生什么？</translation>
    </message>
    <message id="supportDescriptionLabel">
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message id="supportDescriptionTooShort">
        <source>Please describe the issue in at least a few words</source>
        <translation>请用至少几个词描述问题</translation>
    </message>
    <message id="supportFailure">
        <source>Couldn&apos;t submit the ticket. Please try again later.</source>
        <translation>无法提交工单，请稍后重试。</translation>
    </message>
    <message id="supportFormDesc">
        <source>Describe what went wrong. The team replies on the email tied to your account.</source>
        <translation>请描述遇到的问题。团队会回复到与你账户绑定的邮箱。</translation>
    </message>
    <message id="supportFormTitle">
        <source>Contact support</source>
        <translation>联系支持团队</translation>
    </message>
    <message id="supportSubmit">
        <source>Submit</source>
        <translation>提交</translation>
    </message>
    <message id="supportSubmitting">
        <source>Submitting…</source>
        <translation>正在提交…</translation>
    </message>
    <message id="supportSuccessBody">
        <source>Your ticket has been created. Replies arrive in your account email.</source>
        <translation>你的工单已创建。回复将发送到你的账户邮箱。</translation>
    </message>
    <message id="supportSuccessBodyWithNumber">
        <source>Ticket #%1 created. Replies arrive in your account email.</source>
        <extracomment>%1: ticket number</extracomment>
        <translation>工单 #%1 已创建。回复将发送到你的账户邮箱。</translation>
    </message>
    <message id="supportSuccessTitle">
        <source>Ticket received</source>
        <translation>已收到工单</translation>
    </message>
    <message id="supportTypeBilling">
        <source>Billing / subscription</source>
        <translation>账单 / 订阅</translation>
    </message>
    <message id="supportTypeConnection">
        <source>Connection issue</source>
        <translation>连接问题</translation>
    </message>
    <message id="supportTypeLabel">
        <source>Problem type</source>
        <translation>问题类型</translation>
    </message>
    <message id="supportTypeOther">
        <source>Something else</source>
        <translation>其他问题</translation>
    </message>
    <message id="ticketAuthorSupport">
        <source>Support</source>
        <translation>支持团队</translation>
    </message>
    <message id="ticketAuthorSystem">
        <source>System</source>
        <translation>系统</translation>
    </message>
    <message id="ticketAuthorYou">
        <source>You</source>
        <translation>你</translation>
    </message>
    <message id="ticketClosedNotice">
        <source>This ticket is closed. Open a new one to continue.</source>
        <translation>此工单已关闭。如需继续，请新建工单。</translation>
    </message>
    <message id="ticketReplyHint">
        <source>Write a reply…</source>
        <translation>输入回复…</translation>
    </message>
    <message id="ticketSend">
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message id="ticketSendFailed">
        <source>Couldn&apos;t send your reply. Please try again.</source>
        <translation>无法发送回复，请重试。</translation>
    </message>
    <message id="ticketStatusClosed">
        <source>Closed</source>
        <translation>已关闭</translation>
    </message>
    <message id="ticketStatusOpen">
        <source>Open</source>
        <translation>待处理</translation>
    </message>
    <message id="ticketStatusPending">
        <source>In progress</source>
        <translation>处理中</translation>
    </message>
    <message id="ticketStatusResolved">
        <source>Resolved</source>
        <translation>已解决</translation>
    </message>
    <message id="ticketsEmpty">
        <source>You haven&apos;t opened any tickets yet</source>
        <translation>你还没有提交过工单</translation>
    </message>
    <message id="ticketsListError">
        <source>Couldn&apos;t load your tickets. Pull to retry.</source>
        <translation>无法加载工单。下拉即可重试。</translation>
    </message>
    <message id="updateAvailableTitle">
        <source>Version %1 available</source>
        <extracomment>%1: &apos;v&apos; followed by the version, e.g. v1.4.0</extracomment>
        <translation>新版本 %1 可用</translation>
    </message>
    <message id="updateBannerSubtitle">
        <source>Tap to download the update</source>
        <translation>点按即可下载更新</translation>
    </message>
    <message id="updateCheckFailed">
        <source>Couldn&apos;t check for updates</source>
        <translation>无法检查更新</translation>
    </message>
    <message id="updateCheckTitle">
        <source>Check for updates</source>
        <translation>检查更新</translation>
    </message>
    <message id="updateLater">
        <source>Later</source>
        <translation>稍后</translation>
    </message>
    <message id="updateUpToDate">
        <source>You&apos;re on the latest version</source>
        <translation>已是最新版本</translation>
    </message>
    <message id="wizardAutoConnectBody">
        <source>If on, Quorvi reconnects to your last-used server as soon as you launch the app.</source>
        <translation>开启后，每次启动应用时 Quorvi 都会立即重新连接到你上次使用的服务器。</translation>
    </message>
    <message id="wizardAutoConnectNo">
        <source>No — I&apos;ll click Connect myself</source>
        <translation>否——我自己点击“连接”</translation>
    </message>
    <message id="wizardAutoConnectTitle">
        <source>Connect automatically when Quorvi opens?</source>
        <translation>打开 Quorvi 时自动连接？</translation>
    </message>
    <message id="wizardAutoConnectYes">
        <source>Yes — connect on launch</source>
        <translation>是——启动时连接</translation>
    </message>
    <message id="wizardAutostartBody">
        <source>Quorvi will run in the background and reconnect to your last server without you having to open it.</source>
        <translation>Quorvi 将在后台运行，无需你打开它即可重新连接到上次的服务器。</translation>
    </message>
    <message id="wizardAutostartNo">
        <source>No — I&apos;ll launch it manually</source>
        <translation>否——我会手动启动</translation>
    </message>
    <message id="wizardAutostartTitle">
        <source>Launch Quorvi when your computer starts?</source>
        <translation>电脑开机时启动 Quorvi？</translation>
    </message>
    <message id="wizardAutostartYes">
        <source>Yes — launch at startup</source>
        <translation>是——开机时启动</translation>
    </message>
    <message id="wizardBack">
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message id="wizardDnsAdguard">
        <source>AdGuard — blocks ads and trackers</source>
        <translation>AdGuard——拦截广告和跟踪器</translation>
    </message>
    <message id="wizardDnsBody">
        <source>DNS turns names into IP addresses. Different providers have different privacy and blocking behaviour. You can change this any time.</source>
        <translation>DNS 将名称转换为 IP 地址。不同服务商的隐私保护和拦截方式各不相同。你可以随时更改。</translation>
    </message>
    <message id="wizardDnsCloudflare">
        <source>Cloudflare — fast, no logs</source>
        <translation>Cloudflare——快速，不记录日志</translation>
    </message>
    <message id="wizardDnsGoogle">
        <source>Google — maximum compatibility</source>
        <translation>Google——兼容性最佳</translation>
    </message>
    <message id="wizardDnsQuad9">
        <source>Quad9 — blocks malware and phishing</source>
        <translation>Quad9——拦截恶意软件和钓鱼网站</translation>
    </message>
    <message id="wizardDnsTitle">
        <source>Pick a DNS provider</source>
        <translation>选择 DNS 服务商</translation>
    </message>
    <message id="wizardDoneBody">
        <source>Your settings are saved. You can re-run this assistant any time from the main screen.</source>
        <translation>你的设置已保存。你可以随时从主屏幕重新运行此助手。</translation>
    </message>
    <message id="wizardDoneTitle">
        <source>All set</source>
        <translation>全部完成</translation>
    </message>
    <message id="wizardNext">
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message id="wizardRegionBody">
        <source>We&apos;ll pick the safest defaults for your environment. You can always change them later in Settings.</source>
        <translation>我们会为你的环境选择最安全的默认设置。之后你随时可以在“设置”中更改。</translation>
    </message>
    <message id="wizardRegionRestrictive">
        <source>Russia, Iran, China or another restrictive region</source>
        <translation>俄罗斯、伊朗、中国或其他受限地区</translation>
    </message>
    <message id="wizardRegionRestrictiveHint">
        <source>Enables System Kill Switch and disables IPv6 for extra leak protection.</source>
        <translation>开启系统级断网保护并关闭 IPv6，进一步防止泄漏。</translation>
    </message>
    <message id="wizardRegionStandard">
        <source>Anywhere else</source>
        <translation>其他地区</translation>
    </message>
    <message id="wizardRegionStandardHint">
        <source>Uses balanced defaults.</source>
        <translation>使用均衡的默认设置。</translation>
    </message>
    <message id="wizardRegionTitle">
        <source>Where will you use this VPN?</source>
        <translation>你将在哪里使用此 VPN？</translation>
    </message>
    <message id="wizardReviewBody">
        <source>Nothing is saved yet: “Apply settings” saves these choices.</source>
        <translation>尚未保存任何内容：“应用设置”会保存这些选择。</translation>
    </message>
    <message id="wizardReviewNothing">
        <source>Every question was skipped: applying changes nothing.</source>
        <translation>所有问题都已跳过：应用不会更改任何内容。</translation>
    </message>
    <message id="wizardReviewTitle">
        <source>Review and apply</source>
        <translation>检查并应用</translation>
    </message>
    <message id="wizardSkip">
        <source>Skip</source>
        <translation>跳过</translation>
    </message>
    <message id="wizardStep">
        <source>Step %1 of %2</source>
        <extracomment>%1: current step, %2: number of steps</extracomment>
        <translation>第 %1 步，共 %2 步</translation>
    </message>
    <message id="wizardWifiBody">
        <source>Public networks can intercept traffic. Kill Switch blocks app traffic the moment the tunnel drops so nothing leaks while it reconnects.</source>
        <translation>公共网络可能截获流量。隧道一旦断开，断网保护会立即阻止应用流量，重新连接期间不会泄漏任何数据。</translation>
    </message>
    <message id="wizardWifiNo">
        <source>No — leave it off</source>
        <translation>否——保持关闭</translation>
    </message>
    <message id="wizardWifiTitle">
        <source>Do you often connect from public WiFi?</source>
        <translation>你经常连接公共 WiFi 吗？</translation>
    </message>
    <message id="wizardWifiYes">
        <source>Yes — enable Kill Switch</source>
        <translation>是——开启断网保护</translation>
    </message>
    <message id="connectTrustExit">
        <source>Exit</source>
        <translation>出口</translation>
    </message>
    <message id="connectTrustCity">
        <source>City</source>
        <translation>城市</translation>
    </message>
    <message id="connectTrustProtocol">
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message id="connectTrustAdaptive">
        <source>adaptive</source>
        <translation>自适应</translation>
    </message>
    <message id="connectTrustPing">
        <source>Ping</source>
        <translation>延迟</translation>
    </message>
    <message id="connectTrustLogs">
        <source>Server logs</source>
        <translation>服务器日志</translation>
    </message>
    <message id="connectTrustLogsKept">
        <source>kept</source>
        <translation>会保留</translation>
    </message>
    <message id="connectTrustNoLogs">
        <source>no logs</source>
        <translation>不记录日志</translation>
    </message>
    <message id="connectChooseLocation">
        <source>Choose location</source>
        <translation>选择位置</translation>
    </message>
    <message id="connectAuto">
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message id="pingMs">
        <source>%1 ms</source>
        <translation>%1 毫秒</translation>
    </message>
    <message id="tabRoutes">
        <source>Routes</source>
        <translation>路由</translation>
    </message>
    <message id="loginOtherWays">
        <source>Other ways</source>
        <translation>其他方式</translation>
    </message>
    <message id="loginPassphrase">
        <source>Passphrase</source>
        <translation>密语</translation>
    </message>
    <message id="emailField">
        <source>Email</source>
        <translation>电子邮箱</translation>
    </message>
    <message id="passwordField">
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message id="loginMethodQr">
        <source>QR</source>
        <translation>二维码</translation>
    </message>
    <message id="fieldInvalid">
        <source>invalid</source>
        <translation>无效</translation>
    </message>
    <message id="fieldRequired">
        <source>required</source>
        <translation>必填</translation>
    </message>
    <message id="tunnelStateError">
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message id="tunnelErrorNoServer">
        <source>No server selected</source>
        <translation>未选择服务器</translation>
    </message>
    <message id="tunnelErrorTimeout">
        <source>The tunnel did not start within %1 s.</source>
        <translation>隧道未能在 %1 秒内启动。</translation>
    </message>
    <message id="tunnelErrorEngine">
        <source>Could not connect: %1</source>
        <translation>无法连接：%1</translation>
    </message>
    <message id="tunnelErrorUnexpected">
        <source>Something went wrong while connecting: %1</source>
        <translation>连接时出错：%1</translation>
    </message>
    <message id="tunnelErrorAutostart">
        <source>Could not change start with the system: %1</source>
        <translation>无法更改开机启动：%1</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message id="tunnelErrorDown">
        <source>The tunnel went down.</source>
        <translation>隧道已断开。</translation>
    </message>
    <message id="engineErrorNotResponding">
        <source>The VPN engine is not responding (no answer within %1 s).</source>
        <translation>VPN 引擎无响应（%1 秒内未应答）。</translation>
    </message>
    <message id="connectTrustPingFailed">
        <source>failed</source>
        <translation>失败</translation>
    </message>
    <message id="connectTrustPingNotTried">
        <source>not tried</source>
        <translation>未尝试</translation>
    </message>
    <message id="connectTrustPingTimedOut">
        <source>timed out</source>
        <translation>超时</translation>
    </message>
    <message id="scanQrMalformed">
        <source>the code is damaged or incomplete</source>
        <translation>二维码已损坏或不完整</translation>
    </message>
    <message id="scanQrNoServer">
        <source>the code names no server</source>
        <translation>二维码中没有服务器</translation>
    </message>
    <message id="scanQrBadField">
        <source>the value of “%1” is not allowed</source>
        <translation>“%1”的值无效</translation>
    </message>
    <message id="scanQrSaveFailed">
        <source>The server could not be saved</source>
        <translation>无法保存服务器</translation>
    </message>
    <message id="scanQrAcceptsEither">
        <source>Accepts Quorvi server codes and Quorvi sign-in codes</source>
        <translation>可扫描 Quorvi 服务器码和 Quorvi 登录码</translation>
    </message>
    <message id="scanQrAcceptsLogin">
        <source>Accepts Quorvi sign-in codes</source>
        <translation>可扫描 Quorvi 登录码</translation>
    </message>
    <message id="connectChangeAction">
        <source>change</source>
        <translation>更改</translation>
    </message>
    <message id="accountTooManyAttempts">
        <source>Too many attempts. Try again later.</source>
        <translation>尝试次数过多。请稍后再试。</translation>
    </message>
    <message id="accountTooManyAttemptsSeconds">
        <source>Too many attempts. Try again in %1 s.</source>
        <translation>尝试次数过多。请在 %1 秒后重试。</translation>
    </message>
    <message id="sessionNotRemembered">
        <source>The secure store refused to keep the sign-in: you will have to sign in again at the next start.</source>
        <translation>安全存储拒绝保存登录信息：下次启动时需要重新登录。</translation>
    </message>
    <message id="sessionNotRememberedTitle">
        <source>Sign-in not saved</source>
        <translation>登录未保存</translation>
    </message>
    <message id="routesTitle">
        <source>Routes</source>
        <translation>路由</translation>
    </message>
    <message id="routesSegmentLocations">
        <source>Locations</source>
        <translation>位置</translation>
    </message>
    <message id="routesSegmentPolicies">
        <source>Policies</source>
        <translation>策略</translation>
    </message>
    <message id="routesSegmentNetwork">
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message id="routesAuto">
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message id="routesAutoRecommended">
        <source>· recommended</source>
        <translation>· 推荐</translation>
    </message>
    <message id="routesAutoSubtitle">
        <source>We pick the fastest node</source>
        <translation>我们为你选择最快的节点</translation>
    </message>
    <message id="routesHintPaid">
        <source>Tap a country — we pick a fast server. Expand to choose one manually.</source>
        <translation>点按国家，我们为你选择快速的服务器。展开即可手动选择服务器。</translation>
    </message>
    <message id="routesHintFree">
        <source>Tap a country — we pick a fast server. Expand to choose one manually (Pro).</source>
        <translation>点按国家，我们为你选择快速的服务器。展开即可手动选择服务器（需要 Pro）。</translation>
    </message>
    <message id="routesRefreshPings">
        <source>Refresh pings</source>
        <translation>刷新延迟</translation>
    </message>
    <message id="routesPinging">
        <source>Pinging…</source>
        <translation>正在测速…</translation>
    </message>
    <message id="routesLoadFailed">
        <source>Couldn’t load locations</source>
        <translation>无法加载位置</translation>
    </message>
    <message id="routesRetry">
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message id="routesEmpty">
        <source>No locations yet</source>
        <translation>暂无位置</translation>
    </message>
    <message id="routesSearchLabel">
        <source>Search countries, cities or servers</source>
        <translation>搜索国家、城市或服务器</translation>
    </message>
    <message id="routesSearchClear">
        <source>Clear the search</source>
        <translation>清除搜索</translation>
    </message>
    <message id="routesSearchNoMatches">
        <source>Nothing matches “%1”</source>
        <extracomment>%1: the search text as the user typed it</extracomment>
        <translation>没有与“%1”匹配的结果</translation>
    </message>
    <message id="routesNodes" numerus="yes">
        <source>%n node(s)</source>
        <translation>
            <numerusform>%n 个节点</numerusform>
        </translation>
    </message>
    <message id="routesPingMs">
        <source>%1 ms</source>
        <translation>%1 毫秒</translation>
    </message>
    <message id="routesPingNa">
        <source>n/a</source>
        <translation>不可用</translation>
    </message>
    <message id="routesServerPlaceLaw">
        <source>%1 · law %2</source>
        <translation>%1 · 司法管辖区 %2</translation>
    </message>
    <message id="routesAppliesOnConnect">
        <source>%1 — applies on connect</source>
        <translation>%1 — 连接时生效</translation>
    </message>
    <message id="routesServerNeedsPro">
        <source>Choosing a single server needs Pro. Tap the country and we pick a fast server in it.</source>
        <translation>选择单个服务器需要 Pro。点按国家，我们会为你选择该国的快速服务器。</translation>
    </message>
    <message id="routesNetworkIntro">
        <source>Tunnel DNS resolver and IPv6.</source>
        <translation>隧道的 DNS 解析器与 IPv6。</translation>
    </message>
    <message id="routesPoliciesLead">
        <source>Traffic rules.</source>
        <translation>流量规则。</translation>
    </message>
    <message id="routesPoliciesBody">
        <source>What goes via VPN, direct, or blocked. Rest is auto.</source>
        <translation>哪些走 VPN、哪些直连、哪些拦截。其余自动处理。</translation>
    </message>
    <message id="routesRules">
        <source>Rules</source>
        <translation>规则</translation>
    </message>
    <message id="routesAddRule">
        <source>+ rule</source>
        <translation>+ 规则</translation>
    </message>
    <message id="routesExpert">
        <source>Expert ›</source>
        <translation>专家模式 ›</translation>
    </message>
    <message id="routesNoRules">
        <source>No rules yet. “+ rule” sends a domain straight past the VPN.</source>
        <translation>暂无规则。“+ 规则”可让某个域名绕过 VPN 直连。</translation>
    </message>
    <message id="routesBypassesVpn">
        <source>bypasses VPN</source>
        <translation>绕过 VPN</translation>
    </message>
    <message id="routesVerdictVpn">
        <source>VPN</source>
        <translation>走 VPN</translation>
    </message>
    <message id="routesVerdictDirect">
        <source>direct</source>
        <translation>直连</translation>
    </message>
    <message id="routesVerdictBlock">
        <source>block</source>
        <translation>拦截</translation>
    </message>
    <message id="routesLegendVpn">
        <source>via VPN</source>
        <translation>经由 VPN</translation>
    </message>
    <message id="routesDirectDomainTitle">
        <source>Direct domain</source>
        <translation>直连域名</translation>
    </message>
    <message id="routesEditDomainTitle">
        <source>Edit domain</source>
        <translation>编辑域名</translation>
    </message>
    <message id="routesDirectDomainHint">
        <source>This domain goes straight past the VPN.</source>
        <translation>该域名将绕过 VPN 直连。</translation>
    </message>
    <message id="routesDomainLabel">
        <source>Domain</source>
        <translation>域名</translation>
    </message>
    <message id="routesDomainSample">
        <source>example.com</source>
        <translation>example.com</translation>
    </message>
    <message id="routesEdit">
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message id="routesRemove">
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message id="routesReconnectingToApply">
        <source>Reconnecting to apply…</source>
        <translation>正在重新连接以应用…</translation>
    </message>
    <message id="policyTitle">
        <source>Routing Rules</source>
        <translation>路由规则</translation>
    </message>
    <message id="policyTabCategories">
        <source>Categories</source>
        <translation>类别</translation>
    </message>
    <message id="policyTabPersonal">
        <source>Personal</source>
        <translation>个人</translation>
    </message>
    <message id="policyRefresh">
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message id="policyRulesActive">
        <source>rules active</source>
        <translation>条规则生效</translation>
    </message>
    <message id="policyNoCategories">
        <source>No categories yet. Connect to the server to load the policy bundle.</source>
        <translation>暂无类别。连接到服务器以加载策略包。</translation>
    </message>
    <message id="policyClearOverride">
        <source>Clear override</source>
        <translation>清除覆盖设置</translation>
    </message>
    <message id="policyToggleFailed">
        <source>Toggle failed: %1</source>
        <translation>切换失败：%1</translation>
    </message>
    <message id="policyAdd">
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message id="policyNoPersonal">
        <source>No personal rules. Add a domain above to set a manual bypass / tunnel / block override.</source>
        <translation>暂无个人规则。在上方添加域名，即可手动设置直连、走隧道或拦截。</translation>
    </message>
    <message id="policyInactiveNotStarted">
        <source>Tunnel is not running — connect to load the policy bundle.</source>
        <translation>隧道未运行——请连接以加载策略包。</translation>
    </message>
    <message id="policyInactiveNoUrl">
        <source>This server has no policy URL configured.</source>
        <translation>此服务器未配置策略地址。</translation>
    </message>
    <message id="policyInactive">
        <source>Policy subscription is inactive.</source>
        <translation>策略订阅未启用。</translation>
    </message>
    <message id="policyDomainDuplicate">
        <source>Domain already in the list</source>
        <translation>该域名已在列表中</translation>
    </message>
    <message id="policyEnterDomain">
        <source>Enter a domain</source>
        <translation>请输入域名</translation>
    </message>
    <message id="policyDomainInvalid">
        <source>Not a domain name. Enter one like example.com</source>
        <translation>这不是域名。请输入类似 example.com 的域名</translation>
    </message>
    <message id="policyRuleKeptOnDevice">
        <source>The account service did not answer: the change is kept on this device and sent to your account when the service answers again.</source>
        <translation>账户服务未响应：更改已保存在本设备上，服务恢复响应后将同步到你的账户。</translation>
    </message>
    <message id="policyRuleNotStored">
        <source>The change could not be saved on this device; it holds until the app is closed.</source>
        <translation>无法在本设备上保存更改；更改在应用关闭前有效。</translation>
    </message>
    <message id="policyPendingBanner">
        <source>Some changes are kept on this device and will be sent to your account when the service answers.</source>
        <translation>部分更改已保存在本设备上，服务响应后将同步到你的账户。</translation>
    </message>
    <message id="routesCountryDE">
        <source>Germany</source>
        <translation>德国</translation>
    </message>
    <message id="routesCountryNL">
        <source>Netherlands</source>
        <translation>荷兰</translation>
    </message>
    <message id="routesCountryFR">
        <source>France</source>
        <translation>法国</translation>
    </message>
    <message id="routesCountryGB">
        <source>United Kingdom</source>
        <translation>英国</translation>
    </message>
    <message id="routesCountryIE">
        <source>Ireland</source>
        <translation>爱尔兰</translation>
    </message>
    <message id="routesCountrySE">
        <source>Sweden</source>
        <translation>瑞典</translation>
    </message>
    <message id="routesCountryNO">
        <source>Norway</source>
        <translation>挪威</translation>
    </message>
    <message id="routesCountryFI">
        <source>Finland</source>
        <translation>芬兰</translation>
    </message>
    <message id="routesCountryDK">
        <source>Denmark</source>
        <translation>丹麦</translation>
    </message>
    <message id="routesCountryPL">
        <source>Poland</source>
        <translation>波兰</translation>
    </message>
    <message id="routesCountryCZ">
        <source>Czechia</source>
        <translation>捷克</translation>
    </message>
    <message id="routesCountryAT">
        <source>Austria</source>
        <translation>奥地利</translation>
    </message>
    <message id="routesCountryCH">
        <source>Switzerland</source>
        <translation>瑞士</translation>
    </message>
    <message id="routesCountryES">
        <source>Spain</source>
        <translation>西班牙</translation>
    </message>
    <message id="routesCountryPT">
        <source>Portugal</source>
        <translation>葡萄牙</translation>
    </message>
    <message id="routesCountryIT">
        <source>Italy</source>
        <translation>意大利</translation>
    </message>
    <message id="routesCountryBE">
        <source>Belgium</source>
        <translation>比利时</translation>
    </message>
    <message id="routesCountryLU">
        <source>Luxembourg</source>
        <translation>卢森堡</translation>
    </message>
    <message id="routesCountryEE">
        <source>Estonia</source>
        <translation>爱沙尼亚</translation>
    </message>
    <message id="routesCountryLV">
        <source>Latvia</source>
        <translation>拉脱维亚</translation>
    </message>
    <message id="routesCountryLT">
        <source>Lithuania</source>
        <translation>立陶宛</translation>
    </message>
    <message id="routesCountryRO">
        <source>Romania</source>
        <translation>罗马尼亚</translation>
    </message>
    <message id="routesCountryBG">
        <source>Bulgaria</source>
        <translation>保加利亚</translation>
    </message>
    <message id="routesCountryHU">
        <source>Hungary</source>
        <translation>匈牙利</translation>
    </message>
    <message id="routesCountrySK">
        <source>Slovakia</source>
        <translation>斯洛伐克</translation>
    </message>
    <message id="routesCountrySI">
        <source>Slovenia</source>
        <translation>斯洛文尼亚</translation>
    </message>
    <message id="routesCountryHR">
        <source>Croatia</source>
        <translation>克罗地亚</translation>
    </message>
    <message id="routesCountryRS">
        <source>Serbia</source>
        <translation>塞尔维亚</translation>
    </message>
    <message id="routesCountryMD">
        <source>Moldova</source>
        <translation>摩尔多瓦</translation>
    </message>
    <message id="routesCountryUA">
        <source>Ukraine</source>
        <translation>乌克兰</translation>
    </message>
    <message id="routesCountryGR">
        <source>Greece</source>
        <translation>希腊</translation>
    </message>
    <message id="routesCountryUS">
        <source>United States</source>
        <translation>美国</translation>
    </message>
    <message id="routesCountryCA">
        <source>Canada</source>
        <translation>加拿大</translation>
    </message>
    <message id="routesCountryMX">
        <source>Mexico</source>
        <translation>墨西哥</translation>
    </message>
    <message id="routesCountryJP">
        <source>Japan</source>
        <translation>日本</translation>
    </message>
    <message id="routesCountryKR">
        <source>South Korea</source>
        <translation>韩国</translation>
    </message>
    <message id="routesCountrySG">
        <source>Singapore</source>
        <translation>新加坡</translation>
    </message>
    <message id="routesCountryHK">
        <source>Hong Kong</source>
        <translation>中国香港</translation>
    </message>
    <message id="routesCountryTW">
        <source>Taiwan</source>
        <translation>中国台湾</translation>
    </message>
    <message id="routesCountryTH">
        <source>Thailand</source>
        <translation>泰国</translation>
    </message>
    <message id="routesCountryVN">
        <source>Vietnam</source>
        <translation>越南</translation>
    </message>
    <message id="routesCountryID">
        <source>Indonesia</source>
        <translation>印度尼西亚</translation>
    </message>
    <message id="routesCountryPH">
        <source>Philippines</source>
        <translation>菲律宾</translation>
    </message>
    <message id="routesCountryMY">
        <source>Malaysia</source>
        <translation>马来西亚</translation>
    </message>
    <message id="routesCountryIN">
        <source>India</source>
        <translation>印度</translation>
    </message>
    <message id="routesCountryAU">
        <source>Australia</source>
        <translation>澳大利亚</translation>
    </message>
    <message id="routesCountryNZ">
        <source>New Zealand</source>
        <translation>新西兰</translation>
    </message>
    <message id="routesCountryAE">
        <source>UAE</source>
        <translation>阿联酋</translation>
    </message>
    <message id="routesCountrySA">
        <source>Saudi Arabia</source>
        <translation>沙特阿拉伯</translation>
    </message>
    <message id="routesCountryTR">
        <source>Türkiye</source>
        <translation>土耳其</translation>
    </message>
    <message id="routesCountryIL">
        <source>Israel</source>
        <translation>以色列</translation>
    </message>
    <message id="routesCountryEG">
        <source>Egypt</source>
        <translation>埃及</translation>
    </message>
    <message id="routesCountryIR">
        <source>Iran</source>
        <translation>伊朗</translation>
    </message>
    <message id="routesCountryBR">
        <source>Brazil</source>
        <translation>巴西</translation>
    </message>
    <message id="routesCountryAR">
        <source>Argentina</source>
        <translation>阿根廷</translation>
    </message>
    <message id="routesCountryCL">
        <source>Chile</source>
        <translation>智利</translation>
    </message>
    <message id="routesCountryCO">
        <source>Colombia</source>
        <translation>哥伦比亚</translation>
    </message>
    <message id="routesCountryZA">
        <source>South Africa</source>
        <translation>南非</translation>
    </message>
    <message id="routesCountryRU">
        <source>Russia</source>
        <translation>俄罗斯</translation>
    </message>
    <message id="routesCountryBY">
        <source>Belarus</source>
        <translation>白俄罗斯</translation>
    </message>
    <message id="routesCountryKZ">
        <source>Kazakhstan</source>
        <translation>哈萨克斯坦</translation>
    </message>
    <message id="routesCountryAM">
        <source>Armenia</source>
        <translation>亚美尼亚</translation>
    </message>
    <message id="routesCountryGE">
        <source>Georgia</source>
        <translation>格鲁吉亚</translation>
    </message>
    <message id="routesCountryAZ">
        <source>Azerbaijan</source>
        <translation>阿塞拜疆</translation>
    </message>
    <message id="routesCountryIS">
        <source>Iceland</source>
        <translation>冰岛</translation>
    </message>
    <message id="routesCountryMT">
        <source>Malta</source>
        <translation>马耳他</translation>
    </message>
    <message id="routesCountryCY">
        <source>Cyprus</source>
        <translation>塞浦路斯</translation>
    </message>
    <message id="routesCountryAL">
        <source>Albania</source>
        <translation>阿尔巴尼亚</translation>
    </message>
    <message id="routesCountryMK">
        <source>North Macedonia</source>
        <translation>北马其顿</translation>
    </message>
    <message id="routesCountryBA">
        <source>Bosnia and Herzegovina</source>
        <translation>波斯尼亚和黑塞哥维那</translation>
    </message>
    <message id="routesCountryME">
        <source>Montenegro</source>
        <translation>黑山</translation>
    </message>
    <message id="routesCountryAD">
        <source>Andorra</source>
        <translation>安道尔</translation>
    </message>
    <message id="routesCountryLI">
        <source>Liechtenstein</source>
        <translation>列支敦士登</translation>
    </message>
    <message id="routesCountryMC">
        <source>Monaco</source>
        <translation>摩纳哥</translation>
    </message>
    <message id="routesCountryUZ">
        <source>Uzbekistan</source>
        <translation>乌兹别克斯坦</translation>
    </message>
    <message id="routesCountryKG">
        <source>Kyrgyzstan</source>
        <translation>吉尔吉斯斯坦</translation>
    </message>
    <message id="routesCountryMN">
        <source>Mongolia</source>
        <translation>蒙古</translation>
    </message>
    <message id="routesCountryKH">
        <source>Cambodia</source>
        <translation>柬埔寨</translation>
    </message>
    <message id="routesCountryLA">
        <source>Laos</source>
        <translation>老挝</translation>
    </message>
    <message id="routesCountryMM">
        <source>Myanmar</source>
        <translation>缅甸</translation>
    </message>
    <message id="routesCountryBD">
        <source>Bangladesh</source>
        <translation>孟加拉国</translation>
    </message>
    <message id="routesCountryPK">
        <source>Pakistan</source>
        <translation>巴基斯坦</translation>
    </message>
    <message id="routesCountryLK">
        <source>Sri Lanka</source>
        <translation>斯里兰卡</translation>
    </message>
    <message id="routesCountryNP">
        <source>Nepal</source>
        <translation>尼泊尔</translation>
    </message>
    <message id="routesCountryMO">
        <source>Macao</source>
        <translation>中国澳门</translation>
    </message>
    <message id="routesCountryBN">
        <source>Brunei</source>
        <translation>文莱</translation>
    </message>
    <message id="routesCountryQA">
        <source>Qatar</source>
        <translation>卡塔尔</translation>
    </message>
    <message id="routesCountryKW">
        <source>Kuwait</source>
        <translation>科威特</translation>
    </message>
    <message id="routesCountryBH">
        <source>Bahrain</source>
        <translation>巴林</translation>
    </message>
    <message id="routesCountryOM">
        <source>Oman</source>
        <translation>阿曼</translation>
    </message>
    <message id="routesCountryJO">
        <source>Jordan</source>
        <translation>约旦</translation>
    </message>
    <message id="routesCountryLB">
        <source>Lebanon</source>
        <translation>黎巴嫩</translation>
    </message>
    <message id="routesCountryMA">
        <source>Morocco</source>
        <translation>摩洛哥</translation>
    </message>
    <message id="routesCountryTN">
        <source>Tunisia</source>
        <translation>突尼斯</translation>
    </message>
    <message id="routesCountryDZ">
        <source>Algeria</source>
        <translation>阿尔及利亚</translation>
    </message>
    <message id="routesCountryNG">
        <source>Nigeria</source>
        <translation>尼日利亚</translation>
    </message>
    <message id="routesCountryKE">
        <source>Kenya</source>
        <translation>肯尼亚</translation>
    </message>
    <message id="routesCountryGH">
        <source>Ghana</source>
        <translation>加纳</translation>
    </message>
    <message id="routesCountryPE">
        <source>Peru</source>
        <translation>秘鲁</translation>
    </message>
    <message id="routesCountryUY">
        <source>Uruguay</source>
        <translation>乌拉圭</translation>
    </message>
    <message id="routesCountryVE">
        <source>Venezuela</source>
        <translation>委内瑞拉</translation>
    </message>
    <message id="routesCountryEC">
        <source>Ecuador</source>
        <translation>厄瓜多尔</translation>
    </message>
    <message id="routesCountryBO">
        <source>Bolivia</source>
        <translation>玻利维亚</translation>
    </message>
    <message id="routesCountryPY">
        <source>Paraguay</source>
        <translation>巴拉圭</translation>
    </message>
    <message id="routesCountryCR">
        <source>Costa Rica</source>
        <translation>哥斯达黎加</translation>
    </message>
    <message id="routesCountryPA">
        <source>Panama</source>
        <translation>巴拿马</translation>
    </message>
    <message id="routesCountryPR">
        <source>Puerto Rico</source>
        <translation>波多黎各</translation>
    </message>
    <message id="routesCountryGT">
        <source>Guatemala</source>
        <translation>危地马拉</translation>
    </message>
    <message id="routesCountryDO">
        <source>Dominican Republic</source>
        <translation>多米尼加共和国</translation>
    </message>
    <message id="routesCountryJM">
        <source>Jamaica</source>
        <translation>牙买加</translation>
    </message>
    <message id="routesCountryBS">
        <source>Bahamas</source>
        <translation>巴哈马</translation>
    </message>
    <message id="dnsCustomInvalid">
        <source>Enter an IP address, optionally with a port: 1.1.1.1 or 1.1.1.1:5353</source>
        <translation>请输入 IP 地址，可带端口：1.1.1.1 或 1.1.1.1:5353</translation>
    </message>
    <message id="policyRuleCount" numerus="yes">
        <source>%n rule(s)</source>
        <translation>
            <numerusform>%n 条规则</numerusform>
        </translation>
    </message>
    <message id="settingsLanguageSystem">
        <source>System</source>
        <translation>跟随系统</translation>
    </message>
    <message id="settingsLicensesIntro">
        <source>Quorvi %1 is built with the following libraries and fonts, each under its own licence.</source>
        <extracomment>%1: the client&apos;s version</extracomment>
        <translation>Quorvi %1 使用以下库和字体，各自遵循其许可证。</translation>
    </message>
    <message id="logNoFile">
        <source>No log file found at:
%1</source>
        <extracomment>%1: the path of the log file</extracomment>
        <translation>未找到日志文件：
%1</translation>
    </message>
    <message id="logReadError">
        <source>Error reading logs: %1</source>
        <extracomment>%1: the reason the file could not be read</extracomment>
        <translation>读取日志出错：%1</translation>
    </message>
    <message id="logCopy">
        <source>Copy logs</source>
        <translation>复制日志</translation>
    </message>
    <message id="logClear">
        <source>Empty the log</source>
        <translation>清空日志</translation>
    </message>
    <message id="logRefresh">
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message id="logClearTitle">
        <source>Empty the log file?</source>
        <translation>清空日志文件？</translation>
    </message>
    <message id="logClearBody">
        <source>Everything the log file holds is removed. This cannot be undone.</source>
        <translation>日志文件中的所有内容都将被删除，且无法撤销。</translation>
    </message>
    <message id="logClearConfirm">
        <source>Empty</source>
        <translation>清空</translation>
    </message>
    <message id="logClearFailed">
        <source>The log file could not be emptied</source>
        <translation>无法清空日志文件</translation>
    </message>
    <message id="wizardFinish">
        <source>Apply settings</source>
        <translation>应用设置</translation>
    </message>
    <message id="lockPinCheckFailed">
        <source>The PIN could not be checked: the secure store is not available.</source>
        <translation>无法验证 PIN 码：安全存储不可用。</translation>
    </message>
    <message id="lockPinSaveFailed">
        <source>The PIN could not be saved: the secure store refused it.</source>
        <translation>无法保存 PIN 码：安全存储拒绝了写入。</translation>
    </message>
    <message id="lockDisableFailed">
        <source>The app lock could not be switched off: the secure store refused it.</source>
        <translation>无法关闭应用锁：安全存储拒绝了操作。</translation>
    </message>
    <message id="lockKeypadDelete">
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message id="qrApproveInvalidCode">
        <source>This is not a Quorvi sign-in code.</source>
        <translation>这不是 Quorvi 登录码。</translation>
    </message>
    <message id="passphraseSignupTitle">
        <source>Anonymous account</source>
        <translation>匿名账户</translation>
    </message>
    <message id="passphraseSignupHeading">
        <source>Create an anonymous account</source>
        <translation>创建匿名账户</translation>
    </message>
    <message id="passphraseSignupIntro">
        <source>We&apos;ll generate your account number and a five-word passphrase. No e-mail, no phone, nothing that links to you.</source>
        <translation>我们将为你生成账户号码和由五个单词组成的密码短语。无需邮箱、无需手机，不与你的身份关联。</translation>
    </message>
    <message id="passphraseSignupWarning">
        <source>If you lose the passphrase, you lose access. There is no recovery. You can attach an e-mail later as a backup.</source>
        <translation>丢失密码短语即失去访问权限，且无法恢复。你可以稍后绑定邮箱作为备用方式。</translation>
    </message>
    <message id="passphraseGenerate">
        <source>Generate</source>
        <translation>生成</translation>
    </message>
    <message id="passphraseSaveTheseTitle">
        <source>SAVE THESE DETAILS</source>
        <translation>请保存这些信息</translation>
    </message>
    <message id="passphraseShownOnce">
        <source>This is the only time you&apos;ll see them.</source>
        <translation>这是你唯一一次看到它们。</translation>
    </message>
    <message id="passphraseAccountNumber">
        <source>Account number</source>
        <translation>账户号码</translation>
    </message>
    <message id="passphrasePhrase">
        <source>Passphrase</source>
        <translation>密码短语</translation>
    </message>
    <message id="passphraseCopy">
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message id="passphraseCopied">
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message id="passphraseSavedCheck">
        <source>I have saved the number and the passphrase in a safe place</source>
        <translation>我已将号码和密码短语保存在安全的地方</translation>
    </message>
    <message id="passphraseContinue">
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message id="passphraseErrServerMissing">
        <source>Server not configured</source>
        <translation>未配置服务器</translation>
    </message>
    <message id="passphraseErrNetwork">
        <source>No connection to the server</source>
        <translation>无法连接服务器</translation>
    </message>
    <message id="passphraseErrServer">
        <source>Server error, try again later</source>
        <translation>服务器错误，请稍后重试</translation>
    </message>
    <message id="passphraseErrSignupFailed">
        <source>Could not create the account (%1)</source>
        <translation>无法创建账户（%1）</translation>
    </message>
    <message id="passphraseLoginTitle">
        <source>Sign in with passphrase</source>
        <translation>使用密码短语登录</translation>
    </message>
    <message id="passphraseLoginIntro">
        <source>Enter your account number and passphrase.</source>
        <translation>请输入账户号码和密码短语。</translation>
    </message>
    <message id="passphraseErrInvalid">
        <source>Wrong number or passphrase</source>
        <translation>号码或密码短语错误</translation>
    </message>
    <message id="passphraseErrLoginFailed">
        <source>Could not sign in (%1)</source>
        <translation>无法登录（%1）</translation>
    </message>
    <message id="passphraseFileNoFolder">
        <source>there is no downloads or documents folder</source>
        <extracomment>The reason after &quot;Could not save file: &quot;</extracomment>
        <translation>没有下载或文档文件夹</translation>
    </message>
    <message id="accountTitleWithNumber">
        <source>Account %1</source>
        <extracomment>%1: the account number</extracomment>
        <translation>账户 %1</translation>
    </message>
    <message id="accountIdTitle">
        <source>Account ID</source>
        <translation>账户 ID</translation>
    </message>
    <message id="accountIdHint">
        <source>Give this number when contacting support</source>
        <translation>联系客服时请提供此号码</translation>
    </message>
    <message id="accountCopy">
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message id="accountCopied">
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message id="supportTitle">
        <source>Support</source>
        <translation>支持</translation>
    </message>
    <message id="accountMethodsTitle">
        <source>Sign-in methods</source>
        <translation>登录方式</translation>
    </message>
    <message id="accountMethodsManage">
        <source>Manage sign-in methods</source>
        <translation>管理登录方式</translation>
    </message>
    <message id="accountMethodEmailShort">
        <source>email</source>
        <translation>电子邮箱</translation>
    </message>
    <message id="accountMethodPhraseShort">
        <source>phrase</source>
        <translation>密语</translation>
    </message>
    <message id="accountMethodsLinked">
        <source>Linked: %1</source>
        <extracomment>%1: the linked methods, joined by commas</extracomment>
        <translation>已关联：%1</translation>
    </message>
    <message id="accountMethodsNone">
        <source>No linked sign-in methods</source>
        <translation>未关联任何登录方式</translation>
    </message>
    <message id="accountMethodsIntro">
        <source>An account may have several sign-in methods. At least one must always stay linked.</source>
        <translation>一个账户可以有多种登录方式，但必须始终保留至少一种。</translation>
    </message>
    <message id="accountMethodPassphrase">
        <source>Passphrase</source>
        <translation>密语</translation>
    </message>
    <message id="accountMethodEmail">
        <source>Email + password</source>
        <translation>电子邮箱 + 密码</translation>
    </message>
    <message id="accountGoogleLinked">
        <source>Linked</source>
        <translation>已关联</translation>
    </message>
    <message id="accountGoogleHint">
        <source>Link through the Google sign-in screen</source>
        <translation>请通过 Google 登录页面关联</translation>
    </message>
    <message id="accountRemove">
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message id="accountLink">
        <source>Link</source>
        <translation>关联</translation>
    </message>
    <message id="accountCancel">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="accountRemoveEmailTitle">
        <source>Remove email and password?</source>
        <translation>移除电子邮箱和密码？</translation>
    </message>
    <message id="accountRemoveEmailBody">
        <source>Email recovery stops working. Make sure at least one other sign-in method remains.</source>
        <translation>将无法再通过电子邮箱找回账户。请确保至少保留一种其他登录方式。</translation>
    </message>
    <message id="accountRemovePassphraseTitle">
        <source>Remove the passphrase?</source>
        <translation>移除密语？</translation>
    </message>
    <message id="accountRemovePassphraseBody">
        <source>Signing in with the phrase stops working. Make sure at least one other sign-in method remains.</source>
        <translation>将无法再使用密语登录。请确保至少保留一种其他登录方式。</translation>
    </message>
    <message id="accountEmailRemoved">
        <source>Email removed</source>
        <translation>电子邮箱已移除</translation>
    </message>
    <message id="accountPassphraseRemoved">
        <source>Passphrase removed</source>
        <translation>密语已移除</translation>
    </message>
    <message id="accountEmailAttached">
        <source>Email linked. Check your mail to confirm it.</source>
        <translation>电子邮箱已关联。请查收邮件以确认。</translation>
    </message>
    <message id="accountSavePhraseTitle">
        <source>Save the phrase</source>
        <translation>保存密语</translation>
    </message>
    <message id="accountSavePhraseBody">
        <source>This is the only time you see it. Write it down in a safe place.</source>
        <translation>这是你唯一一次看到它。请把它记在安全的地方。</translation>
    </message>
    <message id="accountPhraseSaved">
        <source>I have saved it</source>
        <translation>我已保存</translation>
    </message>
    <message id="accountMethodLastOne">
        <source>This is the only sign-in method — link another one first</source>
        <translation>这是唯一的登录方式——请先关联另一种</translation>
    </message>
    <message id="accountMethodEmailTaken">
        <source>This email is linked to another account</source>
        <translation>该电子邮箱已关联到其他账户</translation>
    </message>
    <message id="accountMethodAuthError">
        <source>Authorisation error: %1</source>
        <extracomment>%1: the failure code</extracomment>
        <translation>授权错误：%1</translation>
    </message>
    <message id="accountMethodFailed">
        <source>The action failed (%1)</source>
        <extracomment>%1: the failure</extracomment>
        <translation>操作失败（%1）</translation>
    </message>
    <message id="accountAttachEmailTitle">
        <source>Link email</source>
        <translation>关联电子邮箱</translation>
    </message>
    <message id="accountPasswordLabel">
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message id="accountEmailInvalid">
        <source>invalid</source>
        <translation>无效</translation>
    </message>
    <message id="accountPasswordShort">
        <source>min 8 chars</source>
        <translation>至少 8 个字符</translation>
    </message>
    <message id="devicesThisDevice">
        <source>This device</source>
        <translation>本设备</translation>
    </message>
    <message id="devicesEndCurrentBody">
        <source>This is the session of this device: ending it signs you out here.</source>
        <translation>这是本设备的会话：结束它会让你在此设备上退出登录。</translation>
    </message>
    <message id="speedErrorProxyAddress">
        <source>The tunnel&apos;s proxy address %1 cannot be used</source>
        <translation>无法使用隧道代理地址 %1</translation>
    </message>
    <message id="speedErrorTarget">
        <source>The measuring address %1 is not an IPv4 address</source>
        <translation>测速地址 %1 不是 IPv4 地址</translation>
    </message>
    <message id="speedErrorNoAuth">
        <source>The tunnel&apos;s proxy refused a connection without a password</source>
        <translation>隧道代理拒绝了无密码连接</translation>
    </message>
    <message id="speedErrorConnectRefused">
        <source>The tunnel refused the connection to the measuring service (code %1)</source>
        <translation>隧道拒绝了到测速服务的连接（代码 %1）</translation>
    </message>
    <message id="speedErrorTimeout">
        <source>The measuring service did not answer in time</source>
        <translation>测速服务未及时响应</translation>
    </message>
    <message id="speedErrorConnection">
        <source>The connection to the measuring service failed: %1</source>
        <translation>连接测速服务失败：%1</translation>
    </message>
    <message id="speedErrorOther">
        <source>The speed test failed: %1</source>
        <translation>测速失败：%1</translation>
    </message>
    <message id="statsLoadFailed">
        <source>Usage could not be loaded. Pull down to try again.</source>
        <translation>无法加载用量。下拉以重试。</translation>
    </message>
    <message id="statsRetry">
        <source>Try again</source>
        <translation>重试</translation>
    </message>
    <message id="desktopTrayLocation">
        <source>Location: %1</source>
        <translation>位置：%1</translation>
    </message>
    <message id="desktopTrayNoLocation">
        <source>No location chosen</source>
        <translation>未选择位置</translation>
    </message>
    <message id="desktopTrayLocked">
        <source>Quorvi is locked</source>
        <translation>Quorvi 已锁定</translation>
    </message>
    <message id="desktopTrayConnect">
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message id="desktopTrayDisconnect">
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message id="desktopTrayCancel">
        <source>Cancel connecting</source>
        <translation>取消连接</translation>
    </message>
    <message id="desktopTrayShow">
        <source>Show Quorvi</source>
        <translation>显示 Quorvi</translation>
    </message>
    <message id="desktopTrayQuit">
        <source>Quit Quorvi</source>
        <translation>退出 Quorvi</translation>
    </message>
    <message id="desktopNotifyConnectedTitle">
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message id="desktopNotifyConnectedBody">
        <source>Your traffic now goes through %1.</source>
        <translation>你的流量现在经由 %1。</translation>
    </message>
    <message id="desktopNotifyConnectedLockedBody">
        <source>Your traffic now goes through the VPN.</source>
        <translation>您的流量现在通过 VPN 传输。</translation>
    </message>
    <message id="desktopNotifyLockedErrorBody">
        <source>Unlock Quorvi to see the details.</source>
        <translation>解锁 Quorvi 以查看详情。</translation>
    </message>
    <message id="desktopNotifyLostTitle">
        <source>Connection lost</source>
        <translation>连接已断开</translation>
    </message>
    <message id="desktopNotifyFailedTitle">
        <source>Couldn&apos;t connect</source>
        <translation>无法连接</translation>
    </message>
    <message id="desktopNotifyBlockedTitle">
        <source>Kill Switch engaged</source>
        <translation>断网保护已启用</translation>
    </message>
    <message id="desktopNotifyBlockedBody">
        <source>The Kill Switch blocks internet traffic until the tunnel is connected again.</source>
        <translation>在隧道重新连接之前，断网保护会阻止互联网流量。</translation>
    </message>
    <message id="desktopClosedToTrayTitle">
        <source>Quorvi is still running</source>
        <translation>Quorvi 仍在运行</translation>
    </message>
    <message id="desktopClosedToTrayBody">
        <source>Quorvi keeps running in the tray and leaves the tunnel as it is. Choose Quit Quorvi in the tray&apos;s menu to end it.</source>
        <translation>Quorvi 会在托盘中继续运行，隧道保持不变。要退出，请在托盘菜单中选择“退出 Quorvi”。</translation>
    </message>
    <message id="desktopCloseToTray">
        <source>Keep running in the tray</source>
        <translation>在托盘中继续运行</translation>
    </message>
    <message id="desktopCloseToTrayDesc">
        <source>Closing the window leaves the tunnel as it is; quit from the tray&apos;s menu</source>
        <translation>关闭窗口不会改变隧道状态；可从托盘菜单退出</translation>
    </message>
    <message id="desktopQuitTitle">
        <source>Quit Quorvi?</source>
        <translation>退出 Quorvi？</translation>
    </message>
    <message id="desktopQuitBody">
        <source>The tunnel is connected. Quitting Quorvi disconnects it.</source>
        <translation>隧道已连接。退出 Quorvi 将断开连接。</translation>
    </message>
    <message id="desktopQuitConfirm">
        <source>Disconnect and quit</source>
        <translation>断开并退出</translation>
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
        <translation>用法：Quorvi [--api-base-url URL] [quorvi://…]
      Quorvi [--api-base-url URL] --status | --connect | --disconnect
      Quorvi --help
  quorvi://…          打开窗口并带上此配置链接
  --status            显示正在运行的 Quorvi 的隧道状态
  --connect           连接正在运行的 Quorvi 的隧道并显示其状态
  --disconnect        断开隧道并显示其状态
  --api-base-url URL  要使用的账户服务（https，或本机上的 http）
  --help, -h          显示此帮助
退出代码：0 完成，1 命令失败，2 用法错误，3 Quorvi 未运行。</translation>
    </message>
    <message id="desktopCliNotRunning">
        <source>Quorvi is not running.</source>
        <translation>Quorvi 未运行。</translation>
    </message>
    <message id="desktopCliNotOurs">
        <source>Quorvi&apos;s local channel belongs to another user; nothing was sent.</source>
        <translation>Quorvi 的本地通道属于其他用户；未发送任何内容。</translation>
    </message>
    <message id="desktopCliNoAnswer">
        <source>Quorvi is running but did not answer.</source>
        <translation>Quorvi 正在运行，但没有响应。</translation>
    </message>
    <message id="desktopCliLocked">
        <source>Quorvi is locked. Unlock it in its window first.</source>
        <translation>Quorvi 已锁定。请先在其窗口中解锁。</translation>
    </message>
    <message id="desktopCliNoServer">
        <source>No location is chosen. Choose one in Quorvi&apos;s window first.</source>
        <translation>未选择位置。请先在 Quorvi 窗口中选择一个。</translation>
    </message>
    <message id="desktopCliFailed">
        <source>The command failed (%1).</source>
        <translation>命令失败（%1）。</translation>
    </message>
    <message id="settingNotStored">
        <source>This setting could not be saved on this device; it holds until the app is closed.</source>
        <translation>无法在此设备上保存此设置；在关闭应用之前它仍然有效。</translation>
    </message>
    <message id="a11yConnect">
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message id="tunnelErrorEngineMissing">
        <source>Quorvi&apos;s VPN engine is missing or damaged. Reinstall Quorvi to repair it.</source>
        <translation>Quorvi 的 VPN 引擎缺失或已损坏。请重新安装 Quorvi 以修复。</translation>
    </message>
</context>
</TS>
