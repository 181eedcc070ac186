// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The logo control, the link it opens, and the pictures the program carries.
// Links go to a URL handler that records them: no browser is started.

#include "window/logo.h"

#include <zlib.h>

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <QtEndian>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "link_recorder.h"
#include "raster/canvas.h"
#include "tests/window/test_form.h"
#include "window/openlink.h"
#include "window/resourceimage.h"

namespace {

// The logo's ground and the ball's size, as the picture is made.
constexpr raster::Color kGround = raster::rgb(212, 208, 200);
constexpr int kZorvelWidth = 46;
constexpr int kZorvelHeight = 45;

// A face colour no picture here contains, to tell the parent from the logo.
const QColor kFace(20, 160, 60);

}  // namespace

class TestLogo : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void openlinkAddsOrKeepsScheme_data();
    void openlinkAddsOrKeepsScheme();
    void openlinkBufferLimit_data();
    void openlinkBufferLimit();
    void openlinkRejectsControlCharacters_data();
    void openlinkRejectsControlCharacters();
    void openlinkDecodesUtf8();
    void linkaddressShape();

    void zorvelResource();
    void iconResource();
    void ownDecodingAsQt_data();
    void ownDecodingAsQt();
    void canvasCarriesZorvel();
    void paintLeavesOutWhite();
    void paintIsCrispAtRatio2();
    void cursorAndTooltip();
    void clicks();
    void clickSequences_data();
    void clickSequences();
    void accessibleLink();
    void windowLogoOpensLink();
    void farReleaseOnLogo_data();
    void farReleaseOnLogo();

  private:
    LinkRecorder recorder_;
};

void TestLogo::init() {
    recorder_.urls.clear();
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder_, "record");
    // Addresses with "http://" only in their query keep no scheme of their own.
    QDesktopServices::setUrlHandler(QString(), &recorder_, "record");
}

void TestLogo::cleanup() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QString());
}

void TestLogo::openlinkAddsOrKeepsScheme_data() {
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no scheme") << QByteArray("www.example.org/a/")
                               << QStringLiteral("http://www.example.org/a/");
    QTest::newRow("no scheme keeps its case")
        << QByteArray("Www.Example.org/Page/Index.HTML")
        << QStringLiteral("http://Www.Example.org/Page/Index.HTML");
    QTest::newRow("capital scheme") << QByteArray("HTTP://Host/") << QStringLiteral("HTTP://Host/");
    QTest::newRow("mixed-case scheme")
        << QByteArray("hTtP://example.org/X") << QStringLiteral("hTtP://example.org/X");
    QTest::newRow("scheme in the query")
        << QByteArray("www.x.org/?u=http://y") << QStringLiteral("www.x.org/?u=http://y");
    QTest::newRow("mixed-case scheme in the query")
        << QByteArray("www.x.org/?u=HtTp://y") << QStringLiteral("www.x.org/?u=HtTp://y");
}

void TestLogo::openlinkAddsOrKeepsScheme() {
    QFETCH(QByteArray, address);
    QFETCH(QString, expected);

    QVERIFY(
        openlink(std::string_view(address.constData(), static_cast<std::size_t>(address.size()))));
    QCOMPARE(recorder_.urls.size(), std::size_t{1});
    const QUrl& url = recorder_.urls.front();
    QCOMPARE(url, QUrl(expected, QUrl::TolerantMode));
    // QUrl folds the scheme and the host to lower case; the rest is the
    // address's own text.
    QCOMPARE(url.path(), QUrl(expected, QUrl::TolerantMode).path());
}

void TestLogo::openlinkBufferLimit_data() {
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("opened");

    // 256 characters with the terminating zero: 255 of address and scheme.
    const QByteArray host("www.example.org/");
    const auto padded = [&](qsizetype length) {
        return host + QByteArray(length - host.size(), 'a');
    };
    QTest::newRow("255 with the added scheme") << padded(248) << true;
    QTest::newRow("256 with the added scheme") << padded(249) << false;
    QTest::newRow("255 with its own scheme") << QByteArray("http://") + padded(248) << true;
    QTest::newRow("256 with its own scheme") << QByteArray("http://") + padded(249) << false;
    QTest::newRow("far too long") << padded(100000) << false;
}

void TestLogo::openlinkBufferLimit() {
    QFETCH(QByteArray, address);
    QFETCH(bool, opened);

    QCOMPARE(
        openlink(std::string_view(address.constData(), static_cast<std::size_t>(address.size()))),
        opened);
    QCOMPARE(recorder_.urls.size(), std::size_t{opened ? 1u : 0u});
    if (opened) {
        QCOMPARE(recorder_.urls.front().toString().size(), 255);
    }
}

