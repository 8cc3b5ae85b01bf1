/*
 * Holds typed text as UTF-8, edits it at its end and mirrors it to a text component and a
 * placeholder. SetText and InsertText both pass their input through Clean, which drops invalid
 * bytes and control characters and applies the limit. Typing and backspace work only while the
 * field is focused. Focus is kept both here and in the event system, and each side tells the other
 * when it changes.
 */
#include "engine/ui/InputField.h"

#include <cstdint>

#include "engine/ui/EventSystem.h"

namespace lb {

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not valid.
size_t SequenceLength(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    size_t n = 0;
    uint32_t cp = 0;
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0)
        n = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        n = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        n = 4, cp = c & 0x07;
    else
        return 0;
    // A sequence cut short by the end of the text is invalid; this test also keeps the loop below
    // within bounds.
    if (i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        // For the bytes E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // The smallest code point that needs n bytes, indexed by n. C0 80 decodes to 0, below 0x80, so
    // this overlong form is refused.
    const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// Counts the bytes that are not continuation bytes, which equals the number of code points only in
// valid UTF-8.
size_t CountCodePoints(std::string_view s) {
    size_t count = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

// `text` kept to valid, printable code points, at most `limit` of them (0: no limit).
std::string Clean(std::string_view text, size_t already, int limit) {
    std::string out;
    size_t count = already;
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceLength(text, i);
        if (n == 0) {
            // Only one byte is skipped, so valid text right after a bad byte is kept.
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool control = n == 1 && (c < 0x20 || c == 0x7F);
        if (!control) {
            // Control characters never reach this test, so they use up none of the limit. With a
            // limit of 10 and 8 already held, two code points are added and the third ends the
            // loop.
            if (limit > 0 && count >= static_cast<size_t>(limit))
                break;
            out.append(text.substr(i, n));
            ++count;
        }
        i += n;
    }
    return out;
}

}  // namespace

void InputField::SetTextWithoutNotify(std::string_view text) {
    m_text = Clean(text, 0, characterLimit);
    Show();
}

void InputField::SetText(std::string_view text) {
    const std::string before = m_text;
    SetTextWithoutNotify(text);
    if (m_text != before)
        onValueChanged.Invoke(m_text);
}

void InputField::ActivateInputField() {
    if (m_focused || !IsInteractable())
        return;
    // Set before the event system is told, because SetFocusedField calls this method again; that
    // second call then returns at once.
    m_focused = true;
    if (EventSystem* es = EventSystem::current())
        es->SetFocusedField(this);
}

void InputField::DeactivateInputField() {
    if (!m_focused)
        return;
    // Cleared first, so the nested call from SetFocusedField returns early and onEndEdit runs
    // once.
    m_focused = false;
    if (EventSystem* es = EventSystem::current(); es && es->focusedField() == this)
        es->SetFocusedField(nullptr);
    onEndEdit.Invoke(m_text);
}

void InputField::InsertText(std::string_view utf8) {
    if (!m_focused)
        return;
    const std::string added = Clean(utf8, CountCodePoints(m_text), characterLimit);
    if (added.empty())
        return;
    m_text += added;
    Show();
    onValueChanged.Invoke(m_text);
}

void InputField::Backspace() {
    if (!m_focused || m_text.empty())
        return;
    // Steps back to the lead byte so that a whole code point is removed: with one ASCII letter and
    // a three-byte character, i goes from 3 to 1.
    size_t i = m_text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(m_text[i]) & 0xC0) == 0x80)
        --i;
    m_text.erase(i);
    Show();
    onValueChanged.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Repeated here so that a text component or placeholder assigned or altered since the last
    // edit is brought back in line.
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Show() {
    if (Text* t = textComponent.get(); t && t->text() != m_text)
        t->SetText(m_text);
    if (Graphic* p = placeholder.get())
        p->SetEnabled(m_text.empty());
}

}  // namespace lb
