/*
 * Plays short, tween-driven effects on UI objects. A block burst runs once, from Start, and builds
 * its flash and shards as children of its own object. The floating label and the bounce-in restart
 * from OnEnable instead, so activating their object replays them. Both of these use a delayed call
 * to hide the parent container rather than themselves. While the label floats, its tween drives y
 * and LateUpdate corrects only x, so the two don't fight over the position.
 */
#include "content/game/GameEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/device/RandomSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/board/MovePanel.h"

namespace lb::game {

namespace {
// Equal to kCellSize in GameLayout.h; if the two differ, the flash no longer covers the block it
// replaces.
constexpr float kBlockSize = 66;
constexpr float kShardLife = 0.6f;
}  // namespace

void BreakBurst::Start() {
    Transform* parent = transform();
    GameObject* flash = GameObject::CreateUI("Flash", parent);
    flash->rectTransform()->SetSizeDelta({kBlockSize, kBlockSize});
    auto* flashImage = flash->AddComponent<Image>();
    flashImage->SetSprite(blockSprite);
    flashImage->raycastTarget = false;

    Tweens::Scale(flash->transform(), 1.3f, 0.18f);
    Tweens::Fade(flashImage, 0, 0.18f).SetEase(Ease::InQuad);

    // Bigger clears burst bigger: more shards flying farther for each line past the first and
    // each combo step, four steps at most.
    int extra = 0;
    // Without a manager the burst keeps its base size, and without a move panel it counts as one
    // line. Three lines at combo 2 give extra = 1 + 2 = 3, so 9 + 9 = 18 shards with a reach of
    // 1.45.
    if (const GameManager* gm = GameManager::Existing()) {
        const MovePanel* panel = gm->m_movePanel.get();
        const int lines = panel ? panel->lastMove().placement.lines() : 1;
        extra = std::min(4, std::clamp(gm->m_game.combo() - 1, 0, 4) + std::max(0, lines - 1));
    }
    const int count = shardCount + 3 * extra;
    const float reach = 1 + 0.15f * float(extra);
    for (int i = 0; i < count; ++i) {
        GameObject* shard = GameObject::CreateUI("Shard", parent);
        const float size = Random::Range(9.0f, 17.0f);
        shard->rectTransform()->SetSizeDelta({size, size});
        auto* image = shard->AddComponent<Image>();
        image->SetSprite(shardSprite);
        image->raycastTarget = false;
        image->SetColor(Color::Lerp(color, Color::White(), Random::Range(0.0f, 0.35f)));
        // Each shard gets its own slice of the circle and strays over at most 0.8 of it, so the
        // ring stays evenly filled. With 9 shards a slice is 40 degrees and the stray at most 32.
        const float angle =
            (float(i) + Random::Range(0.0f, 0.8f)) / float(count) * 2 * std::numbers::pi_v<float>;
        const float dist = Random::Range(38.0f, 78.0f) * reach;
        RectTransform* rt = shard->rectTransform();
        rt->SetAnchoredPosition({std::cos(angle) * 10, std::sin(angle) * 10});
        rt->SetLocalEulerAngles({0, 0, Random::Range(0.0f, 90.0f)});
        // The 26 units taken off y are the fall; they don't grow with reach.
        const Vec2 out{std::cos(angle) * dist, std::sin(angle) * dist - 26};
        Tweens::AnchorPos(rt, out, kShardLife);
        Tweens::Rotate(shard->transform(), Random::Range(-240.0f, 240.0f), kShardLife);
        Tweens::Scale(shard->transform(), 0.4f, kShardLife).SetEase(Ease::InQuad);
        // Waits 0.24 s, then fades for 0.36 s, ending together with the flight.
        Tweens::Fade(image, 0, kShardLife * 0.6f).SetDelay(kShardLife * 0.4f);
    }
}

void FloatUp::OnEnable() {
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    // Tweens left from an earlier showing would go on moving the label after the reset below.
    Tweens::KillTweensOf(rt);
    rt->SetAnchoredPosition({0, 0});
    Tweens::AnchorPosY(rt, rise, seconds);
    if (auto* text = gameObject()->GetComponent<Graphic>()) {
        Tweens::KillTweensOf(text);
        text->SetAlpha(1);
        Tweens::Fade(text, 0, seconds * 0.5f).SetDelay(seconds * 0.5f).SetEase(Ease::InQuad);
    }
    // A timer still pending from the previous showing would hide the container too early in this
    // one.
    m_timer.Kill();
    Ref<GameObject> container(gameObject()->parent());
    m_timer = Tweens::DelayedCall(seconds, [container] {
        if (container)
            container->SetActive(false);
    });
}

void FloatUp::LateUpdate() {
    RectTransform* rt = rectTransform();
    const auto* text = gameObject()->GetComponent<Text>();
    if (!rt || !text || text->text().empty())
        return;
    constexpr float kMargin = 8;  // canvas units kept clear at the screen's sides
    Vec2 reference{640, 1136};
    // The label may sit under nested canvases, so the walk continues up to the root one, whose
    // reference resolution sets the units.
    for (Transform* t = transform(); t; t = t->parent())
        if (const auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) {
            reference = c->referenceResolution;
            break;
        }
    const Vec2 screen = Canvas::ScreenSize(reference);
    // Taken from the parent, so the x shift applied last frame doesn't feed into this frame's
    // result.
    const Affine2 world = rt->parent() ? rt->parent()->localToWorld() : Affine2{};
    const float scale = world.ScaleFactors().x;
    if (scale <= 0)
        return;
    // Where the text's centre would be unmoved, and half its width, in canvas units.
    const float centre = world.Apply({0, rt->anchoredPosition().y}).x;
    const float half = text->preferredSize().x * scale / 2;
    const float room = screen.x / 2 - kMargin - half;
    // On a 640-wide screen at scale 1, a 200-wide text has room = 320 - 8 - 100 = 212; centred at
    // 245 it shifts by -33. A text too wide for the screen is centred on it.
    const float shift = room <= 0 ? -centre : std::clamp(centre, -room, room) - centre;
    rt->SetAnchoredPosition({shift / scale, rt->anchoredPosition().y});
}

void PopIn::OnEnable() {
    Transform* t = transform();
    Tweens::KillTweensOf(t);
    t->SetLocalScale({0.8f, 0.8f, 1});
    Tweens::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBack);
    m_timer.Kill();
    // With no hide time the object stays up until something else hides it.
    if (hideAfter <= 0)
        return;
    Ref<GameObject> container(gameObject()->parent());
    m_timer = Tweens::DelayedCall(hideAfter, [container] {
        if (container)
            container->SetActive(false);
    });
}

}  // namespace lb::game
