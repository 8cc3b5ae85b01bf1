#include "content/splash/SplashContent.h"

#include <iterator>
#include <string>
#include <utility>

#include "content/common/SceneBase.h"
#include "content/common/UiElements.h"
#include "content/draw/Sprites.h"
#include "content/splash/SplashLayout.h"
#include "content/splash/SplashSprites.h"
#include "content/strings/ScreenTexts.h"
#include "content/strings/SdkScreenTexts.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/AnimatorCallback.h"
#include "game/app/PauseChecker.h"
#include "game/app/SplashScene.h"
#include "sdk/Sdk.h"

namespace lb::splash {

using content::AddImage;
using content::AddText;

namespace {

constexpr const char* kIntroSound = "Sound/intro";

// The splash takes presses: the game services' sign-in overlay can open over it.
Transform* AddBase() {
    return content::AddSceneBase({.background = draw::MakeBackgroundSprite(),
                                  .clearColor = Color::Hex(kBackgroundBottom),
                                  .takesPresses = true})
        .canvas;
}

// Centres four gems on zero: indices 0 to 3 give -1.5, -0.5, 0.5 and 1.5 pitches. The clip and the
// builder both use it, so the animated rest position equals the built one.
float GemX(int i) {
    return (float(i) - 1.5f) * kGemPitch;
}

}  // namespace

std::shared_ptr<const AnimationClip> MakeIntroClip() {
    auto clip = std::make_shared<AnimationClip>("Intro", kIntroLength);
    clip->AddAlpha("Logo", {{0, 0}, {0.5f, 1}});
    clip->AddScale("Logo", {{0, {0.8f, 0.8f, 1}}, {0.45f, {1.04f, 1.04f, 1}}, {0.7f, {1, 1, 1}}});
    for (int i = 0; i < 4; ++i) {
        // Gems drop 0.12 s apart: gem 0 leaves height 90 at 0.2 s, dips to -6 at 0.42 s and rests
        // at 0.54 s; gem 3 starts at 0.56 s and rests at 0.9 s, just as the tagline begins to fade
        // in.
        const float start = 0.2f + 0.12f * float(i);
        const std::string path = "Logo/Gems/Gem" + std::to_string(i);
        const Vec2 rest{GemX(i), 0};
        // The two equal leading keys hold the gem up until its turn; without the second it would
        // sink slowly from time 0.
        clip->AddAnchoredPosition(path, {{0, {rest.x, 90}},
                                         {start, {rest.x, 90}},
                                         {start + 0.22f, {rest.x, -6}},
                                         {start + 0.34f, rest}});
        clip->AddAlpha(path, {{0, 0}, {start, 0}, {start + 0.15f, 1}});
    }
    clip->AddAlpha("Logo/Tagline", {{0, 0}, {0.9f, 0}, {1.3f, 1}});
    clip->AddActive("LoadingTrack", {{0, false}, {kIntroLength, true}});
    return clip;
}

WorkerThread PrepareSplashPicturesInBackground() {
    return WorkerThread([] {
        // Two threads share the gems: this one after the background takes them from the
        // last, the other from the first (each gem is drawn once, by whichever comes first).
        WorkerThread gems([] {
            for (int family : kGemFamilies)
                draw::MakeBlockSprite(family);
        });
        draw::MakeBackgroundSprite();
        // Testing before the decrement lets an unsigned index count down through 0: four entries
        // are visited as 3, 2, 1, 0.
        for (size_t i = std::size(kGemFamilies); i-- > 0;)
            draw::MakeBlockSprite(kGemFamilies[i]);
    });
}

void BuildSplashScene(Scene& /*scene*/, StartupHooks hooks) {
    strings::AddScreenTexts();
    strings::LocalizeSdkScreens(Sdk::Get());
    Transform* canvas = AddBase();

    // The intro's stage: the animator plays "Intro" on the logo and the bar's track.
    GameObject* intro = GameObject::CreateUI("Intro", canvas);
    intro->rectTransform()->Stretch();
    // Clip paths are relative to this object, so "Logo" and "LoadingTrack" must stay its direct
    // children.
    intro->AddComponent<Animator>()->AddClip(MakeIntroClip());
    auto* introCallback = intro->AddComponent<AnimatorCallback>();

    GameObject* logo = GameObject::CreateUI("Logo", intro->transform());
    logo->rectTransform()->SetAnchoredPosition(kLogo);
    logo->rectTransform()->SetSizeDelta({600, 320});
    // Matches the clip's first alpha key, so the logo is already hidden before the animation has
    // run.
    logo->AddComponent<CanvasGroup>()->SetAlpha(0);
    GameObject* gems = GameObject::CreateUI("Gems", logo->transform());
    gems->rectTransform()->SetAnchoredPosition(kGemRow);
    gems->rectTransform()->SetSizeDelta({4 * kGemPitch, kGemSize});
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Gem" + std::to_string(i);
        Image* gem = AddImage(name, gems->transform(), {GemX(i), 0}, {kGemSize, kGemSize},
                              draw::MakeBlockSprite(kGemFamilies[i]));
        gem->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    }
    AddText("Title", logo->transform(), kTitle, kTitleSize, "Lustre Blocks", kTitleFont,
            kTitleColor, FontStyle::Bold);
    // The escapes are the UTF-8 bytes of a middle dot. The space after them matters: a hex escape
    // takes every hex digit that follows, and "clear" starts with one.
    Text* tagline = AddText("Tagline", logo->transform(), kTagline, {600, 40},
                            "place  \xC2\xB7  clear  \xC2\xB7  shine", kTaglineFont, kLabelColor);
    tagline->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);

    // Larger than the fill by kBarInset on each side, with the corner radius grown by the same
    // amount so that the two outlines stay concentric.
    Image* track = AddImage("LoadingTrack", intro->transform(), kBar,
                            kBarSize + Vec2{2 * kBarInset, 2 * kBarInset},
                            MakeRoundedRect(kTrackColor, int(kBarSize.x + 2 * kBarInset),
                                            int(kBarSize.y + 2 * kBarInset),
                                            int(kBarSize.y / 2 + kBarInset), 2, kTrackRim, 0.05f));
    track->gameObject()->SetActive(false);

    // The bar and its label, shown by the controller once the intro has played.
    Image* fill = AddImage("LoadingBar", canvas, kBar, kBarSize,
                           MakeRoundedRect(kFillColor, int(kBarSize.x), int(kBarSize.y),
                                           int(kBarSize.y / 2), 0, 0, 0.35f));
    fill->SetType(Image::Type::Filled);
    // Empty to agree with the label's starting "Loading 0%".
    fill->SetFillAmount(0);
    fill->gameObject()->SetActive(false);
    Text* loading = AddText("LoadingText", canvas, kLoadingText, kLoadingTextSize, "Loading 0%",
                            kLoadingFont, kLabelColor);
    loading->gameObject()->SetActive(false);

    // The controller, with its intro sound (enabled by the controller when sound is on).
    GameObject* controller = GameObject::Create("SplashScene");
    auto* audio = controller->AddComponent<AudioSource>();
    // With no clip registered at this path the source simply gets none. Otherwise the load renders
    // the intro or waits for a render in progress, which is why it pays to start that render
    // early.
    if (Engine::Get().resources().Has<AudioClip>(kIntroSound))
        audio->SetClip(Resources::Load<AudioClip>(kIntroSound));
    audio->playOnAwake = true;
    audio->SetEnabled(false);
    auto* splash = controller->AddComponent<SplashScene>();
    splash->m_progress = fill;
    splash->m_textLoading = loading;
    splash->m_animator = introCallback;
    splash->hooks = std::move(hooks);
}

void BuildPlaceholderGameScene(Scene& /*scene*/) {
    Transform* canvas = AddBase();
    AddText("Title", canvas, {0, 300}, kTitleSize, "Lustre Blocks", kTitleFont, kTitleColor,
            FontStyle::Bold);
    GameObject::Create("PauseChecker")->AddComponent<PauseChecker>()->hooks = DefaultFocusHooks();
}

}  // namespace lb::splash
