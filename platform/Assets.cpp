#include "platform/Assets.h"

#include "platform/PngFile.h"
#include "platform/Picture.h"
#include "platform/SoundRecipe.h"
#include "platform/SafeFile.h"
#include "platform/SvgFile.h"
#include "platform/detail/AssetJson.h"


#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <exception>
#include <new>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <variant>

#include <sched.h>

namespace platform {

namespace {

using detail::JsonValue;

constexpr const char* kAssetFormat = "gnorp-assets";
constexpr int kAssetVersion = 1;
constexpr const char* kLibraryFile = "library.json";

// Where a value sits, for messages: `file: symbol "lvl5", field "children[2].from": ...`. A place below another
// only points at it, and the text is put together when a message needs it: a place is made for every value the
// loader reads, a message for few. A place is named before a place below it is made, so that its parent lives
// as long as it does (the compiler refuses a place below an unnamed one).
class Where {
public:
    Where(std::string_view file, std::string_view kind = {}, std::string_view entry = {})
        : file_(file), kind_(kind), entry_(entry)
    {
    }

    Where at(std::string_view key) const& { return Where(*this, key, kNoIndex); }
    Where index(std::size_t i) const& { return Where(*this, {}, i); }
    Where at(std::string_view key) const&& = delete;
    Where index(std::size_t i) const&& = delete;

    std::string_view file() const { return file_; }
    std::string_view entry() const { return entry_; }
    std::string describe() const { return detail::describePlace(file_, kind_, entry_, field()); }

private:
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

    Where(const Where& parent, std::string_view key, std::size_t index)
        : parent_(&parent), file_(parent.file_), kind_(parent.kind_), entry_(parent.entry_), key_(key), index_(index)
    {
    }
    // The dotted path inside the entry.
    std::string field() const
    {
        if (!parent_) return {};
        std::string f = parent_->field();
        if (index_ == kNoIndex) detail::appendField(f, key_);
        else detail::appendField(f, "[" + std::to_string(index_) + "]");
        return f;
    }

