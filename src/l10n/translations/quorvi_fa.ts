<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa" sourcelanguage="en">
<context>
    <name></name>
    <message id="about">
        <source>About</source>
        <translation>درباره</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>حساب کاربری</translation>
    </message>
    <message id="advanced">
        <source>Advanced</source>
        <translation>پیشرفته</translation>
    </message>
    <message id="appTitle">
        <source>Quorvi</source>
        <translation>Quorvi</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>ظاهر</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>بستن</translation>
    </message>
    <message id="connection">
        <source>Connection</source>
        <translation>اتصال</translation>
    </message>
    <message id="diagnostics">
        <source>Diagnostics</source>
        <translation>عیب‌یابی</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>زبان</translation>
    </message>
    <message id="licenses">
        <source>Open-source licenses</source>
        <translation>مجوزهای متن‌باز</translation>
    </message>
    <message id="network">
        <source>Network</source>
        <translation>شبکه</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>تلاش دوباره</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
    <message id="security">
        <source>Security</source>
        <translation>امنیت</translation>
    </message>
    <message id="trayNetworkNotTrusted">
        <source>This network is not trusted</source>
        <translation>این شبکه مورد اعتماد نیست</translation>
    </message>
    <message id="trayNetworkTrusted">
        <source>This network is trusted</source>
        <translation>این شبکه مورد اعتماد است</translation>
    </message>
    <message id="trustedNetworks">
        <source>Trusted networks</source>
        <translation>شبکه‌های مورد اعتماد</translation>
    </message>
    <message id="trustedNetworksCaution">
        <source>A network&apos;s name can be imitated, so trusting one only stops the automatic connect: it never turns off the kill switch or a tunnel that is on.</source>
        <translation>نام یک شبکه را می‌توان جعل کرد، پس اعتماد به آن فقط اتصال خودکار را متوقف می‌کند: هرگز کیل سوییچ یا تونلی را که روشن است خاموش نمی‌کند.</translation>
    </message>
    <message id="trustedNetworksConnect">
        <source>Connect on networks I don&apos;t trust</source>
        <translation>اتصال در شبکه‌هایی که به آن‌ها اعتماد ندارم</translation>
    </message>
    <message id="trustedNetworksConnectDesc">
        <source>When you join a network that is not on your list, Quorvi connects by itself.</source>
        <translation>وقتی به شبکه‌ای خارج از فهرست خود وصل می‌شوید، Quorvi خودش متصل می‌شود.</translation>
    </message>
    <message id="trustedNetworksCurrent">
        <source>This network</source>
        <translation>شبکهٔ فعلی</translation>
    </message>
    <message id="trustedNetworksEmpty">
        <source>No trusted networks yet.</source>
        <translation>هنوز شبکهٔ مورد اعتمادی ندارید.</translation>
    </message>
    <message id="trustedNetworksList">
        <source>Your trusted networks</source>
        <translation>شبکه‌های مورد اعتماد شما</translation>
    </message>
    <message id="trustedNetworksNewAccessPoint">
        <source>Trusted name, new access point</source>
        <translation>نام مورد اعتماد، نقطهٔ دسترسی جدید</translation>
    </message>
    <message id="trustedNetworksNone">
        <source>Not on a network</source>
        <translation>به هیچ شبکه‌ای وصل نیست</translation>
    </message>
    <message id="trustedNetworksNotTrusted">
        <source>Not trusted</source>
        <translation>مورد اعتماد نیست</translation>
    </message>
    <message id="trustedNetworksOther">
        <source>Other</source>
        <translation>دیگر</translation>
    </message>
    <message id="trustedNetworksRemove">
        <source>Stop trusting</source>
        <translation>دیگر اعتماد نکن</translation>
    </message>
    <message id="trustedNetworksRowDesc">
        <source>Connect by itself on networks you don&apos;t trust</source>
        <translation>اتصال خودکار در شبکه‌هایی که به آن‌ها اعتماد ندارید</translation>
    </message>
    <message id="trustedNetworksTrust">
        <source>Trust this network</source>
        <translation>به این شبکه اعتماد کن</translation>
    </message>
    <message id="trustedNetworksTrustAccessPoint">
        <source>Trust this access point</source>
        <translation>به این نقطهٔ دسترسی اعتماد کن</translation>
    </message>
    <message id="trustedNetworksTrusted">
        <source>Trusted</source>
        <translation>مورد اعتماد</translation>
    </message>
    <message id="trustedNetworksUnavailable">
        <source>This system does not tell which network it is on, so nothing connects by itself.</source>
        <translation>این سیستم نمی‌گوید به کدام شبکه وصل است، پس هیچ چیز خودکار متصل نمی‌شود.</translation>
    </message>
    <message id="trustedNetworksWifi">
        <source>Wi-Fi</source>
        <translation>وای‌فای</translation>
    </message>
    <message id="trustedNetworksWired">
        <source>Wired</source>
        <translation>سیمی</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>نسخه</translation>
    </message>
    <message id="whatDoesItMean">
        <source>What does this mean?</source>
        <translation>این یعنی چه؟</translation>
    </message>
    <message id="justNow">
        <source>just now</source>
        <translation>همین الان</translation>
    </message>
    <message id="minutesAgo">
        <source>%1m ago</source>
        <extracomment>%1: whole number of minutes</extracomment>
        <translation>%1 دقیقه پیش</translation>
    </message>
    <message id="hoursAgo">
        <source>%1h ago</source>
        <extracomment>%1: whole number of hours</extracomment>
        <translation>%1 ساعت پیش</translation>
    </message>
    <message id="daysAgo">
        <source>%1d ago</source>
        <extracomment>%1: whole number of days</extracomment>
        <translation>%1 روز پیش</translation>
    </message>
    <message id="couldNotOpenBrowser">
        <source>Could not open browser. Link copied: %1</source>
        <extracomment>%1: the link that was copied to the clipboard</extracomment>
        <translation>مرورگر باز نشد. پیوند کپی شد: %1</translation>
    </message>
    <message id="noNetworkPermission">
        <source>Quorvi isn&apos;t allowed to manage network connections. Grant the permission and try again.</source>
        <translation>Quorvi اجازهٔ مدیریت اتصال‌های شبکه را ندارد. دسترسی لازم را بدهید و دوباره تلاش کنید.</translation>
    </message>
    <message id="setupAssistantCardTitle">
        <source>Setup Assistant</source>
        <translation>دستیار راه‌اندازی</translation>
    </message>
    <message id="connected">
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>در حال اتصال...</translation>
    </message>
    <message id="reconnecting">
        <source>Reconnecting...</source>
        <translation>در حال اتصال مجدد...</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>قطع اتصال</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting...</source>
        <translation>در حال قطع اتصال...</translation>
    </message>
    <message id="notConnected">
        <source>Not connected</source>
        <translation>متصل نیست</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-connect</source>
        <translation>اتصال خودکار</translation>
    </message>
    <message id="autoConnectDesc">
        <source>Connect automatically when app starts</source>
        <translation>اتصال خودکار هنگام اجرای برنامه</translation>
    </message>
    <message id="autostart">
        <source>Start with system</source>
        <translation>اجرا همراه با سیستم</translation>
    </message>
    <message id="autostartDesc">
        <source>Launch the client on login/boot</source>
        <translation>اجرای برنامه هنگام ورود به سیستم یا روشن شدن رایانه</translation>
    </message>
    <message id="disableIPv6">
        <source>Disable IPv6</source>
        <translation>غیرفعال‌سازی IPv6</translation>
    </message>
    <message id="disableIPv6Desc">
        <source>SOCKS is IPv4-only; without this IPv6 leaks around the tunnel</source>
        <translation>SOCKS فقط از IPv4 پشتیبانی می‌کند؛ بدون این گزینه، ترافیک IPv6 بیرون از تونل نشت می‌کند</translation>
    </message>
    <message id="disableIPv6LockedHint">
        <source>Disconnect the tunnel to change this</source>
        <translation>برای تغییر این گزینه، ابتدا تونل را قطع کنید</translation>
    </message>
    <message id="dns">
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message id="dnsAdguard">
        <source>AdGuard (94.140.14.14) — ads + trackers</source>
        <translation>AdGuard (94.140.14.14) — مسدودسازی تبلیغات و ردیاب‌ها</translation>
    </message>
    <message id="dnsCloudflare">
        <source>Cloudflare (1.1.1.1)</source>
        <translation>Cloudflare (1.1.1.1)</translation>
    </message>
    <message id="dnsCustom">
        <source>Custom</source>
        <translation>سفارشی</translation>
    </message>
    <message id="dnsCustomHint">
        <source>IP address, e.g. 1.1.1.1</source>
        <translation>نشانی IP، برای مثال 1.1.1.1</translation>
    </message>
    <message id="dnsDesc">
        <source>DNS server for name resolution</source>
        <translation>سرور DNS برای تبدیل نام دامنه‌ها به نشانی</translation>
    </message>
    <message id="dnsGoogle">
        <source>Google (8.8.8.8)</source>
        <translation>Google (8.8.8.8)</translation>
    </message>
    <message id="dnsQuad9">
        <source>Quad9 (9.9.9.9) — malware filter</source>
        <translation>Quad9 (9.9.9.9) — فیلتر بدافزار</translation>
    </message>
    <message id="fingerprintOverride">
        <source>TLS fingerprint</source>
        <translation>اثر انگشت TLS</translation>
    </message>
    <message id="fingerprintOverrideAuto">
        <source>Auto (use server pool)</source>
        <translation>خودکار (از مجموعهٔ سرور)</translation>
    </message>
    <message id="fingerprintOverrideTitle">
        <source>Force browser fingerprint</source>
        <translation>اجبار به اثر انگشت مرورگر</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>کیل سوییچ</translation>
    </message>
    <message id="killSwitchActiveBanner">
        <source>Traffic blocked. Tunnel is off and kill switch is active.</source>
        <translation>ترافیک مسدود است. تونل خاموش و کیل سوییچ فعال است.</translation>
    </message>
    <message id="killSwitchDesc">
        <source>Block traffic if tunnel disconnects</source>
        <translation>مسدود کردن ترافیک هنگام قطع تونل</translation>
    </message>
    <message id="killSwitchDisable">
        <source>Disable kill switch</source>
        <translation>غیرفعال کردن کیل سوییچ</translation>
    </message>
    <message id="killSwitchExplainBody">
        <source>While the tunnel is disconnected, the kill switch keeps your apps from leaking traffic to the open internet. To get back online, either connect to a server or temporarily disable the kill switch.</source>
        <translation>تا وقتی تونل قطع است، کیل سوییچ نمی‌گذارد ترافیک برنامه‌ها به اینترنت آزاد نشت کند. برای آنلاین شدن دوباره، به یک سرور وصل شوید یا کیل سوییچ را موقتاً غیرفعال کنید.</translation>
    </message>
    <message id="killSwitchExplainTitle">
        <source>Kill switch is on</source>
        <translation>کیل سوییچ روشن است</translation>
    </message>
    <message id="killSwitchTemporaryDisable">
        <source>Disable temporarily</source>
        <translation>غیرفعال‌سازی موقت</translation>
    </message>
    <message id="killSwitchTemporaryDisableConfirm">
        <source>Turning the kill switch off allows apps to send traffic outside the tunnel. You can re-enable it any time in Settings.</source>
        <translation>با خاموش کردن کیل سوییچ، برنامه‌ها می‌توانند ترافیک را بیرون از تونل بفرستند. هر زمان بخواهید می‌توانید آن را در تنظیمات دوباره روشن کنید.</translation>
    </message>
    <message id="systemKillSwitch">
        <source>System Kill Switch</source>
        <translation>کیل سوییچ سیستمی</translation>
    </message>
    <message id="systemKillSwitchDesc">
        <source>Windows Filtering Platform rules block all traffic outside the tunnel (administrator rights required)</source>
        <translation>قوانین Windows Filtering Platform همهٔ ترافیک بیرون از تونل را مسدود می‌کنند (دسترسی مدیر لازم است)</translation>
    </message>
    <message id="systemKillSwitchDescLinux">
        <source>nftables firewall rules block all traffic outside the tunnel (root rights required)</source>
        <translation>قوانین فایروال nftables همهٔ ترافیک بیرون از تونل را مسدود می‌کنند (دسترسی root لازم است)</translation>
    </message>
    <message id="vpnMode">
        <source>VPN Mode</source>
        <translation>حالت VPN</translation>
    </message>
    <message id="vpnModeDesc">
        <source>Route all system traffic through tunnel</source>
        <translation>عبور همهٔ ترافیک سیستم از تونل</translation>
    </message>
    <message id="scanQr">
        <source>Scan QR Code</source>
        <translation>اسکن کد QR</translation>
    </message>
    <message id="scanQrHint">
        <source>Point camera at a Quorvi QR code</source>
        <translation>دوربین را روی کد QR مربوط به Quorvi بگیرید</translation>
    </message>
    <message id="scanQrInvalid">
        <source>Not a valid Quorvi config QR code</source>
        <translation>این کد QR پیکربندی معتبر Quorvi نیست</translation>
    </message>
    <message id="scanQrSuccess">
        <source>Server imported from QR code</source>
        <translation>سرور از کد QR وارد شد</translation>
    </message>
    <message id="scanQrNoCamera">
        <source>No camera found</source>
        <translation>دوربینی پیدا نشد</translation>
    </message>
    <message id="scanQrNoCameraBody">
        <source>Open an image file with a QR code, or copy a picture of one and paste it here.</source>
        <translation>یک فایل تصویر دارای کد QR را باز کنید، یا تصویر کد را کپی کنید و اینجا جای‌گذاری کنید.</translation>
    </message>
    <message id="scanQrOpenImage">
        <source>Open image</source>
        <translation>باز کردن تصویر</translation>
    </message>
    <message id="scanQrPasteImage">
        <source>Paste image</source>
        <translation>جای‌گذاری تصویر</translation>
    </message>
    <message id="scanQrNoCodeInImage">
        <source>No Quorvi QR code found in this image</source>
        <translation>در این تصویر کد QR مربوط به Quorvi پیدا نشد</translation>
    </message>
    <message id="scanQrNoFileDialog">
        <source>Images cannot be opened here: a part of Qt (Qt.labs.folderlistmodel) is not installed</source>
        <translation>باز کردن تصویر ممکن نیست: بخشی از Qt (Qt.labs.folderlistmodel) نصب نشده است</translation>
    </message>
    <message id="scanQrNoImage">
        <source>There is no image on the clipboard</source>
        <translation>تصویری در کلیپ‌بورد نیست</translation>
    </message>
    <message id="scanQrImageUnreadable">
        <source>Couldn&apos;t open this image</source>
        <translation>باز کردن این تصویر ممکن نشد</translation>
    </message>
    <message id="scanQrImageFiles">
        <source>Images</source>
        <translation>تصاویر</translation>
    </message>
    <message id="scanQrTorch">
        <source>Flashlight</source>
        <translation>چراغ‌قوه</translation>
    </message>
    <message id="scanQrSwitchCamera">
        <source>Switch camera</source>
        <translation>تعویض دوربین</translation>
    </message>
    <message id="helpWhenToEnable">
        <source>When to enable</source>
        <translation>چه زمانی روشن کنیم</translation>
    </message>
    <message id="helpAppLockBody">
        <source>App lock asks for your PIN (or biometric unlock, if you turn it on) before Quorvi opens. It stops anyone else using this computer from changing your settings, seeing your account or approving sign-ins.</source>
        <translation>قفل برنامه پیش از باز شدن Quorvi، PIN شما را می‌خواهد (یا اگر روشنش کرده باشید، تأیید بیومتریک). به این ترتیب کس دیگری که با این رایانه کار می‌کند نمی‌تواند تنظیمات شما را تغییر دهد، حسابتان را ببیند یا ورودها را تأیید کند.</translation>
    </message>
    <message id="helpAppLockWhen">
        <source>Turn it on if other people use this computer or could reach it while you&apos;re away.</source>
        <translation>اگر دیگران هم از این رایانه استفاده می‌کنند یا وقتی نیستید به آن دسترسی دارند، آن را روشن کنید.</translation>
    </message>
    <message id="helpAutoConnectBody">
        <source>Quorvi connects to your last-used server as soon as it starts, and reconnects by itself when the network comes back after a drop.</source>
        <translation>Quorvi به‌محض اجرا به آخرین سروری که استفاده کرده‌اید وصل می‌شود و اگر شبکه قطع و دوباره وصل شود، خودش دوباره متصل می‌شود.</translation>
    </message>
    <message id="helpAutoConnectWhen">
        <source>Turn it on if you want to stay protected without clicking Connect every time.</source>
        <translation>اگر می‌خواهید بدون اینکه هر بار روی «اتصال» کلیک کنید محافظت شوید، آن را روشن کنید.</translation>
    </message>
    <message id="helpAutostartBody">
        <source>Quorvi starts in the background when you sign in to your computer, so the tunnel can come up without you opening the app.</source>
        <translation>Quorvi هنگام ورود شما به رایانه در پس‌زمینه اجرا می‌شود تا تونل بدون باز کردن برنامه هم برقرار شود.</translation>
    </message>
    <message id="helpAutostartWhen">
        <source>Turn it on together with auto-connect if you want the VPN running from the moment your computer starts.</source>
        <translation>اگر می‌خواهید VPN از همان لحظهٔ روشن شدن رایانه کار کند، آن را همراه با اتصال خودکار روشن کنید.</translation>
    </message>
    <message id="helpDisableIpv6Body">
        <source>The tunnel carries IPv4 traffic only. While this is on, IPv6 is switched off so that no connection can go around the tunnel over IPv6 and reveal your real address.</source>
        <translation>تونل فقط ترافیک IPv4 را منتقل می‌کند. وقتی این گزینه روشن است، IPv6 خاموش می‌شود تا هیچ اتصالی از طریق IPv6 از کنار تونل عبور نکند و نشانی واقعی شما را فاش نکند.</translation>
    </message>
    <message id="helpDisableIpv6When">
        <source>Keep it on unless an app or your local network needs IPv6 to work.</source>
        <translation>آن را روشن نگه دارید، مگر اینکه برنامه‌ای یا شبکهٔ محلی شما برای کار کردن به IPv6 نیاز داشته باشد.</translation>
    </message>
    <message id="helpDnsBody">
        <source>DNS turns website names into IP addresses. Quorvi sends these lookups through the tunnel to the server you pick here, so your internet provider doesn&apos;t see them.</source>
        <translation>DNS نام وب‌سایت‌ها را به نشانی IP تبدیل می‌کند. Quorvi این درخواست‌ها را از طریق تونل به سروری که اینجا انتخاب می‌کنید می‌فرستد تا ارائه‌دهندهٔ اینترنت شما آن‌ها را نبیند.</translation>
    </message>
    <message id="helpDnsWhen">
        <source>Change it if you want a provider that blocks ads or malware, or if some sites don&apos;t open with the current one.</source>
        <translation>اگر ارائه‌دهنده‌ای می‌خواهید که تبلیغات یا بدافزار را مسدود کند، یا اگر برخی سایت‌ها با گزینهٔ فعلی باز نمی‌شوند، آن را تغییر دهید.</translation>
    </message>
    <message id="helpKillSwitchBody">
        <source>If the tunnel drops unexpectedly, the kill switch blocks your apps&apos; internet traffic until the tunnel is back, so nothing is sent outside the VPN.</source>
        <translation>اگر تونل ناگهان قطع شود، کیل سوییچ ترافیک اینترنت برنامه‌ها را تا برقراری دوبارهٔ تونل مسدود می‌کند تا چیزی بیرون از VPN فرستاده نشود.</translation>
    </message>
    <message id="helpKillSwitchWhen">
        <source>Turn it on when you use public Wi-Fi or whenever an unprotected connection would be a problem.</source>
        <translation>هنگام استفاده از وای‌فای عمومی یا هر وقت که اتصال محافظت‌نشده برایتان مشکل‌ساز است، آن را روشن کنید.</translation>
    </message>
    <message id="helpSystemKillSwitchBody">
        <source>A stricter kill switch enforced by the system firewall. It blocks all traffic that doesn&apos;t go through the tunnel, including apps that ignore proxy and VPN settings. Administrator rights are required.</source>
        <translation>کیل سوییچی سخت‌گیرانه‌تر که فایروال سیستم آن را اعمال می‌کند. همهٔ ترافیکی را که از تونل عبور نمی‌کند مسدود می‌کند، حتی ترافیک برنامه‌هایی که تنظیمات پروکسی و VPN را نادیده می‌گیرند. به دسترسی مدیر سیستم نیاز دارد.</translation>
    </message>
    <message id="helpSystemKillSwitchWhen">
        <source>Turn it on in restrictive networks or regions where any leak outside the tunnel matters.</source>
        <translation>در شبکه‌ها یا مناطقی با محدودیت، که هر نشتی بیرون از تونل اهمیت دارد، آن را روشن کنید.</translation>
    </message>
    <message id="helpTlsFingerprintBody">
        <source>Chooses which browser the tunnel&apos;s encrypted connection looks like. Auto takes a fingerprint from the server pool; a fixed one can help when a network blocks certain fingerprints.</source>
        <translation>تعیین می‌کند اتصال رمزگذاری‌شدهٔ تونل شبیه کدام مرورگر باشد. حالت خودکار اثر انگشت را از مجموعهٔ سرور برمی‌دارد؛ اگر شبکه‌ای اثر انگشت‌های خاصی را مسدود کند، انتخاب یک اثر انگشت ثابت می‌تواند کمک کند.</translation>
    </message>
    <message id="helpTlsFingerprintWhen">
        <source>Change it only if connections keep failing on a particular network, or if support asks you to.</source>
        <translation>فقط وقتی آن را تغییر دهید که اتصال در شبکهٔ خاصی مدام ناموفق است یا پشتیبانی از شما بخواهد.</translation>
    </message>
    <message id="helpVpnModeBody">
        <source>Sends the traffic of every app on your computer through the tunnel. When it&apos;s off, Quorvi runs a local proxy and only apps set up to use it go through the tunnel.</source>
        <translation>ترافیک همهٔ برنامه‌های رایانهٔ شما را از تونل عبور می‌دهد. وقتی خاموش است، Quorvi یک پروکسی محلی اجرا می‌کند و فقط برنامه‌هایی که برای استفاده از آن تنظیم شده‌اند از تونل عبور می‌کنند.</translation>
    </message>
    <message id="helpVpnModeWhen">
        <source>Keep it on for full protection; turn it off only if you want to route selected apps through the proxy.</source>
        <translation>برای محافظت کامل آن را روشن نگه دارید؛ فقط اگر می‌خواهید برنامه‌های مشخصی از پروکسی عبور کنند، آن را خاموش کنید.</translation>
    </message>
    <message id="signIn">
        <source>Sign in</source>
        <translation>ورود</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>خروج از حساب</translation>
    </message>
    <message id="signOutConfirmBody">
        <source>You&apos;ll need to sign in again to use the tunnel.</source>
        <translation>برای استفاده از تونل باید دوباره وارد شوید.</translation>
    </message>
    <message id="signOutConfirmTitle">
        <source>Sign out?</source>
        <translation>از حساب خارج می‌شوید؟</translation>
    </message>
    <message id="signUpDividerOr">
        <source>or</source>
        <translation>یا</translation>
    </message>
    <message id="signUpEmailButton">
        <source>Create account</source>
        <translation>ایجاد حساب</translation>
    </message>
    <message id="tabAccount">
        <source>Account</source>
        <translation>حساب</translation>
    </message>
    <message id="tabServers">
        <source>Servers</source>
        <translation>سرورها</translation>
    </message>
    <message id="tabSettings">
        <source>Settings</source>
        <translation>تنظیمات</translation>
    </message>
    <message id="tabSignIn">
        <source>Sign in</source>
        <translation>ورود</translation>
    </message>
    <message id="tabSignUp">
        <source>Sign up</source>
        <translation>ثبت‌نام</translation>
    </message>
    <message id="showPassword">
        <source>Show password</source>
        <translation>نمایش رمز عبور</translation>
    </message>
    <message id="hidePassword">
        <source>Hide password</source>
        <translation>پنهان کردن رمز عبور</translation>
    </message>
    <message id="passwordTooWeak">
        <source>Password must be at least 8 characters</source>
        <translation>رمز عبور باید دست‌کم 8 نویسه باشد</translation>
    </message>
    <message id="emailAlreadyRegistered">
        <source>This email is already registered</source>
        <translation>این ایمیل قبلاً ثبت شده است</translation>
    </message>
    <message id="errInvalidCredentials">
        <source>Wrong email or password.</source>
        <translation>ایمیل یا رمز عبور اشتباه است.</translation>
    </message>
    <message id="errLoginFailedGeneric">
        <source>Login failed: %1</source>
        <extracomment>%1: the reason (a failure code such as device_limit_reached)</extracomment>
        <translation>ورود ناموفق بود: %1</translation>
    </message>
    <message id="errNetworkError">
        <source>Can&apos;t reach the server. Check your connection.</source>
        <translation>دسترسی به سرور ممکن نیست. اتصال خود را بررسی کنید.</translation>
    </message>
    <message id="errServerError">
        <source>Server error. Please try again in a moment.</source>
        <translation>خطای سرور. لطفاً کمی بعد دوباره تلاش کنید.</translation>
    </message>
    <message id="errServerIdentity">
        <source>The server&apos;s identity could not be verified.</source>
        <translation>هویت سرور تأیید نشد.</translation>
    </message>
    <message id="errServerUnreachable">
        <source>Server not reachable — check your connection.</source>
        <translation>سرور در دسترس نیست — اتصال خود را بررسی کنید.</translation>
    </message>
    <message id="errSessionExpired">
        <source>Session expired. Sign in again.</source>
        <translation>نشست منقضی شده است. دوباره وارد شوید.</translation>
    </message>
    <message id="errUnexpectedError">
        <source>Something went wrong. Please try again.</source>
        <translation>مشکلی پیش آمد. لطفاً دوباره تلاش کنید.</translation>
    </message>
    <message id="passphraseBothCopied">
        <source>Account number and passphrase copied</source>
        <translation>شمارهٔ حساب و عبارت عبور کپی شد</translation>
    </message>
    <message id="passphraseCopyBoth">
        <source>Copy both</source>
        <translation>کپی هر دو</translation>
    </message>
    <message id="passphraseDownload">
        <source>Save as file</source>
        <translation>ذخیره به‌صورت فایل</translation>
    </message>
    <message id="passphraseFileBody">
        <source>Quorvi — anonymous account

