// Asset files are written by hand, so every complaint says which file, which line and which
// element: a wrong particle definition should be fixed in a minute, not debugged.
#include "engine/PropertyList.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace engine {

namespace {

// Deep enough for any real file; stops a hostile one from exhausting the stack.
constexpr int kMaxDepth = 256;
// The text table is tens of kilobytes and a particle definition a few; this is plenty.
constexpr std::size_t kMaxFileBytes = std::size_t(16) << 20;

// Empty text counts as blank too, since find_first_not_of then also returns npos.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Keeps error messages short: text of up to 40 bytes comes back whole, while 41 or more gives the
// first 40 followed by "...".
std::string shortened(std::string_view text) {
    constexpr std::size_t limit = 40;
    std::string s(text.substr(0, limit));
    if (text.size() > limit) s += "...";
    return s;
}

// Holds only views of the XML and the name, so both must outlive it; parse() runs it within one
// expression, which guarantees that.
class Parser {
public:
    Parser(std::string_view xml, std::string_view name) : xml_(xml), name_(name) {}

    // Loads the document, checks the frame around the value, then lets value() recurse from the
    // one child of <plist>. The tree belongs to the local doc, so the result is built from copies
    // of its text.
    Value run() {
        pugi::xml_document doc;
        // By default pugixml drops text that is only whitespace. parse_ws_pcdata_single keeps it
        // where it is an element's sole child, so <string> </string> still reads as one space.
        const pugi::xml_parse_result result =
            doc.load_buffer(xml_.data(), xml_.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                            pugi::encoding_auto);
        if (!result) fail(result.offset, std::string("bad XML: ") + result.description());

        const pugi::xml_node root = doc.document_element();
        if (std::string_view(root.name()) != "plist")
            fail(root, "the root element is <" + std::string(root.name()) + ">, not <plist>");
        // A null node stands for "none found yet", which lets the loop catch a second value and
        // the check after it catch an empty <plist>.
        pugi::xml_node only;
        for (pugi::xml_node child : root.children()) {
            if (!isElement(child, root)) continue;
            if (only) fail(child, "<plist> holds more than one value");
            only = child;
        }
        if (!only) fail(root, "<plist> holds no value");
        return value(only, 0);
    }

private:
    [[noreturn]] void fail(std::ptrdiff_t offset, const std::string& what) const {
        std::string message(name_);
        if (offset >= 0) {
            const auto upTo = xml_.substr(0, std::min(std::size_t(offset), xml_.size()));
            const auto line = std::count(upTo.begin(), upTo.end(), '\n') + 1;
            message += ": line " + std::to_string(line) + " (byte " + std::to_string(offset) + ")";
        }
        throw PropertyListError(message + ": " + what);
    }
    [[noreturn]] void fail(pugi::xml_node node, const std::string& what) const {
        // offset_debug points at the element's name; step back onto its '<'.
        const std::ptrdiff_t at = node.offset_debug();
        // In that example the name starts at byte 11 and 10 is reported. Text nodes have no '<' of
        // their own, so their offset stays as it is.
        fail(at > 0 && node.type() == pugi::node_element ? at - 1 : at, what);
    }

    // Containers hold elements and layout whitespace only; any other text is a typing slip.
    bool isElement(pugi::xml_node child, pugi::xml_node parent) const {
        if (child.type() == pugi::node_element) return true;
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
            !isBlank(child.value()))
            fail(child, "stray text \"" + shortened(child.value()) + "\" inside <" + parent.name() + ">");
        return false;
    }