    const Where* parent_ = nullptr;
    std::string_view file_, kind_, entry_;
    std::string_view key_;
    std::size_t index_ = kNoIndex;
};

[[noreturn]] void fail(const Where& w, const std::string& what)
{
    throw AssetError(w.describe() + ": " + what);
}

std::string typeName(const JsonValue& v)
{
    return v.typeName();
}

// Keys the object may hold; anything else is a typo until proven otherwise.
void checkKeys(const JsonValue& obj, const Where& w, std::initializer_list<std::string_view> allowed)
{
    for (const detail::JsonMember& member : obj.members()) {
        const std::string_view key = member.key;
        if (key == "comment") continue;
        // Most keys differ from most allowed ones in length or first letter: those are looked at first.
        const auto same = [&](std::string_view a) { return a.size() == key.size() && (a.empty() || a[0] == key[0]) && a == key; };
        if (std::none_of(allowed.begin(), allowed.end(), same)) {
            std::string list;
            for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            fail(w.at(key), "unknown key (expected one of: " + list + ", comment)");
        }
    }
}

const JsonValue& requireObject(const JsonValue& v, const Where& w)
{
    if (!v.isObject()) fail(w, "expected an object, found " + typeName(v));
    return v;
}

int getInt(const JsonValue& obj, std::string_view key, const Where& w, int fallback)
{
    auto it = obj.find(key);
    if (!it) return fallback;
    if (!it->isInteger()) fail(w.at(key), "expected an integer, found " + typeName(*it));
    if (it->isUnsigned() ? it->asUint64() > 1'000'000'000u
                         : (it->asInt64() > 1'000'000'000 || it->asInt64() < -1'000'000'000)) {
        fail(w.at(key), "integer out of range");
    }
    return static_cast<int>(it->asInt64());
}

std::optional<double> findNumber(const JsonValue& obj, std::string_view key, const Where& w)
{
    auto it = obj.find(key);
    if (!it) return std::nullopt;
    if (!it->isNumber()) fail(w.at(key), "expected a number, found " + typeName(*it));
    double d = it->asDouble();
    if (!std::isfinite(d)) fail(w.at(key), "expected a finite number");
    return d;
}

double getNumber(const JsonValue& obj, std::string_view key, const Where& w, double fallback)
{
    return findNumber(obj, key, w).value_or(fallback);
}

double getPositive(const JsonValue& obj, std::string_view key, const Where& w, double fallback)
{
    double d = getNumber(obj, key, w, fallback);
    if (!(d > 0)) fail(w.at(key), "expected a number above 0, found " + std::to_string(d));
    return d;
}

bool getBool(const JsonValue& obj, std::string_view key, const Where& w, bool fallback)
{
    auto it = obj.find(key);
    if (!it) return fallback;
    if (!it->isBoolean()) fail(w.at(key), "expected true or false, found " + typeName(*it));
    return it->asBool();
}

std::optional<std::string> getString(const JsonValue& obj, std::string_view key, const Where& w)
{
    auto it = obj.find(key);
    if (!it) return std::nullopt;
    if (!it->isString()) fail(w.at(key), "expected a string, found " + typeName(*it));
    return std::string(it->asString());
}

// "#RRGGBB" or "#RGB".
std::uint32_t parseColor(const JsonValue& v, const Where& w)
{
    if (!v.isString()) fail(w, "expected a colour string \"#RRGGBB\", found " + typeName(v));
    const std::string s(v.asString());
    auto hex = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        fail(w, "bad colour \"" + s + "\" (expected \"#RRGGBB\" or \"#RGB\")");
    };
    if (s.size() == 7 && s[0] == '#') {
        std::uint32_t c = 0;
        for (std::size_t i = 1; i < 7; ++i) c = c * 16 + static_cast<std::uint32_t>(hex(s[i]));
        return c;
    }
    if (s.size() == 4 && s[0] == '#') {
        std::uint32_t c = 0;
        for (std::size_t i = 1; i < 4; ++i) c = c * 256 + static_cast<std::uint32_t>(hex(s[i]) * 17);
        return c;
    }
    fail(w, "bad colour \"" + s + "\" (expected \"#RRGGBB\" or \"#RGB\")");
}

// A file named by an asset is read relative to the assets folder and must stay inside it.
std::string relativeFile(const JsonValue& v, const Where& w)
{
    if (!v.isString()) fail(w, "expected a file name, found " + typeName(v));
    const std::string_view file = v.asString();
    if (file.empty()) fail(w, "empty file name");
    if (file.front() == '/') fail(w, "must be relative to the assets folder");
    for (std::size_t at = 0; at <= file.size();) {
        const std::size_t slash = std::min(file.find('/', at), file.size());
        if (file.substr(at, slash - at) == "..") fail(w, "must not leave the assets folder (\"..\")");
        at = slash + 1;
    }
    return std::string(file);
}

// The extension of a file's name as a path gives it (none for ".svg" alone, "." or ".."), in lower case.
std::string lowerExtension(std::string_view file)
{
    const std::string_view name = file.substr(file.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || name == "..") return {};
    std::string ext(name.substr(dot));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

bool isSvgName(const std::string& file)
{
    return lowerExtension(file) == ".svg";
}

// "picture": "FILE.png" or "FILE.svg", or {"file": "FILE.png", "cellWidth": W, "cellHeight": H} for a sheet.
// The files are checked once every file is parsed (see loadPictures).
std::shared_ptr<const Picture> parsePicture(const JsonValue& v, const Where& w)
{
    auto picture = std::make_shared<Picture>();
    const Where pw = w.at("picture");
    if (v.isString()) {
        picture->file = relativeFile(v, pw);
        if (isSvgName(picture->file)) picture->format = Picture::Format::Svg;
        return picture;
    }
    if (!v.isObject()) fail(pw, "expected a file name or {\"file\", \"cellWidth\", \"cellHeight\"}, found " + typeName(v));
    checkKeys(v, pw, {"file", "cellWidth", "cellHeight"});
    if (!v.contains("file")) fail(pw.at("file"), "missing (the PNG file)");
    picture->file = relativeFile(*v.find("file"), pw.at("file"));
    if (isSvgName(picture->file)) {
        picture->format = Picture::Format::Svg;
        if (v.contains("cellWidth") || v.contains("cellHeight")) fail(pw, "a sheet is a PNG; an SVG is one picture");
    }
    if (v.contains("cellWidth") != v.contains("cellHeight")) fail(pw, "a sheet gives both \"cellWidth\" and \"cellHeight\"");
    picture->cellWidth = getInt(v, "cellWidth", pw, 0);
    picture->cellHeight = getInt(v, "cellHeight", pw, 0);
    if (v.contains("cellWidth") && (picture->cellWidth < 1 || picture->cellHeight < 1)) {
        fail(pw, "cells must be at least 1 x 1 pixel");
    }
    return picture;
}

// "picture": [{"from": F, "to": T, "file": "FILE.svg"}, ...]: a picture per run of frames, the runs inside
// the symbol's frames and not overlapping, kept in the file's order.
std::shared_ptr<const std::vector<FramePicture>> parseFramePictures(const JsonValue& v, const Where& w, int frames)
{
    const Where pw = w.at("picture");
    if (v.empty()) fail(pw, "expected at least one {\"from\", \"to\", \"file\"}");
    auto runs = std::make_shared<std::vector<FramePicture>>();
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Where rw = pw.index(i);
        const JsonValue& entry = requireObject(v[i], rw);
        checkKeys(entry, rw, {"from", "to", "file"});
        for (const char* key : {"from", "to", "file"}) {
            if (!entry.contains(key)) fail(rw.at(key), "missing");
        }
        FramePicture run;
        run.from = getInt(entry, "from", rw, 1);
        run.to = getInt(entry, "to", rw, 1);
        if (run.from < 1 || run.from > frames) {
            fail(rw.at("from"), "frame " + std::to_string(run.from) + " outside 1.." + std::to_string(frames));
        }
        if (run.to < 1 || run.to > frames) {
            fail(rw.at("to"), "frame " + std::to_string(run.to) + " outside 1.." + std::to_string(frames));
        }
        if (run.from > run.to) fail(rw, "\"from\" " + std::to_string(run.from) + " after \"to\" " + std::to_string(run.to));
        auto picture = std::make_shared<Picture>();
        picture->file = relativeFile(*entry.find("file"), rw.at("file"));
        if (isSvgName(picture->file)) picture->format = Picture::Format::Svg;
        run.picture = std::move(picture);
        runs->push_back(std::move(run));
    }
    // In order of their first frames, runs that do not overlap each end before the next begins.
    std::vector<std::size_t> order(runs->size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie((*runs)[a].from, a) < std::tie((*runs)[b].from, b);
    });
    for (std::size_t k = 1; k < order.size(); ++k) {
        const std::size_t i = std::min(order[k - 1], order[k]), j = std::max(order[k - 1], order[k]);
        const FramePicture& run = (*runs)[j];
        const FramePicture& other = (*runs)[i];
        if (run.from <= other.to && other.from <= run.to) {
            fail(pw.index(j), "frames " + std::to_string(run.from) + ".." + std::to_string(run.to) + " overlap those of [" +
                                  std::to_string(i) + "] (" + std::to_string(other.from) + ".." + std::to_string(other.to) + ")");
        }
    }
    return runs;
}

Look parseLook(const JsonValue& v, const Where& w, const std::string& symbolName, int frames)
{
    requireObject(v, w);
    checkKeys(v, w, {"x", "y", "w", "h", "color", "label", "zone", "picture"});
    Look look;
    look.drawn = true;
    look.rect.x = getNumber(v, "x", w, 0);
    look.rect.y = getNumber(v, "y", w, 0);
    if (!v.contains("w")) fail(w.at("w"), "missing (the look's width)");
    if (!v.contains("h")) fail(w.at("h"), "missing (the look's height)");
    look.rect.width = getPositive(v, "w", w, 0);
    look.rect.height = getPositive(v, "h", w, 0);
    if (auto it = v.find("picture"); it) {
        if (it->isArray()) look.framePictures = parseFramePictures(*it, w, frames);
        else look.picture = parsePicture(*it, w);
    }
    // A picture needs no colour; the placeholder look does.
    if (!v.contains("color") && !look.picture && !look.framePictures) fail(w.at("color"), "missing (the look's colour)");
    look.color = v.contains("color") ? parseColor(*v.find("color"), w.at("color")) : 0x808080;
    look.label = getString(v, "label", w).value_or(symbolName);
    look.zone = getBool(v, "zone", w, false);
    return look;
}

