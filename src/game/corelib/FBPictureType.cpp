/*
 * Maps a picture size to its name; Normal shares the final return with values outside the
 * enumeration.
 */
#include "game/corelib/FBPictureType.h"

namespace lb {

std::string_view ToString(FBPictureType type) {
    switch (type) {
        case FBPictureType::Large:
            return "Large";
        case FBPictureType::Square:
            return "Square";
        case FBPictureType::Normal:
            break;
    }
    return "Normal";
}

}  // namespace lb
