/*
 * Resolves font families to files through fontconfig and serves them as SDL_ttf fonts. The
 * constructor builds one face table and two fallback chains, regular and bold, which hold indices
 * into that table. Text code asks FaceFor which face covers a character, then Font for that face
 * at a pixel size. Opened fonts are kept in a map stamped with a use counter, and Trim closes
 * those with the oldest stamps. The library owns each TTF_Font it hands out, so a pointer is good
 * only until Trim or the destructor closes it.
 */
#include "engine/platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <algorithm>

#include "engine/log/Log.h"

namespace lb::sdl {

namespace {

struct Match {
    std::string path;
    int index = 0;
    std::string family;
    int weight = FC_WEIGHT_REGULAR;
};

/// Asks fontconfig for the best file of `family` (bold or not, for a language if given).
bool FindFont(const std::string& family, bool bold, const char* lang, Match& out) {
    FcConfig* config = FcConfigGetCurrent();
    if (!config)
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    if (lang)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    // FcFontMatch expects a pattern that has been through both substitutions: first the configured
    // rules, then defaults for whatever is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR;
    bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    if (found) {
        // The strings fontconfig returns belong to `match`, so they are copied before it is
        // destroyed below.
        out.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
            out.index = index;
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch)
            out.weight = weight;
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam)
            out.family = reinterpret_cast<const char*>(fam);
    }
    FcPatternDestroy(match);
    return found;
}

/// The Noto Sans CJK family whose glyph forms suit the language.
std::string CjkFamily(std::string_view language) {
    auto starts = [&](std::string_view p) { return language.substr(0, p.size()) == p; };
    if (starts("ko"))
        return "Noto Sans CJK KR";
    // The Traditional Chinese prefixes must be tested before plain "zh", which would match them
    // too: "zh-TW" gives TC, while "zh-CN" falls through to SC.
    if (starts("zh-TW") || starts("zh-HK") || starts("zh_TW") || starts("zh_HK") ||
        starts("zh-Hant"))
        return "Noto Sans CJK TC";
    if (starts("zh"))
        return "Noto Sans CJK SC";
    return "Noto Sans CJK JP";
}

}  // namespace

FontLibrary::FontLibrary(std::string_view language) {
    // TTF_Init counts its calls, and each library's TTF_Quit undoes only its own.
    if (TTF_Init() != 0) {
        Log::Error(std::string("Font engine failed to start: ") + TTF_GetError());
        return;
    }
    m_ttfInit = true;
    if (!FcInit())
        Log::Warning("fontconfig failed to start; text falls back to no fonts");
    // A named variable, because `chain` keeps a raw pointer into this string until the loops end.
    const std::string cjk = CjkFamily(language);
    const struct {
        const char* family;
        const char* lang;
    } chain[] = {{"DejaVu Sans", nullptr},
                 {"Noto Sans Thai", nullptr},
                 {cjk.c_str(), nullptr},
                 {"Noto Sans", nullptr},
                 {"sans-serif", nullptr}};
    for (bool bold : {false, true}) {
        auto& list = bold ? m_boldChain : m_normalChain;
        for (const auto& entry : chain) {
            const int face = AddFace(entry.family, bold, entry.lang);
            // Two families can resolve to one face, as when "sans-serif" yields DejaVu Sans again;
            // the chain keeps only its first place.
            if (face >= 0 && std::find(list.begin(), list.end(), face) == list.end())
                list.push_back(face);
        }
    }
    if (m_faces.empty()) {
        Log::Error("No font found: texts are not drawn");
        return;
    }
    // A style that found nothing borrows the other's chain. So once any face exists neither chain
    // is empty, which FaceFor and PrimaryFace rely on when they call front().
    if (m_boldChain.empty())
        m_boldChain = m_normalChain;
    if (m_normalChain.empty())
        m_normalChain = m_boldChain;
}

FontLibrary::~FontLibrary() {
    for (auto& [key, opened] : m_open)
        TTF_CloseFont(opened.font);
    for (auto& face : m_faces)
        if (face.probe)
            TTF_CloseFont(face.probe);
    // Runs after the fonts above are closed, since they need the SDL_ttf engine still running.
    if (m_ttfInit)
        TTF_Quit();
}

