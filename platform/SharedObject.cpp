/*
 * Turns named maps of Value into JSON store files and back, keeping a backup so that a damaged
 * file does not cost the player everything. getLocal loads a store once per directory and name and
 * caches the object; flush and retryUnsaved encode its data and swap the new file into place.
 * Loading parses the text twice, to count array elements and then to build values, and falls back
 * from primary to backup to an empty store. The cached objects, save report and retry time live in
 * the Runtime, where write, flush and the timed retry share them.
 */
#include "platform/SharedObject.h"

#include "platform/Runtime.h"
#include "platform/detail/RuntimeImpl.h"

#include "platform/SafeFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// ---- Value ---------------------------------------------------------------------------------------------

const std::string& Value::asString() const
{
    // The accessor returns a reference, so a value of another kind needs something that outlives
    // the call: one shared empty string.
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
    // Unlike asArray(), this throws std::bad_variant_access for another kind. A caller may write
    // through the result, so a shared empty array cannot stand in here.
    return std::get<Array>(v_);
}

// ---- file layer ----------------------------------------------------------------------------------------

namespace store {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Counts enclosing arrays. An array inside 64 others is still accepted but must be empty, since
// its elements would sit at depth 65. StoreReader draws the line at the same place, so whatever
// appendValue writes is not too deep to load.
constexpr int kMaxDepth = 64;

// The name becomes part of a file name under the store directory. Without dots and slashes it
// cannot lead to another directory or imitate a suffix such as .bak, and 100 characters leave room
// for the suffixes that backups and temporary files add.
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

// ---- writing ----

// The length of the UTF-8 sequence starting at s[i], or 0 when it is not well formed (overlong forms,
// surrogates and code points past U+10FFFF included), as JSON requires.
std::size_t utf8Length(std::string_view s, std::size_t i)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned min;
    unsigned cp;
    if ((c & 0xE0) == 0xC0) n = 2, min = 0x80, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) n = 3, min = 0x800, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) n = 4, min = 0x10000, cp = c & 0x07;
    else return 0;
    // Must come before the continuation bytes are read: a string cut off inside a sequence would
    // otherwise be read past its end.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // The minimum rejects overlong forms. C3 A9 gives (3 << 6) | 0x29 = 0xE9, at least 0x80, so
    // its length is 2; C0 80 gives 0, below 0x80, and is refused. ED A0 80 gives 0xD800, a
    // surrogate, and is refused as well.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

void appendString(std::string& out, std::string_view s)
{
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const std::size_t n = utf8Length(s, i);
            // Aborts the whole encoding. save() encodes before it creates a file, so the previous
            // save stays as it was.
            if (n == 0) throw std::runtime_error("a string that is not UTF-8 cannot be stored");
            out.append(s.substr(i, n));
            i += n;
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

} // namespace

// The canonical form of a finite double: the fewest digits that read back as the same double, in plain or
// exponent notation, whichever is shorter (plain on a tie), always with a fraction or an exponent so it
// reads back as a double. It is never longer than any other spelling of the same number, so a file saved
// from a loaded one is never larger than it.
std::string formatDouble(double d)
{
    // A finite double in fixed notation takes at most 309 digits before the point, or about 325
    // after it, so 400 bytes suffice. The two bytes withheld from to_chars are for the ".0"
    // appended to whole numbers.
    char plain[400];
    char* end = std::to_chars(plain, plain + sizeof plain - 2, d, std::chars_format::fixed).ptr;
    if (std::find(plain, end, '.') == end) {
        *end++ = '.';
        *end++ = '0';
    }
    char sci[40];
    char* sciEnd = std::to_chars(sci, sci + sizeof sci, d, std::chars_format::scientific).ptr;
    // The exponent without "+" and leading zeros: "e+05" becomes "e5", "e-07" "e-7".
    char* e = std::find(sci, sciEnd, 'e');
    // Rewrites the exponent in place, which works because out does not overtake in. Zero stripping
    // stops at the last digit, so "e+00" becomes "e0" and not a bare "e".
    char* out = e + 1;
    const char* in = e + 1;
    if (*in == '+') ++in;
    else if (*in == '-') *out++ = *in++;
    while (in + 1 < sciEnd && *in == '0') ++in;
    while (in < sciEnd) *out++ = *in++;
    sciEnd = out;
    // 100000 compares "100000.0" with "1e5" and takes the exponent form. 1 compares "1.0" with
    // "1e0", a tie, and stays plain. 0.5 stays plain too, because "5e-1" is longer.
    if (sciEnd - sci < end - plain) return std::string(sci, sciEnd);
    return std::string(plain, end);
}

