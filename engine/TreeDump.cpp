/*
 * Writes a node tree as text by depth-first recursion: a node prints its own line, then its
 * children one level deeper. The stream overload starts the walk at depth 0, and the string
 * overload runs it into a buffer.
 */
#include "engine/TreeDump.h"

#include "engine/Node.h"
#include "engine/Trace.h"

#include <sstream>

namespace engine {

namespace {
void dumpNode(const Node& n, int depth, std::ostream& out) {
    out << std::string(std::size_t(depth) * 2, ' ') << (n.name().empty() ? n.className() : n.name());
    if (const std::string picture = n.pictureName(); !picture.empty()) out << " picture=" << picture;
    // The int() cast makes opacity print as a number even if its type is a character-sized one.
    out << " pos=" << Trace::formatNumber(n.position().x) << "," << Trace::formatNumber(n.position().y)
        << " scale=" << Trace::formatNumber(n.scaleX()) << "," << Trace::formatNumber(n.scaleY())
        << " rot=" << Trace::formatNumber(n.rotation()) << " opacity=" << int(n.opacity())
        << " visible=" << (n.isVisible() ? 1 : 0) << " z=" << n.zOrder()
        << " actions=" << n.numberOfRunningActions() << "\n";
    for (const Node* c : n.children())
        dumpNode(*c, depth + 1, out);
}
} // namespace

void dumpTree(const Node& root, std::ostream& out) {
    dumpNode(root, 0, out);
}

std::string dumpTree(const Node& root) {
    std::ostringstream s;
    dumpTree(root, s);
    return s.str();
}

} // namespace engine
