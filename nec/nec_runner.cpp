#include "nec_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace spirona::nec {

namespace {

namespace fs = std::filesystem;

constexpr const char* kEngine = "nec2c";

// The engine's path on the PATH, as the shell would find it.
std::optional<std::string> onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

// A folder only this user can enter (mkdtemp makes it 0700), removed with all it holds.
class PrivateFolder {
public:
    PrivateFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/spirona-nec-XXXXXX";
        if (::mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~PrivateFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            fs::remove_all(path_, ignored);
        }
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool made() const { return !path_.empty(); }
    std::string file(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string lastLine(const std::string& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") != std::string::npos) {
            last = line;
        }
    }
    return last;
}

}  // namespace

std::variant<std::string, NecFailure> runNec(const std::string& deck,
                                             std::chrono::seconds timeLimit) {
    const std::optional<std::string> engine = onPath(kEngine);
    if (!engine) {
        return NecFailure{
            "nec2c was not found on the PATH (install Debian's nec2c package: "
            "apt-get install nec2c)"};
    }
    const PrivateFolder folder;
    if (!folder.made()) {
        return NecFailure{std::string("cannot make a temporary folder for nec2c: ") +
                          std::strerror(errno)};
    }
    const std::string input = folder.file("helix.nec");
    const std::string output = folder.file("helix.out");
    const std::string log = folder.file("nec2c.log");
    {
        std::ofstream file(input, std::ios::binary);
        if (!(file << deck) || !file.flush()) {
            return NecFailure{"cannot write the deck for nec2c in " + input};
        }
    }

    std::vector<std::string> arguments = {kEngine, "-i" + input, "-o" + output};
    std::vector<char*> argv;
    for (std::string& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) {
        return NecFailure{std::string("cannot start nec2c: ") + std::strerror(errno)};
    }
    if (child == 0) {
        // In the child: no input, its chatter into the log, then the engine itself.
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in >= 0 && out >= 0) {
            ::dup2(in, STDIN_FILENO);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        ::execv(engine->c_str(), argv.data());
        ::_exit(127);
    }

    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    int status = 0;
    while (true) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            break;
        }
        if (done < 0 && errno != EINTR) {
            return NecFailure{std::string("lost track of nec2c: ") + std::strerror(errno)};
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return NecFailure{"nec2c did not finish within " + std::to_string(timeLimit.count()) +
                              " s and was stopped"};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string said = lastLine(log);
        return NecFailure{"nec2c failed (" +
                          (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                             : "signal " + std::to_string(WTERMSIG(status))) +
                          ")" + (said.empty() ? "" : ": " + said)};
    }
    std::ifstream in(output, std::ios::binary);
    if (!in) {
        return NecFailure{"nec2c wrote no report"};
    }
    std::ostringstream report;
    report << in.rdbuf();
    return report.str();
}

}  // namespace spirona::nec
