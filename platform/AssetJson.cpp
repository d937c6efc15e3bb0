/*
 * Turns a JSON file into a tree of values whose strings, elements and members lie in memory blocks
 * held by one document. readAssetJson passes the text to the parser, whose events drive
 * JsonTreeReader; the reader gathers values on a stack and, as each array or object closes, moves
 * them into space from JsonDocument::allocate. Values hold plain pointers into that space, so they
 * are usable only while those blocks live. Members are sorted as their object closes, and
 * findSorted depends on that order. Failures to read or parse reach the caller as an AssetError.
 */
#include "platform/detail/AssetJson.h"

#include "platform/Assets.h"
#include "platform/SafeFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <unordered_set>
#include <vector>

namespace platform::detail {
namespace {

using nlohmann::json;

// The order of a map of strings: bytes compared as unsigned, a prefix first.
bool keyBefore(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Where char is signed, a plain comparison would put the byte 0xC3 before 'z'; as unsigned
        // it is 195 against 122 and comes after.
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    }
    return a.size() < b.size();
}

} // namespace

// Each sets the type, the size and the one member of the union the type reads.
JsonValue JsonValue::boolean(bool b)
{
    JsonValue v(Type::Boolean, 0);
    v.boolean_ = b;
    return v;
}
JsonValue JsonValue::integer(std::int64_t n)
{
    JsonValue v(Type::Integer, 0);
    v.integer_ = n;
    return v;
}
JsonValue JsonValue::unsignedInteger(std::uint64_t n)
{
    JsonValue v(Type::Unsigned, 0);
    v.unsigned_ = n;
    return v;
}
JsonValue JsonValue::floating(double d)
{
    JsonValue v(Type::Float, 0);
    v.number_ = d;
    return v;
}
// Keeps a pointer to the characters, not a copy, so they must outlive the value; the reader
// therefore copies each string into the document first.
JsonValue JsonValue::string(std::string_view chars)
{
    JsonValue v(Type::String, chars.size());
    v.chars_ = chars.data();
    return v;
}
JsonValue JsonValue::array(std::span<const JsonValue> elements)
{
    JsonValue v(Type::Array, elements.size());
    v.elements_ = elements.data();
    return v;
}
// The members must already be in keyBefore order, or a binary search over them can miss a key that
// is present.
JsonValue JsonValue::object(std::span<const JsonMember> sortedMembers)
{
    JsonValue v(Type::Object, sortedMembers.size());
    v.members_ = sortedMembers.data();
    return v;
}

const char* JsonValue::typeName() const
{
    switch (type_) {
    case Type::Null: return "null";
    case Type::Object: return "object";
    case Type::Array: return "array";
    case Type::String: return "string";
    case Type::Boolean: return "boolean";
    // Both integer types give one name, because the split only records how the parser delivered
    // the number: negative ones as signed, the others as unsigned.
    case Type::Integer:
    case Type::Unsigned: return "integer";
    case Type::Float: return "number";
    }
    return "null";
}

// Converts from whichever union member the type says is set; a float loses its fraction towards
// zero, so 2.9 gives 2 and -2.9 gives -2. A value that is not a number gives 0, so a caller that
// must tell it from a real 0 has to check the type.
std::int64_t JsonValue::asInt64() const
{
    switch (type_) {
    case Type::Integer: return integer_;
    case Type::Unsigned: return static_cast<std::int64_t>(unsigned_);
    case Type::Float: return static_cast<std::int64_t>(number_);
    default: return 0;
    }
}

std::uint64_t JsonValue::asUint64() const
{
    switch (type_) {
    case Type::Integer: return static_cast<std::uint64_t>(integer_);
    case Type::Unsigned: return unsigned_;
    case Type::Float: return static_cast<std::uint64_t>(number_);
    default: return 0;
    }
}

double JsonValue::asDouble() const
{
    switch (type_) {
    case Type::Integer: return static_cast<double>(integer_);
    // Integers beyond 2^53 may be rounded to the nearest double here.
    case Type::Unsigned: return static_cast<double>(unsigned_);
    case Type::Float: return number_;
    default: return 0;
    }
}

