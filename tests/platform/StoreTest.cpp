// The local store: typed round trips, the atomic replace with its backup, and every way a store file can be
// damaged or a write can fail.
#include "platform/Runtime.h"
#include "platform/SharedObject.h"

#include "tests/FileText.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <thread>
#include <future>
#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr auto slurp = &test_files::fileText;

void spit(const fs::path& p, const std::string& text)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string storeFile(const std::string& dataJson, int version = 1, const std::string& format = "gnorp-local-store")
{
    return "{\"format\":\"" + format + "\",\"version\":" + std::to_string(version) + ",\"data\":" + dataJson + "}";
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Runtime& rt = Runtime::reset();
        rt.setStoreDirectory(dir);
        rt.trace().setSink([this](const TraceObject& line) { lines.push_back(line); });
    }
    void TearDown() override
    {
        Runtime::reset();
    }
    fs::path file(const std::string& name) const { return dir / name; }
    // The temporary files a save leaves in the directory (it should leave none).
    std::vector<std::string> temporaries() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path().filename().string().find(".tmp-") != std::string::npos) out.push_back(e.path().filename());
        }
        return out;
    }
    std::vector<TraceObject> storeLines() const
    {
        std::vector<TraceObject> out;
        for (const auto& l : lines) if (l.contains("store")) out.push_back(l);
        return out;
    }

    test_files::TempDir tmp_{"store"};
    const fs::path dir = tmp_.path();
    std::vector<TraceObject> lines;
};

std::map<std::string, Value> sample(int marker)
{
    return {{"info", Value::Array{Value(marker), Value(true), Value("text")}}};
}

TEST_F(StoreTest, EveryValueTypeRoundTripsWithItsKind)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Value::Array info{Value(1), Value(1000), Value(false), Value(3.0), Value(0.1), Value(-2.5e300), Value(-0.0),
                      Value(std::numeric_limits<int>::min()), Value(std::numeric_limits<int>::max()),
                      Value(""), Value("Gnorpars \"quoted\" \u00e9\u4e2d"), Value(nullptr),
                      Value(Value::Array{Value(1), Value(Value::Array{Value(2.0)}), Value()}),
                      Value(inf), Value(-inf), Value(nan)};
    std::map<std::string, Value> data{{"info", Value(info)}, {"other", Value(7)}, {"empty", Value(Value::Array{})}};
    store::save(dir, "pelk8", data);

    const auto loaded = store::load(dir, "pelk8");
    ASSERT_EQ(loaded.source, store::LoadResult::Source::Primary);
    ASSERT_EQ(loaded.data.size(), 3u);
    const auto& got = loaded.data.at("info").asArray();
    ASSERT_EQ(got.size(), info.size());
    for (std::size_t i = 0; i + 1 < info.size(); ++i) EXPECT_EQ(got[i], info[i]) << "entry " << i;
    EXPECT_TRUE(got.back().isDouble() && std::isnan(got.back().asDouble()));
    EXPECT_TRUE(got[3].isDouble()) << "3.0 must come back a double, not an int";
    EXPECT_TRUE(got[0].isInt());
    EXPECT_TRUE(std::signbit(got[6].asDouble()));
    EXPECT_EQ(loaded.data.at("other"), Value(7));
    EXPECT_EQ(loaded.data.at("empty"), Value(Value::Array{}));
}

TEST_F(StoreTest, FileCarriesHeaderAndWritesDoublesWithAFraction)
{
    store::save(dir, "pelk8", {{"info", Value::Array{Value(3), Value(3.0)}}});
    const auto text = slurp(file("pelk8.json"));
    const auto doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc["format"], "gnorp-local-store");
    EXPECT_EQ(doc["version"], 1);
    EXPECT_NE(text.find("[3,3.0]"), std::string::npos) << text;
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
}

TEST_F(StoreTest, EachSaveKeepsThePreviousFileAsBackup)
{
    store::save(dir, "pelk8", sample(1));
    EXPECT_FALSE(fs::exists(file("pelk8.json.bak"))) << "no previous file, no backup";
    store::save(dir, "pelk8", sample(2));
    store::save(dir, "pelk8", sample(3));
    EXPECT_EQ(store::load(dir, "pelk8").data, sample(3));
    spit(file("pelk8.json"), "garbage");
    EXPECT_EQ(store::load(dir, "pelk8").data, sample(2)) << "the backup must hold the save before the last";
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
}

