/*
 * Turns a tapped banner picture into a link by finding its sprite in the banner list and using the
 * same index in the link list.
 */
#include "game/app/popups/PopupTarnwell.h"

#include "engine/device/Application.h"
#include "engine/ui/Image.h"
#include "game/app/MainManager.h"
#include "game/app/audio/FxManager.h"
#include "game/app/popups/PlayerEvents.h"
#include "game/services/config/Define.h"

namespace lb {

void PopupTarnwell::OpenUrl(Image* image) {
    if (FxManager* fx = FxManager::Existing())
        fx->PlayClick();
    MainManager* main = MainManager::Existing();
    if (!main || !image || !image->sprite())
        return;
    const auto& banners = main->m_banners;
    for (size_t i = 0; i < banners.size(); ++i) {
        if (banners[i] != image->sprite())
            continue;
        // With three banners and two links, index 2 has no link of its own and falls back to the
        // general page.
        const std::string link =
            i < main->m_bannerUrlAND.size() ? main->m_bannerUrlAND[i] : Define::Get().MOREGAME_URL;
        LogPlayerEvent("TaernwellGame", "Click", link);
        Application::OpenURL(link);
        return;
    }
}

}  // namespace lb
