#pragma once
// PrefChanges: the settings written or deleted since a save, as one commit applies them.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace lb {

/// One stored setting: an int, a float or a UTF-8 text.
using PrefValue = std::variant<int, float, std::string>;
/// Every setting by key.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

/// Changes to commit in one transaction: the table emptied first (DeleteAll), then each key
/// written with its value or, for none, deleted.
struct PrefChanges {
    bool clearFirst = false;
    std::map<std::string, std::optional<PrefValue>, std::less<>> values;

    bool empty() const { return !clearFirst && values.empty(); }
    /// Keys written or deleted, the clearing counted as one.
    size_t size() const { return values.size() + (clearFirst ? 1 : 0); }
    /// Folds in changes made after these: committing the result equals committing both in
    /// order.
    void Then(PrefChanges later) {
        if (later.clearFirst || empty()) {
            *this = std::move(later);
            return;
        }
        for (auto& [key, value] : later.values)
            values.insert_or_assign(key, std::move(value));
    }
};

}  // namespace lb
