#include "DirectInputRequests.h"
#include "dinput.h"

#include <gtest/gtest.h>

namespace
{
constexpr IID OtherInterface = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

TEST(DirectInputTest, CreationHandsOutNoInterfaceAndSaysWhy)
{
    struct Case
    {
        DWORD version;
        const IID* iid;
        bool withOutput;
        HRESULT expected;
    };
    const Case cases[] = {
        {0x0800, &IID_IDirectInput8W, true, DIERR_UNSUPPORTED},
        {0x0800, &IID_IDirectInput8A, true, DIERR_UNSUPPORTED},
        {0x0900, &IID_IDirectInput8W, true, DIERR_OLDDIRECTINPUTVERSION},
        {0x0700, &IID_IDirectInput8W, true, DIERR_BETADIRECTINPUTVERSION},
        {0x0800, &OtherInterface, true, DIERR_NOINTERFACE},
        {0x0800, &IID_IDirectInput8W, false, DIERR_INVALIDPARAM},
    };
    int module = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        const DWORD callsBefore = GetDirectInputCreateCount();
        LPVOID output = &module;
        EXPECT_EQ(DirectInput8Create(&module, c.version, *c.iid, c.withOutput ? &output : nullptr, nullptr),
                  c.expected);
        EXPECT_TRUE(FAILED(c.expected));
        if (c.withOutput)
        {
            EXPECT_EQ(output, nullptr);
        }

        EXPECT_EQ(GetDirectInputCreateCount(), callsBefore + 1);
        DirectInputCreateRequest request{};
        ASSERT_TRUE(GetLastDirectInputCreateRequest(request));
        EXPECT_EQ(request.m_Instance, &module);
        EXPECT_EQ(request.m_Version, c.version);
        EXPECT_TRUE(request.m_Interface == *c.iid);
        EXPECT_EQ(request.m_HasOutput, c.withOutput);
        EXPECT_FALSE(request.m_HasOuter);
        EXPECT_EQ(request.m_Result, c.expected);
    }
}
} // namespace
