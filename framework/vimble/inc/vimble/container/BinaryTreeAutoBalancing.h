// Balancing policy of a BinaryTree that rebalances the whole tree after every
// insertion, keeping it within the in-order iterator's 32 levels (the
// asynchronous device's open-file entries). Stateless.
#pragma once

namespace Vimble
{
struct BinaryTreeAutoBalancing
{
    template <typename Tree> static void OnInsert(Tree& tree) { tree.Balance(); }
};
} // namespace Vimble
