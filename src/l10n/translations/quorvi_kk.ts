<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="kk" sourcelanguage="en">
<context>
    <name></name>
    <message id="about">
        <source>About</source>
        <translation>Бағдарлама туралы</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Аккаунт</translation>
    </message>
    <message id="advanced">
        <source>Advanced</source>
        <translation>Қосымша</translation>
    </message>
    <message id="appTitle">
        <source>Quorvi</source>
        <translation>Quorvi</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Сыртқы түрі</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Бас тарту</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Жабу</translation>
    </message>
    <message id="connection">
        <source>Connection</source>
        <translation>Қосылым</translation>
    </message>
    <message id="diagnostics">
        <source>Diagnostics</source>
        <translation>Диагностика</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Тіл</translation>
    </message>
    <message id="licenses">
        <source>Open-source licenses</source>
        <translation>Ашық бағдарламалық жасақтама лицензиялары</translation>
    </message>
    <message id="network">
        <source>Network</source>
        <translation>Желі</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Қайталау</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Сақтау</translation>
    </message>
    <message id="security">
        <source>Security</source>
        <translation>Қауіпсіздік</translation>
    </message>
    <message id="trayNetworkNotTrusted">
        <source>This network is not trusted</source>
        <translation>Бұл желі сенімсіз</translation>
    </message>
    <message id="trayNetworkTrusted">
        <source>This network is trusted</source>
        <translation>Бұл желі сенімді</translation>
    </message>
    <message id="trustedNetworks">
        <source>Trusted networks</source>
        <translation>Сенімді желілер</translation>
    </message>
    <message id="trustedNetworksCaution">
        <source>A network&apos;s name can be imitated, so trusting one only stops the automatic connect: it never turns off the kill switch or a tunnel that is on.</source>
        <translation>Желі атауын қолдан жасауға болады, сондықтан сенім тек автоматты қосылуды тоқтатады: ол ешқашан Kill Switch-ті немесе қосулы туннельді өшірмейді.</translation>
    </message>
    <message id="trustedNetworksConnect">
        <source>Connect on networks I don&apos;t trust</source>
        <translation>Мен сенбейтін желілерде қосылу</translation>
    </message>
    <message id="trustedNetworksConnectDesc">
        <source>When you join a network that is not on your list, Quorvi connects by itself.</source>
        <translation>Тізіміңізде жоқ желіге қосылғанда Quorvi өзі қосылады.</translation>
    </message>
    <message id="trustedNetworksCurrent">
        <source>This network</source>
        <translation>Ағымдағы желі</translation>
    </message>
    <message id="trustedNetworksEmpty">
        <source>No trusted networks yet.</source>
        <translation>Сенімді желілер әлі жоқ.</translation>
    </message>
    <message id="trustedNetworksList">
        <source>Your trusted networks</source>
        <translation>Сіз сенетін желілер</translation>
    </message>
    <message id="trustedNetworksNewAccessPoint">
        <source>Trusted name, new access point</source>
        <translation>Сенімді атау, жаңа кіру нүктесі</translation>
    </message>
    <message id="trustedNetworksNone">
        <source>Not on a network</source>
        <translation>Желіге қосылмаған</translation>
    </message>
    <message id="trustedNetworksNotTrusted">
        <source>Not trusted</source>
        <translation>Сенімсіз</translation>
    </message>
    <message id="trustedNetworksOther">
        <source>Other</source>
        <translation>Басқа</translation>
    </message>
    <message id="trustedNetworksRemove">
        <source>Stop trusting</source>
        <translation>Енді сенбеу</translation>
    </message>
    <message id="trustedNetworksRowDesc">
        <source>Connect by itself on networks you don&apos;t trust</source>
        <translation>Сіз сенбейтін желілерде өздігінен қосылу</translation>
    </message>
    <message id="trustedNetworksTrust">
        <source>Trust this network</source>
        <translation>Бұл желіге сену</translation>
    </message>
    <message id="trustedNetworksTrustAccessPoint">
        <source>Trust this access point</source>
        <translation>Бұл кіру нүктесіне сену</translation>
    </message>
    <message id="trustedNetworksTrusted">
        <source>Trusted</source>
        <translation>Сенімді</translation>
    </message>
    <message id="trustedNetworksUnavailable">
        <source>This system does not tell which network it is on, so nothing connects by itself.</source>
        <translation>Бұл жүйе қай желіде екенін айтпайды, сондықтан ештеңе өздігінен қосылмайды.</translation>
    </message>
    <message id="trustedNetworksWifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="trustedNetworksWired">
        <source>Wired</source>
        <translation>Сымды</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Нұсқа</translation>
    </message>
    <message id="whatDoesItMean">
        <source>What does this mean?</source>
        <translation>Бұл нені білдіреді?</translation>
    </message>
    <message id="justNow">
        <source>just now</source>
        <translation>жаңа ғана</translation>
    </message>
    <message id="minutesAgo">
        <source>%1m ago</source>
        <extracomment>%1: whole number of minutes</extracomment>
        <translation>%1 мин бұрын</translation>
    </message>
    <message id="hoursAgo">
        <source>%1h ago</source>
        <extracomment>%1: whole number of hours</extracomment>
        <translation>%1 сағ бұрын</translation>
    </message>
    <message id="daysAgo">
        <source>%1d ago</source>
        <extracomment>%1: whole number of days</extracomment>
        <translation>%1 күн бұрын</translation>
    </message>
    <message id="couldNotOpenBrowser">
        <source>Could not open browser. Link copied: %1</source>
        <extracomment>%1: the link that was copied to the clipboard</extracomment>
        <translation>Браузерді ашу мүмкін болмады. Сілтеме көшірілді: %1</translation>
    </message>
    <message id="noNetworkPermission">
        <source>Quorvi isn&apos;t allowed to manage network connections. Grant the permission and try again.</source>
        <translation>Quorvi-ге желі қосылымдарын басқаруға рұқсат берілмеген. Рұқсат беріп, қайталап көріңіз.</translation>
    </message>
    <message id="setupAssistantCardTitle">
        <source>Setup Assistant</source>
        <translation>Баптау көмекшісі</translation>
    </message>
    <message id="connected">
        <source>Connected</source>
        <translation>Қосылды</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>Қосылуда...</translation>
    </message>
    <message id="reconnecting">
        <source>Reconnecting...</source>
        <translation>Қайта қосылуда...</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>Ажырату</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting...</source>
        <translation>Ажыратылуда...</translation>
    </message>
    <message id="notConnected">
        <source>Not connected</source>
        <translation>Қосылмаған</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-connect</source>
        <translation>Автоматты қосылу</translation>
    </message>
    <message id="autoConnectDesc">
        <source>Connect automatically when app starts</source>
        <translation>Қолданба іске қосылғанда автоматты түрде қосылу</translation>
    </message>
    <message id="autostart">
        <source>Start with system</source>
        <translation>Жүйемен бірге іске қосу</translation>
    </message>
    <message id="autostartDesc">
        <source>Launch the client on login/boot</source>
        <translation>Жүйеге кіргенде немесе компьютер қосылғанда клиентті іске қосу</translation>
    </message>
    <message id="disableIPv6">
        <source>Disable IPv6</source>
        <translation>IPv6-ны өшіру</translation>
    </message>
    <message id="disableIPv6Desc">
        <source>SOCKS is IPv4-only; without this IPv6 leaks around the tunnel</source>
        <translation>SOCKS тек IPv4-ті қолдайды; мұнсыз IPv6 трафигі туннельді айналып өтеді</translation>
    </message>
    <message id="disableIPv6LockedHint">
        <source>Disconnect the tunnel to change this</source>
        <translation>Мұны өзгерту үшін туннельді ажыратыңыз</translation>
    </message>
    <message id="dns">
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message id="dnsAdguard">
        <source>AdGuard (94.140.14.14) — ads + trackers</source>
        <translation>AdGuard (94.140.14.14) — жарнама мен трекерлерді бұғаттайды</translation>
    </message>
    <message id="dnsCloudflare">
        <source>Cloudflare (1.1.1.1)</source>
        <translation>Cloudflare (1.1.1.1)</translation>
    </message>
    <message id="dnsCustom">
        <source>Custom</source>
        <translation>Таңдамалы</translation>
    </message>
    <message id="dnsCustomHint">
        <source>IP address, e.g. 1.1.1.1</source>
        <translation>IP мекенжайы, мысалы 1.1.1.1</translation>
    </message>
    <message id="dnsDesc">
        <source>DNS server for name resolution</source>
        <translation>Атауларды шешуге арналған DNS сервері</translation>
    </message>
    <message id="dnsGoogle">
        <source>Google (8.8.8.8)</source>
        <translation>Google (8.8.8.8)</translation>
    </message>
    <message id="dnsQuad9">
        <source>Quad9 (9.9.9.9) — malware filter</source>
        <translation>Quad9 (9.9.9.9) — зиянды бағдарламалар сүзгісі</translation>
    </message>
    <message id="fingerprintOverride">
        <source>TLS fingerprint</source>
        <translation>TLS ізі</translation>
    </message>
    <message id="fingerprintOverrideAuto">
        <source>Auto (use server pool)</source>
        <translation>Авто (сервер пулынан)</translation>
    </message>
    <message id="fingerprintOverrideTitle">
        <source>Force browser fingerprint</source>
        <translation>Браузер ізін мәжбүрлеп қолдану</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message id="killSwitchActiveBanner">
        <source>Traffic blocked. Tunnel is off and kill switch is active.</source>
        <translation>Трафик бұғатталды. Туннель өшірулі, ал Kill Switch белсенді.</translation>
    </message>
    <message id="killSwitchDesc">
        <source>Block traffic if tunnel disconnects</source>
        <translation>Туннель үзілсе, трафикті бұғаттау</translation>
    </message>
    <message id="killSwitchDisable">
        <source>Disable kill switch</source>
        <translation>Kill Switch-ті өшіру</translation>
    </message>
    <message id="killSwitchExplainBody">
        <source>While the tunnel is disconnected, the kill switch keeps your apps from leaking traffic to the open internet. To get back online, either connect to a server or temporarily disable the kill switch.</source>
        <translation>Туннель ажыратылып тұрғанда Kill Switch қолданбалар трафигінің ашық интернетке шығып кетуіне жол бермейді. Желіге қайта шығу үшін серверге қосылыңыз немесе Kill Switch-ті уақытша өшіріңіз.</translation>
    </message>
    <message id="killSwitchExplainTitle">
        <source>Kill switch is on</source>
        <translation>Kill Switch қосулы</translation>
    </message>
    <message id="killSwitchTemporaryDisable">
        <source>Disable temporarily</source>
        <translation>Уақытша өшіру</translation>
    </message>
    <message id="killSwitchTemporaryDisableConfirm">
        <source>Turning the kill switch off allows apps to send traffic outside the tunnel. You can re-enable it any time in Settings.</source>
        <translation>Kill Switch өшірілсе, қолданбалар трафикті туннельден тыс жібере алады. Оны кез келген уақытта «Баптаулар» бөлімінде қайта қоса аласыз.</translation>
    </message>
    <message id="systemKillSwitch">
        <source>System Kill Switch</source>
        <translation>Жүйелік Kill Switch</translation>
    </message>
    <message id="systemKillSwitchDesc">
        <source>Windows Filtering Platform rules block all traffic outside the tunnel (administrator rights required)</source>
        <translation>Windows Filtering Platform ережелері туннельден тыс барлық трафикті бұғаттайды (әкімші құқықтары қажет)</translation>
    </message>
    <message id="systemKillSwitchDescLinux">
        <source>nftables firewall rules block all traffic outside the tunnel (root rights required)</source>
        <translation>nftables брандмауэр ережелері туннельден тыс барлық трафикті бұғаттайды (root құқықтары қажет)</translation>
    </message>
    <message id="vpnMode">
        <source>VPN Mode</source>
        <translation>VPN режимі</translation>
    </message>
    <message id="vpnModeDesc">
        <source>Route all system traffic through tunnel</source>
        <translation>Жүйенің бүкіл трафигін туннель арқылы бағыттау</translation>
    </message>
    <message id="scanQr">
        <source>Scan QR Code</source>
        <translation>QR кодты сканерлеу</translation>
    </message>
    <message id="scanQrHint">
        <source>Point camera at a Quorvi QR code</source>
        <translation>Камераны Quorvi QR кодына бағыттаңыз</translation>
    </message>
    <message id="scanQrInvalid">
        <source>Not a valid Quorvi config QR code</source>
        <translation>Бұл жарамды Quorvi конфигурациясының QR коды емес</translation>
    </message>
    <message id="scanQrSuccess">
        <source>Server imported from QR code</source>
        <translation>Сервер QR кодтан импортталды</translation>
    </message>
    <message id="scanQrNoCamera">
        <source>No camera found</source>
        <translation>Камера табылмады</translation>
    </message>
    <message id="scanQrNoCameraBody">
        <source>Open an image file with a QR code, or copy a picture of one and paste it here.</source>
        <translation>QR коды бар сурет файлын ашыңыз немесе код суретін көшіріп, осында қойыңыз.</translation>
    </message>
    <message id="scanQrOpenImage">
        <source>Open image</source>
        <translation>Суретті ашу</translation>
    </message>
    <message id="scanQrPasteImage">
        <source>Paste image</source>
        <translation>Суретті қою</translation>
    </message>
    <message id="scanQrNoCodeInImage">
        <source>No Quorvi QR code found in this image</source>
        <translation>Бұл суретте Quorvi QR коды жоқ</translation>
    </message>
    <message id="scanQrNoFileDialog">
        <source>Images cannot be opened here: a part of Qt (Qt.labs.folderlistmodel) is not installed</source>
        <translation>Суретті ашу мүмкін емес: Qt құрамдас бөлігі (Qt.labs.folderlistmodel) орнатылмаған</translation>
    </message>
    <message id="scanQrNoImage">
        <source>There is no image on the clipboard</source>
        <translation>Алмасу буферінде сурет жоқ</translation>
    </message>
    <message id="scanQrImageUnreadable">
        <source>Couldn&apos;t open this image</source>
        <translation>Бұл суретті ашу мүмкін болмады</translation>
    </message>
    <message id="scanQrImageFiles">
        <source>Images</source>
        <translation>Суреттер</translation>
    </message>
    <message id="scanQrTorch">
        <source>Flashlight</source>
        <translation>Қалта шам</translation>
    </message>
    <message id="scanQrSwitchCamera">
        <source>Switch camera</source>
        <translation>Камераны ауыстыру</translation>
    </message>
    <message id="helpWhenToEnable">
        <source>When to enable</source>
        <translation>Қашан қосу керек</translation>
    </message>
    <message id="helpAppLockBody">
        <source>App lock asks for your PIN (or biometric unlock, if you turn it on) before Quorvi opens. It stops anyone else using this computer from changing your settings, seeing your account or approving sign-ins.</source>
        <translation>Қолданба құлпы Quorvi ашылмас бұрын PIN кодты (немесе қосулы болса, биометрияны) сұрайды. Осылайша бұл компьютерді пайдаланатын басқа адам баптауларыңызды өзгерте алмайды, аккаунтыңызды көре алмайды және кірулерді растай алмайды.</translation>
    </message>
    <message id="helpAppLockWhen">
        <source>Turn it on if other people use this computer or could reach it while you&apos;re away.</source>
        <translation>Бұл компьютерді басқалар да пайдаланса немесе сіз жоқта оған біреу қол жеткізе алса, қосыңыз.</translation>
    </message>
    <message id="helpAutoConnectBody">
        <source>Quorvi connects to your last-used server as soon as it starts, and reconnects by itself when the network comes back after a drop.</source>
        <translation>Quorvi іске қосылған бойда соңғы қолданылған серверге қосылады, ал желі үзіліп, қайта қалпына келгенде өзі қайта қосылады.</translation>
    </message>
    <message id="helpAutoConnectWhen">
        <source>Turn it on if you want to stay protected without clicking Connect every time.</source>
        <translation>Әр жолы «Қосылу» түймесін баспай-ақ қорғалған болғыңыз келсе, қосыңыз.</translation>
    </message>
    <message id="helpAutostartBody">
        <source>Quorvi starts in the background when you sign in to your computer, so the tunnel can come up without you opening the app.</source>
        <translation>Quorvi компьютерге кіргенде фондық режимде іске қосылады, сондықтан туннель қолданбаны ашпасаңыз да қосыла алады.</translation>
    </message>
    <message id="helpAutostartWhen">
        <source>Turn it on together with auto-connect if you want the VPN running from the moment your computer starts.</source>
        <translation>VPN компьютер қосылған сәттен бастап жұмыс істесін десеңіз, мұны автоматты қосылумен бірге қосыңыз.</translation>
    </message>
    <message id="helpDisableIpv6Body">
        <source>The tunnel carries IPv4 traffic only. While this is on, IPv6 is switched off so that no connection can go around the tunnel over IPv6 and reveal your real address.</source>
        <translation>Туннель тек IPv4 трафигін өткізеді. Бұл параметр қосулы кезде IPv6 өшіріледі, сондықтан ешбір қосылым IPv6 арқылы туннельді айналып өтіп, нақты мекенжайыңызды аша алмайды.</translation>
    </message>
    <message id="helpDisableIpv6When">
        <source>Keep it on unless an app or your local network needs IPv6 to work.</source>
        <translation>Қандай да бір қолданбаға немесе жергілікті желіңізге IPv6 қажет болмаса, қосулы қалдырыңыз.</translation>
    </message>
    <message id="helpDnsBody">
        <source>DNS turns website names into IP addresses. Quorvi sends these lookups through the tunnel to the server you pick here, so your internet provider doesn&apos;t see them.</source>
        <translation>DNS сайт атауларын IP мекенжайларға айналдырады. Quorvi бұл сұрауларды туннель арқылы осы жерде таңдалған серверге жібереді, сондықтан интернет-провайдеріңіз оларды көрмейді.</translation>
    </message>
    <message id="helpDnsWhen">
        <source>Change it if you want a provider that blocks ads or malware, or if some sites don&apos;t open with the current one.</source>
        <translation>Жарнаманы немесе зиянды бағдарламаларды бұғаттайтын провайдер керек болса немесе қазіргісімен кейбір сайттар ашылмаса, өзгертіңіз.</translation>
    </message>
    <message id="helpKillSwitchBody">
        <source>If the tunnel drops unexpectedly, the kill switch blocks your apps&apos; internet traffic until the tunnel is back, so nothing is sent outside the VPN.</source>
        <translation>Туннель күтпеген жерден үзілсе, Kill Switch туннель қалпына келгенше қолданбалардың интернет трафигін бұғаттайды, сондықтан VPN-нен тыс ештеңе жіберілмейді.</translation>
    </message>
    <message id="helpKillSwitchWhen">
        <source>Turn it on when you use public Wi-Fi or whenever an unprotected connection would be a problem.</source>
        <translation>Қоғамдық Wi-Fi пайдаланғанда немесе қорғалмаған қосылым қауіп төндіретін кез келген жағдайда қосыңыз.</translation>
    </message>
    <message id="helpSystemKillSwitchBody">
        <source>A stricter kill switch enforced by the system firewall. It blocks all traffic that doesn&apos;t go through the tunnel, including apps that ignore proxy and VPN settings. Administrator rights are required.</source>
        <translation>Жүйелік брандмауэр арқылы жұмыс істейтін қатаңырақ Kill Switch. Ол туннель арқылы өтпейтін барлық трафикті, соның ішінде прокси мен VPN баптауларын елемейтін қолданбалардың трафигін бұғаттайды. Әкімші құқықтары қажет.</translation>
    </message>
    <message id="helpSystemKillSwitchWhen">
        <source>Turn it on in restrictive networks or regions where any leak outside the tunnel matters.</source>
        <translation>Туннельден тыс кез келген ағып кету маңызды болатын шектеулі желілерде немесе өңірлерде қосыңыз.</translation>
    </message>
    <message id="helpTlsFingerprintBody">
        <source>Chooses which browser the tunnel&apos;s encrypted connection looks like. Auto takes a fingerprint from the server pool; a fixed one can help when a network blocks certain fingerprints.</source>
        <translation>Туннельдің шифрланған қосылымы қай браузерге ұқсайтынын анықтайды. «Авто» режимінде із сервер пулынан алынады; желі белгілі бір іздерді бұғаттаса, тұрақты ізді таңдау көмектесуі мүмкін.</translation>
    </message>
    <message id="helpTlsFingerprintWhen">
        <source>Change it only if connections keep failing on a particular network, or if support asks you to.</source>
        <translation>Белгілі бір желіде қосылым үнемі сәтсіз болса немесе қолдау қызметі сұраса ғана өзгертіңіз.</translation>
    </message>
    <message id="helpVpnModeBody">
        <source>Sends the traffic of every app on your computer through the tunnel. When it&apos;s off, Quorvi runs a local proxy and only apps set up to use it go through the tunnel.</source>
        <translation>Компьютердегі барлық қолданбалардың трафигін туннель арқылы жібереді. Бұл режим өшірулі болса, Quorvi жергілікті прокси ретінде жұмыс істейді және туннель арқылы тек соған бапталған қолданбалар өтеді.</translation>
    </message>
    <message id="helpVpnModeWhen">
        <source>Keep it on for full protection; turn it off only if you want to route selected apps through the proxy.</source>
        <translation>Толық қорғау үшін қосулы қалдырыңыз; прокси арқылы тек таңдалған қолданбаларды өткізгіңіз келсе ғана өшіріңіз.</translation>
    </message>
    <message id="signIn">
        <source>Sign in</source>
        <translation>Кіру</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>Шығу</translation>
    </message>
    <message id="signOutConfirmBody">
        <source>You&apos;ll need to sign in again to use the tunnel.</source>
        <translation>Туннельді пайдалану үшін қайта кіруге тура келеді.</translation>
    </message>
    <message id="signOutConfirmTitle">
        <source>Sign out?</source>
        <translation>Аккаунттан шығасыз ба?</translation>
    </message>
    <message id="signUpDividerOr">
        <source>or</source>
        <translation>немесе</translation>
    </message>
    <message id="signUpEmailButton">
        <source>Create account</source>
        <translation>Аккаунт жасау</translation>
    </message>
    <message id="tabAccount">
        <source>Account</source>
        <translation>Аккаунт</translation>
    </message>
    <message id="tabServers">
        <source>Servers</source>
        <translation>Серверлер</translation>
    </message>
    <message id="tabSettings">
        <source>Settings</source>
        <translation>Баптаулар</translation>
    </message>
    <message id="tabSignIn">
        <source>Sign in</source>
        <translation>Кіру</translation>
    </message>
    <message id="tabSignUp">
        <source>Sign up</source>
        <translation>Тіркелу</translation>
    </message>
    <message id="showPassword">
        <source>Show password</source>
        <translation>Құпиясөзді көрсету</translation>
    </message>
    <message id="hidePassword">
        <source>Hide password</source>
        <translation>Құпиясөзді жасыру</translation>
    </message>
    <message id="passwordTooWeak">
        <source>Password must be at least 8 characters</source>
        <translation>Құпиясөз кемінде 8 таңбадан тұруы керек</translation>
    </message>
    <message id="emailAlreadyRegistered">
        <source>This email is already registered</source>
        <translation>Бұл электрондық пошта бұрын тіркелген</translation>
    </message>
    <message id="errInvalidCredentials">
        <source>Wrong email or password.</source>
        <translation>Электрондық пошта немесе құпиясөз қате.</translation>
    </message>
    <message id="errLoginFailedGeneric">
        <source>Login failed: %1</source>
        <extracomment>%1: the reason (a failure code such as device_limit_reached)</extracomment>
        <translation>Кіру сәтсіз аяқталды: %1</translation>
    </message>
    <message id="errNetworkError">
        <source>Can&apos;t reach the server. Check your connection.</source>
        <translation>Серверге қосылу мүмкін емес. Қосылымды тексеріңіз.</translation>
    </message>
    <message id="errServerError">
        <source>Server error. Please try again in a moment.</source>
        <translation>Сервер қатесі. Біраздан кейін қайталап көріңіз.</translation>
    </message>
    <message id="errServerIdentity">
        <source>The server&apos;s identity could not be verified.</source>
        <translation>Сервердің түпнұсқалығын растау мүмкін болмады.</translation>
    </message>
    <message id="errServerUnreachable">
        <source>Server not reachable — check your connection.</source>
        <translation>Сервер қолжетімсіз — қосылымды тексеріңіз.</translation>
    </message>
    <message id="errSessionExpired">
        <source>Session expired. Sign in again.</source>
        <translation>Сеанс мерзімі бітті. Қайта кіріңіз.</translation>
    </message>
    <message id="errUnexpectedError">
        <source>Something went wrong. Please try again.</source>
        <translation>Бірдеңе дұрыс болмады. Қайталап көріңіз.</translation>
    </message>
    <message id="passphraseBothCopied">
        <source>Account number and passphrase copied</source>
        <translation>Аккаунт нөмірі мен құпия фраза көшірілді</translation>
    </message>
    <message id="passphraseCopyBoth">
        <source>Copy both</source>
        <translation>Екеуін де көшіру</translation>
    </message>
    <message id="passphraseDownload">
        <source>Save as file</source>
        <translation>Файл ретінде сақтау</translation>
    </message>
    <message id="passphraseFileBody">
        <source>Quorvi — anonymous account