// The transform keys of a placement or of its tween, each present one set.
struct TransformKeys {
    std::optional<double> x, y, rotation, scaleX, scaleY, alpha;
};

TransformKeys parseTransformKeys(const JsonValue& v, const Where& w)
{
    TransformKeys keys;
    keys.x = findNumber(v, "x", w);
    keys.y = findNumber(v, "y", w);
    keys.rotation = findNumber(v, "rotation", w);
    const bool scale = v.contains("scale");
    if (scale && (v.contains("scaleX") || v.contains("scaleY"))) {
        fail(w.at("scale"), "sets both scaleX and scaleY: give either \"scale\" or \"scaleX\"/\"scaleY\"");
    }
    keys.scaleX = findNumber(v, scale ? "scale" : "scaleX", w);
    keys.scaleY = scale ? keys.scaleX : findNumber(v, "scaleY", w);
    keys.alpha = findNumber(v, "alpha", w);
    if (keys.alpha && (*keys.alpha < 0 || *keys.alpha > 1)) {
        fail(w.at("alpha"), "expected a number from 0 to 1, found " + std::to_string(*keys.alpha));
    }
    return keys;
}

Tween parseTween(const JsonValue& v, const Where& w)
{
    requireObject(v, w);
    checkKeys(v, w, {"x", "y", "rotation", "scaleX", "scaleY", "scale", "alpha", "ease", "every"});
    const TransformKeys keys = parseTransformKeys(v, w);
    Tween tween{keys.x, keys.y, keys.rotation, keys.scaleX, keys.scaleY, keys.alpha, Tween::Ease::Linear};
    if (!keys.x && !keys.y && !keys.rotation && !keys.scaleX && !keys.scaleY && !keys.alpha) {
        fail(w, "names no value to change (x, y, rotation, scaleX, scaleY, scale, alpha)");
    }
    const std::string ease = getString(v, "ease", w).value_or("linear");
    if (ease == "linear") tween.ease = Tween::Ease::Linear;
    else if (ease == "in") tween.ease = Tween::Ease::In;
    else if (ease == "out") tween.ease = Tween::Ease::Out;
    else if (ease == "inOut") tween.ease = Tween::Ease::InOut;
    else fail(w.at("ease"), "expected \"linear\", \"in\", \"out\" or \"inOut\", found \"" + ease + "\"");
    tween.every = getInt(v, "every", w, 1);
    if (tween.every < 1) fail(w.at("every"), "expected a whole number of frames of 1 or more, found " + std::to_string(tween.every));
    return tween;
}

Placement parsePlacement(const JsonValue& v, const Where& w)
{
    requireObject(v, w);
    Placement p;
    p.name = getString(v, "name", w).value_or("");
    const bool hasSymbol = v.contains("symbol");
    const bool hasText = v.contains("text");
    if (hasSymbol == hasText) fail(w, "a child places either a \"symbol\" or a \"text\" field (exactly one)");
    if (hasSymbol) {
        checkKeys(v, w, {"name", "symbol", "x", "y", "from", "to", "rotation", "scaleX", "scaleY", "scale", "alpha", "tween",
                         "set"});
        p.symbol = *getString(v, "symbol", w);
        p.textSet = getString(v, "set", w).value_or("");
        if (p.symbol.empty()) fail(w.at("symbol"), "empty symbol name");
        const TransformKeys keys = parseTransformKeys(v, w);
        p.rotation = keys.rotation.value_or(0);
        p.scaleX = keys.scaleX.value_or(1);
        p.scaleY = keys.scaleY.value_or(1);
        p.alpha = keys.alpha.value_or(1);
        if (auto it = v.find("tween"); it) p.tween = std::make_shared<const Tween>(parseTween(*it, w.at("tween")));
    } else {
        checkKeys(v, w, {"name", "text", "x", "y", "from", "to", "w", "h", "size", "color", "align", "mouse"});
        p.isText = true;
        p.text.text = *getString(v, "text", w);
        p.text.width = getPositive(v, "w", w, 100);
        p.text.height = getPositive(v, "h", w, 20);
        p.text.fontSize = getPositive(v, "size", w, 18);
        p.text.color = v.contains("color") ? parseColor(*v.find("color"), w.at("color")) : 0x000000;
        const std::string align = getString(v, "align", w).value_or("left");
        if (align == "left") p.text.align = TextField::Align::Left;
        else if (align == "center") p.text.align = TextField::Align::Center;
        else if (align == "right") p.text.align = TextField::Align::Right;
        else fail(w.at("align"), "expected \"left\", \"center\" or \"right\", found \"" + align + "\"");
        p.mouseEnabled = getBool(v, "mouse", w, false);
    }
    p.x = getNumber(v, "x", w, 0);
    p.y = getNumber(v, "y", w, 0);
    // from/to are checked against the parent once its frame count is known; 0 marks "default".
    p.from = getInt(v, "from", w, 0);
    p.to = getInt(v, "to", w, 0);
    if (v.contains("from") && p.from < 1) fail(w.at("from"), "frame " + std::to_string(p.from) + " below 1");
    if (v.contains("to") && p.to < 1) fail(w.at("to"), "frame " + std::to_string(p.to) + " below 1");
    return p;
}

// The frame count a symbol or caption gives, or its default, within the limit.
int getFrames(const JsonValue& v, const Where& w, int fallback, const AssetLimits& limits)
{
    const int frames = getInt(v, "frames", w, fallback);
    if (frames > limits.frames) {
        fail(w.at("frames"), std::to_string(frames) + " frames is more than a symbol may have (" + std::to_string(limits.frames) + ")");
    }
    return frames;
}

// Two placements of one name holding a frame at once, as the indexes of the earlier and the later one in the
// file; nullopt when there are none. Sorted by name and first frame, so a long list is checked quickly.
std::optional<std::pair<std::size_t, std::size_t>> overlappingNames(const std::vector<Placement>& placements)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        if (!placements[i].name.empty()) order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Placement& pa = placements[a];
        const Placement& pb = placements[b];
        return std::tie(pa.name, pa.from, a) < std::tie(pb.name, pb.from, b);
    });
    // Within one name, the placement reaching furthest so far overlaps the next one if any earlier does.
    std::size_t reach = 0;
    for (std::size_t k = 1; k < order.size(); ++k) {
        const Placement& prev = placements[order[k - 1]];
        const Placement& next = placements[order[k]];
        if (prev.name != next.name) {
            reach = k;
            continue;
        }
        if (placements[order[reach]].to < prev.to) reach = k - 1;
        if (next.from <= placements[order[reach]].to) {
            return std::make_pair(std::min(order[reach], order[k]), std::max(order[reach], order[k]));
        }
    }
    return std::nullopt;
}

