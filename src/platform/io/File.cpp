/*
 * Blocking whole-file reads and writes over POSIX calls, with failures turned into IOException by
 * Fail. In-place writes meet in WriteWithFlags, AppendLine trims and extends one file, and
 * WriteAllBytesAtomic fills a temporary file and renames it over the target.
 * RemoveStaleTemporaries later recognises those temporaries by parsing the name that the atomic
 * write built, so both must agree on its format. Writers share the gFailWrites test switch and
 * call afterChange last, once the descriptor is closed.
 */
#include "platform/io/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>

#include "platform/io/IOException.h"

namespace platform {

namespace {

bool gFailWrites = false;

// Callers pass errno as an argument, so it is captured before the formatting here can allocate and
// overwrite it.
[[noreturn]] void Fail(const char* action, const std::string& path, int error) {
    throw IOException(fmt::format("Could not {} {}: {}", action, path, std::strerror(error)), path, error);
}

[[noreturn]] void SimulatedFailure(const std::string& path) {
    throw IOException(fmt::format("Could not write {}: simulated write failure", path), path, EIO);
}

// Closes on every path out, so a throw never leaks the descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same number twice, and by the second time that number could belong to
    // another open file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Reports the close error, which is where some file systems say the data did not make it.
    int Close() {
        int result = ::close(fd_);
        // Cleared whatever close returned, so the destructor does not close the number again.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Reads until end of file instead of asking for the size first. With full reads, 150000 bytes
// arrive as 65536, 65536 and 18928, then a read of 0 ends the loop; a short read merely means
// another round.
std::string ReadRaw(const std::string& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) Fail("open", path, errno);
    std::string data;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            // A signal arrived before any data was transferred, so the same read is tried again.
            if (errno == EINTR) continue;
            Fail("read", path, errno);
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

// write may accept fewer bytes than offered: if 60 of 100 are taken, the next round offers the
// remaining 40 from data + 60.
void WriteFully(int fd, const uint8_t* data, size_t size, const std::string& path) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("write", path, errno);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void WriteWithFlags(const std::string& path, std::span<const uint8_t> bytes, int flags) {
    // Tested before open, because O_TRUNC would already have emptied the file.
    if (gFailWrites) SimulatedFailure(path);
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644));
    if (fd.get() < 0) Fail("open", path, errno);
    WriteFully(fd.get(), bytes.data(), bytes.size(), path);
    if (fd.Close() != 0) Fail("write", path, errno);
    if (File::afterChange) File::afterChange(path);
}

// The span borrows the text's memory, so it is valid only as long as the text is.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// "a/b.json" gives "a", "/b.json" gives "/", and a bare "b.json" gives "." for the current folder.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

bool File::Exists(const std::string& path) {
    struct stat st;
    // A folder counts as not existing here, while a symbolic link to a regular file counts as
    // existing because stat follows links.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void File::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("delete", path, errno);
    if (afterChange) afterChange(path);
}

void File::Move(const std::string& from, const std::string& to) {
    if (gFailWrites) SimulatedFailure(to);
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("move", from, errno);
    if (afterChange) afterChange(to);
}

std::string File::ReadAllText(const std::string& path) {
    std::string text = ReadRaw(path);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

std::vector<std::string> File::ReadAllLines(const std::string& path) { return SplitLines(ReadAllText(path)); }

std::vector<std::string> File::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Steps over the second half of "\r\n" so that it ends one line, not two: "a\r\n\r\nb"
        // gives "a", "" and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Keeps a last line that has no ending; empty text yields no lines at all.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<uint8_t> File::ReadAllBytes(const std::string& path) {
    std::string raw = ReadRaw(path);
    return {raw.begin(), raw.end()};
}

void File::WriteAllText(const std::string& path, std::string_view text) {
    WriteWithFlags(path, AsBytes(text), O_TRUNC);
}

void File::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
    WriteWithFlags(path, bytes, O_TRUNC);
}

void File::AppendAllText(const std::string& path, std::string_view text) {
    WriteWithFlags(path, AsBytes(text), O_APPEND);
}

namespace {

// Cuts the file back to just after its last line ending; nothing to do when it ends with one.
void DropUnfinishedLine(int fd, const std::string& path) {
    struct stat st;
    if (::fstat(fd, &st) != 0) Fail("read", path, errno);
    // Searches backwards in blocks of up to 512 bytes, so the cost follows the length of the
    // unfinished tail rather than the file. For 1300 bytes the blocks start at 788, 276 and 0.
    off_t cut = st.st_size;
    char buffer[512];
    while (cut > 0) {
        off_t from = std::max<off_t>(0, cut - static_cast<off_t>(sizeof buffer));
        ssize_t n = ::pread(fd, buffer, static_cast<size_t>(cut - from), from);
        if (n < 0) Fail("read", path, errno);
        if (n != cut - from) Fail("read", path, EIO);
        for (ssize_t i = n; i-- > 0;)
            if (buffer[i] == '\n' || buffer[i] == '\r') {
                // from + i + 1 is the length that keeps the line ending itself: in a 10-byte file
                // whose last ending is at offset 6, the cut leaves 7 bytes. A file already ending
                // there is not truncated.
                if (from + i + 1 != st.st_size && ::ftruncate(fd, from + i + 1) != 0) Fail("write", path, errno);
                return;
            }
        cut = from;
    }
    // No line ending was found anywhere, so the whole content is one unfinished line.
    if (st.st_size > 0 && ::ftruncate(fd, 0) != 0) Fail("write", path, errno);
}

}  // namespace

