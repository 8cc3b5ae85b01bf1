// Resources: prefabs by path, typed assets made once, texts from code or the config folders.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

// Registers prefabs, typed assets and texts, then loads them back through the static Resources
// calls, which answer from the fixture's engine. Clip and Sprite2 are unrelated types, so one path
// can be asked for as the wrong type. The text tests write small files under the fixture's folder
// first, name those folders to the engine and then load, because the source order and the refusals
// depend on what is on disk. Failed lookups are mostly checked twice, by the empty result and by
// the log line that Logged finds.
struct Clip {
    std::string name;
};
struct Sprite2 {
    int id = 0;
};

class ResourceRegistryTest : public test::EngineTest {
protected:
    // Searches the entries the log still holds, so an earlier match counts too. Loops that expect
    // the same message for several inputs clear the log before each one.
    bool Logged(std::string_view text) const { return m_engine->log().Contains(text); }
};

TEST_F(ResourceRegistryTest, InstantiateBuildsAFreshCopyUnderTheParent) {
    int built = 0;
    // The factory counts its own runs through a reference to the local. Registering must not run
    // it, or the count below would be 3.
    Resources::RegisterPrefab("Prefab/Blocks/Block0_0", [&](Transform* parent) {
        ++built;
        GameObject* root = GameObject::Create("Block0_0", parent);
        GameObject::Create("Shine", root->transform());
        return root;
    });
    auto* board = GameObject::Create("Board");
    GameObject* a = Resources::Instantiate("Prefab/Blocks/Block0_0", board->transform());
    GameObject* b = Resources::Instantiate("Prefab/Blocks/Block0_0", board->transform());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(a->parent(), board);
    // The one child is Shine, so making the second copy added nothing to the first.
    EXPECT_EQ(a->transform()->childCount(), 1);
    EXPECT_TRUE(Resources::HasPrefab("Prefab/Blocks/Block0_0"));
}

TEST_F(ResourceRegistryTest, UnknownPrefabGivesNullAndALogLine) {
    EXPECT_FALSE(Resources::HasPrefab("Prefab/Nope"));
    EXPECT_EQ(Resources::Instantiate("Prefab/Nope"), nullptr);
    EXPECT_TRUE(Logged("no prefab at Prefab/Nope"));
}

TEST_F(ResourceRegistryTest, TypedAssetsAreMadeOnceAndKeyedByType) {
    int made = 0;
    Resources::Register<Clip>("Sound/pop", [&] {
        ++made;
        return std::make_shared<Clip>(Clip{"pop"});
    });
    auto first = Resources::Load<Clip>("Sound/pop");
    auto second = Resources::Load<Clip>("Sound/pop");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "pop");
    // Compares pointers, not names: both loads must give the same object, in contrast to prefabs,
    // which are built on each call.
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);

    // The path is taken by a Clip, so this is a type mismatch with its own message, distinct from
    // the empty path below.
    EXPECT_EQ(Resources::Load<Sprite2>("Sound/pop"), nullptr);
    EXPECT_TRUE(Logged("another type of asset is at Sound/pop"));
    EXPECT_EQ(Resources::Load<Clip>("Sound/none"), nullptr);
    EXPECT_TRUE(Logged("no asset at Sound/none"));

    // Registering again replaces the factory and drops the cached copy.
    Resources::Register<Clip>("Sound/pop", [] { return std::make_shared<Clip>(Clip{"pop2"}); });
    EXPECT_EQ(Resources::Load<Clip>("Sound/pop")->name, "pop2");
}

TEST_F(ResourceRegistryTest, TextsComeFromCodeThenConfigFoldersInOrder) {
    const auto first = m_dir.path() / "first", second = m_dir.path() / "second";
    std::filesystem::create_directories(first / "maps");
    std::filesystem::create_directories(second / "maps");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it.
    std::ofstream(first / "maps" / "a.json") << "from first";
    std::ofstream(second / "maps" / "a.json") << "from second";
    std::ofstream(second / "maps" / "b.json") << "only second";
    // Order decides: a.json is in both folders and comes from the first, b.json falls through to
    // the second, and c.json is in neither.
    m_engine->resources().SetConfigDirs({first, second});

    EXPECT_EQ(Resources::LoadText("maps/a.json"), "from first");
    EXPECT_EQ(Resources::LoadText("maps/b.json"), "only second");
    EXPECT_EQ(Resources::LoadText("maps/c.json"), std::nullopt);
    // Registered after the file's text was already loaded, so text from code must win over an
    // earlier answer too.
    Resources::RegisterText("maps/a.json", "from code");
    EXPECT_EQ(Resources::LoadText("maps/a.json"), "from code");
    EXPECT_EQ(Resources::LoadText("maps"), std::nullopt);  // a folder is no text
}

