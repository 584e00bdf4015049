/*
 * Checks that the QR scanning screen accepts the right codes and ends correctly, from the text
 * rules up to real mouse and key input. The nonce, payload and mode tests call the parsing
 * functions directly. The others draw QR codes as pictures and hand them to a live scanner page as
 * preview frames, files or clipboard content, then read the outcome from the harness window: the
 * list of finished texts, the StackView depth and the notice. Decoding happens in the background,
 * so a check that nothing more happened has to come after settleDecodes(). The temporary folder,
 * the clipboard and the English texts are shared by the tests, while the window is made anew for
 * each case.
 */
#include "account/qr_login.h"
#include "l10n/locale_provider.h"
#include "scanner/qr_scanner.h"
#include "support/memory_preferences.h"
#include "ui/qrlogin/qr_login_text.h"
#include "ui_harness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QMimeData>
#include <QPainter>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <qrcodegen.hpp>

#include <optional>

using namespace quorvi;

namespace {

// The nonce reads back as "nonce with+plus", so accepting this code covers both the "+" for a
// space and the escaped plus. Results are compared with the whole code text, not with the nonce.
const QString kLoginCode = u"quorvi-login://?n=nonce+with%2Bplus"_qs;
// Accepted in Either mode and refused in LoginNonce mode, which makes it the code that tells the
// two modes apart.
const QString kConfigCode = u"quorvi://eyJzZXJ2ZXIiOiIxMjcuMC4wLjEifQ"_qs;
// Well formed as a QR code but accepted in neither mode, so it stands for codes that must be
// passed over.
const QString kOtherCode = u"https://example.com/not-ours"_qs;

// A QR code of `text`, black on white with a four-module quiet zone, six pixels a module.
QImage qrImage(const QString &text)
{
    constexpr int scale = 6;
    constexpr int border = 4;
    const qrcodegen::QrCode code
        = qrcodegen::QrCode::encodeText(text.toUtf8().constData(), qrcodegen::QrCode::Ecc::MEDIUM);
    // The quiet zone counts on both sides: a 29-module code gives (29 + 2 * 4) * 6 = 222 pixels.
    const int side = (code.getSize() + 2 * border) * scale;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code.getSize(); ++y) {
        for (int x = 0; x < code.getSize(); ++x) {
            if (code.getModule(x, y)) {
                // Shifting by the border keeps the quiet zone white. Module (0, 0) starts at pixel
                // (24, 24).
                painter.fillRect((x + border) * scale, (y + border) * scale, scale, scale, Qt::black);
            }
        }
    }
    return image;
}

