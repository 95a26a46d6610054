#include "support/DataTextScope.h"

#include "rulekeep/inputoutput/FileReader.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/staticdata/StaticDataManager.h"
#include "rulekeep/staticdata/StaticDataTexts.h"

#include <cstring>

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