// Returns the index of a new or already known face, or -1 if the family is absent or its file does
// not open.
int FontLibrary::AddFace(const std::string& family, bool bold, const char* lang) {
    Match m;
    if (!FindFont(family, bold, lang, m))
        return -1;
    // A named family that fontconfig replaced by another is left out: the chain would only
    // repeat a face already in it. The generic family takes whatever is there.
    const bool generic = family == "sans-serif";
    if (!generic && strcasecmp(m.family.c_str(), family.c_str()) != 0)
        return -1;
    // Bold was asked for, but the best match is lighter than demibold, so Font() has to embolden
    // it. The flag is part of a face's identity: one file may be listed both plain and emboldened.
    const bool synthBold = bold && m.weight < FC_WEIGHT_DEMIBOLD;
    for (size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i].path == m.path && m_faces[i].index == m.index &&
            m_faces[i].synthBold == synthBold)
            return int(i);
    Face face{m.path, m.index, synthBold, nullptr};
    face.probe = TTF_OpenFontIndex(face.path.c_str(), 16, face.index);
    if (!face.probe) {
        Log::Warning("Font file could not be opened: " + face.path);
        return -1;
    }
    m_faces.push_back(std::move(face));
    return int(m_faces.size() - 1);
}

int FontLibrary::FaceFor(char32_t cp, bool bold) {
    if (m_faces.empty())
        return -1;
    auto& cache = m_faceCache[bold ? 1 : 0];
    if (auto it = cache.find(cp); it != cache.end())
        return it->second;
    const auto& list = bold ? m_boldChain : m_normalChain;
    // If no face in the chain has the glyph, the primary face stands, and that answer is cached as
    // well.
    int chosen = list.front();
    for (int face : list) {
        if (TTF_GlyphIsProvided32(m_faces[size_t(face)].probe, Uint32(cp))) {
            chosen = face;
            break;
        }
    }
    cache.emplace(cp, chosen);
    return chosen;
}

bool FontLibrary::Provides(int face, char32_t cp) const {
    if (face < 0 || size_t(face) >= m_faces.size())
        return false;
    return TTF_GlyphIsProvided32(m_faces[size_t(face)].probe, Uint32(cp)) != 0;
}

TTF_Font* FontLibrary::Font(int face, int pixelSize) {
    if (face < 0 || size_t(face) >= m_faces.size())
        return nullptr;
    // Clamped before the key is made, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    ++m_useClock;
    auto key = std::make_pair(face, pixelSize);
    if (auto it = m_open.find(key); it != m_open.end()) {
        it->second.lastUse = m_useClock;
        return it->second.font;
    }
    const Face& f = m_faces[size_t(face)];
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), pixelSize, f.index);
    // A failure is not stored, so the next request tries the file again.
    if (!font)
        return nullptr;
    if (f.synthBold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    m_open.emplace(key, Opened{font, m_useClock});
    return font;
}

// Direction and script stay set on the cached font, which the two-argument overload also returns,
// so they are set anew on each call.
TTF_Font* FontLibrary::Font(int face, int pixelSize, const char* script) {
    TTF_Font* font = Font(face, pixelSize);
    if (font) {
        // Both fail only without the shaper, when text is drawn glyph by glyph anyway.
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, script ? script : "Zyyy");
    }
    return font;
}

// A path can appear twice, for instance when one file serves both plain and emboldened.
std::vector<std::string> FontLibrary::FacePaths() const {
    std::vector<std::string> out;
    for (auto& f : m_faces)
        out.push_back(f.path);
    return out;
}

void FontLibrary::Trim(size_t keep) {
    if (m_open.size() <= keep)
        return;
    std::vector<unsigned long long> uses;
    for (auto& [key, opened] : m_open)
        uses.push_back(opened.lastUse);
    // Finds the stamp of the keep-th most recent use without a full sort. With stamps 3, 9, 5, 7
    // and `keep` 2, the cutoff is 7, so 3 and 5 are closed. Each Font call advances the clock, so
    // no two entries share a stamp.
    std::nth_element(uses.begin(), uses.end() - long(keep), uses.end());
    const unsigned long long cutoff = *(uses.end() - long(keep));
    for (auto it = m_open.begin(); it != m_open.end();) {
        if (it->second.lastUse < cutoff) {
            TTF_CloseFont(it->second.font);
            it = m_open.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lb::sdl
