// What an SVG may hold so that drawing it stays bounded: each limit at its value and one past it, the ways a
// hostile file hides what the rasteriser would read, and the checks when a picture is read again to be drawn.
#include "platform/Picture.h"
#include "platform/SvgFile.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// A document of 100 x 100 units drawn at `side` pixels, holding `body`.
std::string svg(const std::string& body, int side = 100)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + std::to_string(side) + R"(" height=")" +
           std::to_string(side) + R"(" viewBox="0 0 100 100">)" + body + "</svg>";
}

std::string repeat(const std::string& s, std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

// A path holding n numbers (n even).
std::string pathOf(std::size_t numbers)
{
    return R"(<path d="M0 0)" + repeat(" L1 1", numbers / 2 - 1) + R"("/>)";
}

// The dash period at which a dashed line from corner to corner, alone in the document, makes exactly the
// limit's dashes: 2 elements and 4 path numbers are 10 segments as long as the diagonal.
double periodAtDashLimit()
{
    return 10 * std::hypot(100.0, 100.0) / SvgLimits{}.dashes;
}

std::string dashedLine(double period, int side)
{
    char dash[64];
    std::snprintf(dash, sizeof dash, "%.9g", period);
    return svg(std::string(R"(<path d="M0 0 L100 100" stroke="#000" stroke-dasharray=")") + dash + R"("/>)", side);
}

TEST(SvgLimits, EachLimitHoldsAtItsValueAndRefusesOnePast)
{
    const SvgLimits limits;
    const double atDashLimit = periodAtDashLimit();
    struct Case {
        const char* what;
        std::string text;
        const char* refusal;   // null: within the limits
    } cases[] = {
        {"our own kind of art", svg(R"s(<g transform="rotate(-20 50 50) translate(10,5)"><circle cx="50" cy="50" r="40" )s"
                                    R"(stroke-dasharray="18 12" stroke-width="3"/></g>)"),
         nullptr},
        {"elements at the limit", svg(repeat("<g/>", limits.elements - 1)), nullptr},
        {"elements past it", svg(repeat("<g/>", limits.elements)), "more than 500 elements"},
        {"elements after a space", svg(repeat("< g/>", limits.elements)), "more than 500 elements"},
        {"path numbers at the limit", svg(pathOf(limits.pathNumbers)), nullptr},
        {"path numbers past it", svg(pathOf(limits.pathNumbers) + R"(<polyline points="1"/>)"),
         "more than 4000 numbers in its paths"},
        {"coordinates at the far edge", svg(R"(<rect x="-200" y="300" width="300" height="1"/><path d="M300 -200"/>)"),
         nullptr},
        {"a coordinate past it", svg(R"(<rect x="300.5" width="1" height="1"/>)"), "lies far outside its viewBox"},
        {"a path point past it", svg(R"(<path d="M0 0 C -200.5 0 0 0 1 1"/>)"), "lies far outside its viewBox"},
        {"a length in inches past it", svg(R"(<circle r="3.2in"/>)"), "lies far outside its viewBox"},
        {"a length in inches within", svg(R"(<circle r="3.125in"/>)"), nullptr},
        {"a number past a double", svg(R"(<path d="M0 0 L1e999 0"/>)"), "lies far outside its viewBox"},
        {"a stroke width past it", svg(R"(<path d="M0 0" style="fill:none; stroke-width: 1000"/>)"),
         "lies far outside its viewBox"},
        {"magnification at the limit", svg(R"s(<g transform="scale(8)"><g transform="scale(2, 8)"/></g>)s"), nullptr},
        {"magnification past it", svg(R"s(<g transform="scale(8)"><g transform="matrix(8.1 0 0 1 0 0)"/></g>)s"),
         "its transforms magnify by more than 64"},
        {"a skew near a right angle", svg(R"s(<g transform="skewX(89.9)"/>)s"), "its transforms magnify"},
        {"a dash of a pixel", svg(R"(<path d="M0 0 L9 9" stroke-dasharray="0.5 0.5"/>)"), nullptr},
        {"a dash finer than a pixel", svg(R"(<path d="M0 0 L9 9" stroke-dasharray="0.5 0.49"/>)"),
         "finer than a pixel of the picture"},
        {"the same drawn larger", svg(R"(<path d="M0 0 L9 9" stroke-dasharray="0.5 0.49"/>)", 200), nullptr},
        {"a fine dash in a style", svg(R"(<line x2="100" style="stroke:#000;stroke-dasharray:0.001 0.001"/>)"),
         "finer than a pixel"},
        {"dashes at the limit", dashedLine(atDashLimit * 1.000001, 100000), nullptr},
        {"dashes past it", dashedLine(atDashLimit * 0.999999, 100000), "more than 100000 dashes"},
        // What a reader that knows XML would skip, the rasteriser may read: it counts all the same.
        {"a path after a quote in a comment", svg(R"(<!-- a=" --><path d="M0 0 L9999 0"/><!-- " -->)"),
         "lies far outside its viewBox"},
        {"a root attribute holding a >", R"(<svg aria-label="a > b" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)",
         nullptr},
    };
    for (const Case& c : cases) {
        std::string problem;
        const bool within = svgWithinLimits(c.text, problem);
        if (!c.refusal) {
            EXPECT_TRUE(within) << c.what << ": " << problem;
        } else {
            EXPECT_FALSE(within) << c.what;
            EXPECT_NE(problem.find(c.refusal), std::string::npos) << c.what << ": " << problem;
        }
    }
}

TEST(SvgLimits, TheRootTagEndsAtItsOwnCloseNotAtAQuotedOne)
{
    double w = 0, h = 0;
    std::string problem;
    ASSERT_TRUE(svgSize(R"(<svg aria-label="a > b" title='c>d' viewBox="0 0 40 30">)", w, h, problem)) << problem;
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    // The strip's root carries the size where the rasteriser reads it first, before any quoted ">".
    const std::string strip = svgStrip(R"(<svg aria-label="a > b" viewBox="0 0 40 30"><g/></svg>)", 10, 10);
    EXPECT_EQ(strip.rfind(R"(<svg width="40" height="10" viewBox="0 10 40 10")", 0), 0u) << strip;
    EXPECT_NE(strip.find(R"(aria-label="a > b")"), std::string::npos) << strip;
}

// A viewBox is four numbers apart by white space or commas, as a stream reads them: plain ones and the rest
// (a sign "+", an exponent, numbers run together) give the same size.
TEST(SvgLimits, AViewBoxIsReadAsAStreamReadsIt)
{
    struct Case {
        const char* box;
        double width, height;   // 0: refused
    };
    const Case cases[] = {
        {"0 0 400 300", 400, 300},
        {"0,0,12,6", 12, 6},
        {"\t-5 -5\n40.5 80 ", 40.5, 80},
        {"0 0 1e2 5", 100, 5},
        {"0 0 1E+1 .5", 10, 0.5},
        {"0 0 +4 4", 4, 4},
        {"0 0 2. 4", 2, 4},
        {"0 0 4", 0, 0},
        {"0 0 4 4 4", 0, 0},
        {"0 0 4 x", 0, 0},
        {"0 0 1-2 4", 0, 0},
        {"0 0 4e400 4", 0, 0},
        {"0 0 0 4", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        double width = 0, height = 0;
        std::string problem;
        const bool read = svgSize(std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox=")") + c.box + R"("/>)",
                                  width, height, problem);
        EXPECT_EQ(read, c.width > 0) << problem;
        if (read) {
            EXPECT_DOUBLE_EQ(width, c.width);
            EXPECT_DOUBLE_EQ(height, c.height);
        } else {
            EXPECT_NE(problem.find("bad viewBox"), std::string::npos) << problem;
        }
    }
}

// A picture the loader passed, then changed under the running game.
class SvgRereadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(dir.path() / "p.svg") << svg("<g/>");
        std::string problem;
        picture.file = "p.svg";
        ASSERT_TRUE(inspectSvg(dir.path(), picture, problem)) << problem;
    }
    test_files::TempDir dir{"svg-reread"};
    test_files::TempDir elsewhere{"svg-elsewhere"};
    Picture picture;
};

TEST_F(SvgRereadTest, ReadingItAgainAppliesTheStartUpChecks)
{
    std::string text, problem;
    ASSERT_TRUE(readSvg(picture, text, problem)) << problem;
    EXPECT_NE(text.find("<g/>"), std::string::npos);

    const fs::path outside = elsewhere.path() / "o.svg";
    std::ofstream(outside) << svg("<g/>");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> put;
        const char* reason;
    } cases[] = {
        {"removed", [](const fs::path&) {}, "no such file"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO, not a regular file"},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "outside the assets folder"},
        {"a link outside", [&](const fs::path& p) { fs::create_symlink(outside, p); }, "outside the assets folder"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a directory, not a regular file"},
        {"grown too large", [](const fs::path& p) {
             std::ofstream(p) << svg("");
             fs::resize_file(p, kMaxSvgBytes + 1);
         }, "larger than 4194304 bytes"},
        {"past a limit", [](const fs::path& p) { std::ofstream(p) << svg(R"(<path d="M0 0 L1e9 0"/>)"); },
         "lies far outside its viewBox"},
    };
    for (const Case& c : cases) {
        std::error_code ignored;
        fs::remove_all(picture.path, ignored);
        c.put(picture.path);
        problem.clear();
        EXPECT_FALSE(readSvg(picture, text, problem)) << c.what;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
    }
}

} // namespace
