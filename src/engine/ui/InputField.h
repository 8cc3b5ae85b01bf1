#pragma once
// InputField: a one-line text entry focused by a tap and fed typed text by the platform.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace lb {

/// A one-line text entry. A tap focuses it (through the EventSystem); while focused, the
/// platform feeds it typed text with InsertText, Backspace and Submit. Its text is shown in
/// `textComponent`; `placeholder` is drawn while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    const std::string& text() const { return m_text; }
    /// Replaces the text (cut to the character limit); value handlers run when it changed.
    void SetText(std::string_view text);
    /// Replaces the text without running handlers.
    void SetTextWithoutNotify(std::string_view text);

    /// The most code points the text may hold; 0 for no limit.
    int characterLimit = 0;
    /// The label that shows the text.
    Ref<Text> textComponent;
    /// Drawn while the text is empty.
    Ref<Graphic> placeholder;

    /// Runs with the new text after each change.
    UiEvent<const std::string&> onValueChanged;
    /// Runs with the text when editing ends (submit, or focus lost).
    UiEvent<const std::string&> onEndEdit;

    bool isFocused() const { return m_focused; }
    /// Takes the keyboard focus (no effect while not interactable).
    void ActivateInputField();
    /// Drops the focus; the end-edit handlers run if it was focused.
    void DeactivateInputField();

    /// Appends typed UTF-8 text while focused: control characters and invalid bytes are
    /// dropped, and the text stops at the character limit.
    void InsertText(std::string_view utf8);
    /// Removes the last code point while focused.
    void Backspace();
    /// Enter: ends editing (end-edit handlers run) and drops the focus.
    void Submit() { DeactivateInputField(); }

    void OnPointerClick(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Show();
    std::string m_text;
    bool m_focused = false;
};

}  // namespace lb
