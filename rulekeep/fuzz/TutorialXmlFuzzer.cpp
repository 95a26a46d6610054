// Fuzz target: the tutorial documents "tutorials.xml" and "tutorials_1.xml",
// as a data folder on disk may give them: each input is the first document of
// a new tutorial manager, read after the built-in cards that its helpers name;
// the second document holds one step.
#include "FuzzScope.h"

#include "rulekeep/staticdata/StaticDataManager.h"
#include "rulekeep/tutorials/TutorialManager.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScope::StartWithCards();
    StaticDataManager& texts = *StaticDataManager::GetInstance();
    texts.RegisterDynamicData("tutorials_1.xml", "<Tutorials><Tutorial Name=\"Last\"/></Tutorials>");
    texts.RegisterDynamicData("tutorials.xml", FuzzScope::Text(data, size).c_str());
    TutorialManager::Instance()->Init(false);
    TutorialManager::DestroyInstance();
    FuzzScope::CheckHeap();
    return 0;
}
