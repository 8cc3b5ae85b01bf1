#pragma once
// Intent: a request to the system to start another activity (share, send a mail), with the
// system's action names, a MIME type, flags and extras.

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace lb {

/// One request to the system, built as on Android: an action, a type, flags and extras that
/// are texts or lists of texts. A chooser wraps another intent with a title.
class Intent {
public:
    static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
    static constexpr const char* ACTION_CHOOSER = "android.intent.action.CHOOSER";
    static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";
    static constexpr const char* EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    static constexpr const char* EXTRA_EMAIL = "android.intent.extra.EMAIL";
    static constexpr const char* EXTRA_TITLE = "android.intent.extra.TITLE";
    static constexpr int FLAG_GRANT_READ_URI_PERMISSION = 0x00000001;

    using Extra = std::variant<std::string, std::vector<std::string>>;

    Intent& addFlags(int flags) {
        m_flags |= flags;
        return *this;
    }
    Intent& setAction(std::string action) {
        m_action = std::move(action);
        return *this;
    }
    Intent& setType(std::string type) {
        m_type = std::move(type);
        return *this;
    }
    Intent& putExtra(const std::string& name, std::string value) {
        m_extras[name] = std::move(value);
        return *this;
    }
    Intent& putExtra(const std::string& name, std::vector<std::string> values) {
        m_extras[name] = std::move(values);
        return *this;
    }
    /// A chooser over `target` whose title is `title`.
    static Intent createChooser(const Intent& target, std::string title) {
        Intent chooser;
        chooser.setAction(ACTION_CHOOSER).putExtra(EXTRA_TITLE, std::move(title));
        chooser.m_target = std::make_shared<const Intent>(target);
        return chooser;
    }

    const std::string& action() const { return m_action; }
    const std::string& type() const { return m_type; }
    int flags() const { return m_flags; }
    /// The text extra of that name, or null (also when it is a list).
    const std::string* TextExtra(const std::string& name) const {
        auto it = m_extras.find(name);
        return it == m_extras.end() ? nullptr : std::get_if<std::string>(&it->second);
    }
    /// The list extra of that name, or null (also when it is a text).
    const std::vector<std::string>* ListExtra(const std::string& name) const {
        auto it = m_extras.find(name);
        return it == m_extras.end() ? nullptr : std::get_if<std::vector<std::string>>(&it->second);
    }
    /// The intent a chooser offers, or null.
    const Intent* target() const { return m_target.get(); }

private:
    std::string m_action;
    std::string m_type;
    int m_flags = 0;
    std::map<std::string, Extra> m_extras;
    std::shared_ptr<const Intent> m_target;
};

}  // namespace lb
