#include "sdk/share/ShareSheet.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/core/CappedJson.h"
#include "sdk/core/OverlayKit.h"
#include "sdk/core/SdkContext.h"

namespace lb {

using overlay::Palette;

namespace {

/// Cuts a long text to `max` bytes on a character boundary, with an ellipsis.
std::string Shortened(const std::string& text, size_t max) {
    std::string valid = ValidUtf8(text);
    if (valid.size() <= max)
        return valid;
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(valid[cut]) & 0xC0) == 0x80)
        --cut;
    return valid.substr(0, cut) + "\xE2\x80\xA6";
}

void Close(const Ref<GameObject>& sheet) {
    if (GameObject* go = sheet.get())
        Object::Destroy(go);
}

/// The tile left of the message: a small framed picture, or an envelope, or a clipboard.
void Tile(Transform* parent, const ShareSheetContent& content) {
    GameObject* tile =
        overlay::Panel(parent, "ShareTile", Palette::Row(), {120, 120}, {-215, 20}, 22);
    tile->GetComponent<Image>()->raycastTarget = false;
    Transform* t = tile->transform();
    auto flat = [](Transform* p, const char* name, Color c, Vec2 size, Vec2 pos, int radius) {
        overlay::Panel(p, name, c, size, pos, radius)->GetComponent<Image>()->raycastTarget = false;
    };
    if (content.picture) {
        // A landscape in a frame: sky, a sun and two hills.
        flat(t, "Frame", Palette::Title(), {84, 84}, {0, 0}, 8);
        flat(t, "Sky", Color::Hex(0x3D8BFF), {72, 72}, {0, 0}, 4);
        flat(t, "Sun", Palette::Gold(), {20, 20}, {16, 16}, 10);
        flat(t, "Hill", Color::Hex(0x2ED3A0), {72, 26}, {0, -23}, 4);
        flat(t, "Hill2", Color::Hex(0x9BE15D), {34, 34}, {-14, -16}, 17);
    } else if (content.mail) {
        flat(t, "Envelope", Palette::Title(), {84, 58}, {0, 0}, 8);
        flat(t, "Flap", Palette::Label(), {60, 6}, {0, 8}, 3);
        flat(t, "Flap2", Palette::Label(), {40, 6}, {0, -6}, 3);
    } else {
        flat(t, "Board", Palette::Label(), {70, 86}, {0, -4}, 10);
        flat(t, "Clip", Palette::Gold(), {36, 16}, {0, 38}, 8);
        for (int i = 0; i < 3; ++i)
            flat(t, "Line", Palette::Ink(), {44, 6}, {0, 14.0f - 18 * i}, 3);
    }
}

}  // namespace

void ShowShareSheet(SdkContext& ctx, const ShareSheetContent& content) {
    Close(ctx.shareSheet);
    GameObject* root =
        overlay::CreateCanvas("ShareSheet", overlay::kServicesOrder + 10, ctx.hostTransform());
    Ref<GameObject> self(root);
    ctx.shareSheet = self;
    GameObject* backdrop = overlay::Backdrop(root->transform(), Color::Hex(0x0B0D1E, 0.7f));
    backdrop->AddComponent<Button>()->onClick.AddListener([self] { Close(self); });

    // The sheet sits on the bottom edge of the screen, whatever its shape.
    GameObject* sheetRim =
        overlay::Panel(root->transform(), "SheetRim", Palette::Rim(), {608, 484}, {0, 0}, 34);
    RectTransform* rt = sheetRim->rectTransform();
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, 16});
    sheetRim->GetComponent<Image>()->raycastTarget = false;
    GameObject* sheet =
        overlay::Panel(sheetRim->transform(), "Sheet", Palette::Panel(), {604, 480}, {0, 0}, 32);
    Transform* s = sheet->transform();

    overlay::Panel(s, "Grip", Palette::Rim(), {72, 8}, {0, 220}, 4)
        ->GetComponent<Image>()
        ->raycastTarget = false;
    overlay::Label(s, "ShareKind", content.mail ? "SEND EMAIL" : "SHARE", 20, Palette::Label(),
                   {540, 28}, {0, 186}, true);
    Text* title = overlay::Label(s, "ShareTitle", Shortened(content.title, 120), 28,
                                 Palette::Title(), {540, 76}, {0, 136}, true);
    title->lineSpacing = 1.05f;
    Tile(s, content);
    overlay::Label(s, "ShareMessage", content.message, 30, Palette::Gold(), {380, 44}, {75, 46},
                   true, TextAnchor::MiddleLeft);
    overlay::Label(s, "ShareDetail", Shortened(content.detail, 140), 21, Palette::Label(),
                   {380, 70}, {75, -12}, false, TextAnchor::UpperLeft);
    overlay::PillButton(s, "ShareSheetDone", "Done", Palette::Gold(), Palette::Ink(), {300, 84},
                        {0, -170}, [self] { Close(self); });
}

}  // namespace lb