// The keys shared by symbols and captions. Captions compute frames and labels themselves.
SymbolDef parseSymbolBody(const JsonValue& v, const Where& w, const std::string& name, int frames)
{
    SymbolDef def;
    def.name = name;
    def.file = w.file();
    def.frames = frames;
    if (auto it = v.find("look"); it) def.look = parseLook(*it, w.at("look"), name, frames);
    def.mouseEnabled = getBool(v, "mouse", w, false);
    if (def.mouseEnabled && !def.look.drawn) fail(w.at("mouse"), "takes presses but has no \"look\" rectangle");
    if (auto it = v.find("children"); it) {
        if (!it->isArray()) fail(w.at("children"), "expected an array, found " + typeName(*it));
        def.placements.reserve(it->size());
        const Where children = w.at("children");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Where cw = children.index(i);
            Placement p = parsePlacement((*it)[i], cw);
            if (p.from == 0) p.from = 1;
            if (p.to == 0) p.to = frames;
            if (p.from > frames) fail(cw.at("from"), "frame " + std::to_string(p.from) + " outside 1.." + std::to_string(frames));
            if (p.to > frames) fail(cw.at("to"), "frame " + std::to_string(p.to) + " outside 1.." + std::to_string(frames));
            if (p.from > p.to) fail(cw, "\"from\" " + std::to_string(p.from) + " after \"to\" " + std::to_string(p.to));
            if (p.tween && p.to <= p.from) {
                fail(cw.at("tween"), "needs frames to change over: \"to\" (" + std::to_string(p.to) + ") must come after \"from\" (" +
                                         std::to_string(p.from) + ")");
            }
            def.placements.push_back(std::move(p));
        }
    }
    // One name on one frame is one object: two placements holding it at once would make lookups ambiguous.
    if (const auto overlap = overlappingNames(def.placements)) {
        const auto [i, j] = *overlap;
        const Placement& a = def.placements[i];
        const Placement& b = def.placements[j];
        const Where children = w.at("children");
        fail(children.index(j),
             "overlapping placements of \"" + a.name + "\" (children[" + std::to_string(i) + "] holds frame " +
                 std::to_string(std::max(a.from, b.from)) + " too)");
    }
    return def;
}

// {"open": 12, "shut": 30}: names of frames, each naming one frame; several names may share a frame.
std::map<std::string, int, std::less<>> parseFrameNames(const JsonValue& v, const Where& w, int frames)
{
    requireObject(v, w);
    std::map<std::string, int, std::less<>> names;
    for (const auto& [key, value] : v.members()) {
        (void)value;
        if (key.empty()) fail(w, "a frame name must not be empty");
        const int frame = getInt(v, key, w, 0);
        if (frame < 1 || frame > frames) {
            fail(w.at(key), "frame " + std::to_string(frame) + " outside 1.." + std::to_string(frames));
        }
        names.emplace(key, frame);
    }
    return names;
}

SymbolDef parseSymbol(const JsonValue& v, const Where& w, const std::string& name, const AssetLimits& limits)
{
    requireObject(v, w);
    checkKeys(v, w, {"frames", "look", "mouse", "labels", "frameNames", "children", "loop"});
    const int frames = getFrames(v, w, 1, limits);
    if (frames < 1) fail(w.at("frames"), "expected at least 1 frame, found " + std::to_string(frames));
    SymbolDef def = parseSymbolBody(v, w, name, frames);
    def.loop = getBool(v, "loop", w, true);
    if (auto it = v.find("frameNames"); it) def.frameNames = parseFrameNames(*it, w.at("frameNames"), frames);
    if (auto it = v.find("labels"); it) {
        const Where lw = w.at("labels");
        if (!it->isArray()) fail(lw, "expected an array of strings, found " + typeName(*it));
        if (it->size() != static_cast<std::size_t>(frames)) {
            fail(lw, "expected one label per frame (" + std::to_string(frames) + "), found " + std::to_string(it->size()));
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].isString()) fail(lw.index(i), "expected a string, found " + typeName((*it)[i]));
            def.frameLabels.emplace_back((*it)[i].asString());
        }
    }
    return def;
}

SymbolDef parseCaption(const JsonValue& v, const Where& w, const std::string& name, const std::vector<std::string>& languages,
                       const AssetLimits& limits)
{
    requireObject(v, w);
    checkKeys(v, w, {"frames", "look", "mouse", "children", "text"});
    if (languages.empty()) fail(w, "captions need the \"languages\" of " + std::string(kLibraryFile));
    const int count = static_cast<int>(languages.size());
    const int frames = getFrames(v, w, count + 1, limits);
    if (frames < count) {
        fail(w.at("frames"), std::to_string(frames) + " frames cannot hold the " + std::to_string(count) + " languages");
    }
    auto it = v.find("text");
    if (!it) fail(w.at("text"), "missing (the caption's text in every language)");
    const Where tw = w.at("text");
    requireObject(*it, tw);
    for (const auto& [code, text] : it->members()) {
        if (std::find(languages.begin(), languages.end(), code) == languages.end()) {
            fail(tw.at(code), "not a language of " + std::string(kLibraryFile));
        }
        if (!text.isString()) fail(tw.at(code), "expected a string, found " + typeName(text));
    }
    SymbolDef def = parseSymbolBody(v, w, name, frames);
    def.caption = true;
    for (const auto& code : languages) {
        auto t = it->find(code);
        if (!t) fail(tw.at(code), "missing language \"" + code + "\"");
        def.frameLabels.emplace_back(t->asString());
    }
    def.frameLabels.resize(static_cast<std::size_t>(frames));
    return def;
}

