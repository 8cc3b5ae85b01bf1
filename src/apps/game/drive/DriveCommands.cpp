// The command table and the engine-level commands: time, pointer, keys, focus, the app's
// lifecycle, buttons and toggles, stored settings, quit.
#include "apps/game/drive/DriveCommands.h"

#include <cmath>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/DrawList.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Toggle.h"

namespace lb::drive {

namespace {

// Longest stretch one step or frames command may run: an hour of frames.
constexpr int kMaxFrames = 60 * 60 * 60;
// World coordinates beyond this are refused (the canvas is 640 x 1136).
constexpr double kMaxCoordinate = 1e5;

// Like the other handlers, it indexes the words without a size check, because DriveSession::Run
// has already compared their count with the table's arity.
Reply Step(DriveSession& s, const DriveWords& w) {
    const auto seconds = ParseNumber(w.words[1]);
    // The limit works out as 216000 / 60 = 3600 seconds.
    if (!seconds || *seconds < 0 || *seconds > kMaxFrames / 60.0)
        return Fail("step: SECONDS must be a number from 0 to " + std::to_string(kMaxFrames / 60));
    // Part frames round up: 0.01 s is 0.6 of a frame and runs one. The small subtraction stops a
    // product a hair above a whole number, such as 3.0000000000000004, from costing a fourth
    // frame; for 0 seconds the result is still 0.
    s.RunFrames(int(std::ceil(*seconds * 60 - 1e-6)));
    return Ok();
}

Reply Frames(DriveSession& s, const DriveWords& w) {
    const auto n = ParseInt(w.words[1]);
    if (!n || *n < 0 || *n > kMaxFrames)
        return Fail("frames: N must be a whole number from 0 to " + std::to_string(kMaxFrames));
    s.RunFrames(*n);
    return Ok();
}

// Points outside the canvas are accepted up to the limit on either axis, so a drag may leave the
// view.
std::optional<Vec2> ParsePoint(const DriveWords& w) {
    const auto x = ParseNumber(w.words[1]);
    const auto y = ParseNumber(w.words[2]);
    if (!x || !y || std::abs(*x) > kMaxCoordinate || std::abs(*y) > kMaxCoordinate)
        return std::nullopt;
    return Vec2(float(*x), float(*y));
}

// Only queues the event. No frame runs here, so a step or frames command must follow before the
// game handles it; the same holds for move, release and key.
Reply Press(DriveSession& s, const DriveWords& w) {
    const auto p = ParsePoint(w);
    if (!p)
        return Fail("press: X and Y must be world coordinates");
    s.PointerDown(*p);
    return Ok();
}

Reply Move(DriveSession& s, const DriveWords& w) {
    const auto p = ParsePoint(w);
    if (!p)
        return Fail("move: X and Y must be world coordinates");
    s.PointerMove(*p);
    return Ok();
}

Reply Release(DriveSession& s, const DriveWords&) {
    s.PointerUp();
    return Ok();
}

Reply Key(DriveSession& s, const DriveWords& w) {
    if (w.words[1] != "escape")
        return Fail("key: only \"escape\" (the back key) is known");
    s.engine().input().QueueBackKey();
    return Ok();
}

Reply Focus(DriveSession& s, const DriveWords& w) {
    // Compares the text itself, so "01" or "true" is refused.
    if (w.words[1] != "0" && w.words[1] != "1")
        return Fail("focus: give 0 (lost) or 1 (regained)");
    s.engine().SendFocus(w.words[1] == "1");
    return Ok();
}

Reply Lifecycle(DriveSession& s, const DriveWords& w) {
    static constexpr std::pair<std::string_view, AppLifecycle> kEvents[] = {
        {"background", AppLifecycle::Background},
        {"foreground", AppLifecycle::Foreground},
        {"lowmemory", AppLifecycle::LowMemory},
        {"terminating", AppLifecycle::Terminating},
    };
    for (const auto& [name, what] : kEvents) {
        if (w.words[1] != name)
            continue;
        Platform* platform = s.engine().platform();
        // Fails both when the engine has no platform and when the platform turns the event down.
        if (!platform || !platform->PostLifecycle(what))
            return Fail("lifecycle: this platform has no app-lifecycle events");
        // Handled now, as the system's events are before the next frame.
        platform->PumpEvents(s.engine());
        // Handling the event can end the game, and the session then has to refuse further
        // commands.
        if (s.engine().quitRequested())
            s.MarkQuit();
        return Ok();
    }
    return Fail("lifecycle: give background, foreground, lowmemory or terminating");
}

// Shared by the listing and the click command, so both judge buttons by the same test. Use the
// pointers before any frame runs, as a frame may destroy the objects.
std::vector<Button*> ActiveButtons(Engine& engine) {
    std::vector<Button*> out;
    for (Button* b : engine.FindObjectsOfType<Button>())
        if (b->isActiveAndEnabled() && b->IsInteractable())
            out.push_back(b);
    return out;
}

// Names are not made unique: two buttons with one name appear twice, and a click reaches the
// first.
Reply Buttons(DriveSession& s, const DriveWords&) {
    Reply names = Reply::array();
    for (Button* b : ActiveButtons(s.engine()))
        names.push_back(b->gameObject()->name());
    return {{"buttons", std::move(names)}};
}

Reply Texts(DriveSession& s, const DriveWords&) {
    // What the next frame would draw: texts seen (not fully faded) and inside the view, with
    // their markup removed, back to front.
    DrawList list;
    // Built from the scene as it stands; no frame is stepped for it.
    BuildDrawList(s.engine(), list);
    // The view is centred on the origin: a size of 640 x 1136 spans x from -320 to 320 and y from
    // -568 to 568.
    const Rect view{-list.viewSize.x / 2, -list.viewSize.y / 2, list.viewSize.x, list.viewSize.y};
    Reply texts = Reply::array();
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.kind != DrawCommand::Kind::Text || cmd.color.a <= 0.004f)
            continue;
        const Affine2& m = cmd.world;
        // A determinant near zero means the text is scaled flat and cannot be seen. Only the
        // centre has to be inside, so a text cut by the edge still counts while its middle shows.
        if (std::abs(m.a * m.d - m.b * m.c) < 1e-6f || !view.Contains(m.Apply(cmd.rect.center())))
            continue;
        std::string plain = cmd.richText ? StripRichText(cmd.text) : cmd.text;
        // Texts of nothing but blanks are left out, including those that are blank once the markup
        // is gone.
        if (plain.find_first_not_of(" \n\t") != std::string::npos)
            texts.push_back(std::move(plain));
    }
    return {{"texts", std::move(texts)}};
}

