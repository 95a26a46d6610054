#include "vimble/container/ListLinkBlock.h"

#include "support/RecordingAssertHandler.h"
#include "vimble/container/DList.h"
#include "vimble/container/SList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
template <template <Vimble::U32> class LinkBlock> struct Item : LinkBlock<2>
{
    int value = 0;
};

// Each link block through its own list kind, on slot 1 of two.
struct DoubleLinks
{
    using Element = Item<Vimble::DListNode>;
    using List = Vimble::DList<Element, 1>;
    static constexpr bool TailReadsLinked = true; // its predecessor link is set
};

struct SingleLinks
{
    using Element = Item<Vimble::SListNode>;
    using List = Vimble::SList<Element, 1>;
    static constexpr bool TailReadsLinked = false; // a successor link only
};

template <class Links> class ListLinkBlockTest : public ::testing::Test
{
protected:
    using Element = typename Links::Element;
    using List = typename Links::List;

    // Pushes first and second, in that order.
    ListLinkBlockTest()
    {
        m_List.PushBack(&m_First);
        m_List.PushBack(&m_Second);
    }

    ~ListLinkBlockTest() override
    {
        while (m_List.PopFront())
        {
        }
    }

    List m_List;
    Element m_First;
    Element m_Second;
};

using LinkBlocks = ::testing::Types<DoubleLinks, SingleLinks>;
TYPED_TEST_SUITE(ListLinkBlockTest, LinkBlocks);
} // namespace

TYPED_TEST(ListLinkBlockTest, StartsUnlinkedInEverySlot)
{
    const typename TestFixture::Element item;
    EXPECT_FALSE(item.IsLinked(0));
    EXPECT_FALSE(item.IsLinked(1));
    EXPECT_FALSE(item.IsLinked());
}

TYPED_TEST(ListLinkBlockTest, ASlotReadsLinkedWhileItHasANeighbour)
{
    EXPECT_TRUE(this->m_First.IsLinked(1));
    EXPECT_FALSE(this->m_First.IsLinked(0));
    EXPECT_TRUE(this->m_First.IsLinked());
    EXPECT_EQ(this->m_Second.IsLinked(1), TypeParam::TailReadsLinked);
}

TYPED_TEST(ListLinkBlockTest, SlotOutOfRangeIsReportedAndTouchesNothing)
{
    VimbleTest::RecordingAssertHandler recorder;
    this->m_First.value = 42;

    EXPECT_FALSE(this->m_First.IsLinked(2));
    this->m_First.Init(2);

    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"ListNb < NBLIST", "ListNb < NBLIST"}));
    EXPECT_EQ(this->m_First.value, 42);
    EXPECT_EQ(TestFixture::List::GetNext(&this->m_First), &this->m_Second);
}

TYPED_TEST(ListLinkBlockTest, DestroyingALinkedElementIsReported)
{
    VimbleTest::RecordingAssertHandler recorder;
    typename TestFixture::List list;
    std::optional<typename TestFixture::Element> doomed(std::in_place);
    typename TestFixture::Element survivor;
    list.PushBack(&*doomed);
    list.PushBack(&survivor);

    doomed.reset();

    EXPECT_EQ(recorder.Conditions(), std::vector<std::string>{"!IsLinked()"});
    survivor.Init(1); // the list now starts at a dangling link; drop it by hand
}

TYPED_TEST(ListLinkBlockTest, ACopyStartsUnlinkedAndAssignmentKeepsTheLinks)
{
    const typename TestFixture::Element copy(this->m_First);
    EXPECT_FALSE(copy.IsLinked());

    this->m_First = copy;
    EXPECT_EQ(TestFixture::List::GetNext(&this->m_First), &this->m_Second);
    EXPECT_EQ(this->m_List.GetTail(), &this->m_Second);
}
