// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/pictureimage.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMessageBox>
#include <QPainter>
#include <QStandardPaths>
#include <QWidget>

QImage pictureImage(const raster::Canvas& canvas) {
    // 0xFFRRGGBB without row padding is Format_RGB32; copy() owns its pixels.
    return QImage(reinterpret_cast<const uchar*>(canvas.bits()), canvas.width(), canvas.height(),
                  static_cast<qsizetype>(canvas.width()) * 4, QImage::Format_RGB32)
        .copy();
}

QImage windowImage(QWidget& window, QSize size) {
    // Painted afresh at a ratio of 1: at a larger ratio the texts would be
    // drawn for that ratio and then shrunk.
    const QRect area(QPoint(0, 0), size.isValid() ? size : window.size());
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(window.palette().color(QPalette::Window));
    QPainter painter(&image);
    window.render(&painter, QPoint(0, 0), QRegion(area));
    return image;
}

void copyImage(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }

bool writePng(const QImage& image, const QString& path) {
    QImageWriter writer(path, "png");
    return writer.write(image);
}

QString saveImageAs(QWidget* parent, const QImage& image, const QString& title) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    QFileDialog dialog(parent, title, folder, QStringLiteral("Images PNG (*.png)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without its extension gets it, and the overwrite check
    // sees the name that will be written.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(QStringLiteral("refraction.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    const QString path = dialog.selectedFiles().constFirst();
    if (!writePng(image, path)) {
        QMessageBox::warning(parent, title,
                             QStringLiteral("L'image n'a pas pu être enregistrée dans « %1 ».")
                                 .arg(QDir::toNativeSeparators(path)));
        return {};
    }
    return path;
}
