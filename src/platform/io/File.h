#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whole-file operations on paths in the application's data folder. Every failure throws IOException with
// the path and the operating system's reason.
class File {
public:
    static bool Exists(const std::string& path);
    // A missing file is not an error.
    static void Delete(const std::string& path);

    // A leading UTF-8 byte order mark is dropped.
    static std::string ReadAllText(const std::string& path);
    // Lines end at "\n", "\r\n" or "\r"; a final line ending does not start another line.
    static std::vector<std::string> ReadAllLines(const std::string& path);
    // The lines of `text`, split as ReadAllLines splits a file's.
    static std::vector<std::string> SplitLines(std::string_view text);
    static std::vector<uint8_t> ReadAllBytes(const std::string& path);

    // Replace the file's content in place (creating it when missing).
    static void WriteAllText(const std::string& path, std::string_view text);
    static void WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes);
    static void AppendAllText(const std::string& path, std::string_view text);
    // Adds `line` and a line ending at the end of the file (creating it when missing) and flushes it to
    // the disk: a log's entry costs the same however long the log is. A last line without its ending
    // (an append the machine died in) is cut off first, so the new line never runs on from it.
    static void AppendLine(const std::string& path, std::string_view line);

    // Replace the file so that any interruption leaves either the old content or the new one, never a
    // mix: the bytes go to a temporary file in the same folder, which is flushed to the disk and renamed
    // over the target.
    static void WriteAllBytesAtomic(const std::string& path, std::span<const uint8_t> bytes);
    static void WriteAllTextAtomic(const std::string& path, std::string_view text);

    // Renames `from` to `to`, replacing a file already there. Honours SetFailWritesForTesting before it
    // renames anything.
    static void Move(const std::string& from, const std::string& to);

    // Called with the path after every write or delete that changed a file. A client whose files live in
    // memory until it hands them to its own storage (the browser's) keeps them there from this call.
    static inline std::function<void(const std::string&)> afterChange;

    // Removes the temporary files an atomic write killed in the middle left in `folder`: names of the
    // form ".<file>.<pid>-<n>.tmp" whose process is gone, or which are over an hour old. Returns how
    // many went; a file that cannot be removed is skipped.
    static int RemoveStaleTemporaries(const std::string& folder);

    // While set, every write throws IOException: the in-place writes and moves before touching the file,
    // the atomic ones after half of the temporary file has been written (which is then removed),
    // AppendLine after half of its line, as a crash in the middle would leave it.
    static void SetFailWritesForTesting(bool fail);
    static bool failWritesForTesting();
};

}  // namespace platform
