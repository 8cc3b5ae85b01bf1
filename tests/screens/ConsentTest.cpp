// The consent popups in the game scene: the Korean terms with two toggles, the EU consent with
// its toggle, marker, text and OK button, and the withdrawal from the settings popup.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/app/audio/FxManager.h"
#include "game/app/audio/FxSound.h"
#include "game/app/consent/StipulationPopup.h"
#include "game/app/consent/StipulationPopupEU.h"
#include "game/app/consent/WithdrawConsentPopup.h"
#include "game/data/StoredKeys.h"
#include "screens/ScreensFixture.h"

namespace lb::test {
namespace {

// Launches the game scene for a chosen language and country, works its consent popups through
// named buttons and toggles, then checks which popups are open, what is stored and how many click
// sounds were asked for. Start erases both stored answers before the scene comes up and then
// resets the click count, so every answer a test needs has to be stored after it. Launch used by
// itself keeps the stored answers, which is how the tests act out a second run of the same player.
// The withdrawal tests build on a stored EU answer and reach the confirmation through the
// settings.
class ConsentTest : public ScreensTest {
protected:
    /// A player who has consented opens settings and asks to withdraw.
    void OpenWithdrawalConfirmation() {
        // Start has to come first because it deletes the answer stored on the next line. With "US"
        // no EU consent opens over the settings button.
        Start("en", "US");
        Prefs::SetInt(StoredKeys::StipulationAllowedEU, 1);
        Click("ButtonSettings");
        Seconds(0.5f);
        Click("ButtonConsent");
        Seconds(0.5f);
    }
    /// Starts the scene as a new player would, with effect players that count clicks.
    void Start(const char* language, const char* country) {
        // The keys go inside the callback because the scene chooses its consent popup while
        // launching; deleting them afterwards would leave that choice as it was.
        Launch(language, country, [] {
            Prefs::DeleteKey(StoredKeys::StipulationAllowed);
            Prefs::DeleteKey(StoredKeys::StipulationAllowedEU);
        });
        CountClicks();
    }
    void CountClicks() {
        FxManager* fx = FxManager::Instance();
        fx->m_click = std::make_shared<AudioClip>("click", 8000, 1, std::vector<float>(400, 0.1f));
        // Counts each sound object requested, whichever clip it is for. The lambda keeps a pointer
        // to this fixture, so it must not be called once the test object is gone.
        fx->m_fxSoundObjc = [this](Transform* parent) {
            GameObject* go = GameObject::Create("FxSound", parent);
            go->AddComponent<FxSound>()->m_audioSource = go->AddComponent<AudioSource>();
            ++clicks;
            return go;
        };
        clicks = 0;
    }
    // Needs both the name and an active hierarchy, so a toggle inside a closed popup is passed
    // over and the result is null.
    Toggle* FindToggle(const std::string& name) {
        for (Toggle* t : m_engine->FindObjectsOfType<Toggle>())
            if (t->gameObject()->name() == name && t->gameObject()->activeInHierarchy())
                return t;
        return nullptr;
    }
    /// Flips a toggle as a tap does, then lets the click guard's tenth of a second pass.
    void Tap(const std::string& name) {
        Toggle* t = FindToggle(name);
        // A failed ASSERT leaves only Tap, not the calling test, which goes on to its next line.
        ASSERT_NE(t, nullptr) << "no active toggle " << name;
        t->SetIsOn(!t->isOn());
        Seconds(0.15f);
    }
    // The first torch stands for all of them; at() throws if the list is empty.
    bool TorchesShown() { return main().m_torchs.at(0)->activeSelf(); }

