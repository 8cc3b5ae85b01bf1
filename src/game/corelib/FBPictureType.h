#pragma once
// FBPictureType: the sizes of a social-network profile picture.

#include <string_view>

namespace lb {

/// Profile-picture sizes, as the picture service names them.
enum class FBPictureType { Normal = 0, Large = 1, Square = 2 };

/// The enumeration name ("Normal", "Large", "Square"); "Normal" for an unknown value.
std::string_view ToString(FBPictureType type);

}  // namespace lb
