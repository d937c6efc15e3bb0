#include "platform/SharedObject.h"

#include "platform/Runtime.h"
#include "platform/detail/RuntimeImpl.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// ---- Value ---------------------------------------------------------------------------------------------

const std::string& Value::asString() const
{
    static const std::string empty;
    return isString() ? std::get<std::string>(v_) : empty;
}

const Value::Array& Value::asArray() const
{
    static const Array empty;
    return isArray() ? std::get<Array>(v_) : empty;
}

Value::Array& Value::array()
{
    return std::get<Array>(v_);
}

// ---- file layer ----------------------------------------------------------------------------------------

namespace store {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kMaxDepth = 64;
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

bool validName(const std::string& name)
{
    if (name.empty() || name.size() > 100) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

void requireValidName(const std::string& name)
{
    if (!validName(name)) throw std::invalid_argument("store name \"" + name + "\" is not made of letters, digits, _ and -");
}

// Encoding: ints are JSON integers, doubles always carry a fraction or an exponent (3.0, 1e+300), so the
// number's kind in the file tells them apart. Doubles JSON cannot write are {"double": "NaN" | "Infinity" |
// "-Infinity"}.
json encode(const Value& v, int depth)
{
    if (depth > kMaxDepth) throw std::runtime_error("value nested deeper than " + std::to_string(kMaxDepth));
    if (v.isNull()) return nullptr;
    if (v.isInt()) return v.asInt();
    if (v.isBool()) return v.asBool();
    if (v.isString()) return v.asString();
    if (v.isDouble()) {
        const double d = v.asDouble();
        if (std::isnan(d)) return json{{"double", "NaN"}};
        if (std::isinf(d)) return json{{"double", d > 0 ? "Infinity" : "-Infinity"}};
        return d;
    }
    json arr = json::array();
    for (const Value& e : v.asArray()) arr.push_back(encode(e, depth + 1));
    return arr;
}

Value decode(const json& j, const std::string& where, int depth)
{
    if (depth > kMaxDepth) throw std::runtime_error(where + ": nested deeper than " + std::to_string(kMaxDepth));
    switch (j.type()) {
    case json::value_t::null: return Value();
    case json::value_t::boolean: return Value(j.get<bool>());
    case json::value_t::string: return Value(j.get<std::string>());
    case json::value_t::number_float: return Value(j.get<double>());
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: {
        if (j.is_number_unsigned() ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                   : (j.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                      j.get<std::int64_t>() > std::numeric_limits<int>::max())) {
            throw std::runtime_error(where + ": integer " + j.dump() + " outside the 32-bit range");
        }
        return Value(static_cast<int>(j.get<std::int64_t>()));
    }
    case json::value_t::array: {
        Value::Array arr;
        arr.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) arr.push_back(decode(j[i], where + "[" + std::to_string(i) + "]", depth + 1));
        return Value(std::move(arr));
    }
    case json::value_t::object:
        if (j.size() == 1 && j.contains("double") && j["double"].is_string()) {
            const std::string s = j["double"].get<std::string>();
            if (s == "NaN") return Value(std::numeric_limits<double>::quiet_NaN());
            if (s == "Infinity") return Value(std::numeric_limits<double>::infinity());
            if (s == "-Infinity") return Value(-std::numeric_limits<double>::infinity());
        }
        throw std::runtime_error(where + ": an object is not a stored value");
    default: break;
    }
    throw std::runtime_error(where + ": not a stored value");
}

std::string encodeFile(const std::map<std::string, Value>& data)
{
    json d = json::object();
    for (const auto& [key, value] : data) d[key] = encode(value, 0);
    // Written in a fixed order so a person reading the file sees the header first.
    std::string out = "{\"format\":" + json(kFormat).dump() + ",\"version\":" + std::to_string(kVersion) +
                      ",\"data\":" + d.dump() + "}\n";
    return out;
}

// Parses and checks a whole store file; throws std::runtime_error naming the problem.
std::map<std::string, Value> decodeFile(const std::string& text)
{
    json doc;
    try {
        doc = json::parse(text, [](int depth, json::parse_event_t, json&) {
            if (depth > kMaxDepth + 4) throw std::runtime_error("nested deeper than " + std::to_string(kMaxDepth));
            return true;
        });
    } catch (const json::parse_error& e) {
        throw std::runtime_error(std::string("not JSON (") + e.what() + ")");
    }
    if (!doc.is_object()) throw std::runtime_error("not a store object");
    auto fmt = doc.find("format");
    if (fmt == doc.end() || !fmt->is_string() || fmt->get<std::string>() != kFormat) {
        throw std::runtime_error(std::string("not a \"") + kFormat + "\" file");
    }
    auto ver = doc.find("version");
    if (ver == doc.end() || !ver->is_number_integer()) throw std::runtime_error("no version");
    if (ver->get<std::int64_t>() != kVersion) {
        throw std::runtime_error("version " + ver->dump() + " (this program reads " + std::to_string(kVersion) + ")");
    }
    auto d = doc.find("data");
    if (d == doc.end() || !d->is_object()) throw std::runtime_error("no data object");
    std::map<std::string, Value> data;
    for (const auto& [key, value] : d->items()) data.emplace(key, decode(value, "data." + key, 0));
    return data;
}

std::string readFile(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error(std::string("cannot open: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw std::runtime_error("not a regular file");
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
        ::close(fd);
        throw std::runtime_error("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    std::string text;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            throw std::runtime_error(std::string("read failed: ") + std::strerror(err));
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > kMaxFileBytes) {
            ::close(fd);
            throw std::runtime_error("larger than " + std::to_string(kMaxFileBytes) + " bytes");
        }
    }
    ::close(fd);
    return text;
}

// True when something (file, directory, dangling link) occupies the path.
bool occupied(const fs::path& path)
{
    std::error_code ec;
    const auto st = fs::symlink_status(path, ec);
    return !ec && st.type() != fs::file_type::not_found;
}

[[noreturn]] void failStep(const std::string& step, const fs::path& path, int err)
{
    throw std::runtime_error(step + " " + path.filename().string() + ": " + std::strerror(err));
}

// Writes bytes to a fresh file at path and makes them durable. On failure removes what it created.
void writeDurable(const fs::path& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) failStep("create", path, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(path.c_str());
            failStep("write", path, err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(path.c_str());
        failStep("fsync", path, err);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(path.c_str());
        failStep("close", path, err);
    }
}

void fsyncDirectory(const fs::path& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) failStep("open directory", dir, errno);
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int err = errno;
        ::close(fd);
        failStep("fsync directory", dir, err);
    }
    ::close(fd);
}

