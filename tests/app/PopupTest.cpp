// Popups: the back-key registry, open and close sounds, the library popup list, loaders.

#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "game/app/CommonPopup.h"
#include "game/app/LoadPrefab.h"
#include "game/app/PopupCommon.h"
#include "game/app/audio/FxManager.h"
#include "game/app/audio/FxSound.h"
#include "game/corelib/KWAutoLoader.h"
#include "game/corelib/KWPopup.h"

namespace lb {
namespace {

// Adds nothing of its own, so the tests see the behaviour of PopupCommon.
class TestPopup : public PopupCommon {};

/// An FxManager whose effect template counts the players it makes, by clip.
class Popups : public test::AppTest {
protected:
    // The effect template makes one FxSound object for each sound played, so players stands for
    // the number of sounds. Clicks and opening sounds share this one count, and a test that needs
    // to tell them apart has to silence one.
    Popups() {
        fx = FxManager::Instance();
        fx->m_click = click;
        fx->m_fxSoundObjc = [this](Transform* parent) {
            GameObject* go = GameObject::Create("FxSound", parent);
            auto* sound = go->AddComponent<FxSound>();
            sound->m_audioSource = go->AddComponent<AudioSource>();
            ++players;
            return go;
        };
    }
    /// A container holding a popup, shown or hidden.
    TestPopup* MakePopup(const char* name, bool isCanvas, bool shown) {
        // The popup sits inside a container, and closing hides the container. Its fields are set
        // after AddComponent but before any frame is stepped, so its first run already sees them.
        // With shown false, that first run waits until the container is activated.
        GameObject* container = GameObject::CreateUI(std::string(name) + "Container");
        container->SetActive(shown);
        GameObject* popup = GameObject::CreateUI(name, container->transform());
        auto* p = popup->AddComponent<TestPopup>();
        p->m_isCanvas = isCanvas;
        p->m_audioClip = pop;
        return p;
    }
    // Popups register and play their opening sound in their first run, so a test must step a frame
    // after making or showing one.
    void Frames(int n = 1) { m_engine->StepFrames(n); }
    /// Steps past FxManager's 0.1-second repeat guard.
    void Settle() { m_engine->StepSeconds(0.2f); }