namespace {

// Writes a value so that the reader gives back the same kind: ints without a fraction, doubles
// through formatDouble with a fraction or an exponent. The recursion follows array nesting, and
// the depth check bounds it before the stack can grow far.
void appendValue(std::string& out, const Value& v, int depth)
{
    if (depth > kMaxDepth) throw std::runtime_error("value nested deeper than " + std::to_string(kMaxDepth));
    if (v.isNull()) {
        out += "null";
    } else if (v.isInt()) {
        // The longest int, -2147483648, has 11 characters, so to_chars cannot run out of room.
        char buf[16];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, v.asInt()).ptr);
    } else if (v.isBool()) {
        out += v.asBool() ? "true" : "false";
    } else if (v.isString()) {
        appendString(out, v.asString());
    } else if (v.isDouble()) {
        // Doubles JSON cannot write: {"double": "NaN" | "Infinity" | "-Infinity"}.
        const double d = v.asDouble();
        if (std::isnan(d)) out += R"({"double":"NaN"})";
        else if (std::isinf(d)) out += d > 0 ? R"({"double":"Infinity"})" : R"({"double":"-Infinity"})";
        else out += formatDouble(d);
    } else {
        out += '[';
        bool first = true;
        for (const Value& e : v.asArray()) {
            if (!first) out += ',';
            first = false;
            appendValue(out, e, depth + 1);
        }
        out += ']';
    }
}

// ---- reading ----

// The element count of every array of a file, in the order the arrays open: the reader reserves each array
// once instead of growing it, which at the size limit (millions of values) halves the time and the peak.
class ArraySizes : public nlohmann::json_sax<json> {
public:
    // Entry k belongs to the k-th opening bracket of the text, skipped fields included. For
    // {"data":{"a":[1,[2,3]]}} it holds 2 and 2: the outer array counts the inner one as a single
    // element.
    std::vector<std::uint32_t> sizes;

    bool null() override { return element(); }
    bool boolean(bool) override { return element(); }
    bool number_integer(number_integer_t) override { return element(); }
    bool number_unsigned(number_unsigned_t) override { return element(); }
    bool number_float(number_float_t, const string_t&) override { return element(); }
    bool string(string_t&) override { return element(); }
    bool binary(binary_t&) override { return element(); }
    bool start_object(std::size_t) override
    {
        // The object counts once for the array around it. Pushing kObject afterwards keeps its own
        // members from being added to that array.
        element();
        open_.push_back(kObject);
        return true;
    }
    bool key(string_t&) override { return true; }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override
    {
        element();
        open_.push_back(sizes.size());
        sizes.push_back(0);
        return true;
    }
    bool end_array() override { return close(); }
    // Stops counting without a message. decodeFile parses the same text again with StoreReader,
    // whose parse_error throws the reason.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // Marks an open object in open_, where arrays are held as indexes into sizes; the largest
    // size_t cannot be such an index.
    static constexpr std::size_t kObject = static_cast<std::size_t>(-1);
    bool element()
    {
        if (!open_.empty() && open_.back() != kObject) ++sizes[open_.back()];
        return true;
    }
    bool close()
    {
        if (!open_.empty()) open_.pop_back();
        return true;
    }
    std::vector<std::size_t> open_;
};

// Builds the data of a store file from the parser's events, without a document tree in between: a file at
// the size limit holds millions of values. Throws std::runtime_error naming the first problem.
class StoreReader : public nlohmann::json_sax<json> {
public:
    enum class Keep { Values, Nothing };   // Nothing: only checks that the file is readable
    StoreReader(std::vector<std::uint32_t> arraySizes, Keep keep) : arraySizes_(std::move(arraySizes)), keep_(keep) {}

    // Call once, after the parse: it moves the data out. The header is checked here and not during
    // parsing because the fields may come in any order, and a missing one is known only at the
    // end.
    std::map<std::string, Value> finish()
    {
        if (!sawFormat_) throw std::runtime_error(std::string("not a \"") + kFormat + "\" file");
        if (!version_) throw std::runtime_error("no version");
        // Compared as text, so a version too long for 64 bits can still be named in the message
        // instead of failing as a bad number.
        if (*version_ != std::to_string(kVersion)) {
            throw std::runtime_error("version " + *version_ + " (this program reads " + std::to_string(kVersion) + ")");
        }
        if (!sawData_) throw std::runtime_error("no data object");
        return std::move(data_);
    }

