/*
 * Turns script text into a flat list of steps and then walks that list in running order.
 * loadScript reads the file and hands its text to parseScript, which tracks `repeat` blocks on a
 * stack and gives each other command line to a LineParser. Blocks stay folded in the list:
 * StepWalker keeps its own stack of loops and jumps back at each End step, relying on parseScript
 * having paired the blocks and dropped those that run nothing. Bad input leaves as a ScriptError,
 * with script text quoted through shown.
 */
#include "app/runner/Script.h"

#include "platform/SafeFile.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <sstream>

namespace gnorp {

// The limit counts characters of the input, not of the result: an escaped byte or code point
// counts as one, so the output can be longer than maxChars.
std::string shown(std::string_view text, std::size_t maxChars)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // One byte by its value, as \xNN.
    auto byte = [&](unsigned char c) {
        out += "\\x";
        // High four bits first, then the low four: 0x1B gives '1' and 'B', so \x1B.
        out += hex[c >> 4];
        out += hex[c & 15];
    };
    std::size_t chars = 0, i = 0;
    for (; i < text.size() && chars < maxChars; ++chars) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes in
        // the test below.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            byte(c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A UTF-8 sequence: invisible and space-like code points by their number, broken bytes by value.
        std::size_t n = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // The lead byte's payload bits; each continuation byte adds six more. E2 82 AC starts at
        // 2, becomes 130, then 8364, which is U+20AC. With n == 0 the value is meaningless, but ok
        // is already false.
        unsigned cp = n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        // The length test keeps text[i + k] inside the view, so a sequence cut off by the end of
        // the text is shown as bytes.
        bool ok = n != 0 && i + n <= text.size();
        for (std::size_t k = 1; ok && k < n; ++k) {
            const unsigned char d = static_cast<unsigned char>(text[i + k]);
            ok = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Only the shortest encoding of a Unicode scalar value is UTF-8: overlong forms, encoded surrogates
        // and values past U+10FFFF (and the lead bytes F5-FF) are shown byte by byte.
        ok = ok && !(n == 2 && cp < 0x80) && !(n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) &&
             !(n == 4 && (cp < 0x10000 || cp > 0x10FFFF));
        // Only the lead byte is consumed. Its continuation bytes come round again with n == 0 and
        // are escaped one at a time, until a valid character starts.
        if (!ok) {
            byte(c);
            ++i;
            continue;
        }
        const bool invisible = cp == 0xA0 || cp == 0xAD || cp == 0xFEFF || cp == 0x180E || (cp >= 0x2000 && cp <= 0x200F) ||
                               (cp >= 0x2028 && cp <= 0x202F) || (cp >= 0x205F && cp <= 0x206F) || cp == 0x3000 ||
                               (cp >= 0x80 && cp < 0xA0);
        if (invisible) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u%04X", cp);
            out += buf;
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    // Bytes are left over only when the character limit stopped the loop, so a text of exactly
    // maxChars characters gets no suffix.
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

namespace {

// Bounds of `repeat`: a script stays a list of steps that fits in memory.
constexpr std::uint64_t kMaxRepeat = 1000000;
// Measured against the steps as run, with repeats multiplied out, each time a block closes.
constexpr std::size_t kMaxSteps = 10000000;

std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

enum class Number { Ok, NotANumber, OutOfRange };

// The whole word must be a number. The end is tested before the error code, so "1e999" is
// OutOfRange but "1e999x" is NotANumber. from_chars also accepts "inf" and "nan", which are sorted
// out afterwards so that Ok means a finite value.
Number parseNumber(const std::string& text, double& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (text.empty() || end != text.data() + text.size()) return Number::NotANumber;
    if (ec == std::errc::result_out_of_range) return Number::OutOfRange;
    if (ec != std::errc()) return Number::NotANumber;
    if (std::isnan(out)) return Number::NotANumber;
    if (std::isinf(out)) return Number::OutOfRange;
    return Number::Ok;
}

// Parses one command line that is neither blank, `repeat` nor `end`. It needs at least one word,
// since parse reads words_[0] unchecked, and it keeps only a reference to the script name, so it
// must not outlive that string.
class LineParser {
public:
    LineParser(const std::string& script, int line, std::vector<std::string> words)
        : script_(script), line_(line), words_(std::move(words))
    {
    }

    [[noreturn]] void fail(const std::string& message) const
    {
        throw ScriptError(shown(script_, 200) + ":" + std::to_string(line_) + ": " + message);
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
            // from_chars consumes all the digits even on overflow, so reaching the word's end
            // means a pure number that is too large, such as 18446744073709551616. With trailing
            // letters it falls through to the message below, as does "-5", because an unsigned
            // parse takes no minus sign.
            if (ec == std::errc::result_out_of_range && end == t.data() + t.size()) {
                fail("wait: the tick count " + shown(t) + " is out of range (at most " +
                     std::to_string(std::numeric_limits<std::uint64_t>::max()) + ")");
            }
            if (ec != std::errc() || end != t.data() + t.size()) fail("wait: expected a tick count, got '" + shown(t) + "'");
            s.count = n;
        } else if (verb == "tap" || verb == "down") {
            s.kind = verb == "tap" ? Step::Kind::Tap : Step::Kind::Down;
            s.target = target(1, verb + " T");
        } else if (verb == "up") {
            s.kind = Step::Kind::Up;
            expectArgs(0, "up");
        } else if (verb == "move") {
            // The size test comes first because a bare `move` has no words_[1]; it then fails in
            // expectArgs.
            if (words_.size() > 1 && words_[1] == "to") {
                s.kind = Step::Kind::MoveTo;
                s.target = target(2, "move to T");
            } else {
                s.kind = Step::Kind::Move;
                expectArgs(2, "move DX DY");
                // These two calls come first so that a number too large gets its own message; the
                // test after them catches words that are not numbers.
                outOfRange(words_[1], s.dx, "move");
                outOfRange(words_[2], s.dy, "move");
                if (parseNumber(words_[1], s.dx) != Number::Ok || parseNumber(words_[2], s.dy) != Number::Ok) {
                    fail("move: expected two numbers DX DY (or 'move to T'), got '" + shown(words_[1] + " " + words_[2]) + "'");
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
            if (!words_[1].ends_with(".png")) fail("screenshot: the file must end in .png, got '" + shown(words_[1]) + "'");
            s.file = words_[1];
        } else {
            fail("unknown command '" + shown(verb) +
                 "' (expected wait, tap, down, up, move, deactivate, activate, state or screenshot)");
        }
        return s;
    }

private:
    // A word that reads as a number too large (or too small) for a double is named as such.
    void outOfRange(const std::string& word, double& into, const char* what) const
    {
        // NotANumber passes silently here: callers must still check that the word parsed.
        if (parseNumber(word, into) == Number::OutOfRange) fail(std::string(what) + ": the number " + shown(word) + " is out of range");
    }

    void expectArgs(std::size_t n, const char* form) const
    {
        if (words_.size() - 1 != n) fail(std::string("expected '") + form + "'");
    }

    // The words from `first` on form the target: two numbers or one dotted path.
    Target target(std::size_t first, const std::string& form) const
    {
        Target t;
        std::size_t n = words_.size() - first;
        // Two words are always taken as a point, so `tap her vedro` fails as a bad point and is
        // not searched as a name.
        if (n == 2) {
            t.isPoint = true;
            outOfRange(words_[first], t.x, words_[0].c_str());
            outOfRange(words_[first + 1], t.y, words_[0].c_str());
            if (parseNumber(words_[first], t.x) != Number::Ok || parseNumber(words_[first + 1], t.y) != Number::Ok) {
                fail("expected a point 'X Y' or a name path, got '" + shown(words_[first] + " " + words_[first + 1]) + "'");
            }
            return t;
        }
        if (n != 1) fail("expected '" + form + "' where T is 'X Y' or a name path like her.vedro");
        const std::string& p = words_[first];
        std::size_t start = 0;
        // "her.vedro" yields "her" up to the dot at 3, then "vedro" from 4. A leading, trailing or
        // doubled dot yields an empty part and is refused.
        while (true) {
            std::size_t dot = p.find('.', start);
            std::string part = p.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (part.empty()) fail("empty name in the path '" + shown(p) + "'");
            t.path.push_back(part);
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        double ignored;
        // Without this, `tap 120` would be searched for as an object named "120" instead of
        // reporting the missing coordinate.
        if (t.path.size() == 1 && parseNumber(p, ignored) != Number::NotANumber) {
            fail("a point needs two coordinates 'X Y', got '" + shown(p) + "'");
        }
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
        // An empty s marks the first part; this works because LineParser::target lets no empty
        // part into a path.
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
    // Open `repeat` blocks, innermost last: where its Repeat step is, its count, its line, and how many
    // steps one pass of its body runs so far. The script's own level is the first entry.
    struct Block {
        std::size_t first;
        std::uint64_t count;
        int line;
        std::uint64_t runs;
    };
    // The script's own entry is never popped, so blocks.back() is always valid and a size of 1
    // means no block is open.
    std::vector<Block> blocks{{0, 1, 0, 0}};
    auto fail = [&](int line, const std::string& message) {
        throw ScriptError(shown(name, 200) + ":" + std::to_string(line) + ": " + message);
    };
    // Counts stop just past the limit, so no product overflows.
    auto capped = [](std::uint64_t v) { return std::min<std::uint64_t>(v, kMaxSteps + 1); };
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A carriage return anywhere else would read as a blank between words: a file with CR-only line ends
        // would run as one long line.
        if (line.find('\r') != std::string::npos) {
            fail(lineNo, "a carriage return inside the line '" + shown(line) + "' (lines end in LF or CR LF)");
        }
        if (lineNo == 1 && line.rfind("#!", 0) == 0) {
            script.header = splitWords(line.substr(2));
            continue;
        }
        // A '#' starts a comment even inside a word, so an object name holding one cannot be
        // written here; namePath gives such objects by place.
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
            Step repeat;
            repeat.kind = Step::Kind::Repeat;
            repeat.line = lineNo;
            repeat.count = n;
            // Taken before the push below, so the size is the index the Repeat step is about to
            // get.
            blocks.push_back({script.steps.size(), n, lineNo, 0});
            script.steps.push_back(repeat);
            continue;
        }
        if (words[0] == "end") {
            if (words.size() != 1) fail(lineNo, "expected 'end'");
            if (blocks.size() == 1) fail(lineNo, "'end' without 'repeat'");
            const Block b = blocks.back();
            blocks.pop_back();
            // `repeat 3` around two commands runs 6 steps. If an outer `repeat 2` holds that block
            // and one more command, it closes with 2 * 7 = 14.
            const std::uint64_t runs = capped(b.count * b.runs);
            // StepWalker depends on this: it computes count - 1, which would wrap for a count of
            // 0. Commands in a dropped block have still been parsed, so their errors are reported.
            if (runs == 0) {
                // Nothing in it ever runs: the block is dropped, so running it costs nothing.
                script.steps.resize(b.first);
                continue;
            }
            blocks.back().runs = capped(blocks.back().runs + runs);
            // As many steps as the script would have if every block closed so far were written out.
            std::uint64_t total = 0;
            // Blocks still open count one pass each; their own factor is applied when they close.
            for (const Block& open : blocks) total = capped(total + open.runs);
            if (total > kMaxSteps) fail(b.line, "the repeat makes more than " + std::to_string(kMaxSteps) + " steps");
            Step close;
            close.kind = Step::Kind::End;
            close.line = lineNo;
            script.steps[b.first].end = script.steps.size();
            script.steps.push_back(close);
            continue;
        }
        script.steps.push_back(LineParser(name, lineNo, std::move(words)).parse());
        blocks.back().runs = capped(blocks.back().runs + 1);
    }
    // Names the innermost block left open, at the line of its `repeat`.
    if (blocks.size() > 1) fail(blocks.back().line, "'repeat' without 'end'");
    return script;
}

// For Repeat(2), Tap, End the loop starts as {body 1, left 1}: Tap is given, End lowers left to 0
// and jumps back to 1, Tap is given again, then End pops the loop. The pointer refers into the
// script's own steps, so the script must outlive the walk and stay unchanged.
const Step* StepWalker::next()
{
    while (at_ < steps_.size()) {
        const Step& step = steps_[at_];
        if (step.kind == Step::Kind::Repeat) {
            loops_.push_back({at_ + 1, step.count - 1});
            ++at_;
        } else if (step.kind == Step::Kind::End) {
            if (loops_.back().left > 0) {
                --loops_.back().left;
                at_ = loops_.back().body;
            } else {
                loops_.pop_back();
                ++at_;
            }
        } else {
            ++at_;
            return &step;
        }
    }
    // at_ stays at the end, so further calls keep returning null.
    return nullptr;
}

Script loadScript(const std::filesystem::path& file)
{
    // Only a regular file is read: a directory, a FIFO or a device (a script of /dev/urandom) is refused
    // before anything waits on it or reads it without end.
    std::string text;
    try {
        text = platform::files::readRegular(file, kMaxScriptBytes);
    } catch (const platform::files::FileError& e) {
        throw ScriptError(shown(file.string()) + ": cannot read the script: " + e.reason());
    }
    // A script is text: a NUL byte says the file is something else.
    if (const auto nul = text.find('\0'); nul != std::string::npos) {
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
        throw ScriptError(shown(file.string()) + ":" + std::to_string(line) + ": not a text script (a NUL byte)");
    }
    Script script = parseScript(text, file.string());
    // For a bare file name parent_path is empty, so folder is empty too.
    script.folder = file.parent_path();
    return script;
}

} // namespace gnorp