std::span<const JsonValue> JsonValue::elements() const
{
    // For another type the union holds something else, so the pointer must not be read; the caller
    // gets an empty span and can loop over it without a check.
    if (type_ != Type::Array) return {};
    return {elements_, size_};
}

// Binary search for the first member not ordered before the key. That member may be a later key,
// hence the equality test; an absent key gives null. The result points into the given members and
// is valid as long as they are.
const JsonValue* findSorted(std::span<const JsonMember> members, std::string_view key)
{
    const auto it = std::lower_bound(members.begin(), members.end(), key,
                                     [](const JsonMember& m, std::string_view k) { return keyBefore(m.key, k); });
    return it != members.end() && sameKey(it->key, key) ? &it->value : nullptr;
}

// Hands out uninitialized space from the current block, moving forward only; nothing is given back
// singly. Earlier results stay valid when blocks_ grows, since that moves the owning pointers and
// not the bytes.
void* JsonDocument::allocate(std::size_t bytes, std::size_t align)
{
    // Rounds up to the next multiple of align: with align 8 and an address 3 past a multiple, it
    // adds 5; the outer remainder makes an aligned address add 0 instead of 8.
    const auto aligned = [align](std::byte* p) { return p + (align - reinterpret_cast<std::uintptr_t>(p) % align) % align; };
    // Counting align on top of bytes leaves room for the padding wherever the block starts, so a
    // request that passes this test also fits a fresh block.
    if (bytes + align > kBlockBytes) {
        // A run of values larger than a block has a block of its own; the block being filled stays so.
        return aligned(blocks_.emplace_back(std::make_unique_for_overwrite<std::byte[]>(bytes + align)).get());
    }
    std::byte* at = free_ ? aligned(free_) : nullptr;
    // When the padded request does not fit, the rest of the current block is given up and a new
    // one started.
    if (!at || at + bytes > free_ + left_) {
        free_ = blocks_.emplace_back(std::make_unique_for_overwrite<std::byte[]>(kBlockBytes)).get();
        left_ = kBlockBytes;
        at = aligned(free_);
    }
    // The padding is used up too: 16 bytes with align 8, asked for at offset 5 of an aligned
    // block, start at 8, end at 24 and take 19 from left_.
    left_ -= static_cast<std::size_t>(at + bytes - free_);
    free_ = at + bytes;
    return at;
}

// Builds the start of a message from the parts that are not empty: a.json with symbol, lamp and
// stops gives a.json: symbol "lamp", field "stops"; without a kind the entry is ignored and the
// result is a.json: field "stops".
std::string describePlace(std::string_view file, std::string_view kind, std::string_view entry, std::string_view field)
{
    std::string s(file);
    s += ':';
    if (!kind.empty()) {
        s += ' ';
        s += kind;
        s += " \"";
        s += entry;
        s += '"';
    }
    if (!field.empty()) {
        s += kind.empty() ? " field \"" : ", field \"";
        s += field;
        s += '"';
    }
    return s;
}

// Indexes attach directly and names take a dot, except at the start of the path: adding stops, [2]
// and x in turn gives stops[2].x.
void appendField(std::string& field, std::string_view key)
{
    if (!key.starts_with('[') && !field.empty()) field += '.';
    field += key;
}

// Builds the tree from the parser's events, keeping the path to the value being read, so a refusal names the
// entry and field. The values of each open object or array wait on one stack until it closes; then they move
// into the document in one piece.
class JsonTreeReader : public nlohmann::json_sax<json> {
public:
    // Keeps references only, so the name, the text and the document must all outlive the reader.
    JsonTreeReader(const std::string& shown, const std::string& text, JsonDocument& doc)
        : shown_(shown), text_(text), doc_(doc)
    {
    }

