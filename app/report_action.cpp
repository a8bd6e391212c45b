#include "report_action.h"

#include <QShortcut>
#include <QStandardPaths>
#include <QThread>

#include <optional>
#include <sstream>
#include <string>

#include "match_sizing.h"
#include "nec_deck.h"
#include "report_progress.h"
#include "report_writer.h"
#include "simulation.h"
#include "spirona_window.h"
#include "window_design.h"

namespace spirona {

// One full-wave check under way: what it works on, and how it ended.
struct ReportAction::Simulation {
    study::StudyRequest request;
    study::DesignStudy design;
    nec::NecDeck deck;
    std::optional<std::string> failure;
};

namespace {

study::StudyRequest windowRequest(bool simulate) {
    study::StudyRequest request;
    request.simulate = simulate;
    // The progress dialog's Cancel is the user's limit; this one only stops a run that hangs.
    request.necTimeLimit = 3600;
    return request;
}

}  // namespace

ReportAction::ReportAction(SpironaWindow& window, ReportDesktop desktop)
    : QObject(&window), window_(window), desktop_(std::move(desktop)) {
    auto* plain = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), &window);
    connect(plain, &QShortcut::activated, this, &ReportAction::report);
    auto* simulated = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), &window);
    connect(simulated, &QShortcut::activated, this, &ReportAction::reportSimulated);
}

ReportAction::~ReportAction() {
    if (worker_) {
        cancel_ = true;
        worker_->wait();
        delete worker_;
    }
}

void ReportAction::report() {
    auto shown = designShown(window_, windowRequest(false));
    if (const QString* why = std::get_if<QString>(&shown)) {
        desktop_.warn(*why);
        return;
    }
    publish(std::get<study::DesignStudy>(shown), false);
}

void ReportAction::reportSimulated() {
    if (worker_) {
        // One check at a time: the one under way comes forward.
        if (progress_) {
            progress_->raise();
            progress_->activateWindow();
        }
        return;
    }
    auto run = std::make_unique<Simulation>();
    run->request = windowRequest(true);
    auto shown = designShown(window_, run->request);
    if (const QString* why = std::get_if<QString>(&shown)) {
        desktop_.warn(*why);
        return;
    }
    if (QStandardPaths::findExecutable("nec2c").isEmpty()) {
        desktop_.warn(
            "The full-wave check needs nec2c, which is not installed. Install Debian's nec2c "
            "package (apt-get install nec2c), then press Ctrl+Shift+R again.");
        return;
    }
    run->design = std::get<study::DesignStudy>(std::move(shown));
    run->deck = nec::necDeck(run->design.record, study::modelFor(run->design, run->request));
    run_ = std::move(run);

    cancel_ = false;
    progress_ = new ReportProgress(designTitle(run_->design), &window_);
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    connect(progress_, &QProgressDialog::canceled, this, [this] { cancel_ = true; });
    progress_->show();

    Simulation* run_now = run_.get();
    worker_ = QThread::create([this, run_now] {
        const study::SimulationControl control{[this](int done, int total) {
                                                   // Into the window's thread; dropped if the
                                                   // action is gone by then.
                                                   QMetaObject::invokeMethod(
                                                       this,
                                                       [this, done, total] {
                                                           if (progress_) {
                                                               progress_->setSweep(done, total);
                                                           }
                                                       },
                                                       Qt::QueuedConnection);
                                               },
                                               &cancel_};
        if (const auto failure =
                study::simulate(run_now->design, run_now->deck, run_now->request, control)) {
            run_now->failure = failure->message;
        }
    });
    connect(worker_, &QThread::finished, this, &ReportAction::simulationFinished);
    worker_->start();
}

void ReportAction::simulationFinished() {
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    if (progress_) {
        progress_->disconnect(this);  // closing it is no cancel
        progress_->close();
    }
    const std::unique_ptr<Simulation> run = std::move(run_);
    if (cancel_) {
        return;  // the runner has stopped nec2c and removed its folder; nothing is written
    }
    if (run->failure) {
        desktop_.warn(
            QString("The full-wave check failed: %1.").arg(QString::fromStdString(*run->failure)));
        return;
    }
    publish(run->design, true);
}

void ReportAction::publish(const study::DesignStudy& design, bool simulated) {
    std::ostringstream html;
    const study::StudyRequest request;  // the report as spirona-calc makes it by default: in mm
    report::ReportWriter page(html, request);
    page.add(design);
    page.finish();
    if (const auto path =
            saveReport(desktop_, reportFileName(design.record, simulated), html.str())) {
        desktop_.open(*path);
    }
}

}  // namespace spirona
