// Spirona: a design calculator for axial-mode helix antennas.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>

#include "report_action.h"
#include "spirona_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("spirona");
    QApplication::setApplicationVersion(PROJECT_VERSION);
    QGuiApplication::setDesktopFileName("net.spirona.Spirona");
    QIcon icon(":/assets/icon/spirona-48.png");
    icon.addFile(":/assets/icon/spirona-256.png");
    QApplication::setWindowIcon(icon);

    // The desktop entry's actions start the window with its report under way.
    QCommandLineParser parser;
    parser.setApplicationDescription("Design calculator for axial-mode helix antennas.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption report("report",
                                    "Also write the design's report and open it (Ctrl+R).");
    const QCommandLineOption simulated(
        "report-simulated",
        "Also write the design's report with a full-wave check by nec2c and open it "
        "(Ctrl+Shift+R).");
    parser.addOption(report);
    parser.addOption(simulated);
    parser.process(app);

    spirona::SpironaWindow window;
    spirona::ReportAction reports(window, spirona::systemDesktop(&window));
    if (parser.isSet(simulated)) {
        QTimer::singleShot(0, &reports, &spirona::ReportAction::reportSimulated);
    } else if (parser.isSet(report)) {
        QTimer::singleShot(0, &reports, &spirona::ReportAction::report);
    }
    return QApplication::exec();
}