Account number: %1
Passphrase: %2

Keep this file safe. There is no recovery if you lose either value. Sign in via &apos;Sign in by passphrase&apos; on the login screen.</source>
        <extracomment>Contents of the saved credentials file. %1: account number, %2: passphrase</extracomment>
        <translation>Quorvi — حساب ناشناس

شمارهٔ حساب: %1
عبارت عبور: %2

این فایل را در جای امنی نگه دارید. اگر هر یک از این دو را گم کنید، راهی برای بازیابی وجود ندارد. برای ورود، در صفحهٔ ورود گزینهٔ «Passphrase» را انتخاب کنید.</translation>
    </message>
    <message id="passphraseFileSaveFailed">
        <source>Could not save file: %1</source>
        <extracomment>%1: the error text</extracomment>
        <translation>ذخیرهٔ فایل ممکن نشد: %1</translation>
    </message>
    <message id="passphraseFileSaved">
        <source>Saved to %1</source>
        <extracomment>%1: full path of the saved file</extracomment>
        <translation>در %1 ذخیره شد</translation>
    </message>
    <message id="syncFailed">
        <source>Sync failed</source>
        <translation>همگام‌سازی ناموفق بود</translation>
    </message>
    <message id="syncNow">
        <source>Sync now</source>
        <translation>همگام‌سازی</translation>
    </message>
    <message id="syncedJustNow">
        <source>Synced just now</source>
        <translation>همین الان همگام‌سازی شد</translation>
    </message>
    <message id="syncing">
        <source>Syncing…</source>
        <translation>در حال همگام‌سازی…</translation>
    </message>
    <message id="qrApproveLoginBody">
        <source>A device wants to sign in to your account. Approve only if you started this — anyone else&apos;s QR could grant them access.</source>
        <translation>دستگاهی می‌خواهد وارد حساب شما شود. فقط اگر خودتان این کار را شروع کرده‌اید تأیید کنید — کد QR شخص دیگری می‌تواند به او دسترسی بدهد.</translation>
    </message>
    <message id="qrApproveLoginConfirm">
        <source>Approve</source>
        <translation>تأیید</translation>
    </message>
    <message id="qrApproveLoginTitle">
        <source>Approve sign-in?</source>
        <translation>ورود را تأیید می‌کنید؟</translation>
    </message>
    <message id="qrApproveNeedLogin">
        <source>Sign in on this device first to approve a QR sign-in</source>
        <translation>برای تأیید ورود با کد QR، ابتدا در این دستگاه وارد شوید</translation>
    </message>
    <message id="qrApproveNonceHint">
        <source>If you didn&apos;t ask another device to sign in just now, cancel.</source>
        <translation>اگر همین الان از دستگاه دیگری درخواست ورود نداده‌اید، لغو کنید.</translation>
    </message>
    <message id="qrApproveSuccess">
        <source>Sign-in approved</source>
        <translation>ورود تأیید شد</translation>
    </message>
    <message id="qrLoginCountdown">
        <source>Expires in %1s</source>
        <extracomment>%1: remaining whole seconds</extracomment>
        <translation>%1 ثانیه تا انقضا</translation>
    </message>
    <message id="qrLoginErrorBody">
        <source>Check your internet connection and try again.</source>
        <translation>اتصال اینترنت خود را بررسی کنید و دوباره تلاش کنید.</translation>
    </message>
    <message id="qrLoginErrorTitle">
        <source>Couldn&apos;t start QR sign-in</source>
        <translation>شروع ورود با کد QR ممکن نشد</translation>
    </message>
    <message id="qrLoginExpiredBody">
        <source>The code timed out. Generate a fresh one and scan it from your other device.</source>
        <translation>زمان این کد تمام شد. یک کد تازه بسازید و آن را با دستگاه دیگرتان اسکن کنید.</translation>
    </message>
    <message id="qrLoginExpiredTitle">
        <source>QR code expired</source>
        <translation>کد QR منقضی شد</translation>
    </message>
    <message id="qrLoginExplain">
        <source>On a phone where you&apos;re already signed in, scan this code to sign this device in.</source>
        <translation>با گوشی‌ای که در آن وارد حساب شده‌اید این کد را اسکن کنید تا این دستگاه هم وارد شود.</translation>
    </message>
    <message id="qrLoginRefresh">
        <source>New QR code</source>
        <translation>کد QR جدید</translation>
    </message>
    <message id="qrLoginRejectedBody">
        <source>This QR code was issued to a different device. Generate a new one here and try again.</source>
        <translation>این کد QR برای دستگاه دیگری صادر شده است. اینجا یک کد جدید بسازید و دوباره تلاش کنید.</translation>
    </message>
    <message id="qrLoginRejectedTitle">
        <source>Sign-in rejected</source>
        <translation>ورود رد شد</translation>
    </message>
    <message id="qrLoginTitle">
        <source>Sign in via QR</source>
        <translation>ورود با کد QR</translation>
    </message>
    <message id="qrLoginUnsupportedBack">
        <source>Back to sign-in</source>
        <translation>بازگشت به صفحهٔ ورود</translation>
    </message>
    <message id="qrLoginUnsupportedBody">
        <source>This server doesn&apos;t have QR sign-in enabled. Use email and password instead.</source>
        <translation>ورود با کد QR روی این سرور فعال نیست. به‌جای آن از ایمیل و رمز عبور استفاده کنید.</translation>
    </message>
    <message id="qrLoginUnsupportedTitle">
        <source>QR sign-in not available</source>
        <translation>ورود با کد QR در دسترس نیست</translation>
    </message>
    <message id="qrLoginWaitingHint">
        <source>Waiting for approval…</source>
        <translation>در انتظار تأیید…</translation>
    </message>
    <message id="biometricConnectDesc">
        <source>Require fingerprint or face before starting the tunnel.</source>
        <translation>پیش از روشن شدن تونل، اثر انگشت یا چهره درخواست شود.</translation>
    </message>
    <message id="biometricConnectReason">
        <source>Authenticate to connect Quorvi VPN</source>
        <translation>برای اتصال Quorvi VPN هویت خود را تأیید کنید</translation>
    </message>
    <message id="biometricConnectTitle">
        <source>Biometric on connect</source>
        <translation>بیومتریک هنگام اتصال</translation>
    </message>
    <message id="biometricRequiredCanceled">
        <source>Biometric authentication was cancelled. Tap Retry to try again.</source>
        <translation>احراز هویت بیومتریک لغو شد. برای امتحان دوباره، «تلاش دوباره» را بزنید.</translation>
    </message>
    <message id="linkImportAdd">
        <source>Add</source>
        <translation>افزودن</translation>
    </message>
    <message id="linkImportAdded">
        <source>Server added to your list</source>
        <translation>سرور به فهرست شما اضافه شد</translation>
    </message>
    <message id="linkImportAlreadyListed">
        <source>This server is already in your list.</source>
        <translation>این سرور از قبل در فهرست شما هست.</translation>
    </message>
    <message id="linkImportBody">
        <source>A link asks to add this server to your list. Add it only if you trust where the link came from.</source>
        <translation>یک پیوند می‌خواهد این سرور را به فهرست شما اضافه کند. فقط اگر به منبع پیوند اعتماد دارید آن را اضافه کنید.</translation>
    </message>
    <message id="linkImportDns">
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message id="linkImportDropped">
        <source>Too many server links at once: the extra ones were ignored.</source>
        <translation>پیوندهای سرور بیش از حد در یک زمان رسید؛ موارد اضافی نادیده گرفته شد.</translation>
    </message>
    <message id="linkImportHost">
        <source>Host</source>
        <translation>میزبان</translation>
    </message>
    <message id="linkImportPort">
        <source>Port</source>
        <translation>درگاه</translation>
    </message>
    <message id="linkImportSni">
        <source>TLS name (SNI)</source>
        <translation>نام TLS (SNI)</translation>
    </message>
    <message id="linkImportTitle">
        <source>Add this server?</source>
        <translation>این سرور اضافه شود؟</translation>
    </message>
    <message id="linkImportTransport">
        <source>Transport</source>
        <translation>انتقال</translation>
    </message>
    <message id="linkImportWaiting" numerus="yes">
        <source>%n more server link(s) waiting</source>
        <extracomment>%n: links that wait behind the one shown</extracomment>
        <translation>
            <numerusform>%n پیوند سرور دیگر در انتظار است</numerusform>
        </translation>
    </message>
    <message id="localAuthContinue">
        <source>Continue anyway</source>
        <translation>به هر حال ادامه بده</translation>
    </message>
    <message id="localAuthNoLockBody">
        <source>Anyone with this device could approve sign-ins. Set up a PIN in Settings → Security to require local auth before approving.</source>
        <translation>هر کسی که به این دستگاه دسترسی داشته باشد می‌تواند ورودها را تأیید کند. در «تنظیمات ← امنیت» یک PIN تعیین کنید تا پیش از تأیید، احراز هویت روی همین دستگاه لازم باشد.</translation>
    </message>
    <message id="localAuthNoLockTitle">
        <source>App lock isn&apos;t enabled</source>
        <translation>قفل برنامه فعال نیست</translation>
    </message>
    <message id="lockAppLock">
        <source>App lock</source>
        <translation>قفل برنامه</translation>
    </message>
    <message id="lockAppLockDesc">
        <source>Require a PIN to open the app</source>
        <translation>درخواست PIN برای باز کردن برنامه</translation>
    </message>
    <message id="lockAppLockOn">
        <source>On</source>
        <translation>روشن</translation>
    </message>
    <message id="lockBiometric">
        <source>Biometric unlock</source>
        <translation>باز کردن قفل با بیومتریک</translation>
    </message>
    <message id="lockBiometricDesc">
        <source>Use Touch ID / Face ID instead of typing the PIN</source>
        <translation>استفاده از Touch ID / Face ID به‌جای وارد کردن PIN</translation>
    </message>
    <message id="lockBiometricUnavailable">
        <source>Not available on this device</source>
        <translation>در این دستگاه در دسترس نیست</translation>
    </message>
    <message id="lockChangePin">
        <source>Change PIN</source>
        <translation>تغییر PIN</translation>
    </message>
    <message id="lockChangePinDesc">
        <source>Set a new 4–6 digit PIN</source>
        <translation>تعیین PIN جدید 4 تا 6 رقمی</translation>
    </message>
    <message id="lockDisableBody">
        <source>Anyone with access to your device will be able to open the app.</source>
        <translation>هر کسی که به دستگاه شما دسترسی داشته باشد می‌تواند برنامه را باز کند.</translation>
    </message>
    <message id="lockDisableConfirm">
        <source>Disable</source>
        <translation>غیرفعال کردن</translation>
    </message>
    <message id="lockDisableTitle">
        <source>Disable app lock?</source>
        <translation>قفل برنامه غیرفعال شود؟</translation>
    </message>
    <message id="lockEnterPin">
        <source>Enter PIN</source>
        <translation>PIN را وارد کنید</translation>
    </message>
    <message id="lockForgotPin">
        <source>Forgot PIN?</source>
        <translation>PIN را فراموش کرده‌اید؟</translation>
    </message>
    <message id="lockForgotPinBody">
        <source>This will sign you out and remove the PIN. You&apos;ll have to log back in to use the tunnel.</source>
        <translation>با این کار از حساب خارج می‌شوید و PIN حذف می‌شود. برای استفاده از تونل باید دوباره وارد شوید.</translation>
    </message>
    <message id="lockForgotPinConfirm">
        <source>Sign out and reset</source>
        <translation>خروج و بازنشانی</translation>
    </message>
    <message id="lockForgotPinFailed">
        <source>The PIN could not be removed. Nothing was changed; press “Forgot PIN?” to try again.</source>
        <translation>حذف PIN ممکن نشد. چیزی تغییر نکرد؛ برای تلاش دوباره «PIN را فراموش کرده‌اید؟» را بزنید.</translation>
    </message>
    <message id="lockForgotPinTitle">
        <source>Reset app lock?</source>
        <translation>قفل برنامه بازنشانی شود؟</translation>
    </message>
    <message id="lockNoRecoveryWarning">
        <source>If you forget the PIN you&apos;ll need to sign out and back in — there&apos;s no remote recovery.</source>
        <translation>اگر PIN را فراموش کنید، باید از حساب خارج شوید و دوباره وارد شوید — امکان بازیابی از راه دور وجود ندارد.</translation>
    </message>
    <message id="lockNow">
        <source>Lock now</source>
        <translation>همین حالا قفل کن</translation>
    </message>
    <message id="lockNowDesc">
        <source>Require PIN to reopen</source>
        <translation>برای باز کردن دوباره، PIN لازم است</translation>
    </message>
    <message id="lockPinChanged">
        <source>PIN updated</source>
        <translation>PIN به‌روزرسانی شد</translation>
    </message>
    <message id="lockPinConfirmHint">
        <source>Type your PIN again to confirm.</source>
        <translation>برای تأیید، PIN را دوباره وارد کنید.</translation>
    </message>
    <message id="lockPinConfirmMismatch">
        <source>PINs don&apos;t match. Try again.</source>
        <translation>PINها یکسان نیستند. دوباره تلاش کنید.</translation>
    </message>
    <message id="lockPinConfirmTitle">
        <source>Confirm PIN</source>
        <translation>تأیید PIN</translation>
    </message>
    <message id="lockPinFormatError">
        <source>PIN must be 4–6 digits.</source>
        <translation>PIN باید 4 تا 6 رقم باشد.</translation>
    </message>
    <message id="lockPinSetHint">
        <source>4 to 6 digits.</source>
        <translation>4 تا 6 رقم.</translation>
    </message>
    <message id="lockPinSetNext">
        <source>Next</source>
        <translation>بعدی</translation>
    </message>
    <message id="lockPinSetSuccess">
        <source>App lock enabled</source>
        <translation>قفل برنامه فعال شد</translation>
    </message>
    <message id="lockPinSetTitle">
        <source>Set a PIN</source>
        <translation>تعیین PIN</translation>
    </message>
    <message id="lockPolicy">
        <source>Lock when</source>
        <translation>زمان قفل شدن</translation>
    </message>
    <message id="lockPolicy15m">
        <source>After 15 minutes</source>
        <translation>پس از 15 دقیقه</translation>
    </message>
    <message id="lockPolicy1m">
        <source>After 1 minute</source>
        <translation>پس از 1 دقیقه</translation>
    </message>
    <message id="lockPolicy5m">
        <source>After 5 minutes</source>
        <translation>پس از 5 دقیقه</translation>
    </message>
    <message id="lockPolicyImmediate">
        <source>Immediately on background</source>
        <translation>بلافاصله پس از رفتن به پس‌زمینه</translation>
    </message>
    <message id="lockPolicyStartup">
        <source>Only on app launch</source>
        <translation>فقط هنگام اجرای برنامه</translation>
    </message>
    <message id="lockUnlockReason">
        <source>Unlock Quorvi</source>
        <translation>باز کردن قفل Quorvi</translation>
    </message>
    <message id="lockWrongPin">
        <source>Wrong PIN</source>
        <translation>PIN اشتباه است</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>پوسته</translation>
    </message>
    <message id="themeAuto">
        <source>Auto</source>
        <translation>خودکار</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <translation>تیره</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <translation>روشن</translation>
    </message>
    <message id="logs">
        <source>Logs</source>
        <translation>گزارش‌ها</translation>
    </message>
    <message id="logsClearSuccess">
        <source>Logs cleared</source>
        <translation>گزارش‌ها پاک شد</translation>
    </message>
    <message id="logsCopySuccess">
        <source>Logs copied to clipboard</source>
        <translation>گزارش‌ها در کلیپ‌بورد کپی شد</translation>
    </message>
    <message id="logsDesc">
        <source>View tunnel log file</source>
        <translation>مشاهدهٔ فایل گزارش تونل</translation>
    </message>
    <message id="manageSubscription">
        <source>Manage subscription</source>
        <translation>مدیریت اشتراک</translation>
    </message>
    <message id="manageSubscriptionDesc">
        <source>Renew, change plan or view billing on the web</source>
        <translation>تمدید، تغییر طرح یا مشاهدهٔ صورت‌حساب‌ها در وب‌سایت</translation>
    </message>
    <message id="myDevices">
        <source>My devices</source>
        <translation>دستگاه‌های من</translation>
    </message>
    <message id="myDevicesDesc">
        <source>Devices that have connected through the tunnel</source>
        <translation>دستگاه‌هایی که از طریق تونل وصل شده‌اند</translation>
    </message>
    <message id="mySessions">
        <source>Active sessions</source>
        <translation>نشست‌های فعال</translation>
    </message>
    <message id="mySessionsDesc">
        <source>See and end sign-ins to your account</source>
        <translation>مشاهده و پایان دادن به ورودهای حساب شما</translation>
    </message>
    <message id="myTickets">
        <source>My tickets</source>
        <translation>تیکت‌های من</translation>
    </message>
    <message id="myTicketsDesc">
        <source>View your support requests and replies</source>
        <translation>مشاهدهٔ درخواست‌های پشتیبانی و پاسخ‌ها</translation>
    </message>
    <message id="deviceCountLabel" numerus="yes">
        <source>%n device(s)</source>
        <extracomment>%n: number of devices</extracomment>
        <translation>
            <numerusform>%n دستگاه</numerusform>
        </translation>
    </message>
    <message id="deviceLoadFailed">
        <source>Couldn’t load your devices. Pull down to try again.</source>
        <translation>بارگیری دستگاه‌های شما ممکن نشد. برای تلاش دوباره به پایین بکشید.</translation>
    </message>
    <message id="deviceNone">
        <source>No devices yet — start the tunnel to register this one here.</source>
        <translation>هنوز دستگاهی نیست — تونل را روشن کنید تا این دستگاه اینجا ثبت شود.</translation>
    </message>
    <message id="deviceRevokeBody">
        <source>The record for %1 will be removed; the next connection will re-register it.</source>
        <extracomment>%1: the device&apos;s name</extracomment>
        <translation>سابقهٔ «%1» حذف می‌شود؛ با اتصال بعدی دوباره ثبت خواهد شد.</translation>
    </message>
    <message id="deviceRevokeConfirm">
        <source>Remove</source>
        <translation>حذف</translation>
    </message>
    <message id="deviceRevokeFailed">
        <source>Couldn&apos;t remove device</source>
        <translation>حذف دستگاه ممکن نشد</translation>
    </message>
    <message id="deviceRevokeSuccess">
        <source>Device removed</source>
        <translation>دستگاه حذف شد</translation>
    </message>
    <message id="deviceRevokeTitle">
        <source>Remove this device?</source>
        <translation>این دستگاه حذف شود؟</translation>
    </message>
    <message id="deviceUnknown">
        <source>Unnamed device</source>
        <translation>دستگاه بی‌نام</translation>
    </message>
    <message id="sessionAddByQr">
        <source>Add session by scanning QR</source>
        <translation>افزودن نشست با اسکن کد QR</translation>
    </message>
    <message id="sessionNone">
        <source>No active sessions yet — sign in on another device to see it here.</source>
        <translation>هنوز نشست فعالی نیست — در دستگاه دیگری وارد شوید تا اینجا نمایش داده شود.</translation>
    </message>
    <message id="sessionRevokeBody">
        <source>%1 will be ended the next time it tries to refresh.</source>
        <extracomment>%1: the session&apos;s name</extracomment>
        <translation>نشست «%1» دفعهٔ بعد که بخواهد تمدید شود، پایان می‌یابد.</translation>
    </message>
    <message id="sessionRevokeConfirm">
        <source>End</source>
        <translation>پایان دادن</translation>
    </message>
    <message id="sessionRevokeFailed">
        <source>Couldn&apos;t end session</source>
        <translation>پایان دادن به نشست ممکن نشد</translation>
    </message>
    <message id="sessionRevokeSuccess">
        <source>Session ended</source>
        <translation>نشست پایان یافت</translation>
    </message>
    <message id="sessionRevokeTitle">
        <source>End this session?</source>
        <translation>این نشست پایان یابد؟</translation>
    </message>
    <message id="sessionUnknown">
        <source>Unknown session</source>
        <translation>نشست ناشناخته</translation>
    </message>
    <message id="subscription">
        <source>Subscription</source>
        <translation>اشتراک</translation>
    </message>
    <message id="subscriptionAutoRenewOff">
        <source>Off</source>
        <translation>خاموش</translation>
    </message>
    <message id="subscriptionAutoRenewOn">
        <source>On</source>
        <translation>روشن</translation>
    </message>
    <message id="subscriptionCycle">
        <source>Billing cycle</source>
        <translation>دورهٔ پرداخت</translation>
    </message>
    <message id="subscriptionEndsOn">
        <source>Ends on</source>
        <translation>تاریخ پایان</translation>
    </message>
    <message id="subscriptionExpiresAt">
        <source>Renews on</source>
        <translation>تاریخ تمدید</translation>
    </message>
    <message id="subscriptionExpiringWarning" numerus="yes">
        <source>Your subscription ends in %n day(s). Renew on the website to avoid downtime.</source>
        <extracomment>%n: number of days left</extracomment>
        <translation>
            <numerusform>اشتراک شما %n روز دیگر به پایان می‌رسد. برای جلوگیری از قطع سرویس، آن را در وب‌سایت تمدید کنید.</numerusform>
        </translation>
    </message>
    <message id="subscriptionFree">
        <source>Free plan</source>
        <translation>طرح رایگان</translation>
    </message>
    <message id="subscriptionFreeBody">
        <source>Upgrade to remove the data cap, unlock more locations and add devices.</source>
        <translation>با ارتقای طرح، محدودیت حجم برداشته می‌شود، مکان‌های بیشتری در دسترس قرار می‌گیرد و می‌توانید دستگاه اضافه کنید.</translation>
    </message>
    <message id="subscriptionHistory">
        <source>Payment history</source>
        <translation>تاریخچهٔ پرداخت</translation>
    </message>
    <message id="subscriptionHistoryEmpty">
        <source>No payments yet.</source>
        <translation>هنوز پرداختی انجام نشده است.</translation>
    </message>
    <message id="subscriptionMonths" numerus="yes">
        <source>%n month(s)</source>
        <translation>
            <numerusform>%n ماه</numerusform>
        </translation>
    </message>
    <message id="subscriptionRenewal">
        <source>Auto-renew</source>
        <translation>تمدید خودکار</translation>
    </message>
    <message id="subscriptionStatusActive">
        <source>ACTIVE</source>
        <translation>فعال</translation>
    </message>
    <message id="subscriptionStatusCancelled">
        <source>CANCELLED</source>
        <translation>لغوشده</translation>
    </message>
    <message id="subscriptionStatusExpired">
        <source>EXPIRED</source>
        <translation>منقضی‌شده</translation>
    </message>
    <message id="subscriptionStatusPastDue">
        <source>PAST DUE</source>
        <translation>معوق</translation>
    </message>
    <message id="subscriptionStatusTrial">
        <source>TRIAL</source>
        <translation>آزمایشی</translation>
    </message>
    <message id="subscriptionUpgrade">
        <source>View plans on the website</source>
        <translation>مشاهدهٔ طرح‌ها در وب‌سایت</translation>
    </message>
    <message id="promoAlreadyUsed">
        <source>You&apos;ve already redeemed this code.</source>
        <translation>شما قبلاً از این کد استفاده کرده‌اید.</translation>
    </message>
    <message id="promoApply">
        <source>Apply</source>
        <translation>اعمال</translation>
    </message>
    <message id="promoCode">
        <source>Promo code</source>
        <translation>کد تخفیف</translation>
    </message>
    <message id="promoCodeHint">
        <source>e.g. WELCOME30</source>
        <translation>مثلاً WELCOME30</translation>
    </message>
    <message id="promoEmpty">
        <source>Enter a promo code.</source>
        <translation>کد تخفیف را وارد کنید.</translation>
    </message>
    <message id="promoErrorGeneric">
        <source>Couldn&apos;t apply code, try again.</source>
        <translation>اعمال کد ممکن نشد، دوباره تلاش کنید.</translation>
    </message>
    <message id="promoInvalid">
        <source>This code can&apos;t be applied directly — use it at checkout.</source>
        <translation>این کد را نمی‌توان مستقیم اعمال کرد — هنگام پرداخت از آن استفاده کنید.</translation>
    </message>
    <message id="promoNotFound">
        <source>Code not found.</source>
        <translation>کد پیدا نشد.</translation>
    </message>
    <message id="promoSuccessDays" numerus="yes">
        <source>Promo applied — %n day(s) added.</source>
        <extracomment>%n: number of days added</extracomment>
        <translation>
            <numerusform>کد تخفیف اعمال شد — %n روز اضافه شد.</numerusform>
        </translation>
    </message>
    <message id="promoSuccessGeneric">
        <source>Promo applied.</source>
        <translation>کد تخفیف اعمال شد.</translation>
    </message>
    <message id="promoUnavailable">
        <source>This code is no longer available.</source>
        <translation>این کد دیگر در دسترس نیست.</translation>
    </message>
    <message id="referralAnon">
        <source>Anonymous user</source>
        <translation>کاربر ناشناس</translation>
    </message>
    <message id="referralCopied">
        <source>Copied</source>
        <translation>کپی شد</translation>
    </message>
    <message id="referralCopyLink">
        <source>Copy link</source>
        <translation>کپی پیوند</translation>
    </message>
    <message id="referralEmpty">
        <source>No invitees yet. Share your link to start earning.</source>
        <translation>هنوز کسی را دعوت نکرده‌اید. پیوندتان را به اشتراک بگذارید تا پاداش بگیرید.</translation>
    </message>
    <message id="referralHowItWorks">
        <source>Friends who sign up via your link get a discount, and you earn subscription days when they stay.</source>
        <translation>دوستانی که با پیوند شما ثبت‌نام کنند تخفیف می‌گیرند و اگر بمانند، شما روزهای اشتراک هدیه می‌گیرید.</translation>
    </message>
    <message id="referralInvitedHeader">
        <source>Invited friends</source>
        <translation>دوستان دعوت‌شده</translation>
    </message>
    <message id="referralLoadError">
        <source>Failed to load referral data</source>
        <translation>بارگیری اطلاعات دعوت ناموفق بود</translation>
    </message>
    <message id="referralRetry">
        <source>Retry</source>
        <translation>تلاش دوباره</translation>
    </message>
    <message id="referralRewardDays">
        <source>+%1 days</source>
        <extracomment>%1: number of days</extracomment>
        <translation>+%1 روز</translation>
    </message>
    <message id="referralStatsGranted">
        <source>Granted</source>
        <translation>اعطاشده</translation>
    </message>
    <message id="referralStatsInvited">
        <source>Invited</source>
        <translation>دعوت‌شده</translation>
    </message>
    <message id="referralStatsPending">
        <source>Pending</source>
        <translation>در انتظار</translation>
    </message>
    <message id="referralStatsTileSubtitle">
        <source>Invited friends and rewards</source>
        <translation>دوستان دعوت‌شده و پاداش‌ها</translation>
    </message>
    <message id="referralStatsTitle">
        <source>Invite stats</source>
        <translation>آمار دعوت‌ها</translation>
    </message>
    <message id="referralStatsTooltip">
        <source>My invite stats</source>
        <translation>آمار دعوت‌های من</translation>
    </message>
    <message id="referralTileSubtitle">
        <source>Share your link, earn subscription days</source>
        <translation>پیوندتان را به اشتراک بگذارید و روز اشتراک هدیه بگیرید</translation>
    </message>
    <message id="referralTitle">
        <source>Invite a friend</source>
        <translation>دعوت از دوستان</translation>
    </message>
    <message id="speedTest">
        <source>Speed test</source>
        <translation>تست سرعت</translation>
    </message>
    <message id="speedTestClearHistory">
        <source>Clear history</source>
        <translation>پاک کردن تاریخچه</translation>
    </message>
    <message id="speedTestDesc">
        <source>Measure throughput through the active tunnel</source>
        <translation>اندازه‌گیری پهنای باند از طریق تونل فعال</translation>
    </message>
    <message id="speedTestDone">
        <source>Done</source>
        <translation>انجام شد</translation>
    </message>
    <message id="speedTestDownload">
        <source>Download</source>
        <translation>دانلود</translation>
    </message>
    <message id="speedTestErrorLabel">
        <source>Error</source>
        <translation>خطا</translation>
    </message>
    <message id="speedTestHistory">
        <source>History</source>
        <translation>تاریخچه</translation>
    </message>
    <message id="speedTestIdle">
        <source>Ready</source>
        <translation>آماده</translation>
    </message>
    <message id="speedTestJitter">
        <source>Jitter</source>
        <translation>جیتر</translation>
    </message>
    <message id="speedTestLatency">
        <source>Latency</source>
        <translation>تأخیر</translation>
    </message>
    <message id="speedTestLeaderboard">
        <source>Leaderboard</source>
        <translation>جدول رده‌بندی</translation>
    </message>
    <message id="speedTestMs">
        <source>ms</source>
        <translation>میلی‌ثانیه</translation>
    </message>
    <message id="speedTestNoHistory">
        <source>No tests yet — run one above to see it here.</source>
        <translation>هنوز تستی انجام نشده است — یک تست را از بالا اجرا کنید تا اینجا نمایش داده شود.</translation>
    </message>
    <message id="speedTestNoServer">
        <source>No server selected</source>
        <translation>سروری انتخاب نشده است</translation>
    </message>
    <message id="speedTestNotConnected">
        <source>Connect to a server to run a speed test</source>
        <translation>برای تست سرعت به یک سرور وصل شوید</translation>
    </message>
    <message id="speedTestPhaseDownload">
        <source>Measuring download…</source>
        <translation>در حال اندازه‌گیری سرعت دانلود…</translation>
    </message>
    <message id="speedTestPhaseLatency">
        <source>Measuring latency…</source>
        <translation>در حال اندازه‌گیری تأخیر…</translation>
    </message>
    <message id="speedTestPhaseUpload">
        <source>Measuring upload…</source>
        <translation>در حال اندازه‌گیری سرعت آپلود…</translation>
    </message>
    <message id="speedTestRun">
        <source>Run</source>
        <translation>اجرا</translation>
    </message>
    <message id="speedTestRunAll">
        <source>All servers</source>
        <translation>همهٔ سرورها</translation>
    </message>
    <message id="speedTestStart">
        <source>Start</source>
        <translation>شروع</translation>
    </message>
    <message id="speedTestStop">
        <source>Stop</source>
        <translation>توقف</translation>
    </message>
    <message id="speedTestUnit">
        <source>Mbps</source>
        <translation>مگابیت/ثانیه</translation>
    </message>
    <message id="speedTestUpload">
        <source>Upload</source>
        <translation>آپلود</translation>
    </message>
    <message id="statsByNodeTitle">
        <source>By server</source>
        <translation>به تفکیک سرور</translation>
    </message>
    <message id="statsNoData">
        <source>No data yet — connect to a server and check back later.</source>
        <translation>هنوز داده‌ای نیست — به یک سرور وصل شوید و بعداً سر بزنید.</translation>
    </message>
    <message id="statsPeriod1d">
        <source>1d</source>
        <translation>1 روز</translation>
    </message>
    <message id="statsPeriod30d">
        <source>30d</source>
        <translation>30 روز</translation>
    </message>
    <message id="statsPeriod7d">
        <source>7d</source>
        <translation>7 روز</translation>
    </message>
    <message id="statsPeriod90d">
        <source>90d</source>
        <translation>90 روز</translation>
    </message>
    <message id="statsRemaining">
        <source>%1 remaining</source>
        <extracomment>%1: formatted amount, e.g. 12.4 GB</extracomment>
        <translation>%1 باقی‌مانده</translation>
    </message>
    <message id="statsSparklineTitle">
        <source>Daily traffic</source>
        <translation>ترافیک روزانه</translation>
    </message>
    <message id="statsTileDesc">
        <source>Traffic over time and per server</source>
        <translation>ترافیک در طول زمان و به تفکیک سرور</translation>
    </message>
    <message id="statsTitle">
        <source>Usage</source>
        <translation>مصرف</translation>
    </message>
    <message id="statsUnlimited">
        <source>UNLIMITED</source>
        <translation>نامحدود</translation>
    </message>
    <message id="statsUsageTitle">
        <source>Plan usage</source>
        <translation>مصرف طرح</translation>
    </message>
    <message id="statsUsedInPeriod">
        <source>in the last %1</source>
        <extracomment>%1: the period label (statsPeriod1d etc.)</extracomment>
        <translation>در %1 گذشته</translation>
    </message>
    <message id="statsUsedOf">
        <source>of %1</source>
        <extracomment>%1: formatted quota, e.g. 50 GB</extracomment>
        <translation>از %1</translation>
    </message>
    <message id="supportAnonymous">
        <source>Submit anonymously</source>
        <translation>ارسال ناشناس</translation>
    </message>
    <message id="supportAnonymousDesc">
        <source>Your account ID is not attached to this ticket. Note: support won&apos;t be able to reply to an anonymous ticket</source>
        <translation>شناسهٔ حساب شما به این تیکت پیوست نمی‌شود. توجه: پشتیبانی نمی‌تواند به تیکت ناشناس پاسخ دهد</translation>
    </message>
    <message id="supportAttachLogs">
        <source>Attach recent logs</source>
        <translation>پیوست گزارش‌های اخیر</translation>
    </message>
    <message id="supportAttachLogsDescDesktop">
        <source>Last ~500 lines from quorvi.log are appended to the ticket. These are app diagnostics only — not your browsing or network traffic — and are safe to share</source>
        <translation>حدود 500 خط آخر quorvi.log به تیکت پیوست می‌شود. این‌ها فقط اطلاعات عیب‌یابی برنامه هستند — نه سابقهٔ مرور یا ترافیک شبکهٔ شما — و اشتراک‌گذاری آن‌ها بی‌خطر است</translation>
    </message>
    <message id="supportDesc">
        <source>Get help, send logs to the support team</source>
        <translation>دریافت کمک و ارسال گزارش‌ها به تیم پشتیبانی</translation>
    </message>
    <message id="supportDescriptionHint">
        <source>What were you doing? What did you expect to happen?</source>
        <translation>چه کاری انجام می‌دادید؟ انتظار داشتید چه اتفاقی بیفتد؟</translation>
    </message>
    <message id="supportDescriptionLabel">
        <source>Description</source>
        <translation>توضیحات</translation>
    </message>
    <message id="supportDescriptionTooShort">
        <source>Please describe the issue in at least a few words</source>
        <translation>لطفاً مشکل را دست‌کم در چند کلمه توضیح دهید</translation>
    </message>
    <message id="supportFailure">
        <source>Couldn&apos;t submit the ticket. Please try again later.</source>
        <translation>ارسال تیکت ممکن نشد. لطفاً بعداً دوباره تلاش کنید.</translation>
    </message>
    <message id="supportFormDesc">
        <source>Describe what went wrong. The team replies on the email tied to your account.</source>
        <translation>توضیح دهید چه مشکلی پیش آمد. تیم پشتیبانی به ایمیل متصل به حساب شما پاسخ می‌دهد.</translation>
    </message>
    <message id="supportFormTitle">
        <source>Contact support</source>
        <translation>تماس با پشتیبانی</translation>
    </message>
    <message id="supportSubmit">
        <source>Submit</source>
        <translation>ارسال</translation>
    </message>
    <message id="supportSubmitting">
        <source>Submitting…</source>
        <translation>در حال ارسال…</translation>
    </message>
    <message id="supportSuccessBody">
        <source>Your ticket has been created. Replies arrive in your account email.</source>
        <translation>تیکت شما ایجاد شد. پاسخ‌ها به ایمیل حسابتان فرستاده می‌شوند.</translation>
    </message>
    <message id="supportSuccessBodyWithNumber">
        <source>Ticket #%1 created. Replies arrive in your account email.</source>
        <extracomment>%1: ticket number</extracomment>
        <translation>تیکت شمارهٔ %1 ایجاد شد. پاسخ‌ها به ایمیل حسابتان فرستاده می‌شوند.</translation>
    </message>
    <message id="supportSuccessTitle">
        <source>Ticket received</source>
        <translation>تیکت دریافت شد</translation>
    </message>
    <message id="supportTypeBilling">
        <source>Billing / subscription</source>
        <translation>پرداخت / اشتراک</translation>
    </message>
    <message id="supportTypeConnection">
        <source>Connection issue</source>
        <translation>مشکل اتصال</translation>
    </message>
    <message id="supportTypeLabel">
        <source>Problem type</source>
        <translation>نوع مشکل</translation>
    </message>
    <message id="supportTypeOther">
        <source>Something else</source>
        <translation>موارد دیگر</translation>
    </message>
    <message id="ticketAuthorSupport">
        <source>Support</source>
        <translation>پشتیبانی</translation>
    </message>
    <message id="ticketAuthorSystem">
        <source>System</source>
        <translation>سیستم</translation>
    </message>
    <message id="ticketAuthorYou">
        <source>You</source>
        <translation>شما</translation>
    </message>
    <message id="ticketClosedNotice">
        <source>This ticket is closed. Open a new one to continue.</source>
        <translation>این تیکت بسته شده است. برای ادامه، تیکت جدیدی باز کنید.</translation>
    </message>
    <message id="ticketReplyHint">
        <source>Write a reply…</source>
        <translation>پاسخی بنویسید…</translation>
    </message>
    <message id="ticketSend">
        <source>Send</source>
        <translation>ارسال</translation>
    </message>
    <message id="ticketSendFailed">
        <source>Couldn&apos;t send your reply. Please try again.</source>
        <translation>ارسال پاسخ ممکن نشد. لطفاً دوباره تلاش کنید.</translation>
    </message>
    <message id="ticketStatusClosed">
        <source>Closed</source>
        <translation>بسته‌شده</translation>
    </message>
    <message id="ticketStatusOpen">
        <source>Open</source>
        <translation>باز</translation>
    </message>
    <message id="ticketStatusPending">
        <source>In progress</source>
        <translation>در حال بررسی</translation>
    </message>
    <message id="ticketStatusResolved">
        <source>Resolved</source>
        <translation>حل‌شده</translation>
    </message>
    <message id="ticketsEmpty">
        <source>You haven&apos;t opened any tickets yet</source>
        <translation>هنوز هیچ تیکتی باز نکرده‌اید</translation>
    </message>
    <message id="ticketsListError">
        <source>Couldn&apos;t load your tickets. Pull to retry.</source>
        <translation>بارگیری تیکت‌ها ممکن نشد. برای تلاش دوباره، صفحه را به پایین بکشید.</translation>
    </message>
    <message id="updateAvailableTitle">
        <source>Version %1 available</source>
        <extracomment>%1: &apos;v&apos; followed by the version, e.g. v1.4.0</extracomment>
        <translation>نسخهٔ %1 در دسترس است</translation>
    </message>
    <message id="updateBannerSubtitle">
        <source>Tap to download the update</source>
        <translation>برای دانلود به‌روزرسانی ضربه بزنید</translation>
    </message>
    <message id="updateCheckFailed">
        <source>Couldn&apos;t check for updates</source>
        <translation>بررسی به‌روزرسانی‌ها ممکن نشد</translation>
    </message>
    <message id="updateCheckTitle">
        <source>Check for updates</source>
        <translation>بررسی به‌روزرسانی‌ها</translation>
    </message>
    <message id="updateLater">
        <source>Later</source>
        <translation>بعداً</translation>
    </message>
    <message id="updateUpToDate">
        <source>You&apos;re on the latest version</source>
        <translation>از آخرین نسخه استفاده می‌کنید</translation>
    </message>
    <message id="wizardAutoConnectBody">
        <source>If on, Quorvi reconnects to your last-used server as soon as you launch the app.</source>
        <translation>اگر روشن باشد، Quorvi به‌محض اجرای برنامه به آخرین سروری که استفاده کرده‌اید وصل می‌شود.</translation>
    </message>
    <message id="wizardAutoConnectNo">
        <source>No — I&apos;ll click Connect myself</source>
        <translation>نه — خودم روی «اتصال» کلیک می‌کنم</translation>
    </message>
    <message id="wizardAutoConnectTitle">
        <source>Connect automatically when Quorvi opens?</source>
        <translation>هنگام باز شدن Quorvi خودکار وصل شود؟</translation>
    </message>
    <message id="wizardAutoConnectYes">
        <source>Yes — connect on launch</source>
        <translation>بله — هنگام اجرا وصل شود</translation>
    </message>
    <message id="wizardAutostartBody">
        <source>Quorvi will run in the background and reconnect to your last server without you having to open it.</source>
        <translation>Quorvi در پس‌زمینه اجرا می‌شود و بی‌آنکه لازم باشد آن را باز کنید، به آخرین سرور شما وصل می‌شود.</translation>
    </message>
    <message id="wizardAutostartNo">
        <source>No — I&apos;ll launch it manually</source>
        <translation>نه — خودم آن را اجرا می‌کنم</translation>
    </message>
    <message id="wizardAutostartTitle">
        <source>Launch Quorvi when your computer starts?</source>
        <translation>Quorvi هنگام روشن شدن رایانه اجرا شود؟</translation>
    </message>
    <message id="wizardAutostartYes">
        <source>Yes — launch at startup</source>
        <translation>بله — هنگام روشن شدن رایانه اجرا شود</translation>
    </message>
    <message id="wizardBack">
        <source>Back</source>
        <translation>قبلی</translation>
    </message>
    <message id="wizardDnsAdguard">
        <source>AdGuard — blocks ads and trackers</source>
        <translation>AdGuard — مسدودسازی تبلیغات و ردیاب‌ها</translation>
    </message>
    <message id="wizardDnsBody">
        <source>DNS turns names into IP addresses. Different providers have different privacy and blocking behaviour. You can change this any time.</source>
        <translation>DNS نام‌ها را به نشانی IP تبدیل می‌کند. ارائه‌دهندگان مختلف در حریم خصوصی و مسدودسازی رفتار متفاوتی دارند. هر زمان بخواهید می‌توانید این را تغییر دهید.</translation>
    </message>
    <message id="wizardDnsCloudflare">
        <source>Cloudflare — fast, no logs</source>
        <translation>Cloudflare — سریع، بدون ثبت گزارش</translation>
    </message>
    <message id="wizardDnsGoogle">
        <source>Google — maximum compatibility</source>
        <translation>Google — بیشترین سازگاری</translation>
    </message>
    <message id="wizardDnsQuad9">
        <source>Quad9 — blocks malware and phishing</source>
        <translation>Quad9 — مسدودسازی بدافزار و فیشینگ</translation>
    </message>
    <message id="wizardDnsTitle">
        <source>Pick a DNS provider</source>
        <translation>یک ارائه‌دهندهٔ DNS انتخاب کنید</translation>
    </message>
    <message id="wizardDoneBody">
        <source>Your settings are saved. You can re-run this assistant any time from the main screen.</source>
        <translation>تنظیمات شما ذخیره شد. هر زمان بخواهید می‌توانید این دستیار را از صفحهٔ اصلی دوباره اجرا کنید.</translation>
    </message>
    <message id="wizardDoneTitle">
        <source>All set</source>
        <translation>همه‌چیز آماده است</translation>
    </message>
    <message id="wizardNext">
        <source>Next</source>
        <translation>بعدی</translation>
    </message>
    <message id="wizardRegionBody">
        <source>We&apos;ll pick the safest defaults for your environment. You can always change them later in Settings.</source>
        <translation>امن‌ترین تنظیمات پیش‌فرض را متناسب با شرایط شما انتخاب می‌کنیم. همیشه می‌توانید بعداً آن‌ها را در تنظیمات تغییر دهید.</translation>
    </message>
    <message id="wizardRegionRestrictive">
        <source>Russia, Iran, China or another restrictive region</source>
        <translation>روسیه، ایران، چین یا منطقهٔ دیگری با محدودیت</translation>
    </message>
    <message id="wizardRegionRestrictiveHint">
        <source>Enables System Kill Switch and disables IPv6 for extra leak protection.</source>
        <translation>کیل سوییچ سیستمی را روشن و IPv6 را غیرفعال می‌کند تا در برابر نشت، محافظت بیشتری داشته باشید.</translation>
    </message>
    <message id="wizardRegionStandard">
        <source>Anywhere else</source>
        <translation>هر جای دیگر</translation>
    </message>
    <message id="wizardRegionStandardHint">
        <source>Uses balanced defaults.</source>
        <translation>از تنظیمات پیش‌فرض متعادل استفاده می‌کند.</translation>
    </message>
    <message id="wizardRegionTitle">
        <source>Where will you use this VPN?</source>
        <translation>از این VPN کجا استفاده خواهید کرد؟</translation>
    </message>
    <message id="wizardReviewBody">
        <source>Nothing is saved yet: “Apply settings” saves these choices.</source>
        <translation>هنوز چیزی ذخیره نشده است: «اعمال تنظیمات» این انتخاب‌ها را ذخیره می‌کند.</translation>
    </message>
    <message id="wizardReviewNothing">
        <source>Every question was skipped: applying changes nothing.</source>
        <translation>همه پرسش‌ها رد شدند: اعمال چیزی را تغییر نمی‌دهد.</translation>
    </message>
    <message id="wizardReviewTitle">
        <source>Review and apply</source>
        <translation>بررسی و اعمال</translation>
    </message>
    <message id="wizardSkip">
        <source>Skip</source>
        <translation>رد شدن</translation>
    </message>
    <message id="wizardStep">
        <source>Step %1 of %2</source>
        <extracomment>%1: current step, %2: number of steps</extracomment>
        <translation>مرحلهٔ %1 از %2</translation>
    </message>
    <message id="wizardWifiBody">
        <source>Public networks can intercept traffic. Kill Switch blocks app traffic the moment the tunnel drops so nothing leaks while it reconnects.</source>
        <translation>در شبکه‌های عمومی ممکن است ترافیک شنود شود. کیل سوییچ همان لحظه که تونل قطع شود ترافیک برنامه‌ها را مسدود می‌کند تا هنگام اتصال دوباره چیزی نشت نکند.</translation>
    </message>
    <message id="wizardWifiNo">
        <source>No — leave it off</source>
        <translation>نه — خاموش بماند</translation>
    </message>
    <message id="wizardWifiTitle">
        <source>Do you often connect from public WiFi?</source>
        <translation>اغلب از وای‌فای عمومی وصل می‌شوید؟</translation>
    </message>
    <message id="wizardWifiYes">
        <source>Yes — enable Kill Switch</source>
        <translation>بله — کیل سوییچ روشن شود</translation>
    </message>
    <message id="connectTrustExit">
        <source>Exit</source>
        <translation>خروجی</translation>
    </message>
    <message id="connectTrustCity">
        <source>City</source>
        <translation>شهر</translation>
    </message>
    <message id="connectTrustProtocol">
        <source>Protocol</source>
        <translation>پروتکل</translation>
    </message>
    <message id="connectTrustAdaptive">
        <source>adaptive</source>
        <translation>تطبیقی</translation>
    </message>
    <message id="connectTrustPing">
        <source>Ping</source>
        <translation>پینگ</translation>
    </message>
    <message id="connectTrustLogs">
        <source>Server logs</source>
        <translation>لاگ‌های سرور</translation>
    </message>
    <message id="connectTrustLogsKept">
        <source>kept</source>
        <translation>نگه‌داری می‌شود</translation>
    </message>
    <message id="connectTrustNoLogs">
        <source>no logs</source>
        <translation>بدون لاگ</translation>
    </message>
    <message id="connectChooseLocation">
        <source>Choose location</source>
        <translation>انتخاب موقعیت</translation>
    </message>
    <message id="connectAuto">
        <source>Auto</source>
        <translation>خودکار</translation>
    </message>
    <message id="pingMs">
        <source>%1 ms</source>
        <translation>%1 میلی‌ثانیه</translation>
    </message>
    <message id="tabRoutes">
        <source>Routes</source>
        <translation>مسیرها</translation>
    </message>
    <message id="loginOtherWays">
        <source>Other ways</source>
        <translation>روش‌های دیگر</translation>
    </message>
    <message id="loginPassphrase">
        <source>Passphrase</source>
        <translation>عبارت عبور</translation>
    </message>
    <message id="emailField">
        <source>Email</source>
        <translation>ایمیل</translation>
    </message>
    <message id="passwordField">
        <source>Password</source>
        <translation>گذرواژه</translation>
    </message>
    <message id="loginMethodQr">
        <source>QR</source>
        <translation>کد QR</translation>
    </message>
    <message id="fieldInvalid">
        <source>invalid</source>
        <translation>نامعتبر</translation>
    </message>
    <message id="fieldRequired">
        <source>required</source>
        <translation>الزامی</translation>
    </message>
    <message id="tunnelStateError">
        <source>Error</source>
        <translation>خطا</translation>
    </message>
    <message id="tunnelErrorNoServer">
        <source>No server selected</source>
        <translation>سروری انتخاب نشده است</translation>
    </message>
    <message id="tunnelErrorTimeout">
        <source>The tunnel did not start within %1 s.</source>
        <translation>تونل در %1 ثانیه راه‌اندازی نشد.</translation>
    </message>
    <message id="tunnelErrorEngine">
        <source>Could not connect: %1</source>
        <translation>اتصال برقرار نشد: %1</translation>
    </message>
    <message id="tunnelErrorUnexpected">
        <source>Something went wrong while connecting: %1</source>
        <translation>هنگام اتصال مشکلی پیش آمد: %1</translation>
    </message>
    <message id="tunnelErrorAutostart">
        <source>Could not change start with the system: %1</source>
        <translation>تغییر اجرای خودکار ممکن نشد: %1</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>بازگشت</translation>
    </message>
    <message id="tunnelErrorDown">
        <source>The tunnel went down.</source>
        <translation>تونل قطع شد.</translation>
    </message>
    <message id="engineErrorNotResponding">
        <source>The VPN engine is not responding (no answer within %1 s).</source>
        <translation>موتور VPN پاسخ نمی‌دهد (در %1 ثانیه پاسخی نیامد).</translation>
    </message>
    <message id="connectTrustPingFailed">
        <source>failed</source>
        <translation>ناموفق</translation>
    </message>
    <message id="connectTrustPingNotTried">
        <source>not tried</source>
        <translation>بررسی نشد</translation>
    </message>
    <message id="connectTrustPingTimedOut">
        <source>timed out</source>
        <translation>مهلت تمام شد</translation>
    </message>
    <message id="scanQrMalformed">
        <source>the code is damaged or incomplete</source>
        <translation>کد آسیب‌دیده یا ناقص است</translation>
    </message>
    <message id="scanQrNoServer">
        <source>the code names no server</source>
        <translation>کد هیچ سروری را مشخص نمی‌کند</translation>
    </message>
    <message id="scanQrBadField">
        <source>the value of “%1” is not allowed</source>
        <translation>مقدار «%1» مجاز نیست</translation>
    </message>
    <message id="scanQrSaveFailed">
        <source>The server could not be saved</source>
        <translation>ذخیره سرور ممکن نشد</translation>
    </message>
    <message id="scanQrAcceptsEither">
        <source>Accepts Quorvi server codes and Quorvi sign-in codes</source>
        <translation>کدهای سرور Quorvi و کدهای ورود Quorvi پذیرفته می‌شوند</translation>
    </message>
    <message id="scanQrAcceptsLogin">
        <source>Accepts Quorvi sign-in codes</source>
        <translation>کدهای ورود Quorvi پذیرفته می‌شوند</translation>
    </message>
    <message id="connectChangeAction">
        <source>change</source>
        <translation>تغییر</translation>
    </message>
    <message id="accountTooManyAttempts">
        <source>Too many attempts. Try again later.</source>
        <translation>تلاش‌های بیش از حد. بعداً دوباره امتحان کنید.</translation>
    </message>
    <message id="accountTooManyAttemptsSeconds">
        <source>Too many attempts. Try again in %1 s.</source>
        <translation>تلاش‌های بیش از حد. %1 ثانیه دیگر دوباره امتحان کنید.</translation>
    </message>
    <message id="sessionNotRemembered">
        <source>The secure store refused to keep the sign-in: you will have to sign in again at the next start.</source>
        <translation>فضای ذخیره‌سازی امن ورود را نگه نداشت: در اجرای بعدی باید دوباره وارد شوید.</translation>
    </message>
    <message id="sessionNotRememberedTitle">
        <source>Sign-in not saved</source>
        <translation>ورود ذخیره نشد</translation>
    </message>
    <message id="routesTitle">
        <source>Routes</source>
        <translation>مسیرها</translation>
    </message>
    <message id="routesSegmentLocations">
        <source>Locations</source>
        <translation>موقعیت‌ها</translation>
    </message>
    <message id="routesSegmentPolicies">
        <source>Policies</source>
        <translation>سیاست‌ها</translation>
    </message>
    <message id="routesSegmentNetwork">
        <source>Network</source>
        <translation>شبکه</translation>
    </message>
    <message id="routesAuto">
        <source>Auto</source>
        <translation>خودکار</translation>
    </message>
    <message id="routesAutoRecommended">
        <source>· recommended</source>
        <translation>· پیشنهادی</translation>
    </message>
    <message id="routesAutoSubtitle">
        <source>We pick the fastest node</source>
        <translation>سریع‌ترین گره را خودمان انتخاب می‌کنیم</translation>
    </message>
    <message id="routesHintPaid">
        <source>Tap a country — we pick a fast server. Expand to choose one manually.</source>
        <translation>روی یک کشور بزنید تا سرور سریعی برایتان انتخاب کنیم. برای انتخاب دستی، کشور را باز کنید.</translation>
    </message>
    <message id="routesHintFree">
        <source>Tap a country — we pick a fast server. Expand to choose one manually (Pro).</source>
        <translation>روی یک کشور بزنید تا سرور سریعی برایتان انتخاب کنیم. برای انتخاب دستی، کشور را باز کنید (نیاز به Pro).</translation>
    </message>
    <message id="routesRefreshPings">
        <source>Refresh pings</source>
        <translation>به‌روزرسانی پینگ‌ها</translation>
    </message>
    <message id="routesPinging">
        <source>Pinging…</source>
        <translation>در حال پینگ…</translation>
    </message>
    <message id="routesLoadFailed">
        <source>Couldn’t load locations</source>
        <translation>بارگیری موقعیت‌ها ممکن نشد</translation>
    </message>
    <message id="routesRetry">
        <source>Retry</source>
        <translation>تلاش دوباره</translation>
    </message>
    <message id="routesEmpty">
        <source>No locations yet</source>
        <translation>هنوز موقعیتی نیست</translation>
    </message>
    <message id="routesSearchLabel">
        <source>Search countries, cities or servers</source>
        <translation>جستجوی کشور، شهر یا سرور</translation>
    </message>
    <message id="routesSearchClear">
        <source>Clear the search</source>
        <translation>پاک کردن جستجو</translation>
    </message>
    <message id="routesSearchNoMatches">
        <source>Nothing matches “%1”</source>
        <extracomment>%1: the search text as the user typed it</extracomment>
        <translation>هیچ موردی با «%1» پیدا نشد</translation>
    </message>
    <message id="routesNodes" numerus="yes">
        <source>%n node(s)</source>
        <translation>
            <numerusform>%n گره</numerusform>
        </translation>
    </message>
    <message id="routesPingMs">
        <source>%1 ms</source>
        <translation>%1 میلی‌ثانیه</translation>
    </message>
    <message id="routesPingNa">
        <source>n/a</source>
        <translation>نامشخص</translation>
    </message>
    <message id="routesServerPlaceLaw">
        <source>%1 · law %2</source>
        <translation>%1 · قانون %2</translation>
    </message>
    <message id="routesAppliesOnConnect">
        <source>%1 — applies on connect</source>
        <translation>%1 — هنگام اتصال اعمال می‌شود</translation>
    </message>
    <message id="routesServerNeedsPro">
        <source>Choosing a single server needs Pro. Tap the country and we pick a fast server in it.</source>
        <translation>انتخاب یک سرور مشخص به Pro نیاز دارد. روی کشور بزنید تا سرور سریعی در آن انتخاب کنیم.</translation>
    </message>
    <message id="routesNetworkIntro">
        <source>Tunnel DNS resolver and IPv6.</source>
        <translation>حل‌کنندهٔ DNS تونل و IPv6.</translation>
    </message>
    <message id="routesPoliciesLead">
        <source>Traffic rules.</source>
        <translation>قوانین ترافیک.</translation>
    </message>
    <message id="routesPoliciesBody">
        <source>What goes via VPN, direct, or blocked. Rest is auto.</source>
        <translation>چه چیزی از VPN برود، چه چیزی مستقیم و چه چیزی مسدود شود. بقیه خودکار است.</translation>
    </message>
    <message id="routesRules">
        <source>Rules</source>
        <translation>قوانین</translation>
    </message>
    <message id="routesAddRule">
        <source>+ rule</source>
        <translation>+ قانون</translation>
    </message>
    <message id="routesExpert">
        <source>Expert ›</source>
        <translation>پیشرفته ›</translation>
    </message>
    <message id="routesNoRules">
        <source>No rules yet. “+ rule” sends a domain straight past the VPN.</source>
        <translation>هنوز قانونی نیست. «+ قانون» یک دامنه را مستقیم و بدون VPN می‌فرستد.</translation>
    </message>
    <message id="routesBypassesVpn">
        <source>bypasses VPN</source>
        <translation>بدون VPN</translation>
    </message>
    <message id="routesVerdictVpn">
        <source>VPN</source>
        <translation>با VPN</translation>
    </message>
    <message id="routesVerdictDirect">
        <source>direct</source>
        <translation>مستقیم</translation>
    </message>
    <message id="routesVerdictBlock">
        <source>block</source>
        <translation>مسدود</translation>
    </message>
    <message id="routesLegendVpn">
        <source>via VPN</source>
        <translation>از طریق VPN</translation>
    </message>
    <message id="routesDirectDomainTitle">
        <source>Direct domain</source>
        <translation>دامنهٔ مستقیم</translation>
    </message>
    <message id="routesEditDomainTitle">
        <source>Edit domain</source>
        <translation>ویرایش دامنه</translation>
    </message>
    <message id="routesDirectDomainHint">
        <source>This domain goes straight past the VPN.</source>
        <translation>این دامنه مستقیم و بدون VPN می‌رود.</translation>
    </message>
    <message id="routesDomainLabel">
        <source>Domain</source>
        <translation>دامنه</translation>
    </message>
    <message id="routesDomainSample">
        <source>example.com</source>
        <translation>example.com</translation>
    </message>
    <message id="routesEdit">
        <source>Edit</source>
        <translation>ویرایش</translation>
    </message>
    <message id="routesRemove">
        <source>Remove</source>
        <translation>حذف</translation>
    </message>
    <message id="routesReconnectingToApply">
        <source>Reconnecting to apply…</source>
        <translation>اتصال دوباره برای اعمال…</translation>
    </message>
    <message id="policyTitle">
        <source>Routing Rules</source>
        <translation>قوانین مسیریابی</translation>
    </message>
    <message id="policyTabCategories">
        <source>Categories</source>
        <translation>دسته‌ها</translation>
    </message>
    <message id="policyTabPersonal">
        <source>Personal</source>
        <translation>شخصی</translation>
    </message>
    <message id="policyRefresh">
        <source>Refresh</source>
        <translation>به‌روزرسانی</translation>
    </message>
    <message id="policyRulesActive">
        <source>rules active</source>
        <translation>قانون فعال</translation>
    </message>
    <message id="policyNoCategories">
        <source>No categories yet. Connect to the server to load the policy bundle.</source>
        <translation>هنوز دسته‌ای نیست. برای بارگیری بستهٔ سیاست به سرور وصل شوید.</translation>
    </message>
    <message id="policyClearOverride">
        <source>Clear override</source>
        <translation>حذف تنظیم دستی</translation>
    </message>
    <message id="policyToggleFailed">
        <source>Toggle failed: %1</source>
        <translation>تغییر وضعیت ممکن نشد: %1</translation>
    </message>
    <message id="policyAdd">
        <source>Add</source>
        <translation>افزودن</translation>
    </message>
    <message id="policyNoPersonal">
        <source>No personal rules. Add a domain above to set a manual bypass / tunnel / block override.</source>
        <translation>قانون شخصی‌ای نیست. دامنه‌ای را در بالا اضافه کنید تا به‌صورت دستی تعیین کنید مستقیم برود، از تونل برود یا مسدود شود.</translation>
    </message>
    <message id="policyInactiveNotStarted">
        <source>Tunnel is not running — connect to load the policy bundle.</source>
        <translation>تونل در حال اجرا نیست — برای بارگیری بستهٔ سیاست وصل شوید.</translation>
    </message>
    <message id="policyInactiveNoUrl">
        <source>This server has no policy URL configured.</source>
        <translation>برای این سرور نشانی سیاست تنظیم نشده است.</translation>
    </message>
    <message id="policyInactive">
        <source>Policy subscription is inactive.</source>
        <translation>اشتراک سیاست غیرفعال است.</translation>
    </message>
    <message id="policyDomainDuplicate">
        <source>Domain already in the list</source>
        <translation>این دامنه از قبل در فهرست است</translation>
    </message>
    <message id="policyEnterDomain">
        <source>Enter a domain</source>
        <translation>یک دامنه وارد کنید</translation>
    </message>
    <message id="policyDomainInvalid">
        <source>Not a domain name. Enter one like example.com</source>
        <translation>این نام دامنه نیست. دامنه‌ای مانند example.com وارد کنید</translation>
    </message>
    <message id="policyRuleKeptOnDevice">
        <source>The account service did not answer: the change is kept on this device and sent to your account when the service answers again.</source>
        <translation>سرویس حساب پاسخ نداد: تغییر روی این دستگاه نگه داشته می‌شود و وقتی سرویس دوباره پاسخ دهد به حساب شما فرستاده می‌شود.</translation>
    </message>
    <message id="policyRuleNotStored">
        <source>The change could not be saved on this device; it holds until the app is closed.</source>
        <translation>ذخیرهٔ تغییر روی این دستگاه ممکن نشد؛ تا بسته شدن برنامه برقرار می‌ماند.</translation>
    </message>
    <message id="policyPendingBanner">
        <source>Some changes are kept on this device and will be sent to your account when the service answers.</source>
        <translation>برخی تغییرها روی این دستگاه نگه داشته شده‌اند و وقتی سرویس پاسخ دهد به حساب شما فرستاده می‌شوند.</translation>
    </message>
    <message id="routesCountryDE">
        <source>Germany</source>
        <translation>آلمان</translation>
    </message>
    <message id="routesCountryNL">
        <source>Netherlands</source>
        <translation>هلند</translation>
    </message>
    <message id="routesCountryFR">
        <source>France</source>
        <translation>فرانسه</translation>
    </message>
    <message id="routesCountryGB">
        <source>United Kingdom</source>
        <translation>بریتانیا</translation>
    </message>
    <message id="routesCountryIE">
        <source>Ireland</source>
        <translation>ایرلند</translation>
    </message>
    <message id="routesCountrySE">
        <source>Sweden</source>
        <translation>سوئد</translation>
    </message>
    <message id="routesCountryNO">
        <source>Norway</source>
        <translation>نروژ</translation>
    </message>
    <message id="routesCountryFI">
        <source>Finland</source>
        <translation>فنلاند</translation>
    </message>
    <message id="routesCountryDK">
        <source>Denmark</source>
        <translation>دانمارک</translation>
    </message>
    <message id="routesCountryPL">
        <source>Poland</source>
        <translation>لهستان</translation>
    </message>
    <message id="routesCountryCZ">
        <source>Czechia</source>
        <translation>چک</translation>
    </message>
    <message id="routesCountryAT">
        <source>Austria</source>
        <translation>اتریش</translation>
    </message>
    <message id="routesCountryCH">
        <source>Switzerland</source>
        <translation>سوئیس</translation>
    </message>
    <message id="routesCountryES">
        <source>Spain</source>
        <translation>اسپانیا</translation>
    </message>
    <message id="routesCountryPT">
        <source>Portugal</source>
        <translation>پرتغال</translation>
    </message>
    <message id="routesCountryIT">
        <source>Italy</source>
        <translation>ایتالیا</translation>
    </message>
    <message id="routesCountryBE">
        <source>Belgium</source>
        <translation>بلژیک</translation>
    </message>
    <message id="routesCountryLU">
        <source>Luxembourg</source>
        <translation>لوکزامبورگ</translation>
    </message>
    <message id="routesCountryEE">
        <source>Estonia</source>
        <translation>استونی</translation>
    </message>
    <message id="routesCountryLV">
        <source>Latvia</source>
        <translation>لتونی</translation>
    </message>
    <message id="routesCountryLT">
        <source>Lithuania</source>
        <translation>لیتوانی</translation>
    </message>
    <message id="routesCountryRO">
        <source>Romania</source>
        <translation>رومانی</translation>
    </message>
    <message id="routesCountryBG">
        <source>Bulgaria</source>
        <translation>بلغارستان</translation>
    </message>
    <message id="routesCountryHU">
        <source>Hungary</source>
        <translation>مجارستان</translation>
    </message>
    <message id="routesCountrySK">
        <source>Slovakia</source>
        <translation>اسلواکی</translation>
    </message>
    <message id="routesCountrySI">
        <source>Slovenia</source>
        <translation>اسلوونی</translation>
    </message>
    <message id="routesCountryHR">
        <source>Croatia</source>
        <translation>کرواسی</translation>
    </message>
    <message id="routesCountryRS">
        <source>Serbia</source>
        <translation>صربستان</translation>
    </message>
    <message id="routesCountryMD">
        <source>Moldova</source>
        <translation>مولداوی</translation>
    </message>
    <message id="routesCountryUA">
        <source>Ukraine</source>
        <translation>اوکراین</translation>
    </message>
    <message id="routesCountryGR">
        <source>Greece</source>
        <translation>یونان</translation>
    </message>
    <message id="routesCountryUS">
        <source>United States</source>
        <translation>ایالات متحده</translation>
    </message>
    <message id="routesCountryCA">
        <source>Canada</source>
        <translation>کانادا</translation>
    </message>
    <message id="routesCountryMX">
        <source>Mexico</source>
        <translation>مکزیک</translation>
    </message>
    <message id="routesCountryJP">
        <source>Japan</source>
        <translation>ژاپن</translation>
    </message>
    <message id="routesCountryKR">
        <source>South Korea</source>
        <translation>کرهٔ جنوبی</translation>
    </message>
    <message id="routesCountrySG">
        <source>Singapore</source>
        <translation>سنگاپور</translation>
    </message>
    <message id="routesCountryHK">
        <source>Hong Kong</source>
        <translation>هنگ کنگ</translation>
    </message>
    <message id="routesCountryTW">
        <source>Taiwan</source>
        <translation>تایوان</translation>
    </message>
    <message id="routesCountryTH">
        <source>Thailand</source>
        <translation>تایلند</translation>
    </message>
    <message id="routesCountryVN">
        <source>Vietnam</source>
        <translation>ویتنام</translation>
    </message>
    <message id="routesCountryID">
        <source>Indonesia</source>
        <translation>اندونزی</translation>
    </message>
    <message id="routesCountryPH">
        <source>Philippines</source>
        <translation>فیلیپین</translation>
    </message>
    <message id="routesCountryMY">
        <source>Malaysia</source>
        <translation>مالزی</translation>
    </message>
    <message id="routesCountryIN">
        <source>India</source>
        <translation>هند</translation>
    </message>
    <message id="routesCountryAU">
        <source>Australia</source>
        <translation>استرالیا</translation>
    </message>
    <message id="routesCountryNZ">
        <source>New Zealand</source>
        <translation>نیوزیلند</translation>
    </message>
    <message id="routesCountryAE">
        <source>UAE</source>
        <translation>امارات</translation>
    </message>
    <message id="routesCountrySA">
        <source>Saudi Arabia</source>
        <translation>عربستان سعودی</translation>
    </message>
    <message id="routesCountryTR">
        <source>Türkiye</source>
        <translation>ترکیه</translation>
    </message>
    <message id="routesCountryIL">
        <source>Israel</source>
        <translation>اسرائیل</translation>
    </message>
    <message id="routesCountryEG">
        <source>Egypt</source>
        <translation>مصر</translation>
    </message>
    <message id="routesCountryIR">
        <source>Iran</source>
        <translation>ایران</translation>
    </message>
    <message id="routesCountryBR">
        <source>Brazil</source>
        <translation>برزیل</translation>
    </message>
    <message id="routesCountryAR">
        <source>Argentina</source>
        <translation>آرژانتین</translation>
    </message>
    <message id="routesCountryCL">
        <source>Chile</source>
        <translation>شیلی</translation>
    </message>
    <message id="routesCountryCO">
        <source>Colombia</source>
        <translation>کلمبیا</translation>
    </message>
    <message id="routesCountryZA">
        <source>South Africa</source>
        <translation>آفریقای جنوبی</translation>
    </message>
    <message id="routesCountryRU">
        <source>Russia</source>
        <translation>روسیه</translation>
    </message>
    <message id="routesCountryBY">
        <source>Belarus</source>
        <translation>بلاروس</translation>
    </message>
    <message id="routesCountryKZ">
        <source>Kazakhstan</source>
        <translation>قزاقستان</translation>
    </message>
    <message id="routesCountryAM">
        <source>Armenia</source>
        <translation>ارمنستان</translation>
    </message>
    <message id="routesCountryGE">
        <source>Georgia</source>
        <translation>گرجستان</translation>
    </message>
    <message id="routesCountryAZ">
        <source>Azerbaijan</source>
        <translation>آذربایجان</translation>
    </message>
    <message id="routesCountryIS">
        <source>Iceland</source>
        <translation>ایسلند</translation>
    </message>
    <message id="routesCountryMT">
        <source>Malta</source>
        <translation>مالت</translation>
    </message>
    <message id="routesCountryCY">
        <source>Cyprus</source>
        <translation>قبرس</translation>
    </message>
    <message id="routesCountryAL">
        <source>Albania</source>
        <translation>آلبانی</translation>
    </message>
    <message id="routesCountryMK">
        <source>North Macedonia</source>
        <translation>مقدونیهٔ شمالی</translation>
    </message>
    <message id="routesCountryBA">
        <source>Bosnia and Herzegovina</source>
        <translation>بوسنی و هرزگوین</translation>
    </message>
    <message id="routesCountryME">
        <source>Montenegro</source>
        <translation>مونته‌نگرو</translation>
    </message>
    <message id="routesCountryAD">
        <source>Andorra</source>
        <translation>آندورا</translation>
    </message>
    <message id="routesCountryLI">
        <source>Liechtenstein</source>
        <translation>لیختن‌اشتاین</translation>
    </message>
    <message id="routesCountryMC">
        <source>Monaco</source>
        <translation>موناکو</translation>
    </message>
    <message id="routesCountryUZ">
        <source>Uzbekistan</source>
        <translation>ازبکستان</translation>
    </message>
    <message id="routesCountryKG">
        <source>Kyrgyzstan</source>
        <translation>قرقیزستان</translation>
    </message>
    <message id="routesCountryMN">
        <source>Mongolia</source>
        <translation>مغولستان</translation>
    </message>
    <message id="routesCountryKH">
        <source>Cambodia</source>
        <translation>کامبوج</translation>
    </message>
    <message id="routesCountryLA">
        <source>Laos</source>
        <translation>لائوس</translation>
    </message>
    <message id="routesCountryMM">
        <source>Myanmar</source>
        <translation>میانمار</translation>
    </message>
    <message id="routesCountryBD">
        <source>Bangladesh</source>
        <translation>بنگلادش</translation>
    </message>
    <message id="routesCountryPK">
        <source>Pakistan</source>
        <translation>پاکستان</translation>
    </message>
    <message id="routesCountryLK">
        <source>Sri Lanka</source>
        <translation>سری‌لانکا</translation>
    </message>
    <message id="routesCountryNP">
        <source>Nepal</source>
        <translation>نپال</translation>
    </message>
    <message id="routesCountryMO">
        <source>Macao</source>
        <translation>ماکائو</translation>
    </message>
    <message id="routesCountryBN">
        <source>Brunei</source>
        <translation>برونئی</translation>
    </message>
    <message id="routesCountryQA">
        <source>Qatar</source>
        <translation>قطر</translation>
    </message>
    <message id="routesCountryKW">
        <source>Kuwait</source>
        <translation>کویت</translation>
    </message>
    <message id="routesCountryBH">
        <source>Bahrain</source>
        <translation>بحرین</translation>
    </message>
    <message id="routesCountryOM">
        <source>Oman</source>
        <translation>عمان</translation>
    </message>
    <message id="routesCountryJO">
        <source>Jordan</source>
        <translation>اردن</translation>
    </message>
    <message id="routesCountryLB">
        <source>Lebanon</source>
        <translation>لبنان</translation>
    </message>
    <message id="routesCountryMA">
        <source>Morocco</source>
        <translation>مراکش</translation>
    </message>
    <message id="routesCountryTN">
        <source>Tunisia</source>
        <translation>تونس</translation>
    </message>
    <message id="routesCountryDZ">
        <source>Algeria</source>
        <translation>الجزایر</translation>
    </message>
    <message id="routesCountryNG">
        <source>Nigeria</source>
        <translation>نیجریه</translation>
    </message>
    <message id="routesCountryKE">
        <source>Kenya</source>
        <translation>کنیا</translation>
    </message>
    <message id="routesCountryGH">
        <source>Ghana</source>
        <translation>غنا</translation>
    </message>
    <message id="routesCountryPE">
        <source>Peru</source>
        <translation>پرو</translation>
    </message>
    <message id="routesCountryUY">
        <source>Uruguay</source>
        <translation>اروگوئه</translation>
    </message>
    <message id="routesCountryVE">
        <source>Venezuela</source>
        <translation>ونزوئلا</translation>
    </message>
    <message id="routesCountryEC">
        <source>Ecuador</source>
        <translation>اکوادور</translation>
    </message>
    <message id="routesCountryBO">
        <source>Bolivia</source>
        <translation>بولیوی</translation>
    </message>
    <message id="routesCountryPY">
        <source>Paraguay</source>
        <translation>پاراگوئه</translation>
    </message>
    <message id="routesCountryCR">
        <source>Costa Rica</source>
        <translation>کاستاریکا</translation>
    </message>
    <message id="routesCountryPA">
        <source>Panama</source>
        <translation>پاناما</translation>
    </message>
    <message id="routesCountryPR">
        <source>Puerto Rico</source>
        <translation>پورتوریکو</translation>
    </message>
    <message id="routesCountryGT">
        <source>Guatemala</source>
        <translation>گواتمالا</translation>
    </message>
    <message id="routesCountryDO">
        <source>Dominican Republic</source>
        <translation>جمهوری دومینیکن</translation>
    </message>
    <message id="routesCountryJM">
        <source>Jamaica</source>
        <translation>جامائیکا</translation>
    </message>
    <message id="routesCountryBS">
        <source>Bahamas</source>
        <translation>باهاما</translation>
    </message>
    <message id="dnsCustomInvalid">
        <source>Enter an IP address, optionally with a port: 1.1.1.1 or 1.1.1.1:5353</source>
        <translation>یک نشانی IP وارد کنید، در صورت نیاز با درگاه: 1.1.1.1 یا 1.1.1.1:5353</translation>
    </message>
    <message id="policyRuleCount" numerus="yes">
        <source>%n rule(s)</source>
        <translation>
            <numerusform>%n قانون</numerusform>
        </translation>
    </message>
    <message id="settingsLanguageSystem">
        <source>System</source>
        <translation>پیش‌فرض سیستم</translation>
    </message>
    <message id="settingsLicensesIntro">
        <source>Quorvi %1 is built with the following libraries and fonts, each under its own licence.</source>
        <extracomment>%1: the client&apos;s version</extracomment>
        <translation>Quorvi %1 از کتابخانه‌ها و قلم‌های زیر استفاده می‌کند که هر کدام مجوز خود را دارند.</translation>
    </message>
    <message id="logNoFile">
        <source>No log file found at:
%1</source>
        <extracomment>%1: the path of the log file</extracomment>
        <translation>فایل گزارش در این مسیر پیدا نشد:
%1</translation>
    </message>
    <message id="logReadError">
        <source>Error reading logs: %1</source>
        <extracomment>%1: the reason the file could not be read</extracomment>
        <translation>خطا در خواندن گزارش‌ها: %1</translation>
    </message>
    <message id="logCopy">
        <source>Copy logs</source>
        <translation>کپی گزارش‌ها</translation>
    </message>
    <message id="logClear">
        <source>Empty the log</source>
        <translation>پاک کردن گزارش</translation>
    </message>
    <message id="logRefresh">
        <source>Refresh</source>
        <translation>تازه‌سازی</translation>
    </message>
    <message id="logClearTitle">
        <source>Empty the log file?</source>
        <translation>فایل گزارش پاک شود؟</translation>
    </message>
    <message id="logClearBody">
        <source>Everything the log file holds is removed. This cannot be undone.</source>
        <translation>همهٔ محتوای فایل گزارش حذف می‌شود. این کار برگشت‌پذیر نیست.</translation>
    </message>
    <message id="logClearConfirm">
        <source>Empty</source>
        <translation>پاک کردن</translation>
    </message>
    <message id="logClearFailed">
        <source>The log file could not be emptied</source>
        <translation>پاک کردن فایل گزارش ممکن نشد</translation>
    </message>
    <message id="wizardFinish">
        <source>Apply settings</source>
        <translation>اعمال تنظیمات</translation>
    </message>
    <message id="lockPinCheckFailed">
        <source>The PIN could not be checked: the secure store is not available.</source>
        <translation>بررسی PIN ممکن نشد: فضای ذخیره‌سازی امن در دسترس نیست.</translation>
    </message>
    <message id="lockPinSaveFailed">
        <source>The PIN could not be saved: the secure store refused it.</source>
        <translation>ذخیرهٔ PIN ممکن نشد: فضای ذخیره‌سازی امن آن را نپذیرفت.</translation>
    </message>
    <message id="lockDisableFailed">
        <source>The app lock could not be switched off: the secure store refused it.</source>
        <translation>قفل برنامه خاموش نشد: فضای ذخیره‌سازی امن آن را نپذیرفت.</translation>
    </message>
    <message id="lockKeypadDelete">
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message id="qrApproveInvalidCode">
        <source>This is not a Quorvi sign-in code.</source>
        <translation>این کد ورود Quorvi نیست.</translation>
    </message>
    <message id="passphraseSignupTitle">
        <source>Anonymous account</source>
        <translation>حساب ناشناس</translation>
    </message>
    <message id="passphraseSignupHeading">
        <source>Create an anonymous account</source>
        <translation>ساخت حساب ناشناس</translation>
    </message>
    <message id="passphraseSignupIntro">
        <source>We&apos;ll generate your account number and a five-word passphrase. No e-mail, no phone, nothing that links to you.</source>
        <translation>شمارهٔ حساب و یک عبارت عبور پنج‌کلمه‌ای برایتان می‌سازیم. بدون ایمیل، بدون تلفن، بدون هیچ پیوندی با هویت شما.</translation>
    </message>
    <message id="passphraseSignupWarning">
        <source>If you lose the passphrase, you lose access. There is no recovery. You can attach an e-mail later as a backup.</source>
        <translation>اگر عبارت عبور را گم کنید، دسترسی را از دست می‌دهید. بازیابی وجود ندارد. بعداً می‌توانید ایمیلی را به‌عنوان راه پشتیبان متصل کنید.</translation>
    </message>
    <message id="passphraseGenerate">
        <source>Generate</source>
        <translation>ساختن</translation>
    </message>
    <message id="passphraseSaveTheseTitle">
        <source>SAVE THESE DETAILS</source>
        <translation>این اطلاعات را ذخیره کنید</translation>
    </message>
    <message id="passphraseShownOnce">
        <source>This is the only time you&apos;ll see them.</source>
        <translation>این تنها باری است که آن‌ها را می‌بینید.</translation>
    </message>
    <message id="passphraseAccountNumber">
        <source>Account number</source>
        <translation>شمارهٔ حساب</translation>
    </message>
    <message id="passphrasePhrase">
        <source>Passphrase</source>
        <translation>عبارت عبور</translation>
    </message>
    <message id="passphraseCopy">
        <source>Copy</source>
        <translation>کپی</translation>
    </message>
    <message id="passphraseCopied">
        <source>Copied</source>
        <translation>کپی شد</translation>
    </message>
    <message id="passphraseSavedCheck">
        <source>I have saved the number and the passphrase in a safe place</source>
        <translation>شماره و عبارت عبور را در جای امنی ذخیره کرده‌ام</translation>
    </message>
    <message id="passphraseContinue">
        <source>Continue</source>
        <translation>ادامه</translation>
    </message>
    <message id="passphraseErrServerMissing">
        <source>Server not configured</source>
        <translation>سرور پیکربندی نشده است</translation>
    </message>
    <message id="passphraseErrNetwork">
        <source>No connection to the server</source>
        <translation>ارتباط با سرور برقرار نیست</translation>
    </message>
    <message id="passphraseErrServer">
        <source>Server error, try again later</source>
        <translation>خطای سرور، بعداً دوباره تلاش کنید</translation>
    </message>
    <message id="passphraseErrSignupFailed">
        <source>Could not create the account (%1)</source>
        <translation>ساخت حساب ممکن نشد (%1)</translation>
    </message>
    <message id="passphraseLoginTitle">
        <source>Sign in with passphrase</source>
        <translation>ورود با عبارت عبور</translation>
    </message>
    <message id="passphraseLoginIntro">
        <source>Enter your account number and passphrase.</source>
        <translation>شمارهٔ حساب و عبارت عبور خود را وارد کنید.</translation>
    </message>
    <message id="passphraseErrInvalid">
        <source>Wrong number or passphrase</source>
        <translation>شماره یا عبارت عبور نادرست است</translation>
    </message>
    <message id="passphraseErrLoginFailed">
        <source>Could not sign in (%1)</source>
        <translation>ورود ممکن نشد (%1)</translation>
    </message>
    <message id="passphraseFileNoFolder">
        <source>there is no downloads or documents folder</source>
        <extracomment>The reason after &quot;Could not save file: &quot;</extracomment>
        <translation>پوشه‌ی دانلودها یا اسناد وجود ندارد</translation>
    </message>
    <message id="accountTitleWithNumber">
        <source>Account %1</source>
        <extracomment>%1: the account number</extracomment>
        <translation>حساب %1</translation>
    </message>
    <message id="accountIdTitle">
        <source>Account ID</source>
        <translation>شناسهٔ حساب</translation>
    </message>
    <message id="accountIdHint">
        <source>Give this number when contacting support</source>
        <translation>هنگام تماس با پشتیبانی این شماره را بگویید</translation>
    </message>
    <message id="accountCopy">
        <source>Copy</source>
        <translation>کپی</translation>
    </message>
    <message id="accountCopied">
        <source>Copied</source>
        <translation>کپی شد</translation>
    </message>
    <message id="supportTitle">
        <source>Support</source>
        <translation>پشتیبانی</translation>
    </message>
    <message id="accountMethodsTitle">
        <source>Sign-in methods</source>
        <translation>روش‌های ورود</translation>
    </message>
    <message id="accountMethodsManage">
        <source>Manage sign-in methods</source>
        <translation>مدیریت روش‌های ورود</translation>
    </message>
    <message id="accountMethodEmailShort">
        <source>email</source>
        <translation>ایمیل</translation>
    </message>
    <message id="accountMethodPhraseShort">
        <source>phrase</source>
        <translation>عبارت</translation>
    </message>
    <message id="accountMethodsLinked">
        <source>Linked: %1</source>
        <extracomment>%1: the linked methods, joined by commas</extracomment>
        <translation>متصل: %1</translation>
    </message>
    <message id="accountMethodsNone">
        <source>No linked sign-in methods</source>
        <translation>هیچ روش ورودی متصل نیست</translation>
    </message>
    <message id="accountMethodsIntro">
        <source>An account may have several sign-in methods. At least one must always stay linked.</source>
        <translation>هر حساب می‌تواند چند روش ورود داشته باشد. دست‌کم یکی همیشه باید متصل بماند.</translation>
    </message>
    <message id="accountMethodPassphrase">
        <source>Passphrase</source>
        <translation>عبارت عبور</translation>
    </message>
    <message id="accountMethodEmail">
        <source>Email + password</source>
        <translation>ایمیل + گذرواژه</translation>
    </message>
    <message id="accountGoogleLinked">
        <source>Linked</source>
        <translation>متصل</translation>
    </message>
    <message id="accountGoogleHint">
        <source>Link through the Google sign-in screen</source>
        <translation>از طریق صفحهٔ ورود Google متصل کنید</translation>
    </message>
    <message id="accountRemove">
        <source>Remove</source>
        <translation>حذف</translation>
    </message>
    <message id="accountLink">
        <source>Link</source>
        <translation>اتصال</translation>
    </message>
    <message id="accountCancel">
        <source>Cancel</source>
        <translation>لغو</translation>
    </message>
    <message id="accountRemoveEmailTitle">
        <source>Remove email and password?</source>
        <translation>ایمیل و گذرواژه حذف شود؟</translation>
    </message>
    <message id="accountRemoveEmailBody">
        <source>Email recovery stops working. Make sure at least one other sign-in method remains.</source>
        <translation>بازیابی با ایمیل دیگر کار نمی‌کند. مطمئن شوید دست‌کم یک روش ورود دیگر باقی می‌ماند.</translation>
    </message>
    <message id="accountRemovePassphraseTitle">
        <source>Remove the passphrase?</source>
        <translation>عبارت عبور حذف شود؟</translation>
    </message>
    <message id="accountRemovePassphraseBody">
        <source>Signing in with the phrase stops working. Make sure at least one other sign-in method remains.</source>
        <translation>ورود با عبارت دیگر کار نمی‌کند. مطمئن شوید دست‌کم یک روش ورود دیگر باقی می‌ماند.</translation>
    </message>
    <message id="accountEmailRemoved">
        <source>Email removed</source>
        <translation>ایمیل حذف شد</translation>
    </message>
    <message id="accountPassphraseRemoved">
        <source>Passphrase removed</source>
        <translation>عبارت عبور حذف شد</translation>
    </message>
    <message id="accountEmailAttached">
        <source>Email linked. Check your mail to confirm it.</source>
        <translation>ایمیل متصل شد. برای تأیید، صندوق ایمیل خود را ببینید.</translation>
    </message>
    <message id="accountSavePhraseTitle">
        <source>Save the phrase</source>
        <translation>عبارت را ذخیره کنید</translation>
    </message>
    <message id="accountSavePhraseBody">
        <source>This is the only time you see it. Write it down in a safe place.</source>
        <translation>فقط همین یک بار آن را می‌بینید. آن را در جای امنی یادداشت کنید.</translation>
    </message>
    <message id="accountPhraseSaved">
        <source>I have saved it</source>
        <translation>ذخیره کردم</translation>
    </message>
    <message id="accountMethodLastOne">
        <source>This is the only sign-in method — link another one first</source>
        <translation>این تنها روش ورود است — اول روش دیگری را متصل کنید</translation>
    </message>
    <message id="accountMethodEmailTaken">
        <source>This email is linked to another account</source>
        <translation>این ایمیل به حساب دیگری متصل است</translation>
    </message>
    <message id="accountMethodAuthError">
        <source>Authorisation error: %1</source>
        <extracomment>%1: the failure code</extracomment>
        <translation>خطای احراز هویت: %1</translation>
    </message>
    <message id="accountMethodFailed">
        <source>The action failed (%1)</source>
        <extracomment>%1: the failure</extracomment>
        <translation>انجام نشد (%1)</translation>
    </message>
    <message id="accountAttachEmailTitle">
        <source>Link email</source>
        <translation>اتصال ایمیل</translation>
    </message>
    <message id="accountPasswordLabel">
        <source>Password</source>
        <translation>گذرواژه</translation>
    </message>
    <message id="accountEmailInvalid">
        <source>invalid</source>
        <translation>نامعتبر</translation>
    </message>
    <message id="accountPasswordShort">
        <source>min 8 chars</source>
        <translation>دست‌کم ۸ نویسه</translation>
    </message>
    <message id="devicesThisDevice">
        <source>This device</source>
        <translation>این دستگاه</translation>
    </message>
    <message id="devicesEndCurrentBody">
        <source>This is the session of this device: ending it signs you out here.</source>
        <translation>این نشستِ همین دستگاه است: با پایان دادن به آن، از حساب در این دستگاه خارج می‌شوید.</translation>
    </message>
    <message id="speedErrorProxyAddress">
        <source>The tunnel&apos;s proxy address %1 cannot be used</source>
        <translation>نشانی پراکسی تونل %1 قابل استفاده نیست</translation>
    </message>
    <message id="speedErrorTarget">
        <source>The measuring address %1 is not an IPv4 address</source>
        <translation>نشانی سرویس سنجش %1 یک نشانی IPv4 نیست</translation>
    </message>
    <message id="speedErrorNoAuth">
        <source>The tunnel&apos;s proxy refused a connection without a password</source>
        <translation>پراکسی تونل اتصال بدون گذرواژه را نپذیرفت</translation>
    </message>
    <message id="speedErrorConnectRefused">
        <source>The tunnel refused the connection to the measuring service (code %1)</source>
        <translation>تونل اتصال به سرویس سنجش را رد کرد (کد %1)</translation>
    </message>
    <message id="speedErrorTimeout">
        <source>The measuring service did not answer in time</source>
        <translation>سرویس سنجش به‌موقع پاسخ نداد</translation>
    </message>
    <message id="speedErrorConnection">
        <source>The connection to the measuring service failed: %1</source>
        <translation>اتصال به سرویس سنجش ناموفق بود: %1</translation>
    </message>
    <message id="speedErrorOther">
        <source>The speed test failed: %1</source>
        <translation>آزمون سرعت ناموفق بود: %1</translation>
    </message>
    <message id="statsLoadFailed">
        <source>Usage could not be loaded. Pull down to try again.</source>
        <translation>آمار مصرف بارگیری نشد. برای تلاش دوباره به پایین بکشید.</translation>
    </message>
    <message id="statsRetry">
        <source>Try again</source>
        <translation>تلاش دوباره</translation>
    </message>
    <message id="desktopTrayLocation">
        <source>Location: %1</source>
        <translation>مکان: %1</translation>
    </message>
    <message id="desktopTrayNoLocation">
        <source>No location chosen</source>
        <translation>مکانی انتخاب نشده است</translation>
    </message>
    <message id="desktopTrayLocked">
        <source>Quorvi is locked</source>
        <translation>Quorvi قفل است</translation>
    </message>
    <message id="desktopTrayConnect">
        <source>Connect</source>
        <translation>اتصال</translation>
    </message>
    <message id="desktopTrayDisconnect">
        <source>Disconnect</source>
        <translation>قطع اتصال</translation>
    </message>
    <message id="desktopTrayCancel">
        <source>Cancel connecting</source>
        <translation>لغو اتصال</translation>
    </message>
    <message id="desktopTrayShow">
        <source>Show Quorvi</source>
        <translation>نمایش Quorvi</translation>
    </message>
    <message id="desktopTrayQuit">
        <source>Quit Quorvi</source>
        <translation>خروج از Quorvi</translation>
    </message>
    <message id="desktopNotifyConnectedTitle">
        <source>Connected</source>
        <translation>متصل شد</translation>
    </message>
    <message id="desktopNotifyConnectedBody">
        <source>Your traffic now goes through %1.</source>
        <translation>ترافیک شما اکنون از %1 عبور می‌کند.</translation>
    </message>
    <message id="desktopNotifyConnectedLockedBody">
        <source>Your traffic now goes through the VPN.</source>
        <translation>ترافیک شما اکنون از VPN عبور می‌کند.</translation>
    </message>
    <message id="desktopNotifyLockedErrorBody">
        <source>Unlock Quorvi to see the details.</source>
        <translation>برای دیدن جزئیات، قفل Quorvi را باز کنید.</translation>
    </message>
    <message id="desktopNotifyLostTitle">
        <source>Connection lost</source>
        <translation>اتصال قطع شد</translation>
    </message>
    <message id="desktopNotifyFailedTitle">
        <source>Couldn&apos;t connect</source>
        <translation>اتصال برقرار نشد</translation>
    </message>
    <message id="desktopNotifyBlockedTitle">
        <source>Kill Switch engaged</source>
        <translation>کیل سوییچ فعال شد</translation>
    </message>
    <message id="desktopNotifyBlockedBody">
        <source>The Kill Switch blocks internet traffic until the tunnel is connected again.</source>
        <translation>کیل سوییچ تا اتصال دوباره‌ی تونل، ترافیک اینترنت را مسدود می‌کند.</translation>
    </message>
    <message id="desktopClosedToTrayTitle">
        <source>Quorvi is still running</source>
        <translation>Quorvi همچنان در حال اجراست</translation>
    </message>
    <message id="desktopClosedToTrayBody">
        <source>Quorvi keeps running in the tray and leaves the tunnel as it is. Choose Quit Quorvi in the tray&apos;s menu to end it.</source>
        <translation>Quorvi در سینی سیستم به کار خود ادامه می‌دهد و وضعیت تونل را تغییر نمی‌دهد. برای پایان دادن، «خروج از Quorvi» را از منوی سینی انتخاب کنید.</translation>
    </message>
    <message id="desktopCloseToTray">
        <source>Keep running in the tray</source>
        <translation>ادامه‌ی اجرا در سینی سیستم</translation>
    </message>
    <message id="desktopCloseToTrayDesc">
        <source>Closing the window leaves the tunnel as it is; quit from the tray&apos;s menu</source>
        <translation>بستن پنجره وضعیت تونل را تغییر نمی‌دهد؛ از منوی سینی خارج شوید</translation>
    </message>
    <message id="desktopQuitTitle">
        <source>Quit Quorvi?</source>
        <translation>از Quorvi خارج می‌شوید؟</translation>
    </message>
    <message id="desktopQuitBody">
        <source>The tunnel is connected. Quitting Quorvi disconnects it.</source>
        <translation>تونل متصل است. خروج از Quorvi اتصال آن را قطع می‌کند.</translation>
    </message>
    <message id="desktopQuitConfirm">
        <source>Disconnect and quit</source>
        <translation>قطع اتصال و خروج</translation>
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
        <translation>استفاده: Quorvi [--api-base-url URL] [quorvi://…]
       Quorvi [--api-base-url URL] --status | --connect | --disconnect
       Quorvi --help
  quorvi://…          باز کردن پنجره با این پیوند پیکربندی
  --status            نمایش وضعیت تونل Quorvi در حال اجرا
  --connect           وصل کردن تونل Quorvi در حال اجرا و نمایش وضعیت آن
  --disconnect        قطع کردن آن و نمایش وضعیت
  --api-base-url URL  سرویس حساب مورد استفاده (https، یا http روی همین رایانه)
  --help, -h          نمایش این راهنما
کدهای خروج: 0 انجام شد، 1 فرمان ناموفق بود، 2 استفاده‌ی نادرست، 3 Quorvi در حال اجرا نیست.</translation>
    </message>
    <message id="desktopCliNotRunning">
        <source>Quorvi is not running.</source>
        <translation>Quorvi در حال اجرا نیست.</translation>
    </message>
    <message id="desktopCliNotOurs">
        <source>Quorvi&apos;s local channel belongs to another user; nothing was sent.</source>
        <translation>کانال محلی Quorvi متعلق به کاربر دیگری است؛ چیزی فرستاده نشد.</translation>
    </message>
    <message id="desktopCliNoAnswer">
        <source>Quorvi is running but did not answer.</source>
        <translation>Quorvi در حال اجراست اما پاسخ نداد.</translation>
    </message>
    <message id="desktopCliLocked">
        <source>Quorvi is locked. Unlock it in its window first.</source>
        <translation>Quorvi قفل است. ابتدا قفل آن را در پنجره‌اش باز کنید.</translation>
    </message>
    <message id="desktopCliNoServer">
        <source>No location is chosen. Choose one in Quorvi&apos;s window first.</source>
        <translation>مکانی انتخاب نشده است. ابتدا در پنجره‌ی Quorvi یکی را انتخاب کنید.</translation>
    </message>
    <message id="desktopCliFailed">
        <source>The command failed (%1).</source>
        <translation>فرمان ناموفق بود (%1).</translation>
    </message>
    <message id="settingNotStored">
        <source>This setting could not be saved on this device; it holds until the app is closed.</source>
        <translation>این تنظیم در این دستگاه ذخیره نشد؛ تا زمان بستن برنامه برقرار می‌ماند.</translation>
    </message>
    <message id="a11yConnect">
        <source>Connect</source>
        <translation>اتصال</translation>
    </message>
    <message id="tunnelErrorEngineMissing">
        <source>Quorvi&apos;s VPN engine is missing or damaged. Reinstall Quorvi to repair it.</source>
        <translation>موتور VPN برنامهٔ Quorvi موجود نیست یا آسیب دیده است. برای رفع آن، Quorvi را دوباره نصب کنید.</translation>
    </message>
</context>
</TS>
