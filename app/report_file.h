// Where the window's reports go and how they get there: a file in the user's documents named
// after the design, never put over an existing file without asking, written whole or not at all,
// then opened in the desktop's browser. What the desktop does (ask, warn, open) is passed in, so
// that tests can stand in for the user.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace spirona {

struct DesignRecord;

enum class ExistingFile { replace, keepBoth, cancel };

struct ReportDesktop {
    QString folder;                                                // where reports are written
    std::function<ExistingFile(const QString& path)> askExisting;  // a report of that name exists
    std::function<void(const QString& message)> warn;              // as plain text
    std::function<bool(const QString& question)> confirm;          // before long work: go on?
    std::function<bool(const QString& path)> open;                 // false: nothing could show it
};

// The user's documents folder, and message boxes over parent; reports open in the browser.
ReportDesktop systemDesktop(QWidget* parent);

// "helix-2401MHz-15turns.html", "helix-2401MHz-15turns-full-wave.html" with the simulation.
QString reportFileName(const DesignRecord& record, bool simulated);

// Writes html as name in the desktop's folder, asking first if a file of that name is there;
// the path written, or nothing when the user cancelled or the file could not be written (the
// desktop is told why). A file that appears meanwhile is never replaced unasked: the rename
// itself refuses a name that is taken, and asks again.
std::optional<QString> saveReport(const ReportDesktop& desktop, const QString& name,
                                  const std::string& html);

}  // namespace spirona