SoundDef parseSound(const JsonValue& v, const Where& w, const std::string& name)
{
    requireObject(v, w);
    checkKeys(v, w, {"kind", "ms", "file", "recipe", "music"});
    SoundDef def;
    def.name = name;
    const std::string kind = getString(v, "kind", w).value_or("effect");
    if (kind == "effect") def.kind = SoundDef::Kind::Effect;
    else if (kind == "music") def.kind = SoundDef::Kind::Music;
    else if (kind == "loop") def.kind = SoundDef::Kind::Loop;
    else fail(w.at("kind"), "expected \"effect\", \"music\" or \"loop\", found \"" + kind + "\"");
    def.lengthMs = getPositive(v, "ms", w, 500);
    def.file = getString(v, "file", w).value_or("");
    if (!def.file.empty()) relativeFile(*v.find("file"), w.at("file"));
    try {
        def.recipe = std::make_shared<const SoundRecipe>(parseSoundRecipe(v));
    } catch (const RecipeError& e) {
        fail(w.at(e.field), e.what());
    }
    return def;
}

} // namespace

namespace {
// Names along a chain of symbols for a message, the middle of a long one left out.
std::string describeChain(const std::vector<std::string_view>& chain)
{
    std::string out;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain.size() > 8 && i == 4) {
            out += " -> ...";
            i = chain.size() - 3;
        }
        out += (i == 0 ? "" : " -> ") + std::string(chain[i]);
    }
    return out;
}

// Walks the placements once, children before their parents, on a stack of its own (a chain of symbols each
// placing the next may be long). Refuses a symbol that places itself, directly or through others (it would
// build children without end), with the chain that closes the loop; one whose tree nests deeper than
// limits.nesting; and one whose tree places more than limits.placements clips and text fields, counting every
// frame's placements, its children's, theirs and so on.
void checkPlacementTrees(const std::map<std::string, SymbolDef, std::less<>>& symbols, const AssetLimits& limits)
{
    struct Tree {
        bool onPath = false, done = false;
        int depth = 0;              // levels: 1 for a symbol that places no symbol
        std::uint64_t placed = 0;   // placements of the whole tree, counted up to one past the limit
        const SymbolDef* deepest = nullptr;   // the child on the way down to the deepest level
        std::size_t deepestIndex = 0;
    };
    std::unordered_map<std::string_view, Tree> trees;
    trees.reserve(symbols.size());
    for (const auto& [name, def] : symbols) trees[name];
    struct Visit {
        const SymbolDef* def;
        std::size_t next;   // the placement to look at next
    };
    std::vector<Visit> path;
    for (const auto& [rootName, root] : symbols) {
        if (trees[rootName].done) continue;
        trees[rootName].onPath = true;
        path.push_back({&root, 0});
        while (!path.empty()) {
            Visit& top = path.back();
            const std::vector<Placement>& placements = top.def->placements;
            if (top.next < placements.size()) {
                const Placement& p = placements[top.next++];
                if (p.isText) continue;
                Tree& child = trees.at(p.symbol);
                if (child.onPath) {
                    std::vector<std::string_view> chain;
                    auto from = std::find_if(path.begin(), path.end(), [&](const Visit& v) { return v.def->name == p.symbol; });
                    for (; from != path.end(); ++from) chain.push_back(from->def->name);
                    chain.push_back(p.symbol);
                    const Where entry(top.def->file, "symbol", top.def->name);
                    fail(entry.at("children"), "places itself: " + describeChain(chain));
                }
                if (!child.done) {
                    child.onPath = true;
                    path.push_back({&symbols.find(p.symbol)->second, 0});
                }
                continue;
            }
            const SymbolDef& def = *top.def;
            Tree& tree = trees.at(def.name);
            tree.depth = 1;
            for (std::size_t i = 0; i < placements.size(); ++i) {
                const Placement& p = placements[i];
                tree.placed += 1;
                if (p.isText) continue;
                const Tree& child = trees.at(p.symbol);
                tree.placed = std::min(tree.placed + child.placed, limits.placements + 1);
                if (child.depth + 1 > tree.depth) {
                    tree.depth = child.depth + 1;
                    tree.deepest = &symbols.find(p.symbol)->second;
                    tree.deepestIndex = i;
                }
            }
            const Where w(def.file, "symbol", def.name);
            const Where children = w.at("children");
            if (tree.depth > limits.nesting) {
                std::vector<std::string_view> chain{def.name};
                for (const SymbolDef* d = tree.deepest; d; d = trees.at(d->name).deepest) chain.push_back(d->name);
                fail(children.index(tree.deepestIndex),
                     "placements nest " + std::to_string(tree.depth) + " levels deep, more than " +
                         std::to_string(limits.nesting) + ": " + describeChain(chain));
            }
            if (tree.placed > limits.placements) {
                fail(w.at("children"), "its tree places more than " + std::to_string(limits.placements) +
                                           " clips and text fields (counting its children's, theirs and so on, on all frames)");
            }
            tree.onPath = false;
            tree.done = true;
            path.pop_back();
        }
    }
}

// How many threads the loader reads files on: the processors this process may run on, up to a few (past that
// the files are too few to share out).
std::size_t loadThreads()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int cpus = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    return static_cast<std::size_t>(std::clamp(cpus, 1, 8));
}

// Runs work(i) once for each i in 0..count-1, on this thread and up to loadThreads() - 1 others, and returns
// when all are done. Each call must keep to results of its own and catch what it throws.
template <class Work>
void inParallel(std::size_t count, Work&& work)
{
    std::atomic<std::size_t> next{0};
    auto share = [&] {
        for (std::size_t i; (i = next++) < count;) work(i);
    };
    std::vector<std::thread> helpers;
    try {
        for (std::size_t t = 1; t < std::min(count, loadThreads()); ++t) helpers.emplace_back(share);
    } catch (const std::system_error&) {
        // No more threads to be had: those started and this one share the work.
    }
    share();
    for (auto& helper : helpers) helper.join();
}

// An SVG picture as inspectSvg found it: filled in, or why not.
struct InspectedSvg {
    Picture picture;
    bool passed = false;
    std::string problem;
    std::exception_ptr thrown;   // what inspecting it threw, rethrown where the picture is asked for
};

