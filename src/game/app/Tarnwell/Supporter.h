#pragma once
// Supporter: one card of the supporters panel.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lb {
class Image;
class Text;
}  // namespace lb

namespace lb::Tarnwell {

/// A supporter's card: photo, name, where they come from and the languages they help with.
/// When created it writes the origin line and the languages line in the system language.
class Supporter : public Component {
public:
    /// The photo, the name (set in the layout), and the two lines written here (scene).
    Ref<Image> imgPicture;
    Ref<Text> txtName;
    Ref<Text> txtFrom;
    Ref<Text> txtLanguage;
    /// Where the supporter comes from.
    std::string strFrom;
    /// Chooses the female sentence.
    bool isFemale = false;
    /// The languages the supporter helps with.
    bool english = false, filipino = false, spanish = false, chinese = false, malay = false,
         thai = false, french = false, japanese = false, german = false;

    /// Writes the two lines.
    void Awake() override;

    /// The name of language `code` (0 English ... 8 German) in the system language; empty for
    /// any other code.
    static std::string GetLanguageName(int code);
    /// The names of the flagged languages in code order, joined with "," (no space).
    std::string JoinedLanguageNames() const;
};

}  // namespace lb::Tarnwell