    int clicks = 0;
};

TEST_F(ConsentTest, TermsCloseTheMomentBothTogglesAreOnInEitherOrder) {
    struct Case {
        std::vector<const char*> taps;  // toggles tapped, in order
        bool closed;
    };
    // A toggle tapped an even number of times ends off. In the first case the terms go on and off,
    // so only privacy is on at the end; in the last, privacy goes on, off and on again, and both
    // are on only at the fourth tap.
    const Case cases[] = {
        {{"ToggleTerms", "ToggleTerms", "TogglePrivacy"}, false},  // first on and off again
        {{"ToggleTerms", "TogglePrivacy"}, true},
        {{"TogglePrivacy", "ToggleTerms"}, true},
        {{"TogglePrivacy", "TogglePrivacy", "ToggleTerms", "TogglePrivacy"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taps.size() << " taps, first " << c.taps[0]);
        Start("ko", "KR");
        ASSERT_TRUE(IsOpen(gs().m_popupStipulation));
        EXPECT_FALSE(IsOpen(gs().m_popupStipulationEU));
        EXPECT_FALSE(TorchesShown());
        for (const char* name : c.taps)
            Tap(name);
        // The tap that closes the popup clicks as well, so the first case expects 3 and the last
        // 4.
        EXPECT_EQ(int(c.taps.size()), clicks);  // one click per change
        EXPECT_EQ(c.closed, !IsOpen(gs().m_popupStipulation));
        EXPECT_EQ(c.closed, TorchesShown());
        EXPECT_EQ(c.closed ? 1 : 0, Prefs::GetInt(StoredKeys::StipulationAllowed, 0));
    }
}

TEST_F(ConsentTest, TermsAnswerIsStoredWithoutASave) {
    Start("ko", "KR");
    Tap("ToggleTerms");
    Tap("TogglePrivacy");
    // Unlike the EU popup's OK, closing the terms leaves the answer pending until someone saves.
    EXPECT_GT(m_engine->prefs().pendingCount(), 0u);
    // Committed with the next save, so the next start does not ask again.
    Prefs::Save();
    // Launch, not Start, which would erase the answer just saved.
    Launch("ko", "KR");
    EXPECT_FALSE(IsOpen(gs().m_popupStipulation));
    EXPECT_TRUE(TorchesShown());
}

TEST_F(ConsentTest, EUOkWorksOnlyWhileTheToggleIsOn) {
    Start("en", "DE");
    auto* popup = PopupIn<StipulationPopupEU>(gs().m_popupStipulationEU);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(TorchesShown());
    ASSERT_NE(nullptr, FindButton("ButtonOK"));
    EXPECT_FALSE(FindButton("ButtonOK")->IsInteractable());
    FindButton("ButtonOK")->Press();  // while off: nothing
    EXPECT_TRUE(IsOpen(gs().m_popupStipulationEU));

    const Color on{114 / 255.f, 1, 47 / 255.f, 1}, off{165 / 255.f, 165 / 255.f, 165 / 255.f, 1};
    Tap("ToggleAccept");
    EXPECT_EQ("ACCEPTED", popup->text->text());
    EXPECT_EQ(on, popup->image->color());
    EXPECT_TRUE(popup->button->IsInteractable());
    Tap("ToggleAccept");
    EXPECT_EQ("I ACCEPT", popup->text->text());
    EXPECT_EQ(off, popup->image->color());
    FindButton("ButtonOK")->Press();
    EXPECT_TRUE(IsOpen(gs().m_popupStipulationEU));
    // Only the two toggle changes clicked; both presses of the disabled OK were silent.
    EXPECT_EQ(2, clicks);

    Tap("ToggleAccept");
    FindButton("ButtonOK")->Press();
    // Three toggle changes and one accepted OK make 4.
    EXPECT_EQ(4, clicks);
    EXPECT_FALSE(IsOpen(gs().m_popupStipulationEU));
    EXPECT_TRUE(TorchesShown());
    EXPECT_EQ(0u, m_engine->prefs().pendingCount());  // saved at once
    EXPECT_EQ(1, Prefs::GetInt(StoredKeys::StipulationAllowedEU, 0));
}

TEST_F(ConsentTest, PrivacyLinkOpensThePolicyWithoutAClick) {
    Start("en", "FR");
    Click("LinkPrivacy");
    EXPECT_EQ(0, clicks);
    ASSERT_EQ(1u, m_urls->size());
    // Looks for one word only, so the rest of the address is free to change.
    EXPECT_NE(std::string::npos, m_urls->front().find("privacy"));
}

TEST_F(ConsentTest, WithdrawalOutsideTheEUAsksInThatRunOnly) {
    Start("en", "US");
    Prefs::SetInt(StoredKeys::StipulationAllowedEU, 1);
    EXPECT_FALSE(IsOpen(gs().m_popupStipulationEU));
    Click("ButtonSettings");
    Frames(1);
    Click("ButtonConsent");
    Frames(1);
    ASSERT_TRUE(IsOpen(gs().m_popupWithdrawConsent));
    Click("ButtonWithdraw");
    Frames(1);
    // The default of 1 makes this strict: a deleted key would read as 1, so the withdrawal must
    // have stored a 0.
    EXPECT_EQ(0, Prefs::GetInt(StoredKeys::StipulationAllowedEU, 1));
    EXPECT_EQ(0u, m_engine->prefs().pendingCount());
    EXPECT_FALSE(IsOpen(gs().m_popupWithdrawConsent));
    EXPECT_FALSE(IsOpen(gs().m_popupPause));
    EXPECT_TRUE(IsOpen(gs().m_popupStipulationEU));
    EXPECT_NE(nullptr, FindToggle("ToggleAccept"));
    EXPECT_TRUE(TorchesShown());  // the reopened popup leaves the decorations alone

    // The stored 0 survives this launch, yet nothing is asked: the popup above came from the
    // withdrawal itself, not from a check at start.
    Launch("en", "US");
    EXPECT_FALSE(IsOpen(gs().m_popupStipulationEU));
}

TEST_F(ConsentTest, WithdrawalConfirmationTakesTapsAboveTheSettings) {
    OpenWithdrawalConfirmation();
    // A real tap where the confirming button is drawn reaches it, not the settings below.
    const Vec2 at = FindButton("ButtonWithdraw")->gameObject()->transform()->position().xy();
    // Press and release are queued in separate frames, so the input system sees a finger go down
    // and then come up.
    m_engine->input().QueuePointerDown(Viewport{}.WorldToScreen(at));
    Frames(1);
    m_engine->input().QueuePointerUp();
    Frames(1);
    EXPECT_EQ(0, Prefs::GetInt(StoredKeys::StipulationAllowedEU, 1));
    EXPECT_FALSE(IsOpen(gs().m_popupWithdrawConsent));
    EXPECT_TRUE(IsOpen(gs().m_popupStipulationEU));
}

TEST_F(ConsentTest, BackKeyCancelsTheWithdrawalConfirmationOnly) {
    OpenWithdrawalConfirmation();
    m_engine->input().QueueBackKey();
    Frames(3);
    EXPECT_FALSE(IsOpen(gs().m_popupWithdrawConsent));
    EXPECT_TRUE(IsOpen(gs().m_popupPause));
    EXPECT_FALSE(IsOpen(gs().m_popupExit));
    // Here the default is 0, so a 1 proves the stored consent is still there.
    EXPECT_EQ(1, Prefs::GetInt(StoredKeys::StipulationAllowedEU, 0));
}

TEST_F(ConsentTest, BackKeyLeavesAnUnansweredConsentAlone) {
    const struct {
        const char *language, *country;
        // A pointer to member, resolved through gs() only after each Start, so it always reads the
        // popup of the scene then running.
        Ref<GameObject> GameScript::*popup;
    } cases[] = {{"ko", "KR", &GameScript::m_popupStipulation},
                 {"en", "DE", &GameScript::m_popupStipulationEU}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        Start(c.language, c.country);
        ASSERT_TRUE(IsOpen(gs().*c.popup));
        m_engine->input().QueueBackKey();
        Frames(3);
        EXPECT_TRUE(IsOpen(gs().*c.popup));
        EXPECT_FALSE(IsOpen(gs().m_popupExit));  // it would open hidden under the consent
    }
}

TEST_F(ConsentTest, SetButtonsKeepsOneAction) {
    Start("en", "US");
    gs().m_popupWithdrawConsent->SetActive(true);
    Frames(1);
    auto* popup = PopupIn<WithdrawConsentPopup>(gs().m_popupWithdrawConsent);
    ASSERT_NE(popup, nullptr);
    int first = 0, second = 0;
    // The second call must replace the first action. If actions piled up, one press would raise
    // both counters.
    popup->SetButtons([&] { ++first; });
    popup->SetButtons([&] { ++second; });
    popup->m_buttonYES->Press();
    EXPECT_EQ(0, first);
    EXPECT_EQ(1, second);
}

}  // namespace
}  // namespace lb::test
