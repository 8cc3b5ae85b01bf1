#pragma once
// FontLibrary: the game's fonts, taken from the asset bundle (else found through
// fontconfig), opened per pixel size, with a fallback chain so that Latin, Thai and CJK text
// all find a face that has their glyphs.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace lb {
class Assets;
}

namespace lb::sdl {

/// The fonts used for text: DejaVu Sans (and Bold), Noto Sans Thai, Noto Sans CJK, each
/// opened at the pixel sizes asked for. Faces are numbered in fallback order. The bundle's
/// faces (listed in its `fonts/fonts.json`, read through SDL_RWops) come first; the desktop's
/// (fontconfig) are looked for only when no bundle face has a glyph asked for, or there is no
/// bundle.
class FontLibrary {
public:
    /// Finds the font files; `language` (such as "ko", "zh") picks the CJK variant. `assets`
    /// (may be null) is only used while constructing.
    explicit FontLibrary(std::string_view language = "", const Assets* assets = nullptr);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// True when at least one face was found and opened.
    bool ok() const { return !m_faces.empty(); }
    /// The face (an index for Font) that draws `cp` in that style: the first in the style's
    /// fallback chain that provides the glyph, else the style's primary face.
    int FaceFor(char32_t cp, bool bold);
    /// True when `face` has a glyph for `cp`.
    bool Provides(int face, char32_t cp) const;
    /// The primary face of a style, whose metrics set the line height.
    int PrimaryFace(bool bold) const { return bold ? m_boldChain.front() : m_normalChain.front(); }
    /// The face opened at `pixelSize` (at least 1), or null when it cannot be opened.
    TTF_Font* Font(int face, int pixelSize);
    /// The same, set to shape left-to-right text of `script` (an ISO 15924 tag such as
    /// "Thai"; null: no particular script) in the calls that follow.
    TTF_Font* Font(int face, int pixelSize, const char* script);
    /// File paths of the faces, in fallback order (diagnostics and tests).
    std::vector<std::string> FacePaths() const;
    /// Closes fonts opened at sizes other than the most recently used ones.
    void Trim(size_t keep = 48);

private:
    struct Face {
        std::string path;
        int index = 0;
        bool synthBold = false;     // no bold file: embolden the regular one
        bool bundled = false;       // from the asset bundle, opened through SDL_RWops
        TTF_Font* probe = nullptr;  // opened once to ask for glyph coverage
        bool unopenable = false;    // a bundled face whose file failed to open
    };
    struct Opened {
        TTF_Font* font;
        unsigned long long lastUse;
    };
    int AddFace(const std::string& family, bool bold, const char* lang);
    int AddBundleFace(const std::string& file, int index, bool synthBold);
    int AddUniqueFace(Face face);
    void AddBundleFaces(const Assets& assets);
    /// Appends the desktop's faces of every family to the chains (once).
    void AddSystemFaces();
    int FindInChain(char32_t cp, bool bold) const;
    TTF_Font* OpenFace(const Face& face, int pixelSize) const;
    /// The face's probe, opened on first use; null when its file cannot be opened.
    TTF_Font* Probe(int face) const;

    std::vector<std::string> m_families;  // the fallback chain's families, in order
    bool m_systemPending = false;         // the desktop's faces not looked for yet
    mutable std::vector<Face> m_faces;    // probes are opened on first use
    std::vector<int> m_normalChain, m_boldChain;
    std::map<std::pair<int, int>, Opened> m_open;
    std::unordered_map<char32_t, int> m_faceCache[2];
    unsigned long long m_useClock = 0;
    bool m_ttfInit = false;
};

}  // namespace lb::sdl
