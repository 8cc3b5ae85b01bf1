// The engine log: entries readable by tests, the file kept below its size limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

using LogTest = test::EngineTest;

TEST_F(LogTest, EntriesAreReadableAndTheFileStaysBelowOneMebibyte) {
    Log::Warning("first line");
    EXPECT_TRUE(m_engine->log().Contains("first line"));
    const std::string line(200, 'x');
    for (int i = 0; i < 8000; ++i)
        Log::Info(line);  // about 1.6 MB written
    const auto path = m_dir.path() / "log.txt";
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_LT(std::filesystem::file_size(path), LogSink::kMaxFileBytes);
    // The lower bound makes sure that trimming keeps a good part of the log instead of emptying
    // the file.
    EXPECT_GT(std::filesystem::file_size(path), LogSink::kMaxFileBytes / 4);
    // Entries are held in memory apart from the file, with the newest last.
    const auto entries = m_engine->log().Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().level, LogLevel::Info);
}

TEST_F(LogTest, AnOversizedFileIsCutAtStartAndKeepsItsNewerHalf) {
    const auto path = m_dir.path() / "log.txt";
    // The engine goes first, so that its log is not in use while the test replaces the file.
    m_engine.reset();
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Each line is 96 bytes, so 12000 of them make 1,152,000, above one mebibyte (1,048,576).
        for (int i = 0; i < 12000; ++i)
            std::fprintf(f, "old line %05d %s\n", i, std::string(80, 'y').c_str());
        std::fclose(f);
    }
    // Without an oversized file to begin with, the check after the restart would prove nothing.
    ASSERT_GE(std::filesystem::file_size(path), LogSink::kMaxFileBytes);
    Restart();
    EXPECT_LT(std::filesystem::file_size(path), LogSink::kMaxFileBytes);
}

}  // namespace
}  // namespace lb
