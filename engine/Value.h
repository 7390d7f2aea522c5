// A property-list value: null, bool, integer, real, string, array or dictionary. Plain value
// semantics: copies are deep, `==` compares contents.
//
//   engine::Value table = engine::PropertyList::loadFile("multiLangText.plist");
//   std::string line = table["View3"].at(10).asString();   // "" when either is missing
//   if (const engine::Value* rate = particle.find("emissionRate")) use(rate->asNumber());
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Value {
public:
    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value, std::less<>>;
    enum class Type { Null, Bool, Int, Real, String, Array, Dictionary };

    /// A null value.
    Value() = default;
    /// Implicit from each plain type, so that tables read as literals:
    /// `Value::Dictionary{{"maxParticles", 120}, {"angle", 90.0}, {"textureFileName", "smoke.png"}}`.
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T i) : data_(std::int64_t(i)) {}
    template <std::floating_point T> Value(T d) : data_(double(d)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Dictionary d) : data_(std::move(d)) {}

    [[nodiscard]] Type type() const { return Type(data_.index()); }
    [[nodiscard]] bool isNull() const { return type() == Type::Null; }
    [[nodiscard]] bool isBool() const { return type() == Type::Bool; }
    [[nodiscard]] bool isInt() const { return type() == Type::Int; }
    [[nodiscard]] bool isReal() const { return type() == Type::Real; }
    /// True for an integer or a real.
    [[nodiscard]] bool isNumber() const { return isInt() || isReal(); }
    [[nodiscard]] bool isString() const { return type() == Type::String; }
    [[nodiscard]] bool isArray() const { return type() == Type::Array; }
    [[nodiscard]] bool isDictionary() const { return type() == Type::Dictionary; }

    /// A bool as is; a number is true when not 0; a string when it reads "true" or a non-zero
    /// number; anything else false.
    [[nodiscard]] bool asBool() const;
    /// An integer as is; a real truncated towards 0 (clamped, NaN gives 0); a bool 0 or 1; a
    /// string holding number text its number; anything else 0.
    [[nodiscard]] std::int64_t asInt() const;
    /// An integer or real as a double; a bool 0 or 1; a string holding number text its number;
    /// anything else 0.
    [[nodiscard]] double asNumber() const;
    /// The string; empty for every other type (numbers are not turned into text).
    [[nodiscard]] const std::string& asString() const;
    /// The elements; empty for every other type.
    [[nodiscard]] const Array& asArray() const;
    /// The entries, sorted by key; empty for every other type.
    [[nodiscard]] const Dictionary& asDictionary() const;

    /// The number of elements of an array or entries of a dictionary; 0 for every other type.
    [[nodiscard]] std::size_t size() const;
    /// The entry under `key`, or nullptr when absent or this is not a dictionary.
    [[nodiscard]] const Value* find(std::string_view key) const;
    /// The entry under `key`, or a null value when absent or this is not a dictionary.
    [[nodiscard]] const Value& operator[](std::string_view key) const;
    /// The element at `index`, or a null value when out of range or this is not an array.
    [[nodiscard]] const Value& at(std::size_t index) const;

    /// Stores `value` under `key`, replacing an entry of that key; a null becomes an empty
    /// dictionary first. Throws std::logic_error on any other type.
    void set(std::string key, Value value);
    /// Adds `value` at the end; a null becomes an empty array first. Throws std::logic_error on
    /// any other type.
    void append(Value value);

    /// Same type and same contents (an integer 1 and a real 1.0 differ).
    friend bool operator==(const Value& a, const Value& b) { return a.data_ == b.data_; }
    /// A one-line, JSON-like rendering for test failures and logs.
    friend std::ostream& operator<<(std::ostream& out, const Value& v);

    /// Decimal integer text ("42", "-7", "+3"; blanks around allowed), or nothing.
    [[nodiscard]] static std::optional<std::int64_t> parseInteger(std::string_view text);
    /// Decimal real text ("0.5", "-1e3", "7", "inf"; blanks around allowed), or nothing.
    [[nodiscard]] static std::optional<double> parseReal(std::string_view text);

private:
    // In the order of Type, which type() relies on.
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Dictionary> data_;
};

} // namespace engine