// The SVG pictures of the looks checked side by side, each file once, by file.
std::map<std::string, InspectedSvg, std::less<>> inspectSvgs(const std::map<std::string, SymbolDef, std::less<>>& symbols,
                                                             const std::filesystem::path& dir)
{
    std::map<std::string, InspectedSvg, std::less<>> inspected;
    auto note = [&](const std::shared_ptr<const Picture>& picture) {
        if (picture && picture->vector() && !inspected.contains(picture->file)) inspected[picture->file].picture = *picture;
    };
    for (const auto& [name, def] : symbols) {
        note(def.look.picture);
        if (def.look.framePictures) {
            for (const FramePicture& run : *def.look.framePictures) note(run.picture);
        }
    }
    std::vector<InspectedSvg*> todo;
    for (auto& [file, svg] : inspected) todo.push_back(&svg);
    const files::RealFolder folder(dir);
    inParallel(todo.size(), [&](std::size_t i) {
        InspectedSvg& svg = *todo[i];
        try {
            svg.passed = inspectSvg(folder, svg.picture, svg.problem);
        } catch (...) {
            svg.thrown = std::current_exception();
        }
    });
    return inspected;
}

// Reads every picture a look names (an SVG is only checked), so a missing or damaged picture stops the start
// here rather than showing as a hole later. A PNG is decoded once, however many symbols use it and whatever
// cells they cut it into, and all of them together hold at most limits.picturePixels pixels. A sheet must
// hold a cell for every frame of its symbol.
void loadPictures(std::map<std::string, SymbolDef, std::less<>>& symbols, const std::filesystem::path& dir,
                  const AssetLimits& limits)
{
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<const Picture>> loaded;   // by file and cell size
    std::map<std::string, Picture, std::less<>> decoded;                                   // by file: the pixels
    std::uint64_t pixelsLeft = limits.picturePixels;
    const auto svgs = inspectSvgs(symbols, dir);
    auto resolve = [&](const Picture& wanted, const Where& w) {
        const auto key = std::make_tuple(wanted.file, wanted.cellWidth, wanted.cellHeight);
        if (auto it = loaded.find(key); it != loaded.end()) return it->second;
        auto picture = std::make_shared<Picture>(wanted);
        std::string problem;
        if (wanted.vector()) {
            // The window rasterises it when it is first drawn, at the size shown.
            const InspectedSvg& svg = svgs.find(wanted.file)->second;
            if (svg.thrown) std::rethrow_exception(svg.thrown);
            if (!svg.passed) fail(w, "picture \"" + wanted.file + "\": " + svg.problem);
            *picture = svg.picture;
        } else {
            auto file = decoded.find(wanted.file);
            if (file == decoded.end()) {
                Picture read;
                if (std::filesystem::exists(dir / wanted.file)) problem = files::outsideFolder(dir, dir / wanted.file);
                if (!problem.empty() || !readPng(dir / wanted.file, read, problem, pixelsLeft)) {
                    fail(w, "picture \"" + wanted.file + "\": " + problem);
                }
                pixelsLeft -= static_cast<std::uint64_t>(read.width) * static_cast<std::uint64_t>(read.height);
                file = decoded.emplace(wanted.file, std::move(read)).first;
            }
            picture->width = file->second.width;
            picture->height = file->second.height;
            picture->rgba = file->second.rgba;   // shared, not copied
            picture->opaque = file->second.opaque;
            if (picture->cellWidth == 0) {
                picture->cellWidth = picture->width;
                picture->cellHeight = picture->height;
            }
            if (picture->cells() < 1) {
                fail(w, "picture \"" + wanted.file + "\" (" + std::to_string(picture->width) + " x " +
                            std::to_string(picture->height) + ") holds no whole cell of " +
                            std::to_string(picture->cellWidth) + " x " + std::to_string(picture->cellHeight));
            }
        }
        return loaded.emplace(key, std::move(picture)).first->second;
    };
    for (auto& [name, def] : symbols) {
        const Where entry(def.file, "symbol", name);
        const Where look = entry.at("look");
        const Where w = look.at("picture");
        if (def.look.framePictures) {
            auto runs = std::make_shared<std::vector<FramePicture>>(*def.look.framePictures);
            for (std::size_t i = 0; i < runs->size(); ++i) {
                const Where run = w.index(i);
                (*runs)[i].picture = resolve(*(*runs)[i].picture, run.at("file"));
            }
            def.look.framePictures = std::move(runs);
        }
        if (!def.look.picture) continue;
        const Picture& wanted = *def.look.picture;
        auto picture = resolve(wanted, w);
        const bool sheet = wanted.cellWidth > 0;
        if (sheet && picture->cells() < def.frames) {
            fail(w, "sheet \"" + wanted.file + "\" holds " + std::to_string(picture->cells()) + " cells of " +
                        std::to_string(wanted.cellWidth) + " x " + std::to_string(wanted.cellHeight) + ", the symbol has " +
                        std::to_string(def.frames) + " frames");
        }
        def.look.picture = std::move(picture);
    }
}

namespace fs = std::filesystem;

using Symbols = std::map<std::string, SymbolDef, std::less<>>;
using Sounds = std::map<std::string, SoundDef, std::less<>>;

// The *.json files below dir, library.json first (captions elsewhere need its languages), the rest in a fixed
// order, so messages about duplicates always name the same file. Links inside the folder are not followed into
// folders: a link to a folder is refused (it may loop, or lead anywhere), and a *.json that is not a regular
// file (a device, a pipe) is never opened.
struct AssetFile {
    fs::path path;
    std::string shown;   // relative to the assets folder, as messages name it
};

std::vector<AssetFile> listAssetFiles(const fs::path& dir)
{
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw AssetError(dir.string() + ": the assets folder does not exist");
    std::vector<AssetFile> files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        const auto shown = [&] { return path.lexically_relative(dir).generic_string(); };
        std::error_code entry;   // a link that leads nowhere is no folder and no regular file
        if (it->is_symlink(entry) && fs::is_directory(path, entry)) {
            throw AssetError(shown() + ": a link to a folder (the assets folder holds files and folders, not links to folders)");
        }
        if (path.extension() != ".json" || it->is_directory(entry)) continue;
        if (!it->is_regular_file(entry)) throw AssetError(shown() + ": not a regular file");
        files.push_back({path, shown()});
    }
    if (ec) throw AssetError(dir.string() + ": cannot list the assets folder: " + ec.message());
    std::sort(files.begin(), files.end(), [&](const AssetFile& a, const AssetFile& b) {
        const bool la = a.shown == kLibraryFile, lb = b.shown == kLibraryFile;
        if (la != lb) return la;
        return a.shown < b.shown;
    });
    return files;
}

