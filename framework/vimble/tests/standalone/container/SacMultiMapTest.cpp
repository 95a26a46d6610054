#include "standalone/container/SacMultiMap.h"

#include "vimble/container/VimbleDefaultContainerInterface.h"

#include "support/MemorySystemScope.h"
#include "support/RedBlackShape.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <utility>
#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;

namespace
{
using MultiMap = SacMultiMap<int, int, IsLessThanFunctor<int>, VimbleDefaultContainerInterface>;
using Entries = std::vector<std::pair<int, int>>;

Entries EntriesOf(MultiMap::ConstIterator first, MultiMap::ConstIterator last)
{
    Entries entries;
    for (; first != last; ++first)
        entries.emplace_back(first->m_First, first->m_Second);
    return entries;
}

Entries EntriesOf(const MultiMap& map)
{
    return EntriesOf(map.Begin(), map.End());
}

Entries EntriesOf(const std::multimap<int, int>& map)
{
    return Entries(map.begin(), map.end());
}
} // namespace

TEST(SacMultiMapTest, EqualKeysKeepTheirInsertionOrder)
{
    MemorySystemScope memory;
    MultiMap map;
    EXPECT_STREQ(map.GetTag(), "Vimble::SacMultiMapItem");
    const Entries inserted = {{2, 1}, {1, 2}, {2, 3}, {3, 4}, {2, 5}, {1, 6}};
    for (const auto& [key, value] : inserted)
        EXPECT_EQ(map.Insert(key, value)->m_Second, value);
    EXPECT_EQ(EntriesOf(map), (Entries{{1, 2}, {1, 6}, {2, 1}, {2, 3}, {2, 5}, {3, 4}}));
    EXPECT_EQ(EntriesOf(map.LowerBound(2), map.UpperBound(2)), (Entries{{2, 1}, {2, 3}, {2, 5}}));
    EXPECT_EQ(map.Find(2)->m_Second, 1);
}

// Random insertions and erasures, by position and by key, against the
// standard multimap, which also places an equal key after its peers.
TEST(SacMultiMapTest, FollowsTheStandardMultimapThroughARandomSequence)
{
    MemorySystemScope memory;
    MultiMap map;
    std::multimap<int, int> expected;
    std::mt19937 random(20240611u);
    for (int step = 0; step < 4000; ++step)
    {
        const int key = static_cast<int>(random() % 64);
        const U32 action = random() % 10;
        if (action < 6)
        {
            map.Insert(key, step);
            expected.emplace(key, step);
        }
        else if (action < 9 && !expected.empty())
        {
            const size_t index = random() % expected.size();
            MultiMap::Iterator position = map.Begin();
            for (size_t skipped = 0; skipped < index; ++skipped)
                ++position;
            const MultiMap::Iterator next = map.Erase(position);
            const auto expectedNext = expected.erase(std::next(expected.begin(), static_cast<long>(index)));
            const int nextValue = next == map.End() ? -1 : next->m_Second;
            ASSERT_EQ(nextValue, expectedNext == expected.end() ? -1 : expectedNext->second);
        }
        else
        {
            ASSERT_EQ(map.Erase(key), expected.erase(key));
        }

        ASSERT_EQ(map.Size(), expected.size());
        if (step % 50 == 0)
        {
            ASSERT_EQ(EntriesOf(map), EntriesOf(expected));
            ASSERT_EQ(VimbleTest::CheckRedBlack(map.End().GetNode(), map.Size()), "");
            ASSERT_EQ(EntriesOf(map.LowerBound(key), map.UpperBound(key)),
                      Entries(expected.lower_bound(key), expected.upper_bound(key)));
        }
    }
    EXPECT_EQ(EntriesOf(map), EntriesOf(expected));

    const MultiMap copy(map);
    EXPECT_EQ(EntriesOf(copy), EntriesOf(expected));
}
