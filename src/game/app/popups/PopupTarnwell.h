#pragma once
// PopupTarnwell: the maker's promotion popup, a list of banner pictures of other games.

#include "game/app/PopupCommon.h"

namespace lb {

class Image;

/// Each of its buttons shows one banner picture; a tap opens that banner's store link.
class PopupTarnwell : public PopupCommon {
public:
    /// Click sound; looks the picture `image` shows up in MainManager.m_banners and opens its
    /// link (Define.MOREGAME_URL when the link list is shorter). A picture not listed opens
    /// nothing.
    void OpenUrl(Image* image);
};

}  // namespace lb
