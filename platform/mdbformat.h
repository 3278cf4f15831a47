#pragma once
// The text form in which the Access reader program (tools/mdbread.cpp)
// hands a table to the program: UTF-8, one record per line ended by "\n",
// fields separated by a TAB. Inside a field a backslash, TAB, line feed and
// carriage return are written "\\", "\t", "\n", "\r"; a field that is
// exactly "\N" is Null, which an empty field is not. A table's first line
// holds its column names; the table list is one name per line.
//
// Standard C++ only: the reader program links no Qt.

#include <string>
#include <string_view>

namespace platform::mdbformat {

inline constexpr std::string_view kNull = "\\N";

// One field's text as written (the text itself, not Null).
inline std::string FeldText(std::string_view text)
{
    std::string aus;
    aus.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': aus += "\\\\"; break;
        case '\t': aus += "\\t"; break;
        case '\n': aus += "\\n"; break;
        case '\r': aus += "\\r"; break;
        default: aus += c;
        }
    }
    return aus;
}

} // namespace platform::mdbformat
