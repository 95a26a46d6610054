// Balancing policy of a BinaryTree that never rebalances on its own (the
// thread-local storage registry keeps its records this way). Stateless.
#pragma once

namespace Vimble
{
struct BinaryTreeNoBalancing
{
    template <typename Tree> static void OnInsert(Tree&) {}
};
} // namespace Vimble
