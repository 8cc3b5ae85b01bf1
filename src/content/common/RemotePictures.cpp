/*
 * Fetches pictures whose address is known only once the scene runs. AddPicture pairs a KWPicture
 * with a starter on one object; the starter's Start asks for the address and hands it, with the
 * callback, to the KWPicture. One entry point loads onto an existing image, the other onto a
 * transparent helper that passes the texture on.
 */
#include "content/common/RemotePictures.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/corelib/KWPicture.h"

namespace lb::content {

namespace {
/// Starts its object's picture load when the object first runs.
class RemotePictureStarter : public Component {
public:
    UrlSource url;
    std::function<void()> callback;
    void Start() override {
        const std::string address = url ? url() : std::string();
        // A missing url function and an empty address end the same way: no load begins and the
        // callback is not run.
        if (auto* picture = gameObject()->GetComponent<KWPicture>(); picture && !address.empty())
            picture->SetPicture(ImageType::UIImage, address, std::move(callback));
    }
};

void AddPicture(GameObject* go, UrlSource url, std::function<void()> callback) {
    go->AddComponent<KWPicture>();
    auto* starter = go->AddComponent<RemotePictureStarter>();
    starter->url = std::move(url);
    starter->callback = std::move(callback);
}
}  // namespace

std::string UrlAt(const std::vector<std::string>& urls, size_t index) {
    return index < urls.size() ? urls[index] : std::string();
}

void ShowRemotePicture(Image* image, UrlSource url) {
    if (image)
        AddPicture(image->gameObject(), std::move(url), {});
}

void LoadRemoteSprite(Transform* parent, UrlSource url, std::function<void(SpriteRef)> onLoaded) {
    GameObject* helper = GameObject::CreateUI("RemotePicture", parent);
    // Fully transparent: the helper only loads; whoever receives the sprite shows it.
    auto* image = helper->AddComponent<Image>();
    image->SetColor(Color{1, 1, 1, 0});
    image->raycastTarget = false;
    AddPicture(helper, std::move(url), {});
    Ref<KWPicture> picture = helper->GetComponent<KWPicture>();
    // Set after AddPicture because it captures the KWPicture created there; it must be in place
    // before Start moves the callback out.
    helper->GetComponent<RemotePictureStarter>()->callback = [picture, onLoaded] {
        if (picture && picture->texture() && onLoaded)
            onLoaded(picture->texture());
    };
}

}  // namespace lb::content
