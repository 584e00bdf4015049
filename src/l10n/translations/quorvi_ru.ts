<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name></name>
    <message id="about">
        <source>About</source>
        <translation>О приложении</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Аккаунт</translation>
    </message>
    <message id="advanced">
        <source>Advanced</source>
        <translation>Дополнительно</translation>
    </message>
    <message id="appTitle">
        <source>Quorvi</source>
        <translation>Quorvi</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Оформление</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message id="connection">
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message id="diagnostics">
        <source>Diagnostics</source>
        <translation>Диагностика</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message id="licenses">
        <source>Open-source licenses</source>
        <translation>Лицензии открытого ПО</translation>
    </message>
    <message id="network">
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message id="security">
        <source>Security</source>
        <translation>Безопасность</translation>
    </message>
    <message id="trayNetworkNotTrusted">
        <source>This network is not trusted</source>
        <translation>Эта сеть не доверенная</translation>
    </message>
    <message id="trayNetworkTrusted">
        <source>This network is trusted</source>
        <translation>Эта сеть доверенная</translation>
    </message>
    <message id="trustedNetworks">
        <source>Trusted networks</source>
        <translation>Доверенные сети</translation>
    </message>
    <message id="trustedNetworksCaution">
        <source>A network&apos;s name can be imitated, so trusting one only stops the automatic connect: it never turns off the kill switch or a tunnel that is on.</source>
        <translation>Имя сети можно подделать, поэтому доверие лишь отменяет автоматическое подключение: оно никогда не выключает Kill Switch или работающий туннель.</translation>
    </message>
    <message id="trustedNetworksConnect">
        <source>Connect on networks I don&apos;t trust</source>
        <translation>Подключаться в сетях, которым я не доверяю</translation>
    </message>
    <message id="trustedNetworksConnectDesc">
        <source>When you join a network that is not on your list, Quorvi connects by itself.</source>
        <translation>Когда вы подключаетесь к сети не из вашего списка, Quorvi подключается сам.</translation>
    </message>
    <message id="trustedNetworksCurrent">
        <source>This network</source>
        <translation>Текущая сеть</translation>
    </message>
    <message id="trustedNetworksEmpty">
        <source>No trusted networks yet.</source>
        <translation>Доверенных сетей пока нет.</translation>
    </message>
    <message id="trustedNetworksList">
        <source>Your trusted networks</source>
        <translation>Ваши доверенные сети</translation>
    </message>
    <message id="trustedNetworksNewAccessPoint">
        <source>Trusted name, new access point</source>
        <translation>Знакомое имя, новая точка доступа</translation>
    </message>
    <message id="trustedNetworksNone">
        <source>Not on a network</source>
        <translation>Нет подключения к сети</translation>
    </message>
    <message id="trustedNetworksNotTrusted">
        <source>Not trusted</source>
        <translation>Не доверенная</translation>
    </message>
    <message id="trustedNetworksOther">
        <source>Other</source>
        <translation>Другая</translation>
    </message>
    <message id="trustedNetworksRemove">
        <source>Stop trusting</source>
        <translation>Больше не доверять</translation>
    </message>
    <message id="trustedNetworksRowDesc">
        <source>Connect by itself on networks you don&apos;t trust</source>
        <translation>Подключаться самостоятельно в сетях, которым вы не доверяете</translation>
    </message>
    <message id="trustedNetworksTrust">
        <source>Trust this network</source>
        <translation>Доверять этой сети</translation>
    </message>
    <message id="trustedNetworksTrustAccessPoint">
        <source>Trust this access point</source>
        <translation>Доверять этой точке доступа</translation>
    </message>
    <message id="trustedNetworksTrusted">
        <source>Trusted</source>
        <translation>Доверенная</translation>
    </message>
    <message id="trustedNetworksUnavailable">
        <source>This system does not tell which network it is on, so nothing connects by itself.</source>
        <translation>Эта система не сообщает, к какой сети она подключена, поэтому ничего не подключается само.</translation>
    </message>
    <message id="trustedNetworksWifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="trustedNetworksWired">
        <source>Wired</source>
        <translation>Проводная</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message id="whatDoesItMean">
        <source>What does this mean?</source>
        <translation>Что это значит?</translation>
    </message>
    <message id="justNow">
        <source>just now</source>
        <translation>только что</translation>
    </message>
    <message id="minutesAgo">
        <source>%1m ago</source>
        <extracomment>%1: whole number of minutes</extracomment>
        <translation>%1 мин назад</translation>
    </message>
    <message id="hoursAgo">
        <source>%1h ago</source>
        <extracomment>%1: whole number of hours</extracomment>
        <translation>%1 ч назад</translation>
    </message>
    <message id="daysAgo">
        <source>%1d ago</source>
        <extracomment>%1: whole number of days</extracomment>
        <translation>%1 д назад</translation>
    </message>
    <message id="couldNotOpenBrowser">
        <source>Could not open browser. Link copied: %1</source>
        <extracomment>%1: the link that was copied to the clipboard</extracomment>
        <translation>Не удалось открыть браузер. Ссылка скопирована: %1</translation>
    </message>
    <message id="noNetworkPermission">
        <source>Quorvi isn&apos;t allowed to manage network connections. Grant the permission and try again.</source>
        <translation>У Quorvi нет разрешения на управление сетевыми подключениями. Выдайте разрешение и попробуйте снова.</translation>
    </message>
    <message id="setupAssistantCardTitle">
        <source>Setup Assistant</source>
        <translation>Мастер настройки</translation>
    </message>
    <message id="connected">
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>Подключение...</translation>
    </message>
    <message id="reconnecting">
        <source>Reconnecting...</source>
        <translation>Переподключение...</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>Отключить</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting...</source>
        <translation>Отключение...</translation>
    </message>
    <message id="notConnected">
        <source>Not connected</source>
        <translation>Не подключено</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-connect</source>
        <translation>Автоподключение</translation>
    </message>
    <message id="autoConnectDesc">
        <source>Connect automatically when app starts</source>
        <translation>Подключаться автоматически при запуске приложения</translation>
    </message>
    <message id="autostart">
        <source>Start with system</source>
        <translation>Запускать вместе с системой</translation>
    </message>
    <message id="autostartDesc">
        <source>Launch the client on login/boot</source>
        <translation>Запускать клиент при входе в систему или включении компьютера</translation>
    </message>
    <message id="disableIPv6">
        <source>Disable IPv6</source>
        <translation>Отключить IPv6</translation>
    </message>
    <message id="disableIPv6Desc">
        <source>SOCKS is IPv4-only; without this IPv6 leaks around the tunnel</source>
        <translation>SOCKS работает только с IPv4; без этого IPv6-трафик пойдёт в обход туннеля</translation>
    </message>
    <message id="disableIPv6LockedHint">
        <source>Disconnect the tunnel to change this</source>
        <translation>Отключите туннель, чтобы изменить этот параметр</translation>
    </message>
    <message id="dns">
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message id="dnsAdguard">
        <source>AdGuard (94.140.14.14) — ads + trackers</source>
        <translation>AdGuard (94.140.14.14) — блокирует рекламу и трекеры</translation>
    </message>
    <message id="dnsCloudflare">
        <source>Cloudflare (1.1.1.1)</source>
        <translation>Cloudflare (1.1.1.1)</translation>
    </message>
    <message id="dnsCustom">
        <source>Custom</source>
        <translation>Свой</translation>
    </message>
    <message id="dnsCustomHint">
        <source>IP address, e.g. 1.1.1.1</source>
        <translation>IP-адрес, например 1.1.1.1</translation>
    </message>
    <message id="dnsDesc">
        <source>DNS server for name resolution</source>
        <translation>DNS-сервер для разрешения имён</translation>
    </message>
    <message id="dnsGoogle">
        <source>Google (8.8.8.8)</source>
        <translation>Google (8.8.8.8)</translation>
    </message>
    <message id="dnsQuad9">
        <source>Quad9 (9.9.9.9) — malware filter</source>
        <translation>Quad9 (9.9.9.9) — защита от вредоносных сайтов</translation>
    </message>
    <message id="fingerprintOverride">
        <source>TLS fingerprint</source>
        <translation>TLS-отпечаток</translation>
    </message>
    <message id="fingerprintOverrideAuto">
        <source>Auto (use server pool)</source>
        <translation>Авто (из пула сервера)</translation>
    </message>
    <message id="fingerprintOverrideTitle">
        <source>Force browser fingerprint</source>
        <translation>Принудительный отпечаток браузера</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message id="killSwitchActiveBanner">
        <source>Traffic blocked. Tunnel is off and kill switch is active.</source>
        <translation>Трафик заблокирован: туннель выключен, а Kill Switch активен.</translation>
    </message>
    <message id="killSwitchDesc">
        <source>Block traffic if tunnel disconnects</source>
        <translation>Блокировать трафик при разрыве туннеля</translation>
    </message>
    <message id="killSwitchDisable">
        <source>Disable kill switch</source>
        <translation>Отключить Kill Switch</translation>
    </message>
    <message id="killSwitchExplainBody">
        <source>While the tunnel is disconnected, the kill switch keeps your apps from leaking traffic to the open internet. To get back online, either connect to a server or temporarily disable the kill switch.</source>
        <translation>Пока туннель отключён, Kill Switch не даёт приложениям отправлять трафик в открытый интернет. Чтобы снова выйти в сеть, подключитесь к серверу или временно отключите Kill Switch.</translation>
    </message>
    <message id="killSwitchExplainTitle">
        <source>Kill switch is on</source>
        <translation>Kill Switch включён</translation>
    </message>
    <message id="killSwitchTemporaryDisable">
        <source>Disable temporarily</source>
        <translation>Временно отключить</translation>
    </message>
    <message id="killSwitchTemporaryDisableConfirm">
        <source>Turning the kill switch off allows apps to send traffic outside the tunnel. You can re-enable it any time in Settings.</source>
        <translation>Если отключить Kill Switch, приложения смогут отправлять трафик в обход туннеля. Снова включить его можно в любой момент в настройках.</translation>
    </message>
    <message id="systemKillSwitch">
        <source>System Kill Switch</source>
        <translation>Системный Kill Switch</translation>
    </message>
    <message id="systemKillSwitchDesc">
        <source>Windows Filtering Platform rules block all traffic outside the tunnel (administrator rights required)</source>
        <translation>Правила Windows Filtering Platform блокируют весь трафик вне туннеля (нужны права администратора)</translation>
    </message>
    <message id="systemKillSwitchDescLinux">
        <source>nftables firewall rules block all traffic outside the tunnel (root rights required)</source>
        <translation>Правила брандмауэра nftables блокируют весь трафик вне туннеля (нужны права root)</translation>
    </message>
    <message id="vpnMode">
        <source>VPN Mode</source>
        <translation>Режим VPN</translation>
    </message>
    <message id="vpnModeDesc">
        <source>Route all system traffic through tunnel</source>
        <translation>Направлять весь трафик системы через туннель</translation>
    </message>
    <message id="scanQr">
        <source>Scan QR Code</source>
        <translation>Сканировать QR-код</translation>
    </message>
    <message id="scanQrHint">
        <source>Point camera at a Quorvi QR code</source>
        <translation>Наведите камеру на QR-код Quorvi</translation>
    </message>
    <message id="scanQrInvalid">
        <source>Not a valid Quorvi config QR code</source>
        <translation>Это не QR-код конфигурации Quorvi</translation>
    </message>
    <message id="scanQrSuccess">
        <source>Server imported from QR code</source>
        <translation>Сервер импортирован из QR-кода</translation>
    </message>
    <message id="scanQrNoCamera">
        <source>No camera found</source>
        <translation>Камера не найдена</translation>
    </message>
    <message id="scanQrNoCameraBody">
        <source>Open an image file with a QR code, or copy a picture of one and paste it here.</source>
        <translation>Откройте файл изображения с QR-кодом или скопируйте картинку с кодом и вставьте её сюда.</translation>
    </message>
    <message id="scanQrOpenImage">
        <source>Open image</source>
        <translation>Открыть изображение</translation>
    </message>
    <message id="scanQrPasteImage">
        <source>Paste image</source>
        <translation>Вставить изображение</translation>
    </message>
    <message id="scanQrNoCodeInImage">
        <source>No Quorvi QR code found in this image</source>
        <translation>На этом изображении нет QR-кода Quorvi</translation>
    </message>
    <message id="scanQrNoFileDialog">
        <source>Images cannot be opened here: a part of Qt (Qt.labs.folderlistmodel) is not installed</source>
        <translation>Открыть изображение нельзя: не установлен компонент Qt (Qt.labs.folderlistmodel)</translation>
    </message>
    <message id="scanQrNoImage">
        <source>There is no image on the clipboard</source>
        <translation>В буфере обмена нет изображения</translation>
    </message>
    <message id="scanQrImageUnreadable">
        <source>Couldn&apos;t open this image</source>
        <translation>Не удалось открыть изображение</translation>
    </message>
    <message id="scanQrImageFiles">
        <source>Images</source>
        <translation>Изображения</translation>
    </message>
    <message id="scanQrTorch">
        <source>Flashlight</source>
        <translation>Фонарик</translation>
    </message>
    <message id="scanQrSwitchCamera">
        <source>Switch camera</source>
        <translation>Сменить камеру</translation>
    </message>
    <message id="helpWhenToEnable">
        <source>When to enable</source>
        <translation>Когда включать</translation>
    </message>
    <message id="helpAppLockBody">
        <source>App lock asks for your PIN (or biometric unlock, if you turn it on) before Quorvi opens. It stops anyone else using this computer from changing your settings, seeing your account or approving sign-ins.</source>
        <translation>Блокировка приложения запрашивает PIN-код (или биометрию, если она включена) перед открытием Quorvi. Так никто другой за этим компьютером не сможет менять ваши настройки, смотреть данные аккаунта или подтверждать входы.</translation>
    </message>
    <message id="helpAppLockWhen">
        <source>Turn it on if other people use this computer or could reach it while you&apos;re away.</source>
        <translation>Включите, если этим компьютером пользуются другие люди или к нему могут подойти в ваше отсутствие.</translation>
    </message>
    <message id="helpAutoConnectBody">
        <source>Quorvi connects to your last-used server as soon as it starts, and reconnects by itself when the network comes back after a drop.</source>
        <translation>Quorvi подключается к последнему использованному серверу сразу после запуска и сам переподключается, когда сеть восстанавливается после обрыва.</translation>
    </message>
    <message id="helpAutoConnectWhen">
        <source>Turn it on if you want to stay protected without clicking Connect every time.</source>
        <translation>Включите, если хотите оставаться под защитой, не нажимая каждый раз «Подключить».</translation>
    </message>
    <message id="helpAutostartBody">
        <source>Quorvi starts in the background when you sign in to your computer, so the tunnel can come up without you opening the app.</source>
        <translation>Quorvi запускается в фоне при входе в систему, поэтому туннель может подключиться, даже если вы не открывали приложение.</translation>
    </message>
    <message id="helpAutostartWhen">
        <source>Turn it on together with auto-connect if you want the VPN running from the moment your computer starts.</source>
        <translation>Включите вместе с автоподключением, если хотите, чтобы VPN работал с момента включения компьютера.</translation>
    </message>
    <message id="helpDisableIpv6Body">
        <source>The tunnel carries IPv4 traffic only. While this is on, IPv6 is switched off so that no connection can go around the tunnel over IPv6 and reveal your real address.</source>
        <translation>Туннель передаёт только IPv4-трафик. Пока этот параметр включён, IPv6 отключается, чтобы ни одно соединение не прошло мимо туннеля по IPv6 и не раскрыло ваш настоящий адрес.</translation>
    </message>
    <message id="helpDisableIpv6When">
        <source>Keep it on unless an app or your local network needs IPv6 to work.</source>
        <translation>Оставьте включённым, если только какому-то приложению или вашей локальной сети не нужен IPv6.</translation>
    </message>
    <message id="helpDnsBody">
        <source>DNS turns website names into IP addresses. Quorvi sends these lookups through the tunnel to the server you pick here, so your internet provider doesn&apos;t see them.</source>
        <translation>DNS превращает имена сайтов в IP-адреса. Quorvi отправляет эти запросы через туннель на выбранный здесь сервер, поэтому ваш интернет-провайдер их не видит.</translation>
    </message>
    <message id="helpDnsWhen">
        <source>Change it if you want a provider that blocks ads or malware, or if some sites don&apos;t open with the current one.</source>
        <translation>Смените, если нужен провайдер, блокирующий рекламу или вредоносные сайты, или если с текущим не открываются некоторые сайты.</translation>
    </message>
    <message id="helpKillSwitchBody">
        <source>If the tunnel drops unexpectedly, the kill switch blocks your apps&apos; internet traffic until the tunnel is back, so nothing is sent outside the VPN.</source>
        <translation>Если туннель неожиданно оборвётся, Kill Switch заблокирует интернет-трафик приложений, пока туннель не восстановится, — ничего не уйдёт в обход VPN.</translation>
    </message>
    <message id="helpKillSwitchWhen">
        <source>Turn it on when you use public Wi-Fi or whenever an unprotected connection would be a problem.</source>
        <translation>Включите в публичных сетях Wi-Fi или всегда, когда незащищённое соединение недопустимо.</translation>
    </message>
    <message id="helpSystemKillSwitchBody">
        <source>A stricter kill switch enforced by the system firewall. It blocks all traffic that doesn&apos;t go through the tunnel, including apps that ignore proxy and VPN settings. Administrator rights are required.</source>
        <translation>Более строгий Kill Switch на уровне системного брандмауэра. Он блокирует весь трафик вне туннеля, в том числе от приложений, которые игнорируют настройки прокси и VPN. Нужны права администратора.</translation>
    </message>
    <message id="helpSystemKillSwitchWhen">
        <source>Turn it on in restrictive networks or regions where any leak outside the tunnel matters.</source>
        <translation>Включите в сетях или регионах с ограничениями, где важна любая утечка в обход туннеля.</translation>
    </message>
    <message id="helpTlsFingerprintBody">
        <source>Chooses which browser the tunnel&apos;s encrypted connection looks like. Auto takes a fingerprint from the server pool; a fixed one can help when a network blocks certain fingerprints.</source>
        <translation>Определяет, на какой браузер будет похоже зашифрованное соединение туннеля. В режиме «Авто» отпечаток берётся из пула сервера; фиксированный может помочь, если сеть блокирует определённые отпечатки.</translation>
    </message>
    <message id="helpTlsFingerprintWhen">
        <source>Change it only if connections keep failing on a particular network, or if support asks you to.</source>
        <translation>Меняйте, только если в какой-то сети подключение постоянно не удаётся или об этом попросила поддержка.</translation>
    </message>
    <message id="helpVpnModeBody">
        <source>Sends the traffic of every app on your computer through the tunnel. When it&apos;s off, Quorvi runs a local proxy and only apps set up to use it go through the tunnel.</source>
        <translation>Направляет трафик всех приложений на компьютере через туннель. Когда режим выключен, Quorvi работает как локальный прокси и через туннель идут только приложения, настроенные на него.</translation>
    </message>
    <message id="helpVpnModeWhen">
        <source>Keep it on for full protection; turn it off only if you want to route selected apps through the proxy.</source>
        <translation>Оставьте включённым для полной защиты; выключайте, только если хотите пускать через прокси лишь отдельные приложения.</translation>
    </message>
    <message id="signIn">
        <source>Sign in</source>
        <translation>Войти</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>Выйти</translation>
    </message>
    <message id="signOutConfirmBody">
        <source>You&apos;ll need to sign in again to use the tunnel.</source>
        <translation>Чтобы снова пользоваться туннелем, нужно будет войти заново.</translation>
    </message>
    <message id="signOutConfirmTitle">
        <source>Sign out?</source>
        <translation>Выйти из аккаунта?</translation>
    </message>
    <message id="signUpDividerOr">
        <source>or</source>
        <translation>или</translation>
    </message>
    <message id="signUpEmailButton">
        <source>Create account</source>
        <translation>Создать аккаунт</translation>
    </message>
    <message id="tabAccount">
        <source>Account</source>
        <translation>Аккаунт</translation>
    </message>
    <message id="tabServers">
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
    <message id="tabSettings">
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message id="tabSignIn">
        <source>Sign in</source>
        <translation>Вход</translation>
    </message>
    <message id="tabSignUp">
        <source>Sign up</source>
        <translation>Регистрация</translation>
    </message>
    <message id="showPassword">
        <source>Show password</source>
        <translation>Показать пароль</translation>
    </message>
    <message id="hidePassword">
        <source>Hide password</source>
        <translation>Скрыть пароль</translation>
    </message>
    <message id="passwordTooWeak">
        <source>Password must be at least 8 characters</source>
        <translation>Пароль должен содержать не менее 8 символов</translation>
    </message>
    <message id="emailAlreadyRegistered">
        <source>This email is already registered</source>
        <translation>Этот адрес электронной почты уже зарегистрирован</translation>
    </message>
    <message id="errInvalidCredentials">
        <source>Wrong email or password.</source>
        <translation>Неверный адрес электронной почты или пароль.</translation>
    </message>
    <message id="errLoginFailedGeneric">
        <source>Login failed: %1</source>
        <extracomment>%1: the reason (a failure code such as device_limit_reached)</extracomment>
        <translation>Не удалось войти: %1</translation>
    </message>
    <message id="errNetworkError">
        <source>Can&apos;t reach the server. Check your connection.</source>
        <translation>Не удаётся связаться с сервером. Проверьте подключение.</translation>
    </message>
    <message id="errServerError">
        <source>Server error. Please try again in a moment.</source>
        <translation>Ошибка сервера. Повторите попытку чуть позже.</translation>
    </message>
    <message id="errServerIdentity">
        <source>The server&apos;s identity could not be verified.</source>
        <translation>Не удалось подтвердить подлинность сервера.</translation>
    </message>
    <message id="errServerUnreachable">
        <source>Server not reachable — check your connection.</source>
        <translation>Сервер недоступен — проверьте подключение.</translation>
    </message>
    <message id="errSessionExpired">
        <source>Session expired. Sign in again.</source>
        <translation>Сеанс истёк. Войдите снова.</translation>
    </message>
    <message id="errUnexpectedError">
        <source>Something went wrong. Please try again.</source>
        <translation>Что-то пошло не так. Попробуйте ещё раз.</translation>
    </message>
    <message id="passphraseBothCopied">
        <source>Account number and passphrase copied</source>
        <translation>Номер аккаунта и парольная фраза скопированы</translation>
    </message>
    <message id="passphraseCopyBoth">
        <source>Copy both</source>
        <translation>Скопировать оба</translation>
    </message>
    <message id="passphraseDownload">
        <source>Save as file</source>
        <translation>Сохранить в файл</translation>
    </message>
    <message id="passphraseFileBody">
        <source>Quorvi — anonymous account

