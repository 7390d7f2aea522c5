// Conversions between property-list types are lenient on purpose: asset files written by hand
// put numbers in strings and integers where reals are meant, and the game should still read them.
#include "engine/Value.h"

#include "engine/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {
// One shared constant null, so operator[] and at() can return a reference for a missing entry.
// That lets lookups chain: with "View3" absent, table["View3"].at(10) asks this null for an
// element and gets the same null back.
const Value& nullValue() {
    static const Value null;
    return null;
}

// The result is a view into the caller's characters, so it must not outlive them. Text of blanks
// alone gives an empty view.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// from_chars takes no leading '+', which hand-written files do use.
std::string_view withoutPlus(std::string_view text) {
    // The look at the second character keeps "+-5" whole; without it the plus would go and the
    // rest would read as -5. A lone "+" is kept too, so it does not turn into empty text.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

// Converting a double outside the 64-bit range to an integer is undefined behaviour, so NaN and
// both ends are dealt with before the cast.
std::int64_t truncated(double d) {
    if (std::isnan(d)) return 0;
    constexpr double lo = double(std::numeric_limits<std::int64_t>::min());
    // The largest int64, 9223372036854775807, has no exact double and rounds up to
    // 9223372036854775808. The test below must therefore be >=, since a d equal to hi is already
    // one too large to cast.
    constexpr double hi = double(std::numeric_limits<std::int64_t>::max());
    if (d <= lo) return std::numeric_limits<std::int64_t>::min();
    if (d >= hi) return std::numeric_limits<std::int64_t>::max();
    return std::int64_t(d);
}

void writeQuoted(std::ostream& out, const std::string& s) {
    out << '"';
    for (char c : s) {
        // Only quotes and backslashes are escaped: a"b prints as "a\"b", while a line break goes
        // out as it is.
        if (c == '"' || c == '\\') out << '\\';
        out << c;
    }
    out << '"';
}
} // namespace

std::optional<std::int64_t> Value::parseInteger(std::string_view text) {
    text = withoutPlus(trimmed(text));
    std::int64_t out = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "12px" stops at the p and gives nothing, and so does a
    // number too large for 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return out;
}

std::optional<double> Value::parseReal(std::string_view text) {
    text = withoutPlus(trimmed(text));
    double out = 0;
    if (!readNumber(text, out)) return std::nullopt;
    return out;
}

bool Value::asBool() const {
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(data_);
    case Type::Int:
        return std::get<std::int64_t>(data_) != 0;
    case Type::Real:
        return std::get<double>(data_) != 0;
    case Type::String: {
        const std::string& s = std::get<std::string>(data_);
        // Case matters here: "true" with blanks around it matches, while "TRUE" goes on to the
        // number test below.
        if (trimmed(s) == "true") return true;
        const auto n = parseReal(s);
        return n && *n != 0;
    }
    default:
        return false;
    }
}

std::int64_t Value::asInt() const {
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(data_) ? 1 : 0;
    case Type::Int:
        return std::get<std::int64_t>(data_);
    case Type::Real:
        return truncated(std::get<double>(data_));
    case Type::String: {
        const std::string& s = std::get<std::string>(data_);
        // Integer text is tried first because a double holds whole numbers exactly only up to
        // 2^53: "9007199254740993" would come back ending in 2. Text such as "2.7" fails here at
        // the point, then reads as a real and is truncated to 2.
        if (const auto i = parseInteger(s)) return *i;
        if (const auto d = parseReal(s)) return truncated(*d);
        return 0;
    }
    default:
        return 0;
    }
}

double Value::asNumber() const {
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(data_) ? 1 : 0;
    case Type::Int:
        return double(std::get<std::int64_t>(data_));
    case Type::Real:
        return std::get<double>(data_);
    case Type::String:
        return parseReal(std::get<std::string>(data_)).value_or(0);
    default:
        return 0;
    }
}

const std::string& Value::asString() const {
    // Static, so the reference returned for a non-string stays valid after the call. A reference
    // to a stored string lasts only until this value is changed or destroyed.
    static const std::string empty;
    const auto* s = std::get_if<std::string>(&data_);
    return s ? *s : empty;
}

const Value::Array& Value::asArray() const {
    static const Array empty;
    const auto* a = std::get_if<Array>(&data_);
    return a ? *a : empty;
}

const Value::Dictionary& Value::asDictionary() const {
    static const Dictionary empty;
    const auto* d = std::get_if<Dictionary>(&data_);
    return d ? *d : empty;
}

std::size_t Value::size() const {
    if (const auto* a = std::get_if<Array>(&data_)) return a->size();
    if (const auto* d = std::get_if<Dictionary>(&data_)) return d->size();
    return 0;
}

const Value* Value::find(std::string_view key) const {
    const auto* d = std::get_if<Dictionary>(&data_);
    if (!d) return nullptr;
    // The dictionary's std::less<> comparator lets the string_view be looked up without building a
    // std::string.
    const auto it = d->find(key);
    return it == d->end() ? nullptr : &it->second;
}

const Value& Value::operator[](std::string_view key) const {
    const Value* v = find(key);
    return v ? *v : nullValue();
}

const Value& Value::at(std::size_t index) const {
    const auto* a = std::get_if<Array>(&data_);
    return a && index < a->size() ? (*a)[index] : nullValue();
}

void Value::set(std::string key, Value value) {
    // The type changes before get_if takes its pointer, because assigning to the variant replaces
    // what it holds. A default-constructed Value can thus be filled straight away.
    if (isNull()) data_ = Dictionary{};
    auto* d = std::get_if<Dictionary>(&data_);
    if (!d) throw std::logic_error("Value::set on a value that is not a dictionary");
    (*d)[std::move(key)] = std::move(value);
}

// The argument is a copy of its own, so appending a value to itself stores its contents from
// before the call.
void Value::append(Value value) {
    if (isNull()) data_ = Array{};
    auto* a = std::get_if<Array>(&data_);
    if (!a) throw std::logic_error("Value::append on a value that is not an array");
    a->push_back(std::move(value));
}

std::ostream& operator<<(std::ostream& out, const Value& v) {
    switch (v.type()) {
    case Value::Type::Null:
        return out << "null";
    case Value::Type::Bool:
        return out << (v.asBool() ? "true" : "false");
    case Value::Type::Int:
        return out << v.asInt();
    case Value::Type::Real: {
        // Shortest text that reads back the same double, so near-equal reals look different.
        return out << shortestText(v.asNumber());
    }
    case Value::Type::String:
        writeQuoted(out, v.asString());
        return out;
    case Value::Type::Array: {
        out << '[';
        // std::exchange hands back the old separator and leaves ", " for the next round, so the
        // first element gets none: 1 and 2 print as [1, 2].
        const char* separator = "";
        for (const Value& e : v.asArray())
            out << std::exchange(separator, ", ") << e;
        return out << ']';
    }
    case Value::Type::Dictionary: {
        out << '{';
        const char* separator = "";
        for (const auto& [key, e] : v.asDictionary()) {
            out << std::exchange(separator, ", ");
            writeQuoted(out, key);
            out << ": " << e;
        }
        return out << '}';
    }
    }
    return out;
}

} // namespace engine
