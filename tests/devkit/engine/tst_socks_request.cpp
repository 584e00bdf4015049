// The SOCKS5 greeting and request parser, fed byte buffers: every prefix of a message asks for
// more (and never for more than the message holds), whole messages give their fields, and what the
// proxy must refuse gives the answer it sends.
#include "socks_request.h"

#include <QtTest>

#include <span>

using namespace quorvi::devkit::socks;

// Feeds byte buffers straight to parseGreeting, parseRequest and formatIpv6, with no socket
// involved. The _data functions build the messages and state the expected fields in rows; the test
// functions wrap the bytes in a span, parse them and compare. Status decides which fields count,
// so it is checked before the others. The parsers keep nothing between calls here: each attempt
// passes the message again from its first byte, which is why needed and consumed are totals from
// the start.
Q_DECLARE_METATYPE(quorvi::devkit::socks::Status)

namespace {

// Borrows the bytes without copying, so the array must outlive the span. A temporary such as
// bytes.left(length) lasts just long enough for the parse call it is passed to.
std::span<const std::uint8_t> view(const QByteArray &bytes)
{
    return { reinterpret_cast<const std::uint8_t *>(bytes.constData()),
             static_cast<std::size_t>(bytes.size()) };
}

// Builds head, length byte, name and port with the high byte first: 443 is 0x01BB and goes out as
// 01 bb. The total is 7 bytes plus the name. The name may have at most 255 bytes, because the
// length is cut to one byte and 256 would be announced as 0.
QByteArray domainRequest(const QByteArray &name, quint16 port)
{
    return QByteArray::fromHex("05010003") + char(name.size()) + name + char(port >> 8) + char(port & 0xFF);
}

} // namespace

// Qt Test finds the tests through the private slots and pairs each with its rows by name:
// greeting_data runs first, then greeting once per row. Renaming one without the other breaks the
// pair.
class TestSocksRequest : public QObject
{
    Q_OBJECT

private slots:
    void greeting_data();
    void greeting();
    void completeRequests_data();
    void completeRequests();
    void refusedRequests_data();
    void refusedRequests();
    void prefixesAskForTheRestOnly_data();
    void prefixesAskForTheRestOnly();
    void formatsIpv6_data();
    void formatsIpv6();
};

void TestSocksRequest::greeting_data()
{
    // Rows are streamed in column order with exactly these types. Values that do not matter for a
    // row's status are fillers: greeting() compares needed for NeedMore alone, and consumed and
    // method for Complete alone.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Status>("status");
    QTest::addColumn<int>("needed");
    QTest::addColumn<int>("consumed");
    QTest::addColumn<int>("method");

    QTest::newRow("nothing yet") << QByteArray() << Status::NeedMore << 2 << 0 << 0xFF;
    QTest::newRow("version only") << QByteArray::fromHex("05") << Status::NeedMore << 2 << 0 << 0xFF;
    // Three methods are announced and one has arrived: 2 + 3 = 5 bytes in total, not the 2 still
    // missing.
    QTest::newRow("methods announced, not sent")
        << QByteArray::fromHex("050300") << Status::NeedMore << 5 << 0 << 0xFF;
    QTest::newRow("no authentication") << QByteArray::fromHex("050100") << Status::Complete << 0 << 3 << 0x00;
    // The accepted method 00 comes last of the three, so the whole list has to be searched.
    QTest::newRow("no authentication among others")
        << QByteArray::fromHex("0503020100") << Status::Complete << 0 << 5 << 0x00;
    // A greeting without a usable method is still well formed: it is Complete with method 0xFF,
    // SOCKS5's code for no acceptable method.
    QTest::newRow("password only") << QByteArray::fromHex("050102") << Status::Complete << 0 << 3 << 0xFF;
    QTest::newRow("no methods at all") << QByteArray::fromHex("0500") << Status::Complete << 0 << 2 << 0xFF;
    // A request sent right behind the greeting is not part of it.
    QTest::newRow("request follows") << QByteArray::fromHex("050100050100017f0000010050") << Status::Complete
                                     << 0 << 3 << 0x00;
    QTest::newRow("SOCKS4") << QByteArray::fromHex("04010050") << Status::Malformed << 0 << 0 << 0xFF;
    QTest::newRow("HTTP") << QByteArray("GET / HTTP/1.1\r\n") << Status::Malformed << 0 << 0 << 0xFF;
}

