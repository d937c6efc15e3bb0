#pragma once
// Test helper: a file's whole content ("" when it cannot be read), read without the code under test.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test_files {

inline std::string fileText(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace test_files
