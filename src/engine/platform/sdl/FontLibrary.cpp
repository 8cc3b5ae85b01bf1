/*
 * Resolves characters to font faces and hands out SDL_ttf fonts opened at a pixel size. The
 * constructor builds one chain of face indices for regular text and one for bold, from the asset
 * bundle if it yields faces, otherwise through fontconfig. FaceFor walks a chain with small probe
 * fonts and caches the answer per character; Font then opens that face at the size wanted and
 * keeps it in a cache which Trim cuts back. Face indices stay valid because m_faces only grows,
 * while desktop faces may still be appended during a later FaceFor call.
 */
#include "engine/platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resources/Assets.h"

namespace lb::sdl {

namespace {

// What fontconfig answered, which may differ from what was asked; AddFace compares family and
// weight with the request.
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
    // Both substitutions must come before the match: the first applies the user's configured
    // rules, the second fills in whatever the pattern still leaves open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    // These strings belong to `match`, so they are copied into `out` before the pattern is
    // destroyed below.
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR;
    bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    if (found) {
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
    // Since substr stops at the end of the text, a tag shorter than the prefix simply compares
    // unequal.
    auto starts = [&](std::string_view p) { return language.substr(0, p.size()) == p; };
    if (starts("ko"))
        return "Noto Sans CJK KR";
    // The Traditional Chinese tags are tested before the bare "zh" prefix, which would catch them
    // too: "zh-TW" gives TC, "zh-CN" gives SC. An empty tag or any other language ends at JP.
    if (starts("zh-TW") || starts("zh-HK") || starts("zh_TW") || starts("zh_HK") ||
        starts("zh-Hant"))
        return "Noto Sans CJK TC";
    if (starts("zh"))
        return "Noto Sans CJK SC";
    return "Noto Sans CJK JP";
}

}  // namespace

FontLibrary::FontLibrary(std::string_view language, const Assets* assets) {
    // TTF_Init counts its calls, and each library's TTF_Quit undoes only its own.
    if (TTF_Init() != 0) {
        Log::Error(std::string("Font engine failed to start: ") + TTF_GetError());
        return;
    }
    m_ttfInit = true;
    m_families = {"DejaVu Sans", "Noto Sans Thai", CjkFamily(language), "Noto Sans", "sans-serif"};
    if (assets && assets->hasBundle())
        AddBundleFaces(*assets);
    // With bundle faces in either chain the desktop search is put off, which spares fontconfig's
    // start-up until FaceFor misses a glyph.
    if (m_normalChain.empty() && m_boldChain.empty())
        AddSystemFaces();
    else
        m_systemPending = true;  // only for glyphs the bundle lacks
    if (m_faces.empty()) {
        Log::Error("No font found: texts are not drawn");
        return;
    }
    // A style without faces borrows the other's chain, so once a face exists both chains have a
    // front element, which FaceFor and PrimaryFace rely on. With no face at all both stay empty,
    // so ok() has to be checked before PrimaryFace.
    if (m_boldChain.empty())
        m_boldChain = m_normalChain;
    if (m_normalChain.empty())
        m_normalChain = m_boldChain;
}

void FontLibrary::AddBundleFaces(const Assets& assets) {
    const auto text = assets.Read("fonts/fonts.json");
    if (!text)
        return;
    // With exceptions off, broken JSON comes back as a discarded value, which fails the is_object
    // test below.
    const auto doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object() || !doc.contains("faces") || !doc["faces"].is_array()) {
        Log::Warning("Fonts: the bundle's fonts/fonts.json is malformed; using the desktop's");
        return;
    }
    struct Entry {
        std::string family, file;
        bool bold;
        int index;
    };
    std::vector<Entry> entries;
    for (const auto& f : doc["faces"]) {
        if (!f.is_object() || !f.contains("family") || !f["family"].is_string() ||
            !f.contains("file") || !f["file"].is_string())
            continue;
        const auto bold = f.find("bold");
        const auto index = f.find("index");
        entries.push_back({f["family"].get<std::string>(), f["file"].get<std::string>(),
                           bold != f.end() && bold->is_boolean() && bold->get<bool>(),
                           index != f.end() && index->is_number_integer() ? index->get<int>() : 0});
    }
    // The order of m_families decides the fallback order, not the order of entries in the JSON.
    // For each family the first entry of the wanted weight wins; bold falls back to the regular
    // file and has it emboldened. A family with only a bold file is left out of the regular chain.
    for (bool bold : {false, true}) {
        auto& list = bold ? m_boldChain : m_normalChain;
        for (const auto& family : m_families) {
            const Entry* regular = nullptr;
            const Entry* exact = nullptr;
            for (const auto& e : entries) {
                if (strcasecmp(e.family.c_str(), family.c_str()) != 0)
                    continue;
                if (e.bold == bold && !exact)
                    exact = &e;
                if (!e.bold && !regular)
                    regular = &e;
            }
            const Entry* use = exact ? exact : regular;
            if (!use)
                continue;
            const auto path = assets.Locate("fonts/" + use->file);
            if (!path) {
                Log::Warning("Fonts: the bundle lacks fonts/" + use->file);
                continue;
            }
            const int face = AddBundleFace(*path, use->index, bold && !exact);
            if (face >= 0 && std::find(list.begin(), list.end(), face) == list.end())
                list.push_back(face);
        }
    }
}

