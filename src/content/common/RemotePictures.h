#pragma once
// RemotePictures: pictures from configured addresses that replace drawn ones once they load.

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace lb {
class Image;
class Transform;
}  // namespace lb

namespace lb::content {

/// Where a picture comes from, asked when the picture's object first runs (the deployment's
/// configuration is read by then, also for objects built with their scene).
using UrlSource = std::function<std::string()>;

/// Entry `index` of `urls`, "" when there is none.
std::string UrlAt(const std::vector<std::string>& urls, size_t index);

/// Loads the picture at `url` onto `image` (through the picture cache); until it loads, and
/// when it fails, the image keeps its sprite. An empty address does nothing. On an inactive
/// object the load waits until it is shown.
void ShowRemotePicture(Image* image, UrlSource url);

/// Loads the picture at `url` on an invisible helper under `parent` and hands the sprite to
/// `onLoaded` (never called when the load fails). An empty address does nothing.
void LoadRemoteSprite(Transform* parent, UrlSource url, std::function<void(SpriteRef)> onLoaded);

}  // namespace lb::content