TEST_F(StoreTest, MissingFileIsAFirstRunAndTouchesNothing)
{
    const auto r = store::load(dir, "pelk8");
    EXPECT_EQ(r.source, store::LoadResult::Source::Missing);
    EXPECT_TRUE(r.data.empty());
    EXPECT_TRUE(storeLines().empty());
    EXPECT_TRUE(fs::is_empty(dir));
}

// Every way the main file can be unusable; each falls back to a good backup and moves the bad file aside.
TEST_F(StoreTest, DamagedPrimaryFallsBackToBackup)
{
    const std::string good = storeFile(R"({"info":[5,true]})");
    const std::map<std::string, std::string> bad{
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not json", "hello"},
        {"not an object", "[1,2]"},
        {"foreign format", storeFile(R"({"info":[1]})", 1, "other-game")},
        {"no format", R"({"version":1,"data":{}})"},
        {"newer version", storeFile(R"({"info":[1]})", 2)},
        {"version as string", R"({"format":"gnorp-local-store","version":"1","data":{}})"},
        {"data not an object", storeFile("[1]")},
        {"object value", storeFile(R"({"info":[{"a":1}]})")},
        {"int out of range", storeFile(R"({"info":[4294967296]})")},
        {"int beyond 64 bits", storeFile(R"({"info":[99999999999999999999999]})")},
        {"int just beyond 64 bits", storeFile(R"({"info":[18446744073709551616]})")},
        {"negative int beyond 64 bits", storeFile(R"({"info":[-99999999999999999999]})")},
        {"int beyond 64 bits alone", storeFile(R"({"info":99999999999999999999999})")},
        {"too deep", storeFile("{\"info\":" + std::string(200, '[') + std::string(200, ']') + "}")},
    };
    for (const auto& [what, text] : bad) {
        SCOPED_TRACE(what);
        fs::remove_all(dir);
        fs::create_directory(dir);
        lines.clear();
        spit(file("pelk8.json"), text);
        spit(file("pelk8.json.bak"), good);

        const auto r = store::load(dir, "pelk8");
        EXPECT_EQ(r.source, store::LoadResult::Source::Backup);
        EXPECT_EQ(r.data.at("info"), Value(Value::Array{Value(5), Value(true)}));
        EXPECT_FALSE(r.problem.empty());
        ASSERT_EQ(storeLines().size(), 1u);
        EXPECT_EQ(storeLines()[0]["store"], "backup");
        EXPECT_EQ(storeLines()[0]["file"], "pelk8.json");
        EXPECT_EQ(slurp(file("pelk8.json.corrupt-1")), text) << "the bad file is kept aside, unchanged";
        EXPECT_FALSE(fs::exists(file("pelk8.json")));
        EXPECT_EQ(slurp(file("pelk8.json.bak")), good);
    }
}

TEST_F(StoreTest, PrimaryThatIsADirectoryFallsBackToo)
{
    fs::create_directory(file("pelk8.json"));
    spit(file("pelk8.json.bak"), storeFile(R"({"info":[9]})"));
    const auto r = store::load(dir, "pelk8");
    EXPECT_EQ(r.source, store::LoadResult::Source::Backup);
    EXPECT_EQ(r.data.at("info"), Value(Value::Array{Value(9)}));
}

TEST_F(StoreTest, MissingPrimaryWithGoodBackupRecovers)
{
    spit(file("pelk8.json.bak"), storeFile(R"({"info":[4]})"));
    const auto r = store::load(dir, "pelk8");
    EXPECT_EQ(r.source, store::LoadResult::Source::Backup);
    EXPECT_EQ(r.data.at("info"), Value(Value::Array{Value(4)}));
    ASSERT_EQ(storeLines().size(), 1u);
    EXPECT_EQ(storeLines()[0]["store"], "backup");
}