    bool null() override { return scalar(Value()); }
    bool boolean(bool b) override { return scalar(Value(b)); }
    bool number_integer(number_integer_t n) override
    {
        // Top-level integers go through integer() even when they fit, because one of them may be
        // the version. The parser reports negative numbers here and the others through
        // number_unsigned.
        if (n < INT_MIN || n > INT_MAX || level_ == Level::Top) return integer(std::to_string(n), n >= INT_MIN && n <= INT_MAX);
        return scalar(Value(static_cast<int>(n)));
    }
    bool number_unsigned(number_unsigned_t n) override
    {
        if (n > INT_MAX || level_ == Level::Top) return integer(std::to_string(n), n <= INT_MAX);
        return scalar(Value(static_cast<int>(n)));
    }
    bool number_float(number_float_t d, const string_t& text) override
    {
        // An integer too long for 64 bits reaches here as a double; it is still an integer of the file.
        if (text.find_first_of(".eE") == std::string::npos) return integer(text, false);
        return scalar(Value(d));
    }
    bool string(string_t& s) override
    {
        // Inside {"double": ...} the string is a spelling of a number and is not stored as text.
        // The value waits in doubleValue_ until end_object confirms that nothing follows it.
        if (doubleObject_ == DoubleObject::WantValue) {
            doubleObject_ = DoubleObject::WantEnd;
            if (s == "NaN") doubleValue_ = std::numeric_limits<double>::quiet_NaN();
            else if (s == "Infinity") doubleValue_ = std::numeric_limits<double>::infinity();
            else if (s == "-Infinity") doubleValue_ = -std::numeric_limits<double>::infinity();
            else fail("an object is not a stored value");
            return true;
        }
        if (level_ == Level::Top && topKey_ == "format") {
            sawFormat_ = s == kFormat;
            if (!sawFormat_) throw std::runtime_error(std::string("not a \"") + kFormat + "\" file");
            topKey_.clear();
            return true;
        }
        return scalar(Value(std::move(s)));
    }
    bool binary(binary_t&) override { fail("not a stored value"); }

