#include "vimble/input/InteractiveDeviceManager.h"

#include "vimble/core/SingletonGuard.h"
#include "vimble/core/System.h"
#include "vimble/input/InteractiveDeviceHook.h"

#include "support/ConsoleCapture.h"
#include "support/FrameworkScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingKeyboard.h"

#include <DirectInputRequests.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>

using namespace Vimble;
using VimbleTest::CallLog;
using VimbleTest::RecordingKeyboard;

namespace
{
InteractiveDeviceManager& Manager()
{
    return *InteractiveDeviceManager::GetInstance();
}

// Notes, per list, the devices the manager tells about.
class ListenerLog
{
public:
    ListenerLog()
    {
        Manager().AddRegisteredListener(InteractiveDeviceManager::DeviceListener(this, &ListenerLog::Registered));
        Manager().AddConnectedListener(InteractiveDeviceManager::DeviceListener(this, &ListenerLog::Connected));
        Manager().AddDisconnectedListener(InteractiveDeviceManager::DeviceListener(this, &ListenerLog::Disconnected));
    }

    std::vector<std::pair<std::string, InteractiveDevice*>> m_Calls;

private:
    void Registered(InteractiveDevice* pDevice) { m_Calls.emplace_back("registered", pDevice); }
    void Connected(InteractiveDevice* pDevice) { m_Calls.emplace_back("connected", pDevice); }
    void Disconnected(InteractiveDevice* pDevice) { m_Calls.emplace_back("disconnected", pDevice); }
};
} // namespace

TEST(InteractiveDeviceManagerTest, StartUpAsksForDirectInputAndGoesOnWithoutIt)
{
    const DWORD callsBefore = GetDirectInputCreateCount();
    VimbleTest::ConsoleCapture console;
    VimbleTest::FrameworkScope framework;

    EXPECT_EQ(GetDirectInputCreateCount(), callsBefore + 1);
    DirectInputCreateRequest request{};
    ASSERT_TRUE(GetLastDirectInputCreateRequest(request));
    EXPECT_EQ(request.m_Instance, GetModuleHandle());
    EXPECT_EQ(request.m_Version, 0x0800u);
    EXPECT_TRUE(request.m_Interface == IID_IDirectInput8W);
    EXPECT_TRUE(request.m_HasOutput);
    EXPECT_FALSE(request.m_HasOuter);

    ASSERT_EQ(console.Lines().size(), 2u);
    EXPECT_EQ(console.Lines()[0].m_Text,
              "[Vimble::InteractiveDeviceManager] ERROR: DirectInput8Create: The function called is not supported at "
              "this time\n");
    EXPECT_EQ(console.Lines()[1].m_Text,
              "[Vimble::InteractiveDeviceManager] ERROR: Unable to create the DirectX input interface\n");
    EXPECT_EQ(console.Lines()[1].m_Channel, 0x2000008u);

    EXPECT_FALSE(Manager().HasInputInterface());
    EXPECT_EQ(Manager().GetDeviceCount(), 0u);
    Manager().Update(1);
}

TEST(InteractiveDeviceManagerTest, RegisteredDevicesTakeTheNextIdentifierInBothTables)
{
    VimbleTest::FrameworkScope framework;
    ListenerLog listeners;
    RecordingKeyboard first("First");
    RecordingKeyboard second("Second");
    Manager().RegisterDevice(&first);
    Manager().RegisterDevice(&second);

    EXPECT_EQ(first.GetID(), 0);
    EXPECT_EQ(second.GetID(), 1);
    EXPECT_EQ(Manager().GetDevice(1), &second);
    EXPECT_EQ(Manager().GetActiveDevice(1), &second);
    EXPECT_EQ(Manager().GetDevice(2), nullptr);
    EXPECT_EQ(listeners.m_Calls, (decltype(listeners.m_Calls){{"registered", &first}, {"registered", &second}}));

    // A device that has an identifier is reported and registered again.
    VimbleTest::RecordingAssertHandler asserts;
    Manager().RegisterDevice(&first);
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"pad->GetID() == InteractiveDevice::UNREGISTERED_DEVICE"});
    EXPECT_EQ(first.GetID(), 2);
    EXPECT_EQ(Manager().GetDeviceCount(), 3u);
}

TEST(InteractiveDeviceManagerTest, IdentifiersRunOutBeforeTheUnregisteredOne)
{
    VimbleTest::FrameworkScope framework;
    std::deque<RecordingKeyboard> devices(InteractiveDeviceManager::MaxDevices + 1);
    for (U32 i = 0; i < InteractiveDeviceManager::MaxDevices; ++i)
        Manager().RegisterDevice(&devices[i]);
    EXPECT_EQ(devices[254].GetID(), 254);

    VimbleTest::RecordingAssertHandler asserts;
    Manager().RegisterDevice(&devices.back());
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(devices.back().GetID(), InteractiveDevice::UNREGISTERED_DEVICE);
    EXPECT_EQ(Manager().GetDeviceCount(), InteractiveDeviceManager::MaxDevices);
    EXPECT_FALSE(Manager().SetActiveDevice(&devices.back()));
}