// Writes bytes to `target` through a temporary file renamed over it: readers see the old or the new file,
// never a part.
void replaceAtomically(const fs::path& dir, const fs::path& target, const std::string& bytes)
{
    const fs::path tmp = fs::path(target.string() + ".tmp");
    writeDurable(tmp, bytes);
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        failStep("rename over", target, err);
    }
    fsyncDirectory(dir);
}

// Moves a bad file aside as NAME.json.corrupt-N (first free N). Returns the new name, or empty on failure.
std::string moveAside(const fs::path& bad)
{
    for (int n = 1; n < 10000; ++n) {
        const fs::path aside = fs::path(bad.string() + ".corrupt-" + std::to_string(n));
        if (occupied(aside)) continue;
        if (::rename(bad.c_str(), aside.c_str()) != 0) return {};
        return aside.filename().string();
    }
    return {};
}

void traceStore(TraceObject fields)
{
    if (Runtime* rt = detail::currentRuntime()) rt->trace().emit(fields);
}

} // namespace

LoadResult load(const fs::path& dir, const std::string& name)
{
    requireValidName(name);
    const fs::path primary = dir / (name + ".json");
    const fs::path backup = dir / (name + ".json.bak");
    const std::string file = primary.filename().string();
    LoadResult result;

    std::string primaryProblem;
    const bool havePrimary = occupied(primary);
    if (havePrimary) {
        try {
            result.data = decodeFile(readFile(primary));
            result.source = LoadResult::Source::Primary;
            return result;
        } catch (const std::exception& e) {
            primaryProblem = file + ": " + e.what();
        }
    } else {
        primaryProblem = file + ": missing";
    }

    if (occupied(backup)) {
        try {
            result.data = decodeFile(readFile(backup));
            result.source = LoadResult::Source::Backup;
            result.problem = primaryProblem;
            // The bad primary goes aside so the next save cannot copy it over the good backup.
            std::string aside;
            if (havePrimary) {
                aside = moveAside(primary);
                if (aside.empty()) result.problem += "; could not move it aside";
            }
            TraceObject line{{"store", "backup"}, {"file", file}, {"problem", result.problem}};
            if (!aside.empty()) line["movedTo"] = aside;
            traceStore(line);
            return result;
        } catch (const std::exception& e) {
            if (!havePrimary) {
                // Only a bad backup: nothing readable was ever lost, start empty.
                result.data.clear();
                result.source = LoadResult::Source::Reset;
                result.problem = primaryProblem + "; " + backup.filename().string() + ": " + e.what();
                traceStore({{"store", "reset"}, {"file", file}, {"problem", result.problem}});
                return result;
            }
            primaryProblem += "; " + backup.filename().string() + ": " + e.what();
        }
    }

    if (!havePrimary) {
        result.source = LoadResult::Source::Missing;
        return result;
    }
    result.data.clear();
    result.source = LoadResult::Source::Reset;
    result.problem = primaryProblem;
    const std::string aside = moveAside(primary);
    TraceObject line{{"store", "reset"}, {"file", file}, {"problem", result.problem}};
    if (aside.empty()) line["movedTo"] = nullptr;
    else line["movedTo"] = aside;
    traceStore(line);
    return result;
}

