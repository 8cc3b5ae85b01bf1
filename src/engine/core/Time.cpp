/*
 * Forwards each static call to the running engine's TimeState, so no clock state is held here.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace lb {

float Time::deltaTime() {
    return Engine::Get().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Get().time().unscaledDeltaTime;
}
// The total is kept in double and narrowed only on reading.
float Time::time() {
    return float(Engine::Get().time().time);
}
float Time::unscaledTime() {
    return float(Engine::Get().time().unscaledTime);
}
float Time::timeScale() {
    return Engine::Get().time().timeScale;
}
// Stores the factor alone; the current deltaTime stays as it is.
void Time::SetTimeScale(float scale) {
    Engine::Get().time().timeScale = scale;
}
float Time::fixedDeltaTime() {
    return Engine::Get().time().fixedDeltaTime;
}
long long Time::frameCount() {
    return Engine::Get().time().frameCount;
}

}  // namespace lb
