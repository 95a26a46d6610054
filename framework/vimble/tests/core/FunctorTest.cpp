#include "vimble/core/Functor.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Vimble::S32;
using Vimble::U32;
using Operation = Vimble::Functor<S32(S32, S32)>;

S32 Add(S32 a, S32 b)
{
    return a + b;
}

S32 Subtract(S32 a, S32 b)
{
    return a - b;
}

class Accumulator
{
public:
    explicit Accumulator(S32 start)
        : m_Total(start)
    {
    }
    virtual ~Accumulator() = default;

    S32 AddBoth(S32 a, S32 b) { return m_Total += a + b; }
    S32 Peek(S32 a, S32 b) const { return m_Total + a * b; }
    virtual S32 Scale(S32 a, S32 b) { return m_Total * a * b; }

    S32 GetTotal() const { return m_Total; }

private:
    S32 m_Total;
};

class Doubler : public Accumulator
{
public:
    using Accumulator::Accumulator;
    S32 Scale(S32 a, S32 b) override { return 2 * Accumulator::Scale(a, b); }
};
} // namespace

TEST(FunctorTest, HoldsFourWords)
{
    EXPECT_EQ(sizeof(Operation), 4 * sizeof(void*));
    EXPECT_EQ(sizeof(Vimble::Functor<void()>), 4 * sizeof(void*));
}

TEST(FunctorTest, CallsAPlainFunction)
{
    const Operation add(&Add);
    EXPECT_TRUE(add.IsBound());
    EXPECT_EQ(add(2, 3), 5);

    // Accepted wherever a functor is expected.
    const Operation subtract = &Subtract;
    EXPECT_EQ(subtract(2, 3), -1);
}

TEST(FunctorTest, CallsAMemberFunctionOnItsObject)
{
    Accumulator accumulator(10);
    const Operation addBoth(&accumulator, &Accumulator::AddBoth);
    EXPECT_EQ(addBoth(1, 2), 13);
    EXPECT_EQ(addBoth(3, 4), 20);
    EXPECT_EQ(accumulator.GetTotal(), 20);

    const Accumulator& constant = accumulator;
    const Operation peek(&constant, &Accumulator::Peek);
    EXPECT_EQ(peek(3, 4), 32);
}

TEST(FunctorTest, AVirtualMemberCallsTheObjectsOverride)
{
    Doubler doubler(5);
    Accumulator plain(5);
    const Operation onDoubler(&doubler, &Accumulator::Scale);
    const Operation onPlain(&plain, &Accumulator::Scale);
    EXPECT_EQ(onDoubler(2, 3), 60);
    EXPECT_EQ(onPlain(2, 3), 30);
}

namespace
{
class Logger
{
public:
    explicit Logger(std::string& log)
        : m_Log(log)
    {
    }
    void Write(const char* text) { m_Log += text; }

private:
    std::string& m_Log;
};
} // namespace

TEST(FunctorTest, VoidResult)
{
    std::string log;
    Logger logger(log);
    const Vimble::Functor<void(const char*)> write(&logger, &Logger::Write);
    write("a");
    write("b");
    EXPECT_EQ(log, "ab");
}

TEST(FunctorTest, Equality)
{
    Accumulator first(0);
    Accumulator second(0);
    Operation cleared(&Add);
    cleared.Clear();

    struct Case
    {
        const char* name;
        Operation left;
        Operation right;
        bool equal;
    };
    const Case cases[] = {
        {"same function", Operation(&Add), Operation(&Add), true},
        {"other function", Operation(&Add), Operation(&Subtract), false},
        {"function and empty", Operation(&Add), Operation(), false},
        {"empty and cleared", Operation(), cleared, true},
        {"same object and member", Operation(&first, &Accumulator::AddBoth), Operation(&first, &Accumulator::AddBoth),
         true},
        {"same member on two objects", Operation(&first, &Accumulator::AddBoth),
         Operation(&second, &Accumulator::AddBoth), false},
        {"two members on one object", Operation(&first, &Accumulator::AddBoth), Operation(&first, &Accumulator::Scale),
         false},
        {"virtual member on one object", Operation(&first, &Accumulator::Scale), Operation(&first, &Accumulator::Scale),
         true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.left == c.right, c.equal) << c.name;
        EXPECT_EQ(c.right == c.left, c.equal) << c.name;
    }
}

TEST(FunctorTest, EmptyAndCleared)
{
    Accumulator accumulator(0);
    struct Case
    {
        const char* name;
        Operation functor;
        bool bound;
    };
    const Case cases[] = {
        {"default", Operation(), false},
        {"null function", Operation(static_cast<Operation::Function>(nullptr)), false},
        {"function", Operation(&Add), true},
        {"member", Operation(&accumulator, &Accumulator::AddBoth), true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.functor.IsBound(), c.bound) << c.name;
        EXPECT_EQ(c.functor.IsEmpty(), !c.bound) << c.name;
        Operation cleared = c.functor;
        cleared.Clear();
        EXPECT_TRUE(cleared.IsEmpty()) << c.name;
        EXPECT_TRUE(cleared == Operation()) << c.name;
    }
}

TEST(FunctorTest, CallingAnEmptyFunctorReportsAndAnswersZero)
{
    Operation add(&Add);
    add.Clear();
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(add(2, 3), 0);
    Vimble::Functor<void()>()();
    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.Records()[0].condition, "IsBound()");
    EXPECT_EQ(recorder.Records()[1].condition, "IsBound()");
}

TEST(FunctorTest, AMemberWithoutAnObjectStaysEmpty)
{
    VimbleTest::RecordingAssertHandler recorder;
    const Operation member(static_cast<Accumulator*>(nullptr), &Accumulator::AddBoth);
    EXPECT_TRUE(member.IsEmpty());
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "object");
}