    bool start_object(std::size_t) override
    {
        // depth_ also counts the top object and the data object, so the deepest permitted arrays
        // reach 2 + 65 = 67, under this bound of 68. It therefore mainly limits nesting in skipped
        // fields; stored values meet their own check on values_.
        if (++depth_ > kMaxDepth + 4) throw std::runtime_error("nested deeper than " + std::to_string(kMaxDepth));
        switch (level_) {
        case Level::Start: level_ = Level::Top; return true;
        case Level::Top:
            if (topKey_ == "data") {
                level_ = Level::Data;
                sawData_ = true;
                // With a repeated "data" key the later object replaces the earlier one instead of
                // merging with it.
                data_.clear();
            } else {
                // Skipping ends when depth_ drops below this. An unknown field [{}] opens its
                // array at depth 2, so skipFrom_ is 2; closing the inner object returns to 2 and
                // skipping goes on, closing the array gives 1 and the reader is back at Top.
                skipFrom_ = depth_;
                level_ = Level::Skip;
            }
            return true;
        case Level::Skip: return true;
        case Level::Data:
            // A value of its own that is an object: only the {"double": ...} form is one.
            level_ = Level::Value;
            doubleObject_ = DoubleObject::WantKey;
            return true;
        case Level::Value:
            if (doubleObject_ != DoubleObject::None || values_.size() > static_cast<std::size_t>(kMaxDepth)) {
                fail(values_.size() > static_cast<std::size_t>(kMaxDepth) ? "nested deeper than " + std::to_string(kMaxDepth)
                                                                          : "an object is not a stored value");
            }
            doubleObject_ = DoubleObject::WantKey;
            return true;
        }
        return true;
    }
    bool key(string_t& k) override
    {
        switch (level_) {
        case Level::Top: topKey_ = std::move(k); return true;
        case Level::Data: dataKey_ = std::move(k); return true;
        case Level::Value:
            // A second key is refused as well: after the value the state is WantEnd, not WantKey.
            if (doubleObject_ != DoubleObject::WantKey || k != "double") fail("an object is not a stored value");
            doubleObject_ = DoubleObject::WantValue;
            return true;
        default: return true;
        }
    }
    bool end_object() override
    {
        --depth_;
        switch (level_) {
        case Level::Skip:
            if (depth_ < skipFrom_) level_ = Level::Top, topKey_.clear();
            return true;
        case Level::Data: level_ = Level::Top; topKey_.clear(); return true;
        case Level::Value:
            if (doubleObject_ != DoubleObject::WantEnd) fail("an object is not a stored value");
            // Must return to None here, or the next sibling in the same array would be taken for
            // part of this object. scalar() then stores the number, and sets level_ back to Data
            // when no array is open.
            doubleObject_ = DoubleObject::None;
            return scalar(Value(doubleValue_));
        default: return true;
        }
    }
    bool start_array(std::size_t) override
    {
        // Counted ahead of the early returns, so skipped arrays use up a number too. ArraySizes
        // counts them the same way; if the two differed, later arrays would reserve some other
        // array's size.
        const std::size_t ordinal = arraysOpened_++;
        if (++depth_ > kMaxDepth + 4) throw std::runtime_error("nested deeper than " + std::to_string(kMaxDepth));
        switch (level_) {
        case Level::Start: throw std::runtime_error("not a store object");
        // An array under "format", "version" or "data" is passed over like an unknown field. It
        // sets none of the marks that finish() checks, so it cannot satisfy the header.
        case Level::Top:
            skipFrom_ = depth_;
            level_ = Level::Skip;
            return true;
        case Level::Skip: return true;
        case Level::Data: level_ = Level::Value; break;
        case Level::Value:
            if (doubleObject_ != DoubleObject::None) fail("an object is not a stored value");
            break;
        }
        if (values_.size() > static_cast<std::size_t>(kMaxDepth)) fail("nested deeper than " + std::to_string(kMaxDepth));
        // Added even when nothing is kept, because the number of open arrays drives the depth
        // checks and tells end_array when the outermost one closes.
        values_.emplace_back();
        if (keep_ == Keep::Values && ordinal < arraySizes_.size()) values_.back().reserve(arraySizes_[ordinal]);
        return true;
    }
    bool end_array() override
    {
        --depth_;
        if (level_ == Level::Skip) {
            if (depth_ < skipFrom_) level_ = Level::Top, topKey_.clear();
            return true;
        }
        Value::Array done = std::move(values_.back());
        values_.pop_back();
        // The outermost array has closed, so the value under dataKey_ is complete. Assignment
        // through operator[] lets a repeated key overwrite the earlier value.
        if (values_.empty()) {
            level_ = Level::Data;
            data_[dataKey_] = Value(std::move(done));
        } else if (keep_ == Keep::Values) {
            values_.back().push_back(Value(std::move(done)));
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override
    {
        throw std::runtime_error(std::string("not JSON (") + e.what() + ")");
    }

private:
    // Start is before the first object, Top inside it, and Skip inside a field the program does
    // not use. Data is directly inside "data", between values; Value is inside an array or a
    // double object there.
    enum class Level { Start, Top, Skip, Data, Value };
    // The steps through {"double": "NaN"}: after the brace, after the key, after the string. An
    // event that does not match the current step fails.
    enum class DoubleObject { None, WantKey, WantValue, WantEnd };

    // An integer that is the version, or one outside the 32-bit range (damage, unless it is in a field this
    // program skips).
    bool integer(const std::string& text, bool inRange)
    {
        if (level_ == Level::Top && topKey_ == "version") {
            version_ = text;
            topKey_.clear();
            return true;
        }
        if (!inRange && level_ != Level::Skip && level_ != Level::Top) fail("integer " + text + " outside the 32-bit range");
        // std::stoi would throw on a number out of range. The 0 stands in only at Top or in a
        // skipped field, where scalar() discards it.
        return scalar(Value(inRange ? std::stoi(text) : 0));
    }

    bool scalar(Value v)
    {
        switch (level_) {
        case Level::Start: throw std::runtime_error("not a store object");
        case Level::Top:
            // A known header field with a scalar of the wrong type ends here: a version written as
            // a string reports "no version". Unknown scalar fields are passed over, so a file with
            // extra fields still loads.
            if (topKey_ == "format") throw std::runtime_error(std::string("not a \"") + kFormat + "\" file");
            if (topKey_ == "version") throw std::runtime_error("no version");
            if (topKey_ == "data") throw std::runtime_error("no data object");
            topKey_.clear();
            return true;
        case Level::Skip: return true;
        case Level::Data: data_[dataKey_] = std::move(v); return true;
        case Level::Value:
            // Catches {"double": 5} and the like: finite numbers are written bare, so only the
            // three strings are valid inside the object.
            if (doubleObject_ == DoubleObject::WantValue) fail("an object is not a stored value");
            if (values_.empty()) {   // a {"double": ...} directly under its key
                level_ = Level::Data;
                data_[dataKey_] = std::move(v);
                return true;
            }
            if (values_.size() > static_cast<std::size_t>(kMaxDepth)) fail("nested deeper than " + std::to_string(kMaxDepth));
            if (keep_ == Keep::Values) values_.back().push_back(std::move(v));
            return true;
        }
        return true;
    }

    // "data.KEY[i][j]: what", with the place of the value being read.
    [[noreturn]] void fail(const std::string& what) const
    {
        std::string where = "data." + dataKey_;
        // An element is appended once it is complete, so the size of an open array is the index of
        // the element being read. In k = [1, 2, [{"x": 1}]] the outer array holds 2 and the inner
        // 0, giving "data.k[2][0]".
        for (const auto& a : values_) where += "[" + std::to_string(a.size()) + "]";
        throw std::runtime_error(where + ": " + what);
    }

    std::vector<std::uint32_t> arraySizes_;
    Keep keep_;
    std::size_t arraysOpened_ = 0;
    Level level_ = Level::Start;
    int depth_ = 0;
    int skipFrom_ = 0;
    std::string topKey_, dataKey_;
    bool sawFormat_ = false, sawData_ = false;
    std::optional<std::string> version_;
    std::map<std::string, Value> data_;
    std::vector<Value::Array> values_;   // the arrays being read, outermost first
    DoubleObject doubleObject_ = DoubleObject::None;
    double doubleValue_ = 0;
};

// True when something (file, directory, dangling link) occupies the path.
bool occupied(const fs::path& path)
{
    std::error_code ec;
    // Looks at the entry itself and does not follow a link. When the status cannot be read the
    // path counts as free, and load() then treats the file as missing.
    const auto st = fs::symlink_status(path, ec);
    return !ec && st.type() != fs::file_type::not_found;
}

std::string readFile(const fs::path& path)
{
    return files::readRegular(path, kMaxFileBytes);
}

// Moves a bad file aside as NAME.json.corrupt-N (first free N). Returns the new name, or empty on failure.
std::string moveAside(const fs::path& bad)
{
    for (int n = 1; n < 10000; ++n) {
        const fs::path aside = fs::path(bad.string() + ".corrupt-" + std::to_string(n));
        // rename would silently replace a file set aside earlier. With corrupt-1 and corrupt-2
        // present, the bad file becomes corrupt-3.
        if (occupied(aside)) continue;
        if (::rename(bad.c_str(), aside.c_str()) != 0) return {};
        return aside.filename().string();
    }
    return {};
}

void traceStore(TraceObject fields)
{
    // Tests for a runtime instead of calling Runtime::get(), which would create one; load() can
    // therefore run without it.
    if (Runtime* rt = detail::currentRuntime()) rt->trace().emit(fields);
}

} // namespace

std::string encodeFile(const std::map<std::string, Value>& data)
{
    // Written in a fixed order so a person reading the file sees the header first.
    std::string out = std::string("{\"format\":\"") + kFormat + "\",\"version\":" + std::to_string(kVersion) + ",\"data\":{";
    bool first = true;
    // The map iterates in key order, so equal data gives identical bytes.
    for (const auto& [key, value] : data) {
        if (!first) out += ',';
        first = false;
        appendString(out, key);
        out += ':';
        appendValue(out, value, 0);
    }
    out += "}}\n";
    return out;
}

std::map<std::string, Value> decodeFile(std::string_view text)
{
    ArraySizes sizes;
    // The result is ignored on purpose. On broken JSON the counts are merely incomplete, and the
    // second parse throws before anything is returned.
    json::sax_parse(text.begin(), text.end(), &sizes);
    StoreReader reader(std::move(sizes.sizes), StoreReader::Keep::Values);
    json::sax_parse(text.begin(), text.end(), &reader);
    return reader.finish();
}

namespace {
// Whether text is a store file this program reads, without building its values.
bool readable(std::string_view text)
{
    try {
        // Applies the checks of a real load, but array elements are dropped as they arrive.
        // Checking a large previous save during save() thus needs little memory beyond its text.
        StoreReader reader({}, StoreReader::Keep::Nothing);
        json::sax_parse(text.begin(), text.end(), &reader);
        reader.finish();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

// An invalid name throws; unreadable files are reported in the result instead. A good primary
// wins, then a good backup. Reset means a file was there but none could be read, and Missing means
// neither file exists, which is a normal first start and leaves no problem text or trace.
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
            // Both files are bad. The messages are joined and control falls through to the reset
            // below, which moves the primary aside and leaves the backup where it is.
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
    // A null movedTo records that the move failed. The backup case above omits the field instead
    // and says so in its problem text.
    if (aside.empty()) line["movedTo"] = nullptr;
    else line["movedTo"] = aside;
    traceStore(line);
    return result;
}

void save(const fs::path& dir, const std::string& name, const std::map<std::string, Value>& data)
{
    requireValidName(name);
    if (dir.empty()) throw std::runtime_error("no store directory");
    // Encoding comes first, so a value that cannot be stored throws before the directory is
    // touched.
    const std::string bytes = encodeFile(data);
    // A file the next start would refuse is never written: the last good save stays.
    if (bytes.size() > kMaxFileBytes) {
        throw std::runtime_error("the store would be " + std::to_string(bytes.size()) + " bytes, over the " +
                                 std::to_string(kMaxFileBytes) + " a load accepts");
    }
    const fs::path primary = dir / (name + ".json");
    const fs::path backup = dir / (name + ".json.bak");

    // The new file is complete and durable, under a name no other writer uses, before anything existing is
    // touched; if anything below fails it is removed.
    files::PendingFile fresh(primary, bytes);
    // Keep the previous save as the backup, but only a readable one: a damaged primary must not replace a
    // good backup.
    if (occupied(primary)) {
        std::string previous;
        try {
            previous = readFile(primary);
        } catch (const files::FileError&) {
            // A primary that cannot be read, such as a directory or an oversized file, does not
            // stop the save. It just supplies no backup.
            previous.clear();
        }
        // Done before the new file is placed: if the program stops between the two steps, primary
        // and backup both hold the previous save. If this write throws, the primary is still the
        // old file.
        if (!previous.empty() && readable(previous)) files::replaceAtomically(backup, previous);
    }
    fresh.place();
}

// Deletes temporary files that an interrupted save left behind. Run it while no save is under way:
// a waiting PendingFile matches the pattern, and its place() refuses once the name is gone.
void removeLeftovers(const fs::path& dir)
{
    // A directory that cannot be opened gives an empty loop instead of an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        const auto mark = file.rfind(".tmp-");
        // Eleven is ".tmp-" plus the six random characters. "a.json.tmp-Ab12Cd" has its mark at 6
        // and a size of 17, so it qualifies.
        if (mark == std::string::npos || file.size() != mark + 11) continue;
        const std::string base = file.substr(0, mark);
        const bool primary = base.ends_with(".json") && validName(base.substr(0, base.size() - 5));
        const bool backup = base.ends_with(".json.bak") && validName(base.substr(0, base.size() - 9));
        struct stat st {};
        // lstat judges the entry itself, so a link with a matching name is left alone, as are
        // files of other users.
        if ((primary || backup) && ::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::getuid()) {
            ::unlink(entry.path().c_str());
        }
    }
}

} // namespace store

// ---- SharedObject ---------------------------------------------------------------------------------------

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name)
{
    Runtime& rt = Runtime::get();
    if (!store::validName(name)) {
        // The object is not cached either, so a second call with the same bad name returns a
        // separate one, and retries do not reach it.
        rt.trace().emit({{"store", "badName"}, {"name", name}});
        // A detached object: usable in memory, never written (flush reports Failed).
        return std::shared_ptr<SharedObject>(new SharedObject(name, {}, StoreAccess::ReadWrite));
    }
    auto& cache = rt.impl().stores;
    // The directory is part of the key, so the same name under another store directory is a
    // different object. For one pair, callers share a single object and see each other's changes.
    const auto key = std::make_pair(rt.storeDirectory(), name);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    // Directory and access are fixed at this moment. A later setStoreDirectory does not alter
    // objects already handed out.
    auto so = std::shared_ptr<SharedObject>(new SharedObject(name, rt.storeDirectory(), rt.storeAccess()));
    if (!rt.storeDirectory().empty()) {
        try {
            so->data = store::load(rt.storeDirectory(), name).data;
        } catch (const std::exception& e) {
            // The object is still returned and cached, with the data it was constructed with, so
            // the game can go on playing.
            rt.trace().emit({{"store", "reset"}, {"file", name + ".json"}, {"problem", e.what()}});
        }
    }
    cache.emplace(key, so);
    return so;
}