    FxManager* fx = nullptr;
    std::shared_ptr<AudioClip> click = Clip("click");
    std::shared_ptr<AudioClip> pop = Clip("pop");
    int players = 0;
};

// Registration follows the first run and not creation: the hidden popup is made with the others
// but joins the list only after its container is shown. Hiding b keeps its place, while destroying
// a removes it at once, with no frame in between.
TEST_F(Popups, RegisterAtFirstRunInOrderAndLeaveOnlyWhenDestroyed) {
    TestPopup* a = MakePopup("A", false, true);
    TestPopup* b = MakePopup("B", true, true);
    TestPopup* hidden = MakePopup("Hidden", true, false);
    Frames();
    // The expected vector is in parentheses because the macro would otherwise split its arguments
    // at the comma inside the braces.
    EXPECT_EQ(BackManager::m_activeList(), (std::vector<BackManager*>{a, b}));
    EXPECT_FALSE(a->m_isCanvas);
    EXPECT_TRUE(b->m_isCanvas);

    hidden->gameObject()->parent()->SetActive(true);
    Frames();
    EXPECT_EQ(BackManager::m_activeList(), (std::vector<BackManager*>{a, b, hidden}));

    b->Close(false);  // hidden, still registered
    EXPECT_FALSE(b->gameObject()->activeInHierarchy());
    EXPECT_TRUE(b->isRegistered());
    Destroy(a->gameObject());
    EXPECT_EQ(BackManager::m_activeList(), (std::vector<BackManager*>{b, hidden}));
}

// Popups with m_isCanvas false come first and count even while hidden; those with it true count
// only while shown. Within each group the last registered wins, so the target moves from tutorial
// to pause, exit and over, and finally to none.
TEST_F(Popups, TheBackKeyPrefersTheLastCreatedPopupThenTheLastShownInScenePopup) {
    EXPECT_EQ(BackManager::BackKeyTarget(), nullptr);
    TestPopup* pause = MakePopup("Pause", true, true);
    TestPopup* tutorial = MakePopup("Tutorial", true, true);
    Frames();
    EXPECT_EQ(BackManager::BackKeyTarget(), tutorial);
    tutorial->Close(false);
    EXPECT_EQ(BackManager::BackKeyTarget(), pause);  // the hidden one no longer counts
    TestPopup* over = MakePopup("GameOver", false, true);
    TestPopup* exit = MakePopup("Exit", false, true);
    Frames();
    exit->Close(false);  // hidden but registered: a created-on-opening popup still counts
    EXPECT_EQ(BackManager::BackKeyTarget(), exit);
    Destroy(exit->gameObject());
    EXPECT_EQ(BackManager::BackKeyTarget(), over);
    // With both created popups gone and pause hidden, nothing is left for the back key, although
    // pause and tutorial still exist.
    Destroy(over->gameObject());
    pause->Close(false);
    EXPECT_EQ(BackManager::BackKeyTarget(), nullptr);
}

// The same popup object is shown three times, and only the first showing may add a player. Settle
// matters here: without it, the repeat guard could swallow a second sound and hide a mistake.
TEST_F(Popups, AnInScenePopupPlaysItsOpenSoundOnceAtItsFirstShowing) {
    TestPopup* p = MakePopup("Pause", true, false);
    GameObject* container = p->gameObject()->parent();
    for (int i = 0; i < 3; ++i) {
        container->SetActive(true);
        Frames();
        p->Close(false);
        Settle();
    }
    EXPECT_EQ(players, 1);
}

// The loader builds a new popup each time its container is activated, so every opening is a first
// run with its own sound: three openings, three players.
TEST_F(Popups, ACreatedOnOpeningPopupPlaysItsOpenSoundAtEveryOpening) {
    GameObject* container = GameObject::CreateUI("GameOverContainer");
    container->SetActive(false);
    auto* loader = container->AddComponent<KWAutoLoader>();
    // The factory is assigned while the container is still inactive, so the first activation
    // already finds it. The clip is set inside the factory, before the popup's first frame.
    loader->prefabForLoad = [this](Transform* parent) {
        GameObject* go = GameObject::CreateUI("GameOver", parent);
        go->AddComponent<TestPopup>()->m_audioClip = pop;
        return go;
    };
    for (int i = 0; i < 3; ++i) {
        container->SetActive(true);
        Frames();
        EXPECT_EQ(BackManager::m_activeList().size(), 1u);
        // The popup is looked up again in each round because the one from the previous round has
        // been destroyed.
        container->GetComponentInChildren<TestPopup>()->Close(false);
        EXPECT_TRUE(BackManager::m_activeList().empty());  // destroyed with the loader's child
        Settle();
    }
    EXPECT_EQ(players, 3);
}

// The opening clip is removed so that only clicks can be counted: none after Close(false), then
// one after Close(), which clicks by default. The container is hidden either way, so it is shown
// again before the second close.
TEST_F(Popups, CloseClicksUnlessToldNotTo) {
    TestPopup* p = MakePopup("Review", true, true);
    p->m_audioClip = nullptr;
    Frames();
    p->Close(false);
    EXPECT_EQ(players, 0);
    EXPECT_FALSE(p->gameObject()->parent()->activeSelf());
    p->gameObject()->parent()->SetActive(true);
    p->Close();
    EXPECT_EQ(players, 1);
}

// Neither opening nor closing may depend on the manager: the popup must run its first frame and
// hide its container with the manager destroyed. The fx pointer must not be used after this point.
TEST_F(Popups, SoundsAreSkippedWithoutAnFxManager) {
    Destroy(fx->gameObject());
    Frames();
    TestPopup* p = MakePopup("Exit", false, true);
    Frames();
    p->Close();
    EXPECT_EQ(players, 0);
    EXPECT_FALSE(p->gameObject()->parent()->activeSelf());
}

// OnClose works without a stepped frame and hides the container, not just the popup's own object.
TEST_F(Popups, CommonPopupHidesItsParentWithoutASound) {
    GameObject* container = GameObject::CreateUI("Container");
    auto* closer =
        GameObject::CreateUI("Popup", container->transform())->AddComponent<CommonPopup>();
    closer->OnClose();
    EXPECT_FALSE(container->activeSelf());
    EXPECT_EQ(players, 0);
}

// The factory gives the panel a scale of 2 and vertical offsets of 30 and -30, which the loader
// must turn into 1 and 0. With anchors from 0 to 1, zero vertical offsets make the panel exactly
// as tall as its host.
TEST_F(Popups, AutoLoaderKeepsExactlyOneFreshChildStretchedOverTheHeight) {
    GameObject* host = GameObject::CreateUI("Host");
    host->SetActive(false);
    auto* loader = host->AddComponent<KWAutoLoader>();
    loader->prefabForLoad = [](Transform* parent) {
        GameObject* go = GameObject::CreateUI("Panel", parent);
        go->rectTransform()->SetAnchors({0, 0}, {1, 1});
        go->rectTransform()->SetOffsetMin({7, 30});
        go->rectTransform()->SetOffsetMax({-7, -30});
        go->transform()->SetLocalScale({2, 2, 1});
        return go;
    };
    host->SetActive(true);
    // A Ref turns false when its object is destroyed, so the old child can still be asked about
    // after the second activation; a raw pointer could not.
    Ref<GameObject> first = loader->child;
    host->SetActive(false);
    host->SetActive(true);
    ASSERT_EQ(host->transform()->childCount(), 1);
    EXPECT_FALSE(first);
    GameObject* child = host->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(loader->child.get(), child);
    EXPECT_EQ(child->transform()->localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(child->rectTransform()->offsetMin().y, 0);
    EXPECT_EQ(child->rectTransform()->offsetMax().y, 0);
}

// The loader sits on a separate object, so the copy's parent must come from m_parentPrefab. The
// factory's position of 40, 50 must be overwritten with zero.
TEST_F(Popups, LoadPrefabPlacesTheCopyUnderItsParentAtTheAnchor) {
    GameObject* parent = GameObject::CreateUI("Parent");
    auto* load = GameObject::Create("Loader")->AddComponent<LoadPrefab>();
    load->m_parentPrefab = parent->transform();
    load->m_prefab = [](Transform* p) {
        GameObject* go = GameObject::CreateUI("Banner", p);
        go->rectTransform()->SetAnchoredPosition({40, 50});
        return go;
    };
    GameObject* copy = load->OnLoadPrefab();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->rectTransform()->anchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(copy->rectTransform()->sizeDelta(), (Vec2{0, 0}));
}

// The override counts presses and does not call the base method, so a press leaves the popup open
// and the list unchanged.
class LibraryPopup : public KWPopup {
public:
    int backs = 0;
    void OnBackButtonPressed() override { ++backs; }
};

// Two popups are opened, and a back press reaches only b, the newer one.
TEST_F(Popups, LibraryPopupsListInOpeningOrderAndLeaveOnce) {
    auto make = [](Transform* parent) {
        GameObject* go = GameObject::CreateUI("Library", parent);
        go->AddComponent<LibraryPopup>();
        return go;
    };
    GameObject* root = GameObject::CreateUI("Root");
    KWPopup::BackButtonPressed();  // nothing open: nothing happens
    auto* a = KWPopup::Create<LibraryPopup>(make, root->transform());
    auto* b = KWPopup::Create<LibraryPopup>(make, root->transform());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->gameObject()->rectTransform()->sizeDelta(), (Vec2{0, 0}));
    Frames();
    EXPECT_EQ(KWPopup::GetPopupCount(), 2);
    KWPopup::BackButtonPressed();
    EXPECT_EQ(b->backs, 1);
    EXPECT_EQ(a->backs, 0);

    // Close takes b off the list at once, yet the object can still be read until the next frame.
    // The second Close therefore has to come before Frames().
    b->Close();
    EXPECT_EQ(KWPopup::GetPopupCount(), 1);
    EXPECT_TRUE(b->isClosed);
    b->Close();  // a second close does nothing
    Frames();    // the destruction does not remove anything more
    EXPECT_EQ(KWPopup::listPopup(), (std::vector<KWPopup*>{a}));
    // Destroying the object without calling Close must also take the popup off the list.
    Destroy(a->gameObject());
    EXPECT_EQ(KWPopup::GetPopupCount(), 0);
    // The factory's object has a LibraryPopup but no Button, so asking for a Button gives null.
    EXPECT_EQ(KWPopup::Create<Button>(make, root->transform()), nullptr);
}

}  // namespace
}  // namespace lb
