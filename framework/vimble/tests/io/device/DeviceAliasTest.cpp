#include "vimble/device/DeviceAlias.h"

#include "support/DeviceManagerScope.h"
#include "support/RecordingAssertHandler.h"
#include "vimble/core/Error.h"
#include "vimble/core/Platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Vimble::DeviceAlias;
using Vimble::Error;

class DeviceAliasTest : public ::testing::Test
{
protected:
    Vimble::DeviceManager& Manager() { return m_Scope.Manager(); }

    VimbleTest::DeviceManagerScope m_Scope;
};

TEST_F(DeviceAliasTest, SetSplitsNameAndTargetAndRegisters)
{
    DeviceAlias alias;
    alias.Set("dvd:=/media/dvd/");
    EXPECT_STREQ(alias.GetName(), "dvd:");
    EXPECT_STREQ(alias.GetTarget(), "/media/dvd/");
    EXPECT_EQ(Manager().GetAlias(0), &alias);

    // Setting it again replaces it in the registry.
    alias.Set("dvd:", "/mnt/");
    EXPECT_STREQ(alias.GetTarget(), "/mnt/");
    EXPECT_EQ(Manager().GetAlias(0), &alias);
    EXPECT_EQ(Manager().GetAlias(1), nullptr);
}

TEST_F(DeviceAliasTest, ATextWithoutEqualsSignIsNoAlias)
{
    DeviceAlias alias;
    alias.Set("dvd:");
    EXPECT_EQ(Manager().GetAlias(0), nullptr);
    EXPECT_STREQ(alias.GetTarget(), "");

    // An alias in the registry leaves it.
    alias.Set("dvd:=/media/");
    ASSERT_EQ(Manager().GetAlias(0), &alias);
    alias.Set("dvd:/media/");
    EXPECT_EQ(Manager().GetAlias(0), nullptr);
    EXPECT_STREQ(alias.GetTarget(), "");
}

TEST_F(DeviceAliasTest, ANameWithoutSeparatorIsReportedAndStillRegistered)
{
    const std::string message = "Make sure that your alias end with a valid separator!";
    struct Case
    {
        std::string condition;
        std::function<void(DeviceAlias&)> set;
    };
    const Case cases[] = {
        {"*(pIndex-1) == ':' || *(pIndex-1) == '\\\\' || *(pIndex-1) == '/'",
         [](DeviceAlias& alias) { alias.Set("dvd=/media/"); }},
        {"m_pAlias[aliasLen-1] == ':' || m_pAlias[aliasLen-1] == '\\\\' || m_pAlias[aliasLen-1] == '/'",
         [](DeviceAlias& alias) { alias.Set("dvd", "/media/"); }},
    };
    for (const Case& c : cases)
    {
        DeviceAlias alias;
        VimbleTest::RecordingAssertHandler asserts;
        c.set(alias);
        EXPECT_EQ(asserts.ConditionsAndMessages(), std::vector<std::string>{c.condition + " / " + message});
        EXPECT_STREQ(alias.GetName(), "dvd");
        EXPECT_EQ(Manager().GetAlias(0), &alias);
    }
}

TEST_F(DeviceAliasTest, MisuseIsReported)
{
    VimbleTest::RecordingAssertHandler asserts;
    DeviceAlias alias;
    EXPECT_STREQ(alias.GetName(), "");
    alias.Set(nullptr);
    alias.Set(std::string(300, 'a').c_str());
    EXPECT_EQ(asserts.Conditions(),
              (std::vector<std::string>{"Zar::StringLength(m_pAlias) != 0", "pAliasString",
                                        "Zar::StringLength(pAliasString) <= VIMBLE_CFG_FILENAME_MAXLENGTH"}));

    // An empty name: reported, and the manager refuses it.
    asserts.Clear();
    DeviceAlias empty;
    empty.Set("=/media/");
    EXPECT_EQ(asserts.Conditions(),
              (std::vector<std::string>{"*(pIndex-1) == ':' || *(pIndex-1) == '\\\\' || *(pIndex-1) == '/'",
                                        "Alias.GetName()"}));
    EXPECT_EQ(Manager().GetAlias(0), nullptr);
}

TEST_F(DeviceAliasTest, ATargetTakesTheRoomTheNameLeaves)
{
    DeviceAlias alias;
    const std::string target(250, 't');
    VimbleTest::RecordingAssertHandler asserts;
    alias.Set("game:", target.c_str());
    EXPECT_EQ(asserts.Conditions(),
              std::vector<std::string>{"aliasLen + Zar::StringLength(pTarget) < VIMBLE_CFG_FILENAME_MAXLENGTH"});
    EXPECT_EQ(std::string(alias.GetTarget()), target.substr(0, 249));
}

TEST_F(DeviceAliasTest, DefaultAliasesNameAFolderWithAFinalSeparator)
{
    char workingDirectory[4096];
    ASSERT_GT(Vimble::Platform::GetWorkingDirectory(workingDirectory, sizeof workingDirectory), 0u);
    const std::string current = std::string(workingDirectory) + (workingDirectory[1] == 0 ? "" : "\\");
    struct Case
    {
        const char* name;
        const char* folder;
        std::string target;
    };
    const Case cases[] = {
        {"game:", "/opt/skirmane", "/opt/skirmane\\"},
        {"dvd:", "/media/dvd/", "/media/dvd/"},
        {"host:", "C:\\Host\\", "C:\\Host\\"},
        {"game:", "", current},
        {"game:", nullptr, current},
    };
    for (const Case& c : cases)
    {
        DeviceAlias alias;
        alias.SetToFolder(c.name, c.folder);
        EXPECT_STREQ(alias.GetName(), c.name);
        EXPECT_EQ(std::string(alias.GetTarget()), c.target) << (c.folder ? c.folder : "(null)");
        EXPECT_EQ(Manager().GetAlias(0), &alias);
    }
}

TEST_F(DeviceAliasTest, DestroyingASetAliasRemovesIt)
{
    {
        DeviceAlias alias;
        alias.Set("host:=/srv/");
        EXPECT_EQ(Manager().GetAlias(0), &alias);
    }
    EXPECT_EQ(Manager().GetAlias(0), nullptr);
}
} // namespace
