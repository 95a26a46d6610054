#include "vimble/pattern/BaseHook.h"

#include "support/RecordingAssertHandler.h"
#include "vimble/pattern/BaseHookMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// An intercepted interface: each hook writes its name and passes the call on.
class Greeter : public Vimble::BaseHook<Greeter>
{
public:
    explicit Greeter(char name)
        : m_Name(name)
    {
    }
    virtual ~Greeter() = default;

    virtual void Greet(std::string& trail)
    {
        trail += m_Name;
        if (Greeter* next = GetNextHook())
            next->Greet(trail);
    }

    char GetName() const { return m_Name; }

private:
    char m_Name;
};

// A hook that answers by itself and passes nothing on.
class Silencer : public Greeter
{
public:
    using Greeter::Greeter;
    void Greet(std::string& trail) override { trail += '!'; }
};

using GreeterMgr = Vimble::BaseHookMgr<Greeter>;

// The names from the top down; checks on the way that each hook is linked
// back to the one above it and belongs to the manager.
std::string Chain(const GreeterMgr& manager)
{
    std::string names;
    const Greeter* above = nullptr;
    for (Greeter* hook = manager.GetTopHook(); hook != nullptr && names.size() < 16; hook = hook->GetNextHook())
    {
        EXPECT_EQ(hook->GetPreviousHook(), above) << "above " << hook->GetName();
        EXPECT_EQ(hook->GetHookMgr(), &manager) << hook->GetName();
        names += hook->GetName();
        above = hook;
    }
    return names;
}

// Manager M with its default hook D, a second manager N with its default E,
// and the free hooks A, B and C.
class HookWorld
{
public:
    HookWorld()
    {
        for (char name : std::string("ABCDE"))
            m_Hooks[name] = std::make_unique<Greeter>(name);
        m_Main.Register(Hook('D'));
        m_Other.Register(Hook('E'));
    }

    Greeter& Hook(char name) { return *m_Hooks.at(name); }
    GreeterMgr& Main() { return m_Main; }

    // Steps separated by blanks: "+A" registers A in M, "-A" unregisters it,
    // "A>B" is A.Hook(B), "A<B" A.HookAfter(B), "A~" A.Unhook(), "A*E" registers A in N.
    void Run(const std::string& script)
    {
        std::istringstream steps(script);
        std::string step;
        while (steps >> step)
        {
            if (step[0] == '+')
                m_Main.Register(Hook(step[1]));
            else if (step[0] == '-')
                m_Main.Unregister(Hook(step[1]));
            else if (step[1] == '>')
                Hook(step[0]).Hook(&Hook(step[2]));
            else if (step[1] == '<')
                Hook(step[0]).HookAfter(&Hook(step[2]));
            else if (step[1] == '~')
                Hook(step[0]).Unhook();
            else if (step[1] == '*')
                m_Other.Register(Hook(step[0]));
            else
                ADD_FAILURE() << "unknown step " << step;
        }
    }

private:
    GreeterMgr m_Main;
    GreeterMgr m_Other;
    // Destroyed first: each hook leaves its chain.
    std::map<char, std::unique_ptr<Greeter>> m_Hooks;
};
} // namespace

TEST(BaseHookTest, ChainsBuiltAndTakenApart)
{
    struct Case
    {
        const char* script;
        const char* chain; // from M's top down
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"", "D", {}},
        {"+A +B", "BAD", {}},
        {"+A +B -A", "BD", {}},
        {"+A +B -A -B", "D", {}},
        {"+A +B -B", "AD", {}},
        {"+A +B B~", "AD", {}},
        {"+A +B -A +A", "ABD", {}},
        {"+A +B +C -B", "CAD", {}},
        // Hooking straight onto a hook: over the top it becomes the top, below
        // it the top stays.
        {"B>D", "BD", {}},
        {"+A B>A", "BAD", {}},
        {"+A B>D", "ABD", {}},
        {"+A B<A", "ABD", {}},
        {"+A B<D", "ADB", {}},
        {"+A B<D -D", "AB", {}},
        {"+A B<A C>B", "ACBD", {}},
        // Removing what is not there changes nothing.
        {"-A", "D", {}},
        {"+A -A -A", "D", {}},
        {"A*E -A", "D", {}},
        // The default hook stays the bottom, also when the last hook over it goes.
        {"+A -D", "A", {}},
        {"-D", "", {}},
        {"-D +A", "A", {}},
        // Refused links leave every chain as it was.
        {"+A +A", "AD", {"!IsHooked()"}},
        {"+D", "D", {"!IsHooked()"}},
        {"+A A>D", "AD", {"!IsHooked()"}},
        {"+A +B A<B", "BAD", {"!IsHooked()"}},
        {"A*E +A", "D", {"!IsHooked()"}},
        {"A*E A>D", "D", {"!nextHook || m_HookMgr == nextHook->m_HookMgr", "!IsHooked()"}},
        {"A*E A<D", "D", {"!prevHook || m_HookMgr == prevHook->m_HookMgr", "!IsHooked()"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        HookWorld world;
        VimbleTest::RecordingAssertHandler recorder;
        world.Run(c.script);
        EXPECT_EQ(Chain(world.Main()), c.chain);
        std::vector<std::string> reports;
        for (const VimbleTest::AssertRecord& record : recorder.Records())
            reports.push_back(record.condition);
        EXPECT_EQ(reports, c.reports);
    }
}

TEST(BaseHookTest, RefusedHookReportsTheMessages)
{
    HookWorld world;
    world.Run("+A");
    VimbleTest::RecordingAssertHandler recorder;
    world.Run("A*E");
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].message, "Can't hook an already connected hook!");

    recorder.Clear();
    world.Run("B*E B>D");
    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.Records()[0].message, "Hooks can only be in one list(BaseHookMgr) at a time");
    EXPECT_EQ(recorder.Records()[1].message, "Can't hook an already connected hook!");
}

