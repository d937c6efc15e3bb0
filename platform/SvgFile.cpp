#include "platform/SvgFile.h"

#include "platform/SafeFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

namespace platform {
namespace {

constexpr double kMaxSvgSide = 100000;   // user units; beyond this the size is a typo

bool startsWith(const std::string& s, std::size_t at, std::string_view prefix)
{
    return s.compare(at, prefix.size(), prefix) == 0;
}

// Skips what may come before the root element: a byte-order mark, white space, the XML declaration,
// processing instructions, comments and a DOCTYPE (with an internal subset). Returns npos on a malformed
// prologue.
std::size_t rootStart(const std::string& s)
{
    std::size_t i = startsWith(s, 0, "\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (startsWith(s, i, "<?")) {
            const std::size_t end = s.find("?>", i);
            if (end == std::string::npos) return std::string::npos;
            i = end + 2;
        } else if (startsWith(s, i, "<!--")) {
            const std::size_t end = s.find("-->", i + 4);
            if (end == std::string::npos) return std::string::npos;
            i = end + 3;
        } else if (startsWith(s, i, "<!DOCTYPE")) {
            const std::size_t bracket = s.find('[', i), close = s.find('>', i);
            if (close == std::string::npos) return std::string::npos;
            if (bracket != std::string::npos && bracket < close) {
                const std::size_t end = s.find("]>", bracket);
                if (end == std::string::npos) return std::string::npos;
                i = end + 2;
            } else {
                i = close + 1;
            }
        } else {
            return i;
        }
    }
}

// Where the start tag opened at `open` ends (its ">"), stepping over quoted attribute values, which may hold
// a ">"; npos when it is not closed.
std::size_t tagEnd(const std::string& s, std::size_t open)
{
    for (std::size_t i = open; i < s.size(); ++i) {
        if (s[i] == '"' || s[i] == '\'') {
            i = s.find(s[i], i + 1);
            if (i == std::string::npos) return i;
        } else if (s[i] == '>') {
            return i;
        }
    }
    return std::string::npos;
}

// Where attribute `name` is in the start tag s[begin, end): from its name to just past its closing quote.
struct AttributeSpan {
    std::size_t start = 0, end = 0;
    std::string value;
};

std::optional<AttributeSpan> findAttribute(const std::string& s, std::size_t begin, std::size_t end, std::string_view name)
{
    std::size_t i = begin;
    while (i < end) {
        while (i < end && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        const std::size_t nameStart = i;
        while (i < end && s[i] != '=' && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '>' && s[i] != '/') ++i;
        const std::string_view found(s.data() + nameStart, i - nameStart);
        while (i < end && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i >= end || s[i] != '=') {
            if (i == nameStart) ++i;   // a stray character: step over it
            continue;
        }
        ++i;
        while (i < end && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i >= end || (s[i] != '"' && s[i] != '\'')) return std::nullopt;
        const char quote = s[i++];
        const std::size_t close = s.find(quote, i);
        if (close == std::string::npos || close >= end) return std::nullopt;
        if (found == name) return AttributeSpan{nameStart, close + 1, s.substr(i, close - i)};
        i = close + 1;
    }
    return std::nullopt;
}

// The value of attribute `name` in the start tag s[begin, end), or false when it is absent.
bool attribute(const std::string& s, std::size_t begin, std::size_t end, std::string_view name, std::string& value)
{
    auto found = findAttribute(s, begin, end, name);
    if (found) value = std::move(found->value);
    return found.has_value();
}

// A length in user units: a number alone or with "px". Percentages and physical units do not count.
bool plainLength(const std::string& text, double& out)
{
    const char* start = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    if (end == start) return false;
    std::string rest(end);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
    if (!rest.empty() && rest != "px") return false;
    out = v;
    return true;
}

// Four plain numbers ("0 0 400 300", "0,0,400,300") read without a stream, as the stream reads them; false
// for anything else (a "+", an exponent out of range, a fifth number ...), which the stream then decides.
bool plainViewBox(const std::string& text, SvgView& view)
{
    double v[4];
    std::size_t count = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    for (;;) {
        while (p < end && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
        if (p == end) break;
        if (count == 4 || *p == '+') return false;
        const char* const start = p;
        while (p < end && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == '-' || *p == '+' || *p == 'e' || *p == 'E')) ++p;
        if (p < end && !std::isspace(static_cast<unsigned char>(*p)) && *p != ',') return false;
        const auto [stop, ec] = std::from_chars(start, p, v[count]);
        if (ec != std::errc() || stop != p) return false;
        ++count;
    }
    if (count != 4) return false;
    view = {v[0], v[1], v[2], v[3]};
    return true;
}

bool viewBoxOf(const std::string& text, SvgView& view)
{
    if (plainViewBox(text, view)) return true;
    std::string spaced = text;
    for (char& c : spaced) {
        if (c == ',') c = ' ';
    }
    std::istringstream in(spaced);
    if (!(in >> view.x >> view.y >> view.width >> view.height)) return false;
    std::string extra;
    return !(in >> extra);
}

bool viewBoxSize(const std::string& text, double& width, double& height)
{
    SvgView view;
    if (!viewBoxOf(text, view)) return false;
    width = view.width;
    height = view.height;
    return true;
}

std::string number(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

bool usable(double v) { return std::isfinite(v) && v > 0 && v <= kMaxSvgSide; }

} // namespace

bool svgSize(const std::string& text, double& width, double& height, std::string& problem)
{
    const std::size_t root = rootStart(text);
    const bool svgRoot = root != std::string::npos && startsWith(text, root, "<svg") && root + 4 < text.size() &&
                         (std::isspace(static_cast<unsigned char>(text[root + 4])) || text[root + 4] == '>' ||
                          text[root + 4] == '/');
    if (!svgRoot) {
        problem = "not an SVG (the file does not start with an <svg> element)";
        return false;
    }
    const std::size_t end = tagEnd(text, root);
    if (end == std::string::npos) {
        problem = "not an SVG (the <svg> tag is not closed)";
        return false;
    }
    std::string w, h, box;
    double fw = 0, fh = 0;
    if (attribute(text, root + 4, end, "width", w) && attribute(text, root + 4, end, "height", h) &&
        plainLength(w, fw) && plainLength(h, fh)) {
        if (!usable(fw) || !usable(fh)) {
            problem = "width and height must be above 0 and at most 100000";
            return false;
        }
        width = fw;
        height = fh;
        return true;
    }
    if (attribute(text, root + 4, end, "viewBox", box)) {
        if (!viewBoxSize(box, fw, fh) || !usable(fw) || !usable(fh)) {
            problem = "bad viewBox \"" + box + "\" (expected \"x y width height\", width and height above 0)";
            return false;
        }
        width = fw;
        height = fh;
        return true;
    }
    problem = "the <svg> element has no viewBox, nor a width and height in pixels";
    return false;
}

std::string svgStrip(const std::string& text, double top, double height)
{
    double w = 0, h = 0;
    std::string problem;
    if (!svgSize(text, w, h, problem)) return {};
    return svgWindow(text, 0, top, w, height);
}

std::string svgWindow(const std::string& text, double left, double top, double width, double height)
{
    double w = 0, h = 0;
    std::string problem;
    if (!svgSize(text, w, h, problem) || !(width > 0) || !(height > 0) || !std::isfinite(left) || !std::isfinite(top)) {
        return {};
    }
    const std::size_t root = rootStart(text), end = tagEnd(text, root);
    const std::size_t attrs = root + 4;
    // A size in other units than pixels is converted by the rasteriser, not by the loader: no strip then.
    std::string given;
    double ignored = 0;
    for (const char* name : {"width", "height"}) {
        if (attribute(text, attrs, end, name, given) && !plainLength(given, ignored)) return {};
    }
    SvgView view{0, 0, w, h};
    if (attribute(text, attrs, end, "viewBox", given)) {
        if (!viewBoxOf(given, view) || !usable(view.width) || !usable(view.height)) return {};
        // A viewBox of other proportions than the size is fitted inside it, with margins: strips of it would
        // not line up with the whole.
        if (std::abs(view.width / view.height - w / h) > 1e-9 * (w / h)) return {};
    }
    const double unitsPerSize = view.height / h;
    std::vector<AttributeSpan> replaced;
    for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"}) {
        if (auto span = findAttribute(text, attrs, end, name)) replaced.push_back(std::move(*span));
    }
    std::sort(replaced.begin(), replaced.end(), [](const AttributeSpan& a, const AttributeSpan& b) { return a.start < b.start; });
    std::string out = text.substr(0, attrs);
    out += " width=\"" + number(width) + "\" height=\"" + number(height) + "\" viewBox=\"" +
           number(view.x + left * unitsPerSize) + ' ' + number(view.y + top * unitsPerSize) + ' ' +
           number(width * unitsPerSize) + ' ' + number(height * unitsPerSize) + '"';
    std::size_t at = attrs;
    for (const auto& span : replaced) {
        out.append(text, at, span.start - at);
        at = span.end;
    }
    out.append(text, at, std::string::npos);
    return out;
}

namespace {

// The numbers in an attribute's value as the rasteriser reads them (a sign, digits, a fraction, an exponent;
// anything else parts them), each with the length unit written after it when `units` (not in path data,
// where letters are commands).
template <class Each>
void eachNumber(std::string_view v, bool units, Each&& each)
{
    std::size_t i = 0;
    while (i < v.size()) {
        const bool startsNumber = std::isdigit(static_cast<unsigned char>(v[i])) ||
                                  ((v[i] == '-' || v[i] == '+' || v[i] == '.') && i + 1 < v.size() &&
                                   (std::isdigit(static_cast<unsigned char>(v[i + 1])) || v[i + 1] == '.'));
        if (!startsNumber) {
            ++i;
            continue;
        }
        if (v[i] == '+') ++i;
        double value = 0;
        const auto [end, ec] = std::from_chars(v.data() + i, v.data() + v.size(), value);
        if (end == v.data() + i) {   // a lone sign or point
            ++i;
            continue;
        }
        // Out of range: as far as a double goes.
        if (ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
        i = static_cast<std::size_t>(end - v.data());
        std::size_t unitEnd = i;
        if (units) {
            while (unitEnd < v.size() && (std::isalpha(static_cast<unsigned char>(v[unitEnd])) || v[unitEnd] == '%')) ++unitEnd;
        }
        each(value, v.substr(i, unitEnd - i));
        i = unitEnd;
    }
}

constexpr std::string_view kLengthNames[] = {"x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "r", "rx", "ry", "fx", "fy",
                                             "width", "height", "stroke-width"};

// Reads the document's attributes as svgWithinLimits says and keeps the tallies.
class LimitScan {
public:
    LimitScan(const SvgView& view, double pixelsPerUnit, const SvgLimits& limits)
        : limits_(limits), pixelsPerUnit_(pixelsPerUnit)
    {
        const double side = std::max(view.width, view.height);
        low_ = std::min(view.x, view.y) - limits.reach * side;
        high_ = std::max(view.x, view.y) + (1 + limits.reach) * side;
        diagonal_ = std::hypot(view.width, view.height);
        side_ = side;
    }

    void attribute(std::string_view name, std::string_view value)
    {
        if (name == "style") {
            // "name: value; name: value", as the rasteriser reads it into attributes of the element.
            while (!value.empty()) {
                const std::size_t semicolon = std::min(value.find(';'), value.size());
                const std::string_view declaration = value.substr(0, semicolon);
                value.remove_prefix(std::min(value.size(), semicolon + 1));
                const std::size_t colon = declaration.find(':');
                if (colon == std::string_view::npos) continue;
                attribute(trim(declaration.substr(0, colon)), trim(declaration.substr(colon + 1)));
            }
        } else if (name == "d" || name == "points") {
            eachNumber(value, false, [&](double v, std::string_view) {
                ++pathNumbers_;
                reach(v);
            });
        } else if (name == "transform") {
            transform(value);
        } else if (name == "stroke-dasharray") {
            double period = 0;
            eachNumber(value, true, [&](double v, std::string_view unit) { period += std::abs(v) * unitFactor(unit); });
            if (period > 0) shortestDash_ = std::min(shortestDash_, period);
        } else if (std::find(std::begin(kLengthNames), std::end(kLengthNames), name) != std::end(kLengthNames)) {
            eachNumber(value, true, [&](double v, std::string_view unit) { reach(v * unitFactor(unit)); });
        }
    }

    void elements(std::size_t count) { elements_ = count; }

    bool finish(std::string& problem) const
    {
        if (!problem_.empty()) {
            problem = problem_;
            return false;
        }
        if (elements_ > limits_.elements) {
            problem = "more than " + std::to_string(limits_.elements) + " elements";
            return false;
        }
        if (pathNumbers_ > limits_.pathNumbers) {
            problem = "more than " + std::to_string(limits_.pathNumbers) + " numbers in its paths";
            return false;
        }
        if (magnification_ > limits_.magnification) {
            problem = "its transforms magnify by more than " + number(limits_.magnification);
            return false;
        }
        if (std::isfinite(shortestDash_)) {
            if (shortestDash_ * pixelsPerUnit_ < 1) {
                problem = "a dash pattern of " + number(shortestDash_) + " units is finer than a pixel of the picture";
                return false;
            }
            const double segments = static_cast<double>(pathNumbers_) / 2 + 4.0 * static_cast<double>(elements_);
            if (segments * diagonal_ / shortestDash_ > limits_.dashes) {
                problem = "its dash pattern of " + number(shortestDash_) + " units would cut its outlines into more than " +
                          number(limits_.dashes) + " dashes";
                return false;
            }
        }
        return true;
    }

private:
    static std::string_view trim(std::string_view v)
    {
        while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
        while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
        return v;
    }
    // User units per unit written: a percentage of the viewBox, a physical unit at most an inch's 96.
    double unitFactor(std::string_view unit) const
    {
        if (unit.empty() || unit == "px") return 1;
        if (unit == "%") return side_ / 100;
        return 96;
    }
    void reach(double v)
    {
        if (problem_.empty() && !(v >= low_ && v <= high_)) {
            problem_ = "a coordinate or length of " + number(v) + " lies far outside its viewBox (allowed: " + number(low_) +
                       " to " + number(high_) + ")";
        }
    }
    // scale(), matrix(), skewX() and skewY() magnify; translate() and rotate()'s centre place.
    void transform(std::string_view value)
    {
        while (!value.empty()) {
            const std::size_t open = value.find('('), close = value.find(')');
            if (open == std::string_view::npos || close == std::string_view::npos || close < open) return;
            const std::string_view kind = trim(value.substr(0, open));
            std::vector<double> args;
            eachNumber(value.substr(open + 1, close - open - 1), false, [&](double v, std::string_view) { args.push_back(v); });
            value.remove_prefix(close + 1);
            while (!value.empty() && (value.front() == ',' || std::isspace(static_cast<unsigned char>(value.front())))) {
                value.remove_prefix(1);
            }
            auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : 0.0; };
            double factor = 1;
            if (kind.ends_with("scale")) {
                factor = std::max(std::abs(arg(0)), std::abs(args.size() > 1 ? arg(1) : arg(0)));
            } else if (kind.ends_with("matrix")) {
                factor = std::max(std::abs(arg(0)) + std::abs(arg(2)), std::abs(arg(1)) + std::abs(arg(3)));
                reach(arg(4));
                reach(arg(5));
            } else if (kind.ends_with("skewX") || kind.ends_with("skewY")) {
                factor = 1 + std::abs(std::tan(arg(0) * M_PI / 180));
            } else if (kind.ends_with("translate")) {
                for (double v : args) reach(v);
            } else if (kind.ends_with("rotate")) {
                for (std::size_t i = 1; i < args.size(); ++i) reach(args[i]);
            }
            if (!std::isfinite(factor)) factor = std::numeric_limits<double>::infinity();
            magnification_ *= std::max(1.0, factor);
        }
    }

    const SvgLimits& limits_;
    double pixelsPerUnit_;
    double low_ = 0, high_ = 0, diagonal_ = 0, side_ = 0;
    std::size_t elements_ = 0, pathNumbers_ = 0;
    double magnification_ = 1;
    double shortestDash_ = std::numeric_limits<double>::infinity();
    std::string problem_;
};

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
}

} // namespace

