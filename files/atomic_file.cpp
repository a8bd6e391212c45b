#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <streambuf>

namespace spirona::files {

namespace {

FileError failure(const std::string& path, const std::string& reason) {
    return {"cannot write " + path + ": " + reason};
}

// A stream buffer over a file descriptor that keeps the reason of its first failed write, which
// a standard file stream does not tell.
class DescriptorBuffer final : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd) { reset(); }
    int failure() const { return failure_; }

protected:
    int_type overflow(int_type c) override {
        if (!drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    void reset() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    bool drain() {
        for (const char* p = pbase(); failure_ == 0 && p < pptr();) {
            const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(pptr() - p));
            if (n > 0) {
                p += n;
            } else if (n == 0 || errno != EINTR) {
                failure_ = n == 0 ? EIO : errno;
            }
        }
        reset();
        return failure_ == 0;
    }

    int fd_;
    int failure_ = 0;
    std::array<char, 1 << 16> buffer_{};
};

}  // namespace

struct AtomicFile::State {
    State(std::string path, std::string target, int fd, std::string named)
        : path(std::move(path)),
          target(std::move(target)),
          fd(fd),
          named(std::move(named)),
          buffer(fd),
          stream(&buffer) {}

    std::string path;    // as given, for messages
    std::string target;  // the file replaced: the path, or the file its symbolic link names
    int fd;
    std::string named;  // the temporary file's name, once it has one
    DescriptorBuffer buffer;
    std::ostream stream;
};

std::variant<AtomicFile, FileError> AtomicFile::open(const std::string& path) {
    std::string target = path;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr) {
            return failure(path, std::string("it is a symbolic link that names no file (") +
                                     std::strerror(errno) + ")");
        }
        target = resolved;
        std::free(resolved);
    }
    const bool exists = ::stat(target.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) {
        return failure(path, std::strerror(errno));
    }
    if (exists && S_ISDIR(status.st_mode)) {
        return failure(path, std::strerror(EISDIR));
    }
    if (exists && !S_ISREG(status.st_mode)) {
        return failure(path, "it is not a regular file (a device, pipe or socket)");
    }
    mode_t mode = status.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    // Unnamed until it is complete, so that nothing is left behind even if the program is
    // killed; a folder that cannot hold an unnamed file gets a hidden named one.
    std::string named;
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        named = (folder / ("." + std::filesystem::path(target).filename().string() + ".XXXXXX"));
        fd = ::mkostemp(named.data(), O_CLOEXEC);
    }
    if (fd < 0) {
        return failure(path, std::strerror(errno));
    }
    if (::fchmod(fd, mode) != 0 ||
        (exists && ::fchown(fd, status.st_uid, status.st_gid) != 0 && errno != EPERM)) {
        const int error = errno;
        ::close(fd);
        if (!named.empty()) {
            ::unlink(named.c_str());
        }
        return failure(path, std::strerror(error));
    }
    return AtomicFile(std::make_unique<State>(path, target, fd, named));
}

AtomicFile::AtomicFile(std::unique_ptr<State> state) : state_(std::move(state)) {}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept = default;

AtomicFile::~AtomicFile() {
    if (!state_) {
        return;
    }
    if (state_->fd >= 0) {
        ::close(state_->fd);
    }
    if (!state_->named.empty()) {
        ::unlink(state_->named.c_str());
    }
}

std::ostream& AtomicFile::stream() {
    return state_->stream;
}

std::optional<FileError> AtomicFile::error() const {
    if (const int error = state_->buffer.failure()) {
        return failure(state_->path, std::strerror(error));
    }
    return std::nullopt;
}

std::optional<FileError> AtomicFile::commit() {
    State& s = *state_;
    s.stream.flush();
    if (auto written = error()) {
        return written;
    }
    const auto failed = [&s] { return failure(s.path, std::strerror(errno)); };
    if (::fsync(s.fd) != 0) {
        return failed();
    }
    const std::filesystem::path target(s.target);
    if (s.named.empty()) {
        // Linked into the folder under a fresh hidden name: a rename cannot take an unnamed file.
        const std::string self = "/proc/self/fd/" + std::to_string(s.fd);
        for (int attempt = 0;; ++attempt) {
            const std::string name = (target.parent_path() /
                                      ("." + target.filename().string() + "." +
                                       std::to_string(::getpid()) + "." + std::to_string(attempt)));
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                s.named = name;
                break;
            }
            if (errno != EEXIST || attempt == 100) {
                return failed();
            }
        }
    }
    const int fd = s.fd;
    s.fd = -1;
    if (::close(fd) != 0 || ::rename(s.named.c_str(), s.target.c_str()) != 0) {
        return failed();  // the destructor removes the temporary file
    }
    s.named.clear();
    // The rename itself lasts only once the folder is synced; the file is in place either way.
    std::filesystem::path folder = target.parent_path();
    if (const int dir =
            ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

}  // namespace spirona::files
