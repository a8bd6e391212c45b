// spirona-replay: plays a script of user events (standard input) on the designer and prints the
// state it ends in; with --window, on the real windows (offscreen unless QT_QPA_PLATFORM says
// otherwise). See replay_script.h for the events.
#include <QApplication>

#include <iostream>
#include <string_view>
#include <variant>

#include "headless_target.h"
#include "printable_text.h"
#include "standard_output.h"
#include "window_target.h"

namespace {

// What was printed, checked: a state that could not be written is an error, not a silent loss.
int finished() {
    if (const auto failure = spirona::StandardOutputFailure()) {
        std::cerr << "spirona-replay: cannot write standard output: " << *failure << '\n';
        return spirona::kOutputNotWritten;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (spirona::OpenClosedStandardDescriptors()[1]) {
        std::cerr << "spirona-replay: cannot write standard output: Bad file descriptor\n";
        return spirona::kOutputNotWritten;
    }
    if (const auto unusable = spirona::StandardOutputUnusable()) {
        std::cerr << "spirona-replay: cannot write standard output: " << *unusable << '\n';
        return spirona::kOutputNotWritten;
    }
    bool windows = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--window") {
            windows = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: spirona-replay [--window] < SCRIPT\n"
                         "Plays the user events of SCRIPT on the designer and prints its state;\n"
                         "with --window on the real windows, offscreen.\n"
                         "Exit status: 0 played, 2 a line of the script refused, 4 standard\n"
                         "output could not be written.\n";
            return finished();
        } else {
            std::cerr << "spirona-replay: unknown option '" << spirona::PrintableText(arg) << "'\n";
            return 2;
        }
    }
    auto script = spirona::replay::parseScript(std::cin);
    if (const auto* error = std::get_if<spirona::replay::ScriptError>(&script)) {
        std::cerr << "line " << error->line << ": " << spirona::PrintableText(error->message)
                  << '\n';
        return 2;
    }
    const auto& events = std::get<std::vector<spirona::replay::Event>>(script);
    if (!windows) {
        spirona::replay::HeadlessTarget target;
        spirona::replay::play(events, target);
        spirona::replay::printState(target.state(), std::cout);
        return finished();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    spirona::replay::WindowTarget target;
    spirona::replay::play(events, target);
    spirona::replay::printState(target.state(), std::cout);
    return finished();
}