void save(const fs::path& dir, const std::string& name, const std::map<std::string, Value>& data)
{
    requireValidName(name);
    if (dir.empty()) throw std::runtime_error("no store directory");
    const std::string bytes = encodeFile(data);
    const fs::path primary = dir / (name + ".json");
    const fs::path backup = dir / (name + ".json.bak");
    const fs::path tmp = fs::path(primary.string() + ".tmp");

    // The new file is complete and durable before anything existing is touched.
    writeDurable(tmp, bytes);
    try {
        // Keep the previous save as the backup, but only a readable one: a damaged primary must not
        // replace a good backup.
        if (occupied(primary)) {
            std::string previous;
            bool readable = false;
            try {
                previous = readFile(primary);
                decodeFile(previous);
                readable = true;
            } catch (const std::exception&) {
            }
            if (readable) replaceAtomically(dir, backup, previous);
        }
        if (::rename(tmp.c_str(), primary.c_str()) != 0) failStep("rename over", primary, errno);
        fsyncDirectory(dir);
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
}

} // namespace store

// ---- SharedObject ---------------------------------------------------------------------------------------

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name)
{
    Runtime& rt = Runtime::get();
    if (!store::validName(name)) {
        rt.trace().emit({{"store", "badName"}, {"name", name}});
        // A detached object: usable in memory, never written (flush reports Failed).
        return std::shared_ptr<SharedObject>(new SharedObject(name));
    }
    auto& cache = rt.impl().stores;
    const auto key = std::make_pair(rt.storeDirectory(), name);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    auto so = std::shared_ptr<SharedObject>(new SharedObject(name, rt.storeDirectory()));
    if (!rt.storeDirectory().empty()) {
        try {
            so->data = store::load(rt.storeDirectory(), name).data;
        } catch (const std::exception& e) {
            rt.trace().emit({{"store", "reset"}, {"file", name + ".json"}, {"problem", e.what()}});
        }
    }
    cache.emplace(key, so);
    return so;
}

FlushStatus SharedObject::flush()
{
    Runtime& rt = Runtime::get();
    const std::string file = name_ + ".json";
    try {
        store::save(dir_, name_, data);
    } catch (const std::exception& e) {
        rt.trace().emit({{"store", "failed"}, {"file", file}, {"problem", e.what()}});
        return FlushStatus::Failed;
    }
    rt.trace().emit({{"store", "saved"}, {"file", file}});
    return FlushStatus::Flushed;
}

} // namespace platform