void TestSocksRequest::greeting()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Status, status);
    const Greeting g = parseGreeting(view(bytes));
    QCOMPARE(g.status, status);
    if (status == Status::NeedMore)
        QTEST(int(g.needed), "needed");
    if (status == Status::Complete) {
        QTEST(int(g.consumed), "consumed");
        QTEST(int(g.method), "method");
    }
}

void TestSocksRequest::completeRequests_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("consumed");

    // Head 4, address 4 and port 2 make 10 bytes; the port 1f90 is 0x1f * 256 + 0x90 = 8080.
    QTest::newRow("ipv4") << QByteArray::fromHex("05010001c0a8010a1f90") << 1 << "192.168.1.10"
                          << QByteArray::fromHex("c0a8010a") << 8080 << 10;
    // Bytes above 0x7F must be read as unsigned, or the address and the port would come out wrong.
    QTest::newRow("ipv4, highest port") << QByteArray::fromHex("05010001ff000001ffff") << 1 << "255.0.0.1"
                                        << QByteArray::fromHex("ff000001") << 65535 << 10;
    QTest::newRow("ipv6") << QByteArray::fromHex("0501000420010db8000000000000000000000001")
            + QByteArray::fromHex("01bb")
                          << 4 << "2001:db8::1" << QByteArray::fromHex("20010db8000000000000000000000001")
                          << 443 << 22;
    // 4 + 1 + 11 + 2 = 18 bytes. For a domain the binary address is expected to stay all zero.
    QTest::newRow("domain") << domainRequest("example.org", 80) << 3 << "example.org" << QByteArray(16, 0)
                            << 80 << 18;
    // Names are taken as sent; the proxy decides what it accepts.
    QTest::newRow("empty domain") << domainRequest("", 80) << 3 << "" << QByteArray(16, 0) << 80 << 7;
    QTest::newRow("domain of 255 bytes")
        << domainRequest(QByteArray(255, 'a'), 1) << 3 << QString(255, u'a') << QByteArray(16, 0) << 1 << 262;
    QTest::newRow("payload follows") << QByteArray::fromHex("050100017f0000010050") + "GET /" << 1
                                     << "127.0.0.1" << QByteArray::fromHex("7f000001") << 80 << 10;
    // The reserved byte is not checked (clients differ), and does not shift the fields.
    QTest::newRow("reserved byte set") << QByteArray::fromHex("050107010a0000010016") << 1 << "10.0.0.1"
                                       << QByteArray::fromHex("0a000001") << 22 << 10;
}

void TestSocksRequest::completeRequests()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, address);
    const Request r = parseRequest(view(bytes));
    QCOMPARE(r.status, Status::Complete);
    QTEST(int(r.addressType), "type");
    QTEST(QString::fromStdString(r.host), "host");
    // Compares as many bytes as the row gives: 4 for IPv4, leaving the other 12 unchecked, and all
    // 16 otherwise.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(r.address.data()), address.size()), address);
    QTEST(int(r.port), "port");
    QTEST(int(r.consumed), "consumed");
}

void TestSocksRequest::refusedRequests_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("reply"); // -1: closed without an answer

    QTest::newRow("bind") << QByteArray::fromHex("050200017f0000010050") << int(ReplyCommandNotSupported);
    QTest::newRow("udp associate") << QByteArray::fromHex("050300017f0000010050")
                                   << int(ReplyCommandNotSupported);
    // Known as soon as the head is there: the address is not waited for.
    QTest::newRow("bind, head only") << QByteArray::fromHex("05020001") << int(ReplyCommandNotSupported);
    // The length of an unknown address type cannot be known, so the parser has to refuse at the
    // head instead of asking for more.
    QTest::newRow("unknown address type")
        << QByteArray::fromHex("05010009") << int(ReplyAddressTypeNotSupported);
    QTest::newRow("address type zero")
        << QByteArray::fromHex("0501000002") << int(ReplyAddressTypeNotSupported);
    QTest::newRow("wrong version") << QByteArray::fromHex("04") << -1;
    QTest::newRow("wrong version, whole request") << QByteArray::fromHex("040100017f0000010050") << -1;
}

