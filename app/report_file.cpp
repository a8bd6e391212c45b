#include "report_file.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include "atomic_file.h"
#include "design_record.h"
#include "number_text.h"

namespace spirona {

namespace {

// A number as the window writes it, kept to characters every file system takes.
QString namePart(DesignValue value) {
    QString text = QString::fromStdString(NumberToText(value));
    for (QChar& c : text) {
        if (!c.isLetterOrNumber() && c != '.' && c != '+' && c != '-') {
            c = '_';
        }
    }
    return text;
}

// The first of "NAME-2.html", "NAME-3.html"... that is not there.
QString freePath(const QDir& folder, const QString& name) {
    const QFileInfo info(name);
    for (int n = 2;; ++n) {
        const QString path = folder.filePath(
            QString("%1-%2.%3").arg(info.completeBaseName()).arg(n).arg(info.suffix()));
        if (!QFileInfo::exists(path)) {
            return path;
        }
    }
}

// Written whole through spirona-calc's writer, or not at all; why not when it fails.
std::optional<std::string> writeWhole(const QString& path, const std::string& content) {
    auto opened = files::AtomicFile::open(path.toStdString());
    if (const auto* error = std::get_if<files::FileError>(&opened)) {
        return error->message;
    }
    auto& file = std::get<files::AtomicFile>(opened);
    file.stream() << content;
    if (const auto error = file.commit()) {
        return error->message;
    }
    return std::nullopt;
}

}  // namespace

ReportDesktop systemDesktop(QWidget* parent) {
    ReportDesktop desktop;
    desktop.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (desktop.folder.isEmpty()) {
        desktop.folder = QDir::homePath();
    }
    desktop.askExisting = [parent](const QString& path) {
        QMessageBox box(
            QMessageBox::Question, "Spirona",
            QString("A report named \u201c%1\u201d is already in %2.")
                .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(QFileInfo(path).path())),
            QMessageBox::NoButton, parent);
        box.setInformativeText("Replace it, or keep it and save this one beside it?");
        QPushButton* keep = box.addButton("Keep Both", QMessageBox::AcceptRole);
        QPushButton* replace = box.addButton("Replace", QMessageBox::DestructiveRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(keep);
        box.exec();
        return box.clickedButton() == keep      ? ExistingFile::keepBoth
               : box.clickedButton() == replace ? ExistingFile::replace
                                                : ExistingFile::cancel;
    };
    desktop.warn = [parent](const QString& message) {
        QMessageBox::warning(parent, "Spirona", message);
    };
    desktop.open = [](const QString& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return desktop;
}

QString reportFileName(const DesignRecord& record, bool simulated) {
    return QString("helix-%1MHz-%2turns%3.html")
        .arg(namePart(record.Frequency), namePart(record.turns), simulated ? "-full-wave" : "");
}

std::optional<QString> saveReport(const ReportDesktop& desktop, const QString& name,
                                  const std::string& html) {
    const QDir folder(desktop.folder);
    if (!folder.exists() && !QDir().mkpath(desktop.folder)) {
        desktop.warn(QString("The report could not be written: the folder %1 cannot be made.")
                         .arg(QDir::toNativeSeparators(desktop.folder)));
        return std::nullopt;
    }
    QString path = folder.filePath(name);
    if (QFileInfo::exists(path)) {
        switch (desktop.askExisting(path)) {
            case ExistingFile::replace:
                break;
            case ExistingFile::keepBoth:
                path = freePath(folder, name);
                break;
            case ExistingFile::cancel:
                return std::nullopt;
        }
    }
    if (const auto error = writeWhole(path, html)) {
        desktop.warn(
            QString("The report could not be written: %1.").arg(QString::fromStdString(*error)));
        return std::nullopt;
    }
    return path;
}

}  // namespace spirona
