// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window offers a class beyond the demonstration, driven with real
// keys and clicks through the window on the offscreen platform: the picture
// copied and saved, the source moved from the keyboard, the picture's menu,
// help and About, quitting, full screen, and the start options.

#include "window/classroom.h"

#include <sys/mount.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "form_support.h"
#include "link_recorder.h"
#include "requirements.h"
#include "window/application.h"
#include "window/commandline.h"
#include "window/helpdialog.h"
#include "window/keyboardsource.h"
#include "window/pictureimage.h"
#include "window/readout.h"
#include "window/zoom.h"

using namespace windowtest;

namespace {

// The picture canvas of an image of its size.
raster::Canvas canvasOf(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    raster::Canvas canvas(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            canvas.bits()[y * rgb.width() + x] = rgb.pixel(x, y) | 0xFF000000u;
        }
    }
    return canvas;
}

double luminance(QRgb c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// Runs `inDialog` on the first dialog of type D to show, while the code that
// opened it waits in its own event loop; with none after a few seconds, ends
// every modal loop so that the test fails instead of hanging.
// Polled from timers, never in a loop of its own: the dialog may be made
// while a nested event loop runs.
template <class D>
void whenShown(std::function<void(D*)> inDialog, int triesLeft = 500) {
    QTimer::singleShot(10, [inDialog = std::move(inDialog), triesLeft]() mutable {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<D*>(widget);
                dialog != nullptr && dialog->isVisible() &&
                QApplication::activeModalWidget() == dialog) {
                inDialog(dialog);
                return;
            }
        }
        if (triesLeft > 0) {
            whenShown<D>(std::move(inDialog), triesLeft - 1);
            return;
        }
        qWarning("no dialog showed");
        while (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
}

// A tmpfs of a few KiB mounted on `folder` for the test's life, to fill up:
// where mounting is not permitted (not root) it is not mounted.
class SmallDisk {
  public:
    SmallDisk(const QString& folder, int kib) : folder_(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        mounted_ =
            ::mount("refraction-test", folder_.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) {
            (void)::umount2(folder_.constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Writes a file of that many bytes, or until the disk is full.
    void fill(const QString& name, qint64 bytes = std::numeric_limits<qint64>::max()) const {
        QFile file(QDir(QFile::decodeName(folder_)).filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return;
        }
        const QByteArray block(1024, 'x');
        for (qint64 left = bytes; left > 0; left -= block.size()) {
            if (file.write(block.constData(), std::min<qint64>(left, block.size())) <= 0) {
                break;
            }
        }
    }
    bool makeReadOnly() const {
        return ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    QByteArray folder_;
    bool mounted_ = false;
};

// Every name in the folder, hidden ones too, with its size and its bytes'
// checksum: what a failed save must leave as it was.
QStringList folderState(const QString& folder) {
    QStringList state;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(entry.filePath());
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        state << QStringLiteral("%1 %2 %3")
                     .arg(entry.fileName())
                     .arg(entry.size())
                     .arg(qChecksum(bytes));
    }
    return state;
}

}  // namespace

class TestClassroom : public QObject {
    Q_OBJECT

    TestForm& form() { return *form_; }
    TClassroom& classroom() { return *classroom_; }
    void key(const QKeySequence& keys) { QTest::keySequence(form().windowHandle(), keys); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form().windowHandle(), k, modifiers);
    }
    // The picture as the window shows it: the frame expected for the
    // source, and the notice, drawn on its own, over it when it shows.
    QImage expectedShown(QPoint source) {
        const Frame frame = expectedFrame(10, 15, source);
        QImage image = pictureImage(frame.canvas);
        if (frame.ray.notice) {
            QPainter painter(&image);
            QLabel* notice = form().etiqreflex;
            notice->render(&painter, notice->pos() - form().pic->pos(), QRegion(),
                           QWidget::DrawChildren);
        }
        return image;
    }
    void comparePicture(QPoint source) {
        COMPARE_CANVAS(form().pic->canvas(), expectedFrame(10, 15, source).canvas);
        const Frame expected = expectedFrame(10, 15, source);
        QCOMPARE(form().etiqi->text(), QString::fromUtf8(expected.ray.readouts.incidence));
        QCOMPARE(form().etiqr->text(), QString::fromUtf8(expected.ray.readouts.refraction));
        QCOMPARE(form().demonstration().source().x, source.x());
        QCOMPARE(form().demonstration().source().y, source.y());
    }

    // Ctrl+S, `typed` in the dialog's name field and accepted; the first
    // `messages` message boxes that follow are answered with `answer` and
    // given back as "title|text".
    QStringList saveAs(const QString& typed, int messages = 0,
                       QMessageBox::StandardButton answer = QMessageBox::Ok) {
        if (!activate()) {
            return {QStringLiteral("the window is not active")};
        }
        QStringList told;
        // Polls for the message boxes once the dialog is accepted, and stops
        // with the save: nothing of it outlives this call.
        QTimer boxes;
        boxes.setInterval(10);
        connect(&boxes, &QTimer::timeout, &boxes, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            told << box->windowTitle() + QLatin1Char('|') + box->text();
            if (told.size() >= messages) {
                boxes.stop();
            }
            if (QAbstractButton* button = box->button(answer)) {
                button->click();
            } else {
                box->reject();
            }
        });
        const QPointer<QTimer> watch(&boxes);
        whenShown<QFileDialog>([typed, watch, messages](QFileDialog* dialog) {
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                name->setText(typed);
            }
            if (watch != nullptr && messages > 0) {
                watch->start();
            }
            QMetaObject::invokeMethod(dialog, "accept");
        });
        key(QKeySequence::Save);
        return told;
    }

    // After a dialog or a message box the offscreen platform leaves the
    // window inactive, and its shortcuts with it, until asked.
    bool activate() {
        form().activateWindow();
        return QTest::qWaitForWindowActive(&form());
    }

    // Closes the picture's menu; the offscreen platform gives the window back
    // its activation (and so its focus) only when asked.
    void closeMenu() {
        classroom().menu()->hide();
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
    }

  private slots:
    void initTestCase() {
        nameApplication();
        requireQtTranslation();
        QVERIFY(home_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &links_, "record");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    void init() {
        form_.emplace();
        classroom_ = new TClassroom(*form_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(&*form_));
    }
    void cleanup() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != &*form_ && widget->isVisible()) {
                widget->close();
            }
        }
        form_.reset();
        links_.urls.clear();
    }

    // At start the classroom changes nothing: the empty scene, the focus on
    // the upper slider, no ring, the window's fixed size.
    void startsAsTheWindowAlone() {
        COMPARE_CANVAS(form().pic->canvas(), expectedFrame(10, 15).canvas);
        QCOMPARE(QApplication::focusWidget(), form().n1scroll);
        QCOMPARE(form().size(), QSize(677, 419));
        QCOMPARE(form().pic->pos(), QPoint(8, 8));
        QVERIFY(form().findChild<TFocusRing*>() != nullptr);
        QVERIFY(!form().findChild<TFocusRing*>()->isVisible());
        QCOMPARE(form().pic->focusPolicy(), Qt::NoFocus);
    }

    // Ctrl+C: the canvas's pixels, 450 × 400, whatever the device pixel
    // ratio (the test also runs at 2). Ctrl+Shift+C: the window as shown,
    // its picture area the same pixels.
    void copy() {
        press(form(), Qt::LeftButton, {100, 50});
        release(form(), Qt::LeftButton, {100, 50});
        QApplication::clipboard()->clear();
        key(QKeySequence::Copy);
        const QImage picture = QApplication::clipboard()->image();
        QCOMPARE(picture.size(), QSize(kPicWidth, kPicHeight));
        COMPARE_CANVAS(canvasOf(picture), expectedFrame(10, 15, QPoint(100, 50)).canvas);

        key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        const QImage window = QApplication::clipboard()->image();
        QCOMPARE(window.size(), QSize(677, 419));
        COMPARE_CANVAS(canvasOf(window.copy(QRect(kPicOrigin, QSize(kPicWidth, kPicHeight)))),
                       expectedFrame(10, 15, QPoint(100, 50)).canvas);
    }

    // What was copied stays on the clipboard as it was: a press after
    // Ctrl+C redraws the picture, not the copy.
    void copyKeepsItsPicture() {
        press(form(), Qt::LeftButton, {100, 50});
        release(form(), Qt::LeftButton, {100, 50});
        key(QKeySequence::Copy);
        press(form(), Qt::LeftButton, {300, 300});
        release(form(), Qt::LeftButton, {300, 300});
        COMPARE_CANVAS(form().pic->canvas(), expectedFrame(10, 15, QPoint(300, 300)).canvas);
        COMPARE_CANVAS(canvasOf(QApplication::clipboard()->image()),
                       expectedFrame(10, 15, QPoint(100, 50)).canvas);
    }

    // Copied and saved, the picture is as the window shows it: in total
    // reflection the notice is over it, drawn as on the screen; elsewhere
    // it is the canvas alone (copy() above).
    void keptPictureShowsTheNotice() {
        press(form(), Qt::LeftButton, {400, 300});
        release(form(), Qt::LeftButton, {400, 300});
        QVERIFY(form().etiqreflex->isVisible());
        key(QKeySequence::Copy);
        const QImage copied = QApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(kPicWidth, kPicHeight));
        COMPARE_CANVAS(canvasOf(copied), canvasOf(expectedShown({400, 300})));
        // The notice's red letters are there, over the picture's own pixels.
        const QRect notice = form().etiqreflex->geometry().translated(-form().pic->pos());
        const raster::Canvas bare = expectedFrame(10, 15, QPoint(400, 300)).canvas;
        int letters = 0;
        for (int y = notice.top(); y <= notice.bottom(); ++y) {
            for (int x = notice.left(); x <= notice.right(); ++x) {
                letters += copied.pixel(x, y) == qRgb(255, 0, 0) &&
                           bare.bits()[y * bare.width() + x] != 0xFFFF0000u;
            }
        }
        QVERIFY2(letters > 100, qPrintable(QString::number(letters)));
        // At a ratio of 1 the screen shows those very pixels.
        if (form().devicePixelRatioF() == 1.0) {
            const QImage screen = form().grab().toImage().copy(form().pic->geometry());
            COMPARE_CANVAS(canvasOf(copied), canvasOf(screen));
        }
    }

    // Ctrl+S: Qt's file dialog, in French, "refraction.png" proposed; the
    // file written is the picture as shown (in total reflection here, the
    // notice over it), and a name typed without its extension gets ".png".
    void save() {
        press(form(), Qt::LeftButton, {400, 300});
        release(form(), Qt::LeftButton, {400, 300});
        const QString path = QDir(home_.path()).filePath(QStringLiteral("feuille"));
        QString title;
        QString proposed;
        QString acceptText;
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            // The name typed in its field, as a user would: selectFile()
            // leaves the field as it is once the field has the focus, which
            // under load it may already have here.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                proposed = name->text();
                name->setText(path);
            }
            if (const auto* box = dialog->findChild<QDialogButtonBox*>()) {
                if (const QPushButton* accept = box->button(QDialogButtonBox::Save)) {
                    acceptText = accept->text();
                }
                if (acceptText.isEmpty() && box->button(QDialogButtonBox::Open) != nullptr) {
                    acceptText = box->button(QDialogButtonBox::Open)->text();
                }
            }
            QMetaObject::invokeMethod(dialog, "accept");
        });
        key(QKeySequence::Save);
        QCOMPARE(title, QStringLiteral("Enregistrer l'image"));
        QCOMPARE(proposed, QStringLiteral("refraction.png"));
        QCOMPARE(acceptText.remove(QLatin1Char('&')), QStringLiteral("Enregistrer"));
        const QImage saved(path + QStringLiteral(".png"), "png");
        QCOMPARE(saved.size(), QSize(kPicWidth, kPicHeight));
        COMPARE_CANVAS(canvasOf(saved), canvasOf(expectedShown({400, 300})));
    }

    void saveCancelledWritesNothing() {
        const QStringList before = QDir(home_.path()).entryList(QDir::Files);
        whenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        key(QKeySequence::Save);
        QCOMPARE(QDir(home_.path()).entryList(QDir::Files), before);
    }

    // A save either writes the whole file or leaves the folder as it was,
    // and gives the cause: a missing folder, a full disk (even one whose
    // last free KiB would take part of the file), a read-only disk, a folder
    // the user may not write to. A file that was there stays whole.
    void writeImageWholeOrNothing_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no such folder") << "missing"
                                        << "le dossier n'existe pas";
        QTest::newRow("full disk") << "full"
                                   << "le disque est plein";
        QTest::newRow("nearly full disk") << "nearly full"
                                          << "le disque est plein";
        QTest::newRow("replacing a file on a full disk") << "replace"
                                                         << "le disque est plein";
        QTest::newRow("read-only disk") << "read-only"
                                        << "le disque est en lecture seule";
        QTest::newRow("folder not writable") << "not writable"
                                             << "l'accès est refusé";
    }
    void writeImageWholeOrNothing() {
        QFETCH(QString, situation);
        QFETCH(QString, cause);
        press(form(), Qt::LeftButton, {100, 50});
        release(form(), Qt::LeftButton, {100, 50});
        // The nearly full disk has 4 KiB left: the window's PNG is larger,
        // the picture's smaller.
        const QImage image = situation == QLatin1String("nearly full")
                                 ? windowImage(form())
                                 : windowImage(form()).copy(form().pic->geometry());
        QTemporaryDir root;
        QString folder = QDir(root.path()).filePath(QStringLiteral("disk"));
        std::optional<SmallDisk> disk;
        if (situation == QLatin1String("missing")) {
            folder = QDir(root.path()).filePath(QStringLiteral("no/such/folder"));
        } else if (situation == QLatin1String("not writable")) {
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        } else {
            disk.emplace(folder, 32);
            if (!disk->mounted()) {
                QSKIP("mounting a small tmpfs needs root");
            }
            if (situation == QLatin1String("replace")) {
                QVERIFY(writePng(pictureImage(expectedFrame(10, 15).canvas),
                                 QDir(folder).filePath(QStringLiteral("schema.png"))));
            }
            // The picture's PNG is larger than 4 KiB: the nearly full disk
            // would take its first 4 KiB.
            if (situation == QLatin1String("nearly full")) {
                disk->fill(QStringLiteral("other"), 28 * 1024);
            } else {
                disk->fill(QStringLiteral("other"));
            }
            if (situation == QLatin1String("read-only")) {
                QVERIFY(disk->makeReadOnly());
            }
        }
        const QString path = QDir(folder).filePath(QStringLiteral("schema.png"));
        const QStringList before = folderState(folder);
        QString failure;
        if (situation == QLatin1String("not writable") && ::geteuid() == 0) {
            // Root writes anywhere: the save runs as another user.
            if (::seteuid(65534) != 0) {
                QSKIP("no other user to write as");
            }
            failure = writeImage(image, path, "png");
            QVERIFY(::seteuid(0) == 0);
        } else {
            failure = writeImage(image, path, "png");
        }
        QCOMPARE(failure, cause);
        QCOMPARE(folderState(folder), before);
        if (situation == QLatin1String("replace")) {
            COMPARE_CANVAS(canvasOf(QImage(path)), expectedFrame(10, 15).canvas);
        }
        // With room again, the same save writes the whole picture.
        if (disk && situation != QLatin1String("read-only")) {
            QVERIFY(QFile::remove(QDir(folder).filePath(QStringLiteral("other"))));
            QCOMPARE(writeImage(image, path, "png"), QString());
            if (situation == QLatin1String("nearly full")) {
                QVERIFY(QFileInfo(path).size() > 4096);
            }
            QCOMPARE(QImage(path, "png").convertToFormat(QImage::Format_RGB32), image);
        }
    }

    // A file replaced keeps its permissions, and a link to a file stays a
    // link, the file it names replaced, as when the file was written in
    // place.
    void replacingKeepsTheLinkAndThePermissions() {
        QTemporaryDir folder;
        const QString file = QDir(folder.path()).filePath(QStringLiteral("schema.png"));
        const QString link = QDir(folder.path()).filePath(QStringLiteral("lien.png"));
        const QImage empty = pictureImage(expectedFrame(10, 15).canvas);
        QCOMPARE(writeImage(empty, file, "png"), QString());
        const QFile::Permissions kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(file, kept));
        QVERIFY(QFile::link(QStringLiteral("schema.png"), link));
        const QImage ray = pictureImage(expectedFrame(10, 15, QPoint(100, 50)).canvas);
        QCOMPARE(writeImage(ray, link, "png"), QString());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(
            QFileInfo(file).permissions() & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser),
            kept);
        COMPARE_CANVAS(canvasOf(QImage(file, "png")),
                       expectedFrame(10, 15, QPoint(100, 50)).canvas);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{QStringLiteral("lien.png"), QStringLiteral("schema.png")}));
    }

    // Through Ctrl+S, a failure is told with its cause in French, and
    // nothing is left in the folder.
    void saveFailureSaysWhy() {
        SmallDisk disk(QDir(home_.path()).filePath(QStringLiteral("full")), 8);
        if (!disk.mounted()) {
            QSKIP("mounting a small tmpfs needs root");
        }
        disk.fill(QStringLiteral("other"));
        const QString folder = QDir(home_.path()).filePath(QStringLiteral("full"));
        const QStringList before = folderState(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("schema.png"));
        const QStringList messages = saveAs(path, 1);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.constFirst(),
                 QStringLiteral("Enregistrer l'image|L'image n'a pas pu être enregistrée dans "
                                "« %1 » : le disque est plein. Le dossier est resté tel qu'il "
                                "était.")
                     .arg(path));
        QCOMPARE(folderState(folder), before);
    }

    // The name's extension picks the format where Qt writes it; any other
    // name gets ".png" and PNG, with the question the dialog could not ask
    // when that name is already taken.
    void saveInTheFormatOfTheName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow(".jpg") << "feuille.jpg"
                              << "feuille.jpg" << QByteArray("jpeg");
        QTest::newRow(".JPEG") << "feuille.JPEG"
                               << "feuille.JPEG" << QByteArray("jpeg");
        QTest::newRow(".bmp") << "feuille.bmp"
                              << "feuille.bmp" << QByteArray("bmp");
        QTest::newRow(".ppm") << "feuille.ppm"
                              << "feuille.ppm" << QByteArray("ppm");
        QTest::newRow("an extension Qt does not write") << "feuille.v2"
                                                        << "feuille.v2.png" << QByteArray("png");
        QTest::newRow("one Qt only reads") << "feuille.gif"
                                           << "feuille.gif.png" << QByteArray("png");
    }
    void saveInTheFormatOfTheName() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QByteArray, format);
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(written);
        QVERIFY(saveAs(QDir(folder.path()).filePath(typed)).isEmpty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QImageReader(&file).format(), format);
        file.seek(0);
        const QImage saved = QImageReader(&file).read();
        QCOMPARE(saved.size(), QSize(kPicWidth, kPicHeight));
        if (format != "jpeg") {
            COMPARE_CANVAS(canvasOf(saved), expectedFrame(10, 15).canvas);
        }
    }

    void saveAskedBeforeReplacingWhatTheDialogDidNotSee() {
        QTemporaryDir folder;
        const QString taken = QDir(folder.path()).filePath(QStringLiteral("feuille.v2.png"));
        QFile file(taken);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("gardé") > 0);
        file.close();
        const QString typed = QDir(folder.path()).filePath(QStringLiteral("feuille.v2"));
        const QStringList messages = saveAs(typed, 1, QMessageBox::No);
        QCOMPARE(messages,
                 QStringList{QStringLiteral("Enregistrer l'image|« %1 » existe déjà. Voulez-vous "
                                            "le remplacer ?")
                                 .arg(taken)});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("gardé"));
        file.close();
        QCOMPARE(saveAs(typed, 1, QMessageBox::Yes).size(), 1);
        COMPARE_CANVAS(canvasOf(QImage(taken, "png")), expectedFrame(10, 15).canvas);
    }

    // The dialog opens in the folder of the last save of this run.
    void saveStartsInTheLastFolder() {
        QTemporaryDir folder;
        QVERIFY(saveAs(QDir(folder.path()).filePath(QStringLiteral("a.png"))).isEmpty());
        QVERIFY(activate());
        QString opened;
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            opened = dialog->directory().absolutePath();
            dialog->reject();
        });
        key(QKeySequence::Save);
        QCOMPARE(opened, QDir(folder.path()).absolutePath());
    }

    void writeFailureIsNoSuccess() {
        QVERIFY(!writePng(pictureImage(form().pic->canvas()),
                          QDir(home_.path()).filePath(QStringLiteral("no/such/folder/x.png"))));
    }

    void ctrlQQuits() {
        key(QKeySequence(Qt::CTRL | Qt::Key_Q));
        QVERIFY(!form().isVisible());
    }

    // F6 gives the picture the focus; the arrows then move the source as a
    // press at that pixel would: the first from nowhere to the upper left
    // quadrant's middle, then a pixel a press, ten with Shift, kept in the
    // picture. F6 again gives the focus back to the slider that had it.
    void keyboardSource() {
        QTest::keyClick(form().windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form().n2scroll);
        key(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), form().pic);
        COMPARE_CANVAS(form().pic->canvas(), expectedFrame(10, 15).canvas);
        key(Qt::Key_Right);
        comparePicture({112, 100});
        key(Qt::Key_Right);
        comparePicture({113, 100});
        key(Qt::Key_Down, Qt::ShiftModifier);
        comparePicture({113, 110});
        key(Qt::Key_Up);
        comparePicture({113, 109});
        for (int i = 0; i < 15; ++i) {
            key(Qt::Key_Left, Qt::ShiftModifier);
        }
        comparePicture({0, 109});
        // Into total reflection: the notice shows as for the mouse.
        for (int i = 0; i < 30; ++i) {
            key(Qt::Key_Down, Qt::ShiftModifier);
        }
        comparePicture({0, 399});
        QCOMPARE(form().etiqreflex->isVisible(), expectedFrame(10, 15, QPoint(0, 399)).ray.notice);
        key(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), form().n2scroll);
        // The slider's keys are its own again.
        key(Qt::Key_Right);
        QCOMPARE(form().n2scroll->value(), 16);
    }

    // The keys go on from a source the mouse placed, even one dragged out of
    // the picture (brought back to its edge).
    void keyboardFromMouseSource_data() {
        QTest::addColumn<QPoint>("pressed");
        QTest::addColumn<QPoint>("dragged");
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("inside") << QPoint(300, 300) << QPoint(300, 300) << int(Qt::Key_Left)
                                << QPoint(299, 300);
        QTest::newRow("corner") << QPoint(0, 0) << QPoint(0, 0) << int(Qt::Key_Right)
                                << QPoint(1, 0);
        QTest::newRow("dragged out")
            << QPoint(10, 10) << QPoint(-40, 500) << int(Qt::Key_Up) << QPoint(0, 399);
    }
    void keyboardFromMouseSource() {
        QFETCH(QPoint, pressed);
        QFETCH(QPoint, dragged);
        QFETCH(int, key);
        QFETCH(QPoint, expected);
        press(form(), Qt::LeftButton, pressed);
        moveTo(form(), dragged);
        release(form(), Qt::LeftButton, dragged);
        this->key(Qt::Key_F6);
        this->key(Qt::Key(key));
        comparePicture(expected);
    }

    // A touch places the source as the left button does (Qt makes it a
    // press), which the AppStream file's "touch" stands for.
    void touchPlacesTheSource() {
        QPointingDevice* device = QTest::createTouchDevice();
        device->setParent(this);
        QTest::touchEvent(form().windowHandle(), device).press(0, kPicOrigin + QPoint(100, 50));
        QTest::touchEvent(form().windowHandle(), device).move(0, kPicOrigin + QPoint(400, 300));
        comparePicture({400, 300});
        QTest::touchEvent(form().windowHandle(), device).release(0, kPicOrigin + QPoint(400, 300));
    }

    // Tab leaves the picture for the sliders; a click on the picture takes
    // no focus from a slider, and the slider's arrows stay its own.
    void focusStaysWhereTheWindowHadIt() {
        press(form(), Qt::LeftButton, {100, 50});
        release(form(), Qt::LeftButton, {100, 50});
        QCOMPARE(QApplication::focusWidget(), form().n1scroll);
        key(Qt::Key_Right);
        QCOMPARE(form().n1scroll->value(), 11);
        key(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), form().pic);
        press(form(), Qt::LeftButton, {200, 60});
        release(form(), Qt::LeftButton, {200, 60});
        QCOMPARE(QApplication::focusWidget(), form().pic);
        key(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() == form().n1scroll ||
                QApplication::focusWidget() == form().n2scroll);
    }

    // For a screen reader the picture is a canvas that can take the focus,
    // as F6 gives it.
    void pictureIsAFocusableCanvas() {
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(form().pic);
        QVERIFY(picture != nullptr);
        QCOMPARE(picture->role(), QAccessible::Canvas);
        QVERIFY(picture->state().focusable);
        QVERIFY(!picture->state().focused);
        key(Qt::Key_F6);
        QVERIFY(picture->state().focused);
        QVERIFY(picture->state().focusable);
    }

    // The ring shows only with the focus on the picture, covers none of its
    // pixels, and stands out 3:1 from the window's face it lies on.
    void focusRing() {
        auto* ring = form().findChild<TFocusRing*>();
        QVERIFY(ring != nullptr);
        const QImage before = form().grab().toImage().convertToFormat(QImage::Format_RGB32);
        key(Qt::Key_F6);
        QVERIFY(ring->isVisible());
        // The slider's focus frame goes; only the picture's part is looked at.
        const int scale = static_cast<int>(form().devicePixelRatioF());
        const auto device = [scale](QRect r) {
            return QRect(r.topLeft() * scale, r.size() * scale);
        };
        const QRect around = device(form().pic->geometry().adjusted(-8, -8, 8, 8));
        QVERIFY(!ring->geometry().intersects(form().pic->geometry()) ||
                !ring->mask().intersects(form().pic->geometry().translated(-ring->pos())));
        QCoreApplication::processEvents();
        const QImage after = form().grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(after.size(), before.size());
        const QRect picture = device(form().pic->geometry());
        const QRgb face = form().palette().color(QPalette::Window).rgb();
        int changed = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (after.pixel(x, y) == before.pixel(x, y) || !around.contains(x, y)) {
                    continue;
                }
                ++changed;
                const QPoint p(x, y);
                QVERIFY2(!picture.contains(p), "the ring covers the picture");
                QVERIFY(picture.adjusted(-3 * scale, -3 * scale, 3 * scale, 3 * scale).contains(p));
                QVERIFY2(contrast(after.pixel(x, y), face) >= 3.0, "ring contrast under 3:1");
            }
        }
        // Two pixels all round, one pixel off the picture.
        QCOMPARE(changed, (2 * 2 * (kPicWidth + 6) + 2 * 2 * (kPicHeight + 2)) * scale * scale);
        key(Qt::Key_F6);
        QVERIFY(!ring->isVisible());
    }

    // Once the moves stop, the picture's accessible description gives the
    // source and the angles; a press of the mouse or a slider change puts
    // back the resting text.
    void announcement() {
        const QString resting = classroom().keyboard().restingDescription();
        QCOMPARE(form().pic->accessibleDescription(), resting);
        key(Qt::Key_F6);
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        QCOMPARE(form().pic->accessibleDescription(), resting);
        const optics::Readouts readouts = expectedFrame(10, 15, QPoint(113, 100)).ray.readouts;
        QTRY_COMPARE(form().pic->accessibleDescription(),
                     QStringLiteral("Source en (113, 100). %1. %2.")
                         .arg(QString::fromUtf8(readouts.incidence),
                              QString::fromUtf8(readouts.refraction)));
        press(form(), Qt::LeftButton, {100, 50});
        release(form(), Qt::LeftButton, {100, 50});
        QCOMPARE(form().pic->accessibleDescription(), resting);
        // Sixteen rows of ten down, into the lower medium far from the
        // normal: the notice is read after the angles.
        for (int i = 0; i < 16; ++i) {
            key(Qt::Key_Down, Qt::ShiftModifier);
        }
        const scene::Frame reflected = expectedFrame(10, 15, QPoint(100, 210)).ray;
        QVERIFY(reflected.notice);
        QTRY_COMPARE(form().pic->accessibleDescription(),
                     QStringLiteral("Source en (100, 210). %1. %2. Réflexion totale.")
                         .arg(QString::fromUtf8(reflected.readouts.incidence),
                              QString::fromUtf8(reflected.readouts.refraction)));
        // On to the point of incidence, where the readouts keep their bare
        // captions: the description says there is no angle, not the captions.
        for (int i = 0; i < 12; ++i) {
            key(Qt::Key_Right, Qt::ShiftModifier);
        }
        for (int i = 0; i < 5; ++i) {
            key(Qt::Key_Right);
        }
        key(Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(form().etiqi->text(), QStringLiteral("Incidence"));
        QCOMPARE(form().etiqr->text(), QStringLiteral("Réfraction"));
        QTRY_COMPARE(
            form().pic->accessibleDescription(),
            QStringLiteral("Source en (225, 200), au point d'incidence : pas d'angle à mesurer."));
    }

    // The right button and the Menu key on the picture open its menu, with
    // the actions and their shortcuts; not in the middle of a drag.
    void contextMenu() {
        QMenu* menu = classroom().menu();
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                texts << action->text() + QLatin1Char('|') +
                             action->shortcut().toString(QKeySequence::NativeText);
            }
        }
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("Copier l'image|Ctrl+C"),
                              QStringLiteral("Copier la fenêtre|Ctrl+Maj+C"),
                              QStringLiteral("Enregistrer l'image…|Ctrl+S"),
                              QStringLiteral("Enregistrer la fenêtre…|Ctrl+Maj+S"),
                              QStringLiteral("Plein écran|F11"),
                              QStringLiteral("Quitter le plein écran|Échap"),
                              QStringLiteral("Schéma ou glissières|F6"), QStringLiteral("Aide|F1"),
                              QStringLiteral("À propos de Réfraction|"), QStringLiteral("Langue|"),
                              QStringLiteral("Quitter|Ctrl+Q")}));
        QTest::mousePress(form().windowHandle(), Qt::RightButton, {}, kPicOrigin + QPoint(50, 60));
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseRelease(menu->windowHandle(), Qt::RightButton, {}, QPoint(-5, -5));
        QVERIFY(menu->isVisible());
        COMPARE_CANVAS(form().pic->canvas(), expectedFrame(10, 15).canvas);
        menu->hide();

        press(form(), Qt::LeftButton, {100, 50});
        QTest::mousePress(form().windowHandle(), Qt::RightButton, {}, kPicOrigin + QPoint(100, 50));
        QTest::qWait(20);
        QVERIFY(!menu->isVisible());
        QTest::mouseRelease(form().windowHandle(), Qt::RightButton, {},
                            kPicOrigin + QPoint(100, 50));
        release(form(), Qt::LeftButton, {100, 50});

        // The Menu key comes from the platform as this event, to the focus
        // (X11 sends it; the offscreen platform does not).
        key(Qt::Key_F6);
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(225, 200),
                                  form().pic->mapToGlobal(QPoint(225, 200)));
        QApplication::sendEvent(QApplication::focusWidget(), &menuKey);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        key(Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
    }

    // The Menu key and Shift+F10 open the picture's menu over the picture
    // wherever the window's focus is, not only on the picture; the Menu key
    // in another window is that window's.
    void menuFromTheKeyboardAnywhere() {
        QMenu* menu = classroom().menu();
        const QRect picture(form().pic->mapToGlobal(QPoint(0, 0)), form().pic->size());
        const auto menuKey = [](QWidget* to) {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, to->rect().center(),
                                    to->mapToGlobal(to->rect().center()));
            QApplication::sendEvent(to, &event);
        };
        for (QWidget* focus :
             {static_cast<QWidget*>(form().n1scroll), static_cast<QWidget*>(form().n2scroll)}) {
            focus->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), focus);
            menuKey(focus);
            QTRY_VERIFY(menu->isVisible());
            QVERIFY(picture.contains(menu->pos()));
            closeMenu();
            QCOMPARE(QApplication::focusWidget(), focus);
            key(Qt::Key_F10, Qt::ShiftModifier);
            QTRY_VERIFY(menu->isVisible());
            closeMenu();
            QCOMPARE(QApplication::focusWidget(), focus);
        }
        // The window itself, with no control focused.
        form().setFocus(Qt::OtherFocusReason);
        menuKey(&form());
        QTRY_VERIFY(menu->isVisible());
        closeMenu();

        key(Qt::Key_F1);
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = form().findChild<QDialog*>()) != nullptr && dialog->isVisible());
        QWidget* inHelp = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
        menuKey(inHelp);
        QTest::qWait(20);
        QVERIFY(!menu->isVisible());
    }

    // A right click on a slider opens no menu, as before.
    void noMenuOnTheSliders() {
        QTest::mouseClick(form().windowHandle(), Qt::RightButton, {},
                          form().n1scroll->geometry().center());
        QTest::qWait(20);
        QVERIFY(!classroom().menu()->isVisible());
    }

    void help() {
        key(Qt::Key_F1);
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = form().findChild<QDialog*>()) != nullptr && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Aide de Réfraction"));
        const QString text = helpText();
        for (const char* needle : {"Snell-Descartes", "bouton gauche", "F6", "Maj", "Ctrl+C",
                                   "Ctrl+S", "F11", "Échap", "F1", "Ctrl+Q", "--zoom",
                                   "--full-screen", "--help", "--version", "QT_SCALE_FACTOR"}) {
            QVERIFY2(text.contains(QString::fromUtf8(needle)), needle);
        }
        const auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons != nullptr);
        QCOMPARE(buttons->button(QDialogButtonBox::Close)->text().remove(QLatin1Char('&')),
                 QStringLiteral("Fermer"));
        // It fits the screen, scrolled where the screen is short.
        QVERIFY(dialog->height() <= dialog->screen()->availableGeometry().height());
        // One help window: F1 again raises it.
        key(Qt::Key_F1);
        QCOMPARE(form().findChildren<QDialog*>().size(), 1);
    }

    void about() {
        classroom().about->trigger();
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = form().findChild<QMessageBox*>()) != nullptr && box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("À propos de Réfraction"));
        QVERIFY(box->text().contains(QStringLiteral("Réfraction 1.0.0.0")));
        QVERIFY(box->text().contains(QStringLiteral("GPL-3.0-or-later")));
        QVERIFY(box->text().contains(
            QStringLiteral("href='http://www.example.org/physique/optique/demos/'")));
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label != nullptr);
        emit label->linkActivated(QStringLiteral("http://www.example.org/physique/optique/demos/"));
        QCOMPARE(links_.urls.size(), std::size_t{1});
        QCOMPARE(links_.urls.front(),
                 QUrl(QStringLiteral("http://www.example.org/physique/optique/demos/")));
    }

    void largestWholeFactor_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("factor");
        QTest::newRow("1366 x 768") << QSize(1366, 768) << 1;
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 2;
        QTest::newRow("2560 x 1440") << QSize(2560, 1440) << 3;
        QTest::newRow("3840 x 2160") << QSize(3840, 2160) << 5;
        QTest::newRow("exactly twice") << QSize(1354, 838) << 2;
        QTest::newRow("a pixel short of twice") << QSize(1354, 837) << 1;
        QTest::newRow("smaller than the window") << QSize(640, 480) << 1;
    }
    void largestWholeFactor() {
        QFETCH(QSize, screen);
        QFETCH(int, factor);
        QCOMPARE(::largestWholeFactor(screen, QSize(677, 419)), factor);
    }

    // F11 fills the screen, the controls centred in it at the largest whole
    // number of device pixels a layout pixel that fits, whatever the
    // ratio, the picture still the canvas; F11 or Esc brings back the
    // window as it was, where it was.
    void fullScreen_data() {
        QTest::addColumn<int>("back");
        QTest::newRow("F11") << int(Qt::Key_F11);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void fullScreen() {
        QFETCH(int, back);
        press(form(), Qt::LeftButton, {100, 50});
        release(form(), Qt::LeftButton, {100, 50});
        const qreal ratio = form().devicePixelRatioF();
        const QPoint place = form().pos();
        key(Qt::Key_F11);
        QVERIFY(classroom().screen().active());
        QVERIFY(classroom().fullScreen->isChecked());
        const QRect screen = form().screen()->geometry();
        QTRY_COMPARE(form().size(), screen.size());
        const int k = classroom().screen().factor();
        QCOMPARE(k,
                 ::largestWholeFactor((QSizeF(screen.size()) * ratio).toSize(), QSize(677, 419)));
        // Centred, in whole blocks; the picture 8 blocks in from there.
        const QSize device = (QSizeF(screen.size()) * ratio).toSize();
        const QPoint origin = classroom().screen().origin();
        QCOMPARE(origin,
                 QPoint((device.width() / k - 677) / 2, (device.height() / k - 419) / 2) * k);
        QCOMPARE((QPointF(form().pic->pos()) + form().pic->corner()) * ratio,
                 QPointF(origin + QPoint(8, 8) * k));
        QCOMPARE(form().pic->blockSize(), k);
        QCOMPARE(QPointF(form().n1scroll->pos()),
                 (QPointF(origin + QPoint(488, 104) * k) / ratio).toPoint());
        // The ring follows the picture.
        key(Qt::Key_F6);
        const auto* ring = form().findChild<TFocusRing*>();
        QCOMPARE(ring->geometry(), form().pic->geometry().adjusted(-3, -3, 3, 3));
        COMPARE_CANVAS(form().pic->canvas(), expectedFrame(10, 15, QPoint(100, 50)).canvas);
        // Qt's own ratio stays.
        QCOMPARE(form().devicePixelRatioF(), ratio);
        // The mouse finds the picture where it now is.
        const QPointF at = QPointF(origin + QPoint(8 + 300, 8 + 300) * k) / ratio;
        qt_handleMouseEvent(form().windowHandle(), at, form().mapToGlobal(at), Qt::LeftButton,
                            Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier, 1000);
        qt_handleMouseEvent(form().windowHandle(), at, form().mapToGlobal(at), Qt::NoButton,
                            Qt::LeftButton, QEvent::MouseButtonRelease, Qt::NoModifier, 1001);
        COMPARE_CANVAS(form().pic->canvas(), expectedFrame(10, 15, QPoint(300, 300)).canvas);
        // Ctrl+Shift+C copies the window as it shows out of full screen.
        key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->image().size(), QSize(677, 419));
        QCOMPARE(form().pic->blockSize(), k);
        // Ctrl+C copies the picture as it shows, 450 x 400.
        key(QKeySequence::Copy);
        COMPARE_CANVAS(canvasOf(QGuiApplication::clipboard()->image()),
                       expectedFrame(10, 15, QPoint(300, 300)).canvas);
        QCOMPARE(form().pic->blockSize(), k);

        key(Qt::Key(back));
        QVERIFY(!classroom().screen().active());
        QVERIFY(!classroom().fullScreen->isChecked());
        QTRY_COMPARE(form().size(), QSize(677, 419));
        QCOMPARE(form().minimumSize(), form().maximumSize());
        QCOMPARE(form().pic->pos(), QPoint(8, 8));
        QCOMPARE(form().n1scroll->geometry(), QRect(488, 104, 177, 17));
        QTRY_COMPARE(form().pos(), place);
        QCOMPARE(form().devicePixelRatioF(), ratio);
        // Esc out of full screen does nothing.
        key(Qt::Key_Escape);
        QCOMPARE(form().size(), QSize(677, 419));
    }

    void startOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("start");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("full");
        QTest::newRow("none") << QStringList{} << true << 1 << false;
        QTest::newRow("zoom 2") << QStringList{QStringLiteral("--zoom"), QStringLiteral("2")}
                                << true << 2 << false;
        QTest::newRow("zoom=3") << QStringList{QStringLiteral("--zoom=3")} << true << 3 << false;
        QTest::newRow("last zoom counts")
            << QStringList{QStringLiteral("--zoom=3"), QStringLiteral("--zoom=8")} << true << 8
            << false;
        QTest::newRow("full screen")
            << QStringList{QStringLiteral("--full-screen")} << true << 1 << true;
        QTest::newRow("zoom 0") << QStringList{QStringLiteral("--zoom=0")} << false << 1 << false;
        QTest::newRow("zoom 9") << QStringList{QStringLiteral("--zoom=9")} << false << 1 << false;
        QTest::newRow("zoom 1.5") << QStringList{QStringLiteral("--zoom=1.5")} << false << 1
                                  << false;
        QTest::newRow("zoom without a value")
            << QStringList{QStringLiteral("--zoom")} << false << 1 << false;
    }
    void startOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, start);
        QFETCH(int, zoom);
        QFETCH(bool, full);
        const CommandLineAnswer answer =
            answerArguments(QStringList{QStringLiteral("refraction")} + arguments);
        QCOMPARE(answer.start, start);
        if (start) {
            QCOMPARE(answer.options.zoom, zoom);
            QCOMPARE(answer.options.fullScreen, full);
        } else {
            QCOMPARE(answer.exitCode, kUsageError);
            QVERIFY(!answer.errors.isEmpty());
        }
    }

    void helpListsTheStartOptions() {
        const CommandLineAnswer answer =
            answerArguments({QStringLiteral("refraction"), QStringLiteral("--help")});
        QVERIFY(answer.output.contains(QStringLiteral("--zoom <n>")));
        QVERIFY(answer.output.contains(QStringLiteral("--full-screen")));
    }

  private:
    QTemporaryDir home_;
    LinkRecorder links_;
    std::optional<TestForm> form_;
    TClassroom* classroom_ = nullptr;
};

QTEST_MAIN(TestClassroom)
#include "classroom_test.moc"
