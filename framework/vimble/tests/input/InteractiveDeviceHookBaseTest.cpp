#include "vimble/input/InteractiveDeviceHookBase.h"

#include "vimble/input/InteractiveDeviceManager.h"
#include "vimble/input/KeyboardHook.h"

#include "support/FrameworkScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingKeyboard.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vimble;
using VimbleTest::CallLog;
using VimbleTest::RecordingKeyboard;

namespace
{
// A keyboard hook that notes the calls that pass through it.
class TracingKeyboardHook : public KeyboardHook
{
public:
    TracingKeyboardHook(const char* pName, CallLog& log, RecordingKeyboard* pKeyboard)
        : KeyboardHook(pKeyboard)
        , m_Name(pName)
        , m_Log(log)
    {
    }
    TracingKeyboardHook(const char* pName, CallLog& log, KeyboardHook* pHook)
        : KeyboardHook(pHook)
        , m_Name(pName)
        , m_Log(log)
    {
    }

    void Update(U32 stamp) override
    {
        m_Log.push_back(m_Name + ":Update(" + std::to_string(stamp) + ")");
        KeyboardHook::Update(stamp);
    }
    U32 PollConnection(U32 stamp) override
    {
        m_Log.push_back(m_Name + ":PollConnection(" + std::to_string(stamp) + ")");
        return KeyboardHook::PollConnection(stamp);
    }
    bool IsKeyDown(KeyCode key) const override
    {
        m_Log.push_back(m_Name + ":IsKeyDown(" + std::to_string(key) + ")");
        return KeyboardHook::IsKeyDown(key);
    }

private:
    std::string m_Name;
    CallLog& m_Log;
};

class InteractiveDeviceHookBaseTest : public testing::Test
{
protected:
    InteractiveDeviceHookBaseTest()
    {
        Manager().RegisterDevice(&m_Device);
        m_Log.clear();
    }

    static InteractiveDeviceManager& Manager() { return *InteractiveDeviceManager::GetInstance(); }