    // Joins all text and CDATA pieces in order, so a<![CDATA[&]]>b gives "a&b". A nested element
    // is an error instead of being silently dropped.
    std::string text(pugi::xml_node node) const {
        std::string out;
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                out += child.value();
            else if (child.type() == pugi::node_element)
                fail(child, "unexpected <" + std::string(child.name()) + "> inside <" + node.name() + ">");
        }
        return out;
    }

    // Recurses once per nested container. The outermost value has depth 0, so depth 256 still
    // passes and 257 fails.
    Value value(pugi::xml_node node, int depth) const {
        if (depth > kMaxDepth) fail(node, "values nested more than " + std::to_string(kMaxDepth) + " deep");
        const std::string_view kind = node.name();
        // Dates and data stay as the text in the file; nothing is decoded or checked here.
        if (kind == "string" || kind == "date" || kind == "data") return Value(text(node));
        if (kind == "integer") {
            const std::string t = text(node);
            // An empty result means the text did not parse. fail() never returns, so control
            // cannot run on into the next kind.
            if (const auto i = Value::parseInteger(t)) return Value(*i);
            fail(node, "<integer> \"" + shortened(t) + "\" is not a whole number");
        }
        if (kind == "real") {
            const std::string t = text(node);
            if (const auto d = Value::parseReal(t)) return Value(*d);
            fail(node, "<real> \"" + shortened(t) + "\" is not a number");
        }
        if (kind == "true" || kind == "false") {
            // Going through text() also rejects child elements; whitespace alone is tolerated, as
            // in <true> </true>.
            if (!isBlank(text(node))) fail(node, "<" + std::string(kind) + "/> must be empty");
            return Value(kind == "true");
        }
        if (kind == "array") {
            Value::Array items;
            for (pugi::xml_node child : node.children())
                if (isElement(child, node)) items.push_back(value(child, depth + 1));
            return Value(std::move(items));
        }
        if (kind == "dict") return dictionary(node, depth);
        if (kind == "key") fail(node, "<key> outside a <dict>");
        fail(node, "unknown element <" + std::string(kind) + ">");
    }

    // Pairs each key with the element after it. pendingKey is the key still waiting for its value,
    // and it is null whenever a new key is expected.
    Value dictionary(pugi::xml_node node, int depth) const {
        Value::Dictionary entries;
        pugi::xml_node pendingKey;
        for (pugi::xml_node child : node.children()) {
            if (!isElement(child, node)) continue;
            const bool isKey = std::string_view(child.name()) == "key";
            if (pendingKey) {
                // Two keys in a row: the error points at the first, which is the one lacking a
                // value.
                if (isKey) fail(pendingKey, "<key> \"" + text(pendingKey) + "\" has no value");
                std::string key = text(pendingKey);
                // Checked before the insertion because emplace would quietly keep the first value
                // and discard the second.
                if (entries.contains(key)) fail(pendingKey, "<key> \"" + key + "\" appears twice");
                entries.emplace(std::move(key), value(child, depth + 1));
                pendingKey = {};
            } else if (isKey) {
                pendingKey = child;
            } else {
                fail(child, std::string("<").append(child.name()).append("> in a <dict> has no <key>"));
            }
        }
        // A key at the very end has no following element to expose it inside the loop.
        if (pendingKey) fail(pendingKey, "<key> \"" + text(pendingKey) + "\" has no value");
        return Value(std::move(entries));
    }

    std::string_view xml_;
    std::string_view name_;
};

} // namespace

Value PropertyList::loadFile(const std::filesystem::path& file) {
    // Only a regular file: a FIFO would block the read forever and a link to /dev/zero would
    // never end. Following links is fine; what they lead to is checked.
    std::error_code ec;
    // The error_code overload does not throw; a failed lookup shows in the status, and the checks
    // below turn it into a PropertyListError.
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status))
        throw PropertyListError(file.string() + ": cannot be read: no such file");
    if (std::filesystem::is_directory(status))
        throw PropertyListError(file.string() + ": is a folder, not a file");
    if (!std::filesystem::is_regular_file(status))
        throw PropertyListError(file.string() + ": is not a regular file");
    // Binary mode prevents newline translation, so byte offsets in errors match the file on disk.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PropertyListError(file.string() + ": cannot be read: " + std::strerror(errno));
    std::string xml;
    char chunk[1 << 16];
    // The last, partly filled read sets the fail state but still has a count above 0, so its bytes
    // are kept; the read after it counts 0 and ends the loop. An oversized file stops it at most
    // one 64 KB chunk past the limit.
    while (xml.size() <= kMaxFileBytes && in.read(chunk, sizeof chunk).gcount() > 0)
        xml.append(chunk, std::size_t(in.gcount()));
    if (in.bad()) throw PropertyListError(file.string() + ": cannot be read: " + std::strerror(errno));
    if (xml.size() > kMaxFileBytes)
        throw PropertyListError(file.string() + ": is larger than " + std::to_string(kMaxFileBytes >> 20) +
                                " MB");
    return parse(xml, file.string());
}

Value PropertyList::parse(std::string_view xml, std::string_view nameForErrors) {
    return Parser(xml, nameForErrors).run();
}

} // namespace engine
