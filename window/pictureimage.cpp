// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/pictureimage.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMessageBox>
#include <QPainter>
#include <QRegion>
#include <QStandardPaths>
#include <QWidget>

#include "window/systemerror.h"
#include "window/texts.h"
#include "window/wholefile.h"

QImage pictureImage(const raster::Canvas& canvas) {
    // 0xFFRRGGBB without row padding is Format_RGB32; copy() owns its pixels.
    return QImage(reinterpret_cast<const uchar*>(canvas.bits()), canvas.width(), canvas.height(),
                  static_cast<qsizetype>(canvas.width()) * 4, QImage::Format_RGB32)
        .copy();
}

QImage windowImage(QWidget& window, QSize size) {
    // Painted afresh at a ratio of 1: at a larger ratio the texts would be
    // drawn for that ratio and then shrunk. The picture paints the canvas
    // one to one, the notice paints itself over it.
    const QRect area(QPoint(0, 0), size.isValid() ? size : window.size());
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(window.palette().color(QPalette::Window));
    QPainter painter(&image);
    window.render(&painter, QPoint(0, 0), QRegion(area));
    return image;
}

void copyImage(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }

QByteArray imageFormatOf(const QString& path) {
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix.isEmpty() || !QImageWriter::supportedImageFormats().contains(suffix)) {
        return {};
    }
    return suffix;
}

QString writeImage(const QImage& image, const QString& path, const QByteArray& format,
                   catalogue::Language language) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        return catalogueText(language, "save.encode_failed")
            .arg(QString::fromLatin1(format.toUpper()));
    }
    const int error = writeWholeFile(path, bytes);
    return error == 0 ? QString() : systemErrorText(error, language);
}

bool writePng(const QImage& image, const QString& path) {
    return writeImage(image, path, "png", catalogue::Language::French).isEmpty();
}

namespace {

// The folder of the last save of this run, empty before the first.
QString& lastFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString saveImageAs(QWidget* parent, const QImage& image, const QString& title,
                    catalogue::Language language) {
    QString folder = lastFolder();
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    }
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    QFileDialog dialog(parent, title, folder, catalogueText(language, "save.filter"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without its extension gets it, and the overwrite check
    // sees the name that will be written.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(QStringLiteral("refraction.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    QString path = dialog.selectedFiles().constFirst();
    lastFolder() = QFileInfo(path).absolutePath();
    QByteArray format = imageFormatOf(path);
    if (format.isEmpty()) {
        // "schéma.v2": the dialog saw a name with an extension, and asked
        // about replacing that one, not the one written.
        path += QStringLiteral(".png");
        format = "png";
        if (QFileInfo::exists(path) &&
            QMessageBox::question(
                parent, title,
                catalogueText(language, "save.replace").arg(QDir::toNativeSeparators(path))) !=
                QMessageBox::Yes) {
            return {};
        }
    }
    const QString failure = writeImage(image, path, format, language);
    if (!failure.isEmpty()) {
        QMessageBox::warning(
            parent, title,
            catalogueText(language, "save.failed").arg(QDir::toNativeSeparators(path), failure));
        return {};
    }
    return path;
}
