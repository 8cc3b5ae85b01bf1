// A data folder the game may not write: the title says once, and only then, that progress
// cannot be saved.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/ReadOnlyNotice.h"
#include "screens/ScreensFixture.h"
#include "support/FailingVfs.h"

namespace lb::test {
namespace {

class ReadOnlyNoticeTest : public ScreensTest {
protected:
    ~ReadOnlyNoticeTest() override { m_engine.reset(); }  // before the file system goes
    /// The notice's opacity on the title.
    float Notice() {
        auto notices = m_engine->FindObjectsOfType<ReadOnlyNotice>();
        EXPECT_EQ(1u, notices.size());
        return notices.empty() || !notices[0]->group ? -1 : notices[0]->group->alpha();
    }
    FailingVfs m_vfs;
};

TEST_F(ReadOnlyNoticeTest, TheTitleSaysOnceThatProgressCannotBeSaved) {
    Launch();  // through the shim, on a folder it may write
    Seconds(1);
    EXPECT_EQ(0, Notice()) << "nothing to say where progress is kept";
    Prefs::SetInt("IsShownTutorial", 1);
    Prefs::Save();
    ASSERT_TRUE(Prefs::WaitForCommits());

    m_engine.reset();
    m_vfs.SetReadOnlyFolder(m_dir.path().string());
    Launch();
    EXPECT_TRUE(Prefs::IsReadOnly());
    EXPECT_EQ(1, Prefs::GetInt("IsShownTutorial")) << "the stored settings are read";
    Seconds(1);
    EXPECT_EQ(1, Notice());
    Seconds(ReadOnlyNotice::kHold + ReadOnlyNotice::kFadeOut);
    EXPECT_EQ(0, Notice()) << "said, then gone";
    StartFromTitle();
    main().OnMain();
    Seconds(2);
    EXPECT_EQ(0, Notice()) << "said once";
}

}  // namespace
}  // namespace lb::test