    bool null() override { return scalar(JsonValue()); }
    bool boolean(bool b) override { return scalar(JsonValue::boolean(b)); }
    bool number_integer(number_integer_t n) override { return scalar(JsonValue::integer(n)); }
    bool number_unsigned(number_unsigned_t n) override { return scalar(JsonValue::unsignedInteger(n)); }
    bool number_float(number_float_t n, const string_t&) override { return scalar(JsonValue::floating(n)); }
    bool string(string_t& s) override { return scalar(JsonValue::string(copy(s))); }
    bool binary(binary_t&) override
    {
        // JSON text holds no binary values; the parser never reports one.
        problem_ = shown_ + ": malformed JSON: a binary value";
        return false;
    }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& key) override
    {
        Open& object = open_.back();
        if (seenBefore(object, key)) {
            Place at = where();
            appendField(at.field, key);
            problem_ = describe(at) + ": key \"" + key + "\" appears twice in one object";
            return false;
        }
        // The parser's string does not last beyond the event, so the key set, the open object and
        // the pending member all refer to the document's copy.
        const std::string_view stored = copy(key);
        if (object.keys) object.keys->insert(stored);
        object.key = stored;
        ++object.count;
        // The member waits with a null value until store fills it in, once its scalar is read or
        // its nested array or object closes.
        pending_.push_back({stored, JsonValue()});
        return true;
    }
    bool end_object() override
    {
        // Sorting happens after the move into the document, so the span stored in the value is the
        // sorted one. Keys are unique by now, so the order has no ties.
        const std::size_t first = open_.back().first;
        const std::span<JsonMember> members = place<JsonMember>(first, [](const JsonMember& m) { return m; });
        std::sort(members.begin(), members.end(), [](const JsonMember& a, const JsonMember& b) { return keyBefore(a.key, b.key); });
        return close(JsonValue::object(members));
    }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override
    {
        const std::size_t first = open_.back().first;
        return close(JsonValue::array(place<JsonValue>(first, [](const JsonMember& m) { return m.value; })));
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override
    {
        if (e.id == 406) {
            // A number past the range of a double: name where it stands.
            if (!open_.empty() && open_.back().array) ++open_.back().count;
            const std::string shownToken = token.size() > 40 ? token.substr(0, 40) + "..." : token;
            problem_ = describe(where()) + ": number " + shownToken + " is out of range (line " + line(position) + ")";
        } else {
            // The parser's message carries the line and column.
            problem_ = shown_ + ": malformed JSON: " + e.what();
        }
        return false;
    }

    const std::string& problem() const { return problem_; }

private:
    struct Open {
        bool array;
        std::size_t first;      // where its values start on pending_
        std::string_view key;   // objects: the key of the value being read
        std::size_t count;      // arrays: values begun; objects: keys read
        std::unique_ptr<std::unordered_set<std::string_view>> keys;   // large objects: the keys read
    };

    std::string_view copy(const std::string& s)
    {
        // An empty string takes no space in the document.
        if (s.empty()) return {};
        if (s.size() > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();   // past what a value counts
        char* chars = static_cast<char*>(doc_.allocate(s.size(), 1));
        std::memcpy(chars, s.data(), s.size());
        return {chars, s.size()};
    }

    // The values of the innermost open object or array, moved off the stack into the document.
    template <class T, class Take>
    std::span<T> place(std::size_t first, Take&& take)
    {
        // Everything from first to the top belongs to the container now closing, because inner
        // containers have already taken their own values off and left one finished value each.
        const std::size_t count = pending_.size() - first;
        if (count > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
        if (count == 0) return {};
        T* out = static_cast<T*>(doc_.allocate(count * sizeof(T), alignof(T)));
        for (std::size_t i = 0; i < count; ++i) new (out + i) T(take(pending_[first + i]));
        // Drops the moved values, so the enclosing container's entries are on top again, as store
        // expects.
        pending_.resize(first);
        return {out, count};
    }

    // Small objects are scanned directly. On reaching kScannedKeys members a set is built once
    // from those read so far, and key() adds each later one, which keeps large objects from
    // costing a full scan per key.
    bool seenBefore(Open& object, std::string_view key)
    {
        if (object.keys) return object.keys->contains(key);
        const auto own = std::span(pending_).subspan(object.first);
        if (own.size() < kScannedKeys) {
            return std::any_of(own.begin(), own.end(), [&](const JsonMember& m) { return sameKey(m.key, key); });
        }
        object.keys = std::make_unique<std::unordered_set<std::string_view>>();
        object.keys->reserve(own.size() * 2);
        for (const JsonMember& m : own) object.keys->insert(m.key);
        return object.keys->contains(key);
    }

    // Counts a value when it starts, not when it is stored, so where() gives the right index while
    // a nested element is still being read. Objects are counted in key() instead.
    void begin()
    {
        if (!open_.empty() && open_.back().array) ++open_.back().count;
    }
    bool open(bool array)
    {
        // Must come before the push, or the count would go to the new container instead of the
        // array around it.
        begin();
        open_.push_back({array, pending_.size(), {}, 0, nullptr});
        return true;
    }
    bool close(JsonValue v)
    {
        // Popped first, so that store puts the finished value into the enclosing container; it was
        // already counted there when it opened.
        open_.pop_back();
        store(v);
        return true;
    }
    bool scalar(JsonValue v)
    {
        begin();
        store(v);
        return true;
    }
    // Puts a value where the reader stands: the top, the next element of an array, or the member whose key
    // was just read.
    void store(JsonValue v)
    {
        if (open_.empty()) doc_.root_ = v;
        else if (open_.back().array) pending_.push_back({{}, v});
        else pending_.back().value = v;
    }

    std::string line(std::size_t position) const
    {
        // The position is capped at the text's length, so an error reported at the very end cannot
        // run past it.
        const std::size_t end = std::min(position, text_.size());
        return std::to_string(1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    }

    // The value being read: under "symbols", "captions" or "sounds" the entry and the field inside it.
    struct Place {
        std::string_view kind, entry;
        std::string field;
    };
    Place where() const
    {
        Place at;
        std::size_t first = 0;
        // Three open levels mean the reader is inside an entry. In symbols, lamp, stops with its
        // second element begun, this gives kind symbol, entry lamp and field stops[1]; nearer the
        // top the whole path goes into the field.
        if (open_.size() >= 3 && !open_[0].array && !open_[1].array) {
            const std::string_view section = open_[0].key;
            at.kind = section == "symbols" ? "symbol" : section == "captions" ? "caption" : section == "sounds" ? "sound" : "";
            if (!at.kind.empty()) {
                at.entry = open_[1].key;
                first = 2;
            }
        }
        for (std::size_t i = first; i < open_.size(); ++i) {
            const Open& o = open_[i];
            // The count includes the element being read, so the index is one less; an array with
            // none begun shows [0].
            if (o.array) appendField(at.field, "[" + std::to_string(o.count == 0 ? 0 : o.count - 1) + "]");
            else if (o.count > 0) appendField(at.field, o.key);
        }
        return at;
    }
    std::string describe(const Place& at) const { return describePlace(shown_, at.kind, at.entry, at.field); }

    const std::string& shown_;
    const std::string& text_;
    JsonDocument& doc_;
    std::vector<Open> open_;
    std::vector<JsonMember> pending_;
    std::string problem_;
};

JsonDocument readAssetJson(const std::filesystem::path& path, const std::string& shown, std::uintmax_t maxBytes)
{
    // Needed only during parsing: keys and strings are copied into the document, which therefore
    // outlives this text.
    std::string text;
    try {
        text = files::readRegular(path, maxBytes);
    } catch (const files::FileError& e) {
        throw AssetError(shown + ": cannot be read: " + e.reason());
    }

    try {
        JsonDocument doc;
        JsonTreeReader reader(shown, text, doc);
        // A handler that returns false stops the parse, and sax_parse then returns false with the
        // reason already in problem().
        if (!json::sax_parse(text, &reader)) throw AssetError(reader.problem());
        return doc;
    } catch (const json::exception& e) {
        throw AssetError(shown + ": malformed JSON: " + e.what());
    } catch (const std::bad_alloc&) {
        throw AssetError(shown + ": too large to load");
    }
}

} // namespace platform::detail
