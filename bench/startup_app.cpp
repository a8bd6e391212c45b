// Start-up of the program as main.cpp makes it: the designer with its report shortcuts, and with
// the second opinion's attachments unless --without-second-opinion; one paint, then it quits.
// Run under callgrind both ways, the difference is what the second opinion adds to start-up.
#include <QApplication>

#include <cstring>
#include <optional>

#include "first_paint.h"
#include "report_action.h"
#include "second_opinion_action.h"
#include "spirona_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QuitAfterFirstPaint quitter;
    spirona::SpironaWindow window;
    spirona::ReportAction reports(window, spirona::systemDesktop(&window));
    std::optional<spirona::SecondOpinionAction> secondOpinion;
    if (!(argc > 1 && std::strcmp(argv[1], "--without-second-opinion") == 0)) {
        secondOpinion.emplace(window, reports);
    }
    window.installEventFilter(&quitter);
    return QApplication::exec();
}