void TestLogo::openlinkRejectsControlCharacters_data() {
    QTest::addColumn<QByteArray>("address");

    QTest::newRow("NUL") << QByteArray("www.example.org/\0evil/", 22);
    QTest::newRow("line feed") << QByteArray("www.example.org/\nevil/");
    QTest::newRow("carriage return") << QByteArray("http://www.example.org/\r");
    QTest::newRow("tab") << QByteArray("\twww.example.org/");
    QTest::newRow("DEL") << QByteArray("www.example.org/\x7F");
}

void TestLogo::openlinkRejectsControlCharacters() {
    QFETCH(QByteArray, address);

    QVERIFY(
        !openlink(std::string_view(address.constData(), static_cast<std::size_t>(address.size()))));
    QVERIFY(recorder_.urls.empty());
}

void TestLogo::openlinkDecodesUtf8() {
    // C3 A9 is 'é', E2 82 AC the euro sign.
    QVERIFY(openlink("www.example.org/caf\xC3\xA9/\xE2\x82\xAC/"));
    QCOMPARE(recorder_.urls.size(), std::size_t{1});
    QCOMPARE(recorder_.urls.front().path(), QStringLiteral("/café/€/"));
}

void TestLogo::linkaddressShape() {
    QVERIFY(linkaddress.ends_with('/'));
    QVERIFY(linkaddress.find("://") == std::string_view::npos);
    const std::size_t slash = linkaddress.find('/');
    QVERIFY(linkaddress.substr(0, slash).find('.') !=
            std::string_view::npos);  // a host comes first

    QVERIFY(openlink(linkaddress));
    QCOMPARE(recorder_.urls.size(), std::size_t{1});
    QCOMPARE(recorder_.urls.front().toString(),
             QStringLiteral("http://") + QString::fromUtf8(linkaddress));
}

void TestLogo::zorvelResource() {
    QFile file(QStringLiteral(":/zorvel.bmp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("BM"));
    QVERIFY(bytes.size() > 30);
    QCOMPARE(bytes[28] | (bytes[29] << 8), 24);  // biBitCount of the info header

    const QImage image = QImage::fromData(bytes);
    QCOMPARE(image.size(), QSize(kZorvelWidth, kZorvelHeight));
    for (const QPoint corner : {QPoint(0, 0), QPoint(45, 0), QPoint(0, 44), QPoint(45, 44)}) {
        QCOMPARE(image.pixel(corner), kGround);
    }
    const QColor middle = image.pixelColor(23, 22);
    QVERIFY(middle.red() == middle.green() && middle.green() == middle.blue());
    QVERIFY(middle.rgb() != kGround);
}

void TestLogo::iconResource() {
    const QImage icon(QStringLiteral(":/refraction.png"));
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QCOMPARE(icon.colorCount(), 16);
}

namespace {

// `image` written by Qt's encoder for `format`, cut to `keep` bytes when
// given.
QByteArray encoded(const QImage& image, const char* format, qsizetype keep = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return keep < 0 ? bytes : bytes.left(keep);
}

// A picture of every colour of `colours`, in stripes.
QImage striped(QImage::Format format, const QList<QRgb>& colours) {
    QImage image(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, colours[((x / 3) + y) % colours.size()]);
        }
    }
    return image.convertToFormat(format, colours);
}

// A PNG written here, not by Qt's encoder: `width` x 6 pixels of 8-bit RGBA
// (colour type 6) or of an 8-bit palette of `colours` (type 3), row y with
// filter y % 5 over bytes that follow no pattern (any bytes are a picture
// under any filter), so that every filter is met, on the first row too.
QByteArray everyFilter(int width, const QList<QRgb>& colours = {}) {
    const bool indexed = !colours.isEmpty();
    const int rowBytes = indexed ? width : 4 * width;
    QByteArray raw;
    std::uint32_t seed = 12345;
    for (int y = 0; y < 6; ++y) {
        raw.append(static_cast<char>(y % 5));
        for (int i = 0; i < rowBytes; ++i) {
            seed = seed * 1103515245u + 12345u;
            const auto byte = static_cast<uchar>(seed >> 16);
            // Palette images: the unfiltered index must stay within the
            // palette, so only filter 0 rows carry free bytes there.
            raw.append(
                static_cast<char>(indexed ? (y % 5 == 0 ? byte % colours.size() : 0) : byte));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    QByteArray packed(static_cast<qsizetype>(packedSize), '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(raw.constData()), static_cast<uLong>(raw.size()));
    packed.resize(static_cast<qsizetype>(packedSize));

    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&file](const char* name, const QByteArray& data) {
        QByteArray body(name, 4);
        body += data;
        char length[4];
        qToBigEndian(static_cast<quint32>(data.size()), length);
        char crc[4];
        qToBigEndian(static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(body.constData()),
                                                static_cast<uInt>(body.size()))),
                     crc);
        file += QByteArray(length, 4) + body + QByteArray(crc, 4);
    };
    QByteArray header(13, '\0');
    qToBigEndian(static_cast<quint32>(width), header.data());
    qToBigEndian(static_cast<quint32>(6), header.data() + 4);
    header[8] = 8;
    header[9] = indexed ? 3 : 6;
    chunk("IHDR", header);
    if (indexed) {
        QByteArray palette;
        for (const QRgb colour : colours) {
            palette += static_cast<char>(qRed(colour));
            palette += static_cast<char>(qGreen(colour));
            palette += static_cast<char>(qBlue(colour));
        }
        chunk("PLTE", palette);
    }
    chunk("IDAT", packed);
    chunk("IEND", {});
    return file;
}

}  // namespace

