#include "platform/SvgFile.h"

#include "platform/SafeFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

bool viewBoxOf(const std::string& text, SvgView& view)
{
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
    const std::size_t tagEnd = text.find('>', root);
    if (tagEnd == std::string::npos) {
        problem = "not an SVG (the <svg> tag is not closed)";
        return false;
    }
    std::string w, h, box;
    double fw = 0, fh = 0;
    if (attribute(text, root + 4, tagEnd, "width", w) && attribute(text, root + 4, tagEnd, "height", h) &&
        plainLength(w, fw) && plainLength(h, fh)) {
        if (!usable(fw) || !usable(fh)) {
            problem = "width and height must be above 0 and at most 100000";
            return false;
        }
        width = fw;
        height = fh;
        return true;
    }
    if (attribute(text, root + 4, tagEnd, "viewBox", box)) {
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
    if (!svgSize(text, w, h, problem) || !(height > 0) || !std::isfinite(top)) return {};
    const std::size_t root = rootStart(text), tagEnd = text.find('>', root);
    const std::size_t attrs = root + 4;
    // A size in other units than pixels is converted by the rasteriser, not by the loader: no strip then.
    std::string given;
    double ignored = 0;
    for (const char* name : {"width", "height"}) {
        if (attribute(text, attrs, tagEnd, name, given) && !plainLength(given, ignored)) return {};
    }
    SvgView view{0, 0, w, h};
    if (attribute(text, attrs, tagEnd, "viewBox", given)) {
        if (!viewBoxOf(given, view) || !usable(view.width) || !usable(view.height)) return {};
        // A viewBox of other proportions than the size is fitted inside it, with margins: strips of it would
        // not line up with the whole.
        if (std::abs(view.width / view.height - w / h) > 1e-9 * (w / h)) return {};
    }
    const double unitsPerSize = view.height / h;
    std::vector<AttributeSpan> replaced;
    for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"}) {
        if (auto span = findAttribute(text, attrs, tagEnd, name)) replaced.push_back(std::move(*span));
    }
    std::sort(replaced.begin(), replaced.end(), [](const AttributeSpan& a, const AttributeSpan& b) { return a.start < b.start; });
    std::string out = text.substr(0, attrs);
    out += " width=\"" + number(w) + "\" height=\"" + number(height) + "\" viewBox=\"" + number(view.x) + ' ' +
           number(view.y + top * unitsPerSize) + ' ' + number(view.width) + ' ' + number(height * unitsPerSize) + '"';
    std::size_t at = attrs;
    for (const auto& span : replaced) {
        out.append(text, at, span.start - at);
        at = span.end;
    }
    out.append(text, at, std::string::npos);
    return out;
}

bool inspectSvg(const std::filesystem::path& dir, Picture& picture, std::string& problem)
{
    namespace fs = std::filesystem;
    const fs::path path = dir / picture.file;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        problem = "no such file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        problem = "not a regular file";
        return false;
    }
    // A link may point anywhere: what counts is where the file really is.
    problem = files::outsideFolder(dir, path);
    if (!problem.empty()) return false;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        problem = "cannot be read: " + ec.message();
        return false;
    }
    if (size > kMaxSvgBytes) {
        problem = std::to_string(size) + " bytes is too large (at most " + std::to_string(kMaxSvgBytes) + ")";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        problem = "cannot be read";
        return false;
    }
    if (!svgSize(text.str(), picture.svgWidth, picture.svgHeight, problem)) return false;
    picture.path = path.string();
    return true;
}

} // namespace platform
