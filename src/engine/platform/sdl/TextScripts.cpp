#include "engine/platform/sdl/TextScripts.h"

#include <unicode/ubrk.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <memory>

#include "engine/log/Log.h"

namespace lb::sdl {

namespace {

bool IsHangul(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
           (cp >= 0xAC00 && cp <= 0xD7AF);
}

struct BreakIteratorDeleter {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
using BreakIterator = std::unique_ptr<UBreakIterator, BreakIteratorDeleter>;

/// One line-break iterator for the thread, opened once (opening loads the rules and the Thai
/// dictionary); null when ICU cannot open one.
UBreakIterator* LineIterator() {
    static thread_local BreakIterator it = [] {
        UErrorCode status = U_ZERO_ERROR;
        BreakIterator opened(ubrk_open(UBRK_LINE, "", nullptr, 0, &status));
        if (U_FAILURE(status)) {
            Log::Warning("Line breaking rules are not available: lines break at spaces only");
            return BreakIterator();
        }
        return opened;
    }();
    return it.get();
}

}  // namespace

const char* ScriptTag(char32_t cp) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode code = uscript_getScript(UChar32(cp), &status);
    if (U_FAILURE(status) || code == USCRIPT_COMMON || code == USCRIPT_INHERITED ||
        code == USCRIPT_UNKNOWN)
        return nullptr;
    return uscript_getShortName(code);
}

std::vector<bool> LineStarts(std::u32string_view paragraph) {
    std::vector<bool> starts(paragraph.size(), false);
    // UTF-16 for ICU, with the character each code unit belongs to.
    std::u16string text;
    std::vector<size_t> owner;
    text.reserve(paragraph.size());
    for (size_t i = 0; i < paragraph.size(); ++i) {
        const char32_t cp = paragraph[i];
        if (cp > 0xFFFF && cp <= 0x10FFFF) {
            text.push_back(char16_t(U16_LEAD(cp)));
            text.push_back(char16_t(U16_TRAIL(cp)));
            owner.insert(owner.end(), 2, i);
        } else {
            text.push_back(cp > 0x10FFFF ? u'\uFFFD' : char16_t(cp));
            owner.push_back(i);
        }
    }
    UBreakIterator* it = LineIterator();
    if (!it) {
        for (size_t i = 1; i < paragraph.size(); ++i)
            starts[i] = paragraph[i - 1] == U' ' && paragraph[i] != U' ';
        return starts;
    }
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(it, reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()), &status);
    if (U_FAILURE(status))
        return starts;
    for (int32_t b = ubrk_next(it); b != UBRK_DONE && size_t(b) < text.size(); b = ubrk_next(it)) {
        const size_t i = owner[size_t(b)];
        // Korean is written with spaces between words: no break inside one.
        if (i > 0 && !(IsHangul(paragraph[i - 1]) && IsHangul(paragraph[i])))
            starts[i] = true;
    }
    // The iterator keeps no pointer into our text past this call.
    ubrk_setText(it, nullptr, 0, &status);
    return starts;
}

}  // namespace lb::sdl
