#pragma once
// ShareSheet: the desktop's answer to a share or a mail: a sheet rising from the bottom that
// tells the player what was handed to the desktop.

#include <string>

#include "engine/render/Sprite.h"

namespace lb {

struct SdkContext;

/// What the sheet says (in the device's language: the callers look their words up).
struct ShareSheetContent {
    /// The chooser's title (the shared text itself for a text share).
    std::string title;
    /// What happened ("Copied to the clipboard").
    std::string message;
    /// A line under it (the file shared, the mail's recipient).
    std::string detail;
    /// Shows a picture tile beside the message.
    bool picture = false;
    /// Shows a mail tile instead.
    bool mail = false;
    /// The shared picture itself, shown in the picture tile when there is one.
    SpriteRef thumbnail;
};

/// Opens the sheet over everything ("ShareSheet", closed by "ShareSheetDone" or a tap on its
/// backdrop), replacing one already open.
void ShowShareSheet(SdkContext& ctx, const ShareSheetContent& content);

}  // namespace lb
