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

// Written whole through spirona-calc's writer, or not at all, put in place at path only if
// nothing is there by then (FileError::exists) unless it may replace what is.
std::optional<files::FileError> writeWhole(const QString& path, const std::string& content,
                                           files::AtomicFile::Existing existing) {
    auto opened = files::AtomicFile::open(path.toStdString());
    if (const auto* error = std::get_if<files::FileError>(&opened)) {
        return *error;
    }
    auto& file = std::get<files::AtomicFile>(opened);
    file.stream() << content;
    return file.commit(existing);
}

// Saved beside a file of the same name as the first of "NAME-2.html", "NAME-3.html"... that
// is free when it is put in place.
std::variant<QString, files::FileError> keepBoth(const QDir& folder, const QString& name,
                                                 const std::string& content) {
    const QFileInfo info(name);
    for (int n = 2;; ++n) {
        const QString path = folder.filePath(
            QString("%1-%2.%3").arg(info.completeBaseName()).arg(n).arg(info.suffix()));
        if (QFileInfo::exists(path)) {
            continue;
        }
        auto error = writeWhole(path, content, files::AtomicFile::Existing::keep);
        if (!error) {
            return path;
        }
        if (!error->exists) {
            return *error;
        }
    }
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
        // What nec2c or the system said is shown as it is, never read as markup.
        QMessageBox box(QMessageBox::Warning, "Spirona", message, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    desktop.confirm = [parent](const QString& question) {
        QMessageBox box(QMessageBox::Question, "Spirona", question,
                        QMessageBox::Ok | QMessageBox::Cancel, parent);
        box.setTextFormat(Qt::PlainText);
        box.button(QMessageBox::Ok)->setText("Start");
        box.setDefaultButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok;
    };
    desktop.open = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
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
    const QString path = folder.filePath(name);
    std::optional<files::FileError> error;
    for (;;) {
        if (!QFileInfo::exists(path)) {
            error = writeWhole(path, html, files::AtomicFile::Existing::keep);
            if (!error || !error->exists) {
                break;
            }
            // A file of that name appeared since the look: the user is asked after all.
        }
        const ExistingFile answer = desktop.askExisting(path);
        if (answer == ExistingFile::cancel) {
            return std::nullopt;
        }
        if (answer == ExistingFile::replace) {
            error = writeWhole(path, html, files::AtomicFile::Existing::replace);
            break;
        }
        auto kept = keepBoth(folder, name, html);
        if (const QString* beside = std::get_if<QString>(&kept)) {
            return *beside;
        }
        error = std::get<files::FileError>(kept);
        break;
    }
    if (error) {
        desktop.warn(QString("The report could not be written: %1.")
                         .arg(QString::fromStdString(error->message)));
        return std::nullopt;
    }
    return path;
}

}  // namespace spirona