FlushStatus SharedObject::write(Attempt attempt)
{
    Runtime& rt = Runtime::get();
    const std::string file = name_ + ".json";
    SaveReport& report = rt.saves();
    // Counted before the outcome is known, so failed attempts are included. The report is shared
    // by the runtime's stores and describes the latest write.
    ++report.flushes;
    report.file = file;
    auto traced = [&](TraceObject line) {
        if (attempt == Attempt::Retry) line["retry"] = true;
        rt.trace().emit(line);
    };
    try {
        // Thrown inside the try, so a read-only store takes the same reporting path as a failed
        // write, with EROFS as its error.
        if (access_ == StoreAccess::ReadOnly) throw files::FileError("the store is read-only", EROFS);
        store::save(dir_, name_, data);
    } catch (const std::exception& e) {
        // Only FileError carries an errno. Other failures, such as text that is not UTF-8 or a
        // store over the size limit, report 0.
        const auto* fileError = dynamic_cast<const files::FileError*>(&e);
        report.failed = true;
        report.problem = e.what();
        report.error = fileError ? fileError->code() : 0;
        // A read-only store is not written later either; a store that failed for any other reason is.
        unsaved_ = access_ == StoreAccess::ReadWrite && !dir_.empty();
        traced({{"store", "failed"}, {"file", file}, {"problem", e.what()}});
        return FlushStatus::Failed;
    }
    report.failed = false;
    report.problem.clear();
    report.error = 0;
    unsaved_ = false;
    traced({{"store", "saved"}, {"file", file}});
    return FlushStatus::Flushed;
}