Account number: %1
Passphrase: %2

Keep this file safe. There is no recovery if you lose either value. Sign in via &apos;Sign in by passphrase&apos; on the login screen.</source>
        <extracomment>Contents of the saved credentials file. %1: account number, %2: passphrase</extracomment>
        <translation>Quorvi — анонимный аккаунт

Номер аккаунта: %1
Парольная фраза: %2

Храните этот файл в надёжном месте. Если потерять номер или фразу, восстановить доступ не получится. Чтобы войти, выберите «Фраза» на экране входа.</translation>
    </message>
    <message id="passphraseFileSaveFailed">
        <source>Could not save file: %1</source>
        <extracomment>%1: the error text</extracomment>
        <translation>Не удалось сохранить файл: %1</translation>
    </message>
    <message id="passphraseFileSaved">
        <source>Saved to %1</source>
        <extracomment>%1: full path of the saved file</extracomment>
        <translation>Сохранено: %1</translation>
    </message>
    <message id="syncFailed">
        <source>Sync failed</source>
        <translation>Не удалось синхронизировать</translation>
    </message>
    <message id="syncNow">
        <source>Sync now</source>
        <translation>Синхронизировать</translation>
    </message>
    <message id="syncedJustNow">
        <source>Synced just now</source>
        <translation>Только что синхронизировано</translation>
    </message>
    <message id="syncing">
        <source>Syncing…</source>
        <translation>Синхронизация…</translation>
    </message>
    <message id="qrApproveLoginBody">
        <source>A device wants to sign in to your account. Approve only if you started this — anyone else&apos;s QR could grant them access.</source>
        <translation>Устройство хочет войти в ваш аккаунт. Подтверждайте, только если вход начали вы сами: чужой QR-код может дать постороннему доступ к аккаунту.</translation>
    </message>
    <message id="qrApproveLoginConfirm">
        <source>Approve</source>
        <translation>Подтвердить</translation>
    </message>
    <message id="qrApproveLoginTitle">
        <source>Approve sign-in?</source>
        <translation>Подтвердить вход?</translation>
    </message>
    <message id="qrApproveNeedLogin">
        <source>Sign in on this device first to approve a QR sign-in</source>
        <translation>Чтобы подтвердить вход по QR-коду, сначала войдите на этом устройстве</translation>
    </message>
    <message id="qrApproveNonceHint">
        <source>If you didn&apos;t ask another device to sign in just now, cancel.</source>
        <translation>Если вы только что не начинали вход на другом устройстве, нажмите «Отмена».</translation>
    </message>
    <message id="qrApproveSuccess">
        <source>Sign-in approved</source>
        <translation>Вход подтверждён</translation>
    </message>
    <message id="qrLoginCountdown">
        <source>Expires in %1s</source>
        <extracomment>%1: remaining whole seconds</extracomment>
        <translation>Истекает через %1 с</translation>
    </message>
    <message id="qrLoginErrorBody">
        <source>Check your internet connection and try again.</source>
        <translation>Проверьте подключение к интернету и попробуйте снова.</translation>
    </message>
    <message id="qrLoginErrorTitle">
        <source>Couldn&apos;t start QR sign-in</source>
        <translation>Не удалось начать вход по QR-коду</translation>
    </message>
    <message id="qrLoginExpiredBody">
        <source>The code timed out. Generate a fresh one and scan it from your other device.</source>
        <translation>Срок действия кода истёк. Создайте новый и отсканируйте его с другого устройства.</translation>
    </message>
    <message id="qrLoginExpiredTitle">
        <source>QR code expired</source>
        <translation>QR-код устарел</translation>
    </message>
    <message id="qrLoginExplain">
        <source>On a phone where you&apos;re already signed in, scan this code to sign this device in.</source>
        <translation>Отсканируйте этот код телефоном, на котором вы уже вошли в аккаунт, чтобы войти на этом устройстве.</translation>
    </message>
    <message id="qrLoginRefresh">
        <source>New QR code</source>
        <translation>Новый QR-код</translation>
    </message>
    <message id="qrLoginRejectedBody">
        <source>This QR code was issued to a different device. Generate a new one here and try again.</source>
        <translation>Этот QR-код выдан другому устройству. Создайте новый здесь и попробуйте снова.</translation>
    </message>
    <message id="qrLoginRejectedTitle">
        <source>Sign-in rejected</source>
        <translation>Вход отклонён</translation>
    </message>
    <message id="qrLoginTitle">
        <source>Sign in via QR</source>
        <translation>Вход по QR-коду</translation>
    </message>
    <message id="qrLoginUnsupportedBack">
        <source>Back to sign-in</source>
        <translation>Вернуться ко входу</translation>
    </message>
    <message id="qrLoginUnsupportedBody">
        <source>This server doesn&apos;t have QR sign-in enabled. Use email and password instead.</source>
        <translation>На этом сервере вход по QR-коду не включён. Войдите с помощью электронной почты и пароля.</translation>
    </message>
    <message id="qrLoginUnsupportedTitle">
        <source>QR sign-in not available</source>
        <translation>Вход по QR-коду недоступен</translation>
    </message>
    <message id="qrLoginWaitingHint">
        <source>Waiting for approval…</source>
        <translation>Ожидание подтверждения…</translation>
    </message>
    <message id="biometricConnectDesc">
        <source>Require fingerprint or face before starting the tunnel.</source>
        <translation>Запрашивать отпечаток пальца или лицо перед запуском туннеля.</translation>
    </message>
    <message id="biometricConnectReason">
        <source>Authenticate to connect Quorvi VPN</source>
        <translation>Подтвердите личность, чтобы подключить Quorvi VPN</translation>
    </message>
    <message id="biometricConnectTitle">
        <source>Biometric on connect</source>
        <translation>Биометрия при подключении</translation>
    </message>
    <message id="biometricRequiredCanceled">
        <source>Biometric authentication was cancelled. Tap Retry to try again.</source>
        <translation>Биометрическая проверка отменена. Нажмите «Повторить», чтобы попробовать снова.</translation>
    </message>
    <message id="linkImportAdd">
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message id="linkImportAdded">
        <source>Server added to your list</source>
        <translation>Сервер добавлен в ваш список</translation>
    </message>
    <message id="linkImportAlreadyListed">
        <source>This server is already in your list.</source>
        <translation>Этот сервер уже есть в вашем списке.</translation>
    </message>
    <message id="linkImportBody">
        <source>A link asks to add this server to your list. Add it only if you trust where the link came from.</source>
        <translation>Ссылка предлагает добавить этот сервер в ваш список. Добавляйте его, только если доверяете источнику ссылки.</translation>
    </message>
    <message id="linkImportDns">
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message id="linkImportDropped">
        <source>Too many server links at once: the extra ones were ignored.</source>
        <translation>Слишком много ссылок на серверы сразу: лишние пропущены.</translation>
    </message>
    <message id="linkImportHost">
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message id="linkImportPort">
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message id="linkImportSni">
        <source>TLS name (SNI)</source>
        <translation>Имя TLS (SNI)</translation>
    </message>
    <message id="linkImportTitle">
        <source>Add this server?</source>
        <translation>Добавить этот сервер?</translation>
    </message>
    <message id="linkImportTransport">
        <source>Transport</source>
        <translation>Транспорт</translation>
    </message>
    <message id="linkImportWaiting" numerus="yes">
        <source>%n more server link(s) waiting</source>
        <extracomment>%n: links that wait behind the one shown</extracomment>
        <translation>
            <numerusform>Ещё %n ссылка на сервер ждёт</numerusform>
            <numerusform>Ещё %n ссылки на серверы ждут</numerusform>
            <numerusform>Ещё %n ссылок на серверы ждут</numerusform>
        </translation>
    </message>
    <message id="localAuthContinue">
        <source>Continue anyway</source>
        <translation>Всё равно продолжить</translation>
    </message>
    <message id="localAuthNoLockBody">
        <source>Anyone with this device could approve sign-ins. Set up a PIN in Settings → Security to require local auth before approving.</source>
        <translation>Любой, у кого есть доступ к этому устройству, сможет подтверждать входы. Задайте PIN-код в разделе «Настройки → Безопасность», чтобы перед подтверждением требовалась проверка на устройстве.</translation>
    </message>
    <message id="localAuthNoLockTitle">
        <source>App lock isn&apos;t enabled</source>
        <translation>Блокировка приложения не включена</translation>
    </message>
    <message id="lockAppLock">
        <source>App lock</source>
        <translation>Блокировка приложения</translation>
    </message>
    <message id="lockAppLockDesc">
        <source>Require a PIN to open the app</source>
        <translation>Запрашивать PIN-код при открытии приложения</translation>
    </message>
    <message id="lockAppLockOn">
        <source>On</source>
        <translation>Включена</translation>
    </message>
    <message id="lockBiometric">
        <source>Biometric unlock</source>
        <translation>Разблокировка по биометрии</translation>
    </message>
    <message id="lockBiometricDesc">
        <source>Use Touch ID / Face ID instead of typing the PIN</source>
        <translation>Использовать Touch ID / Face ID вместо ввода PIN-кода</translation>
    </message>
    <message id="lockBiometricUnavailable">
        <source>Not available on this device</source>
        <translation>Недоступно на этом устройстве</translation>
    </message>
    <message id="lockChangePin">
        <source>Change PIN</source>
        <translation>Изменить PIN-код</translation>
    </message>
    <message id="lockChangePinDesc">
        <source>Set a new 4–6 digit PIN</source>
        <translation>Задать новый PIN-код из 4–6 цифр</translation>
    </message>
    <message id="lockDisableBody">
        <source>Anyone with access to your device will be able to open the app.</source>
        <translation>Любой, у кого есть доступ к вашему устройству, сможет открыть приложение.</translation>
    </message>
    <message id="lockDisableConfirm">
        <source>Disable</source>
        <translation>Отключить</translation>
    </message>
    <message id="lockDisableTitle">
        <source>Disable app lock?</source>
        <translation>Отключить блокировку приложения?</translation>
    </message>
    <message id="lockEnterPin">
        <source>Enter PIN</source>
        <translation>Введите PIN-код</translation>
    </message>
    <message id="lockForgotPin">
        <source>Forgot PIN?</source>
        <translation>Забыли PIN-код?</translation>
    </message>
    <message id="lockForgotPinBody">
        <source>This will sign you out and remove the PIN. You&apos;ll have to log back in to use the tunnel.</source>
        <translation>Вы выйдете из аккаунта, а PIN-код будет удалён. Чтобы пользоваться туннелем, придётся войти снова.</translation>
    </message>
    <message id="lockForgotPinConfirm">
        <source>Sign out and reset</source>
        <translation>Выйти и сбросить</translation>
    </message>
    <message id="lockForgotPinFailed">
        <source>The PIN could not be removed. Nothing was changed; press “Forgot PIN?” to try again.</source>
        <translation>Не удалось удалить PIN-код. Ничего не изменилось; нажмите «Забыли PIN-код?», чтобы попробовать снова.</translation>
    </message>
    <message id="lockForgotPinTitle">
        <source>Reset app lock?</source>
        <translation>Сбросить блокировку приложения?</translation>
    </message>
    <message id="lockNoRecoveryWarning">
        <source>If you forget the PIN you&apos;ll need to sign out and back in — there&apos;s no remote recovery.</source>
        <translation>Если вы забудете PIN-код, придётся выйти из аккаунта и войти снова — удалённого восстановления нет.</translation>
    </message>
    <message id="lockNow">
        <source>Lock now</source>
        <translation>Заблокировать сейчас</translation>
    </message>
    <message id="lockNowDesc">
        <source>Require PIN to reopen</source>
        <translation>Для повторного открытия потребуется PIN-код</translation>
    </message>
    <message id="lockPinChanged">
        <source>PIN updated</source>
        <translation>PIN-код изменён</translation>
    </message>
    <message id="lockPinConfirmHint">
        <source>Type your PIN again to confirm.</source>
        <translation>Введите PIN-код ещё раз для подтверждения.</translation>
    </message>
    <message id="lockPinConfirmMismatch">
        <source>PINs don&apos;t match. Try again.</source>
        <translation>PIN-коды не совпадают. Попробуйте ещё раз.</translation>
    </message>
    <message id="lockPinConfirmTitle">
        <source>Confirm PIN</source>
        <translation>Подтвердите PIN-код</translation>
    </message>
    <message id="lockPinFormatError">
        <source>PIN must be 4–6 digits.</source>
        <translation>PIN-код должен состоять из 4–6 цифр.</translation>
    </message>
    <message id="lockPinSetHint">
        <source>4 to 6 digits.</source>
        <translation>От 4 до 6 цифр.</translation>
    </message>
    <message id="lockPinSetNext">
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message id="lockPinSetSuccess">
        <source>App lock enabled</source>
        <translation>Блокировка приложения включена</translation>
    </message>
    <message id="lockPinSetTitle">
        <source>Set a PIN</source>
        <translation>Задайте PIN-код</translation>
    </message>
    <message id="lockPolicy">
        <source>Lock when</source>
        <translation>Когда блокировать</translation>
    </message>
    <message id="lockPolicy15m">
        <source>After 15 minutes</source>
        <translation>Через 15 минут</translation>
    </message>
    <message id="lockPolicy1m">
        <source>After 1 minute</source>
        <translation>Через 1 минуту</translation>
    </message>
    <message id="lockPolicy5m">
        <source>After 5 minutes</source>
        <translation>Через 5 минут</translation>
    </message>
    <message id="lockPolicyImmediate">
        <source>Immediately on background</source>
        <translation>Сразу при сворачивании</translation>
    </message>
    <message id="lockPolicyStartup">
        <source>Only on app launch</source>
        <translation>Только при запуске приложения</translation>
    </message>
    <message id="lockUnlockReason">
        <source>Unlock Quorvi</source>
        <translation>Разблокировать Quorvi</translation>
    </message>
    <message id="lockWrongPin">
        <source>Wrong PIN</source>
        <translation>Неверный PIN-код</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Тема</translation>
    </message>
    <message id="themeAuto">
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <translation>Тёмная</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <translation>Светлая</translation>
    </message>
    <message id="logs">
        <source>Logs</source>
        <translation>Журнал</translation>
    </message>
    <message id="logsClearSuccess">
        <source>Logs cleared</source>
        <translation>Журнал очищен</translation>
    </message>
    <message id="logsCopySuccess">
        <source>Logs copied to clipboard</source>
        <translation>Журнал скопирован в буфер обмена</translation>
    </message>
    <message id="logsDesc">
        <source>View tunnel log file</source>
        <translation>Просмотр файла журнала туннеля</translation>
    </message>
    <message id="manageSubscription">
        <source>Manage subscription</source>
        <translation>Управление подпиской</translation>
    </message>
    <message id="manageSubscriptionDesc">
        <source>Renew, change plan or view billing on the web</source>
        <translation>Продлить, сменить тариф или посмотреть платежи на сайте</translation>
    </message>
    <message id="myDevices">
        <source>My devices</source>
        <translation>Мои устройства</translation>
    </message>
    <message id="myDevicesDesc">
        <source>Devices that have connected through the tunnel</source>
        <translation>Устройства, которые подключались через туннель</translation>
    </message>
    <message id="mySessions">
        <source>Active sessions</source>
        <translation>Активные сеансы</translation>
    </message>
    <message id="mySessionsDesc">
        <source>See and end sign-ins to your account</source>
        <translation>Просмотр и завершение входов в аккаунт</translation>
    </message>
    <message id="myTickets">
        <source>My tickets</source>
        <translation>Мои обращения</translation>
    </message>
    <message id="myTicketsDesc">
        <source>View your support requests and replies</source>
        <translation>Ваши обращения в поддержку и ответы на них</translation>
    </message>
    <message id="deviceCountLabel" numerus="yes">
        <source>%n device(s)</source>
        <extracomment>%n: number of devices</extracomment>
        <translation>
            <numerusform>%n устройство</numerusform>
            <numerusform>%n устройства</numerusform>
            <numerusform>%n устройств</numerusform>
        </translation>
    </message>
    <message id="deviceLoadFailed">
        <source>Couldn’t load your devices. Pull down to try again.</source>
        <translation>Не удалось загрузить список устройств. Потяните вниз, чтобы попробовать снова.</translation>
    </message>
    <message id="deviceNone">
        <source>No devices yet — start the tunnel to register this one here.</source>
        <translation>Устройств пока нет — запустите туннель, чтобы зарегистрировать это устройство.</translation>
    </message>
    <message id="deviceRevokeBody">
        <source>The record for %1 will be removed; the next connection will re-register it.</source>
        <extracomment>%1: the device&apos;s name</extracomment>
        <translation>Запись об устройстве «%1» будет удалена; при следующем подключении оно зарегистрируется снова.</translation>
    </message>
    <message id="deviceRevokeConfirm">
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message id="deviceRevokeFailed">
        <source>Couldn&apos;t remove device</source>
        <translation>Не удалось удалить устройство</translation>
    </message>
    <message id="deviceRevokeSuccess">
        <source>Device removed</source>
        <translation>Устройство удалено</translation>
    </message>
    <message id="deviceRevokeTitle">
        <source>Remove this device?</source>
        <translation>Удалить это устройство?</translation>
    </message>
    <message id="deviceUnknown">
        <source>Unnamed device</source>
        <translation>Устройство без имени</translation>
    </message>
    <message id="sessionAddByQr">
        <source>Add session by scanning QR</source>
        <translation>Добавить сеанс по QR-коду</translation>
    </message>
    <message id="sessionNone">
        <source>No active sessions yet — sign in on another device to see it here.</source>
        <translation>Активных сеансов пока нет — войдите на другом устройстве, и сеанс появится здесь.</translation>
    </message>
    <message id="sessionRevokeBody">
        <source>%1 will be ended the next time it tries to refresh.</source>
        <extracomment>%1: the session&apos;s name</extracomment>
        <translation>Сеанс «%1» завершится при следующей попытке обновления.</translation>
    </message>
    <message id="sessionRevokeConfirm">
        <source>End</source>
        <translation>Завершить</translation>
    </message>
    <message id="sessionRevokeFailed">
        <source>Couldn&apos;t end session</source>
        <translation>Не удалось завершить сеанс</translation>
    </message>
    <message id="sessionRevokeSuccess">
        <source>Session ended</source>
        <translation>Сеанс завершён</translation>
    </message>
    <message id="sessionRevokeTitle">
        <source>End this session?</source>
        <translation>Завершить этот сеанс?</translation>
    </message>
    <message id="sessionUnknown">
        <source>Unknown session</source>
        <translation>Неизвестный сеанс</translation>
    </message>
    <message id="subscription">
        <source>Subscription</source>
        <translation>Подписка</translation>
    </message>
    <message id="subscriptionAutoRenewOff">
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message id="subscriptionAutoRenewOn">
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message id="subscriptionCycle">
        <source>Billing cycle</source>
        <translation>Период оплаты</translation>
    </message>
    <message id="subscriptionEndsOn">
        <source>Ends on</source>
        <translation>Дата окончания</translation>
    </message>
    <message id="subscriptionExpiresAt">
        <source>Renews on</source>
        <translation>Дата продления</translation>
    </message>
    <message id="subscriptionExpiringWarning" numerus="yes">
        <source>Your subscription ends in %n day(s). Renew on the website to avoid downtime.</source>
        <extracomment>%n: number of days left</extracomment>
        <translation>
            <numerusform>Подписка закончится через %n день. Продлите её на сайте, чтобы не остаться без доступа.</numerusform>
            <numerusform>Подписка закончится через %n дня. Продлите её на сайте, чтобы не остаться без доступа.</numerusform>
            <numerusform>Подписка закончится через %n дней. Продлите её на сайте, чтобы не остаться без доступа.</numerusform>
        </translation>
    </message>
    <message id="subscriptionFree">
        <source>Free plan</source>
        <translation>Бесплатный тариф</translation>
    </message>
    <message id="subscriptionFreeBody">
        <source>Upgrade to remove the data cap, unlock more locations and add devices.</source>
        <translation>Перейдите на платный тариф, чтобы снять ограничение трафика, открыть больше локаций и добавить устройства.</translation>
    </message>
    <message id="subscriptionHistory">
        <source>Payment history</source>
        <translation>История платежей</translation>
    </message>
    <message id="subscriptionHistoryEmpty">
        <source>No payments yet.</source>
        <translation>Платежей пока нет.</translation>
    </message>
    <message id="subscriptionMonths" numerus="yes">
        <source>%n month(s)</source>
        <translation>
            <numerusform>%n месяц</numerusform>
            <numerusform>%n месяца</numerusform>
            <numerusform>%n месяцев</numerusform>
        </translation>
    </message>
    <message id="subscriptionRenewal">
        <source>Auto-renew</source>
        <translation>Автопродление</translation>
    </message>
    <message id="subscriptionStatusActive">
        <source>ACTIVE</source>
        <translation>АКТИВНА</translation>
    </message>
    <message id="subscriptionStatusCancelled">
        <source>CANCELLED</source>
        <translation>ОТМЕНЕНА</translation>
    </message>
    <message id="subscriptionStatusExpired">
        <source>EXPIRED</source>
        <translation>ИСТЕКЛА</translation>
    </message>
    <message id="subscriptionStatusPastDue">
        <source>PAST DUE</source>
        <translation>ПРОСРОЧЕНА</translation>
    </message>
    <message id="subscriptionStatusTrial">
        <source>TRIAL</source>
        <translation>ПРОБНАЯ</translation>
    </message>
    <message id="subscriptionUpgrade">
        <source>View plans on the website</source>
        <translation>Посмотреть тарифы на сайте</translation>
    </message>
    <message id="promoAlreadyUsed">
        <source>You&apos;ve already redeemed this code.</source>
        <translation>Вы уже активировали этот код.</translation>
    </message>
    <message id="promoApply">
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message id="promoCode">
        <source>Promo code</source>
        <translation>Промокод</translation>
    </message>
    <message id="promoCodeHint">
        <source>e.g. WELCOME30</source>
        <translation>например, WELCOME30</translation>
    </message>
    <message id="promoEmpty">
        <source>Enter a promo code.</source>
        <translation>Введите промокод.</translation>
    </message>
    <message id="promoErrorGeneric">
        <source>Couldn&apos;t apply code, try again.</source>
        <translation>Не удалось применить код, попробуйте ещё раз.</translation>
    </message>
    <message id="promoInvalid">
        <source>This code can&apos;t be applied directly — use it at checkout.</source>
        <translation>Этот код нельзя применить здесь — используйте его при оплате.</translation>
    </message>
    <message id="promoNotFound">
        <source>Code not found.</source>
        <translation>Код не найден.</translation>
    </message>
    <message id="promoSuccessDays" numerus="yes">
        <source>Promo applied — %n day(s) added.</source>
        <extracomment>%n: number of days added</extracomment>
        <translation>
            <numerusform>Промокод применён — добавлен %n день.</numerusform>
            <numerusform>Промокод применён — добавлено %n дня.</numerusform>
            <numerusform>Промокод применён — добавлено %n дней.</numerusform>
        </translation>
    </message>
    <message id="promoSuccessGeneric">
        <source>Promo applied.</source>
        <translation>Промокод применён.</translation>
    </message>
    <message id="promoUnavailable">
        <source>This code is no longer available.</source>
        <translation>Этот код больше недоступен.</translation>
    </message>
    <message id="referralAnon">
        <source>Anonymous user</source>
        <translation>Анонимный пользователь</translation>
    </message>
    <message id="referralCopied">
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
    <message id="referralCopyLink">
        <source>Copy link</source>
        <translation>Копировать ссылку</translation>
    </message>
    <message id="referralEmpty">
        <source>No invitees yet. Share your link to start earning.</source>
        <translation>Приглашённых пока нет. Поделитесь ссылкой, чтобы начать получать бонусы.</translation>
    </message>
    <message id="referralHowItWorks">
        <source>Friends who sign up via your link get a discount, and you earn subscription days when they stay.</source>
        <translation>Друзья, зарегистрировавшиеся по вашей ссылке, получают скидку, а вы — дни подписки, если они останутся с нами.</translation>
    </message>
    <message id="referralInvitedHeader">
        <source>Invited friends</source>
        <translation>Приглашённые друзья</translation>
    </message>
    <message id="referralLoadError">
        <source>Failed to load referral data</source>
        <translation>Не удалось загрузить данные о приглашениях</translation>
    </message>
    <message id="referralRetry">
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message id="referralRewardDays">
        <source>+%1 days</source>
        <extracomment>%1: number of days</extracomment>
        <translation>+%1 дн.</translation>
    </message>
    <message id="referralStatsGranted">
        <source>Granted</source>
        <translation>Начислено</translation>
    </message>
    <message id="referralStatsInvited">
        <source>Invited</source>
        <translation>Приглашено</translation>
    </message>
    <message id="referralStatsPending">
        <source>Pending</source>
        <translation>Ожидает</translation>
    </message>
    <message id="referralStatsTileSubtitle">
        <source>Invited friends and rewards</source>
        <translation>Приглашённые друзья и бонусы</translation>
    </message>
    <message id="referralStatsTitle">
        <source>Invite stats</source>
        <translation>Статистика приглашений</translation>
    </message>
    <message id="referralStatsTooltip">
        <source>My invite stats</source>
        <translation>Моя статистика приглашений</translation>
    </message>
    <message id="referralTileSubtitle">
        <source>Share your link, earn subscription days</source>
        <translation>Делитесь ссылкой и получайте дни подписки</translation>
    </message>
    <message id="referralTitle">
        <source>Invite a friend</source>
        <translation>Пригласить друга</translation>
    </message>
    <message id="speedTest">
        <source>Speed test</source>
        <translation>Тест скорости</translation>
    </message>
    <message id="speedTestClearHistory">
        <source>Clear history</source>
        <translation>Очистить историю</translation>
    </message>
    <message id="speedTestDesc">
        <source>Measure throughput through the active tunnel</source>
        <translation>Измерить пропускную способность активного туннеля</translation>
    </message>
    <message id="speedTestDone">
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message id="speedTestDownload">
        <source>Download</source>
        <translation>Скачивание</translation>
    </message>
    <message id="speedTestErrorLabel">
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message id="speedTestHistory">
        <source>History</source>
        <translation>История</translation>
    </message>
    <message id="speedTestIdle">
        <source>Ready</source>
        <translation>Готов к запуску</translation>
    </message>
    <message id="speedTestJitter">
        <source>Jitter</source>
        <translation>Джиттер</translation>
    </message>
    <message id="speedTestLatency">
        <source>Latency</source>
        <translation>Задержка</translation>
    </message>
    <message id="speedTestLeaderboard">
        <source>Leaderboard</source>
        <translation>Рейтинг</translation>
    </message>
    <message id="speedTestMs">
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message id="speedTestNoHistory">
        <source>No tests yet — run one above to see it here.</source>
        <translation>Тестов пока нет — запустите тест выше, и результат появится здесь.</translation>
    </message>
    <message id="speedTestNoServer">
        <source>No server selected</source>
        <translation>Сервер не выбран</translation>
    </message>
    <message id="speedTestNotConnected">
        <source>Connect to a server to run a speed test</source>
        <translation>Подключитесь к серверу, чтобы проверить скорость</translation>
    </message>
    <message id="speedTestPhaseDownload">
        <source>Measuring download…</source>
        <translation>Измеряем скорость скачивания…</translation>
    </message>
    <message id="speedTestPhaseLatency">
        <source>Measuring latency…</source>
        <translation>Измеряем задержку…</translation>
    </message>
    <message id="speedTestPhaseUpload">
        <source>Measuring upload…</source>
        <translation>Измеряем скорость отдачи…</translation>
    </message>
    <message id="speedTestRun">
        <source>Run</source>
        <translation>Запустить</translation>
    </message>
    <message id="speedTestRunAll">
        <source>All servers</source>
        <translation>Все серверы</translation>
    </message>
    <message id="speedTestStart">
        <source>Start</source>
        <translation>Начать</translation>
    </message>
    <message id="speedTestStop">
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message id="speedTestUnit">
        <source>Mbps</source>
        <translation>Мбит/с</translation>
    </message>
    <message id="speedTestUpload">
        <source>Upload</source>
        <translation>Отдача</translation>
    </message>
    <message id="statsByNodeTitle">
        <source>By server</source>
        <translation>По серверам</translation>
    </message>
    <message id="statsNoData">
        <source>No data yet — connect to a server and check back later.</source>
        <translation>Данных пока нет — подключитесь к серверу и загляните позже.</translation>
    </message>
    <message id="statsPeriod1d">
        <source>1d</source>
        <translation>1 д</translation>
    </message>
    <message id="statsPeriod30d">
        <source>30d</source>
        <translation>30 д</translation>
    </message>
    <message id="statsPeriod7d">
        <source>7d</source>
        <translation>7 д</translation>
    </message>
    <message id="statsPeriod90d">
        <source>90d</source>
        <translation>90 д</translation>
    </message>
    <message id="statsRemaining">
        <source>%1 remaining</source>
        <extracomment>%1: formatted amount, e.g. 12.4 GB</extracomment>
        <translation>Осталось %1</translation>
    </message>
    <message id="statsSparklineTitle">
        <source>Daily traffic</source>
        <translation>Трафик по дням</translation>
    </message>
    <message id="statsTileDesc">
        <source>Traffic over time and per server</source>
        <translation>Трафик по времени и по серверам</translation>
    </message>
    <message id="statsTitle">
        <source>Usage</source>
        <translation>Использование</translation>
    </message>
    <message id="statsUnlimited">
        <source>UNLIMITED</source>
        <translation>БЕЗЛИМИТ</translation>
    </message>
    <message id="statsUsageTitle">
        <source>Plan usage</source>
        <translation>Использование тарифа</translation>
    </message>
    <message id="statsUsedInPeriod">
        <source>in the last %1</source>
        <extracomment>%1: the period label (statsPeriod1d etc.)</extracomment>
        <translation>за период %1</translation>
    </message>
    <message id="statsUsedOf">
        <source>of %1</source>
        <extracomment>%1: formatted quota, e.g. 50 GB</extracomment>
        <translation>из %1</translation>
    </message>
    <message id="supportAnonymous">
        <source>Submit anonymously</source>
        <translation>Отправить анонимно</translation>
    </message>
    <message id="supportAnonymousDesc">
        <source>Your account ID is not attached to this ticket. Note: support won&apos;t be able to reply to an anonymous ticket</source>
        <translation>ID вашего аккаунта не будет приложен к обращению. Учтите: на анонимное обращение поддержка ответить не сможет</translation>
    </message>
    <message id="supportAttachLogs">
        <source>Attach recent logs</source>
        <translation>Приложить последние записи журнала</translation>
    </message>
    <message id="supportAttachLogsDescDesktop">
        <source>Last ~500 lines from quorvi.log are appended to the ticket. These are app diagnostics only — not your browsing or network traffic — and are safe to share</source>
        <translation>К обращению будут приложены последние ~500 строк из quorvi.log. Это только диагностика приложения — не история посещений и не ваш сетевой трафик, — поэтому ими безопасно делиться</translation>
    </message>
    <message id="supportDesc">
        <source>Get help, send logs to the support team</source>
        <translation>Получить помощь и отправить журнал в поддержку</translation>
    </message>
    <message id="supportDescriptionHint">
        <source>What were you doing? What did you expect to happen?</source>
        <translation>Что вы делали? Что должно было произойти?</translation>
    </message>
    <message id="supportDescriptionLabel">
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message id="supportDescriptionTooShort">
        <source>Please describe the issue in at least a few words</source>
        <translation>Опишите проблему хотя бы в нескольких словах</translation>
    </message>
    <message id="supportFailure">
        <source>Couldn&apos;t submit the ticket. Please try again later.</source>
        <translation>Не удалось отправить обращение. Попробуйте позже.</translation>
    </message>
    <message id="supportFormDesc">
        <source>Describe what went wrong. The team replies on the email tied to your account.</source>
        <translation>Опишите, что пошло не так. Команда ответит на электронную почту, привязанную к вашему аккаунту.</translation>
    </message>
    <message id="supportFormTitle">
        <source>Contact support</source>
        <translation>Связаться с поддержкой</translation>
    </message>
    <message id="supportSubmit">
        <source>Submit</source>
        <translation>Отправить</translation>
    </message>
    <message id="supportSubmitting">
        <source>Submitting…</source>
        <translation>Отправка…</translation>
    </message>
    <message id="supportSuccessBody">
        <source>Your ticket has been created. Replies arrive in your account email.</source>
        <translation>Обращение создано. Ответы придут на электронную почту вашего аккаунта.</translation>
    </message>
    <message id="supportSuccessBodyWithNumber">
        <source>Ticket #%1 created. Replies arrive in your account email.</source>
        <extracomment>%1: ticket number</extracomment>
        <translation>Обращение №%1 создано. Ответы придут на электронную почту вашего аккаунта.</translation>
    </message>
    <message id="supportSuccessTitle">
        <source>Ticket received</source>
        <translation>Обращение получено</translation>
    </message>
    <message id="supportTypeBilling">
        <source>Billing / subscription</source>
        <translation>Оплата / подписка</translation>
    </message>
    <message id="supportTypeConnection">
        <source>Connection issue</source>
        <translation>Проблема с подключением</translation>
    </message>
    <message id="supportTypeLabel">
        <source>Problem type</source>
        <translation>Тип проблемы</translation>
    </message>
    <message id="supportTypeOther">
        <source>Something else</source>
        <translation>Другое</translation>
    </message>
    <message id="ticketAuthorSupport">
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
    <message id="ticketAuthorSystem">
        <source>System</source>
        <translation>Система</translation>
    </message>
    <message id="ticketAuthorYou">
        <source>You</source>
        <translation>Вы</translation>
    </message>
    <message id="ticketClosedNotice">
        <source>This ticket is closed. Open a new one to continue.</source>
        <translation>Это обращение закрыто. Чтобы продолжить, создайте новое.</translation>
    </message>
    <message id="ticketReplyHint">
        <source>Write a reply…</source>
        <translation>Напишите ответ…</translation>
    </message>
    <message id="ticketSend">
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
    <message id="ticketSendFailed">
        <source>Couldn&apos;t send your reply. Please try again.</source>
        <translation>Не удалось отправить ответ. Попробуйте ещё раз.</translation>
    </message>
    <message id="ticketStatusClosed">
        <source>Closed</source>
        <translation>Закрыто</translation>
    </message>
    <message id="ticketStatusOpen">
        <source>Open</source>
        <translation>Открыто</translation>
    </message>
    <message id="ticketStatusPending">
        <source>In progress</source>
        <translation>В работе</translation>
    </message>
    <message id="ticketStatusResolved">
        <source>Resolved</source>
        <translation>Решено</translation>
    </message>
    <message id="ticketsEmpty">
        <source>You haven&apos;t opened any tickets yet</source>
        <translation>Вы ещё не создавали обращений</translation>
    </message>
    <message id="ticketsListError">
        <source>Couldn&apos;t load your tickets. Pull to retry.</source>
        <translation>Не удалось загрузить обращения. Потяните вниз, чтобы повторить.</translation>
    </message>
    <message id="updateAvailableTitle">
        <source>Version %1 available</source>
        <extracomment>%1: &apos;v&apos; followed by the version, e.g. v1.4.0</extracomment>
        <translation>Доступна версия %1</translation>
    </message>
    <message id="updateBannerSubtitle">
        <source>Tap to download the update</source>
        <translation>Нажмите, чтобы скачать обновление</translation>
    </message>
    <message id="updateCheckFailed">
        <source>Couldn&apos;t check for updates</source>
        <translation>Не удалось проверить обновления</translation>
    </message>
    <message id="updateCheckTitle">
        <source>Check for updates</source>
        <translation>Проверить обновления</translation>
    </message>
    <message id="updateLater">
        <source>Later</source>
        <translation>Позже</translation>
    </message>
    <message id="updateUpToDate">
        <source>You&apos;re on the latest version</source>
        <translation>У вас последняя версия</translation>
    </message>
    <message id="wizardAutoConnectBody">
        <source>If on, Quorvi reconnects to your last-used server as soon as you launch the app.</source>
        <translation>Если включить, Quorvi будет подключаться к последнему использованному серверу сразу после запуска приложения.</translation>
    </message>
    <message id="wizardAutoConnectNo">
        <source>No — I&apos;ll click Connect myself</source>
        <translation>Нет — я сам нажму «Подключить»</translation>
    </message>
    <message id="wizardAutoConnectTitle">
        <source>Connect automatically when Quorvi opens?</source>
        <translation>Подключаться автоматически при запуске Quorvi?</translation>
    </message>
    <message id="wizardAutoConnectYes">
        <source>Yes — connect on launch</source>
        <translation>Да — подключаться при запуске</translation>
    </message>
    <message id="wizardAutostartBody">
        <source>Quorvi will run in the background and reconnect to your last server without you having to open it.</source>
        <translation>Quorvi будет работать в фоне и подключаться к последнему серверу — открывать приложение не понадобится.</translation>
    </message>
    <message id="wizardAutostartNo">
        <source>No — I&apos;ll launch it manually</source>
        <translation>Нет — буду запускать вручную</translation>
    </message>
    <message id="wizardAutostartTitle">
        <source>Launch Quorvi when your computer starts?</source>
        <translation>Запускать Quorvi при включении компьютера?</translation>
    </message>
    <message id="wizardAutostartYes">
        <source>Yes — launch at startup</source>
        <translation>Да — запускать при включении</translation>
    </message>
    <message id="wizardBack">
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message id="wizardDnsAdguard">
        <source>AdGuard — blocks ads and trackers</source>
        <translation>AdGuard — блокирует рекламу и трекеры</translation>
    </message>
    <message id="wizardDnsBody">
        <source>DNS turns names into IP addresses. Different providers have different privacy and blocking behaviour. You can change this any time.</source>
        <translation>DNS превращает имена сайтов в IP-адреса. Провайдеры по-разному подходят к приватности и блокировкам. Изменить выбор можно в любой момент.</translation>
    </message>
    <message id="wizardDnsCloudflare">
        <source>Cloudflare — fast, no logs</source>
        <translation>Cloudflare — быстрый, без логов</translation>
    </message>
    <message id="wizardDnsGoogle">
        <source>Google — maximum compatibility</source>
        <translation>Google — максимальная совместимость</translation>
    </message>
    <message id="wizardDnsQuad9">
        <source>Quad9 — blocks malware and phishing</source>
        <translation>Quad9 — блокирует вредоносные и фишинговые сайты</translation>
    </message>
    <message id="wizardDnsTitle">
        <source>Pick a DNS provider</source>
        <translation>Выберите DNS-провайдера</translation>
    </message>
    <message id="wizardDoneBody">
        <source>Your settings are saved. You can re-run this assistant any time from the main screen.</source>
        <translation>Настройки сохранены. Запустить мастер снова можно в любой момент с главного экрана.</translation>
    </message>
    <message id="wizardDoneTitle">
        <source>All set</source>
        <translation>Всё готово</translation>
    </message>
    <message id="wizardNext">
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message id="wizardRegionBody">
        <source>We&apos;ll pick the safest defaults for your environment. You can always change them later in Settings.</source>
        <translation>Мы подберём самые безопасные настройки для ваших условий. Их всегда можно изменить позже в настройках.</translation>
    </message>
    <message id="wizardRegionRestrictive">
        <source>Russia, Iran, China or another restrictive region</source>
        <translation>Россия, Иран, Китай или другой регион с ограничениями</translation>
    </message>
    <message id="wizardRegionRestrictiveHint">
        <source>Enables System Kill Switch and disables IPv6 for extra leak protection.</source>
        <translation>Включает системный Kill Switch и отключает IPv6 для дополнительной защиты от утечек.</translation>
    </message>
    <message id="wizardRegionStandard">
        <source>Anywhere else</source>
        <translation>В любом другом месте</translation>
    </message>
    <message id="wizardRegionStandardHint">
        <source>Uses balanced defaults.</source>
        <translation>Сбалансированные настройки по умолчанию.</translation>
    </message>
    <message id="wizardRegionTitle">
        <source>Where will you use this VPN?</source>
        <translation>Где вы будете пользоваться VPN?</translation>
    </message>
    <message id="wizardReviewBody">
        <source>Nothing is saved yet: “Apply settings” saves these choices.</source>
        <translation>Пока ничего не сохранено: кнопка «Применить настройки» сохранит этот выбор.</translation>
    </message>
    <message id="wizardReviewNothing">
        <source>Every question was skipped: applying changes nothing.</source>
        <translation>Все вопросы пропущены: применение ничего не изменит.</translation>
    </message>
    <message id="wizardReviewTitle">
        <source>Review and apply</source>
        <translation>Проверьте и примените</translation>
    </message>
    <message id="wizardSkip">
        <source>Skip</source>
        <translation>Пропустить</translation>
    </message>
    <message id="wizardStep">
        <source>Step %1 of %2</source>
        <extracomment>%1: current step, %2: number of steps</extracomment>
        <translation>Шаг %1 из %2</translation>
    </message>
    <message id="wizardWifiBody">
        <source>Public networks can intercept traffic. Kill Switch blocks app traffic the moment the tunnel drops so nothing leaks while it reconnects.</source>
        <translation>В публичных сетях трафик могут перехватить. Kill Switch блокирует трафик приложений в момент разрыва туннеля, чтобы во время переподключения ничего не утекло.</translation>
    </message>
    <message id="wizardWifiNo">
        <source>No — leave it off</source>
        <translation>Нет — оставить выключенным</translation>
    </message>
    <message id="wizardWifiTitle">
        <source>Do you often connect from public WiFi?</source>
        <translation>Вы часто подключаетесь через публичный Wi-Fi?</translation>
    </message>
    <message id="wizardWifiYes">
        <source>Yes — enable Kill Switch</source>
        <translation>Да — включить Kill Switch</translation>
    </message>
    <message id="connectTrustExit">
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message id="connectTrustCity">
        <source>City</source>
        <translation>Город</translation>
    </message>
    <message id="connectTrustProtocol">
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message id="connectTrustAdaptive">
        <source>adaptive</source>
        <translation>адаптивный</translation>
    </message>
    <message id="connectTrustPing">
        <source>Ping</source>
        <translation>Пинг</translation>
    </message>
    <message id="connectTrustLogs">
        <source>Server logs</source>
        <translation>Логи сервера</translation>
    </message>
    <message id="connectTrustLogsKept">
        <source>kept</source>
        <translation>ведутся</translation>
    </message>
    <message id="connectTrustNoLogs">
        <source>no logs</source>
        <translation>не ведём</translation>
    </message>
    <message id="connectChooseLocation">
        <source>Choose location</source>
        <translation>Выбрать локацию</translation>
    </message>
    <message id="connectAuto">
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message id="pingMs">
        <source>%1 ms</source>
        <translation>%1 мс</translation>
    </message>
    <message id="tabRoutes">
        <source>Routes</source>
        <translation>Маршруты</translation>
    </message>
    <message id="loginOtherWays">
        <source>Other ways</source>
        <translation>Другие способы</translation>
    </message>
    <message id="loginPassphrase">
        <source>Passphrase</source>
        <translation>Фраза</translation>
    </message>
    <message id="emailField">
        <source>Email</source>
        <translation>Эл. почта</translation>
    </message>
    <message id="passwordField">
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message id="loginMethodQr">
        <source>QR</source>
        <translation>QR-код</translation>
    </message>
    <message id="fieldInvalid">
        <source>invalid</source>
        <translation>неверно</translation>
    </message>
    <message id="fieldRequired">
        <source>required</source>
        <translation>обязательно</translation>
    </message>
    <message id="tunnelStateError">
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message id="tunnelErrorNoServer">
        <source>No server selected</source>
        <translation>Сервер не выбран</translation>
    </message>
    <message id="tunnelErrorTimeout">
        <source>The tunnel did not start within %1 s.</source>
        <translation>Туннель не запустился за %1 с.</translation>
    </message>
    <message id="tunnelErrorEngine">
        <source>Could not connect: %1</source>
        <translation>Не удалось подключиться: %1</translation>
    </message>
    <message id="tunnelErrorUnexpected">
        <source>Something went wrong while connecting: %1</source>
        <translation>Ошибка при подключении: %1</translation>
    </message>
    <message id="tunnelErrorAutostart">
        <source>Could not change start with the system: %1</source>
        <translation>Не удалось изменить автозапуск: %1</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message id="tunnelErrorDown">
        <source>The tunnel went down.</source>
        <translation>Туннель оборвался.</translation>
    </message>
    <message id="engineErrorNotResponding">
        <source>The VPN engine is not responding (no answer within %1 s).</source>
        <translation>Модуль VPN не отвечает (нет ответа за %1 с).</translation>
    </message>
    <message id="connectTrustPingFailed">
        <source>failed</source>
        <translation>сбой</translation>
    </message>
    <message id="connectTrustPingNotTried">
        <source>not tried</source>
        <translation>не проверялся</translation>
    </message>
    <message id="connectTrustPingTimedOut">
        <source>timed out</source>
        <translation>нет ответа</translation>
    </message>
    <message id="scanQrMalformed">
        <source>the code is damaged or incomplete</source>
        <translation>код повреждён или неполон</translation>
    </message>
    <message id="scanQrNoServer">
        <source>the code names no server</source>
        <translation>в коде не указан сервер</translation>
    </message>
    <message id="scanQrBadField">
        <source>the value of “%1” is not allowed</source>
        <translation>недопустимое значение «%1»</translation>
    </message>
    <message id="scanQrSaveFailed">
        <source>The server could not be saved</source>
        <translation>Не удалось сохранить сервер</translation>
    </message>
    <message id="scanQrAcceptsEither">
        <source>Accepts Quorvi server codes and Quorvi sign-in codes</source>
        <translation>Принимаются коды серверов Quorvi и коды входа Quorvi</translation>
    </message>
    <message id="scanQrAcceptsLogin">
        <source>Accepts Quorvi sign-in codes</source>
        <translation>Принимаются коды входа Quorvi</translation>
    </message>
    <message id="connectChangeAction">
        <source>change</source>
        <translation>сменить</translation>
    </message>
    <message id="accountTooManyAttempts">
        <source>Too many attempts. Try again later.</source>
        <translation>Слишком много попыток. Повторите позже.</translation>
    </message>
    <message id="accountTooManyAttemptsSeconds">
        <source>Too many attempts. Try again in %1 s.</source>
        <translation>Слишком много попыток. Повторите через %1 с.</translation>
    </message>
    <message id="sessionNotRemembered">
        <source>The secure store refused to keep the sign-in: you will have to sign in again at the next start.</source>
        <translation>Защищённое хранилище не сохранило вход: при следующем запуске нужно будет войти снова.</translation>
    </message>
    <message id="sessionNotRememberedTitle">
        <source>Sign-in not saved</source>
        <translation>Вход не сохранён</translation>
    </message>
    <message id="routesTitle">
        <source>Routes</source>
        <translation>Маршруты</translation>
    </message>
    <message id="routesSegmentLocations">
        <source>Locations</source>
        <translation>Локации</translation>
    </message>
    <message id="routesSegmentPolicies">
        <source>Policies</source>
        <translation>Политики</translation>
    </message>
    <message id="routesSegmentNetwork">
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message id="routesAuto">
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message id="routesAutoRecommended">
        <source>· recommended</source>
        <translation>· рекомендуется</translation>
    </message>
    <message id="routesAutoSubtitle">
        <source>We pick the fastest node</source>
        <translation>Сами подберём быструю ноду</translation>
    </message>
    <message id="routesHintPaid">
        <source>Tap a country — we pick a fast server. Expand to choose one manually.</source>
        <translation>Тап по стране — подберём быстрый сервер сами. Разверни страну, чтобы выбрать сервер вручную.</translation>
    </message>
    <message id="routesHintFree">
        <source>Tap a country — we pick a fast server. Expand to choose one manually (Pro).</source>
        <translation>Тап по стране — подберём быстрый сервер сами. Разверни страну, чтобы выбрать сервер вручную (нужен Pro).</translation>
    </message>
    <message id="routesRefreshPings">
        <source>Refresh pings</source>
        <translation>Обновить пинги</translation>
    </message>
    <message id="routesPinging">
        <source>Pinging…</source>
        <translation>Пингуем…</translation>
    </message>
    <message id="routesLoadFailed">
        <source>Couldn’t load locations</source>
        <translation>Не удалось загрузить локации</translation>
    </message>
    <message id="routesRetry">
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message id="routesEmpty">
        <source>No locations yet</source>
        <translation>Список локаций пуст</translation>
    </message>
    <message id="routesSearchLabel">
        <source>Search countries, cities or servers</source>
        <translation>Поиск страны, города или сервера</translation>
    </message>
    <message id="routesSearchClear">
        <source>Clear the search</source>
        <translation>Очистить поиск</translation>
    </message>
    <message id="routesSearchNoMatches">
        <source>Nothing matches “%1”</source>
        <extracomment>%1: the search text as the user typed it</extracomment>
        <translation>Ничего не найдено по запросу «%1»</translation>
    </message>
    <message id="routesNodes" numerus="yes">
        <source>%n node(s)</source>
        <translation>
            <numerusform>%n узел</numerusform>
            <numerusform>%n узла</numerusform>
            <numerusform>%n узлов</numerusform>
        </translation>
    </message>
    <message id="routesPingMs">
        <source>%1 ms</source>
        <translation>%1 мс</translation>
    </message>
    <message id="routesPingNa">
        <source>n/a</source>
        <translation>нет</translation>
    </message>
    <message id="routesServerPlaceLaw">
        <source>%1 · law %2</source>
        <translation>%1 · юрисдикция %2</translation>
    </message>
    <message id="routesAppliesOnConnect">
        <source>%1 — applies on connect</source>
        <translation>%1 — применится при подключении</translation>
    </message>
    <message id="routesServerNeedsPro">
        <source>Choosing a single server needs Pro. Tap the country and we pick a fast server in it.</source>
        <translation>Выбор конкретного сервера доступен в Pro. Нажмите на страну — подберём быстрый сервер в ней.</translation>
    </message>
    <message id="routesNetworkIntro">
        <source>Tunnel DNS resolver and IPv6.</source>
        <translation>DNS-резолвер и IPv6 для туннеля.</translation>
    </message>
    <message id="routesPoliciesLead">
        <source>Traffic rules.</source>
        <translation>Правила трафика.</translation>
    </message>
    <message id="routesPoliciesBody">
        <source>What goes via VPN, direct, or blocked. Rest is auto.</source>
        <translation>Что через VPN, что напрямую, что блокируем. Остальное — авто.</translation>
    </message>
    <message id="routesRules">
        <source>Rules</source>
        <translation>Правила</translation>
    </message>
    <message id="routesAddRule">
        <source>+ rule</source>
        <translation>+ правило</translation>
    </message>
    <message id="routesExpert">
        <source>Expert ›</source>
        <translation>Эксперт ›</translation>
    </message>
    <message id="routesNoRules">
        <source>No rules yet. “+ rule” sends a domain straight past the VPN.</source>
        <translation>Правил нет. «+ правило» — отправить домен напрямую, мимо VPN.</translation>
    </message>
    <message id="routesBypassesVpn">
        <source>bypasses VPN</source>
        <translation>мимо VPN</translation>
    </message>
    <message id="routesVerdictVpn">
        <source>VPN</source>
        <translation>через VPN</translation>
    </message>
    <message id="routesVerdictDirect">
        <source>direct</source>
        <translation>напрямую</translation>
    </message>
    <message id="routesVerdictBlock">
        <source>block</source>
        <translation>блок</translation>
    </message>
    <message id="routesLegendVpn">
        <source>via VPN</source>
        <translation>через VPN</translation>
    </message>
    <message id="routesDirectDomainTitle">
        <source>Direct domain</source>
        <translation>Домен напрямую</translation>
    </message>
    <message id="routesEditDomainTitle">
        <source>Edit domain</source>
        <translation>Изменить домен</translation>
    </message>
    <message id="routesDirectDomainHint">
        <source>This domain goes straight past the VPN.</source>
        <translation>Этот домен пойдёт мимо VPN (напрямую).</translation>
    </message>
    <message id="routesDomainLabel">
        <source>Domain</source>
        <translation>Домен</translation>
    </message>
    <message id="routesDomainSample">
        <source>example.com</source>
        <translation>example.com</translation>
    </message>
    <message id="routesEdit">
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message id="routesRemove">
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message id="routesReconnectingToApply">
        <source>Reconnecting to apply…</source>
        <translation>Переподключаемся, чтобы применить…</translation>
    </message>
    <message id="policyTitle">
        <source>Routing Rules</source>
        <translation>Правила маршрутизации</translation>
    </message>
    <message id="policyTabCategories">
        <source>Categories</source>
        <translation>Категории</translation>
    </message>
    <message id="policyTabPersonal">
        <source>Personal</source>
        <translation>Персональные</translation>
    </message>
    <message id="policyRefresh">
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message id="policyRulesActive">
        <source>rules active</source>
        <translation>правил активно</translation>
    </message>
    <message id="policyNoCategories">
        <source>No categories yet. Connect to the server to load the policy bundle.</source>
        <translation>Пока нет категорий. Подключитесь к серверу, чтобы загрузить политику.</translation>
    </message>
    <message id="policyClearOverride">
        <source>Clear override</source>
        <translation>Сбросить переопределение</translation>
    </message>
    <message id="policyToggleFailed">
        <source>Toggle failed: %1</source>
        <translation>Не удалось переключить: %1</translation>
    </message>
    <message id="policyAdd">
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message id="policyNoPersonal">
        <source>No personal rules. Add a domain above to set a manual bypass / tunnel / block override.</source>
        <translation>Нет персональных правил. Добавьте домен выше, чтобы задать bypass / tunnel / block вручную.</translation>
    </message>
    <message id="policyInactiveNotStarted">
        <source>Tunnel is not running — connect to load the policy bundle.</source>
        <translation>Туннель не запущен — подключитесь, чтобы подгрузить политику.</translation>
    </message>
    <message id="policyInactiveNoUrl">
        <source>This server has no policy URL configured.</source>
        <translation>Адрес политики не настроен для этого сервера.</translation>
    </message>
    <message id="policyInactive">
        <source>Policy subscription is inactive.</source>
        <translation>Подписка на политику неактивна.</translation>
    </message>
    <message id="policyDomainDuplicate">
        <source>Domain already in the list</source>
        <translation>Этот домен уже в списке</translation>
    </message>
    <message id="policyEnterDomain">
        <source>Enter a domain</source>
        <translation>Введите домен</translation>
    </message>
    <message id="policyDomainInvalid">
        <source>Not a domain name. Enter one like example.com</source>
        <translation>Это не доменное имя. Введите, например, example.com</translation>
    </message>
    <message id="policyRuleKeptOnDevice">
        <source>The account service did not answer: the change is kept on this device and sent to your account when the service answers again.</source>
        <translation>Сервис аккаунта не ответил: изменение сохранено на этом устройстве и будет отправлено в аккаунт, когда сервис снова ответит.</translation>
    </message>
    <message id="policyRuleNotStored">
        <source>The change could not be saved on this device; it holds until the app is closed.</source>
        <translation>Не удалось сохранить изменение на этом устройстве; оно действует до закрытия приложения.</translation>
    </message>
    <message id="policyPendingBanner">
        <source>Some changes are kept on this device and will be sent to your account when the service answers.</source>
        <translation>Часть изменений сохранена на этом устройстве и будет отправлена в аккаунт, когда сервис ответит.</translation>
    </message>
    <message id="routesCountryDE">
        <source>Germany</source>
        <translation>Германия</translation>
    </message>
    <message id="routesCountryNL">
        <source>Netherlands</source>
        <translation>Нидерланды</translation>
    </message>
    <message id="routesCountryFR">
        <source>France</source>
        <translation>Франция</translation>
    </message>
    <message id="routesCountryGB">
        <source>United Kingdom</source>
        <translation>Великобритания</translation>
    </message>
    <message id="routesCountryIE">
        <source>Ireland</source>
        <translation>Ирландия</translation>
    </message>
    <message id="routesCountrySE">
        <source>Sweden</source>
        <translation>Швеция</translation>
    </message>
    <message id="routesCountryNO">
        <source>Norway</source>
        <translation>Норвегия</translation>
    </message>
    <message id="routesCountryFI">
        <source>Finland</source>
        <translation>Финляндия</translation>
    </message>
    <message id="routesCountryDK">
        <source>Denmark</source>
        <translation>Дания</translation>
    </message>
    <message id="routesCountryPL">
        <source>Poland</source>
        <translation>Польша</translation>
    </message>
    <message id="routesCountryCZ">
        <source>Czechia</source>
        <translation>Чехия</translation>
    </message>
    <message id="routesCountryAT">
        <source>Austria</source>
        <translation>Австрия</translation>
    </message>
    <message id="routesCountryCH">
        <source>Switzerland</source>
        <translation>Швейцария</translation>
    </message>
    <message id="routesCountryES">
        <source>Spain</source>
        <translation>Испания</translation>
    </message>
    <message id="routesCountryPT">
        <source>Portugal</source>
        <translation>Португалия</translation>
    </message>
    <message id="routesCountryIT">
        <source>Italy</source>
        <translation>Италия</translation>
    </message>
    <message id="routesCountryBE">
        <source>Belgium</source>
        <translation>Бельгия</translation>
    </message>
    <message id="routesCountryLU">
        <source>Luxembourg</source>
        <translation>Люксембург</translation>
    </message>
    <message id="routesCountryEE">
        <source>Estonia</source>
        <translation>Эстония</translation>
    </message>
    <message id="routesCountryLV">
        <source>Latvia</source>
        <translation>Латвия</translation>
    </message>
    <message id="routesCountryLT">
        <source>Lithuania</source>
        <translation>Литва</translation>
    </message>
    <message id="routesCountryRO">
        <source>Romania</source>
        <translation>Румыния</translation>
    </message>
    <message id="routesCountryBG">
        <source>Bulgaria</source>
        <translation>Болгария</translation>
    </message>
    <message id="routesCountryHU">
        <source>Hungary</source>
        <translation>Венгрия</translation>
    </message>
    <message id="routesCountrySK">
        <source>Slovakia</source>
        <translation>Словакия</translation>
    </message>
    <message id="routesCountrySI">
        <source>Slovenia</source>
        <translation>Словения</translation>
    </message>
    <message id="routesCountryHR">
        <source>Croatia</source>
        <translation>Хорватия</translation>
    </message>
    <message id="routesCountryRS">
        <source>Serbia</source>
        <translation>Сербия</translation>
    </message>
    <message id="routesCountryMD">
        <source>Moldova</source>
        <translation>Молдова</translation>
    </message>
    <message id="routesCountryUA">
        <source>Ukraine</source>
        <translation>Украина</translation>
    </message>
    <message id="routesCountryGR">
        <source>Greece</source>
        <translation>Греция</translation>
    </message>
    <message id="routesCountryUS">
        <source>United States</source>
        <translation>США</translation>
    </message>
    <message id="routesCountryCA">
        <source>Canada</source>
        <translation>Канада</translation>
    </message>
    <message id="routesCountryMX">
        <source>Mexico</source>
        <translation>Мексика</translation>
    </message>
    <message id="routesCountryJP">
        <source>Japan</source>
        <translation>Япония</translation>
    </message>
    <message id="routesCountryKR">
        <source>South Korea</source>
        <translation>Южная Корея</translation>
    </message>
    <message id="routesCountrySG">
        <source>Singapore</source>
        <translation>Сингапур</translation>
    </message>
    <message id="routesCountryHK">
        <source>Hong Kong</source>
        <translation>Гонконг</translation>
    </message>
    <message id="routesCountryTW">
        <source>Taiwan</source>
        <translation>Тайвань</translation>
    </message>
    <message id="routesCountryTH">
        <source>Thailand</source>
        <translation>Таиланд</translation>
    </message>
    <message id="routesCountryVN">
        <source>Vietnam</source>
        <translation>Вьетнам</translation>
    </message>
    <message id="routesCountryID">
        <source>Indonesia</source>
        <translation>Индонезия</translation>
    </message>
    <message id="routesCountryPH">
        <source>Philippines</source>
        <translation>Филиппины</translation>
    </message>
    <message id="routesCountryMY">
        <source>Malaysia</source>
        <translation>Малайзия</translation>
    </message>
    <message id="routesCountryIN">
        <source>India</source>
        <translation>Индия</translation>
    </message>
    <message id="routesCountryAU">
        <source>Australia</source>
        <translation>Австралия</translation>
    </message>
    <message id="routesCountryNZ">
        <source>New Zealand</source>
        <translation>Новая Зеландия</translation>
    </message>
    <message id="routesCountryAE">
        <source>UAE</source>
        <translation>ОАЭ</translation>
    </message>
    <message id="routesCountrySA">
        <source>Saudi Arabia</source>
        <translation>Саудовская Аравия</translation>
    </message>
    <message id="routesCountryTR">
        <source>Türkiye</source>
        <translation>Турция</translation>
    </message>
    <message id="routesCountryIL">
        <source>Israel</source>
        <translation>Израиль</translation>
    </message>
    <message id="routesCountryEG">
        <source>Egypt</source>
        <translation>Египет</translation>
    </message>
    <message id="routesCountryIR">
        <source>Iran</source>
        <translation>Иран</translation>
    </message>
    <message id="routesCountryBR">
        <source>Brazil</source>
        <translation>Бразилия</translation>
    </message>
    <message id="routesCountryAR">
        <source>Argentina</source>
        <translation>Аргентина</translation>
    </message>
    <message id="routesCountryCL">
        <source>Chile</source>
        <translation>Чили</translation>
    </message>
    <message id="routesCountryCO">
        <source>Colombia</source>
        <translation>Колумбия</translation>
    </message>
    <message id="routesCountryZA">
        <source>South Africa</source>
        <translation>ЮАР</translation>
    </message>
    <message id="routesCountryRU">
        <source>Russia</source>
        <translation>Россия</translation>
    </message>
    <message id="routesCountryBY">
        <source>Belarus</source>
        <translation>Беларусь</translation>
    </message>
    <message id="routesCountryKZ">
        <source>Kazakhstan</source>
        <translation>Казахстан</translation>
    </message>
    <message id="routesCountryAM">
        <source>Armenia</source>
        <translation>Армения</translation>
    </message>
    <message id="routesCountryGE">
        <source>Georgia</source>
        <translation>Грузия</translation>
    </message>
    <message id="routesCountryAZ">
        <source>Azerbaijan</source>
        <translation>Азербайджан</translation>
    </message>
    <message id="routesCountryIS">
        <source>Iceland</source>
        <translation>Исландия</translation>
    </message>
    <message id="routesCountryMT">
        <source>Malta</source>
        <translation>Мальта</translation>
    </message>
    <message id="routesCountryCY">
        <source>Cyprus</source>
        <translation>Кипр</translation>
    </message>
    <message id="routesCountryAL">
        <source>Albania</source>
        <translation>Албания</translation>
    </message>
    <message id="routesCountryMK">
        <source>North Macedonia</source>
        <translation>Северная Македония</translation>
    </message>
    <message id="routesCountryBA">
        <source>Bosnia and Herzegovina</source>
        <translation>Босния и Герцеговина</translation>
    </message>
    <message id="routesCountryME">
        <source>Montenegro</source>
        <translation>Черногория</translation>
    </message>
    <message id="routesCountryAD">
        <source>Andorra</source>
        <translation>Андорра</translation>
    </message>
    <message id="routesCountryLI">
        <source>Liechtenstein</source>
        <translation>Лихтенштейн</translation>
    </message>
    <message id="routesCountryMC">
        <source>Monaco</source>
        <translation>Монако</translation>
    </message>
    <message id="routesCountryUZ">
        <source>Uzbekistan</source>
        <translation>Узбекистан</translation>
    </message>
    <message id="routesCountryKG">
        <source>Kyrgyzstan</source>
        <translation>Киргизия</translation>
    </message>
    <message id="routesCountryMN">
        <source>Mongolia</source>
        <translation>Монголия</translation>
    </message>
    <message id="routesCountryKH">
        <source>Cambodia</source>
        <translation>Камбоджа</translation>
    </message>
    <message id="routesCountryLA">
        <source>Laos</source>
        <translation>Лаос</translation>
    </message>
    <message id="routesCountryMM">
        <source>Myanmar</source>
        <translation>Мьянма</translation>
    </message>
    <message id="routesCountryBD">
        <source>Bangladesh</source>
        <translation>Бангладеш</translation>
    </message>
    <message id="routesCountryPK">
        <source>Pakistan</source>
        <translation>Пакистан</translation>
    </message>
    <message id="routesCountryLK">
        <source>Sri Lanka</source>
        <translation>Шри-Ланка</translation>
    </message>
    <message id="routesCountryNP">
        <source>Nepal</source>
        <translation>Непал</translation>
    </message>
    <message id="routesCountryMO">
        <source>Macao</source>
        <translation>Макао</translation>
    </message>
    <message id="routesCountryBN">
        <source>Brunei</source>
        <translation>Бруней</translation>
    </message>
    <message id="routesCountryQA">
        <source>Qatar</source>
        <translation>Катар</translation>
    </message>
    <message id="routesCountryKW">
        <source>Kuwait</source>
        <translation>Кувейт</translation>
    </message>
    <message id="routesCountryBH">
        <source>Bahrain</source>
        <translation>Бахрейн</translation>
    </message>
    <message id="routesCountryOM">
        <source>Oman</source>
        <translation>Оман</translation>
    </message>
    <message id="routesCountryJO">
        <source>Jordan</source>
        <translation>Иордания</translation>
    </message>
    <message id="routesCountryLB">
        <source>Lebanon</source>
        <translation>Ливан</translation>
    </message>
    <message id="routesCountryMA">
        <source>Morocco</source>
        <translation>Марокко</translation>
    </message>
    <message id="routesCountryTN">
        <source>Tunisia</source>
        <translation>Тунис</translation>
    </message>
    <message id="routesCountryDZ">
        <source>Algeria</source>
        <translation>Алжир</translation>
    </message>
    <message id="routesCountryNG">
        <source>Nigeria</source>
        <translation>Нигерия</translation>
    </message>
    <message id="routesCountryKE">
        <source>Kenya</source>
        <translation>Кения</translation>
    </message>
    <message id="routesCountryGH">
        <source>Ghana</source>
        <translation>Гана</translation>
    </message>
    <message id="routesCountryPE">
        <source>Peru</source>
        <translation>Перу</translation>
    </message>
    <message id="routesCountryUY">
        <source>Uruguay</source>
        <translation>Уругвай</translation>
    </message>
    <message id="routesCountryVE">
        <source>Venezuela</source>
        <translation>Венесуэла</translation>
    </message>
    <message id="routesCountryEC">
        <source>Ecuador</source>
        <translation>Эквадор</translation>
    </message>
    <message id="routesCountryBO">
        <source>Bolivia</source>
        <translation>Боливия</translation>
    </message>
    <message id="routesCountryPY">
        <source>Paraguay</source>
        <translation>Парагвай</translation>
    </message>
    <message id="routesCountryCR">
        <source>Costa Rica</source>
        <translation>Коста-Рика</translation>
    </message>
    <message id="routesCountryPA">
        <source>Panama</source>
        <translation>Панама</translation>
    </message>
    <message id="routesCountryPR">
        <source>Puerto Rico</source>
        <translation>Пуэрто-Рико</translation>
    </message>
    <message id="routesCountryGT">
        <source>Guatemala</source>
        <translation>Гватемала</translation>
    </message>
    <message id="routesCountryDO">
        <source>Dominican Republic</source>
        <translation>Доминиканская Республика</translation>
    </message>
    <message id="routesCountryJM">
        <source>Jamaica</source>
        <translation>Ямайка</translation>
    </message>
    <message id="routesCountryBS">
        <source>Bahamas</source>
        <translation>Багамы</translation>
    </message>
    <message id="dnsCustomInvalid">
        <source>Enter an IP address, optionally with a port: 1.1.1.1 or 1.1.1.1:5353</source>
        <translation>Введите IP-адрес, можно с портом: 1.1.1.1 или 1.1.1.1:5353</translation>
    </message>
    <message id="policyRuleCount" numerus="yes">
        <source>%n rule(s)</source>
        <translation>
            <numerusform>%n правило</numerusform>
            <numerusform>%n правила</numerusform>
            <numerusform>%n правил</numerusform>
        </translation>
    </message>
    <message id="settingsLanguageSystem">
        <source>System</source>
        <translation>Системный</translation>
    </message>
    <message id="settingsLicensesIntro">
        <source>Quorvi %1 is built with the following libraries and fonts, each under its own licence.</source>
        <extracomment>%1: the client&apos;s version</extracomment>
        <translation>Quorvi %1 использует следующие библиотеки и шрифты, каждый — под своей лицензией.</translation>
    </message>
    <message id="logNoFile">
        <source>No log file found at:
%1</source>
        <extracomment>%1: the path of the log file</extracomment>
        <translation>Файл журнала не найден:
%1</translation>
    </message>
    <message id="logReadError">
        <source>Error reading logs: %1</source>
        <extracomment>%1: the reason the file could not be read</extracomment>
        <translation>Ошибка чтения журнала: %1</translation>
    </message>
    <message id="logCopy">
        <source>Copy logs</source>
        <translation>Скопировать журнал</translation>
    </message>
    <message id="logClear">
        <source>Empty the log</source>
        <translation>Очистить журнал</translation>
    </message>
    <message id="logRefresh">
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message id="logClearTitle">
        <source>Empty the log file?</source>
        <translation>Очистить файл журнала?</translation>
    </message>
    <message id="logClearBody">
        <source>Everything the log file holds is removed. This cannot be undone.</source>
        <translation>Всё содержимое файла журнала будет удалено. Это действие нельзя отменить.</translation>
    </message>
    <message id="logClearConfirm">
        <source>Empty</source>
        <translation>Очистить</translation>
    </message>
    <message id="logClearFailed">
        <source>The log file could not be emptied</source>
        <translation>Не удалось очистить файл журнала</translation>
    </message>
    <message id="wizardFinish">
        <source>Apply settings</source>
        <translation>Применить настройки</translation>
    </message>
    <message id="lockPinCheckFailed">
        <source>The PIN could not be checked: the secure store is not available.</source>
        <translation>Не удалось проверить PIN-код: защищённое хранилище недоступно.</translation>
    </message>
    <message id="lockPinSaveFailed">
        <source>The PIN could not be saved: the secure store refused it.</source>
        <translation>Не удалось сохранить PIN-код: защищённое хранилище отказало.</translation>
    </message>
    <message id="lockDisableFailed">
        <source>The app lock could not be switched off: the secure store refused it.</source>
        <translation>Не удалось отключить блокировку: защищённое хранилище отказало.</translation>
    </message>
    <message id="lockKeypadDelete">
        <source>Delete</source>
        <translation>Стереть</translation>
    </message>
    <message id="qrApproveInvalidCode">
        <source>This is not a Quorvi sign-in code.</source>
        <translation>Это не код входа Quorvi.</translation>
    </message>
    <message id="passphraseSignupTitle">
        <source>Anonymous account</source>
        <translation>Анонимный аккаунт</translation>
    </message>
    <message id="passphraseSignupHeading">
        <source>Create an anonymous account</source>
        <translation>Создать анонимный аккаунт</translation>
    </message>
    <message id="passphraseSignupIntro">
        <source>We&apos;ll generate your account number and a five-word passphrase. No e-mail, no phone, nothing that links to you.</source>
        <translation>Сгенерируем ваш номер аккаунта и парольную фразу из 5 слов. Никаких email, телефонов или связи с вашей личностью.</translation>
    </message>
    <message id="passphraseSignupWarning">
        <source>If you lose the passphrase, you lose access. There is no recovery. You can attach an e-mail later as a backup.</source>
        <translation>Если потеряете фразу — потеряете доступ. Восстановления нет. Email можно прикрепить позже как резервный канал.</translation>
    </message>
    <message id="passphraseGenerate">
        <source>Generate</source>
        <translation>Сгенерировать</translation>
    </message>
    <message id="passphraseSaveTheseTitle">
        <source>SAVE THESE DETAILS</source>
        <translation>СОХРАНИТЕ ЭТИ ДАННЫЕ</translation>
    </message>
    <message id="passphraseShownOnce">
        <source>This is the only time you&apos;ll see them.</source>
        <translation>Это единственный раз, когда вы их видите.</translation>
    </message>
    <message id="passphraseAccountNumber">
        <source>Account number</source>
        <translation>Номер аккаунта</translation>
    </message>
    <message id="passphrasePhrase">
        <source>Passphrase</source>
        <translation>Парольная фраза</translation>
    </message>
    <message id="passphraseCopy">
        <source>Copy</source>
        <translation>Скопировать</translation>
    </message>
    <message id="passphraseCopied">
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
    <message id="passphraseSavedCheck">
        <source>I have saved the number and the passphrase in a safe place</source>
        <translation>Я сохранил номер и фразу в надёжном месте</translation>
    </message>
    <message id="passphraseContinue">
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message id="passphraseErrServerMissing">
        <source>Server not configured</source>
        <translation>Сервер не настроен</translation>
    </message>
    <message id="passphraseErrNetwork">
        <source>No connection to the server</source>
        <translation>Нет связи с сервером</translation>
    </message>
    <message id="passphraseErrServer">
        <source>Server error, try again later</source>
        <translation>Ошибка сервера, попробуйте позже</translation>
    </message>
    <message id="passphraseErrSignupFailed">
        <source>Could not create the account (%1)</source>
        <translation>Не удалось создать аккаунт (%1)</translation>
    </message>
    <message id="passphraseLoginTitle">
        <source>Sign in with passphrase</source>
        <translation>Вход по фразе</translation>
    </message>
    <message id="passphraseLoginIntro">
        <source>Enter your account number and passphrase.</source>
        <translation>Введите номер аккаунта и парольную фразу.</translation>
    </message>
    <message id="passphraseErrInvalid">
        <source>Wrong number or passphrase</source>
        <translation>Неверный номер или фраза</translation>
    </message>
    <message id="passphraseErrLoginFailed">
        <source>Could not sign in (%1)</source>
        <translation>Не удалось войти (%1)</translation>
    </message>
    <message id="passphraseFileNoFolder">
        <source>there is no downloads or documents folder</source>
        <extracomment>The reason after &quot;Could not save file: &quot;</extracomment>
        <translation>нет папки «Загрузки» или «Документы»</translation>
    </message>
    <message id="accountTitleWithNumber">
        <source>Account %1</source>
        <extracomment>%1: the account number</extracomment>
        <translation>Аккаунт %1</translation>
    </message>
    <message id="accountIdTitle">
        <source>Account ID</source>
        <translation>ID аккаунта</translation>
    </message>
    <message id="accountIdHint">
        <source>Give this number when contacting support</source>
        <translation>Назовите этот номер при обращении в поддержку</translation>
    </message>
    <message id="accountCopy">
        <source>Copy</source>
        <translation>Скопировать</translation>
    </message>
    <message id="accountCopied">
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
    <message id="supportTitle">
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
    <message id="accountMethodsTitle">
        <source>Sign-in methods</source>
        <translation>Способы входа</translation>
    </message>
    <message id="accountMethodsManage">
        <source>Manage sign-in methods</source>
        <translation>Управление способами входа</translation>
    </message>
    <message id="accountMethodEmailShort">
        <source>email</source>
        <translation>почта</translation>
    </message>
    <message id="accountMethodPhraseShort">
        <source>phrase</source>
        <translation>фраза</translation>
    </message>
    <message id="accountMethodsLinked">
        <source>Linked: %1</source>
        <extracomment>%1: the linked methods, joined by commas</extracomment>
        <translation>Привязано: %1</translation>
    </message>
    <message id="accountMethodsNone">
        <source>No linked sign-in methods</source>
        <translation>Нет привязанных способов входа</translation>
    </message>
    <message id="accountMethodsIntro">
        <source>An account may have several sign-in methods. At least one must always stay linked.</source>
        <translation>У каждого аккаунта может быть несколько способов входа. Хотя бы один должен быть привязан всегда.</translation>
    </message>
    <message id="accountMethodPassphrase">
        <source>Passphrase</source>
        <translation>Парольная фраза</translation>
    </message>
    <message id="accountMethodEmail">
        <source>Email + password</source>
        <translation>Email + пароль</translation>
    </message>
    <message id="accountGoogleLinked">
        <source>Linked</source>
        <translation>Привязан</translation>
    </message>
    <message id="accountGoogleHint">
        <source>Link through the Google sign-in screen</source>
        <translation>Привяжите через экран входа Google</translation>
    </message>
    <message id="accountRemove">
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message id="accountLink">
        <source>Link</source>
        <translation>Привязать</translation>
    </message>
    <message id="accountCancel">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="accountRemoveEmailTitle">
        <source>Remove email and password?</source>
        <translation>Удалить email и пароль?</translation>
    </message>
    <message id="accountRemoveEmailBody">
        <source>Email recovery stops working. Make sure at least one other sign-in method remains.</source>
        <translation>Восстановление по email перестанет работать. Убедитесь, что у вас остался хотя бы один способ входа.</translation>
    </message>
    <message id="accountRemovePassphraseTitle">
        <source>Remove the passphrase?</source>
        <translation>Удалить парольную фразу?</translation>
    </message>
    <message id="accountRemovePassphraseBody">
        <source>Signing in with the phrase stops working. Make sure at least one other sign-in method remains.</source>
        <translation>После удаления вход по фразе работать не будет. Убедитесь, что у вас остался хотя бы один способ входа.</translation>
    </message>
    <message id="accountEmailRemoved">
        <source>Email removed</source>
        <translation>Email удалён</translation>
    </message>
    <message id="accountPassphraseRemoved">
        <source>Passphrase removed</source>
        <translation>Парольная фраза удалена</translation>
    </message>
    <message id="accountEmailAttached">
        <source>Email linked. Check your mail to confirm it.</source>
        <translation>Email привязан. Проверьте почту для подтверждения.</translation>
    </message>
    <message id="accountSavePhraseTitle">
        <source>Save the phrase</source>
        <translation>Сохраните фразу</translation>
    </message>
    <message id="accountSavePhraseBody">
        <source>This is the only time you see it. Write it down in a safe place.</source>
        <translation>Это единственный раз, когда вы её видите. Запишите в надёжное место.</translation>
    </message>
    <message id="accountPhraseSaved">
        <source>I have saved it</source>
        <translation>Я сохранил</translation>
    </message>
    <message id="accountMethodLastOne">
        <source>This is the only sign-in method — link another one first</source>
        <translation>Это единственный способ входа — сначала привяжите другой</translation>
    </message>
    <message id="accountMethodEmailTaken">
        <source>This email is linked to another account</source>
        <translation>Этот email уже привязан к другому аккаунту</translation>
    </message>
    <message id="accountMethodAuthError">
        <source>Authorisation error: %1</source>
        <extracomment>%1: the failure code</extracomment>
        <translation>Ошибка авторизации: %1</translation>
    </message>
    <message id="accountMethodFailed">
        <source>The action failed (%1)</source>
        <extracomment>%1: the failure</extracomment>
        <translation>Не удалось выполнить (%1)</translation>
    </message>
    <message id="accountAttachEmailTitle">
        <source>Link email</source>
        <translation>Привязать email</translation>
    </message>
    <message id="accountPasswordLabel">
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message id="accountEmailInvalid">
        <source>invalid</source>
        <translation>неверный адрес</translation>
    </message>
    <message id="accountPasswordShort">
        <source>min 8 chars</source>
        <translation>минимум 8 символов</translation>
    </message>
    <message id="devicesThisDevice">
        <source>This device</source>
        <translation>Это устройство</translation>
    </message>
    <message id="devicesEndCurrentBody">
        <source>This is the session of this device: ending it signs you out here.</source>
        <translation>Это сеанс этого устройства: если завершить его, вы выйдете из аккаунта здесь.</translation>
    </message>
    <message id="speedErrorProxyAddress">
        <source>The tunnel&apos;s proxy address %1 cannot be used</source>
        <translation>Адрес прокси туннеля %1 непригоден</translation>
    </message>
    <message id="speedErrorTarget">
        <source>The measuring address %1 is not an IPv4 address</source>
        <translation>Адрес сервиса измерений %1 не является адресом IPv4</translation>
    </message>
    <message id="speedErrorNoAuth">
        <source>The tunnel&apos;s proxy refused a connection without a password</source>
        <translation>Прокси туннеля отклонил подключение без пароля</translation>
    </message>
    <message id="speedErrorConnectRefused">
        <source>The tunnel refused the connection to the measuring service (code %1)</source>
        <translation>Туннель отклонил подключение к сервису измерений (код %1)</translation>
    </message>
    <message id="speedErrorTimeout">
        <source>The measuring service did not answer in time</source>
        <translation>Сервис измерений не ответил вовремя</translation>
    </message>
    <message id="speedErrorConnection">
        <source>The connection to the measuring service failed: %1</source>
        <translation>Не удалось подключиться к сервису измерений: %1</translation>
    </message>
    <message id="speedErrorOther">
        <source>The speed test failed: %1</source>
        <translation>Тест скорости не удался: %1</translation>
    </message>
    <message id="statsLoadFailed">
        <source>Usage could not be loaded. Pull down to try again.</source>
        <translation>Не удалось загрузить статистику. Потяните вниз, чтобы повторить.</translation>
    </message>
    <message id="statsRetry">
        <source>Try again</source>
        <translation>Повторить</translation>
    </message>
    <message id="desktopTrayLocation">
        <source>Location: %1</source>
        <translation>Локация: %1</translation>
    </message>
    <message id="desktopTrayNoLocation">
        <source>No location chosen</source>
        <translation>Локация не выбрана</translation>
    </message>
    <message id="desktopTrayLocked">
        <source>Quorvi is locked</source>
        <translation>Quorvi заблокирован</translation>
    </message>
    <message id="desktopTrayConnect">
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message id="desktopTrayDisconnect">
        <source>Disconnect</source>
        <translation>Отключить</translation>
    </message>
    <message id="desktopTrayCancel">
        <source>Cancel connecting</source>
        <translation>Отменить подключение</translation>
    </message>
    <message id="desktopTrayShow">
        <source>Show Quorvi</source>
        <translation>Показать Quorvi</translation>
    </message>
    <message id="desktopTrayQuit">
        <source>Quit Quorvi</source>
        <translation>Выйти из Quorvi</translation>
    </message>
    <message id="desktopNotifyConnectedTitle">
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message id="desktopNotifyConnectedBody">
        <source>Your traffic now goes through %1.</source>
        <translation>Ваш трафик теперь идёт через %1.</translation>
    </message>
    <message id="desktopNotifyConnectedLockedBody">
        <source>Your traffic now goes through the VPN.</source>
        <translation>Ваш трафик теперь идёт через VPN.</translation>
    </message>
    <message id="desktopNotifyLockedErrorBody">
        <source>Unlock Quorvi to see the details.</source>
        <translation>Разблокируйте Quorvi, чтобы увидеть подробности.</translation>
    </message>
    <message id="desktopNotifyLostTitle">
        <source>Connection lost</source>
        <translation>Соединение потеряно</translation>
    </message>
    <message id="desktopNotifyFailedTitle">
        <source>Couldn&apos;t connect</source>
        <translation>Не удалось подключиться</translation>
    </message>
    <message id="desktopNotifyBlockedTitle">
        <source>Kill Switch engaged</source>
        <translation>Kill Switch сработал</translation>
    </message>
    <message id="desktopNotifyBlockedBody">
        <source>The Kill Switch blocks internet traffic until the tunnel is connected again.</source>
        <translation>Kill Switch блокирует интернет-трафик, пока туннель снова не подключится.</translation>
    </message>
    <message id="desktopClosedToTrayTitle">
        <source>Quorvi is still running</source>
        <translation>Quorvi продолжает работать</translation>
    </message>
    <message id="desktopClosedToTrayBody">
        <source>Quorvi keeps running in the tray and leaves the tunnel as it is. Choose Quit Quorvi in the tray&apos;s menu to end it.</source>
        <translation>Quorvi работает в трее и не меняет состояние туннеля. Чтобы завершить работу, выберите «Выйти из Quorvi» в меню трея.</translation>
    </message>
    <message id="desktopCloseToTray">
        <source>Keep running in the tray</source>
        <translation>Оставаться в трее</translation>
    </message>
    <message id="desktopCloseToTrayDesc">
        <source>Closing the window leaves the tunnel as it is; quit from the tray&apos;s menu</source>
        <translation>Закрытие окна не меняет состояние туннеля; выйти можно из меню трея</translation>
    </message>
    <message id="desktopQuitTitle">
        <source>Quit Quorvi?</source>
        <translation>Выйти из Quorvi?</translation>
    </message>
    <message id="desktopQuitBody">
        <source>The tunnel is connected. Quitting Quorvi disconnects it.</source>
        <translation>Туннель подключён. Выход из Quorvi отключит его.</translation>
    </message>
    <message id="desktopQuitConfirm">
        <source>Disconnect and quit</source>
        <translation>Отключить и выйти</translation>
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
        <translation>Использование: Quorvi [--api-base-url URL] [quorvi://…]
       Quorvi [--api-base-url URL] --status | --connect | --disconnect
       Quorvi --help
  quorvi://…          открыть окно с этой ссылкой конфигурации
  --status            показать состояние туннеля запущенного Quorvi
  --connect           подключить туннель запущенного Quorvi и показать его состояние
  --disconnect        отключить его и показать состояние
  --api-base-url URL  сервис аккаунтов (https или http на этом компьютере)
  --help, -h          показать эту справку
Коды выхода: 0 — готово, 1 — команда не выполнена, 2 — неверные аргументы, 3 — Quorvi не запущен.</translation>
    </message>
    <message id="desktopCliNotRunning">
        <source>Quorvi is not running.</source>
        <translation>Quorvi не запущен.</translation>
    </message>
    <message id="desktopCliNotOurs">
        <source>Quorvi&apos;s local channel belongs to another user; nothing was sent.</source>
        <translation>Локальный канал Quorvi принадлежит другому пользователю; ничего не отправлено.</translation>
    </message>
    <message id="desktopCliNoAnswer">
        <source>Quorvi is running but did not answer.</source>
        <translation>Quorvi запущен, но не отвечает.</translation>
    </message>
    <message id="desktopCliLocked">
        <source>Quorvi is locked. Unlock it in its window first.</source>
        <translation>Quorvi заблокирован. Сначала разблокируйте его в окне.</translation>
    </message>
    <message id="desktopCliNoServer">
        <source>No location is chosen. Choose one in Quorvi&apos;s window first.</source>
        <translation>Локация не выбрана. Сначала выберите её в окне Quorvi.</translation>
    </message>
    <message id="desktopCliFailed">
        <source>The command failed (%1).</source>
        <translation>Команда не выполнена (%1).</translation>
    </message>
    <message id="settingNotStored">
        <source>This setting could not be saved on this device; it holds until the app is closed.</source>
        <translation>Не удалось сохранить эту настройку на этом устройстве; она действует до закрытия приложения.</translation>
    </message>
    <message id="a11yConnect">
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
    <message id="tunnelErrorEngineMissing">
        <source>Quorvi&apos;s VPN engine is missing or damaged. Reinstall Quorvi to repair it.</source>
        <translation>Движок VPN Quorvi отсутствует или повреждён. Переустановите Quorvi, чтобы исправить это.</translation>
    </message>
</context>
</TS>
