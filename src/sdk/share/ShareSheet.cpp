/*
 * Builds the share sheet as an overlay of panels, labels and a button, for either a shared picture
 * or a mail. The context remembers the open sheet, and showing another closes it first. The
 * backdrop, the back key and the Done button all lead to the same close function. Long texts are
 * cut by bytes, shrunk to fit their boxes, or both, since their length is not known beforehand.
 */
#include "sdk/share/ShareSheet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/BackKeyCapture.h"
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
    // Repaired first, because the search for a character boundary below relies on valid UTF-8.
    std::string valid = ValidUtf8(text);
    if (valid.size() <= max)
        return valid;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to a lead byte. With
    // max 160 and a three-byte character at bytes 158 to 160, the cut moves from 160 to 158 and
    // drops that character whole.
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(valid[cut]) & 0xC0) == 0x80)
        --cut;
    // The ellipsis takes three bytes of its own, so the result can be up to three bytes longer
    // than max.
    return valid.substr(0, cut) + "\xE2\x80\xA6";
}

/// Steps the font down until the wrapped text fits `height` (not below `smallest`).
void FitHeight(Text& text, float height, float smallest) {
    // The size is measured again after each step of 1. At the smallest font the loop stops even if
    // the text is still too tall.
    while (text.fontSize > smallest && text.preferredSize().y > height)
        text.fontSize -= 1;
}

void Close(const Ref<GameObject>& sheet) {
    // An empty reference is ignored, so the first sheet can be shown with nothing to close.
    if (GameObject* go = sheet.get())
        Object::Destroy(go);
}

/// The tile left of the message: a small framed picture, or an envelope, or a clipboard.
void Tile(Transform* parent, const ShareSheetContent& content) {
    GameObject* tile =
        overlay::Panel(parent, "ShareTile", Palette::Row(), {120, 120}, {-215, -20}, 22);
    // The tile is decoration, so it and its parts are kept from catching clicks.
    tile->GetComponent<Image>()->raycastTarget = false;
    Transform* t = tile->transform();
    auto flat = [](Transform* p, const char* name, Color c, Vec2 size, Vec2 pos, int radius) {
        overlay::Panel(p, name, c, size, pos, radius)->GetComponent<Image>()->raycastTarget = false;
    };
    if (content.picture && content.thumbnail && content.thumbnail->width > 0 &&
        content.thumbnail->height > 0) {
        // The shared picture, fitted into the tile with a white frame.
        const SpriteRef& pic = content.thumbnail;
        // Scales the longer side to 100 and keeps the proportions. A 1080 by 1920 picture becomes
        // 56.25 by 100, and the frame adds 3 on each side, which still fits the 120 tile. The size
        // test above rules out a division by zero.
        const float fit = 100.0f / float(std::max(pic->width, pic->height));
        const Vec2 size{pic->width * fit, pic->height * fit};
        flat(t, "Frame", Palette::Title(), size + Vec2{6, 6}, {0, 0}, 4);
        GameObject* shot = GameObject::CreateUI("Thumbnail", t);
        shot->rectTransform()->SetSizeDelta(size);
        auto* image = shot->AddComponent<Image>();
        image->SetSprite(pic);
        image->raycastTarget = false;
    } else if (content.picture) {
        // A landscape in a frame: sky, a sun and two hills.
        flat(t, "Frame", Palette::Title(), {84, 84}, {0, 0}, 8);
        flat(t, "Sky", Color::Hex(0x3D8BFF), {72, 72}, {0, 0}, 4);
        flat(t, "Sun", Palette::Gold(), {20, 20}, {16, 16}, 10);
        // Half the hill's height plus its offset is 13 + 23 = 36, half the sky's height, so the
        // hill rests on the sky's lower edge.
        flat(t, "Hill", Color::Hex(0x2ED3A0), {72, 26}, {0, -23}, 4);
        flat(t, "Hill2", Color::Hex(0x9BE15D), {34, 34}, {-14, -16}, 17);
    } else if (content.mail) {
        // An envelope: a white card with its flap drawn as a V.
        flat(t, "Envelope", Palette::Title(), {84, 58}, {0, 0}, 8);
        // The two bars mirror each other: 20 to either side of the middle, tilted by 32 degrees in
        // opposite directions.
        for (float side : {-1.0f, 1.0f}) {
            GameObject* fold =
                overlay::Panel(t, "Fold", Palette::Label(), {50, 6}, {side * 20, 14}, 3);
            fold->GetComponent<Image>()->raycastTarget = false;
            fold->transform()->SetLocalEulerAngles({0, 0, side * 32});
        }
    } else {
        flat(t, "Board", Palette::Label(), {70, 86}, {0, -4}, 10);
        flat(t, "Clip", Palette::Gold(), {36, 16}, {0, 38}, 8);
        // The three lines sit at heights 14, -4 and -22.
        for (int i = 0; i < 3; ++i)
            flat(t, "Line", Palette::Ink(), {44, 6}, {0, 14.0f - 18 * i}, 3);
    }
}

}  // namespace