namespace {
bool anyUnsaved(const Runtime::Impl& impl)
{
    return std::any_of(impl.stores.begin(), impl.stores.end(), [](const auto& e) { return e.second->unsaved(); });
}
} // namespace

FlushStatus SharedObject::flush()
{
    Runtime& rt = Runtime::get();
    auto& impl = rt.impl();
    const FlushStatus status = write(Attempt::Flush);
    // The retry schedule is shared by the cached stores, so one store's success clears it only
    // when no other store is still waiting.
    if (!anyUnsaved(impl)) {
        impl.saveRetryAtMs.reset();
        impl.saveRetryDelayMs = 0;
    } else if (!impl.saveRetryAtMs) {
        // Sets the first wait. While a retry is already scheduled, another failed flush does not
        // postpone it.
        impl.saveRetryDelayMs = std::max(impl.saveRetryDelayMs, store::kRetryFirstMs);
        impl.saveRetryAtMs = rt.nowMs() + impl.saveRetryDelayMs;
    }
    return status;
}

FlushStatus SharedObject::retryUnsaved()
{
    Runtime& rt = Runtime::get();
    auto& impl = rt.impl();
    impl.saveRetryAtMs.reset();
    // Only stores this runtime handed out are written; a retry never loads anything.
    for (const auto& entry : impl.stores) {
        // Writes the data as it is now, so changes made since the failed flush are saved too.
        if (entry.second->unsaved()) entry.second->write(Attempt::Retry);
    }
    if (!anyUnsaved(impl)) {
        impl.saveRetryDelayMs = 0;
        return FlushStatus::Flushed;
    }
    // Doubles the wait. If F is kRetryFirstMs, a failed flush waits F and failed retries then wait
    // 2F, 4F and so on up to kRetryMaxMs. With no earlier delay, half of F doubled gives F.
    impl.saveRetryDelayMs = std::min(std::max(impl.saveRetryDelayMs, store::kRetryFirstMs / 2) * 2, store::kRetryMaxMs);
    impl.saveRetryAtMs = rt.nowMs() + impl.saveRetryDelayMs;
    return FlushStatus::Failed;
}

namespace detail {
void retryDueSaves(Runtime& rt)
{
    // Empty when no retry is scheduled. The time is on the runtime's virtual clock, so a retry
    // becomes due only as ticks or idle time advance it.
    const auto& at = rt.impl().saveRetryAtMs;
    if (at && *at <= rt.nowMs()) SharedObject::retryUnsaved();
}
} // namespace detail

} // namespace platform