TEST(BaseHookTest, CallsEnterAtTheTopAndPassDown)
{
    HookWorld world;
    world.Run("+A +B");
    std::string trail;
    world.Main().GetTopHook()->Greet(trail);
    EXPECT_EQ(trail, "BAD");

    // A hook that does not pass the call on ends it.
    Silencer silencer('S');
    world.Main().Register(silencer);
    trail.clear();
    world.Main().GetTopHook()->Greet(trail);
    EXPECT_EQ(trail, "!");
    world.Main().Unregister(silencer);
}

TEST(BaseHookTest, HookStateFollowsItsLinks)
{
    HookWorld world;
    Greeter& a = world.Hook('A');
    Greeter& d = world.Hook('D');
    // Alone in its manager, the default hook is its top without being hooked.
    EXPECT_FALSE(d.IsHooked());
    EXPECT_EQ(d.GetHookMgr(), &world.Main());

    world.Run("+A");
    EXPECT_TRUE(a.IsHooked());
    EXPECT_TRUE(d.IsHooked());
    EXPECT_EQ(a.GetNextHook(), &d);
    EXPECT_EQ(d.GetPreviousHook(), &a);

    world.Run("-A");
    EXPECT_FALSE(a.IsHooked());
    EXPECT_EQ(a.GetPreviousHook(), nullptr);
    EXPECT_EQ(a.GetNextHook(), nullptr);
    EXPECT_EQ(a.GetHookMgr(), nullptr);
}

TEST(BaseHookTest, HooksChainWithoutAManager)
{
    HookWorld world;
    Greeter& a = world.Hook('A');
    Greeter& b = world.Hook('B');
    Greeter& c = world.Hook('C');
    world.Run("A>B C<B");
    EXPECT_EQ(a.GetNextHook(), &b);
    EXPECT_EQ(b.GetNextHook(), &c);
    EXPECT_EQ(c.GetPreviousHook(), &b);
    EXPECT_EQ(b.GetHookMgr(), nullptr);

    std::string trail;
    a.Greet(trail);
    EXPECT_EQ(trail, "ABC");

    world.Run("B~");
    EXPECT_EQ(a.GetNextHook(), &c);
    EXPECT_EQ(c.GetPreviousHook(), &a);
    EXPECT_EQ(Chain(world.Main()), "D");
}

TEST(BaseHookTest, AHookDestroyedWhileLinkedLeavesItsChain)
{
    HookWorld world;
    world.Run("+A");
    {
        Greeter middle('M');
        world.Main().Register(middle);
        world.Run("+B");
        EXPECT_EQ(Chain(world.Main()), "BMAD");
    }
    EXPECT_EQ(Chain(world.Main()), "BAD");
    {
        Greeter top('T');
        world.Main().Register(top);
    }
    EXPECT_EQ(Chain(world.Main()), "BAD");
}

TEST(BaseHookTest, ADestroyedManagerReleasesItsHooks)
{
    Greeter a('A');
    Greeter d('D');
    {
        GreeterMgr manager;
        manager.Register(d);
        manager.Register(a);
    }
    EXPECT_FALSE(a.IsHooked());
    EXPECT_FALSE(d.IsHooked());
    EXPECT_EQ(a.GetHookMgr(), nullptr);
    EXPECT_EQ(d.GetHookMgr(), nullptr);
}