    VimbleTest::FrameworkScope m_Framework;
    CallLog m_Log;
    RecordingKeyboard m_Device{"Device", &m_Log};
};

TEST_F(InteractiveDeviceHookBaseTest, AHookOverARegisteredDeviceIsItsActiveDeviceAndTheUpdatePassesThroughIt)
{
    {
        TracingKeyboardHook hook("Hook", m_Log, &m_Device);
        EXPECT_EQ(Manager().GetActiveDevice(0), &hook);
        EXPECT_EQ(Manager().GetDevice(0), &m_Device);
        EXPECT_EQ(hook.GetID(), 0);
        EXPECT_EQ(hook.GetHookedDevice(), &m_Device);

        Manager().Update(7);
        EXPECT_EQ(m_Log, (CallLog{"Hook:PollConnection(7)", "Device:PollConnection(7)", "Hook:Update(7)",
                                  "Device:Update(7)"}));
    }

    // Removing the hook gives the entry back to the device.
    EXPECT_EQ(Manager().GetActiveDevice(0), &m_Device);
    m_Log.clear();
    Manager().Update(8);
    EXPECT_EQ(m_Log, (CallLog{"Device:PollConnection(8)", "Device:Update(8)"}));
}

TEST_F(InteractiveDeviceHookBaseTest, AHookOverAnUnregisteredDeviceLeavesTheManagerAlone)
{
    RecordingKeyboard loose("Loose", &m_Log);
    ASSERT_EQ(loose.GetID(), InteractiveDevice::UNREGISTERED_DEVICE);
    {
        TracingKeyboardHook hook("Hook", m_Log, &loose);
        EXPECT_EQ(hook.GetID(), InteractiveDevice::UNREGISTERED_DEVICE);
        EXPECT_FALSE(Manager().SetActiveDevice(&hook));
        EXPECT_FALSE(Manager().SetActiveDevice(&loose));
    }
    EXPECT_EQ(Manager().GetDeviceCount(), 1u);
    EXPECT_EQ(Manager().GetActiveDevice(0), &m_Device);
    EXPECT_EQ(Manager().GetActiveDevice(InteractiveDevice::UNREGISTERED_DEVICE), nullptr);
}

TEST_F(InteractiveDeviceHookBaseTest, DestroyingHooksInEitherOrderKeepsTheChainAndTheEntryOnTheTop)
{
    struct Case
    {
        bool lowerFirst;
        const char* topAfterFirst;
        CallLog pathAfterFirst;
    };
    const Case cases[] = {
        {false, "A", {"A:IsKeyDown(4)", "Device:IsKeyDown(4)"}},
        {true, "B", {"B:IsKeyDown(4)", "Device:IsKeyDown(4)"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lowerFirst);
        auto a = std::make_unique<TracingKeyboardHook>("A", m_Log, &m_Device);
        auto b = std::make_unique<TracingKeyboardHook>("B", m_Log, a.get());
        EXPECT_EQ(Manager().GetActiveDevice(0), b.get());
        EXPECT_EQ(b->GetLowerHook(), a.get());
        EXPECT_EQ(a->GetUpperHook(), b.get());
        m_Log.clear();
        b->IsKeyDown(4);
        EXPECT_EQ(m_Log, (CallLog{"B:IsKeyDown(4)", "A:IsKeyDown(4)", "Device:IsKeyDown(4)"}));

        std::unique_ptr<TracingKeyboardHook>& first = c.lowerFirst ? a : b;
        std::unique_ptr<TracingKeyboardHook>& second = c.lowerFirst ? b : a;
        first.reset();
        EXPECT_EQ(Manager().GetActiveDevice(0), second.get());
        EXPECT_EQ(second->GetHookedDevice(), &m_Device);
        EXPECT_EQ(second->GetNextInterface(), static_cast<KeyboardInterface*>(&m_Device));
        EXPECT_EQ(second->GetLowerHook(), nullptr);
        EXPECT_EQ(second->GetUpperHook(), nullptr);
        m_Log.clear();
        second->IsKeyDown(4);
        EXPECT_EQ(m_Log, c.pathAfterFirst);

        second.reset();
        EXPECT_EQ(Manager().GetActiveDevice(0), &m_Device);
    }
}

TEST_F(InteractiveDeviceHookBaseTest, AHookBuiltOverACoveredHookGoesBetweenItAndTheTop)
{
    TracingKeyboardHook a("A", m_Log, &m_Device);
    TracingKeyboardHook b("B", m_Log, &a);
    TracingKeyboardHook c("C", m_Log, &a);

    EXPECT_EQ(Manager().GetActiveDevice(0), &b);
    EXPECT_EQ(c.GetLowerHook(), &a);
    EXPECT_EQ(c.GetUpperHook(), &b);
    EXPECT_EQ(b.GetLowerHook(), &c);
    EXPECT_EQ(b.GetHookedDevice(), &c);
    m_Log.clear();
    b.IsKeyDown(9);
    EXPECT_EQ(m_Log, (CallLog{"B:IsKeyDown(9)", "C:IsKeyDown(9)", "A:IsKeyDown(9)", "Device:IsKeyDown(9)"}));
    m_Log.clear();
    Manager().Update(2);
    EXPECT_EQ(m_Log,
              (CallLog{"B:PollConnection(2)", "C:PollConnection(2)", "A:PollConnection(2)", "Device:PollConnection(2)",
                       "B:Update(2)", "C:Update(2)", "A:Update(2)", "Device:Update(2)"}));
}

TEST_F(InteractiveDeviceHookBaseTest, AHookTakenOutOfItsChainStaysOut)
{
    TracingKeyboardHook first("First", m_Log, &m_Device);
    first.Unhook();
    EXPECT_EQ(Manager().GetActiveDevice(0), &m_Device);
    {
        TracingKeyboardHook second("Second", m_Log, &m_Device);
        first.Unhook();
        EXPECT_EQ(Manager().GetActiveDevice(0), &second);
    }
    EXPECT_EQ(Manager().GetActiveDevice(0), &m_Device);
}

TEST_F(InteractiveDeviceHookBaseTest, HookingOntoNothingIsRefused)
{
    VimbleTest::RecordingAssertHandler asserts;
    KeyboardHook hook(static_cast<KeyboardHook*>(nullptr));
    EXPECT_TRUE(asserts.Saw("pLowerHook != nullptr && pLowerHook != this"));
    EXPECT_EQ(hook.GetLowerHook(), nullptr);
    EXPECT_EQ(hook.GetID(), InteractiveDevice::UNREGISTERED_DEVICE);
    EXPECT_FALSE(hook.IsConnected());

    asserts.Clear();
    KeyboardHook onDevice(&m_Device);
    onDevice.Hook(&onDevice);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(Manager().GetActiveDevice(0), &onDevice);
}
} // namespace