TEST_F(StoreTest, BothBadResetsToEmptyAndMovesToFirstFreeCorruptName)
{
    spit(file("pelk8.json"), "{\"format\":");
    spit(file("pelk8.json.bak"), "also bad");
    spit(file("pelk8.json.corrupt-1"), "an older casualty");

    const auto r = store::load(dir, "pelk8");
    EXPECT_EQ(r.source, store::LoadResult::Source::Reset);
    EXPECT_TRUE(r.data.empty());
    EXPECT_EQ(slurp(file("pelk8.json.corrupt-1")), "an older casualty");
    EXPECT_EQ(slurp(file("pelk8.json.corrupt-2")), "{\"format\":");
    EXPECT_FALSE(fs::exists(file("pelk8.json")));
    const auto traced = storeLines();
    ASSERT_EQ(traced.size(), 1u);
    const auto& line = traced[0];
    EXPECT_EQ(line["store"], "reset");
    EXPECT_EQ(line["file"], "pelk8.json");
    EXPECT_NE(line["problem"].get<std::string>().find("pelk8.json.bak"), std::string::npos) << line.dump();
    EXPECT_EQ(line["movedTo"], "pelk8.json.corrupt-2");
}

TEST_F(StoreTest, NewerVersionAloneIsSetAsideNotOverwritten)
{
    const std::string newer = storeFile(R"({"info":[1],"future":true})", 2);
    spit(file("pelk8.json"), newer);
    auto so = SharedObject::getLocal("pelk8");
    EXPECT_TRUE(so->data.empty());
    so->data["info"] = Value(Value::Array{Value(1)});
    EXPECT_EQ(so->flush(), FlushStatus::Flushed);
    EXPECT_EQ(slurp(file("pelk8.json.corrupt-1")), newer);
    EXPECT_FALSE(fs::exists(file("pelk8.json.bak"))) << "a file this program cannot read is no backup";
}

TEST_F(StoreTest, SaveNeverReplacesAGoodBackupWithADamagedPrimary)
{
    const std::string good = storeFile(R"({"info":[8]})");
    spit(file("pelk8.json.bak"), good);
    spit(file("pelk8.json"), "damaged after it was read");
    store::save(dir, "pelk8", sample(1));
    EXPECT_EQ(slurp(file("pelk8.json.bak")), good);
    EXPECT_EQ(store::load(dir, "pelk8").data, sample(1));
}

// A write that cannot complete (a directory holding something where the backup belongs) leaves the existing
// files exactly as they were and no temporary behind; an empty directory there is only in the way, and goes.
TEST_F(StoreTest, FailedWriteLeavesOldFilesIntact)
{
    store::save(dir, "pelk8", sample(1));
    const auto primary = slurp(file("pelk8.json"));
    fs::create_directories(file("pelk8.json.bak") / "keep");

    try {
        store::save(dir, "pelk8", sample(2));
        ADD_FAILURE() << "saved over a directory with something in it";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("pelk8.json.bak: is a directory that is not empty"), std::string::npos) << e.what();
    }
    EXPECT_EQ(slurp(file("pelk8.json")), primary);
    EXPECT_TRUE(fs::exists(file("pelk8.json.bak") / "keep")) << "what is in the way is not ours to remove";
    EXPECT_EQ(temporaries(), std::vector<std::string>{});

    fs::remove(file("pelk8.json.bak") / "keep");
    store::save(dir, "pelk8", sample(2));
    EXPECT_EQ(store::load(dir, "pelk8").data, sample(2));
    EXPECT_EQ(slurp(file("pelk8.json.bak")), primary);
}