std::size_t svgElementCount(const std::string& text)
{
    // Every "<" that starts an element as the rasteriser reads one (white space may follow it).
    std::size_t count = 0;
    for (std::size_t i = 0; (i = text.find('<', i)) != std::string::npos;) {
        ++i;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++count;
    }
    return count;
}

namespace {

// What the check of a document found besides its verdict.
struct SvgFacts {
    double width = 0, height = 0;   // as svgSize gives them
    std::size_t elements = 0;       // as svgElementCount counts them
};

bool checkSvg(const std::string& text, std::string& problem, const SvgLimits& limits, SvgFacts& facts)
{
    double& w = facts.width;
    double& h = facts.height;
    if (!svgSize(text, w, h, problem)) return false;
    const std::size_t root = rootStart(text), rootEnd = tagEnd(text, root);
    SvgView view{0, 0, w, h};
    std::string box;
    if (attribute(text, root + 4, rootEnd, "viewBox", box) && !viewBoxOf(box, view)) view = {0, 0, w, h};
    LimitScan scan(view, std::min(w / view.width, h / view.height), limits);
    facts.elements = svgElementCount(text);
    scan.elements(facts.elements);
    // Every NAME="VALUE" anywhere after the root's own attributes (its size is no coordinate), each value
    // read from its opening quote to the next like it; scanning goes on inside the value, so an attribute
    // the rasteriser finds where this reading saw a value is read too. Each stretch between two quotes of a
    // kind is read at most once as a value: the work stays in step with the text.
    for (std::size_t i = rootEnd; (i = text.find('=', i)) != std::string::npos;) {
        std::size_t nameEnd = i;
        while (nameEnd > 0 && std::isspace(static_cast<unsigned char>(text[nameEnd - 1]))) --nameEnd;
        std::size_t nameStart = nameEnd;
        while (nameStart > 0 && isNameChar(text[nameStart - 1])) --nameStart;
        ++i;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'') || nameStart == nameEnd) continue;
        const std::size_t close = std::min(text.find(text[i], i + 1), text.size());
        std::string_view name(text.data() + nameStart, nameEnd - nameStart);
        if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
        scan.attribute(name, std::string_view(text.data() + i + 1, close - i - 1));
    }
    return scan.finish(problem);
}

