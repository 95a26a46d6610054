#include "vimble/core/Error.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>

using Vimble::Error;
using Vimble::U32;
using VimbleTest::RecordingAssertHandler;

namespace
{
// The process-wide default storage keeps its value between tests.
class ErrorTest : public ::testing::Test
{
protected:
    void SetUp() override { Error::Clear(); }
    void TearDown() override { Error::Clear(); }

    Error m_Error;
};

U32 g_StoredByTest = 0;

void StoreForTest(bool get, U32* value)
{
    if (get)
        *value = g_StoredByTest;
    else
        g_StoredByTest = *value;
}
} // namespace

TEST_F(ErrorTest, EveryCodeHasItsName)
{
    const char* const expected[] = {
        "Ok",
        "BadParameter",
        "OutOfRange",
        "Overflow",
        "Unsupported",
        "NotFound",
        "DeviceNotFound",
        "AlreadyInUse",
        "FileNotFound",
        "PathNotFound",
        "Conflict",
        "LowLevelError",
        "Corrupted",
        "Processing",
        "AlreadyExist",
        "AccessDenied",
        "DeviceFull",
        "DeviceNotReady",
        "NotInitialized",
        "AlreadyInitialized",
        "NoDataAvailable",
        "WrongVersion",
        "OutOfMemory",
        "TimeOut",
        "InputError",
        "OutputError",
        "OutOfMBufs",
        "OutOfRequests",
        "OperationAborted",
        "SharingViolation",
        "BufferTooSmall",
        "Unknown",
    };
    static_assert(std::size(expected) == Error::nb_err_max);
    for (U32 code = 0; code < Error::nb_err_max; ++code)
        EXPECT_STREQ(Error::GetText(code), expected[code]) << code;
}

TEST_F(ErrorTest, SetKeepsCodesUpToUnknownAndStoresLargerOnesAsUnknown)
{
    struct Case
    {
        U32 code;
        U32 stored;
    };
    const Case cases[] = {{Error::Ok, 0}, {Error::TimeOut, 23}, {Error::Unknown, 31}, {32, 31},
                          {40, 31},       {0xFFFFFFFFu, 31}};
    for (const Case& c : cases)
    {
        Error::Set(c.code);
        EXPECT_EQ(Error::Get(), c.stored) << c.code;
    }
}

TEST_F(ErrorTest, TextOfCode32IsTheCurrentCodeAndLargerCodesAreUnknown)
{
    Error::Set(Error::FileNotFound);
    EXPECT_STREQ(Error::GetText(Error::nb_err_max), "FileNotFound");
    EXPECT_STREQ(Error::GetText(33), "Unknown");
    EXPECT_STREQ(Error::GetText(99), "Unknown");
}

TEST_F(ErrorTest, AnInstalledStorageFunctionKeepsTheCodeUntilTheDefaultIsBack)
{
    Error::Set(Error::Conflict);
    const Error::StorageFunction previous = Error::SetStorageFunction(&StoreForTest);
    Error::Set(Error::Corrupted);
    EXPECT_EQ(g_StoredByTest, U32{Error::Corrupted});
    EXPECT_EQ(Error::Get(), U32{Error::Corrupted});

    // Installing none restores the process-wide value, untouched meanwhile.
    EXPECT_EQ(Error::SetStorageFunction(nullptr), &StoreForTest);
    EXPECT_EQ(Error::Get(), U32{Error::Conflict});
    EXPECT_EQ(Error::SetStorageFunction(previous), previous);
}

TEST(ErrorSingletonTest, UseAfterShutDownIsReportedAndTheCodeStillKept)
{
    {
        Error error;
        EXPECT_EQ(Error::GetInstance(), &error);
    }
    RecordingAssertHandler recorder;
    Error::Set(Error::NotFound);
    EXPECT_EQ(Error::Get(), U32{Error::NotFound});
    EXPECT_EQ(recorder.ConditionsAndMessages(),
              (std::vector<std::string>(2, "pRef != (Error*)-1 / Vimble called after it was shutdown")));
    Error::Clear();
}