TEST_F(StoreTest, FlushReportsFailureAndTracesIt)
{
    auto so = SharedObject::getLocal("pelk8");
    so->data["info"] = Value(Value::Array{Value(1)});
    ASSERT_EQ(so->flush(), FlushStatus::Flushed);
    fs::create_directories(file("pelk8.json.bak") / "keep");
    so->data["info"] = Value(Value::Array{Value(2)});
    lines.clear();
    EXPECT_EQ(so->flush(), FlushStatus::Failed);
    ASSERT_EQ(storeLines().size(), 1u);
    EXPECT_EQ(storeLines()[0]["store"], "failed");
    EXPECT_EQ(storeLines()[0]["file"], "pelk8.json");
    EXPECT_EQ(storeLines()[0]["problem"], "rename over pelk8.json.bak: is a directory that is not empty");
    EXPECT_EQ(store::load(dir, "pelk8").data.at("info"), Value(Value::Array{Value(1)}));

    // A store directory that does not exist fails the same way.
    Runtime& rt = Runtime::reset();
    rt.trace().setSink([this](const TraceObject& line) { lines.push_back(line); });
    rt.setStoreDirectory(dir / "missing");
    EXPECT_EQ(SharedObject::getLocal("pelk8")->flush(), FlushStatus::Failed);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A write that failed is tried again on the virtual clock, with the data as it is by then, until one works:
// after 2 s, then twice as long each time (at most 10 s). The retries are traced as such; the game's own
// flushes are not delayed or changed by them.
TEST_F(StoreTest, AFailedWriteIsRetriedOnTheClockWithTheLatestDataUntilItWorks)
{
    Runtime& rt = Runtime::get();
    rt.stage().frameRate = 50;
    auto so = SharedObject::getLocal("pelk8");
    so->data = sample(1);
    ASSERT_EQ(so->flush(), FlushStatus::Flushed);
    EXPECT_FALSE(so->unsaved());
    fs::create_directories(file("pelk8.json.bak") / "keep");   // every save fails while this stands
    so->data = sample(2);
    ASSERT_EQ(so->flush(), FlushStatus::Failed);
    EXPECT_TRUE(so->unsaved());
    EXPECT_EQ(rt.saves().error, 0) << "refused for what is in the way, not by the system";
    so->data = sample(3);   // the game goes on; its array changes in place

    // The retries' times, in ticks of 20 ms: 2 s, then 4, 8 and 10 s apart.
    std::vector<std::uint64_t> retriedAt;
    lines.clear();
    for (int t = 0; t < 1300; ++t) {
        rt.tick();
        if (!storeLines().empty() && storeLines().size() > retriedAt.size()) retriedAt.push_back(rt.ticks());
    }
    EXPECT_EQ(retriedAt, (std::vector<std::uint64_t>{100, 300, 700, 1200}));
    for (const auto& line : storeLines()) {
        EXPECT_EQ(line["store"], "failed");
        EXPECT_EQ(line["retry"], true);
    }
    EXPECT_EQ(store::load(dir, "pelk8").data, sample(1)) << "nothing reached the disk yet";

    // The way is clear again: the next retry writes the latest data, and then retries stop.
    fs::remove_all(file("pelk8.json.bak"));
    lines.clear();
    for (int t = 0; t < 500; ++t) rt.tick();
    ASSERT_EQ(storeLines().size(), 1u);
    EXPECT_EQ(storeLines()[0]["store"], "saved");
    EXPECT_EQ(storeLines()[0]["retry"], true);
    EXPECT_EQ(store::load(dir, "pelk8").data, sample(3));
    EXPECT_FALSE(so->unsaved());
    EXPECT_FALSE(rt.saves().failed);
}

// A game's own flush that works ends the retries; time without ticks (frame rate 0) still brings them; and a
// front end that ends the program writes what is unsaved at once.
TEST_F(StoreTest, RetriesStopOnASaveAndRunIdleAndAtTheEnd)
{
    Runtime& rt = Runtime::get();
    auto so = SharedObject::getLocal("pelk8");
    fs::create_directories(file("pelk8.json") / "keep");
    so->data = sample(1);
    ASSERT_EQ(so->flush(), FlushStatus::Failed);
    fs::remove_all(file("pelk8.json"));
    ASSERT_EQ(so->flush(), FlushStatus::Flushed);
    lines.clear();
    rt.idle(60000);
    EXPECT_TRUE(storeLines().empty()) << "nothing was left to retry";

    fs::create_directories(file("pelk8.json.bak") / "keep");
    so->data = sample(2);
    ASSERT_EQ(so->flush(), FlushStatus::Failed);
    lines.clear();
    rt.idle(1999);
    EXPECT_TRUE(storeLines().empty());
    rt.idle(1);
    ASSERT_EQ(storeLines().size(), 1u) << "idle time brings the retry too";
    EXPECT_EQ(storeLines()[0]["store"], "failed");

    EXPECT_EQ(SharedObject::retryUnsaved(), FlushStatus::Failed);
    fs::remove_all(file("pelk8.json.bak"));
    so->data = sample(3);
    EXPECT_EQ(SharedObject::retryUnsaved(), FlushStatus::Flushed);
    EXPECT_EQ(store::load(dir, "pelk8").data, sample(3));
}

// A store the user cannot write is played from: it loads, and a flush writes nothing, fails and is not
// retried.
TEST_F(StoreTest, AReadOnlyStoreLoadsAndIsNeverWritten)
{
    store::save(dir, "pelk8", sample(1));
    const auto before = slurp(file("pelk8.json"));
    Runtime& rt = Runtime::reset();
    rt.trace().setSink([this](const TraceObject& line) { lines.push_back(line); });
    rt.setStoreDirectory(dir, StoreAccess::ReadOnly);
    auto so = SharedObject::getLocal("pelk8");
    EXPECT_EQ(so->data, sample(1));
    so->data = sample(2);
    EXPECT_EQ(so->flush(), FlushStatus::Failed);
    EXPECT_FALSE(so->unsaved());
    ASSERT_EQ(storeLines().size(), 1u);
    EXPECT_EQ(storeLines()[0]["problem"], "the store is read-only");
    rt.idle(60000);
    EXPECT_EQ(storeLines().size(), 1u);
    EXPECT_EQ(SharedObject::retryUnsaved(), FlushStatus::Flushed) << "nothing is waiting to be written";
    EXPECT_EQ(slurp(file("pelk8.json")), before);
    EXPECT_FALSE(fs::exists(file("pelk8.json.bak")));
}

// Two writers of one store, each saving its own progress again and again: every save succeeds with a file
// of its own, and a reader meanwhile always finds one writer's complete save, never a mix or a damaged file.
TEST_F(StoreTest, ConcurrentSavesEachPlaceTheirOwnCompleteFile)
{
    const auto progress = [](int writer) {
        return std::map<std::string, Value>{{"info", Value::Array(writer == 1 ? 300 : 40, Value(writer))}};
    };
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    auto writer = [&](int n) {
        for (int i = 0; i < 40; ++i) {
            try {
                store::save(dir, "pelk8", progress(n));
            } catch (const std::exception&) {
                ++failures;
            }
        }
    };
    store::save(dir, "pelk8", progress(1));
    std::thread a(writer, 1), b(writer, 2);
    int bad = 0, reads = 0;
    std::thread reader([&] {
        while (!done) {
            try {
                const auto data = store::decodeFile(test_files::fileText(file("pelk8.json")));
                if (data != progress(1) && data != progress(2)) ++bad;
            } catch (const std::exception&) {
                ++bad;
            }
            ++reads;
        }
    });
    a.join();
    b.join();
    done = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
}

TEST_F(StoreTest, GetLocalSharesOneObjectPerNameUntilTheRuntimeResets)
{
    auto a = SharedObject::getLocal("pelk8");
    EXPECT_EQ(a, SharedObject::getLocal("pelk8"));
    EXPECT_NE(a, SharedObject::getLocal("other"));
    a->data["info"] = Value(Value::Array{Value(3), Value(2.5)});
    ASSERT_EQ(a->flush(), FlushStatus::Flushed);
    a->data["info"] = Value("not saved");

    Runtime::reset().setStoreDirectory(dir);
    auto b = SharedObject::getLocal("pelk8");
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(b->data.at("info"), Value(Value::Array{Value(3), Value(2.5)})) << "a fresh object reads the file";
}

TEST_F(StoreTest, UnsafeNamesNeverReachTheFileSystem)
{
    for (const char* name : {"../escape", "a/b", "", "pelk8.json", "..", "x y", "/etc/passwd", "na\xc3\xafve"}) {
        SCOPED_TRACE(name);
        lines.clear();
        auto so = SharedObject::getLocal(name);
        ASSERT_NE(so, nullptr);
        so->data["info"] = Value(1);
        EXPECT_EQ(so->flush(), FlushStatus::Failed);
        ASSERT_FALSE(storeLines().empty());
        EXPECT_EQ(storeLines()[0]["store"], "badName");
        EXPECT_THROW(store::save(dir, name, {}), std::invalid_argument);
    }
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.json"));
}

// Runs f on another thread and waits a bounded time, so a call that blocks fails the test instead of hanging
// it. unblock() is called on a timeout to release the thread.
template <class F>
bool finishesInTime(F f, const std::function<void()>& unblock)
{
    auto done = std::async(std::launch::async, f);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        done.get();
        return true;
    }
    unblock();
    done.wait();
    return false;
}

