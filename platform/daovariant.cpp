#include "platform/daovariant.h"

#include <cmath>

namespace platform {

bool Variant::toBool() const
{
    switch (kind()) {
    case Kind::Boolean: return std::get<bool>(v_);
    case Kind::Integer: return std::get<std::int64_t>(v_) != 0;
    case Kind::Double: return std::get<double>(v_) != 0.0;
    default: return false;
    }
}

std::int64_t Variant::toInt() const
{
    switch (kind()) {
    case Kind::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Integer: return std::get<std::int64_t>(v_);
    case Kind::Double: {
        const double d = std::get<double>(v_);
        return std::isfinite(d) ? std::llround(d) : 0;
    }
    default: return 0;
    }
}

double Variant::toDouble() const
{
    switch (kind()) {
    case Kind::Boolean: return std::get<bool>(v_) ? 1.0 : 0.0;
    case Kind::Integer: return double(std::get<std::int64_t>(v_));
    case Kind::Double: return std::get<double>(v_);
    default: return 0.0;
    }
}

bool Variant::operator==(const Variant& other) const
{
    if (isNumber() && other.isNumber())
        return toDouble() == other.toDouble();
    return v_ == other.v_;
}

} // namespace platform