// The text of the SVG at `file` below `folder` (at `path`), if it lies inside the folder, is a regular file of at
// most kMaxSvgBytes, and has a size and stays within the limits.
bool readChecked(const files::RealFolder& folder, const std::string& file, const std::string& path, std::string& text,
                 std::string& problem, SvgFacts& facts)
{
    if (auto read = folder.readBeneath(file, kMaxSvgBytes)) {
        text = std::move(*read);
        return checkSvg(text, problem, SvgLimits{}, facts);
    }
    // Not to be had that way: asked again step by step, which says why, or finds a link that leaves the folder
    // only to come back into it.
    namespace fs = std::filesystem;
    // A link may point anywhere: what counts is where the file really is, and nothing outside is read.
    problem = folder.outside(path);
    std::error_code ec;
    if (!problem.empty()) {
        if (!fs::exists(fs::symlink_status(path, ec))) problem = "no such file";
        return false;
    }
    try {
        // Opened without waiting (a FIFO in its place is refused, not waited on), and read only when it is a
        // regular file of at most kMaxSvgBytes.
        text = files::readRegular(path, kMaxSvgBytes);
    } catch (const files::FileError& e) {
        problem = e.code() == ENOENT ? "no such file" : e.reason();
        return false;
    }
    return checkSvg(text, problem, SvgLimits{}, facts);
}

} // namespace

bool svgWithinLimits(const std::string& text, std::string& problem, const SvgLimits& limits)
{
    SvgFacts facts;
    return checkSvg(text, problem, limits, facts);
}

bool readSvg(const Picture& picture, std::string& text, std::string& problem)
{
    SvgFacts facts;
    return readChecked(files::RealFolder(picture.folder), picture.file, picture.path, text, problem, facts);
}

bool inspectSvg(const std::filesystem::path& dir, Picture& picture, std::string& problem)
{
    return inspectSvg(files::RealFolder(dir), picture, problem);
}

bool inspectSvg(const files::RealFolder& folder, Picture& picture, std::string& problem)
{
    picture.folder = folder.given().string();
    picture.path = (folder.given() / picture.file).string();
    std::string text;
    SvgFacts facts;
    if (!readChecked(folder, picture.file, picture.path, text, problem, facts)) return false;
    picture.svgWidth = facts.width;
    picture.svgHeight = facts.height;
    picture.svgElements = facts.elements;
    return true;
}

} // namespace platform
