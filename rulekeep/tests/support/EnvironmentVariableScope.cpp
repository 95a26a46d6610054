#include "support/EnvironmentVariableScope.h"

#include <cstdlib>

namespace RulekeepTest
{
EnvironmentVariableScope::EnvironmentVariableScope(std::string name, const std::optional<std::string>& value)
    : m_Name(std::move(name))
{
    if (const char* const previous = std::getenv(m_Name.c_str()))
        m_Previous = previous;
    Set(m_Name, value);
}

EnvironmentVariableScope::~EnvironmentVariableScope()
{
    Set(m_Name, m_Previous);
}

void EnvironmentVariableScope::Set(const std::string& name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}
} // namespace RulekeepTest