TEST(InteractiveDeviceManagerTest, SetActiveDeviceEntersOnlyRegisteredIdentifiers)
{
    struct Case
    {
        U8 id;
        bool entered;
    };
    VimbleTest::FrameworkScope framework;
    RecordingKeyboard registered("Registered");
    Manager().RegisterDevice(&registered);
    for (const Case c : {Case{0, true}, Case{1, false}, Case{InteractiveDevice::UNREGISTERED_DEVICE, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.id));
        RecordingKeyboard other("Other");
        other.SetID(c.id);
        EXPECT_EQ(Manager().SetActiveDevice(&other), c.entered);
        EXPECT_EQ(Manager().GetActiveDevice(0), c.entered ? &other : static_cast<InteractiveDevice*>(&registered));
        EXPECT_EQ(Manager().GetActiveDevice(c.id), c.entered ? &other : nullptr);
        Manager().SetActiveDevice(&registered);
    }
    EXPECT_FALSE(Manager().SetActiveDevice(nullptr));
}

TEST(InteractiveDeviceManagerTest, UpdatePollsEveryDeviceThenUpdatesTheConnectedOnes)
{
    VimbleTest::FrameworkScope framework;
    CallLog log;
    RecordingKeyboard pad("Pad", &log);
    RecordingKeyboard wheel("Wheel", &log);
    Manager().RegisterDevice(&pad);
    Manager().RegisterDevice(&wheel);
    // Connected and disconnected in the same frame, in that order; the
    // wheel is not connected, so it is polled but not updated.
    pad.SetConnectionFlags(InteractiveDevice::CONNECTION_BECAME_CONNECTED |
                           InteractiveDevice::CONNECTION_BECAME_DISCONNECTED);
    wheel.SetConnected(false);
    wheel.SetConnectionFlags(InteractiveDevice::CONNECTION_NOT_CONNECTED);
    ListenerLog listeners;
    log.clear();

    Manager().Update(5);
    EXPECT_EQ(log, (CallLog{"Pad:PollConnection(5)", "Wheel:PollConnection(5)", "Pad:Update(5)"}));
    EXPECT_EQ(listeners.m_Calls, (decltype(listeners.m_Calls){{"connected", &pad}, {"disconnected", &pad}}));
}

TEST(InteractiveDeviceManagerTest, ListenersHearOfTheDeviceAHookWraps)
{
    VimbleTest::FrameworkScope framework;
    RecordingKeyboard keyboard;
    Manager().RegisterDevice(&keyboard);
    InteractiveDeviceHook hook(&keyboard);
    ASSERT_TRUE(Manager().SetActiveDevice(&hook));
    keyboard.SetConnectionFlags(InteractiveDevice::CONNECTION_BECAME_CONNECTED);
    ListenerLog listeners;

    Manager().Update(1);
    EXPECT_EQ(listeners.m_Calls, (decltype(listeners.m_Calls){{"connected", &keyboard}}));
    EXPECT_EQ(keyboard.Calls(), (CallLog{"Keyboard:SetID(0)", "Keyboard:PollConnection(1)", "Keyboard:Update(1)"}));
}

TEST(InteractiveDeviceManagerTest, RemovedListenersAreNoLongerCalled)
{
    VimbleTest::FrameworkScope framework;
    static std::vector<InteractiveDevice*> s_Heard;
    s_Heard.clear();
    const InteractiveDeviceManager::DeviceListener listener([](InteractiveDevice* pDevice)
                                                            { s_Heard.push_back(pDevice); });
    Manager().AddRegisteredListener(listener);
    Manager().AddRegisteredListener(listener);
    RecordingKeyboard first("First");
    Manager().RegisterDevice(&first);
    EXPECT_TRUE(Manager().RemoveRegisteredListener(listener));
    EXPECT_FALSE(Manager().RemoveRegisteredListener(listener));
    RecordingKeyboard second("Second");
    Manager().RegisterDevice(&second);
    EXPECT_EQ(s_Heard, (std::vector<InteractiveDevice*>{&first, &first}));
}

TEST(InteractiveDeviceManagerTest, TheAccessorReportsUseOutsideTheFrameworksLife)
{
    {
        VimbleTest::FrameworkScope framework;
        EXPECT_TRUE(IsSingletonLive(InteractiveDeviceManager::GetInstance()));
    }
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_FALSE(IsSingletonLive(InteractiveDeviceManager::GetInstance()));
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].condition, "pRef != (InteractiveDeviceManager*)-1");
    EXPECT_EQ(asserts.Records()[0].message, "Vimble called after it was shutdown");
}
