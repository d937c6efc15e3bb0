#include "app/runner/Runner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace gnorp {
namespace {

// Bounds of `repeat`: a script stays a list of steps that fits in memory.
constexpr std::uint64_t kMaxRepeat = 1000000;
constexpr std::size_t kMaxSteps = 10000000;

std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool parseNumber(const std::string& text, double& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

class LineParser {
public:
    LineParser(const std::string& script, int line, std::vector<std::string> words)
        : script_(script), line_(line), words_(std::move(words))
    {
    }

    [[noreturn]] void fail(const std::string& message) const
    {
        throw ScriptError(script_ + ":" + std::to_string(line_) + ": " + message);
    }

    Step parse()
    {
        const std::string& verb = words_[0];
        Step s;
        s.line = line_;
        if (verb == "wait") {
            s.kind = Step::Kind::Wait;
            expectArgs(1, "wait N");
            std::uint64_t n = 0;
            const std::string& t = words_[1];
            auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
            if (ec != std::errc() || end != t.data() + t.size()) fail("wait: expected a tick count, got '" + t + "'");
            s.count = n;
        } else if (verb == "tap" || verb == "down") {
            s.kind = verb == "tap" ? Step::Kind::Tap : Step::Kind::Down;
            s.target = target(1, verb + " T");
        } else if (verb == "up") {
            s.kind = Step::Kind::Up;
            expectArgs(0, "up");
        } else if (verb == "move") {
            if (words_.size() > 1 && words_[1] == "to") {
                s.kind = Step::Kind::MoveTo;
                s.target = target(2, "move to T");
            } else {
                s.kind = Step::Kind::Move;
                expectArgs(2, "move DX DY");
                if (!parseNumber(words_[1], s.dx) || !parseNumber(words_[2], s.dy)) {
                    fail("move: expected two numbers DX DY (or 'move to T'), got '" + words_[1] + " " + words_[2] + "'");
                }
            }
        } else if (verb == "deactivate") {
            s.kind = Step::Kind::Deactivate;
            expectArgs(0, "deactivate");
        } else if (verb == "activate") {
            s.kind = Step::Kind::Activate;
            expectArgs(0, "activate");
        } else if (verb == "state") {
            s.kind = Step::Kind::State;
            expectArgs(0, "state");
        } else if (verb == "screenshot") {
            s.kind = Step::Kind::Screenshot;
            expectArgs(1, "screenshot FILE.png");
            if (!words_[1].ends_with(".png")) fail("screenshot: the file must end in .png, got '" + words_[1] + "'");
            s.file = words_[1];
        } else {
            fail("unknown command '" + verb +
                 "' (expected wait, tap, down, up, move, deactivate, activate, state or screenshot)");
        }
        return s;
    }

private:
    void expectArgs(std::size_t n, const char* form) const
    {
        if (words_.size() - 1 != n) fail(std::string("expected '") + form + "'");
    }

    // The words from `first` on form the target: two numbers or one dotted path.
    Target target(std::size_t first, const std::string& form) const
    {
        Target t;
        std::size_t n = words_.size() - first;
        if (n == 2) {
            t.isPoint = true;
            if (!parseNumber(words_[first], t.x) || !parseNumber(words_[first + 1], t.y)) {
                fail("expected a point 'X Y' or a name path, got '" + words_[first] + " " + words_[first + 1] + "'");
            }
            return t;
        }
        if (n != 1) fail("expected '" + form + "' where T is 'X Y' or a name path like her.vedro");
        const std::string& p = words_[first];
        std::size_t start = 0;
        while (true) {
            std::size_t dot = p.find('.', start);
            std::string part = p.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (part.empty()) fail("empty name in the path '" + p + "'");
            t.path.push_back(part);
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        double ignored;
        if (t.path.size() == 1 && parseNumber(p, ignored)) fail("a point needs two coordinates 'X Y', got '" + p + "'");
        return t;
    }

    const std::string& script_;
    int line_;
    std::vector<std::string> words_;
};

} // namespace

std::string Target::text() const
{
    if (!isPoint) {
        std::string s;
        for (const auto& part : path) s += (s.empty() ? "" : ".") + part;
        return s;
    }
    std::ostringstream out;
    out << x << ' ' << y;
    return out.str();
}

Script parseScript(const std::string& text, const std::string& name)
{
    Script script;
    script.name = name;
    std::istringstream in(text);
    int lineNo = 0;
    // Open `repeat` blocks, innermost last: where its steps begin, its count and its line.
    struct Block {
        std::size_t first;
        std::uint64_t count;
        int line;
    };
    std::vector<Block> blocks;
    auto fail = [&](int line, const std::string& message) {
        throw ScriptError(name + ":" + std::to_string(line) + ": " + message);
    };
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNo == 1 && line.rfind("#!", 0) == 0) {
            script.header = splitWords(line.substr(2));
            continue;
        }
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto words = splitWords(line);
        if (words.empty()) continue;
        if (words[0] == "repeat") {
            std::uint64_t n = 0;
            const std::string t = words.size() == 2 ? words[1] : std::string();
            auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
            if (words.size() != 2 || t.empty() || ec != std::errc() || end != t.data() + t.size() || n > kMaxRepeat) {
                fail(lineNo, "expected 'repeat N' with N from 0 to " + std::to_string(kMaxRepeat));
            }
            blocks.push_back({script.steps.size(), n, lineNo});
            continue;
        }
        if (words[0] == "end") {
            if (words.size() != 1) fail(lineNo, "expected 'end'");
            if (blocks.empty()) fail(lineNo, "'end' without 'repeat'");
            const Block b = blocks.back();
            blocks.pop_back();
            // The block's steps stand once already; they are copied N - 1 more times, or dropped for N = 0.
            std::vector<Step> body(script.steps.begin() + static_cast<std::ptrdiff_t>(b.first), script.steps.end());
            script.steps.resize(b.first);
            if (body.size() * b.count + script.steps.size() > kMaxSteps) {
                fail(b.line, "the repeat makes more than " + std::to_string(kMaxSteps) + " steps");
            }
            for (std::uint64_t i = 0; i < b.count; ++i) script.steps.insert(script.steps.end(), body.begin(), body.end());
            continue;
        }
        script.steps.push_back(LineParser(name, lineNo, std::move(words)).parse());
    }
    if (!blocks.empty()) fail(blocks.back().line, "'repeat' without 'end'");
    return script;
}

Script loadScript(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(file.string() + ": cannot read the script");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ScriptError(file.string() + ": cannot read the script");
    Script script = parseScript(text.str(), file.string());
    script.folder = file.parent_path();
    return script;
}

} // namespace gnorp