void FontLibrary::AddSystemFaces() {
    // Cleared before anything can fail, so a fontconfig that does not start is not tried again for
    // each missing glyph.
    m_systemPending = false;
    if (!FcInit()) {
        Log::Warning("fontconfig failed to start; text falls back to no fonts");
        return;
    }
    for (bool bold : {false, true}) {
        auto& list = bold ? m_boldChain : m_normalChain;
        for (const auto& family : m_families) {
            const int face = AddFace(family, bold, nullptr);
            if (face >= 0 && std::find(list.begin(), list.end(), face) == list.end())
                list.push_back(face);
        }
    }
    // Answers cached against the shorter chains are dropped, so that later lookups see the added
    // faces.
    m_faceCache[0].clear();
    m_faceCache[1].clear();
}

FontLibrary::~FontLibrary() {
    // Every font has to be closed before TTF_Quit shuts the library down.
    for (auto& [key, opened] : m_open)
        TTF_CloseFont(opened.font);
    for (auto& face : m_faces)
        if (face.probe)
            TTF_CloseFont(face.probe);
    if (m_ttfInit)
        TTF_Quit();
}

int FontLibrary::AddFace(const std::string& family, bool bold, const char* lang) {
    Match m;
    if (!FindFont(family, bold, lang, m))
        return -1;
    // A named family that fontconfig replaced by another is left out: the chain would only
    // repeat a face already in it. The generic family takes whatever is there.
    const bool generic = family == "sans-serif";
    if (!generic && strcasecmp(m.family.c_str(), family.c_str()) != 0)
        return -1;
    // A bold request answered with a regular file (weight 80, below demibold's 180) is marked for
    // emboldening; a demibold file is taken as bold enough.
    const bool synthBold = bold && m.weight < FC_WEIGHT_DEMIBOLD;
    return AddUniqueFace(Face{m.path, m.index, synthBold, false, nullptr});
}

int FontLibrary::AddBundleFace(const std::string& file, int index, bool synthBold) {
    return AddUniqueFace(Face{file, index, synthBold, true, nullptr});
}

// Returns the existing index when path, index in the file and emboldening all match. A regular
// file that also serves as emboldened bold therefore makes two faces, since Font styles them
// differently.
int FontLibrary::AddUniqueFace(Face face) {
    for (size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i].path == face.path && m_faces[i].index == face.index &&
            m_faces[i].synthBold == face.synthBold)
            return int(i);
    // The bundle's faces are opened when first asked about (most texts never reach the Thai
    // and CJK ones); the desktop's are opened now, to leave out files that cannot be.
    if (!face.bundled) {
        // Glyph coverage does not depend on size, so one small probe answers for every size.
        face.probe = OpenFace(face, 16);
        if (!face.probe) {
            Log::Warning("Font file could not be opened: " + face.path);
            return -1;
        }
    }
    m_faces.push_back(std::move(face));
    return int(m_faces.size() - 1);
}

