// Spirona: a design calculator for axial-mode helix antennas.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "ending_signals.h"
#include "report_action.h"
#include "second_opinion_action.h"
#include "spirona_window.h"
#include "standard_output.h"

namespace {

// What --help prints; the manual page is made from it.
const char* const kHelp = R"(Usage: spirona [--help] [--version]

Opens the Spirona designer window for axial-mode helix antennas. Type the design frequency,
the number of turns and the velocity factor of the winding, set the scaling factors for
circumference, turn spacing, ground-plane diameter and the gap to the first turn, and the
window shows the wavelength, every dimension to cut and wind in millimetres, and the axial
ratio, input impedance, gain, beamwidths and pitch angle, after every keystroke.

  --report            also write the design's report at start and open it (as Ctrl+R)
  --report-simulated  the same with the full-wave check by nec2c (as Ctrl+Shift+R)
  --second-opinion    also open the second-opinion window beside the designer (as Ctrl+E)
  --help              this text
  --version           the program's version

Keys in the designer window:
  Ctrl+R              writes the design report for the window's design and opens it
  Ctrl+Shift+R        the same with the full-wave check (nec2c)
  Ctrl+E              opens the second opinion beside the designer: the helix as wound, the
                      gain estimates with how far each holds against full-wave results, the
                      match, the build lengths and the pattern, after every change; and the
                      full-wave check by nec2c on a button. The designer keeps the keyboard;
                      Ctrl+E again goes over to the second opinion, Escape closes it. The
                      designer's context menu offers it and the reports too.

The Explanation button opens notes on the limits of the equations; Return goes back with
every value as it was. spirona-calc gives the same design from the command line, with a
second opinion, a build sheet and a winding template.
)";

// The reports of the running window, for the way out when the display is lost: Qt then ends
// the program with exit(), and only what atexit runs can still stop a check. The one piece of
// static state, set while the window runs.
spirona::ReportAction* runningReports = nullptr;

void stopRunningCheck() {
    if (runningReports) {
        runningReports->stopCheck();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A closed standard descriptor would be taken by the display's connection or a report.
    spirona::OpenClosedStandardDescriptors();
    // Answered before any window system is needed.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << kHelp;
            return std::cout.flush() ? 0 : 1;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "spirona " SPIRONA_VERSION "\n";
            return std::cout.flush() ? 0 : 1;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("spirona");
    QApplication::setApplicationVersion(SPIRONA_VERSION);
    QGuiApplication::setDesktopFileName("net.spirona.Spirona");
    QIcon icon(":/assets/icon/spirona-48.png");
    icon.addFile(":/assets/icon/spirona-256.png");
    QApplication::setWindowIcon(icon);

    // The desktop entry's actions start the window with its report under way.
    QCommandLineParser parser;
    parser.setApplicationDescription("Design calculator for axial-mode helix antennas.");
    const QCommandLineOption report("report",
                                    "Also write the design's report and open it (Ctrl+R).");
    const QCommandLineOption simulated(
        "report-simulated",
        "Also write the design's report with a full-wave check by nec2c and open it "
        "(Ctrl+Shift+R).");
    const QCommandLineOption opinion(
        "second-opinion", "Also open the second-opinion window beside the designer (Ctrl+E).");
    parser.addOption(report);
    parser.addOption(simulated);
    parser.addOption(opinion);
    parser.process(app);

    spirona::SpironaWindow window;
    spirona::ReportAction reports(window, spirona::systemDesktop(&window));
    spirona::SecondOpinionAction secondOpinion(window, reports);
    if (parser.isSet(opinion)) {
        QTimer::singleShot(0, &secondOpinion, &spirona::SecondOpinionAction::open);
    }
    if (parser.isSet(simulated)) {
        QTimer::singleShot(0, &reports, &spirona::ReportAction::reportSimulated);
    } else if (parser.isSet(report)) {
        QTimer::singleShot(0, &reports, &spirona::ReportAction::report);
    }

    // Ended from outside, the window does what Cancel does: every nec2c ended and its folder
    // removed; then the program ends as the signal asked.
    int endedBy = 0;
    spirona::EndingSignals ending;
    QObject::connect(&ending, &spirona::EndingSignals::received, &app, [&](int signal) {
        endedBy = signal;
        reports.stopCheck();
        QApplication::exit(128 + signal);
    });
    runningReports = &reports;
    std::atexit(stopRunningCheck);
    const int status = QApplication::exec();
    reports.stopCheck();
    runningReports = nullptr;
    if (endedBy != 0) {
        spirona::EndingSignals::endAs(endedBy);
    }
    return status;
}
