#pragma once
// The JSON of one asset file as the loader checks it: a read-only tree whose values, strings and members
// all lie in blocks owned by the document, so building it costs an allocation per block and freeing it none
// per value. An object's members are sorted by key: they are visited in key order (as a sorted map
// would give them, so the first problem found in an object is always the same) and, in a long object, found
// by binary search.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

struct JsonMember;

class JsonValue {
public:
    enum class Type : std::uint8_t { Null, Object, Array, String, Boolean, Integer, Unsigned, Float };

    JsonValue() : number_{} {}
    static JsonValue boolean(bool b);
    static JsonValue integer(std::int64_t n);
    static JsonValue unsignedInteger(std::uint64_t n);
    static JsonValue floating(double d);
    static JsonValue string(std::string_view chars);          // chars must outlive the value
    static JsonValue array(std::span<const JsonValue> elements);
    static JsonValue object(std::span<const JsonMember> sortedMembers);

    Type type() const { return type_; }
    bool isObject() const { return type_ == Type::Object; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isBoolean() const { return type_ == Type::Boolean; }
    bool isNumber() const { return type_ >= Type::Integer; }
    bool isInteger() const { return type_ == Type::Integer || type_ == Type::Unsigned; }
    bool isUnsigned() const { return type_ == Type::Unsigned; }
    bool isFloat() const { return type_ == Type::Float; }
    // What a message calls the value: "integer", "number", "string", "boolean", "object", "array", "null".
    const char* typeName() const;

    bool asBool() const { return boolean_; }
    std::string_view asString() const { return {chars_, size_}; }
    // A number converted as a C++ cast converts it (an integer past the target's range wraps).
    std::int64_t asInt64() const;
    std::uint64_t asUint64() const;
    double asDouble() const;

    // Members of an object, elements of an array; 0 for any other value.
    std::size_t size() const { return type_ == Type::Object || type_ == Type::Array ? size_ : 0; }
    bool empty() const { return size() == 0; }
    std::span<const JsonValue> elements() const;
    const JsonValue& operator[](std::size_t i) const { return elements()[i]; }
    std::span<const JsonMember> members() const;   // sorted by key
    // Null: no such member, or not an object. Inline: the loader looks up keys it names in the code, and
    // the compiler then compares each member with the key's known length and letters.
    const JsonValue* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

private:
    JsonValue(Type type, std::size_t size) : type_(type), size_(static_cast<std::uint32_t>(size)), number_{} {}

    Type type_ = Type::Null;
    std::uint32_t size_ = 0;   // chars of a string, members of an object, elements of an array
    union {
        bool boolean_;
        std::int64_t integer_;
        std::uint64_t unsigned_;
        double number_;
        const char* chars_;
        const JsonValue* elements_;
        const JsonMember* members_;
    };
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

// Up to this many keys an object is scanned for a key; past it a key is looked up (by binary search in a
// read object, in a hash set of the keys read so far while it is read), so that a file of one object of many
// thousands of keys is still read in time in step with its size.
constexpr std::size_t kScannedKeys = 16;

// Keys are short: compared here byte by byte rather than through a call to the C library.
inline bool sameKey(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

const JsonValue* findSorted(std::span<const JsonMember> members, std::string_view key);

inline std::span<const JsonMember> JsonValue::members() const
{
    if (type_ != Type::Object) return {};
    return {members_, size_};
}

inline const JsonValue* JsonValue::find(std::string_view key) const
{
    const auto all = members();
    // Most objects hold a handful of keys, which rarely share their length and first letter: a scan that
    // looks at those first finds a key quicker than a binary search comparing whole keys.
    if (all.size() > kScannedKeys) return findSorted(all, key);
    for (const JsonMember& m : all) {
        if (sameKey(m.key, key)) return &m.value;
    }
    return nullptr;
}

// A parsed file: its top value and the blocks everything in it lies in. Moving it keeps the values in place.
class JsonDocument {
public:
    const JsonValue& root() const { return root_; }

private:
    friend class JsonTreeReader;
    // Room for `bytes` aligned to `align`, kept until the document goes. Blocks are of a size the C library
    // takes from memory it already holds: larger ones it would map afresh and give back every time, and a
    // page fault for every page of a large file outweighs the reading.
    void* allocate(std::size_t bytes, std::size_t align);

    static constexpr std::size_t kBlockBytes = 32 * 1024;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* free_ = nullptr;   // in the last block
    std::size_t left_ = 0;
    JsonValue root_;
};

// Reads an asset file's JSON whole (the file a regular file of at most maxBytes, opened without waiting),
// checking as it goes what the parser alone would let by: a key twice in one object (the parser would keep
// the last) and a number past the range of a double (it would refuse it without saying where). Throws
// AssetError naming `shown` and, where it can, the entry and the field.
JsonDocument readAssetJson(const std::filesystem::path& path, const std::string& shown, std::uintmax_t maxBytes);

// A place in the asset files for messages: `file: symbol "lvl5", field "children[2].from"`. An empty kind
// leaves out the entry; an empty field, the field.
std::string describePlace(std::string_view file, std::string_view kind, std::string_view entry, std::string_view field);
// Adds a key to a dotted field ("children[2]" + "from"); a key that starts with "[" is an index and joins
// without a dot.
void appendField(std::string& field, std::string_view key);

} // namespace platform::detail