void File::AppendLine(const std::string& path, std::string_view line) {
    // Opened for reading too, since DropUnfinishedLine reads the tail. O_APPEND places the write
    // at the end as it stands after that cut.
    Descriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (fd.get() < 0) Fail("open", path, errno);
    DropUnfinishedLine(fd.get(), path);
    std::string text(line);
    text += '\n';
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (gFailWrites) {
        WriteFully(fd.get(), bytes, text.size() / 2, path);
        // Half a line has really reached the file, so the change is reported before the exception
        // leaves.
        if (afterChange) afterChange(path);
        SimulatedFailure(path);
    }
    WriteFully(fd.get(), bytes, text.size(), path);
    if (::fdatasync(fd.get()) != 0) Fail("flush", path, errno);
    if (fd.Close() != 0) Fail("write", path, errno);
    if (afterChange) afterChange(path);
}

void File::WriteAllBytesAtomic(const std::string& path, std::span<const uint8_t> bytes) {
    static std::atomic<unsigned> counter{0};
    std::string folder = FolderOf(path);
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    // The process id separates processes and the counter separates calls within one, giving names
    // such as "./.save.json.4242-0.tmp". TemporaryOwner must be changed along with this format.
    std::string temp = fmt::format("{}/.{}.{}-{}.tmp", folder, name, ::getpid(), counter++);

    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    // Stands outside the try block: when O_EXCL refuses an existing name, that file is not ours to
    // unlink.
    if (fd.get() < 0) Fail("create", temp, errno);
    try {
        if (gFailWrites) {
            WriteFully(fd.get(), bytes.data(), bytes.size() / 2, temp);
            SimulatedFailure(path);
        }
        WriteFully(fd.get(), bytes.data(), bytes.size(), temp);
        // The content (and its length) is on the disk before the name points at it, so even a power cut
        // finds the old file or the whole new one.
        if (::fdatasync(fd.get()) != 0) Fail("flush", temp, errno);
        if (fd.Close() != 0) Fail("write", temp, errno);
        if (::rename(temp.c_str(), path.c_str()) != 0) Fail("replace", path, errno);
    } catch (...) {
        ::unlink(temp.c_str());
        // By now the partial temporary is unlinked; the caller gets the original exception and the
        // target keeps its old content.
        throw;
    }
    // The folder is not flushed after the rename: that would only decide whether a power cut in the next
    // few seconds finds this save or the complete one before it, and the station saves every few seconds
    // while guests are aboard, so a second flush each time would double what a save costs the disk.
    if (afterChange) afterChange(path);
}

void File::WriteAllTextAtomic(const std::string& path, std::string_view text) {
    WriteAllBytesAtomic(path, AsBytes(text));
}

namespace {

// The process id in ".<file>.<pid>-<n>.tmp", or 0 when the name is not one WriteAllBytesAtomic makes.
long TemporaryOwner(std::string_view name) {
    if (name.size() < 8 || name[0] != '.' || !name.ends_with(".tmp")) return 0;
    name.remove_suffix(4);
    // Parsed from the right, so dots and dashes in the file's own name do no harm:
    // ".my-save.json.4242-7.tmp" still yields 4242.
    size_t dash = name.rfind('-');
    size_t dot = name.rfind('.', dash);
    if (dash == std::string_view::npos || dot == std::string_view::npos || dot == 0) return 0;
    long pid = 0, n = 0;
    auto [p1, e1] = std::from_chars(name.data() + dot + 1, name.data() + dash, pid);
    auto [p2, e2] = std::from_chars(name.data() + dash + 1, name.data() + name.size(), n);
    // Both numbers must fill their whole field, so "42x" or a value too large for long rejects the
    // name.
    if (e1 != std::errc() || p1 != name.data() + dash || e2 != std::errc() ||
        p2 != name.data() + name.size() || pid <= 0 || n < 0)
        return 0;
    return pid;
}

}  // namespace

int File::RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    const time_t hourAgo = ::time(nullptr) - 3600;
    while (const dirent* entry = ::readdir(dir)) {
        long pid = TemporaryOwner(entry->d_name);
        if (pid == 0) continue;
        std::string path = folder + "/" + entry->d_name;
        struct stat st;
        // lstat does not follow links, so a symbolic link with a matching name is left alone.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // A live process other than this one may be writing it right now, unless it has taken an hour.
        bool alive = pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
        // Signal 0 only probes, and EPERM means the process exists under another user. A
        // ten-minute-old file goes if its process is gone and stays if it is alive; after an hour
        // it goes either way.
        if (alive && st.st_mtime > hourAgo) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

void File::SetFailWritesForTesting(bool fail) { gFailWrites = fail; }
bool File::failWritesForTesting() { return gFailWrites; }

}  // namespace platform
