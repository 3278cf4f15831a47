#pragma once
// The value kind that crosses the database layer: a cell of a recordset, an
// argument of a database call, a cell of an in-memory table. It behaves as
// the program's variants do: Empty (unassigned: no value at all), Null (the
// database's "no value"), a number (whole or floating), a text, a Boolean.
// Two further kinds serve the engine itself: Bytes (binary columns) and
// Error (a COM error code; DAOEmptyParam is one and stands for an omitted
// optional argument).

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>

namespace platform {

class Variant {
public:
    enum class Kind { Empty, Null, Boolean, Integer, Double, Text, Bytes, Error };

    Variant() = default;
    Variant(bool b) : v_(b) {}
    Variant(int i) : v_(std::int64_t(i)) {}
    Variant(std::int64_t i) : v_(i) {}
    Variant(double d) : v_(d) {}
    Variant(const QString& s) : v_(s) {}
    Variant(const char* utf8) : v_(QString::fromUtf8(utf8)) {}
    Variant(const QByteArray& bytes) : v_(bytes) {}

    static Variant null() { Variant r; r.v_ = NullTag{}; return r; }
    static Variant error(std::uint32_t code) { Variant r; r.v_ = ErrorCode{code}; return r; }

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Double; }

    // The value of the kind asked for; any other kind gives the neutral
    // value (false, 0, empty). Numbers convert between whole and floating.
    bool toBool() const;
    std::int64_t toInt() const;
    double toDouble() const;
    QString text() const { return kind() == Kind::Text ? std::get<QString>(v_) : QString(); }
    QByteArray bytes() const { return kind() == Kind::Bytes ? std::get<QByteArray>(v_) : QByteArray(); }
    std::uint32_t errorCode() const { return kind() == Kind::Error ? std::get<ErrorCode>(v_).code : 0; }

    // Same kind and same value (numbers: whole and floating compare by value).
    bool operator==(const Variant& other) const;

private:
    struct NullTag {
        bool operator==(const NullTag&) const { return true; }
    };
    struct ErrorCode {
        std::uint32_t code;
        bool operator==(const ErrorCode&) const = default;
    };
    std::variant<std::monostate, NullTag, bool, std::int64_t, double, QString, QByteArray, ErrorCode> v_;
};

} // namespace platform
