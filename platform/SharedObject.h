#pragma once
// The local store: named objects whose data survives restarts, one file per name in the store directory.
#include <filesystem>
#include <map>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// A stored value: null, int, double, Boolean, string, or an array of them. Types are kept through a save.
class Value {
public:
    using Array = std::vector<Value>;
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(bool v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Array v) : v_(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInt() const { return std::holds_alternative<int>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isArray() const { return std::holds_alternative<Array>(v_); }

    // Reads without conversion; a value of another type gives the fallback.
    int asInt(int fallback = 0) const { return isInt() ? std::get<int>(v_) : fallback; }
    double asDouble(double fallback = 0) const { return isDouble() ? std::get<double>(v_) : fallback; }
    bool asBool(bool fallback = false) const { return isBool() ? std::get<bool>(v_) : fallback; }
    const std::string& asString() const;
    const Array& asArray() const;
    Array& array();   // raises std::bad_variant_access when not an array

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, int, double, bool, std::string, Array> v_;
};

enum class FlushStatus { Flushed, Failed };

// Whether saves reach the store directory. A store this user may not write (a read-only file system, a
// folder of someone else's) is played from without saving.
enum class StoreAccess { ReadWrite, ReadOnly };

class SharedObject {
public:
    // The store of that name in the runtime's store directory, loaded on first use and shared afterwards.
    // A missing file is an empty store (a first run). An unreadable, truncated, foreign or newer file falls
    // back to its .bak, and failing that to an empty store with the bad file moved aside as
    // NAME.json.corrupt-N and a trace line. Never throws.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);

    std::map<std::string, Value> data;

    // Writes data atomically: temporary file, flush, fsync, rename over NAME.json (the previous file kept as
    // NAME.json.bak), fsync of the directory. On failure the old files stay as they were and the store is
    // unsaved: it is written again later (retryUnsaved) until a write succeeds. A store of a read-only store
    // directory is never written (Failed, and no retry).
    FlushStatus flush();

    // Writes again, each with its data as it is now, the stores of the runtime whose last write failed. The
    // tick does it when a retry is due: store::kRetryFirstMs after a failed flush, then twice as long after
    // each failed retry, at most store::kRetryMaxMs. A front end also does it as the program ends. Failed
    // while any store is still unsaved.
    static FlushStatus retryUnsaved();
    // The last write failed and no later one succeeded.
    bool unsaved() const { return unsaved_; }

    const std::string& name() const { return name_; }

private:
    enum class Attempt { Flush, Retry };
    SharedObject(std::string name, std::filesystem::path dir, StoreAccess access)
        : name_(std::move(name)), dir_(std::move(dir)), access_(access)
    {
    }
    FlushStatus write(Attempt attempt);

    std::string name_;
    std::filesystem::path dir_;   // where it was loaded from and is written to; empty: nowhere (flush fails)
    StoreAccess access_;
    bool unsaved_ = false;
};

// The file layer, separate for tests: the format is
//   {"format":"gnorp-local-store","version":1,"data":{...}}
namespace store {
inline constexpr const char* kFormat = "gnorp-local-store";
inline constexpr int kVersion = 1;
// Larger files are refused on reading, and a save that would make one fails.
inline constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
// How long a failed write waits to be tried again (virtual milliseconds), and the longest wait.
inline constexpr double kRetryFirstMs = 2000;
inline constexpr double kRetryMaxMs = 10000;

// The file a running game holds locked in its store directory (files::ExclusiveLock), so one game at a time
// writes a store.
inline constexpr const char* kLockFile = "gnorp.lock";
// Removes what saves killed midway left in dir: temporary files (NAME.json.tmp-XXXXXX,
// NAME.json.bak.tmp-XXXXXX) that are regular files of this user. Call it only while holding the store's lock,
// when no save of another game can be under way.
void removeLeftovers(const std::filesystem::path& dir);

struct LoadResult {
    std::map<std::string, Value> data;
    enum class Source { Missing, Primary, Backup, Reset } source = Source::Missing;
    std::string problem;   // why the primary (and backup) could not be used, when source is Backup or Reset
};
LoadResult load(const std::filesystem::path& dir, const std::string& name);
// Throws std::runtime_error with the failing step on error; the previous files are untouched then.
void save(const std::filesystem::path& dir, const std::string& name, const std::map<std::string, Value>& data);

// The bytes of a store file holding data (no size check). Throws std::runtime_error for a value nested too
// deep or a string that is not UTF-8.
std::string encodeFile(const std::map<std::string, Value>& data);
// The data of a complete store file; throws std::runtime_error naming the problem (the file is damaged).
std::map<std::string, Value> decodeFile(std::string_view text);
// A finite double as the store writes it: the shortest spelling that reads back as the same double, with a
// fraction or an exponent ("3.0", "0.1", "1e5", "-0.0").
std::string formatDouble(double d);
} // namespace store

} // namespace platform
