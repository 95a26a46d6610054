#include "vimble/container/MBufNodeDispenserHolder.h"

#include "vimble/container/LockFreeNodeDispenser.h"
#include "vimble/core/Config.h"
#include "vimble/core/SingletonGuard.h"

#include "support/FrameworkScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

using namespace Vimble;

TEST(MBufNodeDispenserHolderTest, StartUpBuildsTheDispenserWithTheConfiguredNodeCount)
{
    struct Case
    {
        S32 configured;
        U32 preAllocated;
    };
    const S32 saved = GetConfig()->m_MBufInitialNodeCount;
    for (const Case c : {Case{0, 0}, Case{5, 5}, Case{-3, 0}})
    {
        SCOPED_TRACE(c.configured);
        GetConfig()->m_MBufInitialNodeCount = c.configured;
        {
            VimbleTest::FrameworkScope framework;
            LockFreeNodeDispenser<MBuf*>* const dispenser = MBufNodeDispenserHolder::GetInstance()->GetDispenser();
            ASSERT_NE(dispenser, nullptr);
            EXPECT_EQ(LockFreeNodeDispenser<MBuf*>::GetGlobal(), dispenser);
            EXPECT_EQ(dispenser->GetPreAllocatedCount(), c.preAllocated);
            EXPECT_EQ(dispenser->GetFreeCount(), static_cast<S32>(c.preAllocated));
        }
        EXPECT_EQ(LockFreeNodeDispenser<MBuf*>::GetGlobal(), nullptr);
        VimbleTest::RecordingAssertHandler quiet;
        EXPECT_FALSE(IsSingletonLive(MBufNodeDispenserHolder::GetInstance()));
    }
    GetConfig()->m_MBufInitialNodeCount = saved;
}
