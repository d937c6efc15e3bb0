#pragma once
// Test helper: a fresh, empty, private directory for one test (/tmp/gnorp-TAG-XXXXXX), removed with the helper.
// A fixture holds one as a member, so every test gets its own, also when test programs run in parallel.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace test_files {

class TempDir {
public:
    explicit TempDir(const std::string& tag)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / ("gnorp-" + tag + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory " + pattern);
        path_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace test_files
