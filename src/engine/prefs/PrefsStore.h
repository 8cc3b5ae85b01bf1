#pragma once
// PrefsStore: the stored settings (ints, floats, strings) kept in SQLite.

#include <filesystem>

namespace lb {

/// Key-value settings held in memory and committed to `<data dir>/prefs.sqlite` by Save.
class PrefsStore {
public:
    explicit PrefsStore(std::filesystem::path file);
    ~PrefsStore();

private:
    std::filesystem::path m_file;
};

}  // namespace lb