// Const for callers although it opens the file, which is why m_faces is mutable. A failure is
// remembered, so a bad file is tried and logged just once here.
TTF_Font* FontLibrary::Probe(int face) const {
    Face& f = m_faces[size_t(face)];
    if (!f.probe && !f.unopenable) {
        f.probe = OpenFace(f, 16);
        if (!f.probe) {
            f.unopenable = true;
            Log::Warning("Font file could not be opened: " + f.path);
        }
    }
    return f.probe;
}

TTF_Font* FontLibrary::OpenFace(const Face& face, int pixelSize) const {
    if (!face.bundled)
        return TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    SDL_RWops* rw = SDL_RWFromFile(face.path.c_str(), "rb");
    // SDL_ttf takes over the stream and closes it, also when opening the font fails.
    return rw ? TTF_OpenFontIndexRW(rw, /*freesrc=*/1, pixelSize, face.index) : nullptr;
}

int FontLibrary::FaceFor(char32_t cp, bool bold) {
    if (m_faces.empty())
        return -1;
    // This reference outlives AddSystemFaces below, which empties the maps but does not replace
    // them.
    auto& cache = m_faceCache[bold ? 1 : 0];
    if (auto it = cache.find(cp); it != cache.end())
        return it->second;
    int chosen = FindInChain(cp, bold);
    // A glyph the bundle lacks (a name in another script) may be on the desktop. Control
    // characters have no glyph anywhere.
    if (chosen < 0 && m_systemPending && cp >= 0x20) {
        AddSystemFaces();
        chosen = FindInChain(cp, bold);
    }
    // The primary face stands in for a glyph found nowhere, and the cache keeps that answer too,
    // so the whole chain is not searched again for the same character.
    if (chosen < 0)
        chosen = (bold ? m_boldChain : m_normalChain).front();
    cache.emplace(cp, chosen);
    return chosen;
}

int FontLibrary::FindInChain(char32_t cp, bool bold) const {
    // A face whose file cannot be opened has a null probe and is passed over.
    for (int face : bold ? m_boldChain : m_normalChain)
        if (TTF_Font* probe = Probe(face); probe && TTF_GlyphIsProvided32(probe, Uint32(cp)))
            return face;
    return -1;
}

// Asks this one face only; unlike FaceFor it neither falls back nor brings in the desktop's faces.
bool FontLibrary::Provides(int face, char32_t cp) const {
    if (face < 0 || size_t(face) >= m_faces.size())
        return false;
    TTF_Font* probe = Probe(face);
    return probe && TTF_GlyphIsProvided32(probe, Uint32(cp)) != 0;
}

TTF_Font* FontLibrary::Font(int face, int pixelSize) {
    if (face < 0 || size_t(face) >= m_faces.size())
        return nullptr;
    // Clamped before the key is made, so sizes 0 and 1 share one opened font, as do 1024 and 5000.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // Each call gets its own clock value, so no two opened fonts share a lastUse; Trim counts on
    // that.
    ++m_useClock;
    auto key = std::make_pair(face, pixelSize);
    if (auto it = m_open.find(key); it != m_open.end()) {
        it->second.lastUse = m_useClock;
        return it->second.font;
    }
    const Face& f = m_faces[size_t(face)];
    TTF_Font* font = OpenFace(f, pixelSize);
    if (!font)
        return nullptr;
    if (f.synthBold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // The cache keeps ownership: callers must not close the font, nor hold the pointer across a
    // Trim that may close it.
    m_open.emplace(key, Opened{font, m_useClock});
    return font;
}

TTF_Font* FontLibrary::Font(int face, int pixelSize, const char* script) {
    TTF_Font* font = Font(face, pixelSize);
    if (font) {
        // Both fail only without the shaper, when text is drawn glyph by glyph anyway.
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        // The font is the shared cached one and keeps its settings, so the script is set even when
        // none is given; otherwise one left by an earlier call would still apply. "Zyyy" is the
        // ISO 15924 code for undetermined script.
        TTF_SetFontScriptName(font, script ? script : "Zyyy");
    }
    return font;
}

// Position in the result equals the face number, and a path repeats when one file serves several
// faces.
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
    // Partitions just enough to find the oldest use worth keeping. With uses 5, 9, 3, 7 and `keep`
    // 2 the cutoff is 7, so the fonts last used at 3 and 5 are closed. Probes are not in m_open
    // and stay open.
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