// The top of a file: an object of known sections, in this program's format and version.
void checkFormat(const JsonValue& doc, const Where& top)
{
    if (!doc.isObject()) fail(top, "expected a JSON object at the top, found " + typeName(doc));
    checkKeys(doc, top, {"format", "version", "languages", "stage", "symbols", "captions", "sounds"});
    if (getString(doc, "format", top).value_or("") != kAssetFormat) {
        fail(top.at("format"), "expected \"" + std::string(kAssetFormat) + "\"");
    }
    if (!doc.contains("version")) fail(top.at("version"), "missing");
    const int version = getInt(doc, "version", top, 0);
    if (version != kAssetVersion) {
        fail(top.at("version"), "version " + std::to_string(version) + " is not supported (this program reads " +
                                    std::to_string(kAssetVersion) + ")");
    }
}

// "languages", in library.json only: the interface languages in caption frame order, each listed once.
void readLanguages(const JsonValue& doc, const Where& top, bool isLibrary, std::vector<std::string>& languages)
{
    auto it = doc.find("languages");
    if (!it) return;
    if (!isLibrary) fail(top.at("languages"), std::string("belongs in ") + kLibraryFile + " only");
    if (!it->isArray() || it->empty()) fail(top.at("languages"), "expected a non-empty array of language codes");
    const Where lw = top.at("languages");
    std::set<std::string_view, std::less<>> listed;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const JsonValue& code = (*it)[i];
        if (!code.isString() || code.asString().empty()) fail(lw.index(i), "expected a language code string");
        if (!listed.insert(code.asString()).second) {
            fail(lw.index(i), "language \"" + std::string(code.asString()) + "\" listed twice");
        }
        languages.emplace_back(code.asString());
    }
}

// "stage", in library.json only: a stage size it names must be the program's.
void checkStage(const JsonValue& doc, const Where& top, bool isLibrary)
{
    auto it = doc.find("stage");
    if (!it) return;
    const Where sw = top.at("stage");
    if (!isLibrary) fail(sw, std::string("belongs in ") + kLibraryFile + " only");
    requireObject(*it, sw);
    checkKeys(*it, sw, {"width", "height"});
    const int width = getInt(*it, "width", sw, AssetLibrary::kStageWidth);
    const int height = getInt(*it, "height", sw, AssetLibrary::kStageHeight);
    if (width != AssetLibrary::kStageWidth || height != AssetLibrary::kStageHeight) {
        fail(sw, "the program's stage is " + std::to_string(AssetLibrary::kStageWidth) + " x " +
                     std::to_string(AssetLibrary::kStageHeight) + ", the file says " + std::to_string(width) + " x " +
                     std::to_string(height));
    }
}

// One file as read on its own, before its entries join the library: the entries in the file's order, up to
// the first problem, if any. Files are read side by side; what they share (one name across files, the
// bounds on all files together) is checked as they join, in the files' order, so the first problem the
// loader reports is the one a reading of the files one after another meets first.
struct FileEntries {
    struct Entry {
        const char* kind;   // "symbol", "caption", "sound"
        std::variant<SymbolDef, SoundDef> def;
    };
    std::string file;       // as messages name it
    std::vector<Entry> entries;
    std::exception_ptr problem;
    // The entry being read when the problem came (no kind: the file itself).
    const char* problemKind = nullptr;
    std::string problemName;
};

FileEntries readFile(const AssetFile& file, const AssetLimits& limits,
                     const std::vector<std::string>& languages, std::vector<std::string>* libraryLanguages)
{
    FileEntries out;
    try {
        out.file = file.shown;
        const Where top(out.file);
        const detail::JsonDocument doc = detail::readAssetJson(file.path, out.file, limits.fileBytes);
        const JsonValue& root = doc.root();
        checkFormat(root, top);
        std::vector<std::string> none;   // a file other than the library's names no languages
        readLanguages(root, top, libraryLanguages != nullptr, libraryLanguages ? *libraryLanguages : none);
        checkStage(root, top, libraryLanguages != nullptr);
        const std::vector<std::string>& known = libraryLanguages ? *libraryLanguages : languages;
        auto each = [&](const char* section, const char* kind, auto&& parse) {
            auto it = root.find(section);
            if (!it) return;
            const Where sw = top.at(section);
            requireObject(*it, sw);
            out.entries.reserve(out.entries.size() + it->size());
            for (const auto& [key, body] : it->members()) {
                if (key.empty()) fail(sw, "an entry with an empty name");
                out.problemKind = kind;
                out.problemName = key;
                const Where w(out.file, kind, out.problemName);
                out.entries.push_back({kind, parse(body, w, out.problemName)});
                out.problemKind = nullptr;
            }
        };
        each("symbols", "symbol", [&](const JsonValue& body, const Where& w, const std::string& name) {
            return parseSymbol(body, w, name, limits);
        });
        each("captions", "caption", [&](const JsonValue& body, const Where& w, const std::string& name) {
            return parseCaption(body, w, name, known, limits);
        });
        each("sounds", "sound", [&](const JsonValue& body, const Where& w, const std::string& name) {
            return parseSound(body, w, name);
        });
    } catch (...) {
        out.problem = std::current_exception();
    }
    return out;
}

// The entries of all files joining the library, file by file: a name is defined once across files and
// kinds, and the frames of all symbols and captions and the lengths of all sounds are bounded together.
class EntryJoiner {
public:
    EntryJoiner(const fs::path& dir, const AssetLimits& limits, Symbols& symbols, Sounds& sounds)
        : dir_(dir), limits_(limits), symbols_(symbols), sounds_(sounds)
    {
    }

    // Adds the entries of one file; throws its problem, or the one its entries bring, first come first.
    void join(FileEntries&& file)
    {
        const std::string& shown = files_.emplace_back(std::move(file.file));
        for (auto& [kind, def] : file.entries) {
            if (auto* symbol = std::get_if<SymbolDef>(&def)) {
                const Where w(shown, kind, symbol->name);
                firstDefinition(w);
                definedIn_.emplace(addSymbol(std::move(*symbol), w), shown);
            } else {
                auto& sound = std::get<SoundDef>(def);
                const Where w(shown, kind, sound.name);
                firstDefinition(w);
                definedIn_.emplace(addSound(std::move(sound), w), shown);
            }
        }
        if (!file.problem) return;
        if (file.problemKind) firstDefinition(Where(shown, file.problemKind, file.problemName));
        std::rethrow_exception(file.problem);
    }

private:
    void firstDefinition(const Where& w) const
    {
        if (auto prev = definedIn_.find(w.entry()); prev != definedIn_.end()) {
            fail(w, "defined twice (first in " + std::string(prev->second) + ")");
        }
    }