Q_DECLARE_METATYPE(QByteArray)

// The program decodes the pictures it carries itself, and other files of
// the same kinds, to what Qt's decoders give (the same pixels, with or
// without see-through ones); what it does not decode (another kind of PNG, a
// cut file) goes to Qt's.
void TestLogo::ownDecodingAsQt_data() {
    QTest::addColumn<QString>("resource");  // or empty for the bytes
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("own");
    const QList<QRgb> colours{qRgb(10, 20, 30), qRgb(250, 0, 128), qRgb(0, 255, 0),
                              qRgb(255, 255, 255), qRgb(1, 2, 3)};
    const QList<QRgb> seeThrough{qRgba(10, 20, 30, 0), qRgb(250, 0, 128), qRgba(0, 255, 0, 77)};
    QTest::newRow("zorvel.bmp") << QStringLiteral(":/zorvel.bmp") << QByteArray()
                                << QByteArray("bmp") << true;
    QTest::newRow("logo.png") << QStringLiteral(":/logo.png") << QByteArray() << QByteArray("png")
                              << true;
    QTest::newRow("refraction.png")
        << QStringLiteral(":/refraction.png") << QByteArray() << QByteArray("png") << true;
    QTest::newRow("RGBA, filtered")
        << QString() << encoded(striped(QImage::Format_ARGB32, seeThrough), "png")
        << QByteArray("png") << true;
    QTest::newRow("palette, see-through")
        << QString() << encoded(striped(QImage::Format_Indexed8, seeThrough), "png")
        << QByteArray("png") << true;
    QTest::newRow("1-bit palette")
        << QString()
        << encoded(striped(QImage::Format_Mono, {qRgb(9, 9, 9), qRgb(200, 100, 50)}), "png")
        << QByteArray("png") << true;
    QTest::newRow("RGBA, every filter") << QString() << everyFilter(9) << QByteArray("png") << true;
    QTest::newRow("RGBA, every filter, one pixel wide")
        << QString() << everyFilter(1) << QByteArray("png") << true;
    QTest::newRow("palette, every filter")
        << QString() << everyFilter(9, colours) << QByteArray("png") << true;
    QTest::newRow("24-bit BMP, padded rows")
        << QString() << encoded(striped(QImage::Format_RGB32, colours), "bmp") << QByteArray("bmp")
        << true;
    QTest::newRow("RGB PNG: Qt's")
        << QString() << encoded(striped(QImage::Format_RGB32, colours), "png") << QByteArray("png")
        << false;
    QTest::newRow("cut PNG: Qt's")
        << QString() << encoded(striped(QImage::Format_ARGB32, seeThrough), "png", 60)
        << QByteArray("png") << false;
    QTest::newRow("cut BMP: Qt's")
        << QString() << encoded(striped(QImage::Format_RGB32, colours), "bmp", 400)
        << QByteArray("bmp") << false;
}

