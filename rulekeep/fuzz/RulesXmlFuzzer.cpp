// Fuzz target: the rules document "rules.xml", as a data folder on disk may
// give it: each input is that document of a new rule manager.
#include "FuzzScope.h"

#include "rulekeep/rules/RuleManager.h"
#include "rulekeep/staticdata/StaticDataManager.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScope::Start();
    StaticDataManager::GetInstance()->RegisterDynamicData("rules.xml", FuzzScope::Text(data, size).c_str());
    RuleManager::Instance()->Init();
    RuleManager::DestroyInstance();
    FuzzScope::CheckHeap();
    return 0;
}
