// Test helper: a fresh folder (under /tmp unless told) for one test, removed with all it
// holds when the helper goes. Tests of the disk layer build their files here
// with the standard library and read the results back the same way, apart
// from the code under test.
#pragma once

#include <map>
#include <string>

namespace VimbleTest
{
class TemporaryFolder
{
public:
    // A new folder in pBase.
    explicit TemporaryFolder(const char* pBase = "/tmp");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder's path, without a final '/'.
    const std::string& Get() const { return m_Path; }
    // The path of relative inside the folder.
    std::string operator/(const std::string& relative) const { return m_Path + "/" + relative; }

    // Writes contents to the file relative, making its folders.
    void Write(const std::string& relative, const std::string& contents) const;
    // The contents of the file relative; empty when it cannot be read.
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    // Every entry below relative by its path from there: a file with its
    // contents, a folder (its name ending with '/') with "", a link with "->"
    // and its target.
    std::map<std::string, std::string> Snapshot(const std::string& relative) const;

private:
    std::string m_Path;
};
} // namespace VimbleTest