Account number: %1
Passphrase: %2

Keep this file safe. There is no recovery if you lose either value. Sign in via &apos;Sign in by passphrase&apos; on the login screen.</source>
        <extracomment>Contents of the saved credentials file. %1: account number, %2: passphrase</extracomment>
        <translation>Quorvi — анонимді аккаунт

Аккаунт нөмірі: %1
Құпия фраза: %2

Бұл файлды қауіпсіз жерде сақтаңыз. Екеуінің бірін жоғалтсаңыз, қалпына келтіру мүмкін емес. Кіру үшін кіру экранында «Passphrase» тармағын таңдаңыз.</translation>
    </message>
    <message id="passphraseFileSaveFailed">
        <source>Could not save file: %1</source>
        <extracomment>%1: the error text</extracomment>
        <translation>Файлды сақтау мүмкін болмады: %1</translation>
    </message>
    <message id="passphraseFileSaved">
        <source>Saved to %1</source>
        <extracomment>%1: full path of the saved file</extracomment>
        <translation>Сақталды: %1</translation>
    </message>
    <message id="syncFailed">
        <source>Sync failed</source>
        <translation>Синхрондау сәтсіз аяқталды</translation>
    </message>
    <message id="syncNow">
        <source>Sync now</source>
        <translation>Қазір синхрондау</translation>
    </message>
    <message id="syncedJustNow">
        <source>Synced just now</source>
        <translation>Жаңа ғана синхрондалды</translation>
    </message>
    <message id="syncing">
        <source>Syncing…</source>
        <translation>Синхрондалуда…</translation>
    </message>
    <message id="qrApproveLoginBody">
        <source>A device wants to sign in to your account. Approve only if you started this — anyone else&apos;s QR could grant them access.</source>
        <translation>Бір құрылғы аккаунтыңызға кіргісі келеді. Мұны өзіңіз бастаған болсаңыз ғана растаңыз — бөтен адамның QR коды оған қолжетімділік беруі мүмкін.</translation>
    </message>
    <message id="qrApproveLoginConfirm">
        <source>Approve</source>
        <translation>Растау</translation>
    </message>
    <message id="qrApproveLoginTitle">
        <source>Approve sign-in?</source>
        <translation>Кіруді растайсыз ба?</translation>
    </message>
    <message id="qrApproveNeedLogin">
        <source>Sign in on this device first to approve a QR sign-in</source>
        <translation>QR арқылы кіруді растау үшін алдымен осы құрылғыда кіріңіз</translation>
    </message>
    <message id="qrApproveNonceHint">
        <source>If you didn&apos;t ask another device to sign in just now, cancel.</source>
        <translation>Жаңа ғана басқа құрылғыдан кіруді сұрамаған болсаңыз, бас тартыңыз.</translation>
    </message>
    <message id="qrApproveSuccess">
        <source>Sign-in approved</source>
        <translation>Кіру расталды</translation>
    </message>
    <message id="qrLoginCountdown">
        <source>Expires in %1s</source>
        <extracomment>%1: remaining whole seconds</extracomment>
        <translation>%1 с кейін мерзімі бітеді</translation>
    </message>
    <message id="qrLoginErrorBody">
        <source>Check your internet connection and try again.</source>
        <translation>Интернет қосылымын тексеріп, қайталап көріңіз.</translation>
    </message>
    <message id="qrLoginErrorTitle">
        <source>Couldn&apos;t start QR sign-in</source>
        <translation>QR арқылы кіруді бастау мүмкін болмады</translation>
    </message>
    <message id="qrLoginExpiredBody">
        <source>The code timed out. Generate a fresh one and scan it from your other device.</source>
        <translation>Кодтың уақыты бітті. Жаңасын жасап, оны басқа құрылғыңызбен сканерлеңіз.</translation>
    </message>
    <message id="qrLoginExpiredTitle">
        <source>QR code expired</source>
        <translation>QR кодтың мерзімі бітті</translation>
    </message>
    <message id="qrLoginExplain">
        <source>On a phone where you&apos;re already signed in, scan this code to sign this device in.</source>
        <translation>Осы құрылғыға кіру үшін аккаунтқа кіріп тұрған телефонмен осы кодты сканерлеңіз.</translation>
    </message>
    <message id="qrLoginRefresh">
        <source>New QR code</source>
        <translation>Жаңа QR код</translation>
    </message>
    <message id="qrLoginRejectedBody">
        <source>This QR code was issued to a different device. Generate a new one here and try again.</source>
        <translation>Бұл QR код басқа құрылғыға берілген. Осы жерде жаңасын жасап, қайталап көріңіз.</translation>
    </message>
    <message id="qrLoginRejectedTitle">
        <source>Sign-in rejected</source>
        <translation>Кіру қабылданбады</translation>
    </message>
    <message id="qrLoginTitle">
        <source>Sign in via QR</source>
        <translation>QR арқылы кіру</translation>
    </message>
    <message id="qrLoginUnsupportedBack">
        <source>Back to sign-in</source>
        <translation>Кіруге оралу</translation>
    </message>
    <message id="qrLoginUnsupportedBody">
        <source>This server doesn&apos;t have QR sign-in enabled. Use email and password instead.</source>
        <translation>Бұл серверде QR арқылы кіру қосылмаған. Оның орнына электрондық пошта мен құпиясөзді пайдаланыңыз.</translation>
    </message>
    <message id="qrLoginUnsupportedTitle">
        <source>QR sign-in not available</source>
        <translation>QR арқылы кіру қолжетімсіз</translation>
    </message>
    <message id="qrLoginWaitingHint">
        <source>Waiting for approval…</source>
        <translation>Растау күтілуде…</translation>
    </message>
    <message id="biometricConnectDesc">
        <source>Require fingerprint or face before starting the tunnel.</source>
        <translation>Туннельді іске қоспас бұрын саусақ ізін немесе бетті тексеру.</translation>
    </message>
    <message id="biometricConnectReason">
        <source>Authenticate to connect Quorvi VPN</source>
        <translation>Quorvi VPN-ге қосылу үшін жеке басыңызды растаңыз</translation>
    </message>
    <message id="biometricConnectTitle">
        <source>Biometric on connect</source>
        <translation>Қосылғанда биометрия</translation>
    </message>
    <message id="biometricRequiredCanceled">
        <source>Biometric authentication was cancelled. Tap Retry to try again.</source>
        <translation>Биометриялық тексеру тоқтатылды. Қайталау үшін «Қайталау» түймесін басыңыз.</translation>
    </message>
    <message id="linkImportAdd">
        <source>Add</source>
        <translation>Қосу</translation>
    </message>
    <message id="linkImportAdded">
        <source>Server added to your list</source>
        <translation>Сервер тізіміңізге қосылды</translation>
    </message>
    <message id="linkImportAlreadyListed">
        <source>This server is already in your list.</source>
        <translation>Бұл сервер тізіміңізде бұрыннан бар.</translation>
    </message>
    <message id="linkImportBody">
        <source>A link asks to add this server to your list. Add it only if you trust where the link came from.</source>
        <translation>Сілтеме бұл серверді тізіміңізге қосуды сұрайды. Сілтеменің көзіне сенсеңіз ғана қосыңыз.</translation>
    </message>
    <message id="linkImportDns">
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message id="linkImportDropped">
        <source>Too many server links at once: the extra ones were ignored.</source>
        <translation>Бір мезгілде тым көп сервер сілтемесі келді: артығы еленбеді.</translation>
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
        <translation>TLS атауы (SNI)</translation>
    </message>
    <message id="linkImportTitle">
        <source>Add this server?</source>
        <translation>Бұл серверді қосасыз ба?</translation>
    </message>
    <message id="linkImportTransport">
        <source>Transport</source>
        <translation>Тасымалдау</translation>
    </message>
    <message id="linkImportWaiting" numerus="yes">
        <source>%n more server link(s) waiting</source>
        <extracomment>%n: links that wait behind the one shown</extracomment>
        <translation>
            <numerusform>Тағы %n сервер сілтемесі күтуде</numerusform>
            <numerusform>Тағы %n сервер сілтемесі күтуде</numerusform>
        </translation>
    </message>
    <message id="localAuthContinue">
        <source>Continue anyway</source>
        <translation>Бәрібір жалғастыру</translation>
    </message>
    <message id="localAuthNoLockBody">
        <source>Anyone with this device could approve sign-ins. Set up a PIN in Settings → Security to require local auth before approving.</source>
        <translation>Бұл құрылғыға қолы жететін кез келген адам кірулерді растай алады. Растау алдында құрылғыда тексеру талап етілуі үшін «Баптаулар → Қауіпсіздік» бөлімінде PIN код орнатыңыз.</translation>
    </message>
    <message id="localAuthNoLockTitle">
        <source>App lock isn&apos;t enabled</source>
        <translation>Қолданба құлпы қосылмаған</translation>
    </message>
    <message id="lockAppLock">
        <source>App lock</source>
        <translation>Қолданба құлпы</translation>
    </message>
    <message id="lockAppLockDesc">
        <source>Require a PIN to open the app</source>
        <translation>Қолданбаны ашқанда PIN код сұрау</translation>
    </message>
    <message id="lockAppLockOn">
        <source>On</source>
        <translation>Қосулы</translation>
    </message>
    <message id="lockBiometric">
        <source>Biometric unlock</source>
        <translation>Биометриямен ашу</translation>
    </message>
    <message id="lockBiometricDesc">
        <source>Use Touch ID / Face ID instead of typing the PIN</source>
        <translation>PIN кодты терудің орнына Touch ID / Face ID пайдалану</translation>
    </message>
    <message id="lockBiometricUnavailable">
        <source>Not available on this device</source>
        <translation>Бұл құрылғыда қолжетімсіз</translation>
    </message>
    <message id="lockChangePin">
        <source>Change PIN</source>
        <translation>PIN кодты өзгерту</translation>
    </message>
    <message id="lockChangePinDesc">
        <source>Set a new 4–6 digit PIN</source>
        <translation>4–6 саннан тұратын жаңа PIN код орнату</translation>
    </message>
    <message id="lockDisableBody">
        <source>Anyone with access to your device will be able to open the app.</source>
        <translation>Құрылғыңызға қолы жететін кез келген адам қолданбаны аша алады.</translation>
    </message>
    <message id="lockDisableConfirm">
        <source>Disable</source>
        <translation>Өшіру</translation>
    </message>
    <message id="lockDisableTitle">
        <source>Disable app lock?</source>
        <translation>Қолданба құлпын өшіру керек пе?</translation>
    </message>
    <message id="lockEnterPin">
        <source>Enter PIN</source>
        <translation>PIN кодты енгізіңіз</translation>
    </message>
    <message id="lockForgotPin">
        <source>Forgot PIN?</source>
        <translation>PIN кодты ұмыттыңыз ба?</translation>
    </message>
    <message id="lockForgotPinBody">
        <source>This will sign you out and remove the PIN. You&apos;ll have to log back in to use the tunnel.</source>
        <translation>Бұл сізді аккаунттан шығарып, PIN кодты жояды. Туннельді пайдалану үшін қайта кіруге тура келеді.</translation>
    </message>
    <message id="lockForgotPinConfirm">
        <source>Sign out and reset</source>
        <translation>Шығу және ысыру</translation>
    </message>
    <message id="lockForgotPinFailed">
        <source>The PIN could not be removed. Nothing was changed; press “Forgot PIN?” to try again.</source>
        <translation>PIN кодты жою мүмкін болмады. Ештеңе өзгерген жоқ; қайталау үшін «PIN кодты ұмыттыңыз ба?» түймесін басыңыз.</translation>
    </message>
    <message id="lockForgotPinTitle">
        <source>Reset app lock?</source>
        <translation>Қолданба құлпын ысыру керек пе?</translation>
    </message>
    <message id="lockNoRecoveryWarning">
        <source>If you forget the PIN you&apos;ll need to sign out and back in — there&apos;s no remote recovery.</source>
        <translation>PIN кодты ұмытсаңыз, аккаунттан шығып, қайта кіруге тура келеді — қашықтан қалпына келтіру мүмкін емес.</translation>
    </message>
    <message id="lockNow">
        <source>Lock now</source>
        <translation>Қазір құлыптау</translation>
    </message>
    <message id="lockNowDesc">
        <source>Require PIN to reopen</source>
        <translation>Қайта ашу үшін PIN код қажет болады</translation>
    </message>
    <message id="lockPinChanged">
        <source>PIN updated</source>
        <translation>PIN код жаңартылды</translation>
    </message>
    <message id="lockPinConfirmHint">
        <source>Type your PIN again to confirm.</source>
        <translation>Растау үшін PIN кодты қайта теріңіз.</translation>
    </message>
    <message id="lockPinConfirmMismatch">
        <source>PINs don&apos;t match. Try again.</source>
        <translation>PIN кодтар сәйкес келмейді. Қайталап көріңіз.</translation>
    </message>
    <message id="lockPinConfirmTitle">
        <source>Confirm PIN</source>
        <translation>PIN кодты растаңыз</translation>
    </message>
    <message id="lockPinFormatError">
        <source>PIN must be 4–6 digits.</source>
        <translation>PIN код 4–6 саннан тұруы керек.</translation>
    </message>
    <message id="lockPinSetHint">
        <source>4 to 6 digits.</source>
        <translation>4–6 сан.</translation>
    </message>
    <message id="lockPinSetNext">
        <source>Next</source>
        <translation>Келесі</translation>
    </message>
    <message id="lockPinSetSuccess">
        <source>App lock enabled</source>
        <translation>Қолданба құлпы қосылды</translation>
    </message>
    <message id="lockPinSetTitle">
        <source>Set a PIN</source>
        <translation>PIN код орнатыңыз</translation>
    </message>
    <message id="lockPolicy">
        <source>Lock when</source>
        <translation>Қашан құлыптау</translation>
    </message>
    <message id="lockPolicy15m">
        <source>After 15 minutes</source>
        <translation>15 минуттан кейін</translation>
    </message>
    <message id="lockPolicy1m">
        <source>After 1 minute</source>
        <translation>1 минуттан кейін</translation>
    </message>
    <message id="lockPolicy5m">
        <source>After 5 minutes</source>
        <translation>5 минуттан кейін</translation>
    </message>
    <message id="lockPolicyImmediate">
        <source>Immediately on background</source>
        <translation>Фонға өткен бойда</translation>
    </message>
    <message id="lockPolicyStartup">
        <source>Only on app launch</source>
        <translation>Тек қолданба іске қосылғанда</translation>
    </message>
    <message id="lockUnlockReason">
        <source>Unlock Quorvi</source>
        <translation>Quorvi құлпын ашу</translation>
    </message>
    <message id="lockWrongPin">
        <source>Wrong PIN</source>
        <translation>PIN код қате</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Тақырып</translation>
    </message>
    <message id="themeAuto">
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <translation>Қараңғы</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <translation>Ашық</translation>
    </message>
    <message id="logs">
        <source>Logs</source>
        <translation>Журнал</translation>
    </message>
    <message id="logsClearSuccess">
        <source>Logs cleared</source>
        <translation>Журнал тазартылды</translation>
    </message>
    <message id="logsCopySuccess">
        <source>Logs copied to clipboard</source>
        <translation>Журнал алмасу буферіне көшірілді</translation>
    </message>
    <message id="logsDesc">
        <source>View tunnel log file</source>
        <translation>Туннель журналының файлын қарау</translation>
    </message>
    <message id="manageSubscription">
        <source>Manage subscription</source>
        <translation>Жазылымды басқару</translation>
    </message>
    <message id="manageSubscriptionDesc">
        <source>Renew, change plan or view billing on the web</source>
        <translation>Сайтта жазылымды ұзарту, тарифті өзгерту немесе төлемдерді қарау</translation>
    </message>
    <message id="myDevices">
        <source>My devices</source>
        <translation>Менің құрылғыларым</translation>
    </message>
    <message id="myDevicesDesc">
        <source>Devices that have connected through the tunnel</source>
        <translation>Туннель арқылы қосылған құрылғылар</translation>
    </message>
    <message id="mySessions">
        <source>Active sessions</source>
        <translation>Белсенді сеанстар</translation>
    </message>
    <message id="mySessionsDesc">
        <source>See and end sign-ins to your account</source>
        <translation>Аккаунтқа кірулерді қарау және аяқтау</translation>
    </message>
    <message id="myTickets">
        <source>My tickets</source>
        <translation>Менің өтініштерім</translation>
    </message>
    <message id="myTicketsDesc">
        <source>View your support requests and replies</source>
        <translation>Қолдау қызметіне жолданған өтініштер мен жауаптарды қарау</translation>
    </message>
    <message id="deviceCountLabel" numerus="yes">
        <source>%n device(s)</source>
        <extracomment>%n: number of devices</extracomment>
        <translation>
            <numerusform>%n құрылғы</numerusform>
            <numerusform>%n құрылғы</numerusform>
        </translation>
    </message>
    <message id="deviceLoadFailed">
        <source>Couldn’t load your devices. Pull down to try again.</source>
        <translation>Құрылғыларыңызды жүктеу мүмкін болмады. Қайталау үшін төмен тартыңыз.</translation>
    </message>
    <message id="deviceNone">
        <source>No devices yet — start the tunnel to register this one here.</source>
        <translation>Әзірге құрылғылар жоқ — осы құрылғыны мұнда тіркеу үшін туннельді іске қосыңыз.</translation>
    </message>
    <message id="deviceRevokeBody">
        <source>The record for %1 will be removed; the next connection will re-register it.</source>
        <extracomment>%1: the device&apos;s name</extracomment>
        <translation>«%1» туралы жазба жойылады; келесі қосылғанда ол қайта тіркеледі.</translation>
    </message>
    <message id="deviceRevokeConfirm">
        <source>Remove</source>
        <translation>Жою</translation>
    </message>
    <message id="deviceRevokeFailed">
        <source>Couldn&apos;t remove device</source>
        <translation>Құрылғыны жою мүмкін болмады</translation>
    </message>
    <message id="deviceRevokeSuccess">
        <source>Device removed</source>
        <translation>Құрылғы жойылды</translation>
    </message>
    <message id="deviceRevokeTitle">
        <source>Remove this device?</source>
        <translation>Бұл құрылғыны жою керек пе?</translation>
    </message>
    <message id="deviceUnknown">
        <source>Unnamed device</source>
        <translation>Атаусыз құрылғы</translation>
    </message>
    <message id="sessionAddByQr">
        <source>Add session by scanning QR</source>
        <translation>QR кодты сканерлеп сеанс қосу</translation>
    </message>
    <message id="sessionNone">
        <source>No active sessions yet — sign in on another device to see it here.</source>
        <translation>Әзірге белсенді сеанстар жоқ — басқа құрылғыда кірсеңіз, сеанс осында көрінеді.</translation>
    </message>
    <message id="sessionRevokeBody">
        <source>%1 will be ended the next time it tries to refresh.</source>
        <extracomment>%1: the session&apos;s name</extracomment>
        <translation>«%1» сеансы келесі рет жаңартылмақ болғанда аяқталады.</translation>
    </message>
    <message id="sessionRevokeConfirm">
        <source>End</source>
        <translation>Аяқтау</translation>
    </message>
    <message id="sessionRevokeFailed">
        <source>Couldn&apos;t end session</source>
        <translation>Сеансты аяқтау мүмкін болмады</translation>
    </message>
    <message id="sessionRevokeSuccess">
        <source>Session ended</source>
        <translation>Сеанс аяқталды</translation>
    </message>
    <message id="sessionRevokeTitle">
        <source>End this session?</source>
        <translation>Бұл сеансты аяқтау керек пе?</translation>
    </message>
    <message id="sessionUnknown">
        <source>Unknown session</source>
        <translation>Белгісіз сеанс</translation>
    </message>
    <message id="subscription">
        <source>Subscription</source>
        <translation>Жазылым</translation>
    </message>
    <message id="subscriptionAutoRenewOff">
        <source>Off</source>
        <translation>Өшірулі</translation>
    </message>
    <message id="subscriptionAutoRenewOn">
        <source>On</source>
        <translation>Қосулы</translation>
    </message>
    <message id="subscriptionCycle">
        <source>Billing cycle</source>
        <translation>Төлем кезеңі</translation>
    </message>
    <message id="subscriptionEndsOn">
        <source>Ends on</source>
        <translation>Аяқталу күні</translation>
    </message>
    <message id="subscriptionExpiresAt">
        <source>Renews on</source>
        <translation>Ұзарту күні</translation>
    </message>
    <message id="subscriptionExpiringWarning" numerus="yes">
        <source>Your subscription ends in %n day(s). Renew on the website to avoid downtime.</source>
        <extracomment>%n: number of days left</extracomment>
        <translation>
            <numerusform>Жазылымыңыз %n күннен кейін аяқталады. Қызмет үзілмеуі үшін оны сайтта ұзартыңыз.</numerusform>
            <numerusform>Жазылымыңыз %n күннен кейін аяқталады. Қызмет үзілмеуі үшін оны сайтта ұзартыңыз.</numerusform>
        </translation>
    </message>
    <message id="subscriptionFree">
        <source>Free plan</source>
        <translation>Тегін тариф</translation>
    </message>
    <message id="subscriptionFreeBody">
        <source>Upgrade to remove the data cap, unlock more locations and add devices.</source>
        <translation>Трафик шегін алып тастау, көбірек локацияны ашу және құрылғылар қосу үшін тарифті жаңартыңыз.</translation>
    </message>
    <message id="subscriptionHistory">
        <source>Payment history</source>
        <translation>Төлемдер тарихы</translation>
    </message>
    <message id="subscriptionHistoryEmpty">
        <source>No payments yet.</source>
        <translation>Әзірге төлемдер жоқ.</translation>
    </message>
    <message id="subscriptionMonths" numerus="yes">
        <source>%n month(s)</source>
        <translation>
            <numerusform>%n ай</numerusform>
            <numerusform>%n ай</numerusform>
        </translation>
    </message>
    <message id="subscriptionRenewal">
        <source>Auto-renew</source>
        <translation>Автоматты ұзарту</translation>
    </message>
    <message id="subscriptionStatusActive">
        <source>ACTIVE</source>
        <translation>БЕЛСЕНДІ</translation>
    </message>
    <message id="subscriptionStatusCancelled">
        <source>CANCELLED</source>
        <translation>ТОҚТАТЫЛҒАН</translation>
    </message>
    <message id="subscriptionStatusExpired">
        <source>EXPIRED</source>
        <translation>МЕРЗІМІ ӨТКЕН</translation>
    </message>
    <message id="subscriptionStatusPastDue">
        <source>PAST DUE</source>
        <translation>ТӨЛЕМ КЕШІКТІРІЛГЕН</translation>
    </message>
    <message id="subscriptionStatusTrial">
        <source>TRIAL</source>
        <translation>СЫНАҚ</translation>
    </message>
    <message id="subscriptionUpgrade">
        <source>View plans on the website</source>
        <translation>Тарифтерді сайтта қарау</translation>
    </message>
    <message id="promoAlreadyUsed">
        <source>You&apos;ve already redeemed this code.</source>
        <translation>Сіз бұл кодты бұрын қолдандыңыз.</translation>
    </message>
    <message id="promoApply">
        <source>Apply</source>
        <translation>Қолдану</translation>
    </message>
    <message id="promoCode">
        <source>Promo code</source>
        <translation>Промокод</translation>
    </message>
    <message id="promoCodeHint">
        <source>e.g. WELCOME30</source>
        <translation>мысалы, WELCOME30</translation>
    </message>
    <message id="promoEmpty">
        <source>Enter a promo code.</source>
        <translation>Промокодты енгізіңіз.</translation>
    </message>
    <message id="promoErrorGeneric">
        <source>Couldn&apos;t apply code, try again.</source>
        <translation>Кодты қолдану мүмкін болмады, қайталап көріңіз.</translation>
    </message>
    <message id="promoInvalid">
        <source>This code can&apos;t be applied directly — use it at checkout.</source>
        <translation>Бұл кодты тікелей қолдануға болмайды — оны төлем кезінде пайдаланыңыз.</translation>
    </message>
    <message id="promoNotFound">
        <source>Code not found.</source>
        <translation>Код табылмады.</translation>
    </message>
    <message id="promoSuccessDays" numerus="yes">
        <source>Promo applied — %n day(s) added.</source>
        <extracomment>%n: number of days added</extracomment>
        <translation>
            <numerusform>Промокод қолданылды — %n күн қосылды.</numerusform>
            <numerusform>Промокод қолданылды — %n күн қосылды.</numerusform>
        </translation>
    </message>
    <message id="promoSuccessGeneric">
        <source>Promo applied.</source>
        <translation>Промокод қолданылды.</translation>
    </message>
    <message id="promoUnavailable">
        <source>This code is no longer available.</source>
        <translation>Бұл код енді қолжетімсіз.</translation>
    </message>
    <message id="referralAnon">
        <source>Anonymous user</source>
        <translation>Анонимді пайдаланушы</translation>
    </message>
    <message id="referralCopied">
        <source>Copied</source>
        <translation>Көшірілді</translation>
    </message>
    <message id="referralCopyLink">
        <source>Copy link</source>
        <translation>Сілтемені көшіру</translation>
    </message>
    <message id="referralEmpty">
        <source>No invitees yet. Share your link to start earning.</source>
        <translation>Әзірге шақырылғандар жоқ. Бонус ала бастау үшін сілтемеңізбен бөлісіңіз.</translation>
    </message>
    <message id="referralHowItWorks">
        <source>Friends who sign up via your link get a discount, and you earn subscription days when they stay.</source>
        <translation>Сілтемеңіз арқылы тіркелген достар жеңілдік алады, ал олар қалса, сіз жазылым күндерін аласыз.</translation>
    </message>
    <message id="referralInvitedHeader">
        <source>Invited friends</source>
        <translation>Шақырылған достар</translation>
    </message>
    <message id="referralLoadError">
        <source>Failed to load referral data</source>
        <translation>Шақыру деректерін жүктеу мүмкін болмады</translation>
    </message>
    <message id="referralRetry">
        <source>Retry</source>
        <translation>Қайталау</translation>
    </message>
    <message id="referralRewardDays">
        <source>+%1 days</source>
        <extracomment>%1: number of days</extracomment>
        <translation>+%1 күн</translation>
    </message>
    <message id="referralStatsGranted">
        <source>Granted</source>
        <translation>Берілді</translation>
    </message>
    <message id="referralStatsInvited">
        <source>Invited</source>
        <translation>Шақырылды</translation>
    </message>
    <message id="referralStatsPending">
        <source>Pending</source>
        <translation>Күтуде</translation>
    </message>
    <message id="referralStatsTileSubtitle">
        <source>Invited friends and rewards</source>
        <translation>Шақырылған достар мен бонустар</translation>
    </message>
    <message id="referralStatsTitle">
        <source>Invite stats</source>
        <translation>Шақыру статистикасы</translation>
    </message>
    <message id="referralStatsTooltip">
        <source>My invite stats</source>
        <translation>Менің шақыру статистикам</translation>
    </message>
    <message id="referralTileSubtitle">
        <source>Share your link, earn subscription days</source>
        <translation>Сілтемемен бөлісіп, жазылым күндерін алыңыз</translation>
    </message>
    <message id="referralTitle">
        <source>Invite a friend</source>
        <translation>Досыңызды шақырыңыз</translation>
    </message>
    <message id="speedTest">
        <source>Speed test</source>
        <translation>Жылдамдықты тексеру</translation>
    </message>
    <message id="speedTestClearHistory">
        <source>Clear history</source>
        <translation>Тарихты тазарту</translation>
    </message>
    <message id="speedTestDesc">
        <source>Measure throughput through the active tunnel</source>
        <translation>Белсенді туннель арқылы өткізу қабілетін өлшеу</translation>
    </message>
    <message id="speedTestDone">
        <source>Done</source>
        <translation>Аяқталды</translation>
    </message>
    <message id="speedTestDownload">
        <source>Download</source>
        <translation>Жүктеп алу</translation>
    </message>
    <message id="speedTestErrorLabel">
        <source>Error</source>
        <translation>Қате</translation>
    </message>
    <message id="speedTestHistory">
        <source>History</source>
        <translation>Тарих</translation>
    </message>
    <message id="speedTestIdle">
        <source>Ready</source>
        <translation>Дайын</translation>
    </message>
    <message id="speedTestJitter">
        <source>Jitter</source>
        <translation>Джиттер</translation>
    </message>
    <message id="speedTestLatency">
        <source>Latency</source>
        <translation>Кідіріс</translation>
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
        <translation>Әзірге тесттер жоқ — нәтижені осы жерден көру үшін жоғарыда тест жүргізіңіз.</translation>
    </message>
    <message id="speedTestNoServer">
        <source>No server selected</source>
        <translation>Сервер таңдалмаған</translation>
    </message>
    <message id="speedTestNotConnected">
        <source>Connect to a server to run a speed test</source>
        <translation>Жылдамдықты тексеру үшін серверге қосылыңыз</translation>
    </message>
    <message id="speedTestPhaseDownload">
        <source>Measuring download…</source>
        <translation>Жүктеп алу жылдамдығы өлшенуде…</translation>
    </message>
    <message id="speedTestPhaseLatency">
        <source>Measuring latency…</source>
        <translation>Кідіріс өлшенуде…</translation>
    </message>
    <message id="speedTestPhaseUpload">
        <source>Measuring upload…</source>
        <translation>Жүктеп салу жылдамдығы өлшенуде…</translation>
    </message>
    <message id="speedTestRun">
        <source>Run</source>
        <translation>Іске қосу</translation>
    </message>
    <message id="speedTestRunAll">
        <source>All servers</source>
        <translation>Барлық серверлер</translation>
    </message>
    <message id="speedTestStart">
        <source>Start</source>
        <translation>Бастау</translation>
    </message>
    <message id="speedTestStop">
        <source>Stop</source>
        <translation>Тоқтату</translation>
    </message>
    <message id="speedTestUnit">
        <source>Mbps</source>
        <translation>Мбит/с</translation>
    </message>
    <message id="speedTestUpload">
        <source>Upload</source>
        <translation>Жүктеп салу</translation>
    </message>
    <message id="statsByNodeTitle">
        <source>By server</source>
        <translation>Серверлер бойынша</translation>
    </message>
    <message id="statsNoData">
        <source>No data yet — connect to a server and check back later.</source>
        <translation>Әзірге деректер жоқ — серверге қосылып, кейінірек қайта қараңыз.</translation>
    </message>
    <message id="statsPeriod1d">
        <source>1d</source>
        <translation>1 күн</translation>
    </message>
    <message id="statsPeriod30d">
        <source>30d</source>
        <translation>30 күн</translation>
    </message>
    <message id="statsPeriod7d">
        <source>7d</source>
        <translation>7 күн</translation>
    </message>
    <message id="statsPeriod90d">
        <source>90d</source>
        <translation>90 күн</translation>
    </message>
    <message id="statsRemaining">
        <source>%1 remaining</source>
        <extracomment>%1: formatted amount, e.g. 12.4 GB</extracomment>
        <translation>%1 қалды</translation>
    </message>
    <message id="statsSparklineTitle">
        <source>Daily traffic</source>
        <translation>Күнделікті трафик</translation>
    </message>
    <message id="statsTileDesc">
        <source>Traffic over time and per server</source>
        <translation>Уақыт және сервер бойынша трафик</translation>
    </message>
    <message id="statsTitle">
        <source>Usage</source>
        <translation>Пайдалану</translation>
    </message>
    <message id="statsUnlimited">
        <source>UNLIMITED</source>
        <translation>ШЕКСІЗ</translation>
    </message>
    <message id="statsUsageTitle">
        <source>Plan usage</source>
        <translation>Тариф бойынша пайдалану</translation>
    </message>
    <message id="statsUsedInPeriod">
        <source>in the last %1</source>
        <extracomment>%1: the period label (statsPeriod1d etc.)</extracomment>
        <translation>соңғы %1 ішінде</translation>
    </message>
    <message id="statsUsedOf">
        <source>of %1</source>
        <extracomment>%1: formatted quota, e.g. 50 GB</extracomment>
        <translation>%1 ішінен</translation>
    </message>
    <message id="supportAnonymous">
        <source>Submit anonymously</source>
        <translation>Анонимді жіберу</translation>
    </message>
    <message id="supportAnonymousDesc">
        <source>Your account ID is not attached to this ticket. Note: support won&apos;t be able to reply to an anonymous ticket</source>
        <translation>Аккаунтыңыздың ID-і бұл өтінішке тіркелмейді. Ескертпе: қолдау қызметі анонимді өтінішке жауап бере алмайды</translation>
    </message>
    <message id="supportAttachLogs">
        <source>Attach recent logs</source>
        <translation>Соңғы журнал жазбаларын тіркеу</translation>
    </message>
    <message id="supportAttachLogsDescDesktop">
        <source>Last ~500 lines from quorvi.log are appended to the ticket. These are app diagnostics only — not your browsing or network traffic — and are safe to share</source>
        <translation>Өтінішке quorvi.log файлының соңғы ~500 жолы тіркеледі. Бұл тек қолданба диагностикасы — сіз кірген сайттар немесе желі трафигіңіз емес, сондықтан оны бөлісу қауіпсіз</translation>
    </message>
    <message id="supportDesc">
        <source>Get help, send logs to the support team</source>
        <translation>Көмек алу, журналды қолдау қызметіне жіберу</translation>
    </message>
    <message id="supportDescriptionHint">
        <source>What were you doing? What did you expect to happen?</source>
        <translation>Не істеп жатыр едіңіз? Не болады деп күттіңіз?</translation>
    </message>
    <message id="supportDescriptionLabel">
        <source>Description</source>
        <translation>Сипаттама</translation>
    </message>
    <message id="supportDescriptionTooShort">
        <source>Please describe the issue in at least a few words</source>
        <translation>Мәселені кем дегенде бірнеше сөзбен сипаттаңыз</translation>
    </message>
    <message id="supportFailure">
        <source>Couldn&apos;t submit the ticket. Please try again later.</source>
        <translation>Өтінішті жіберу мүмкін болмады. Кейінірек қайталап көріңіз.</translation>
    </message>
    <message id="supportFormDesc">
        <source>Describe what went wrong. The team replies on the email tied to your account.</source>
        <translation>Не дұрыс болмағанын сипаттаңыз. Топ аккаунтыңызға байланған электрондық поштаға жауап береді.</translation>
    </message>
    <message id="supportFormTitle">
        <source>Contact support</source>
        <translation>Қолдау қызметіне жазу</translation>
    </message>
    <message id="supportSubmit">
        <source>Submit</source>
        <translation>Жіберу</translation>
    </message>
    <message id="supportSubmitting">
        <source>Submitting…</source>
        <translation>Жіберілуде…</translation>
    </message>
    <message id="supportSuccessBody">
        <source>Your ticket has been created. Replies arrive in your account email.</source>
        <translation>Өтінішіңіз жасалды. Жауаптар аккаунтыңыздың электрондық поштасына келеді.</translation>
    </message>
    <message id="supportSuccessBodyWithNumber">
        <source>Ticket #%1 created. Replies arrive in your account email.</source>
        <extracomment>%1: ticket number</extracomment>
        <translation>№%1 өтініш жасалды. Жауаптар аккаунтыңыздың электрондық поштасына келеді.</translation>
    </message>
    <message id="supportSuccessTitle">
        <source>Ticket received</source>
        <translation>Өтініш қабылданды</translation>
    </message>
    <message id="supportTypeBilling">
        <source>Billing / subscription</source>
        <translation>Төлем / жазылым</translation>
    </message>
    <message id="supportTypeConnection">
        <source>Connection issue</source>
        <translation>Қосылым мәселесі</translation>
    </message>
    <message id="supportTypeLabel">
        <source>Problem type</source>
        <translation>Мәселе түрі</translation>
    </message>
    <message id="supportTypeOther">
        <source>Something else</source>
        <translation>Басқа</translation>
    </message>
    <message id="ticketAuthorSupport">
        <source>Support</source>
        <translation>Қолдау қызметі</translation>
    </message>
    <message id="ticketAuthorSystem">
        <source>System</source>
        <translation>Жүйе</translation>
    </message>
    <message id="ticketAuthorYou">
        <source>You</source>
        <translation>Сіз</translation>
    </message>
    <message id="ticketClosedNotice">
        <source>This ticket is closed. Open a new one to continue.</source>
        <translation>Бұл өтініш жабылған. Жалғастыру үшін жаңасын ашыңыз.</translation>
    </message>
    <message id="ticketReplyHint">
        <source>Write a reply…</source>
        <translation>Жауап жазыңыз…</translation>
    </message>
    <message id="ticketSend">
        <source>Send</source>
        <translation>Жіберу</translation>
    </message>
    <message id="ticketSendFailed">
        <source>Couldn&apos;t send your reply. Please try again.</source>
        <translation>Жауапты жіберу мүмкін болмады. Қайталап көріңіз.</translation>
    </message>
    <message id="ticketStatusClosed">
        <source>Closed</source>
        <translation>Жабық</translation>
    </message>
    <message id="ticketStatusOpen">
        <source>Open</source>
        <translation>Ашық</translation>
    </message>
    <message id="ticketStatusPending">
        <source>In progress</source>
        <translation>Өңделуде</translation>
    </message>
    <message id="ticketStatusResolved">
        <source>Resolved</source>
        <translation>Шешілді</translation>
    </message>
    <message id="ticketsEmpty">
        <source>You haven&apos;t opened any tickets yet</source>
        <translation>Сіз әлі бірде-бір өтініш ашпадыңыз</translation>
    </message>
    <message id="ticketsListError">
        <source>Couldn&apos;t load your tickets. Pull to retry.</source>
        <translation>Өтініштерді жүктеу мүмкін болмады. Қайталау үшін төмен тартыңыз.</translation>
    </message>
    <message id="updateAvailableTitle">
        <source>Version %1 available</source>
        <extracomment>%1: &apos;v&apos; followed by the version, e.g. v1.4.0</extracomment>
        <translation>%1 нұсқасы қолжетімді</translation>
    </message>
    <message id="updateBannerSubtitle">
        <source>Tap to download the update</source>
        <translation>Жаңартуды жүктеп алу үшін түртіңіз</translation>
    </message>
    <message id="updateCheckFailed">
        <source>Couldn&apos;t check for updates</source>
        <translation>Жаңартуларды тексеру мүмкін болмады</translation>
    </message>
    <message id="updateCheckTitle">
        <source>Check for updates</source>
        <translation>Жаңартуларды тексеру</translation>
    </message>
    <message id="updateLater">
        <source>Later</source>
        <translation>Кейінірек</translation>
    </message>
    <message id="updateUpToDate">
        <source>You&apos;re on the latest version</source>
        <translation>Сізде соңғы нұсқа орнатылған</translation>
    </message>
    <message id="wizardAutoConnectBody">
        <source>If on, Quorvi reconnects to your last-used server as soon as you launch the app.</source>
        <translation>Қосулы болса, Quorvi қолданбаны ашқан бойда соңғы қолданылған серверге қайта қосылады.</translation>
    </message>
    <message id="wizardAutoConnectNo">
        <source>No — I&apos;ll click Connect myself</source>
        <translation>Жоқ — «Қосылу» түймесін өзім басамын</translation>
    </message>
    <message id="wizardAutoConnectTitle">
        <source>Connect automatically when Quorvi opens?</source>
        <translation>Quorvi ашылғанда автоматты түрде қосылсын ба?</translation>
    </message>
    <message id="wizardAutoConnectYes">
        <source>Yes — connect on launch</source>
        <translation>Иә — іске қосылғанда қосылу</translation>
    </message>
    <message id="wizardAutostartBody">
        <source>Quorvi will run in the background and reconnect to your last server without you having to open it.</source>
        <translation>Quorvi фондық режимде жұмыс істеп, өзін ашпай-ақ соңғы серверге қайта қосылады.</translation>
    </message>
    <message id="wizardAutostartNo">
        <source>No — I&apos;ll launch it manually</source>
        <translation>Жоқ — өзім іске қосамын</translation>
    </message>
    <message id="wizardAutostartTitle">
        <source>Launch Quorvi when your computer starts?</source>
        <translation>Компьютер қосылғанда Quorvi іске қосылсын ба?</translation>
    </message>
    <message id="wizardAutostartYes">
        <source>Yes — launch at startup</source>
        <translation>Иә — компьютермен бірге іске қосу</translation>
    </message>
    <message id="wizardBack">
        <source>Back</source>
        <translation>Артқа</translation>
    </message>
    <message id="wizardDnsAdguard">
        <source>AdGuard — blocks ads and trackers</source>
        <translation>AdGuard — жарнама мен трекерлерді бұғаттайды</translation>
    </message>
    <message id="wizardDnsBody">
        <source>DNS turns names into IP addresses. Different providers have different privacy and blocking behaviour. You can change this any time.</source>
        <translation>DNS атауларды IP мекенжайларға айналдырады. Провайдерлердің құпиялылық пен бұғаттауға көзқарасы әртүрлі. Мұны кез келген уақытта өзгерте аласыз.</translation>
    </message>
    <message id="wizardDnsCloudflare">
        <source>Cloudflare — fast, no logs</source>
        <translation>Cloudflare — жылдам, журнал жүргізбейді</translation>
    </message>
    <message id="wizardDnsGoogle">
        <source>Google — maximum compatibility</source>
        <translation>Google — барынша үйлесімді</translation>
    </message>
    <message id="wizardDnsQuad9">
        <source>Quad9 — blocks malware and phishing</source>
        <translation>Quad9 — зиянды бағдарламалар мен фишингті бұғаттайды</translation>
    </message>
    <message id="wizardDnsTitle">
        <source>Pick a DNS provider</source>
        <translation>DNS провайдерін таңдаңыз</translation>
    </message>
    <message id="wizardDoneBody">
        <source>Your settings are saved. You can re-run this assistant any time from the main screen.</source>
        <translation>Баптауларыңыз сақталды. Бұл көмекшіні басты экраннан кез келген уақытта қайта іске қоса аласыз.</translation>
    </message>
    <message id="wizardDoneTitle">
        <source>All set</source>
        <translation>Бәрі дайын</translation>
    </message>
    <message id="wizardNext">
        <source>Next</source>
        <translation>Келесі</translation>
    </message>
    <message id="wizardRegionBody">
        <source>We&apos;ll pick the safest defaults for your environment. You can always change them later in Settings.</source>
        <translation>Жағдайыңызға сай ең қауіпсіз әдепкі баптауларды таңдаймыз. Оларды кейін «Баптаулар» бөлімінде әрқашан өзгерте аласыз.</translation>
    </message>
    <message id="wizardRegionRestrictive">
        <source>Russia, Iran, China or another restrictive region</source>
        <translation>Ресей, Иран, Қытай немесе шектеулері бар басқа өңір</translation>
    </message>
    <message id="wizardRegionRestrictiveHint">
        <source>Enables System Kill Switch and disables IPv6 for extra leak protection.</source>
        <translation>Ағып кетуден қосымша қорғау үшін жүйелік Kill Switch-ті қосып, IPv6-ны өшіреді.</translation>
    </message>
    <message id="wizardRegionStandard">
        <source>Anywhere else</source>
        <translation>Басқа кез келген жерде</translation>
    </message>
    <message id="wizardRegionStandardHint">
        <source>Uses balanced defaults.</source>
        <translation>Теңгерімді әдепкі баптаулар қолданылады.</translation>
    </message>
    <message id="wizardRegionTitle">
        <source>Where will you use this VPN?</source>
        <translation>Бұл VPN-ді қай жерде пайдаланасыз?</translation>
    </message>
    <message id="wizardReviewBody">
        <source>Nothing is saved yet: “Apply settings” saves these choices.</source>
        <translation>Әзірге ештеңе сақталған жоқ: «Баптауларды қолдану» түймесі осы таңдауды сақтайды.</translation>
    </message>
    <message id="wizardReviewNothing">
        <source>Every question was skipped: applying changes nothing.</source>
        <translation>Барлық сұрақ өткізілді: қолдану ештеңені өзгертпейді.</translation>
    </message>
    <message id="wizardReviewTitle">
        <source>Review and apply</source>
        <translation>Тексеріп, қолданыңыз</translation>
    </message>
    <message id="wizardSkip">
        <source>Skip</source>
        <translation>Өткізіп жіберу</translation>
    </message>
    <message id="wizardStep">
        <source>Step %1 of %2</source>
        <extracomment>%1: current step, %2: number of steps</extracomment>
        <translation>%1 / %2 қадам</translation>
    </message>
    <message id="wizardWifiBody">
        <source>Public networks can intercept traffic. Kill Switch blocks app traffic the moment the tunnel drops so nothing leaks while it reconnects.</source>
        <translation>Қоғамдық желілерде трафикті ұстап алуы мүмкін. Kill Switch туннель үзілген сәтте қолданбалар трафигін бұғаттайды, сондықтан қайта қосылғанша ештеңе ағып кетпейді.</translation>
    </message>
    <message id="wizardWifiNo">
        <source>No — leave it off</source>
        <translation>Жоқ — өшірулі қалсын</translation>
    </message>
    <message id="wizardWifiTitle">
        <source>Do you often connect from public WiFi?</source>
        <translation>Қоғамдық Wi-Fi арқылы жиі қосыласыз ба?</translation>
    </message>
    <message id="wizardWifiYes">
        <source>Yes — enable Kill Switch</source>
        <translation>Иә — Kill Switch-ті қосу</translation>
    </message>
    <message id="connectTrustExit">
        <source>Exit</source>
        <translation>Шығыс</translation>
    </message>
    <message id="connectTrustCity">
        <source>City</source>
        <translation>Қала</translation>
    </message>
    <message id="connectTrustProtocol">
        <source>Protocol</source>
        <translation>Хаттама</translation>
    </message>
    <message id="connectTrustAdaptive">
        <source>adaptive</source>
        <translation>бейімделгіш</translation>
    </message>
    <message id="connectTrustPing">
        <source>Ping</source>
        <translation>Пинг</translation>
    </message>
    <message id="connectTrustLogs">
        <source>Server logs</source>
        <translation>Сервер журналдары</translation>
    </message>
    <message id="connectTrustLogsKept">
        <source>kept</source>
        <translation>жүргізіледі</translation>
    </message>
    <message id="connectTrustNoLogs">
        <source>no logs</source>
        <translation>журнал жоқ</translation>
    </message>
    <message id="connectChooseLocation">
        <source>Choose location</source>
        <translation>Орынды таңдау</translation>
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
        <translation>Бағыттар</translation>
    </message>
    <message id="loginOtherWays">
        <source>Other ways</source>
        <translation>Басқа тәсілдер</translation>
    </message>
    <message id="loginPassphrase">
        <source>Passphrase</source>
        <translation>Құпия фраза</translation>
    </message>
    <message id="emailField">
        <source>Email</source>
        <translation>Эл. пошта</translation>
    </message>
    <message id="passwordField">
        <source>Password</source>
        <translation>Құпиясөз</translation>
    </message>
    <message id="loginMethodQr">
        <source>QR</source>
        <translation>QR-код</translation>
    </message>
    <message id="fieldInvalid">
        <source>invalid</source>
        <translation>жарамсыз</translation>
    </message>
    <message id="fieldRequired">
        <source>required</source>
        <translation>міндетті</translation>
    </message>
    <message id="tunnelStateError">
        <source>Error</source>
        <translation>Қате</translation>
    </message>
    <message id="tunnelErrorNoServer">
        <source>No server selected</source>
        <translation>Сервер таңдалмаған</translation>
    </message>
    <message id="tunnelErrorTimeout">
        <source>The tunnel did not start within %1 s.</source>
        <translation>Туннель %1 с ішінде іске қосылмады.</translation>
    </message>
    <message id="tunnelErrorEngine">
        <source>Could not connect: %1</source>
        <translation>Қосылу мүмкін болмады: %1</translation>
    </message>
    <message id="tunnelErrorUnexpected">
        <source>Something went wrong while connecting: %1</source>
        <translation>Қосылу кезінде қате шықты: %1</translation>
    </message>
    <message id="tunnelErrorAutostart">
        <source>Could not change start with the system: %1</source>
        <translation>Жүйемен бірге іске қосуды өзгерту мүмкін болмады: %1</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Артқа</translation>
    </message>
    <message id="tunnelErrorDown">
        <source>The tunnel went down.</source>
        <translation>Туннель үзілді.</translation>
    </message>
    <message id="engineErrorNotResponding">
        <source>The VPN engine is not responding (no answer within %1 s).</source>
        <translation>VPN модулі жауап бермейді (%1 с ішінде жауап жоқ).</translation>
    </message>
    <message id="connectTrustPingFailed">
        <source>failed</source>
        <translation>сәтсіз</translation>
    </message>
    <message id="connectTrustPingNotTried">
        <source>not tried</source>
        <translation>тексерілмеді</translation>
    </message>
    <message id="connectTrustPingTimedOut">
        <source>timed out</source>
        <translation>жауап жоқ</translation>
    </message>
    <message id="scanQrMalformed">
        <source>the code is damaged or incomplete</source>
        <translation>код бүлінген немесе толық емес</translation>
    </message>
    <message id="scanQrNoServer">
        <source>the code names no server</source>
        <translation>кодта сервер көрсетілмеген</translation>
    </message>
    <message id="scanQrBadField">
        <source>the value of “%1” is not allowed</source>
        <translation>«%1» мәні рұқсат етілмейді</translation>
    </message>
    <message id="scanQrSaveFailed">
        <source>The server could not be saved</source>
        <translation>Серверді сақтау мүмкін болмады</translation>
    </message>
    <message id="scanQrAcceptsEither">
        <source>Accepts Quorvi server codes and Quorvi sign-in codes</source>
        <translation>Quorvi сервер кодтары мен Quorvi кіру кодтары қабылданады</translation>
    </message>
    <message id="scanQrAcceptsLogin">
        <source>Accepts Quorvi sign-in codes</source>
        <translation>Quorvi кіру кодтары қабылданады</translation>
    </message>
    <message id="connectChangeAction">
        <source>change</source>
        <translation>өзгерту</translation>
    </message>
    <message id="accountTooManyAttempts">
        <source>Too many attempts. Try again later.</source>
        <translation>Әрекеттер тым көп. Кейінірек қайталаңыз.</translation>
    </message>
    <message id="accountTooManyAttemptsSeconds">
        <source>Too many attempts. Try again in %1 s.</source>
        <translation>Әрекеттер тым көп. %1 с кейін қайталаңыз.</translation>
    </message>
    <message id="sessionNotRemembered">
        <source>The secure store refused to keep the sign-in: you will have to sign in again at the next start.</source>
        <translation>Қорғалған қойма кіруді сақтамады: келесі іске қосқанда қайта кіру керек болады.</translation>
    </message>
    <message id="sessionNotRememberedTitle">
        <source>Sign-in not saved</source>
        <translation>Кіру сақталмады</translation>
    </message>
    <message id="routesTitle">
        <source>Routes</source>
        <translation>Бағыттар</translation>
    </message>
    <message id="routesSegmentLocations">
        <source>Locations</source>
        <translation>Орындар</translation>
    </message>
    <message id="routesSegmentPolicies">
        <source>Policies</source>
        <translation>Саясаттар</translation>
    </message>
    <message id="routesSegmentNetwork">
        <source>Network</source>
        <translation>Желі</translation>
    </message>
    <message id="routesAuto">
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message id="routesAutoRecommended">
        <source>· recommended</source>
        <translation>· ұсынылады</translation>
    </message>
    <message id="routesAutoSubtitle">
        <source>We pick the fastest node</source>
        <translation>Ең жылдам түйінді өзіміз таңдаймыз</translation>
    </message>
    <message id="routesHintPaid">
        <source>Tap a country — we pick a fast server. Expand to choose one manually.</source>
        <translation>Елді басыңыз — жылдам серверді өзіміз таңдаймыз. Серверді қолмен таңдау үшін елді ашыңыз.</translation>
    </message>
    <message id="routesHintFree">
        <source>Tap a country — we pick a fast server. Expand to choose one manually (Pro).</source>
        <translation>Елді басыңыз — жылдам серверді өзіміз таңдаймыз. Серверді қолмен таңдау үшін елді ашыңыз (Pro қажет).</translation>
    </message>
    <message id="routesRefreshPings">
        <source>Refresh pings</source>
        <translation>Пингтерді жаңарту</translation>
    </message>
    <message id="routesPinging">
        <source>Pinging…</source>
        <translation>Пинг өлшенуде…</translation>
    </message>
    <message id="routesLoadFailed">
        <source>Couldn’t load locations</source>
        <translation>Орындарды жүктеу мүмкін болмады</translation>
    </message>
    <message id="routesRetry">
        <source>Retry</source>
        <translation>Қайталау</translation>
    </message>
    <message id="routesEmpty">
        <source>No locations yet</source>
        <translation>Әзірге орындар жоқ</translation>
    </message>
    <message id="routesSearchLabel">
        <source>Search countries, cities or servers</source>
        <translation>Елді, қаланы немесе серверді іздеу</translation>
    </message>
    <message id="routesSearchClear">
        <source>Clear the search</source>
        <translation>Іздеуді тазалау</translation>
    </message>
    <message id="routesSearchNoMatches">
        <source>Nothing matches “%1”</source>
        <extracomment>%1: the search text as the user typed it</extracomment>
        <translation>«%1» бойынша ештеңе табылмады</translation>
    </message>
    <message id="routesNodes" numerus="yes">
        <source>%n node(s)</source>
        <translation>
            <numerusform>%n түйін</numerusform>
            <numerusform>%n түйін</numerusform>
        </translation>
    </message>
    <message id="routesPingMs">
        <source>%1 ms</source>
        <translation>%1 мс</translation>
    </message>
    <message id="routesPingNa">
        <source>n/a</source>
        <translation>жоқ</translation>
    </message>
    <message id="routesServerPlaceLaw">
        <source>%1 · law %2</source>
        <translation>%1 · юрисдикция %2</translation>
    </message>
    <message id="routesAppliesOnConnect">
        <source>%1 — applies on connect</source>
        <translation>%1 — қосылғанда қолданылады</translation>
    </message>
    <message id="routesServerNeedsPro">
        <source>Choosing a single server needs Pro. Tap the country and we pick a fast server in it.</source>
        <translation>Нақты серверді таңдау Pro-да қолжетімді. Елді басыңыз — ондағы жылдам серверді өзіміз таңдаймыз.</translation>
    </message>
    <message id="routesNetworkIntro">
        <source>Tunnel DNS resolver and IPv6.</source>
        <translation>Туннельдің DNS резолвері және IPv6.</translation>
    </message>
    <message id="routesPoliciesLead">
        <source>Traffic rules.</source>
        <translation>Трафик ережелері.</translation>
    </message>
    <message id="routesPoliciesBody">
        <source>What goes via VPN, direct, or blocked. Rest is auto.</source>
        <translation>Не VPN арқылы, не тікелей, не бұғатталады. Қалғаны — авто.</translation>
    </message>
    <message id="routesRules">
        <source>Rules</source>
        <translation>Ережелер</translation>
    </message>
    <message id="routesAddRule">
        <source>+ rule</source>
        <translation>+ ереже</translation>
    </message>
    <message id="routesExpert">
        <source>Expert ›</source>
        <translation>Сарапшы ›</translation>
    </message>
    <message id="routesNoRules">
        <source>No rules yet. “+ rule” sends a domain straight past the VPN.</source>
        <translation>Ережелер жоқ. «+ ереже» доменді VPN-ді айналып, тікелей жібереді.</translation>
    </message>
    <message id="routesBypassesVpn">
        <source>bypasses VPN</source>
        <translation>VPN-ді айналып</translation>
    </message>
    <message id="routesVerdictVpn">
        <source>VPN</source>
        <translation>VPN арқылы</translation>
    </message>
    <message id="routesVerdictDirect">
        <source>direct</source>
        <translation>тікелей</translation>
    </message>
    <message id="routesVerdictBlock">
        <source>block</source>
        <translation>бұғаттау</translation>
    </message>
    <message id="routesLegendVpn">
        <source>via VPN</source>
        <translation>VPN арқылы</translation>
    </message>
    <message id="routesDirectDomainTitle">
        <source>Direct domain</source>
        <translation>Тікелей домен</translation>
    </message>
    <message id="routesEditDomainTitle">
        <source>Edit domain</source>
        <translation>Доменді өзгерту</translation>
    </message>
    <message id="routesDirectDomainHint">
        <source>This domain goes straight past the VPN.</source>
        <translation>Бұл домен VPN-ді айналып, тікелей өтеді.</translation>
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
        <translation>Өзгерту</translation>
    </message>
    <message id="routesRemove">
        <source>Remove</source>
        <translation>Жою</translation>
    </message>
    <message id="routesReconnectingToApply">
        <source>Reconnecting to apply…</source>
        <translation>Қолдану үшін қайта қосылуда…</translation>
    </message>
    <message id="policyTitle">
        <source>Routing Rules</source>
        <translation>Бағыттау ережелері</translation>
    </message>
    <message id="policyTabCategories">
        <source>Categories</source>
        <translation>Санаттар</translation>
    </message>
    <message id="policyTabPersonal">
        <source>Personal</source>
        <translation>Жеке</translation>
    </message>
    <message id="policyRefresh">
        <source>Refresh</source>
        <translation>Жаңарту</translation>
    </message>
    <message id="policyRulesActive">
        <source>rules active</source>
        <translation>ереже белсенді</translation>
    </message>
    <message id="policyNoCategories">
        <source>No categories yet. Connect to the server to load the policy bundle.</source>
        <translation>Әзірге санаттар жоқ. Саясат бумасын жүктеу үшін серверге қосылыңыз.</translation>
    </message>
    <message id="policyClearOverride">
        <source>Clear override</source>
        <translation>Қолмен баптауды тазарту</translation>
    </message>
    <message id="policyToggleFailed">
        <source>Toggle failed: %1</source>
        <translation>Ауыстыру мүмкін болмады: %1</translation>
    </message>
    <message id="policyAdd">
        <source>Add</source>
        <translation>Қосу</translation>
    </message>
    <message id="policyNoPersonal">
        <source>No personal rules. Add a domain above to set a manual bypass / tunnel / block override.</source>
        <translation>Жеке ережелер жоқ. Тікелей, туннель арқылы немесе бұғаттауды қолмен орнату үшін жоғарыда домен қосыңыз.</translation>
    </message>
    <message id="policyInactiveNotStarted">
        <source>Tunnel is not running — connect to load the policy bundle.</source>
        <translation>Туннель іске қосылмаған — саясат бумасын жүктеу үшін қосылыңыз.</translation>
    </message>
    <message id="policyInactiveNoUrl">
        <source>This server has no policy URL configured.</source>
        <translation>Бұл серверге саясат мекенжайы бапталмаған.</translation>
    </message>
    <message id="policyInactive">
        <source>Policy subscription is inactive.</source>
        <translation>Саясатқа жазылым белсенді емес.</translation>
    </message>
    <message id="policyDomainDuplicate">
        <source>Domain already in the list</source>
        <translation>Бұл домен тізімде бар</translation>
    </message>
    <message id="policyEnterDomain">
        <source>Enter a domain</source>
        <translation>Доменді енгізіңіз</translation>
    </message>
    <message id="policyDomainInvalid">
        <source>Not a domain name. Enter one like example.com</source>
        <translation>Бұл домен атауы емес. Мысалы, example.com енгізіңіз</translation>
    </message>
    <message id="policyRuleKeptOnDevice">
        <source>The account service did not answer: the change is kept on this device and sent to your account when the service answers again.</source>
        <translation>Аккаунт қызметі жауап бермеді: өзгеріс осы құрылғыда сақталды және қызмет қайта жауап бергенде аккаунтқа жіберіледі.</translation>
    </message>
    <message id="policyRuleNotStored">
        <source>The change could not be saved on this device; it holds until the app is closed.</source>
        <translation>Өзгерісті осы құрылғыда сақтау мүмкін болмады; ол қолданба жабылғанша әрекет етеді.</translation>
    </message>
    <message id="policyPendingBanner">
        <source>Some changes are kept on this device and will be sent to your account when the service answers.</source>
        <translation>Кейбір өзгерістер осы құрылғыда сақталды және қызмет жауап бергенде аккаунтқа жіберіледі.</translation>
    </message>
    <message id="routesCountryDE">
        <source>Germany</source>
        <translation>Германия</translation>
    </message>
    <message id="routesCountryNL">
        <source>Netherlands</source>
        <translation>Нидерланд</translation>
    </message>
    <message id="routesCountryFR">
        <source>France</source>
        <translation>Франция</translation>
    </message>
    <message id="routesCountryGB">
        <source>United Kingdom</source>
        <translation>Ұлыбритания</translation>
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
        <translation>Грекия</translation>
    </message>
    <message id="routesCountryUS">
        <source>United States</source>
        <translation>Америка Құрама Штаттары</translation>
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
        <translation>Жапония</translation>
    </message>
    <message id="routesCountryKR">
        <source>South Korea</source>
        <translation>Оңтүстік Корея</translation>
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
        <translation>Тайланд</translation>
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
        <translation>Филиппин</translation>
    </message>
    <message id="routesCountryMY">
        <source>Malaysia</source>
        <translation>Малайзия</translation>
    </message>
    <message id="routesCountryIN">
        <source>India</source>
        <translation>Үндістан</translation>
    </message>
    <message id="routesCountryAU">
        <source>Australia</source>
        <translation>Аустралия</translation>
    </message>
    <message id="routesCountryNZ">
        <source>New Zealand</source>
        <translation>Жаңа Зеландия</translation>
    </message>
    <message id="routesCountryAE">
        <source>UAE</source>
        <translation>БАӘ</translation>
    </message>
    <message id="routesCountrySA">
        <source>Saudi Arabia</source>
        <translation>Сауд Арабиясы</translation>
    </message>
    <message id="routesCountryTR">
        <source>Türkiye</source>
        <translation>Түркия</translation>
    </message>
    <message id="routesCountryIL">
        <source>Israel</source>
        <translation>Израиль</translation>
    </message>
    <message id="routesCountryEG">
        <source>Egypt</source>
        <translation>Мысыр</translation>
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
        <translation>Оңтүстік Африка</translation>
    </message>
    <message id="routesCountryRU">
        <source>Russia</source>
        <translation>Ресей</translation>
    </message>
    <message id="routesCountryBY">
        <source>Belarus</source>
        <translation>Беларусь</translation>
    </message>
    <message id="routesCountryKZ">
        <source>Kazakhstan</source>
        <translation>Қазақстан</translation>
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
        <translation>Әзірбайжан</translation>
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
        <translation>Солтүстік Македония</translation>
    </message>
    <message id="routesCountryBA">
        <source>Bosnia and Herzegovina</source>
        <translation>Босния және Герцеговина</translation>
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
        <translation>Өзбекстан</translation>
    </message>
    <message id="routesCountryKG">
        <source>Kyrgyzstan</source>
        <translation>Қырғызстан</translation>
    </message>
    <message id="routesCountryMN">
        <source>Mongolia</source>
        <translation>Моңғолия</translation>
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
        <translation>Пәкістан</translation>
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
        <translation>Доминикан Республикасы</translation>
    </message>
    <message id="routesCountryJM">
        <source>Jamaica</source>
        <translation>Ямайка</translation>
    </message>
    <message id="routesCountryBS">
        <source>Bahamas</source>
        <translation>Багам аралдары</translation>
    </message>
    <message id="dnsCustomInvalid">
        <source>Enter an IP address, optionally with a port: 1.1.1.1 or 1.1.1.1:5353</source>
        <translation>IP мекенжайын енгізіңіз, портпен болуы мүмкін: 1.1.1.1 немесе 1.1.1.1:5353</translation>
    </message>
    <message id="policyRuleCount" numerus="yes">
        <source>%n rule(s)</source>
        <translation>
            <numerusform>%n ереже</numerusform>
            <numerusform>%n ереже</numerusform>
        </translation>
    </message>
    <message id="settingsLanguageSystem">
        <source>System</source>
        <translation>Жүйелік</translation>
    </message>
    <message id="settingsLicensesIntro">
        <source>Quorvi %1 is built with the following libraries and fonts, each under its own licence.</source>
        <extracomment>%1: the client&apos;s version</extracomment>
        <translation>Quorvi %1 келесі кітапханалар мен қаріптерді пайдаланады, әрқайсысы өз лицензиясымен.</translation>
    </message>
    <message id="logNoFile">
        <source>No log file found at:
%1</source>
        <extracomment>%1: the path of the log file</extracomment>
        <translation>Журнал файлы табылмады:
%1</translation>
    </message>
    <message id="logReadError">
        <source>Error reading logs: %1</source>
        <extracomment>%1: the reason the file could not be read</extracomment>
        <translation>Журналды оқу қатесі: %1</translation>
    </message>
    <message id="logCopy">
        <source>Copy logs</source>
        <translation>Журналды көшіру</translation>
    </message>
    <message id="logClear">
        <source>Empty the log</source>
        <translation>Журналды тазалау</translation>
    </message>
    <message id="logRefresh">
        <source>Refresh</source>
        <translation>Жаңарту</translation>
    </message>
    <message id="logClearTitle">
        <source>Empty the log file?</source>
        <translation>Журнал файлын тазалау керек пе?</translation>
    </message>
    <message id="logClearBody">
        <source>Everything the log file holds is removed. This cannot be undone.</source>
        <translation>Журнал файлындағы барлық жазба өшіріледі. Бұл әрекетті қайтару мүмкін емес.</translation>
    </message>
    <message id="logClearConfirm">
        <source>Empty</source>
        <translation>Тазалау</translation>
    </message>
    <message id="logClearFailed">
        <source>The log file could not be emptied</source>
        <translation>Журнал файлын тазалау мүмкін болмады</translation>
    </message>
    <message id="wizardFinish">
        <source>Apply settings</source>
        <translation>Баптауларды қолдану</translation>
    </message>
    <message id="lockPinCheckFailed">
        <source>The PIN could not be checked: the secure store is not available.</source>
        <translation>PIN кодты тексеру мүмкін болмады: қорғалған қойма қолжетімсіз.</translation>
    </message>
    <message id="lockPinSaveFailed">
        <source>The PIN could not be saved: the secure store refused it.</source>
        <translation>PIN кодты сақтау мүмкін болмады: қорғалған қойма қабылдамады.</translation>
    </message>
    <message id="lockDisableFailed">
        <source>The app lock could not be switched off: the secure store refused it.</source>
        <translation>Қолданба құлпын өшіру мүмкін болмады: қорғалған қойма қабылдамады.</translation>
    </message>
    <message id="lockKeypadDelete">
        <source>Delete</source>
        <translation>Өшіру</translation>
    </message>
    <message id="qrApproveInvalidCode">
        <source>This is not a Quorvi sign-in code.</source>
        <translation>Бұл Quorvi кіру коды емес.</translation>
    </message>
    <message id="passphraseSignupTitle">
        <source>Anonymous account</source>
        <translation>Анонимді аккаунт</translation>
    </message>
    <message id="passphraseSignupHeading">
        <source>Create an anonymous account</source>
        <translation>Анонимді аккаунт құру</translation>
    </message>
    <message id="passphraseSignupIntro">
        <source>We&apos;ll generate your account number and a five-word passphrase. No e-mail, no phone, nothing that links to you.</source>
        <translation>Аккаунт нөміріңізді және 5 сөзден тұратын құпия фразаны жасаймыз. Email да, телефон да, жеке басыңызбен байланыс та жоқ.</translation>
    </message>
    <message id="passphraseSignupWarning">
        <source>If you lose the passphrase, you lose access. There is no recovery. You can attach an e-mail later as a backup.</source>
        <translation>Фразаны жоғалтсаңыз — қолжетімділікті жоғалтасыз. Қалпына келтіру жоқ. Кейін email-ді резервтік арна ретінде қосуға болады.</translation>
    </message>
    <message id="passphraseGenerate">
        <source>Generate</source>
        <translation>Жасау</translation>
    </message>
    <message id="passphraseSaveTheseTitle">
        <source>SAVE THESE DETAILS</source>
        <translation>ОСЫ ДЕРЕКТЕРДІ САҚТАҢЫЗ</translation>
    </message>
    <message id="passphraseShownOnce">
        <source>This is the only time you&apos;ll see them.</source>
        <translation>Сіз оларды тек осы жолы ғана көресіз.</translation>
    </message>
    <message id="passphraseAccountNumber">
        <source>Account number</source>
        <translation>Аккаунт нөмірі</translation>
    </message>
    <message id="passphrasePhrase">
        <source>Passphrase</source>
        <translation>Құпия фраза</translation>
    </message>
    <message id="passphraseCopy">
        <source>Copy</source>
        <translation>Көшіру</translation>
    </message>
    <message id="passphraseCopied">
        <source>Copied</source>
        <translation>Көшірілді</translation>
    </message>
    <message id="passphraseSavedCheck">
        <source>I have saved the number and the passphrase in a safe place</source>
        <translation>Нөмір мен фразаны сенімді жерде сақтадым</translation>
    </message>
    <message id="passphraseContinue">
        <source>Continue</source>
        <translation>Жалғастыру</translation>
    </message>
    <message id="passphraseErrServerMissing">
        <source>Server not configured</source>
        <translation>Сервер бапталмаған</translation>
    </message>
    <message id="passphraseErrNetwork">
        <source>No connection to the server</source>
        <translation>Сервермен байланыс жоқ</translation>
    </message>
    <message id="passphraseErrServer">
        <source>Server error, try again later</source>
        <translation>Сервер қатесі, кейінірек қайталаңыз</translation>
    </message>
    <message id="passphraseErrSignupFailed">
        <source>Could not create the account (%1)</source>
        <translation>Аккаунт құру мүмкін болмады (%1)</translation>
    </message>
    <message id="passphraseLoginTitle">
        <source>Sign in with passphrase</source>
        <translation>Фраза арқылы кіру</translation>
    </message>
    <message id="passphraseLoginIntro">
        <source>Enter your account number and passphrase.</source>
        <translation>Аккаунт нөмірі мен құпия фразаны енгізіңіз.</translation>
    </message>
    <message id="passphraseErrInvalid">
        <source>Wrong number or passphrase</source>
        <translation>Нөмір немесе фраза қате</translation>
    </message>
    <message id="passphraseErrLoginFailed">
        <source>Could not sign in (%1)</source>
        <translation>Кіру мүмкін болмады (%1)</translation>
    </message>
    <message id="passphraseFileNoFolder">
        <source>there is no downloads or documents folder</source>
        <extracomment>The reason after &quot;Could not save file: &quot;</extracomment>
        <translation>«Жүктеулер» немесе «Құжаттар» қалтасы жоқ</translation>
    </message>
    <message id="accountTitleWithNumber">
        <source>Account %1</source>
        <extracomment>%1: the account number</extracomment>
        <translation>Аккаунт %1</translation>
    </message>
    <message id="accountIdTitle">
        <source>Account ID</source>
        <translation>Аккаунт ID-і</translation>
    </message>
    <message id="accountIdHint">
        <source>Give this number when contacting support</source>
        <translation>Қолдау қызметіне жүгінгенде осы нөмірді айтыңыз</translation>
    </message>
    <message id="accountCopy">
        <source>Copy</source>
        <translation>Көшіру</translation>
    </message>
    <message id="accountCopied">
        <source>Copied</source>
        <translation>Көшірілді</translation>
    </message>
    <message id="supportTitle">
        <source>Support</source>
        <translation>Қолдау</translation>
    </message>
    <message id="accountMethodsTitle">
        <source>Sign-in methods</source>
        <translation>Кіру тәсілдері</translation>
    </message>
    <message id="accountMethodsManage">
        <source>Manage sign-in methods</source>
        <translation>Кіру тәсілдерін басқару</translation>
    </message>
    <message id="accountMethodEmailShort">
        <source>email</source>
        <translation>пошта</translation>
    </message>
    <message id="accountMethodPhraseShort">
        <source>phrase</source>
        <translation>фраза</translation>
    </message>
    <message id="accountMethodsLinked">
        <source>Linked: %1</source>
        <extracomment>%1: the linked methods, joined by commas</extracomment>
        <translation>Байланыстырылған: %1</translation>
    </message>
    <message id="accountMethodsNone">
        <source>No linked sign-in methods</source>
        <translation>Байланыстырылған кіру тәсілі жоқ</translation>
    </message>
    <message id="accountMethodsIntro">
        <source>An account may have several sign-in methods. At least one must always stay linked.</source>
        <translation>Әр аккаунтта бірнеше кіру тәсілі болуы мүмкін. Кемінде біреуі әрқашан байланыстырылған болуы керек.</translation>
    </message>
    <message id="accountMethodPassphrase">
        <source>Passphrase</source>
        <translation>Құпия фраза</translation>
    </message>
    <message id="accountMethodEmail">
        <source>Email + password</source>
        <translation>Email + құпиясөз</translation>
    </message>
    <message id="accountGoogleLinked">
        <source>Linked</source>
        <translation>Байланыстырылған</translation>
    </message>
    <message id="accountGoogleHint">
        <source>Link through the Google sign-in screen</source>
        <translation>Google арқылы кіру экранында байланыстырыңыз</translation>
    </message>
    <message id="accountRemove">
        <source>Remove</source>
        <translation>Жою</translation>
    </message>
    <message id="accountLink">
        <source>Link</source>
        <translation>Байланыстыру</translation>
    </message>
    <message id="accountCancel">
        <source>Cancel</source>
        <translation>Бас тарту</translation>
    </message>
    <message id="accountRemoveEmailTitle">
        <source>Remove email and password?</source>
        <translation>Email мен құпиясөзді жою керек пе?</translation>
    </message>
    <message id="accountRemoveEmailBody">
        <source>Email recovery stops working. Make sure at least one other sign-in method remains.</source>
        <translation>Email арқылы қалпына келтіру жұмыс істемей қалады. Кемінде бір басқа кіру тәсілі қалғанына көз жеткізіңіз.</translation>
    </message>
    <message id="accountRemovePassphraseTitle">
        <source>Remove the passphrase?</source>
        <translation>Құпия фразаны жою керек пе?</translation>
    </message>
    <message id="accountRemovePassphraseBody">
        <source>Signing in with the phrase stops working. Make sure at least one other sign-in method remains.</source>
        <translation>Фраза арқылы кіру жұмыс істемей қалады. Кемінде бір басқа кіру тәсілі қалғанына көз жеткізіңіз.</translation>
    </message>
    <message id="accountEmailRemoved">
        <source>Email removed</source>
        <translation>Email жойылды</translation>
    </message>
    <message id="accountPassphraseRemoved">
        <source>Passphrase removed</source>
        <translation>Құпия фраза жойылды</translation>
    </message>
    <message id="accountEmailAttached">
        <source>Email linked. Check your mail to confirm it.</source>
        <translation>Email байланыстырылды. Растау үшін поштаңызды тексеріңіз.</translation>
    </message>
    <message id="accountSavePhraseTitle">
        <source>Save the phrase</source>
        <translation>Фразаны сақтаңыз</translation>
    </message>
    <message id="accountSavePhraseBody">
        <source>This is the only time you see it. Write it down in a safe place.</source>
        <translation>Оны тек осы жолы ғана көресіз. Сенімді жерге жазып қойыңыз.</translation>
    </message>
    <message id="accountPhraseSaved">
        <source>I have saved it</source>
        <translation>Сақтадым</translation>
    </message>
    <message id="accountMethodLastOne">
        <source>This is the only sign-in method — link another one first</source>
        <translation>Бұл жалғыз кіру тәсілі — алдымен басқасын байланыстырыңыз</translation>
    </message>
    <message id="accountMethodEmailTaken">
        <source>This email is linked to another account</source>
        <translation>Бұл email басқа аккаунтқа байланыстырылған</translation>
    </message>
    <message id="accountMethodAuthError">
        <source>Authorisation error: %1</source>
        <extracomment>%1: the failure code</extracomment>
        <translation>Авторизация қатесі: %1</translation>
    </message>
    <message id="accountMethodFailed">
        <source>The action failed (%1)</source>
        <extracomment>%1: the failure</extracomment>
        <translation>Орындау мүмкін болмады (%1)</translation>
    </message>
    <message id="accountAttachEmailTitle">
        <source>Link email</source>
        <translation>Email байланыстыру</translation>
    </message>
    <message id="accountPasswordLabel">
        <source>Password</source>
        <translation>Құпиясөз</translation>
    </message>
    <message id="accountEmailInvalid">
        <source>invalid</source>
        <translation>жарамсыз</translation>
    </message>
    <message id="accountPasswordShort">
        <source>min 8 chars</source>
        <translation>кемінде 8 таңба</translation>
    </message>
    <message id="devicesThisDevice">
        <source>This device</source>
        <translation>Осы құрылғы</translation>
    </message>
    <message id="devicesEndCurrentBody">
        <source>This is the session of this device: ending it signs you out here.</source>
        <translation>Бұл осы құрылғының сеансы: оны аяқтасаңыз, осы жерде аккаунттан шығасыз.</translation>
    </message>
    <message id="speedErrorProxyAddress">
        <source>The tunnel&apos;s proxy address %1 cannot be used</source>
        <translation>Туннель проксиінің %1 мекенжайын пайдалану мүмкін емес</translation>
    </message>
    <message id="speedErrorTarget">
        <source>The measuring address %1 is not an IPv4 address</source>
        <translation>Өлшеу қызметінің %1 мекенжайы IPv4 мекенжайы емес</translation>
    </message>
    <message id="speedErrorNoAuth">
        <source>The tunnel&apos;s proxy refused a connection without a password</source>
        <translation>Туннель проксиі құпиясөзсіз қосылымнан бас тартты</translation>
    </message>
    <message id="speedErrorConnectRefused">
        <source>The tunnel refused the connection to the measuring service (code %1)</source>
        <translation>Туннель өлшеу қызметіне қосылудан бас тартты (коды %1)</translation>
    </message>
    <message id="speedErrorTimeout">
        <source>The measuring service did not answer in time</source>
        <translation>Өлшеу қызметі уақытында жауап бермеді</translation>
    </message>
    <message id="speedErrorConnection">
        <source>The connection to the measuring service failed: %1</source>
        <translation>Өлшеу қызметіне қосылу сәтсіз аяқталды: %1</translation>
    </message>
    <message id="speedErrorOther">
        <source>The speed test failed: %1</source>
        <translation>Жылдамдық сынағы сәтсіз аяқталды: %1</translation>
    </message>
    <message id="statsLoadFailed">
        <source>Usage could not be loaded. Pull down to try again.</source>
        <translation>Пайдалану статистикасы жүктелмеді. Қайталау үшін төмен тартыңыз.</translation>
    </message>
    <message id="statsRetry">
        <source>Try again</source>
        <translation>Қайталау</translation>
    </message>
    <message id="desktopTrayLocation">
        <source>Location: %1</source>
        <translation>Орын: %1</translation>
    </message>
    <message id="desktopTrayNoLocation">
        <source>No location chosen</source>
        <translation>Орын таңдалмаған</translation>
    </message>
    <message id="desktopTrayLocked">
        <source>Quorvi is locked</source>
        <translation>Quorvi құлыпталған</translation>
    </message>
    <message id="desktopTrayConnect">
        <source>Connect</source>
        <translation>Қосылу</translation>
    </message>
    <message id="desktopTrayDisconnect">
        <source>Disconnect</source>
        <translation>Ажырату</translation>
    </message>
    <message id="desktopTrayCancel">
        <source>Cancel connecting</source>
        <translation>Қосылуды тоқтату</translation>
    </message>
    <message id="desktopTrayShow">
        <source>Show Quorvi</source>
        <translation>Quorvi терезесін көрсету</translation>
    </message>
    <message id="desktopTrayQuit">
        <source>Quit Quorvi</source>
        <translation>Quorvi-ден шығу</translation>
    </message>
    <message id="desktopNotifyConnectedTitle">
        <source>Connected</source>
        <translation>Қосылды</translation>
    </message>
    <message id="desktopNotifyConnectedBody">
        <source>Your traffic now goes through %1.</source>
        <translation>Трафигіңіз енді %1 арқылы өтеді.</translation>
    </message>
    <message id="desktopNotifyConnectedLockedBody">
        <source>Your traffic now goes through the VPN.</source>
        <translation>Трафигіңіз енді VPN арқылы өтеді.</translation>
    </message>
    <message id="desktopNotifyLockedErrorBody">
        <source>Unlock Quorvi to see the details.</source>
        <translation>Толығырақ көру үшін Quorvi құлпын ашыңыз.</translation>
    </message>
    <message id="desktopNotifyLostTitle">
        <source>Connection lost</source>
        <translation>Байланыс үзілді</translation>
    </message>
    <message id="desktopNotifyFailedTitle">
        <source>Couldn&apos;t connect</source>
        <translation>Қосылу мүмкін болмады</translation>
    </message>
    <message id="desktopNotifyBlockedTitle">
        <source>Kill Switch engaged</source>
        <translation>Kill Switch іске қосылды</translation>
    </message>
    <message id="desktopNotifyBlockedBody">
        <source>The Kill Switch blocks internet traffic until the tunnel is connected again.</source>
        <translation>Туннель қайта қосылғанша Kill Switch интернет трафигін бұғаттайды.</translation>
    </message>
    <message id="desktopClosedToTrayTitle">
        <source>Quorvi is still running</source>
        <translation>Quorvi жұмысын жалғастыруда</translation>
    </message>
    <message id="desktopClosedToTrayBody">
        <source>Quorvi keeps running in the tray and leaves the tunnel as it is. Choose Quit Quorvi in the tray&apos;s menu to end it.</source>
        <translation>Quorvi жүйелік науада жұмысын жалғастырады және туннельді өзгертпейді. Жұмысты аяқтау үшін науа мәзірінен «Quorvi-ден шығу» тармағын таңдаңыз.</translation>
    </message>
    <message id="desktopCloseToTray">
        <source>Keep running in the tray</source>
        <translation>Науада жұмыс істей беру</translation>
    </message>
    <message id="desktopCloseToTrayDesc">
        <source>Closing the window leaves the tunnel as it is; quit from the tray&apos;s menu</source>
        <translation>Терезені жабу туннель күйін өзгертпейді; науа мәзірінен шығыңыз</translation>
    </message>
    <message id="desktopQuitTitle">
        <source>Quit Quorvi?</source>
        <translation>Quorvi-ден шығасыз ба?</translation>
    </message>
    <message id="desktopQuitBody">
        <source>The tunnel is connected. Quitting Quorvi disconnects it.</source>
        <translation>Туннель қосулы. Quorvi-ден шықсаңыз, ол ажыратылады.</translation>
    </message>
    <message id="desktopQuitConfirm">
        <source>Disconnect and quit</source>
        <translation>Ажырату және шығу</translation>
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
        <translation>Қолданылуы: Quorvi [--api-base-url URL] [quorvi://…]
       Quorvi [--api-base-url URL] --status | --connect | --disconnect
       Quorvi --help
  quorvi://…          терезені осы конфигурация сілтемесімен ашу
  --status            іске қосылған Quorvi туннелінің күйін көрсету
  --connect           іске қосылған Quorvi туннелін қосып, күйін көрсету
  --disconnect        оны ажыратып, күйін көрсету
  --api-base-url URL  қолданылатын аккаунт қызметі (https немесе осы компьютердегі http)
  --help, -h          осы анықтаманы көрсету
Шығу кодтары: 0 орындалды, 1 команда орындалмады, 2 қате қолданыс, 3 Quorvi іске қосылмаған.</translation>
    </message>
    <message id="desktopCliNotRunning">
        <source>Quorvi is not running.</source>
        <translation>Quorvi іске қосылмаған.</translation>
    </message>
    <message id="desktopCliNotOurs">
        <source>Quorvi&apos;s local channel belongs to another user; nothing was sent.</source>
        <translation>Quorvi жергілікті арнасы басқа пайдаланушыға тиесілі; ештеңе жіберілмеді.</translation>
    </message>
    <message id="desktopCliNoAnswer">
        <source>Quorvi is running but did not answer.</source>
        <translation>Quorvi іске қосылған, бірақ жауап бермеді.</translation>
    </message>
    <message id="desktopCliLocked">
        <source>Quorvi is locked. Unlock it in its window first.</source>
        <translation>Quorvi құлыпталған. Алдымен оны терезесінде ашыңыз.</translation>
    </message>
    <message id="desktopCliNoServer">
        <source>No location is chosen. Choose one in Quorvi&apos;s window first.</source>
        <translation>Орын таңдалмаған. Алдымен Quorvi терезесінде таңдаңыз.</translation>
    </message>
    <message id="desktopCliFailed">
        <source>The command failed (%1).</source>
        <translation>Команда орындалмады (%1).</translation>
    </message>
    <message id="settingNotStored">
        <source>This setting could not be saved on this device; it holds until the app is closed.</source>
        <translation>Бұл баптауды осы құрылғыда сақтау мүмкін болмады; ол қолданба жабылғанша әрекет етеді.</translation>
    </message>
    <message id="a11yConnect">
        <source>Connect</source>
        <translation>Қосылу</translation>
    </message>
    <message id="tunnelErrorEngineMissing">
        <source>Quorvi&apos;s VPN engine is missing or damaged. Reinstall Quorvi to repair it.</source>
        <translation>Quorvi VPN қозғалтқышы жоқ немесе зақымдалған. Түзету үшін Quorvi-ді қайта орнатыңыз.</translation>
    </message>
</context>
</TS>
