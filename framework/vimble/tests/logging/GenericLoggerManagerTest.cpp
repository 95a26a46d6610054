#include "vimble/logging/GenericLoggerManager.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::RecordingAssertHandler;

namespace
{
constexpr U32 WriteAndCreate = 6;

// What happened to which logger, as "<event> <name>".
std::vector<std::string> g_Events;
std::map<const GenericLogger*, std::string> g_Names;

// A logger named for the event record; it closes into the record too. The
// hooks see it while its base is built, so they find the name by address.
class NamedLogger : public GenericLogger
{
public:
    explicit NamedLogger(const char* pName)
        : GenericLogger(Named(this, pName))
        , m_pName(pName)
    {
    }
    ~NamedLogger() override
    {
        if (GenericLoggerManager* const manager = GenericLoggerManager::FindInstance())
            manager->Unregister(this);
    }
    void OnClose() override { g_Events.push_back(std::string("close ") + m_pName); }

    const char* m_pName;

private:
    static U32 Named(const GenericLogger* pLogger, const char* pName)
    {
        g_Names[pLogger] = pName;
        return WriteAndCreate;
    }
};

void OnRegister(GenericLogger* pLogger)
{
    g_Events.push_back("register " + g_Names[pLogger]);
}

void OnUnregister(GenericLogger* pLogger)
{
    g_Events.push_back("unregister " + g_Names[pLogger]);
}

class GenericLoggerManagerTest : public ::testing::Test
{
protected:
    GenericLoggerManagerTest()
    {
        g_Events.clear();
        g_Names.clear();
    }

    GenericLoggerManager m_Manager;
};
} // namespace

TEST_F(GenericLoggerManagerTest, LoggersAreListedInRegistrationOrderOnce)
{
    NamedLogger first("first");
    NamedLogger second("second");
    EXPECT_FALSE(m_Manager.Register(&first));
    EXPECT_EQ(m_Manager.GetLogger(0), &first);
    EXPECT_EQ(m_Manager.GetLogger(1), &second);
    EXPECT_EQ(m_Manager.GetLogger(2), nullptr);

    m_Manager.Unregister(&first);
    EXPECT_EQ(m_Manager.GetLogger(0), &second);
    EXPECT_TRUE(m_Manager.Register(&first));
    EXPECT_EQ(m_Manager.GetLogger(1), &first);
}

TEST_F(GenericLoggerManagerTest, ANewRegisterHookMeetsEveryRegisteredLoggerFirst)
{
    NamedLogger first("first");
    NamedLogger second("second");
    m_Manager.SetRegisterHook(&OnRegister);
    NamedLogger third("third");
    EXPECT_EQ(g_Events, (std::vector<std::string>{"register first", "register second", "register third"}));

    g_Events.clear();
    m_Manager.SetRegisterHook(GenericLoggerManager::Hook());
    NamedLogger fourth("fourth");
    EXPECT_TRUE(g_Events.empty());
}

TEST_F(GenericLoggerManagerTest, ALoggerClosesBeforeTheUnregisterHookSeesIt)
{
    m_Manager.SetUnregisterHook(&OnUnregister);
    {
        NamedLogger logger("one");
    }
    NamedLogger other("other");
    m_Manager.Unregister(&other);
    m_Manager.Unregister(&other);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"close one", "unregister one", "close other", "unregister other"}));
}

TEST_F(GenericLoggerManagerTest, UnregisterAllLetsEveryLoggerGoHeadFirst)
{
    NamedLogger first("first");
    NamedLogger second("second");
    m_Manager.SetUnregisterHook(&OnUnregister);
    m_Manager.UnregisterAll();
    EXPECT_EQ(g_Events,
              (std::vector<std::string>{"close first", "unregister first", "close second", "unregister second"}));
    EXPECT_EQ(m_Manager.GetLogger(0), nullptr);
    EXPECT_FALSE(first.IsRegistered());
}

TEST(GenericLoggerManagerLifetimeTest, TheAccessorReportsUseAfterShutDown)
{
    {
        GenericLoggerManager manager;
        EXPECT_EQ(GenericLoggerManager::GetInstance(), &manager);
    }
    RecordingAssertHandler asserts;
    EXPECT_EQ(GenericLoggerManager::FindInstance(), nullptr);
    GenericLoggerManager::GetInstance();
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              (std::vector<std::string>{"pRef != (GenericLoggerManager*)-1 / Vimble called after it was shutdown"}));
}
