// Test helper: sets (or unsets) an environment variable for its lifetime and
// puts the previous value back when it goes.
#pragma once

#include <optional>
#include <string>

namespace RulekeepTest
{
class EnvironmentVariableScope
{
public:
    // A missing value unsets the variable.
    EnvironmentVariableScope(std::string name, const std::optional<std::string>& value);
    ~EnvironmentVariableScope();
    EnvironmentVariableScope(const EnvironmentVariableScope&) = delete;
    EnvironmentVariableScope& operator=(const EnvironmentVariableScope&) = delete;

private:
    static void Set(const std::string& name, const std::optional<std::string>& value);

    std::string m_Name;
    std::optional<std::string> m_Previous;
};
} // namespace RulekeepTest
