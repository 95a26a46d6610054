// Fuzz target: the campaign document "missionlist.xml", as a data folder on
// disk may give it: each input is that document of a new mission manager,
// read after the built-in cards, rules and tutorial steps that encounters
// name.
#include "FuzzScope.h"

#include "rulekeep/missions/MissionManager.h"
#include "rulekeep/rules/RuleManager.h"
#include "rulekeep/staticdata/StaticDataManager.h"
#include "rulekeep/tutorials/TutorialManager.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScope::StartWithCards();
    RuleManager::Instance()->Init();
    TutorialManager::Instance()->Init(false);
    StaticDataManager::GetInstance()->RegisterDynamicData("missionlist.xml", FuzzScope::Text(data, size).c_str());
    MissionManager::Instance()->Init();
    MissionManager::DestroyInstance();
    FuzzScope::CheckHeap();
    return 0;
}
