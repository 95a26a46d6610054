#include "vimble/pattern/RefCountedPtr.h"

#include "support/MemorySystemScope.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
using Vimble::S32;

// Counts its destructions; freed by the language run time so that many
// threads can make and drop them without the memory system.
class Shared : public Vimble::RefCounted
{
public:
    Shared(S32 value, std::atomic<S32>* destroyed)
        : m_Value(value)
        , m_Destroyed(destroyed)
    {
    }
    ~Shared() override { m_Destroyed->fetch_add(1); }
    void DeleteThis() override { delete this; }

    S32 GetValue() const { return m_Value; }

private:
    S32 m_Value;
    std::atomic<S32>* m_Destroyed;
};

using SharedPtr = Vimble::RefCountedPtr<Shared>;
} // namespace

TEST(RefCountedPtrTest, EachPointerHoldsOneReference)
{
    std::atomic<S32> destroyed{0};
    Shared* const object = new Shared(7, &destroyed);
    {
        SharedPtr first(object);
        EXPECT_EQ(object->GetRefCount(), 1);
        EXPECT_TRUE(first.IsValid());
        EXPECT_EQ(first.Get(), object);
        EXPECT_EQ(first->GetValue(), 7);
        EXPECT_EQ((*first).GetValue(), 7);
        {
            SharedPtr second(first);
            SharedPtr third;
            EXPECT_FALSE(third.IsValid());
            third = second;
            EXPECT_EQ(object->GetRefCount(), 3);
        }
        EXPECT_EQ(object->GetRefCount(), 1);
        EXPECT_EQ(destroyed.load(), 0);
    }
    EXPECT_EQ(destroyed.load(), 1);
}

TEST(RefCountedPtrTest, AssignmentToTheSameObjectChangesNoCount)
{
    std::atomic<S32> destroyed{0};
    SharedPtr first(new Shared(1, &destroyed));
    SharedPtr second(first);
    const SharedPtr& alias = first;
    first = alias;
    EXPECT_EQ(first->GetRefCount(), 2);
    second = first;
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(destroyed.load(), 0);
}

TEST(RefCountedPtrTest, AssignmentMovesTheReference)
{
    std::atomic<S32> destroyed{0};
    Shared* const old = new Shared(1, &destroyed);
    Shared* const fresh = new Shared(2, &destroyed);
    SharedPtr holder(old);
    SharedPtr other(fresh);
    SharedPtr keeper(old);

    holder = other;
    EXPECT_EQ(holder.Get(), fresh);
    EXPECT_EQ(fresh->GetRefCount(), 2);
    EXPECT_EQ(old->GetRefCount(), 1);

    keeper = SharedPtr();
    EXPECT_FALSE(keeper.IsValid());
    EXPECT_EQ(destroyed.load(), 1);
}

TEST(RefCountedPtrTest, ResetDropsTheReferenceOnce)
{
    std::atomic<S32> destroyed{0};
    SharedPtr pointer(new Shared(1, &destroyed));
    pointer.Reset();
    EXPECT_FALSE(pointer.IsValid());
    EXPECT_EQ(pointer.Get(), nullptr);
    EXPECT_EQ(destroyed.load(), 1);
    pointer.Reset();
    EXPECT_EQ(destroyed.load(), 1);
}

TEST(RefCountedPtrTest, TheLastReleaseFreesThroughTheMemorySystem)
{
    VimbleTest::MemorySystemScope memory;
    int destroyed = 0;
    struct Counted : Vimble::RefCounted
    {
        explicit Counted(int* destroyed)
            : m_Destroyed(destroyed)
        {
        }
        ~Counted() override { ++*m_Destroyed; }
        int* m_Destroyed;
    };
    Counted* const object =
        VIMBLE_NEW(Vimble::MemDefaultAllocator::GetInstance(), "Test::Counted", Counted, &destroyed);
    ASSERT_NE(object, nullptr);
    {
        Vimble::RefCountedPtr<Counted> first(object);
        Vimble::RefCountedPtr<Counted> second(first);
    }
    EXPECT_EQ(destroyed, 1);
}

// Readers copy a pointer that a writer keeps replacing with new objects; the
// replaced ones go as soon as the last copy does. Every object made is
// destroyed exactly once, and no reader sees a destroyed one.
TEST(RefCountedPtrTest, ThreadsCopyAPointerWhileItIsReplaced)
{
    std::atomic<S32> destroyed{0};
    constexpr S32 replacements = 20000;
    SharedPtr shared(new Shared(0, &destroyed));
    std::atomic<bool> done{false};
    std::atomic<S32> badReads{0};

    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
    {
        readers.emplace_back(
            [&]
            {
                S32 last = 0;
                while (!done.load())
                {
                    const SharedPtr copy(shared);
                    SharedPtr assigned;
                    assigned = shared;
                    // Values only grow, and a live object has a reference per holder.
                    if (copy->GetValue() < last || copy->GetRefCount() < 1)
                        badReads.fetch_add(1);
                    last = copy->GetValue();
                }
            });
    }
    for (S32 i = 1; i <= replacements; ++i)
        shared = SharedPtr(new Shared(i, &destroyed));
    done.store(true);
    for (std::thread& reader : readers)
        reader.join();

    EXPECT_EQ(badReads.load(), 0);
    EXPECT_EQ(destroyed.load(), replacements);
    EXPECT_EQ(shared->GetRefCount(), 1);
    shared.Reset();
    EXPECT_EQ(destroyed.load(), replacements + 1);
}
