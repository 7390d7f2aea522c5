// The running scene's node tree as text, one node a line, for tests and bug reports:
// "NAME picture=FILE pos=X,Y scale=SX,SY rot=R opacity=O visible=0|1 z=Z actions=N".
#pragma once

#include <ostream>
#include <string>

namespace engine {

class Node;

/// Writes `root` and its subtree, children in drawing order, indented two spaces per depth.
/// A node without a name shows its class name.
void dumpTree(const Node& root, std::ostream& out);
[[nodiscard]] std::string dumpTree(const Node& root);

} // namespace engine