void TestLogo::ownDecodingAsQt() {
    QFETCH(const QString, resource);
    QFETCH(const QByteArray, bytes);
    QFETCH(const QByteArray, format);
    QFETCH(const bool, own);
    QTemporaryDir folder;
    QString path = resource;
    if (path.isEmpty()) {
        path = folder.filePath(QStringLiteral("picture"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QImageReader reader(path, format.constData());
    const QImage qt = reader.read();
    const QImage mine = ownDecoding(path, format.constData());
    QCOMPARE(!mine.isNull(), own);
    const QImage read = resourceImage(path, format.constData());
    QCOMPARE(read.isNull(), qt.isNull());
    // Of a cut file Qt reads what is there: the rest is undefined.
    if (qt.isNull() || std::string_view(QTest::currentDataTag()) == "cut BMP: Qt's") {
        return;
    }
    QCOMPARE(read.hasAlphaChannel(), qt.hasAlphaChannel());
    QVERIFY(read.convertToFormat(QImage::Format_ARGB32) ==
            qt.convertToFormat(QImage::Format_ARGB32));
}

void TestLogo::canvasCarriesZorvel() {
    const TLogo logo;
    const raster::Canvas& canvas = logo.canvas();
    QCOMPARE(canvas.width(), 50);
    QCOMPARE(canvas.height(), 50);

    const QImage zorvel =
        QImage(QStringLiteral(":/zorvel.bmp")).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const bool inside = x < kZorvelWidth && y < kZorvelHeight;
            const raster::Color expected = inside ? zorvel.pixel(x, y) : raster::clWhite;
            if (canvas.pixel(x, y) != expected) {
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
            }
        }
    }
}

namespace {

// The logo at (0, 0) on a 60 × 60 parent painted with kFace.
struct OverFace {
    QWidget parent;
    TLogo* logo = new TLogo(&parent);

    OverFace() {
        parent.resize(60, 60);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, kFace);
        parent.setPalette(palette);
        parent.setAutoFillBackground(true);
    }
};

}  // namespace

void TestLogo::paintLeavesOutWhite() {
    OverFace scene;
    const QImage shot = scene.parent.grab().toImage().convertToFormat(QImage::Format_RGB32);

    QCOMPARE(shot.pixelColor(0, 0), QColor(212, 208, 200));    // the grey ground is painted
    QCOMPARE(shot.pixelColor(44, 44), QColor(212, 208, 200));  // the ground's last corner
    QCOMPARE(shot.pixelColor(46, 0), kFace);                   // right margin, 4 columns
    QCOMPARE(shot.pixelColor(49, 20), kFace);
    QCOMPARE(shot.pixelColor(0, 45), kFace);  // bottom margin, 5 rows
    QCOMPARE(shot.pixelColor(30, 49), kFace);
    QCOMPARE(shot.pixelColor(49, 49), kFace);
    QCOMPARE(shot.pixelColor(55, 55), kFace);  // outside the logo
}

void TestLogo::paintIsCrispAtRatio2() {
    TLogo logo;
    QImage image(100, 100, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    image.fill(kFace);
    logo.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    const raster::Canvas& canvas = logo.canvas();
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb expected =
                canvas.pixel(x, y) == raster::clWhite ? kFace.rgb() : canvas.pixel(x, y);
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                if (image.pixel(2 * x + d.x(), 2 * y + d.y()) != expected) {
                    QFAIL(qPrintable(QStringLiteral("logo pixel (%1, %2)").arg(x).arg(y)));
                }
            }
        }
    }
}

void TestLogo::cursorAndTooltip() {
    const TLogo logo;
    QCOMPARE(logo.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(logo.toolTip(), QStringLiteral("@"));
    QCOMPARE(logo.size(), QSize(50, 50));
}

void TestLogo::clicks() {
    OverFace scene;
    scene.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.parent));
    QSignalSpy spy(scene.logo, &TLogo::clicked);

    QTest::mouseClick(scene.logo, Qt::LeftButton, {}, QPoint(25, 25));
    QCOMPARE(spy.count(), 1);

    QTest::mouseClick(scene.logo, Qt::LeftButton, {},
                      QPoint(48, 48));  // the see-through margin is still the logo
    QCOMPARE(spy.count(), 2);

    QTest::mouseClick(scene.logo, Qt::RightButton, {}, QPoint(25, 25));
    QCOMPARE(spy.count(), 2);

    // Pressed on the logo, released beside it: no click.
    QTest::mousePress(scene.logo, Qt::LeftButton, {}, QPoint(25, 25));
    QTest::mouseRelease(scene.logo, Qt::LeftButton, {}, QPoint(55, 55));
    QCOMPARE(spy.count(), 2);
}

// Left clicks on the logo through the platform's path, where Qt decides
// which press is the second of a double click: `gaps` holds the time from
// each click's press to the next one's. A double click opens the page once;
// after it the next press starts afresh, so a triple click is a double click
// and a single click.
void TestLogo::clickSequences_data() {
    QTest::addColumn<QList<int>>("gaps");
    QTest::addColumn<int>("clicks");
    const int quick = 50;
    const int slow = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
    QTest::newRow("single") << QList<int>{} << 1;
    QTest::newRow("double") << QList<int>{quick} << 1;
    QTest::newRow("triple") << QList<int>{quick, quick} << 2;
    QTest::newRow("quadruple: two double clicks") << QList<int>{quick, quick, quick} << 2;
    QTest::newRow("two slow clicks") << QList<int>{slow} << 2;
    QTest::newRow("slow, then a double click") << QList<int>{slow, quick} << 2;
    QTest::newRow("double click, then a slow click") << QList<int>{quick, slow} << 2;
}