void TestSocksRequest::refusedRequests()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, reply);
    const Request r = parseRequest(view(bytes));
    QCOMPARE(r.status, Status::Malformed);
    // Checked in both directions: a reply where the row has -1 fails as much as a missing one.
    QCOMPARE(r.reply.has_value(), reply >= 0);
    if (r.reply)
        QCOMPARE(int(*r.reply), reply);
}

void TestSocksRequest::prefixesAskForTheRestOnly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ipv4") << QByteArray::fromHex("05010001c0a8010a1f90");
    QTest::newRow("ipv6") << QByteArray::fromHex("05010004000000000000000000000000000000010050");
    QTest::newRow("domain") << domainRequest("quorvi.example", 443);
    QTest::newRow("empty domain") << domainRequest("", 443);
}

// Reading exactly what each answer asks for reaches the whole request and never beyond it.
void TestSocksRequest::prefixesAskForTheRestOnly()
{
    QFETCH(QByteArray, bytes);
    // Stops one byte short of the whole message, which would be Complete.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        const Request r = parseRequest(view(bytes.left(length)));
        QVERIFY2(r.status == Status::NeedMore, qPrintable(QString::number(length)));
        // The lower bound also protects the loop below: a needed no greater than the length would
        // make it read the same bytes forever. A failed check leaves the function before that
        // loop.
        QVERIFY2(qsizetype(r.needed) > length && qsizetype(r.needed) <= bytes.size(),
                 qPrintable(QStringLiteral("%1 bytes: asks for %2").arg(length).arg(r.needed)));
    }
    QByteArray read;
    Request r = parseRequest(view(read));
    while (r.status == Status::NeedMore) {
        read = bytes.left(qsizetype(r.needed));
        r = parseRequest(view(read));
    }
    QCOMPARE(r.status, Status::Complete);
    QCOMPARE(qsizetype(r.consumed), bytes.size());
    QCOMPARE(read.size(), bytes.size());
}

void TestSocksRequest::formatsIpv6_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QString>("text");
    QTest::newRow("loopback") << QByteArray::fromHex("00000000000000000000000000000001") << "::1";
    QTest::newRow("unspecified") << QByteArray(16, 0) << "::";
    QTest::newRow("no zeros") << QByteArray::fromHex("20010db8000100020003000400050006")
                              << "2001:db8:1:2:3:4:5:6";
    QTest::newRow("single zero group is not shortened")
        << QByteArray::fromHex("20010db8000000010001000100010001") << "2001:db8:0:1:1:1:1:1";
    // The groups are 2001:0:0:1:0:0:0:1; the run of three is shortened, the earlier run of two is
    // written out.
    QTest::newRow("longest run wins")
        << QByteArray::fromHex("20010000000000010000000000000001") << "2001:0:0:1::1";
    QTest::newRow("first of equal runs")
        << QByteArray::fromHex("20010db8000000000001000000000001") << "2001:db8::1:0:0:1";
    QTest::newRow("trailing zeros") << QByteArray::fromHex("fe800000000000000000000000000000") << "fe80::";
    QTest::newRow("ipv4-mapped") << QByteArray::fromHex("00000000000000000000ffffc0a80001")
                                 << "::ffff:192.168.0.1";
}

void TestSocksRequest::formatsIpv6()
{
    QFETCH(QByteArray, address);
    std::array<std::uint8_t, 16> bytes {};
    // Copies 16 bytes whatever the row holds, so every row must give a full address.
    std::memcpy(bytes.data(), address.constData(), 16);
    QTEST(QString::fromStdString(formatIpv6(bytes)), "text");
    // The text names the same address.
    QHostAddress parsed(QString::fromStdString(formatIpv6(bytes)));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(parsed.toIPv6Address().c), 16), address);
}

QTEST_GUILESS_MAIN(TestSocksRequest)
#include "tst_socks_request.moc"
