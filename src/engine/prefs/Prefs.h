#pragma once
// Prefs: static access to the running engine's stored settings.

#include <string>
#include <string_view>

namespace lb {

/// The running engine's PrefsStore, spelled as game code expects.
struct Prefs {
    /// The int under `key`; `fallback` when absent or of another type.
    static int GetInt(std::string_view key, int fallback = 0);
    /// Stores an int until the next Save.
    static void SetInt(std::string_view key, int value);
    /// The float under `key`; `fallback` when absent or of another type.
    static float GetFloat(std::string_view key, float fallback = 0);
    /// Stores a float until the next Save.
    static void SetFloat(std::string_view key, float value);
    /// The text under `key`; `fallback` when absent or of another type.
    static std::string GetString(std::string_view key, std::string fallback = "");
    /// Stores a text until the next Save.
    static void SetString(std::string_view key, std::string_view value);
    /// True when a value of any type is stored under `key`.
    static bool HasKey(std::string_view key);
    /// Removes `key` (from disk at the next Save).
    static void DeleteKey(std::string_view key);
    /// Removes every key (from disk at the next Save).
    static void DeleteAll();
    /// Hands pending changes to the writer thread, which commits them to disk; returns at once.
    static void Save();
    /// Waits until every change saved so far is on disk (committed and synced), or its commit
    /// failed (logged; kept for the next Save). True when all of it is durable. Quitting,
    /// entering the background and each drive answer call it: what was acknowledged is kept.
    static bool WaitForCommits();
    /// True when the stored settings could only be read at start (a read-only folder or
    /// file): nothing changed in this run will be kept.
    static bool IsReadOnly();
};

}  // namespace lb