// Buttons are tried before toggles, and the first match wins. Returning at once keeps a shared
// name from pressing more than one.
Reply Click(DriveSession& s, const DriveWords& w) {
    for (Button* b : ActiveButtons(s.engine()))
        if (b->gameObject()->name() == w.rest) {
            b->Press();
            return Ok();
        }
    // A switch with that name flips, as a tap on it would.
    for (Toggle* t : s.engine().FindObjectsOfType<Toggle>())
        if (t->gameObject()->name() == w.rest && t->isActiveAndEnabled() && t->IsInteractable()) {
            t->SetIsOn(!t->isOn());
            return Ok();
        }
    return Fail("click: no active, interactable button or toggle named \"" + std::string(w.rest) +
                "\"");
}

// A key that is not stored answers null instead of an error. Otherwise the visit assigns whichever
// type the setting holds, so the JSON value follows the stored type.
Reply Pref(DriveSession& s, const DriveWords& w) {
    Reply value = nullptr;
    if (const auto v = s.engine().prefs().Get(w.rest))
        std::visit([&](const auto& x) { value = x; }, *v);
    return {{"key", std::string(w.rest)}, {"value", std::move(value)}};
}

// Uses the rest of the line, not a single word, so a path may contain blanks.
Reply Shot(DriveSession&, const DriveWords& w) {
    // The path is the caller's choice, as with --screenshot: writing it is the command's job.
    if (!ScreenCapture::CaptureToPng(std::filesystem::path(std::string(w.rest))))
        return Fail("shot: the frame could not be written to " + std::string(w.rest));
    return Ok();
}

// Marks the session and the engine both; the answer to this command is still returned, and later
// ones are refused.
Reply Quit(DriveSession& s, const DriveWords&) {
    s.MarkQuit();
    s.engine().RequestQuit();
    return Ok();
}

// The arity counts the words after the name and is what makes the handlers' indexing valid: drop
// has 3 and reads words 1 to 3. A handler that reads one word more needs its arity raised with it.
// -1 demands at least one word.
constexpr Command kCommands[] = {
    {"step", 1, "step SECONDS", Step},
    {"frames", 1, "frames N", Frames},
    {"press", 2, "press X Y", Press},
    {"move", 2, "move X Y", Move},
    {"release", 0, "release", Release},
    {"key", 1, "key escape", Key},
    {"focus", 1, "focus 0|1", Focus},
    {"lifecycle", 1, "lifecycle background|foreground|lowmemory|terminating", Lifecycle},
    {"buttons", 0, "buttons", Buttons},
    {"texts", 0, "texts", Texts},
    {"click", -1, "click NAME", Click},
    {"cell", 2, "cell COL ROW", CellCommand},
    {"slot", 1, "slot K", SlotCommand},
    {"drop", 3, "drop K COL ROW", DropCommand},
    {"deal", 3, "deal K INDEX VARIANT", DealCommand},
    {"fill", 3, "fill COL ROW INDEX", FillCommand},
    {"state", 0, "state", StateCommand},
    {"hint", 0, "hint", HintCommand},
    {"stage", 2, "stage MAP N", StageCommand},
    {"pref", -1, "pref KEY", Pref},
    {"shot", -1, "shot PATH", Shot},
    {"quit", 0, "quit", Quit},
};

}  // namespace

// The span points at a table with static storage, so it stays valid for the whole run.
std::span<const Command> Commands() {
    return kCommands;
}

}  // namespace lb::drive