// A FIFO where a store file belongs is not a store: reading neither waits for a writer nor writing for a reader.
TEST_F(StoreTest, AFifoInPlaceOfAStoreFileNeverBlocks)
{
    auto openOtherEnd = [](const fs::path& fifo, int flags) {
        return [fifo, flags] {
            const int fd = ::open(fifo.c_str(), flags | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        };
    };
    for (const char* fifo : {"pelk8.json", "pelk8.json.bak"}) {
        SCOPED_TRACE(fifo);
        fs::remove_all(dir);
        fs::create_directory(dir);
        const std::string other = std::string(fifo) == "pelk8.json" ? "pelk8.json.bak" : "pelk8.json";
        spit(file(other), storeFile(R"({"info":[6]})"));
        ASSERT_EQ(::mkfifo(file(fifo).c_str(), 0600), 0);
        store::LoadResult r;
        ASSERT_TRUE(finishesInTime([&] { r = store::load(dir, "pelk8"); }, openOtherEnd(file(fifo), O_WRONLY)));
        EXPECT_EQ(r.data.at("info"), Value(Value::Array{Value(6)}));
    }

    // At a name a temporary file could have: the save goes on at once, without it, and the FIFO stays.
    fs::remove_all(dir);
    fs::create_directory(dir);
    store::save(dir, "pelk8", sample(1));
    ASSERT_EQ(::mkfifo(file("pelk8.json.tmp").c_str(), 0600), 0);
    // A reader that holds the FIFO open, so opening it for writing would succeed.
    const int reader = ::open(file("pelk8.json.tmp").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(finishesInTime([&] { store::save(dir, "pelk8", sample(2)); }, [&] { ::close(::dup(reader)); }));
    ::close(reader);
    EXPECT_EQ(fs::symlink_status(file("pelk8.json.tmp")).type(), fs::file_type::fifo);
    EXPECT_EQ(store::load(dir, "pelk8").data, sample(2));
}

// Something planted at a name a save's temporary file could have (a link to a file elsewhere, symbolic or
// hard, a stale file anyone may write) is never written through nor reused: the save goes on under a name of
// its own, and the saved files stay the user's only.
TEST_F(StoreTest, PlantedFilesAtTemporaryNamesAreNeitherWrittenThroughNorReused)
{
    const fs::path outside = dir.string() + "-outside";
    const std::vector<std::string> names{"pelk8.json.tmp", "pelk8.json.bak.tmp"};
    for (const char* kind : {"symbolic", "hard", "stale"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(dir);
        fs::create_directory(dir);
        spit(outside, "not yours");
        store::save(dir, "pelk8", sample(1));
        store::save(dir, "pelk8", sample(2));
        for (const auto& planted : names) {
            if (kind == std::string("symbolic")) fs::create_symlink(outside, file(planted));
            else if (kind == std::string("hard")) fs::create_hard_link(outside, file(planted));
        }
        if (kind == std::string("stale")) {
            for (const auto& planted : names) {
                spit(file(planted), "stale");
                ASSERT_EQ(::chmod(file(planted).c_str(), 0666), 0);
            }
        }

        store::save(dir, "pelk8", sample(3));
        EXPECT_EQ(slurp(outside), "not yours");
        EXPECT_EQ(store::load(dir, "pelk8").data, sample(3));
        EXPECT_EQ(store::load(dir, "pelk8").source, store::LoadResult::Source::Primary);
        for (const auto& planted : names) EXPECT_TRUE(fs::exists(fs::symlink_status(file(planted)))) << planted;
        for (const char* saved : {"pelk8.json", "pelk8.json.bak"}) {
            struct stat st {};
            ASSERT_EQ(::lstat(file(saved).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u) << saved;
        }
    }
    fs::remove(outside);
}

// What saves killed midway leave is cleared when a game takes the store; nothing else is.
TEST_F(StoreTest, LeftoversOfKilledSavesAreRemovedAndNothingElse)
{
    store::save(dir, "pelk8", sample(1));
    const std::vector<std::string> leftovers{"pelk8.json.tmp-a1B2c3", "pelk8.json.bak.tmp-ZZZZZZ", "x-y.json.tmp-000000"};
    const std::vector<std::string> kept{"pelk8.json", "pelk8.json.tmp", "pelk8.json.tmp-short", "notes.txt.tmp-a1B2c3",
                                        "pelk8.json.tmp-dir123"};
    for (const auto& name : leftovers) spit(file(name), "partial");
    for (const auto& name : kept) {
        if (!fs::exists(file(name))) spit(file(name), "other");
    }
    fs::remove(file("pelk8.json.tmp-dir123"));
    fs::create_directory(file("pelk8.json.tmp-dir123"));
    store::removeLeftovers(dir);
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(file(name))) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(file(name))) << name;
    EXPECT_EQ(store::load(dir, "pelk8").data, sample(1));
}

TEST_F(StoreTest, StoreFilesAreReadableByTheUserOnly)
{
    store::save(dir, "pelk8", sample(1));
    store::save(dir, "pelk8", sample(2));
    for (const char* name : {"pelk8.json", "pelk8.json.bak"}) {
        struct stat st {};
        ASSERT_EQ(::stat(file(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
}

// Numbers are written in their shortest spelling, so a file saved from a loaded one is never larger than it
// and a store near the read limit stays readable after the next save.
TEST_F(StoreTest, NumbersAreWrittenCanonicallyAndNeverGrow)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1e5", "1e5"},           {"1E+05", "1e5"},      {"100000.0", "1e5"},      {"1e2", "1e2"},
        {"100.0", "1e2"},         {"1.0", "1.0"},        {"1e0", "1.0"},           {"-0.0", "-0.0"},
        {"0e0", "0.0"},           {"0.1", "0.1"},        {"1e-7", "1e-7"},         {"0.000001", "1e-6"},
        {"1.5e300", "1.5e300"},   {"5e-324", "5e-324"},  {"123456.5", "123456.5"}, {"3.14159", "3.14159"},
        {"1.7976931348623157e308", "1.7976931348623157e308"}, {"12345678901234567890.0", "1.2345678901234567e19"},
    };
    for (const auto& [written, canonical] : cases) {
        SCOPED_TRACE(written);
        const std::string text = storeFile("{\"n\":[" + written + "]}");
        const auto data = store::decodeFile(text);
        ASSERT_TRUE(data.at("n").asArray().at(0).isDouble());
        const std::string saved = store::encodeFile(data);
        EXPECT_NE(saved.find("[" + canonical + "]"), std::string::npos) << saved;
        EXPECT_LE(saved.size(), text.size() + 1) << "the newline at the end is the only byte added";
        EXPECT_EQ(store::decodeFile(saved), data);
    }

    // The attack: a store of 8 MiB of short spellings, loaded and saved back (once 18 MiB, over the limit).
    std::string entries;
    while (entries.size() < store::kMaxFileBytes / 2) entries += "1e5,";
    entries += "1e5";
    spit(file("pelk8.json"), storeFile("{\"info\":[" + entries + "]}"));
    auto so = SharedObject::getLocal("pelk8");
    ASSERT_FALSE(so->data.empty());
    ASSERT_EQ(so->flush(), FlushStatus::Flushed);
    EXPECT_LE(fs::file_size(file("pelk8.json")), store::kMaxFileBytes);
    EXPECT_EQ(store::load(dir, "pelk8").source, store::LoadResult::Source::Primary);
}

// A save whose file the next start would refuse fails instead, and the last good save stays.
TEST_F(StoreTest, ASaveOverTheReadLimitKeepsTheOldFileAndReportsIt)
{
    auto so = SharedObject::getLocal("pelk8");
    so->data["info"] = Value(Value::Array{Value(1)});
    ASSERT_EQ(so->flush(), FlushStatus::Flushed);
    const std::string before = slurp(file("pelk8.json"));
    so->data["info"] = Value(std::string(store::kMaxFileBytes, 'x'));
    lines.clear();
    EXPECT_EQ(so->flush(), FlushStatus::Failed);
    ASSERT_EQ(storeLines().size(), 1u);
    EXPECT_EQ(storeLines()[0]["store"], "failed");
    EXPECT_NE(storeLines()[0]["problem"].get<std::string>().find("over the"), std::string::npos) << storeLines()[0];
    EXPECT_EQ(slurp(file("pelk8.json")), before);
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(file("pelk8.json.bak"))) << "nothing was replaced, so nothing was backed up";
}

} // namespace
