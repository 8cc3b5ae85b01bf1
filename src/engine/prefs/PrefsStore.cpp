/*
 * Answers reads from an in-memory map and gathers changes beside it until Save passes them to the
 * writer thread. Each setter and DeleteKey goes through Put, which updates the map and the pending
 * changes together, so a read sees a change before it is saved. Changes not saved before
 * destruction are lost. If nothing could be read at construction, later calls to Save or
 * WaitForCommits merge in what the writer has since read.
 */
#include "engine/prefs/PrefsStore.h"

#include <utility>

#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/PrefsWriter.h"

namespace lb {

namespace {

// The value under `key` in `values` when it holds a T, else `fallback`.
template <class T>
T ValueOr(const PrefMap& values, std::string_view key, T fallback) {
    auto it = values.find(key);
    if (it == values.end())
        return fallback;
    // The type must match exactly: a stored int 3 read through GetFloat gives the fallback, not
    // 3.0.
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : m_file(std::move(file)) {
    auto db = std::make_unique<PrefsDatabase>(m_file);
    std::optional<PrefMap> loaded = db->Open();
    if (!loaded)
        loaded = db->ReadCopy();
    if (loaded) {
        m_values = std::move(*loaded);
        m_loaded = true;
    }
    // Read before the move below, since the database then belongs to the writer's thread.
    m_readOnly = db->readOnly();
    m_writer = std::make_unique<PrefsWriter>(std::move(db));
}

PrefsStore::~PrefsStore() = default;  // the writer commits what was saved before it stops

std::optional<PrefValue> PrefsStore::Get(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    return ValueOr<int>(m_values, key, fallback);
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    return ValueOr<float>(m_values, key, fallback);
}

std::string PrefsStore::GetString(std::string_view key, std::string fallback) const {
    return ValueOr<std::string>(m_values, key, std::move(fallback));
}

bool PrefsStore::HasKey(std::string_view key) const {
    return m_values.contains(key);
}

void PrefsStore::Put(std::string_view key, std::optional<PrefValue> value) {
    if (!m_loaded)
        m_changedUnloaded.emplace(key);
    if (value)
        m_values.insert_or_assign(std::string(key), *value);
    else if (auto it = m_values.find(key); it != m_values.end())
        m_values.erase(it);
    // A delete is recorded as an empty value even when the map lacks the key, because a database
    // not yet loaded may hold it.
    m_pending.values.insert_or_assign(std::string(key), std::move(value));
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void PrefsStore::DeleteKey(std::string_view key) {
    Put(key, std::nullopt);
}

void PrefsStore::DeleteAll() {
    m_values.clear();
    m_pending = {};
    m_pending.clearFirst = true;
    if (!m_loaded)
        m_clearedUnloaded = true;
}

void PrefsStore::Save() {
    TakeLateLoaded();
    if (m_pending.empty())
        m_writer->Retry();
    else
        m_writer->Submit(std::exchange(m_pending, {}));
}

bool PrefsStore::WaitForCommits() {
    const bool durable = m_writer->WaitForCommits();
    // Comes after the wait, as the commit just awaited may be what opened the database.
    TakeLateLoaded();
    return durable;
}

void PrefsStore::TakeLateLoaded() {
    std::optional<PrefMap> loaded = m_writer->TakeLateLoaded();
    if (!loaded || m_loaded)
        return;
    // The writer reads these values before committing, so they are older than changes made here.
    // With "a" set to 3 while unloaded and a file holding "a" = 5 and "b" = 1, "a" stays 3 and "b"
    // becomes 1.
    if (!m_clearedUnloaded)
        for (auto& [key, value] : *loaded)
            if (!m_changedUnloaded.contains(key))
                m_values.insert_or_assign(key, std::move(value));
    m_loaded = true;
    m_changedUnloaded.clear();
}

// A key changed again after its commit failed counts twice.
size_t PrefsStore::pendingCount() const {
    return m_pending.size() + m_writer->keptCount();
}

bool PrefsStore::hasDatabase() const {
    return m_writer->hasDatabase();
}

}  // namespace lb
