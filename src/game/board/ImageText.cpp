/*
 * Splits a number into tens and ones and sets each digit's picture from the shared table. Numbers
 * outside 0 to 99 leave the display unchanged.
 */
#include "game/board/ImageText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/board/GameScript.h"

namespace lb {

void ImageText::SetNumber(int number) {
    const GameScript* gs = m_gameScript.get();
    if (!gs || m_imageNums.empty() || number < 0 || number > 99)
        return;
    const auto& digits = gs->m_spriteNums;
    auto show = [&](Image* image, int digit, float side) {
        if (!image || digit < 0 || size_t(digit) >= digits.size())
            return;
        image->gameObject()->SetActive(true);
        image->SetSprite(digits[size_t(digit)]);
        // Sized first, because the offset below is half the picture's width: at width 40, tens go
        // to x = -20 and ones to +20.
        image->SetNativeSize();
        if (RectTransform* rt = image->rectTransform())
            rt->SetAnchoredPosition({side * rt->sizeDelta().x / 2, 0});
    };
    Image* first = m_imageNums[0].get();
    Image* second = m_imageNums.size() > 1 ? m_imageNums[1].get() : nullptr;
    if (number >= 10) {
        show(first, number / 10, -1);
        show(second, number % 10, +1);
    } else {
        show(first, number, 0);
        // An earlier two-digit number may have left this image showing.
        if (second)
            second->gameObject()->SetActive(false);
    }
}

}  // namespace lb