void TestLogo::clickSequences() {
    QFETCH(const QList<int>, gaps);
    QFETCH(const int, clicks);
    OverFace scene;
    scene.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.parent));
    QSignalSpy spy(scene.logo, &TLogo::clicked);
    QWindow* window = scene.parent.windowHandle();
    const QPointF at(25, 25);
    const QPointF global = window->mapToGlobal(at);
    int time = QTest::lastMouseTimestamp + 10000;
    const auto click = [&] {
        qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, {}, time);
        qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, {}, time + 10);
    };
    click();
    for (const int gap : gaps) {
        time += gap;
        click();
    }
    QTest::lastMouseTimestamp = time + 10000;
    QCOMPARE(spy.count(), clicks);
}

// For a screen reader: a link with a French name, whose press action opens
// the page; the tooltip stays "@".
void TestLogo::accessibleLink() {
    windowtest::TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QAccessibleInterface* logo = QAccessible::queryAccessibleInterface(form.Image1);
    QVERIFY(logo != nullptr);
    QCOMPARE(logo->role(), QAccessible::Link);
    QCOMPARE(logo->text(QAccessible::Name), QStringLiteral("Ouvrir le site du fabricant"));
    QCOMPARE(form.Image1->toolTip(), QStringLiteral("@"));
    QAccessibleActionInterface* actions = logo->actionInterface();
    QVERIFY(actions != nullptr);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(recorder_.urls.size(), std::size_t{0});
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(recorder_.urls.size(), std::size_t{1});
    QCOMPARE(recorder_.urls.front().toString(),
             QStringLiteral("http://") + QString::fromUtf8(linkaddress));
}

void TestLogo::windowLogoOpensLink() {
    windowtest::TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.Image1 != nullptr);
    QCOMPARE(form.Image1->geometry(), QRect(616, 360, 50, 50));

    QTest::mouseClick(form.Image1, Qt::LeftButton, {}, QPoint(25, 25));
    QCOMPARE(recorder_.urls.size(), std::size_t{1});
    QCOMPARE(recorder_.urls.front().toString(),
             QStringLiteral("http://") + QString::fromUtf8(linkaddress));
}

// Pressed on the logo, released at its edges (the 50 x 50 logo covers
// [0, 50) both ways: a release at x = 50 is on the next column) and where no
// platform reports: beyond the int range, infinite, NaN. Only a release over
// the logo opens the link.
void TestLogo::farReleaseOnLogo_data() {
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("opens");
    constexpr double kInf = std::numeric_limits<double>::infinity();
    QTest::newRow("over the logo") << QPointF(25, 25) << true;
    QTest::newRow("top-left pixel") << QPointF(0, 0) << true;
    QTest::newRow("last column, x = 49.5") << QPointF(49.5, 25) << true;
    QTest::newRow("last row, y = 49.5") << QPointF(25, 49.5) << true;
    QTest::newRow("bottom-right pixel") << QPointF(49.5, 49.5) << true;
    QTest::newRow("column right of it, x = 50") << QPointF(50, 25) << false;
    QTest::newRow("row below it, y = 50") << QPointF(25, 50) << false;
    QTest::newRow("just left, x = -0.5") << QPointF(-0.5, 25) << false;
    QTest::newRow("just above, y = -0.5") << QPointF(25, -0.5) << false;
    QTest::newRow("past int32 right") << QPointF(2147483648.0, 25) << false;
    QTest::newRow("past int32 left") << QPointF(-2147483649.0, 25) << false;
    QTest::newRow("far below") << QPointF(25, 3e12) << false;
    QTest::newRow("far above left") << QPointF(-1e300, -1e300) << false;
    QTest::newRow("infinite") << QPointF(kInf, -kInf) << false;
    QTest::newRow("NaN") << QPointF(std::nan(""), 25) << false;
}

void TestLogo::farReleaseOnLogo() {
    QFETCH(QPointF, at);
    QFETCH(bool, opens);
    windowtest::TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TLogo& logo = *form.Image1;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(25, 25), logo.mapToGlobal(QPointF(25, 25)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&logo, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&logo, &release);
    QCOMPARE(recorder_.urls.size(), std::size_t{opens ? 1u : 0u});
}

QTEST_MAIN(TestLogo)
#include "logo_test.moc"