// The codes of `texts` side by side in one picture; a blank picture for none.
QImage picture(const QStringList &texts)
{
    QList<QImage> codes;
    int width = 0;
    // Starting heights and the 320 below set a minimum size, so an empty list still gives a valid
    // 320x240 picture. One 222-pixel code gives 320x240 as well, and two such codes give 444x240.
    int height = 240;
    for (const QString &text : texts) {
        codes.append(qrImage(text));
        width += codes.constLast().width();
        height = std::max(height, codes.constLast().height());
    }
    QImage image(std::max(width, 320), height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    int x = 0;
    for (const QImage &code : std::as_const(codes)) {
        painter.drawImage(x, 0, code);
        x += code.width();
    }
    return image;
}

// A camera-like frame of `image`.
QVideoFrame frameOf(const QImage &image)
{
    // ARGB32 pixels lie in memory as B, G, R, A on a little-endian machine, which is the byte
    // order of the frame's BGRA8888 format, so rows can be copied without converting pixels.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QVideoFrame frame(QVideoFrameFormat(source.size(), QVideoFrameFormat::Format_BGRA8888));
    // The frame's memory can be written only while it is mapped. If mapping fails, the caller gets
    // an invalid frame, which carries no picture.
    if (!frame.map(QVideoFrame::WriteOnly)) {
        return {};
    }
    // The image and the frame may pad their rows differently, so rows are copied one by one, each
    // from its own stride, and no more bytes than the shorter stride holds. A 320-pixel row needs
    // 320 * 4 = 1280 bytes.
    const qsizetype rowBytes = std::min<qsizetype>(source.bytesPerLine(), frame.bytesPerLine(0));
    for (int y = 0; y < source.height(); ++y) {
        memcpy(frame.bits(0) + y * frame.bytesPerLine(0), source.constScanLine(y), rowBytes);
    }
    // Ends the write access before the frame is handed to a reader, which has to map it for
    // itself.
    frame.unmap();
    return frame;
}

// Lets every decode that has started finish and hand its result back.
void settleDecodes()
{
    // A finished job hands its result back as an event on this thread, and handling that event may
    // start further work. Repeating the wait and the delivery lets such a follow-up finish too.
    // The wait covers the global thread pool, so work run elsewhere would not be waited for.
    for (int round = 0; round < 3; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

} // namespace

// Every test that needs the screen builds its own Screen, so one case's finished texts and stack
// depth cannot leak into the next. Files in m_files and the clipboard do carry over, which is why
// the tests choose distinct file names where two must exist together and clear the clipboard where
// its content matters.
class TestQrScanner : public QObject
{
    Q_OBJECT

private:
    // Read through `this` by the callback given to the locale provider. It is declared before
    // m_locale, so it is destroyed after it.
    QStringList m_systemLocales { u"en-US"_qs };
    std::unique_ptr<LocaleProvider> m_locale; // installs the English texts
    QTemporaryDir m_files;

    // One window with the scanner pushed on its StackView.
    struct Screen
    {
        // Declared first so that the harness owning the window outlives the plain pointers below
        // it.
        UiHarness ui;
        QQuickWindow *window = nullptr;
        QQuickItem *page = nullptr;

        // On a failed load `page` stays null, and the tests check `page` before anything else. The
        // accessors below use `window` and `page` unchecked, so that check has to come first.
        explicit Screen(int mode)
        {
            window = ui.load(u"qrc:/harness/QrScannerHarness.qml"_qs);
            if (!window) {
                return;
            }
            // A QML function with untyped parameters takes and returns QVariant, so both the mode
            // and the returned page travel in one.
            QVariant opened;
            QMetaObject::invokeMethod(window, "openScanner", Q_RETURN_ARG(QVariant, opened),
                                      Q_ARG(QVariant, mode));
            page = opened.value<QQuickItem *>();
        }

        // One entry for each time the scanner reported its end: the accepted text, or "" when the
        // page was left without a code. Comparing the whole list therefore also catches a second
        // report.
        QStringList finished() const { return window->property("finishedTexts").toStringList(); }
        // 2 while the scanner lies on the opener's page, 1 once it has gone.
        int depth() const { return find<QQuickItem>(window, "stack")->property("depth").toInt(); }
        QString notice() const { return find<QQuickItem>(window, "noticeHost")->property("text").toString(); }
        QrScanner *scanner() const { return find<QrScanner>(page, "qrScannerController"); }

        // Hands `image` to the preview as a camera frame, over and over, until the screen closes
        // or `rounds` frames went through the decoder.
        void feedFrames(const QImage &image, int rounds)
        {
            // Frames go straight into the preview's sink, the place a camera would deliver them,
            // so these tests need no camera.
            QVideoSink *sink
                = find<QQuickItem>(page, "qrPreview")->property("videoSink").value<QVideoSink *>();
            const QVideoFrame frame = frameOf(image);
            for (int round = 0; round < rounds && finished().isEmpty(); ++round) {
                sink->setVideoFrame(frame);
                // Waiting here lets this frame's result reach finished() before the loop looks at
                // it again.
                settleDecodes();
            }
        }

        // Sends a real mouse click to the middle of the item, in window coordinates, so the item
        // must be laid out and uncovered for it to arrive. Invoking its signal would skip that.
        void click(const char *name)
        {
            auto *button = find<QQuickItem>(page, name);
            QTest::mouseClick(
                window, Qt::LeftButton, {},
                button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        }
    };

    // The suffix of `name` selects the picture format. Writing the same name again replaces the
    // earlier file, so two pictures needed at once must have different names.
    QString writeFile(const QString &name, const QImage &image)
    {
        const QString path = m_files.filePath(name);
        image.save(path);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip all the test functions, rather than let each one fail
        // later on a missing file.
        QVERIFY(m_files.isValid());
        MemoryPreferences preferences;
        m_locale = std::make_unique<LocaleProvider>(preferences, [this] { return m_systemLocales; });
    }

    void cleanupTestCase() { m_locale.reset(); }

    void loginNonce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("nonce");
        const std::optional<QString> none;
        QTest::newRow("plain") << u"quorvi-login://?n=abc123"_qs << std::optional(u"abc123"_qs);
        // The first group of rows fixes how the value is read, the rows expecting `none` fix what
        // is refused. A refusal covers the whole code: there is no partial result.
        QTest::newRow("plus is a space") << u"quorvi-login://?n=a+b"_qs << std::optional(u"a b"_qs);
        // Order matters in the parser: the query is split at "&" and "+" becomes a space before
        // the escapes are decoded. Decoding first would turn "a%2Bb%26c" into "a b" with a stray
        // parameter "c".
        QTest::newRow("encoded plus") << u"quorvi-login://?n=a%2Bb%26c"_qs << std::optional(u"a+b&c"_qs);
        QTest::newRow("among other parameters")
            << u"quorvi-login://host/path?x=1&n=z9&y"_qs << std::optional(u"z9"_qs);
        QTest::newRow("first n counts") << u"quorvi-login://?n=a&n=b"_qs << std::optional(u"a"_qs);
        QTest::newRow("fragment left out") << u"quorvi-login://?n=abc#x"_qs << std::optional(u"abc"_qs);
        QTest::newRow("empty n") << u"quorvi-login://?n="_qs << none;
        QTest::newRow("n without value") << u"quorvi-login://?n"_qs << none;
        // The first n decides even when it is empty; the parser must not go on to the later "b".
        QTest::newRow("first n empty") << u"quorvi-login://?n=&n=b"_qs << none;
        QTest::newRow("no query") << u"quorvi-login://"_qs << none;
        QTest::newRow("other parameter") << u"quorvi-login://?nonce=abc"_qs << none;
        QTest::newRow("configuration code") << u"quorvi://?n=abc"_qs << none;
        QTest::newRow("other scheme") << u"https://example.com/?n=abc"_qs << none;
        // The sign-in scheme is matched with its case, unlike the configuration scheme in
        // modeRules_data().
        QTest::newRow("upper case scheme") << u"QUORVI-LOGIN://?n=abc"_qs << none;
        QTest::newRow("leading space") << u" quorvi-login://?n=abc"_qs << none;
        QTest::newRow("single slash") << u"quorvi-login:/?n=abc"_qs << none;
        QTest::newRow("broken escape") << u"quorvi-login://?n=%zz"_qs << none;
        QTest::newRow("empty") << u""_qs << none;
    }

    void loginNonce()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, nonce);
        QCOMPARE(parseQrLoginNonce(text), nonce);
        // The QrLogin variant returns a plain string, with "" for no nonce. That is unambiguous
        // because an empty n already counts as none.
        QCOMPARE(QrLogin().parseQrLoginNonce(text), nonce.value_or(QString()));
    }

    void loginPayload_data()
    {
        QTest::addColumn<QString>("nonce");
        QTest::addColumn<QString>("payload");
        // Letters, digits and "-", "_", "~", "." stay as they are; the rows below cover what has
        // to be escaped.
        QTest::newRow("plain") << u"abc-123_~."_qs << u"quorvi-login://?n=abc-123_~."_qs;
        QTest::newRow("space") << u"a b"_qs << u"quorvi-login://?n=a+b"_qs;
        QTest::newRow("plus and separators") << u"a+b&n=c#d"_qs << u"quorvi-login://?n=a%2Bb%26n%3Dc%23d"_qs;
        QTest::newRow("percent") << u"100%"_qs << u"quorvi-login://?n=100%25"_qs;
        // Escapes are made from the UTF-8 bytes: four letters of two bytes each become eight
        // escapes.
        QTest::newRow("non-ASCII") << u"ключ"_qs << u"quorvi-login://?n=%D0%BA%D0%BB%D1%8E%D1%87"_qs;
    }

    void loginPayload()
    {
        QFETCH(QString, nonce);
        QFETCH(QString, payload);
        QCOMPARE(qrLoginPayload(nonce), payload);
        // Whatever the new device encodes must come back unchanged on the approving one, so a
        // change to the encoding or the parsing alone fails here.
        QCOMPARE(parseQrLoginNonce(payload), std::optional(nonce));
    }

    void modeRules_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("detected");
        QTest::addColumn<QString>("accepted"); // "" for none
        const int login = QrScanMode::LoginNonce;
        const int either = QrScanMode::Either;
        QTest::newRow("login: configuration code ignored") << login << QStringList { kConfigCode } << u""_qs;
        QTest::newRow("login: sign-in code after a configuration code")
            << login << QStringList { kConfigCode, kLoginCode } << kLoginCode;
        QTest::newRow("either: configuration code") << either << QStringList { kConfigCode } << kConfigCode;
        // The order of detection decides, not the kind of code: the foreign code is skipped, then
        // the configuration code wins although a sign-in code follows.
        QTest::newRow("either: first accepted wins")
            << either << QStringList { kOtherCode, kConfigCode, kLoginCode } << kConfigCode;
        QTest::newRow("either: empty text skipped")
            << either << QStringList { u""_qs, kLoginCode } << kLoginCode;
        // Both schemes need the full "://" at the very start of the text, so missing slashes and a
        // leading space are refused.
        QTest::newRow("either: near misses")
            << either << QStringList { u"quorvi:/x"_qs, u"quorvi-login:x"_qs, u" quorvi://x"_qs } << u""_qs;
        // A scheme's case does not matter: the import takes the code as the command line does.
        QTest::newRow("either: configuration code in capitals")
            << either << QStringList { u"QUORVI://x"_qs } << u"QUORVI://x"_qs;
        QTest::newRow("nothing detected") << either << QStringList {} << u""_qs;
    }

    void modeRules()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, detected);
        QFETCH(QString, accepted);
        const auto scanMode = static_cast<QrScanMode>(mode);
        QCOMPARE(QrScanner::firstAccepted(scanMode, detected).value_or(QString()), accepted);
    }

    // The test machine has no camera: the screen says so and offers pictures only.
    void noCamera()
    {
        // The checks below describe the screen without a camera, so they would fail on a machine
        // that has one.
        if (!QMediaDevices::videoInputs().isEmpty()) {
            QSKIP("this machine has a camera");
        }
        Screen screen(QrScanMode::Either);
        QVERIFY(screen.page);
        QTRY_VERIFY(screen.page->property("visible").toBool());
        QCOMPARE(screen.page->property("title").toString(), u"Scan QR Code"_qs);
        QVERIFY(find(screen.page, "qrNoCamera")->isVisible());
        QVERIFY(!find(screen.page, "qrHint")->isVisible());
        QVERIFY(!find(screen.page, "qrTorch")->isVisible());
        QVERIFY(!find(screen.page, "qrSwitchCamera")->isVisible());
        for (const char *name : { "qrOpenImage", "qrPasteImage" }) {
            // The name goes into the failure message, since the line number is the same for both
            // buttons.
            QVERIFY2(find(screen.page, name)->isVisible(), name);
            QVERIFY2(find(screen.page, name)->isEnabled(), name);
        }
        QVERIFY(!screen.scanner()->cameraAvailable());
    }

    // Preview frames: codes the mode refuses leave the screen scanning; the first accepted code
    // closes it with its text, once.
    void previewFrames_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QString>("accepted");
        QTest::newRow("login mode keeps scanning past a configuration code")
            << int(QrScanMode::LoginNonce) << QStringList { kConfigCode } << QStringList { kLoginCode }
            << kLoginCode;
        // The second list is empty, so the one picture holding both codes has to be enough, even
        // though the refused code is drawn first.
        QTest::newRow("login mode takes the sign-in code of two")
            << int(QrScanMode::LoginNonce) << QStringList { kConfigCode, kLoginCode } << QStringList {}
            << kLoginCode;
        QTest::newRow("either mode takes a configuration code")
            << int(QrScanMode::Either) << QStringList { kConfigCode } << QStringList { kLoginCode }
            << kConfigCode;
        QTest::newRow("foreign code and blank frames are passed over")
            << int(QrScanMode::Either) << QStringList { kOtherCode } << QStringList { kLoginCode }
            << kLoginCode;
    }

    void previewFrames()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QString, accepted);
        Screen screen(mode);
        QVERIFY(screen.page);

        screen.feedFrames(picture(first), 3);
        if (!second.isEmpty()) {
            // Blank frames between the two pictures check that a frame without any code leaves the
            // scanner running.
            screen.feedFrames(picture({}), 2);
            screen.feedFrames(picture(second), 3);
        }
        // Exactly one entry: the same code is offered in several frames, yet it may be reported
        // once.
        QCOMPARE(screen.finished(), QStringList { accepted });
        QCOMPARE(screen.depth(), 1);
        QVERIFY(screen.scanner()->handled());
    }

    // Pictures from a file or the clipboard go through the same rules; a picture without an
    // accepted code (or no picture at all) is said so and the screen stays.
    void pictures_data()
    {
        QTest::addColumn<QString>("source"); // "file", "clipboard image", "clipboard file"
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("accepted"); // "" when the screen stays
        QTest::addColumn<QString>("notice");
        const QString noCode = u"No Quorvi QR code found in this image"_qs;
        for (const QString &source : { u"file"_qs, u"clipboard image"_qs, u"clipboard file"_qs }) {
            QTest::addRow("%s: sign-in code", qPrintable(source))
                << source << QStringList { kLoginCode } << kLoginCode << u""_qs;
            QTest::addRow("%s: configuration code refused", qPrintable(source))
                << source << QStringList { kConfigCode } << u""_qs << noCode;
            QTest::addRow("%s: no code", qPrintable(source)) << source << QStringList {} << u""_qs << noCode;
        }
        // These sources stand outside the loop because none of them yields a picture to decode;
        // each has its notice instead.
        QTest::newRow("unreadable file")
            << u"broken file"_qs << QStringList {} << u""_qs << u"Couldn't open this image"_qs;
        // An address that is not a local file gets the same notice as a file that cannot be read.
        QTest::newRow("remote address")
            << u"remote"_qs << QStringList {} << u""_qs << u"Couldn't open this image"_qs;
        QTest::newRow("empty clipboard")
            << u"empty clipboard"_qs << QStringList {} << u""_qs << u"There is no image on the clipboard"_qs;
    }

    void pictures()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, codes);
        QFETCH(QString, accepted);
        QFETCH(QString, notice);
        Screen screen(QrScanMode::LoginNonce);
        QVERIFY(screen.page);
        QClipboard *clipboard = QGuiApplication::clipboard();
        // The clipboard outlives a row. Without clearing it, the "empty clipboard" row would find
        // the picture an earlier row left there.
        clipboard->clear();

        const QImage image = picture(codes);
        if (source == u"file") {
            const QUrl url = QUrl::fromLocalFile(writeFile(u"code.png"_qs, image));
            QMetaObject::invokeMethod(screen.page, "decodeImageFile", Q_ARG(QVariant, url));
        } else if (source == u"broken file" || source == u"remote") {
            QString path = m_files.filePath(u"broken.png"_qs);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
            file.close();
            const QUrl url
                = source == u"remote" ? QUrl(u"http://127.0.0.1:9/code.png"_qs) : QUrl::fromLocalFile(path);
            QMetaObject::invokeMethod(screen.page, "decodeImageFile", Q_ARG(QVariant, url));
        } else {
            // The "empty clipboard" source matches neither branch and goes on to the paste with
            // the cleared clipboard.
            if (source == u"clipboard image") {
                clipboard->setImage(image);
            } else if (source == u"clipboard file") {
                auto *data = new QMimeData;
                // The remote address comes first on purpose: pasting must pass over it and take
                // the local file behind it.
                data->setUrls({ QUrl(u"https://example.com/elsewhere.png"_qs),
                                QUrl::fromLocalFile(writeFile(u"pasted.png"_qs, image)) });
                // The clipboard takes ownership of `data`, so it is not deleted here.
                clipboard->setMimeData(data);
            }
            screen.click("qrPasteImage");
        }

        if (!accepted.isEmpty()) {
            QTRY_COMPARE(screen.finished(), QStringList { accepted });
            QCOMPARE(screen.depth(), 1);
        } else {
            // The notice is awaited first, then the remaining decodes are settled, so that a late
            // acceptance would still show up in the checks that follow.
            QTRY_COMPARE(screen.notice(), notice);
            settleDecodes();
            QVERIFY(screen.finished().isEmpty());
            QCOMPARE(screen.depth(), 2);
            QVERIFY(!screen.scanner()->handled());
        }
    }

    // "Open image" through the real file dialog (Qt's own, as on a desktop without a native one):
    // it opens over the screen, drawn, lists the folder, and the picture chosen in it is decoded.
    void openImageThroughTheFileDialog()
    {
        Screen screen(QrScanMode::LoginNonce);
        QVERIFY(screen.page);
        // A folder of its own, not m_files, so that code.png is the sole entry and sits at index
        // 0, the delegate looked up below.
        QTemporaryDir folder;
        QVERIFY(picture({ kLoginCode }).save(folder.filePath(u"code.png"_qs)));
        auto *dialog = find<QObject>(screen.page, "qrImageDialog");
        QVERIFY(dialog);
        dialog->setProperty("currentFolder", QUrl::fromLocalFile(folder.path()));

        screen.click("qrOpenImage");
        QTRY_VERIFY(dialog->property("visible").toBool());
        QQuickItem *list = nullptr;
        // The macro evaluates its expression again until it holds, so the assignment inside it
        // repeats the search until the list has been created. The search starts at the window
        // because the pop-up lies over the page, not in it.
        QTRY_VERIFY((list = find<QQuickItem>(screen.window, "fileDialogListView")) && list->isVisible());
        // The dialog's own pop-up, with a background that covers it.
        QObject *impl = list->parentItem() ? list->parentItem()->parent() : nullptr;
        // The class name confirms that climbing from the list's parent item really reached the
        // dialog, before its properties are read.
        QVERIFY(impl && QByteArray(impl->metaObject()->className()).contains("FileDialog"));
        QTRY_VERIFY(impl->property("opened").toBool());
        auto *background = impl->property("background").value<QQuickItem *>();
        QVERIFY(background && background->isVisible());
        QVERIFY(background->width() >= list->width() && background->height() >= list->height());
        // The folder is read in the background: the list may show the one it started in first.
        const QUrl picked = QUrl::fromLocalFile(folder.filePath(u"code.png"_qs));
        QQuickItem *delegate = nullptr;
        // The delegate is looked up anew on each try, because it may be replaced when the folder's
        // listing arrives. Comparing its file keeps the click from landing on an entry of the
        // previous folder.
        QTRY_VERIFY((delegate = findItem(list, u"fileDialogDelegate0"_qs))
                    && delegate->property("file").toUrl() == picked);

        const QPoint centre
            = delegate->mapToScene(QPointF(delegate->width() / 2, delegate->height() / 2)).toPoint();
        QTest::mouseDClick(screen.window, Qt::LeftButton, {}, centre);
        QTRY_COMPARE(screen.finished(), QStringList { kLoginCode });
        QVERIFY(!dialog->property("visible").toBool());
    }

    // Two pictures decoded at once: the first accepted closes the screen, the second is dropped
    // without a word.
    void secondDetectionAfterHandling()
    {
        Screen screen(QrScanMode::Either);
        QVERIFY(screen.page);
        const QUrl first = QUrl::fromLocalFile(writeFile(u"first.png"_qs, picture({ kConfigCode })));
        const QUrl second = QUrl::fromLocalFile(writeFile(u"second.png"_qs, picture({ kLoginCode })));
        // No events are processed between the two calls, so the first result cannot close the
        // screen before the second picture is handed in.
        QMetaObject::invokeMethod(screen.page, "decodeImageFile", Q_ARG(QVariant, first));
        QMetaObject::invokeMethod(screen.page, "decodeImageFile", Q_ARG(QVariant, second));
        QTRY_COMPARE(screen.finished().size(), 1);
        settleDecodes();
        // Either decode may finish first, so both texts are right; what matters is that a single
        // one arrives.
        QVERIFY(screen.finished().constFirst() == kConfigCode
                || screen.finished().constFirst() == kLoginCode);
        QCOMPARE(screen.finished().size(), 1);
        QCOMPARE(screen.notice(), u""_qs);

        // Nothing more is taken once handled.
        screen.feedFrames(picture({ kLoginCode }), 2);
        QCOMPARE(screen.finished().size(), 1);
    }

    // The page leaves its StackView before it hands the text over, so that a page the opener
    // pushes in answer stays on top.
    void openerPushesTheNextPage()
    {
        Screen screen(QrScanMode::LoginNonce);
        QVERIFY(screen.page);
        screen.window->setProperty("pushOnFinish", true);
        const QUrl url = QUrl::fromLocalFile(writeFile(u"next.png"_qs, picture({ kLoginCode })));
        QMetaObject::invokeMethod(screen.page, "decodeImageFile", Q_ARG(QVariant, url));
        QTRY_COMPARE(screen.finished(), QStringList { kLoginCode });
        // The opener's page plus the pushed one. If the scanner popped itself after reporting, it
        // could take the new page away instead.
        QTRY_COMPARE(screen.depth(), 2);
        auto *top = find<QQuickItem>(screen.window, "stack")->property("currentItem").value<QQuickItem *>();
        QVERIFY(top);
        // Depth 2 is also the depth with the scanner still open, so the name is needed to tell the
        // two apart.
        QCOMPARE(top->objectName(), u"next"_qs);
    }

    // The keyboard and the mouse's back button leave the page; Ctrl+V pastes a picture; the page
    // says which codes it takes.
    void keysAndAcceptedCodes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("escape") << u"escape"_qs;
        QTest::newRow("alt+left") << u"alt+left"_qs;
        QTest::newRow("back mouse button") << u"mouse back"_qs;
        QTest::newRow("ctrl+v") << u"ctrl+v"_qs;
    }

    void keysAndAcceptedCodes()
    {
        QFETCH(QString, action);
        Screen screen(QrScanMode::LoginNonce);
        QVERIFY(screen.page);
        QVERIFY(QTest::qWaitForWindowExposed(screen.window));
        // Key events go to the active window and on to the focused item, so the keys are sent once
        // the window is exposed and the page reports itself active.
        screen.window->requestActivate();
        QTRY_COMPARE(screen.page->property("active").toBool(), true);
        QCOMPARE(find<QQuickItem>(screen.page, "qrAccepts")->property("text").toString(),
                 u"Accepts Quorvi sign-in codes"_qs);

        if (action == u"ctrl+v") {
            QGuiApplication::clipboard()->setImage(picture({ kLoginCode }));
            QTest::keyClick(screen.window, Qt::Key_V, Qt::ControlModifier);
            QTRY_COMPARE(screen.finished(), QStringList { kLoginCode });
            // Pasting ends with a code, while the other actions must end with "", so this case
            // returns before the shared checks.
            return;
        }
        if (action == u"escape") {
            QTest::keyClick(screen.window, Qt::Key_Escape);
        } else if (action == u"alt+left") {
            QTest::keyClick(screen.window, Qt::Key_Left, Qt::AltModifier);
        } else {
            // The middle of the window shows that the back button works on the page itself,
            // without aiming at a control.
            const QPoint middle(screen.window->width() / 2, screen.window->height() / 2);
            QTest::mouseClick(screen.window, Qt::BackButton, {}, middle);
        }
        QTRY_COMPARE(screen.finished(), QStringList { QString() });
        QCOMPARE(screen.depth(), 1);
    }

    // Leaving: the back button, or the opener popping the page, ends the screen with "" once.
    void leaving_data()
    {
        QTest::addColumn<bool>("byOpener");
        QTest::newRow("back button") << false;
        QTest::newRow("popped by the opener") << true;
    }

    void leaving()
    {
        QFETCH(bool, byOpener);
        Screen screen(QrScanMode::LoginNonce);
        QVERIFY(screen.page);
        // Leaving may destroy the scanner along with its page. The QPointer then turns null, and
        // the late paste below is left out instead of reaching a deleted object.
        QPointer<QrScanner> scanner = screen.scanner();
        if (byOpener) {
            QMetaObject::invokeMethod(screen.window, "popTop");
        } else {
            QMetaObject::invokeMethod(screen.page, "goBack");
        }
        QTRY_COMPARE(screen.depth(), 1);
        QCOMPARE(screen.finished(), QStringList { u""_qs });

        // A picture handed in afterwards changes nothing.
        if (scanner) {
            // In a full run the clipboard still holds the sign-in code from the ctrl+v case, so
            // the paste offers something this mode would otherwise accept.
            QMetaObject::invokeMethod(scanner, "pasteImage");
        }
        settleDecodes();
        QCOMPARE(screen.finished(), QStringList { u""_qs });
    }
};

QTEST_MAIN(TestQrScanner)
#include "tst_qr_scanner.moc"
