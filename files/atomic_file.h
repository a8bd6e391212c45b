// A file replaced whole or not at all: written to an unnamed temporary file in the target's
// folder, synced, and put in the target's place by a rename only once all of it is written.
// Until then, and after any failure, every file the user had is exactly as it was.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace spirona::files {

struct FileError {
    std::string message;  // one line: "cannot write PATH: the system's reason"
};

class AtomicFile {
public:
    // Starts the temporary file for path. A path that is not a regular file (a folder, a
    // device, a pipe) is refused before anything is written; a symbolic link is written
    // through, replacing the file it names and leaving the link as it is.
    static std::variant<AtomicFile, FileError> open(const std::string& path);

    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&&) = delete;
    ~AtomicFile();  // a file never committed leaves nothing behind

    std::ostream& stream();
    // The first write that failed, if one has.
    std::optional<FileError> error() const;
    // Flushes, syncs and renames the temporary file over the target, and syncs the folder.
    std::optional<FileError> commit();

private:
    struct State;
    explicit AtomicFile(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace spirona::files
