#pragma once

#include <vector>

// Cells first..last of a request or reply buffer.
inline std::vector<int> Cells(const std::vector<int>& buffer, int first, int last) {
    return std::vector<int>(buffer.begin() + first, buffer.begin() + last + 1);
}
