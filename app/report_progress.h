// The small dialog beside the designer window while a full-wave check runs: which design, the
// sweep step under way and the time taken, and a Cancel button. It leaves the window free.
#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>

namespace spirona {

// "Full-wave check of 2401 MHz, 15 turns with nec2c", then the sweep step under way and the time
// taken: done of total steps finished (total 0 before the first is known), after elapsedMs.
QString checkProgressText(const QString& design, int done, int total, qint64 elapsedMs);

class ReportProgress final : public QProgressDialog {
    Q_OBJECT
public:
    ReportProgress(const QString& design, QWidget* parent);

    // done of total sweep frequencies finished.
    void setSweep(int done, int total);

private:
    void showLabel();

    QString design_;
    int done_ = 0;
    int total_ = 0;
    QElapsedTimer elapsed_;
    QTimer tick_;
};

}  // namespace spirona
