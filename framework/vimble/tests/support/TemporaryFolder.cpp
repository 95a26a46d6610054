#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace VimbleTest
{
TemporaryFolder::TemporaryFolder(const char* pBase)
{
    std::string pattern = std::string(pBase) + "/vimble-test-XXXXXX";
    const char* const pPath = mkdtemp(pattern.data());
    EXPECT_NE(pPath, nullptr) << "no temporary folder in " << pBase;
    m_Path = pPath ? pPath : "";
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code error;
    if (!m_Path.empty())
        std::filesystem::remove_all(m_Path, error);
}

void TemporaryFolder::Write(const std::string& relative, const std::string& contents) const
{
    const std::filesystem::path path(*this / relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

std::string TemporaryFolder::Read(const std::string& relative) const
{
    std::ifstream stream(*this / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

bool TemporaryFolder::Exists(const std::string& relative) const
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(*this / relative, error));
}

std::map<std::string, std::string> TemporaryFolder::Snapshot(const std::string& relative) const
{
    std::map<std::string, std::string> entries;
    const std::filesystem::path root(*this / relative);
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        const std::string name = it->path().lexically_relative(root).string();
        if (it->is_symlink())
            entries[name] = "->" + std::filesystem::read_symlink(it->path(), error).string();
        else if (it->is_directory())
            entries[name + "/"] = "";
        else
            entries[name] = Read(relative + "/" + name);
    }
    return entries;
}
} // namespace VimbleTest
