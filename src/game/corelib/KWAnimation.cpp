/*
 * Counts a text's number towards a target by a fixed step per frame, and formats whole numbers.
 * AnimateNumberUGUI works out the step, lists the text's object id in _runningObjects and starts
 * the Count coroutine. If the id is already listed, it also goes into _killObjects, and the first
 * counter of that text to wake takes the entry and stops. The replacement therefore relies on the
 * older counter resuming before the newer one.
 */
#include "game/corelib/KWAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/corelib/KWMisc.h"

namespace lb {

void KWAnimation::Init() {
    _runningObjects.clear();
    _killObjects.clear();
}

std::string KWAnimation::FormatNumber(int value, std::string_view format) {
    if (format == "N0" || format == "n0" || format == "#,0" || format == "#,##0")
        return KWMisc::ToNumberString(value);  // grouped as the device's locale does
    const bool negative = value < 0;
    // Widened before the sign is dropped, because -2147483648 has no positive counterpart in int.
    std::string digits = std::to_string(std::llabs((long long)value));
    if (format.size() >= 2 && (format[0] == 'D' || format[0] == 'd')) {
        const int width = std::atoi(std::string(format.substr(1)).c_str());
        // The width counts digits without the sign, so -5 with "D3" gives "-005". Widths above 32
        // add no zeros.
        if (width > 0 && width <= 32 && int(digits.size()) < width)
            digits.insert(0, size_t(width) - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

bool KWAnimation::RemoveOne(std::vector<long long>& list, long long id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

void KWAnimation::AnimateNumberUGUI(Text* text, int fromValue, int toValue, float duration,
                                    const std::string& format) {
    if (!text)
        return;
    // A duration of 0 or less would divide by zero: such a count jumps in one step.
    const double change = double(toValue) - double(fromValue);
    const double raw = duration > 0 ? change / (double(duration) * 60.0) : change;
    // The fraction is cut off, so slow counts can outlast the duration: 0 to 100 in one second
    // gives 1.67, hence steps of 1 and about 100 frames. The clamp keeps the conversion within
    // int.
    int step = int(std::clamp(std::trunc(raw), -2147483647.0, 2147483647.0));
    if (step == 0) {
        if (fromValue < toValue)
            step = 1;
        else if (fromValue > toValue)
            step = -1;
        else
            return;
    }
    const long long id = text->gameObject()->instanceId();
    // The search must come before the new id is added, or a first count would mark itself for
    // stopping.
    if (std::find(_runningObjects.begin(), _runningObjects.end(), id) != _runningObjects.end())
        _killObjects.push_back(id);
    _runningObjects.push_back(id);
    StartCoroutine(Count(text, id, fromValue, toValue, step, format));
}

Routine KWAnimation::Count(Ref<Text> text, long long objectId, int value, int toValue, int step,
                           std::string format) {
    for (;;) {
        co_await NextFrame{};
        if (!text)
            co_return;
        if (RemoveOne(_killObjects, objectId)) {
            RemoveOne(_runningObjects, objectId);
            co_return;
        }
        // Added in 64 bits, so a large step near the limits of int cannot wrap around before the
        // comparison.
        const long long next = (long long)value + step;
        if ((step > 0 && next <= toValue) || (step < 0 && next >= toValue)) {
            value = int(next);
            text->SetText(FormatNumber(value, format));
            continue;
        }
        // A step that would pass the target lands on it instead: 0 to 10 in steps of 4 shows 4, 8,
        // 10.
        text->SetText(FormatNumber(toValue, format));
        RemoveOne(_runningObjects, objectId);
        co_return;
    }
}

}  // namespace lb