TEST_F(ResourceRegistryTest, TextPathsThatLeaveTheConfigFolderAreRefused) {
    const auto config = m_dir.path() / "config";
    std::filesystem::create_directories(config / "sub");
    // This file really exists beside the config folder, so an empty result for a path reaching it
    // can't be put down to a missing file.
    std::ofstream(m_dir.path() / "secret.txt") << "secret";
    std::ofstream(config / "sub" / "ok.txt") << "ok";
    m_engine->resources().SetConfigDirs({config});

    EXPECT_EQ(Resources::LoadText("sub/ok.txt"), "ok");
    EXPECT_EQ(Resources::LoadText("./sub/ok.txt"), "ok");
    // The second path goes down one folder and up two, ending at the file beside config. An
    // absolute path, backslashes and the empty path must be refused as well.
    const std::vector<std::string> refused = {"../secret.txt",
                                              "sub/../../secret.txt",
                                              "..",
                                              (m_dir.path() / "secret.txt").string(),
                                              "sub\\..\\..\\x",
                                              ""};
    for (const std::string& bad : refused) {
        m_engine->log().ClearEntries();
        EXPECT_EQ(Resources::LoadText(bad), std::nullopt) << bad;
        EXPECT_TRUE(Logged("refused the text path")) << bad;
    }
}

TEST_F(ResourceRegistryTest, TheAssetBundleServesShippedFilesAndConfigurationLast) {
    const auto bundle = m_dir.path() / "bundle", config = m_dir.path() / "config";
    std::filesystem::create_directories(bundle / "config");
    std::filesystem::create_directories(bundle / "maps");
    std::filesystem::create_directories(config);
    std::ofstream(bundle / "maps" / "basic.txt") << "stage pack";
    std::ofstream(bundle / "config" / "define.json") << "shipped";
    // sdk.json is in both places with different texts and define.json only in the bundle, so each
    // load shows which source answered.
    std::ofstream(bundle / "config" / "sdk.json") << "shipped sdk";
    std::ofstream(config / "sdk.json") << "the player's";
    std::ofstream(m_dir.path() / "secret.txt") << "secret";
    Assets assets(bundle);
    m_engine->resources().SetConfigDirs({config});
    m_engine->resources().SetAssets(&assets);

    EXPECT_EQ(assets.Read("maps/basic.txt"), "stage pack");
    EXPECT_EQ(assets.Read("maps/none.txt"), std::nullopt);
    // The text is 10 bytes long. With a limit of 4 the read gives nothing, not the first four
    // bytes.
    EXPECT_EQ(assets.Read("maps/basic.txt", 4), std::nullopt) << "larger than asked";
    // Configuration: the data folder's first, the bundle's for what it lacks.
    EXPECT_EQ(Resources::LoadText("sdk.json"), "the player's");
    // The bundle keeps this under config/, yet it is asked for without that prefix.
    EXPECT_EQ(Resources::LoadText("define.json"), "shipped");
    for (const char* bad : {"../secret.txt", "maps/../../secret.txt", "/etc/passwd"}) {
        m_engine->log().ClearEntries();
        EXPECT_EQ(assets.Locate(bad), std::nullopt) << bad;
        EXPECT_TRUE(Logged("refused the path")) << bad;
    }
    EXPECT_EQ(Assets().Read("maps/basic.txt"), std::nullopt) << "no bundle";
    EXPECT_EQ(Assets::FindBundle(bundle), bundle) << "--assets wins";
    // The engine holds a pointer to the local assets and outlives this test body, so the pointer
    // is cleared before assets is destroyed.
    m_engine->resources().SetAssets(nullptr);
}

}  // namespace
}  // namespace lb
