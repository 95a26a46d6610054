#include "support/DataTextScope.h"

#include "rulekeep/inputoutput/FileReader.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/staticdata/StaticDataManager.h"
#include "rulekeep/staticdata/StaticDataTexts.h"

#include <cstring>
#include <iterator>
#include <regex>

namespace RulekeepTest
{
DataTextScope::DataTextScope()
{
    FileReader::SetDiskFirst(false);
    StaticDataManager::CreateInstance();
    GameplayLogger::Instance()->RegisterLogImplementation(&m_Log);
}

DataTextScope::~DataTextScope()
{
    if (GameplayLogger* const logger = GameplayLogger::GetExisting())
        logger->UnregisterLogImplementation();
}

void DataTextScope::Register(const char* name, const std::string& text)
{
    StaticDataManager::GetInstance()->RegisterDynamicData(name, text.c_str());
}

std::vector<std::string> DataTextScope::Warnings() const
{
    std::vector<std::string> warnings;
    for (const std::string& line : m_Log.Lines())
    {
        if (line.rfind("GameplayWarning: ", 0) == 0)
            warnings.push_back(line);
    }
    return warnings;
}

size_t DataTextScope::CountMatches(const std::string& text, const char* pattern)
{
    const std::regex expression(pattern);
    return static_cast<size_t>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), expression), std::sregex_iterator()));
}

std::string DataTextScope::BuiltIn(const char* name)
{
    for (Vimble::U32 index = 0; index < g_StaticDataTextCount; ++index)
    {
        if (std::strcmp(g_StaticDataTexts[index].m_pName, name) == 0)
            return g_StaticDataTexts[index].m_pText;
    }
    return std::string();
}
} // namespace RulekeepTest