void ShowShareSheet(SdkContext& ctx, const ShareSheetContent& content) {
    // Comes before the context's reference is overwritten below; afterwards the old sheet could no
    // longer be reached from here.
    Close(ctx.shareSheet);
    GameObject* root =
        overlay::CreateCanvas("ShareSheet", overlay::kServicesOrder + 10, ctx.hostTransform());
    // The handlers capture this reference by value, so each closes its own sheet even after the
    // context points to a newer one.
    Ref<GameObject> self(root);
    ctx.shareSheet = self;
    GameObject* backdrop = overlay::Backdrop(root->transform(), Color::Hex(0x0B0D1E, 0.7f));
    backdrop->AddComponent<Button>()->onClick.AddListener([self] { Close(self); });
    root->AddComponent<BackKeyCapture>()->onBack = [self] { Close(self); };

    // The sheet sits on the bottom edge of the screen, whatever its shape.
    const Vec2 size{604, 500};
    // The rim is 4 larger than the sheet in both directions, which leaves a border of 2 on each
    // side.
    GameObject* sheetRim = overlay::Panel(root->transform(), "SheetRim", Palette::Rim(),
                                          {size.x + 4, size.y + 4}, {0, 0}, 34);
    RectTransform* rt = sheetRim->rectTransform();
    // Anchor and pivot are both at bottom centre, so the offset of 16 is the gap between the rim
    // and the screen's lower edge.
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, 16});
    sheetRim->GetComponent<Image>()->raycastTarget = false;
    GameObject* sheet =
        overlay::Panel(sheetRim->transform(), "Sheet", Palette::Panel(), size, {0, 0}, 32);
    Transform* s = sheet->transform();
    auto flat = [](Transform* p, const char* name, Color c, Vec2 sz, Vec2 pos, int radius) {
        overlay::Panel(p, name, c, sz, pos, radius)->GetComponent<Image>()->raycastTarget = false;
    };

    flat(s, "Grip", Palette::Rim(), {72, 8}, {0, 228}, 4);
    overlay::Label(s, "ShareKind", ctx.texts(content.mail ? "MAIL" : "SHARE"), 20, Palette::Label(),
                   {540, 28}, {0, 196}, true);
    // The cut to 160 bytes bounds the text first; then the font may shrink from 28 to 18, at most
    // ten steps, to fit the height of 110.
    Text* title = overlay::Label(s, "ShareTitle", Shortened(content.title, 160), 28,
                                 Palette::Title(), {540, 110}, {0, 122}, true);
    FitHeight(*title, 110, 18);
    flat(s, "Divider", Palette::Rim(), {540, 2}, {0, 56}, 0);
    Tile(s, content);
    // The message is not cut, only shrunk from 27 down to 18 at the least, so it should be a short
    // phrase.
    Text* message = overlay::Label(s, "ShareMessage", content.message, 27, Palette::Gold(),
                                   {400, 40}, {70, 14}, true, TextAnchor::MiddleLeft);
    FitHeight(*message, 40, 18);
    overlay::Label(s, "ShareDetail", Shortened(content.detail, 140), 20, Palette::Label(),
                   {400, 70}, {70, -50}, false, TextAnchor::UpperLeft);
    // The label is translated, while the object name stays the same in every language.
    overlay::PillButton(s, "ShareSheetDone", ctx.texts("Done"), Palette::Gold(), Palette::Ink(),
                        {300, 84}, {0, -170}, [self] { Close(self); });
}

}  // namespace lb
