#pragma once
// The ";"-separated fields of a mission or challenge definition (or the
// ","-separated bounds of a reward range); a field past the end reads as "".
#include <string>
#include <string_view>
#include <vector>

namespace rw {

class GoalFields {
public:
    explicit GoalFields(std::string_view text, char separator = ';');
    std::string operator[](std::size_t i) const { return i < parts_.size() ? parts_[i] : std::string(); }
    std::size_t size() const { return parts_.size(); }

private:
    std::vector<std::string> parts_;
};

}  // namespace rw