    // Frames cost memory (a caption's label, a stop script per frame), so the library's total is bounded.
    // Returns the name as the library holds it.
    const std::string& addSymbol(SymbolDef&& def, const Where& w)
    {
        totalFrames_ += static_cast<std::uint64_t>(def.frames);
        if (totalFrames_ > limits_.totalFrames) {
            fail(w.at("frames"), "brings the frames of all symbols and captions to more than " +
                                     std::to_string(limits_.totalFrames));
        }
        std::string name = def.name;
        return symbols_.emplace(std::move(name), std::move(def)).first->first;
    }

    // The window renders every sound into memory, so lengths are bounded one by one and together. An audio
    // file it names lies inside the assets folder. Returns the name as the library holds it.
    const std::string& addSound(SoundDef&& def, const Where& w)
    {
        if (def.lengthMs > limits_.soundMs) {
            fail(w.at("ms"), "a sound of " + std::to_string(std::llround(def.lengthMs)) + " ms is longer than a sound may be (" +
                                 std::to_string(std::llround(limits_.soundMs)) + ")");
        }
        totalSoundMs_ += def.lengthMs;
        if (totalSoundMs_ > limits_.totalSoundMs) {
            fail(w.at("ms"), "brings the lengths of all sounds to more than " +
                                 std::to_string(std::llround(limits_.totalSoundMs)) + " ms");
        }
        if (!def.file.empty()) {
            std::error_code ec;
            if (!fs::is_regular_file(dir_ / def.file, ec)) {
                fail(w.at("file"), "no such audio file \"" + def.file + "\" in the assets folder");
            }
            if (std::string problem = files::outsideFolder(dir_, dir_ / def.file); !problem.empty()) {
                fail(w.at("file"), "audio file \"" + def.file + "\" " + problem);
            }
        }
        std::string name = def.name;
        return sounds_.emplace(std::move(name), std::move(def)).first->first;
    }

    const fs::path& dir_;
    const AssetLimits& limits_;
    Symbols& symbols_;
    Sounds& sounds_;
    std::deque<std::string> files_;                                        // the files joined, as messages name them
    std::unordered_map<std::string_view, std::string_view> definedIn_;     // any name -> its file, across kinds
    std::uint64_t totalFrames_ = 0;
    double totalSoundMs_ = 0;
};

// Children may name symbols of any file, so they are resolved once everything is read.
void checkChildrenKnown(const Symbols& symbols)
{
    for (const auto& [name, def] : symbols) {
        for (std::size_t i = 0; i < def.placements.size(); ++i) {
            const Placement& p = def.placements[i];
            if (p.isText || symbols.count(p.symbol)) continue;
            const Where w(def.file, "symbol", name);
            const Where children = w.at("children");
            const Where child = children.index(i);
            fail(child.at("symbol"), "unknown symbol \"" + p.symbol + "\"");
        }
    }
}

} // namespace

AssetLibrary AssetLibrary::loadDirectory(const std::filesystem::path& dir, const AssetLimits& limits)
{
    AssetLibrary lib;
    lib.dir_ = dir;
    const std::vector<AssetFile> files = listAssetFiles(dir);
    EntryJoiner entries(dir, limits, lib.symbols_, lib.sounds_);
    // The library's own file first: captions elsewhere need its languages.
    std::size_t first = 0;
    if (!files.empty() && files.front().shown == kLibraryFile) {
        entries.join(readFile(files.front(), limits, {}, &lib.languages_));
        first = 1;
    }
    std::vector<FileEntries> read(files.size() - first);
    inParallel(read.size(), [&](std::size_t i) { read[i] = readFile(files[first + i], limits, lib.languages_, nullptr); });
    for (FileEntries& file : read) entries.join(std::move(file));
    checkChildrenKnown(lib.symbols_);
    checkPlacementTrees(lib.symbols_, limits);
    loadPictures(lib.symbols_, dir, limits);
    return lib;
}

double easeProgress(Tween::Ease ease, double t)
{
    switch (ease) {
    case Tween::Ease::In: return t * t;
    case Tween::Ease::Out: return 1 - (1 - t) * (1 - t);
    case Tween::Ease::InOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Tween::Ease::Linear: break;
    }
    return t;
}

std::filesystem::path AssetLibrary::locate()
{
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("GNORP_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (exe.parent_path() / ".." / "share" / "gnorp" / "assets").lexically_normal();
        if (fs::is_directory(installed, ec)) return installed;
    }
#ifdef GNORP_SOURCE_ASSETS
    return fs::path(GNORP_SOURCE_ASSETS);
#else
    return fs::path("assets");
#endif
}

const SymbolDef* AssetLibrary::symbol(std::string_view name) const
{
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

const SoundDef* AssetLibrary::sound(std::string_view name) const
{
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetLibrary::unnamedPictures() const
{
    namespace fs = std::filesystem;
    if (dir_.empty()) return {};
    // A look may spell its file otherwise than the walk does ("pictures/./a.svg").
    const auto spelled = [](const fs::path& file) { return file.lexically_normal().generic_string(); };
    std::set<std::string, std::less<>> named;
    for (const auto& [name, def] : symbols_) {
        if (def.look.picture) named.insert(spelled(def.look.picture->file));
        if (def.look.framePictures) {
            for (const auto& run : *def.look.framePictures) named.insert(spelled(run.picture->file));
        }
    }
    std::vector<std::string> unnamed;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir_ / "pictures", fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string ext = lowerExtension(it->path().native());
        std::error_code notFile;   // a link to nothing: passed over, the walk goes on
        if ((ext != ".svg" && ext != ".png") || !it->is_regular_file(notFile)) continue;
        std::string file = spelled(it->path().lexically_relative(dir_));
        if (!named.contains(file)) unnamed.push_back(std::move(file));
    }
    std::sort(unnamed.begin(), unnamed.end());
    return unnamed;
}

void AssetLibrary::addSymbol(SymbolDef def)
{
    std::string name = def.name;
    symbols_.insert_or_assign(std::move(name), std::move(def));
}

void AssetLibrary::addSound(SoundDef def)
{
    std::string name = def.name;
    sounds_.insert_or_assign(std::move(name), std::move(def));
}

} // namespace platform
