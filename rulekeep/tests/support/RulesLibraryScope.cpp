#include "support/RulesLibraryScope.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/inputoutput/FileReader.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/log/ProfiledMethod.h"
#include "rulekeep/log/QuillException.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/staticdata/StaticDataManager.h"
#include "vimble/core/Initializer.h"

namespace RulekeepTest
{
RulesLibraryScope::RulesLibraryScope()
{
    Vimble::Initializer::Start();
}

RulesLibraryScope::~RulesLibraryScope()
{
    ResetRulesLibrary();
    Vimble::Initializer::Stop();
}

void RulesLibraryScope::ResetRulesLibrary()
{
    Quill::ShutDown();
    CardManager::DestroyInstance();
    GameEntity::ResetUniqueIDs();
    GameplayLogger::Shutdown();
    StaticDataManager::DestroyInstance();
    FileReader::SetDiskFirst(true);
    ProfiledMethod::SetProfileCallback(nullptr);
    QuillException::s_throwExceptionOnAssert = false;
    Quill::SetDebugCommandsEnabled(false);
}
} // namespace RulekeepTest
