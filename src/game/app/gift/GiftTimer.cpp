/*
 * Runs the gift countdown from one stored due time. Start sets up the display and then polls once
 * a second; each poll reads Remaining and either updates the countdown or switches to the gift
 * buttons. Once the gift is available the polls do nothing, until Reset stores a new due time and
 * goes through the set-up again.
 */
#include "game/app/gift/GiftTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Static.h"
#include "game/data/UserInfo.h"

namespace lb {

namespace {

void SetActive(const Ref<GameObject>& go, bool active) {
    if (go)
        go->SetActive(active);
}

void SetTextActive(const Ref<Text>& text, bool active) {
    if (text)
        text->gameObject()->SetActive(active);
}

/// Makes `gift` run the click handlers of `companion`, and nothing else.
void Wire(const Ref<Button>& gift, const Ref<Button>& companion) {
    if (!gift)
        return;
    // SetUp runs again on every Reset, so without this one click would invoke the companion once
    // per set-up.
    gift->onClick.RemoveAllListeners();
    // The companion's handlers are looked up at the click, so those added to it after the wiring
    // run too.
    gift->onClick.AddListener([companion] {
        if (companion)
            companion->onClick.Invoke();
    });
}

}  // namespace

void GiftTimer::Awake() {
    if (!_instance) {
        _instance = this;
        return;
    }
    if (_instance.get() != this)
        Object::Destroy(gameObject());
}

void GiftTimer::OnDestroy() {
    // A duplicate destroyed by Awake also arrives here and must not clear the real instance.
    if (_instance.get() == this)
        _instance.reset();
}

void GiftTimer::Start() {
    SetUp();
    StartCoroutine(TimerRoutine());
}

Routine GiftTimer::TimerRoutine() {
    for (;;) {
        CheckAvailable();
        co_await WaitForSeconds{1};
    }
}

int64_t GiftTimer::Remaining() {
    // A claim stores its time in single precision, up to 16 s past the exact period.
    constexpr int64_t kRoundingSlack = 32;
    // A reference, so the correction below is written into the player record itself.
    int& due = Static::s_userInfo().m_dailyCoinTime;
    const int64_t now = Static::NowTime();
    const int64_t remaining = int64_t(due) - now;
    // The default 1440 minutes give 86400 seconds; a negative setting counts as 0.
    const int64_t period = std::max<int64_t>(0, int64_t(std::ceil(double(m_fillTime) * 60.0)));
    // With the default period, up to 86432 seconds is accepted as it stands. A due time 100000
    // seconds ahead is moved to 86400 ahead and saved.
    if (remaining <= period + kRoundingSlack)
        return remaining;
    due = int(std::clamp<int64_t>(now + period, std::numeric_limits<int32_t>::min(),
                                  std::numeric_limits<int32_t>::max()));
    Static::SaveUserData();
    return int64_t(due) - now;
}

void GiftTimer::SetUp() {
    const int64_t remaining = Remaining();
    m_isAvailable = remaining <= 0;
    ShowAvailable(m_isAvailable);
    if (!m_isAvailable)
        ShowCountdown(remaining);
    Wire(m_btnGift, m_btnTarnwell);
    Wire(m_btnGift2, m_btnTarnwell2);
}

void GiftTimer::CheckAvailable() {
    // Only SetUp can turn the flag off again, so an available gift stays available even if the
    // clock is set back while the timer runs.
    if (m_isAvailable)
        return;
    const int64_t remaining = Remaining();
    if (remaining <= 0) {
        m_isAvailable = true;
        ShowAvailable(true);
        return;
    }
    ShowCountdown(remaining);
}

void GiftTimer::ShowAvailable(bool available) {
    SetActive(m_parentBtnGift, available);
    SetActive(m_parentBtnGift2, available);
    SetTextActive(m_timerText, !available);
    SetTextActive(m_timerText2, !available);
}

void GiftTimer::ShowCountdown(int64_t remaining) {
    const std::string text = CountdownText(remaining);
    for (const Ref<Text>& t : {m_timerText, m_timerText2})
        if (t)
            t->SetText(text);
}

// 3723 seconds give 3723 / 3600 = 1 hour, 62 % 60 = 2 minutes and 3 seconds. Hours do not wrap
// into days, so 86400 starts with "24:00".
std::string GiftTimer::CountdownText(int64_t remaining) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld.<size=18>%02lld</size>",
                  static_cast<long long>(remaining / 3600),
                  static_cast<long long>(remaining / 60 % 60),
                  static_cast<long long>(remaining % 60));
    return buffer;
}

void GiftTimer::Reset() {
    // The sum is formed in single precision, as the stored time always has been: from 2023 to
    // 2032 it lands on a multiple of 32 seconds, within 16 s of the exact time.
    const float now = float(Static::NowTime());
    const float due = now + m_fillTime * 60.0f;
    // 2147483520, the largest float below 2^31. Anything at or above it takes the integer maximum
    // directly, because converting a float of 2^31 or more to int32_t is undefined.
    constexpr float kMax = float(std::numeric_limits<int32_t>::max() - 127);
    constexpr float kMin = float(std::numeric_limits<int32_t>::min());
    // Out of the record's range (a clock far off, a huge period): the nearest storable time.
    Static::s_userInfo().m_dailyCoinTime = due >= kMax   ? std::numeric_limits<int32_t>::max()
                                           : due <= kMin ? std::numeric_limits<int32_t>::min()
                                                         : int32_t(due);
    Static::SaveUserData();
    // Reads the new due time back at once, so the display changes without waiting for the next
    // poll; the coroutine from Start keeps running and needs no restart.
    SetUp();
}

void GiftTimer::OnShowPopupGift() {
    SetActive(m_popupGift, true);
}

}  // namespace lb
