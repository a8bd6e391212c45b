#include "report_progress.h"

#include <QProgressBar>

namespace spirona {

ReportProgress::ReportProgress(const QString& design, QWidget* parent)
    : QProgressDialog(parent), design_(design) {
    setObjectName("ReportProgress");
    setWindowTitle("Spirona report");
    setWindowModality(Qt::NonModal);  // typing in the designer goes on during the run
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(0);
    auto* bar = new QProgressBar(this);
    bar->setFormat("%v of %m");  // sweep steps finished
    setBar(bar);
    setRange(0, 0);  // busy until the first step is known
    setMinimumWidth(360);
    elapsed_.start();
    tick_.setInterval(1000);
    connect(&tick_, &QTimer::timeout, this, &ReportProgress::showLabel);
    tick_.start();
    showLabel();
}

void ReportProgress::setSweep(int done, int total) {
    done_ = done;
    total_ = total;
    setRange(0, total);
    setValue(done);
    showLabel();
}

QString checkProgressText(const QString& design, int done, int total, qint64 elapsedMs) {
    const qint64 seconds = elapsedMs / 1000;
    const QString time =
        QString("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    const QString step =
        total > 0 ? QString("Sweep step %1 of %2").arg(std::min(done + 1, total)).arg(total)
                  : QString("Starting nec2c");
    return QString("Full-wave check of %1 with nec2c\n%2 \u00b7 %3 elapsed")
        .arg(design, step, time);
}

void ReportProgress::showLabel() {
    setLabelText(checkProgressText(design_, done_, total_, elapsed_.elapsed()));
}

}  // namespace spirona
