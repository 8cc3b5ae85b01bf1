#include "engine/tween/TweenManager.h"

namespace lb {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
void TweenManager::Update(float, float) {}
void TweenManager::Clear() {}

}  // namespace lb
