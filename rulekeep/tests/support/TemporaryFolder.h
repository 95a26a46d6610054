// Test helper: a fresh folder under the system's temporary folder, removed
// with everything in it when the helper goes; with helpers to write files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace RulekeepTest
{
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    // Writes contents (any bytes) to the file at relative, making its folders.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view contents) const;

private:
    std::filesystem::path m_Path;
};
} // namespace RulekeepTest
