/*
 * Runs the flow around puzzle stages: it loads map packs, decides what is unlocked, starts or
 * resumes a stage on the board and records how it ended. Map text, shipped or fetched, goes
 * through AddMap, which fills in pars and stores the map; its position in m_maps decides which map
 * a cleared one opens. StartStage hands a layout and its progress to GameManager, whose won and
 * lost events come back to the two end handlers. These drop the saved stage and fill m_result,
 * which the result popups and their buttons read afterwards.
 */
#include "game/app/stages/StageManager.h"

#include <algorithm>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/net/FetchService.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Assets.h"
#include "engine/text/ParseWhole.h"
#include "engine/tween/Tweens.h"
#include "game/app/MainManager.h"
#include "game/board/GameManager.h"
#include "game/board/HintSolver.h"
#include "game/board/PrefabManager.h"
#include "game/board/Stage.h"
#include "game/corelib/SafeJson.h"
#include "game/corelib/SceneInstance.h"
#include "game/data/Static.h"

namespace lb {

namespace {
/// The shipped maps, in order, and where their packs are.
constexpr const char* kShippedMaps[] = {"basic"};
/// The win popup opens once the clear's wave has been seen.
constexpr float kClearPopupDelay = 0.9f;
/// A server's maps and layouts read at most.
constexpr size_t kMaxServerMaps = 8;

FetchRequest GetRequest(std::string url) {
    FetchRequest request;
    request.url = std::move(url);
    return request;
}

MainManager* Main() {
    return MainManager::Existing();
}

/// "NAME_N" split into a map name and a stage number below 90.
bool SplitLayoutName(const std::string& full, std::string& map, int& number) {
    // Cuts at the last underscore, so "night_sky_12" splits into "night_sky" and 12, and the map
    // part then has to pass IsStageMapName. A name whose last underscore comes first, such as
    // "_3", has no map part and is refused.
    const size_t cut = full.rfind('_');
    if (cut == std::string::npos || cut == 0)
        return false;
    const auto n = ParseWhole<int>(std::string_view(full).substr(cut + 1));
    if (!n || *n < 0 || *n >= StagePack::kMaxStages)
        return false;
    map = full.substr(0, cut);
    number = *n;
    return IsStageMapName(map);
}
}  // namespace

StageManager* StageManager::Existing() {
    return ExistingInstance(_instance);
}

StageManager* StageManager::Instance() {
    return RequireInstance(_instance, "StageManager: the scene has no stage map");
}

// The first instance to wake takes the static slot and a later one leaves it alone. The shipped
// maps are loaded here, before Start may ask a server for replacements, so a failed fetch still
// leaves something to play.
void StageManager::Awake() {
    if (!_instance)
        _instance = this;
    for (const char* name : kShippedMaps) {
        const auto text = Engine::Get().assets().Read(std::string("maps/") + name + ".txt");
        if (!text) {
            Log::Error(std::string("StageManager: the shipped map ") + name + " is missing");
            continue;
        }
        AddMap(name, *text);
    }
}

void StageManager::Start() {
    if (GameManager* gm = GameManager::Existing()) {
        // The handlers hold a Ref and test it, so an event that arrives once this component is
        // gone does nothing.
        Ref<StageManager> self(this);
        m_won = gm->m_events.stageWon.Subscribe([self] {
            if (self)
                self->OnStageWon();
        });
        m_lost = gm->m_events.stageLost.Subscribe([self] {
            if (self)
                self->OnStageLost();
        });
    }
    if (!m_serverUrl.empty())
        StartFetch();
}

void StageManager::OnDestroy() {
    // Clears the slot just when it is this instance's own, so destroying a second manager does not
    // unregister the first.
    if (_instance.get() == this)
        _instance.reset();
    if (m_listJob)
        m_listJob->Cancel();
    for (auto& p : m_layoutJobs)
        p.job->Cancel();
}

void StageManager::Update() {
    if (m_fetching)
        PollFetch();
}

// Par is the number of moves in the hint solver's winning line. Without a board or its prefab
// manager, or when the solver finds no win, it falls back to the layout's painted block count, so
// a stage still gets a number to rate moves against.
int StageManager::ComputePar(const std::string& name, int number, const MapLayout& layout) const {
    GameManager* gm = GameManager::Existing();
    if (!gm || !gm->m_prefabManager)
        return layout.PaintedCount();
    const StageSolution s = SolveStage(Stage(layout, name, number, 0, gm->StagePieces()),
                                       gm->m_prefabManager->Solver());
    if (s.won)
        return int(s.moves.size());
    Log::Error("StageManager: the hint solver does not win a stage; its par is its block count");
    return layout.PaintedCount();
}

bool StageManager::AddMap(const std::string& name, const std::string& text) {
    StagePackReading read = ReadStagePack(name, text);
    // A reading fault further down the text is logged but does not discard the map: the stages
    // read before it are kept. The map is refused when none were read, so a stored pack has at
    // least one stage.
    if (!read.stoppedAt.empty())
        Log::Error("StageManager: the map " + name + " stops at " + read.stoppedAt);
    if (read.pack.stages.empty()) {
        Log::Error("StageManager: the map " + name + " holds no stage");
        return false;
    }
    Map map{std::move(read.pack), {}};
    for (size_t n = 0; n < map.pack.stages.size(); ++n) {
        const StageEntry& e = map.pack.stages[n];
        // A par written in the pack wins; the solver runs just for stages without one. pars stays
        // parallel to pack.stages, as StartStage indexes both with the same stage number.
        map.pars.push_back(e.par ? *e.par : ComputePar(name, int(n), e.layout));
    }
    // A map of the same name is replaced in place, so m_mapIndex, the unlocking order and the
    // first map's open state keep their meaning. A new name goes to the end.
    const int at = MapIndex(name);
    if (at >= 0)
        m_maps[size_t(at)] = std::move(map);
    else
        m_maps.push_back(std::move(map));
    m_mapsChanged.Emit();
    return true;
}

int StageManager::MapIndex(std::string_view name) const {
    for (size_t i = 0; i < m_maps.size(); ++i)
        if (m_maps[i].pack.name == name)
            return int(i);
    return -1;
}

UserMapInfo StageManager::Record(int index) const {
    // An unknown index, including the -1 of a failed MapIndex, gives a nameless closed record
    // instead of reading outside m_maps.
    if (index < 0 || size_t(index) >= m_maps.size())
        return UserMapInfo("", false);
    return UserMapInfo(m_maps[size_t(index)].pack.name, index == 0);
}

bool StageManager::IsStageOpen(int index, int number) const {
    if (index < 0 || size_t(index) >= m_maps.size() || number < 0 ||
        size_t(number) >= m_maps[size_t(index)].pack.stages.size())
        return false;
    // In m_clearIndex a negative entry is a locked stage, 0 an open stage not yet cleared, and 1
    // or more the stars won.
    const UserMapInfo record = Record(index);
    return record.m_isOpen && record.m_clearIndex[size_t(number)] >= 0;
}

bool StageManager::IsInProgress(int index, int number) const {
    if (index < 0 || size_t(index) >= m_maps.size())
        return false;
    const Map& map = m_maps[size_t(index)];
    if (number < 0 || size_t(number) >= map.pack.stages.size())
        return false;
    const auto text = Static::StageDataText();
    const auto save = text ? StageSave::Read(*text) : std::nullopt;
    // The saved layout must equal the current one as well as the name and number. If a server's
    // map has replaced the layout since the save, the old progress does not fit the new blocks and
    // the stage counts as not in progress.
    return save && save->progress.mapName == map.pack.name && save->progress.number == number &&
           save->progress.layout == map.pack.stages[size_t(number)].layout.ToText();
}

bool StageManager::InStage() const {
    const GameManager* gm = GameManager::Existing();
    return gm && gm->stage();
}

void StageManager::ClosePopups() {
    for (GameObject* c : {m_popupClear.get(), m_popupFail.get()})
        if (c)
            c->SetActive(false);
}

void StageManager::ShowPlay() {
    ClosePopups();
    if (m_stageMap)
        m_stageMap->SetActive(false);
    if (m_title)
        m_title->SetActive(false);
    if (MainManager* main = Main()) {
        main->ClosePause();
        main->OnFadeInGameUI(0.3f);
        main->PlayStartGameSound();
    }
}

// Checks the map, the stage number, the lock and the board in that order, and touches nothing
// until they have passed. A refused start therefore leaves the screens and m_mapIndex as they
// were, and the caller can open the stage map instead.
std::string StageManager::StartStage(const std::string& name, int number, bool onlyOpen) {
    const int index = MapIndex(name);
    if (index < 0)
        return "no map named " + name;
    const Map& map = m_maps[size_t(index)];
    // The subtraction cannot wrap, since AddMap refuses an empty pack. A pack of 12 stages reports
    // "0 to 11".
    if (number < 0 || size_t(number) >= map.pack.stages.size())
        return "map " + name + " has stages 0 to " + std::to_string(map.pack.stages.size() - 1);
    if (onlyOpen && !IsStageOpen(index, number))
        return "stage " + std::to_string(number) + " of " + name + " is locked";
    GameManager* gm = GameManager::Existing();
    if (!gm || gm->m_tiles.empty())
        return "no board to play on";
    m_mapIndex = index;
    ShowPlay();
    const MapLayout& layout = map.pack.stages[size_t(number)].layout;
    StageProgress progress{name, number, map.pars[size_t(number)], 0, 0, 0, layout.ToText()};
    const auto text = Static::StageDataText();
    const auto save = text ? StageSave::Read(*text) : std::nullopt;
    if (IsInProgress(index, number) && save) {
        StageSave resumed = *save;
        // The par comes from the loaded map and not from the save, so a resumed stage is rated
        // against the same par as a fresh one.
        resumed.progress.par = progress.par;
        gm->ResumeStage(layout, resumed);
    } else {
        gm->StartStage(layout, std::move(progress));
    }
    return "";
}

void StageManager::OpenStageMap(int index) {
    // An index out of range, such as -1 for a map that is no longer known, keeps the map shown
    // last.
    if (index >= 0 && size_t(index) < m_maps.size())
        m_mapIndex = index;
    ClosePopups();
    // The game UI is faded out just when a stage was on the board; coming from the title there is
    // none to fade.
    if (GameManager* gm = GameManager::Existing(); gm && gm->stage()) {
        gm->EndStage();
        if (MainManager* main = Main())
            main->OnFadeOutGameUI(0.2f);
    }
    if (m_title)
        m_title->SetActive(false);
    if (GameObject* screen = m_stageMap.get()) {
        // Shown afresh, so that it reads the records again.
        screen->SetActive(false);
        screen->SetActive(true);
    }
}

void StageManager::CloseStageMap() {
    if (m_stageMap)
        m_stageMap->SetActive(false);
    MainManager* main = Main();
    // With a main animator its door state is played from the start; the title object is switched
    // on directly just when there is no animator.
    if (main && main->m_animatorMain)
        main->m_animatorMain->Play("Main door close", 0, 0);
    else if (m_title)
        m_title->SetActive(true);
}

void StageManager::LeaveStageToTitle() {
    ClosePopups();
    if (GameManager* gm = GameManager::Existing())
        gm->EndStage();
    CloseStageMap();
}

void StageManager::OnNext() {
    // The next stage is asked for with the lock check on; OnStageWon has already opened it in the
    // record. If there is no next stage, or the start is refused, the stage map opens instead.
    if (m_result.hasNext && StartStage(m_result.mapName, m_result.number + 1, true).empty())
        return;
    OpenStageMap(MapIndex(m_result.mapName));
}

void StageManager::OnRetry() {
    // This starts afresh even though StartStage can resume, because both end handlers removed the
    // saved stage. The lock check is off, as the stage has just been played.
    if (!StartStage(m_result.mapName, m_result.number, false).empty())
        OpenStageMap(MapIndex(m_result.mapName));
}

void StageManager::OnMap() {
    OpenStageMap(MapIndex(m_result.mapName));
}

// Writes the result into the map's record, opens what follows, drops the save, and then schedules
// the popup. With three stages, winning number 1 turns entry 2 from -1 to 0; winning number 2
// finds no stage 3, so hasNext is false.
void StageManager::OnStageWon() {
    const GameManager* gm = GameManager::Existing();
    const StageProgress* stage = gm ? gm->stage() : nullptr;
    if (!stage)
        return;
    const int index = MapIndex(stage->mapName);
    const int count = index >= 0 ? int(m_maps[size_t(index)].pack.stages.size()) : 0;
    const int stars = StageRules::Stars(stage->moves, stage->par);
    UserMapInfo record = Record(index);
    record.m_isOpen = true;
    record.SetMapData(stage->number, stars);
    // Just a locked entry is set to 0, so replaying a stage does not wipe the stars already won on
    // the next one.
    if (stage->number + 1 < count && record.m_clearIndex[size_t(stage->number + 1)] < 0)
        record.SetMapData(stage->number + 1, 0);
    // Every stage cleared opens the next map.
    bool allCleared = count > 0;
    // Runs after this win has been put in the record, so the last missing stage counts. Stars of
    // 3, 2, 1 open the next map; 3, 0, 1 do not, because the 0 is open but uncleared. A map that
    // is not found has count 0 and opens nothing.
    for (int n = 0; n < count; ++n)
        allCleared = allCleared && record.m_clearIndex[size_t(n)] >= 1;
    if (allCleared && index + 1 < int(m_maps.size())) {
        UserMapInfo next = Record(index + 1);
        if (!next.m_isOpen) {
            next.m_isOpen = true;
            next.SetMapData(-1, 0);
        }
    }
    // A finished stage must not be offered for resuming. The stage pointer stays in use below,
    // since it comes from the board and not from the save.
    Static::RemoveStageData();
    Prefs::Save();
    m_result = {stage->mapName, stage->number, true, stars,
                stage->moves,   stage->par,    0,    stage->number + 1 < count};
    // Unless another stage has started meanwhile.
    Ref<StageManager> self(this);
    Tweens::DelayedCall(kClearPopupDelay, [self] {
        // The state is checked again after the delay. If the player has left for the map, started
        // another stage or restarted this one in the meantime, the board no longer holds this
        // stage as won and the popup stays shut.
        const GameManager* board = GameManager::Existing();
        const StageProgress* now = board ? board->stage() : nullptr;
        if (self && self->m_popupClear && now && now->Won() &&
            now->mapName == self->m_result.mapName && now->number == self->m_result.number)
            self->m_popupClear->SetActive(true);
    });
}

void StageManager::OnStageLost() {
    const GameManager* gm = GameManager::Existing();
    const StageProgress* stage = gm ? gm->stage() : nullptr;
    if (!stage)
        return;
    Static::RemoveStageData();
    Prefs::Save();
    // Filled before the popup is activated, because PopupStageFail reads it when it starts. Unlike
    // a win, a loss shows its popup without delay and leaves the map's record alone.
    m_result = {stage->mapName, stage->number,       false, 0, stage->moves,
                stage->par,     stage->BlocksLeft(), false};
    if (m_popupFail)
        m_popupFail->SetActive(true);
}

// ---------------------------------------------------------------- the development server

void StageManager::StartFetch() {
    if (m_serverUrl.rfind("http://", 0) != 0 && m_serverUrl.rfind("https://", 0) != 0) {
        FetchFailed("the address is not http:// or https://");
        return;
    }
    // Trailing slashes go first, since the paths added later begin with one and would otherwise
    // give "//maps".
    while (!m_serverUrl.empty() && m_serverUrl.back() == '/')
        m_serverUrl.pop_back();
    m_listJob = Engine::Get().fetches().Submit(GetRequest(m_serverUrl + "/maps"));
    m_fetching = true;
    Log::Info("StageManager: fetching the maps of " + m_serverUrl);
}

// Ends the fetch from whichever phase it is in. Clearing m_fetching stops the polling, so a
// failure is reported once and not tried again, and m_maps is left as it is.
void StageManager::FetchFailed(const std::string& why) {
    m_fetching = false;
    m_listJob.reset();
    m_layoutJobs.clear();
    Log::Error("StageManager: the development server's maps were not loaded (" + why +
               "); the shipped maps stay");
}

void StageManager::PollFetch() {
    // A set m_listJob marks the first phase, waiting for the list of names. Once it is reset,
    // later calls are in the second phase and wait for the layouts.
    if (m_listJob) {
        if (!m_listJob->done())
            return;
        // Copied, because the job that holds the result is released on the next line.
        const FetchOutcome outcome = m_listJob->result();
        m_listJob.reset();
        if (!outcome.succeeded())
            return FetchFailed(outcome.transferred
                                   ? "GET /maps answered " + std::to_string(outcome.status)
                                   : outcome.error);
        const auto json = ParseJsonSafe(outcome.body);
        const nlohmann::json* list = json ? JsonMember(*json, "maps") : nullptr;
        if (!list || !list->is_array())
            return FetchFailed("GET /maps did not answer a list of maps");
        std::vector<std::string> maps;
        for (const auto& entry : *list) {
            const auto full = JsonString(entry, "map_name");
            std::string map;
            int number = 0;
            if (!full || !SplitLayoutName(*full, map, number))
                continue;
            if (std::find(maps.begin(), maps.end(), map) == maps.end()) {
                // The limit counts distinct map names. Once eight are known, a layout of a ninth
                // is skipped while further layouts of the eight are still requested.
                if (maps.size() >= kMaxServerMaps)
                    continue;
                maps.push_back(map);
            }
            m_layoutJobs.push_back(
                {map, number,
                 Engine::Get().fetches().Submit(GetRequest(m_serverUrl + "/maps/" + *full))});
        }
        if (m_layoutJobs.empty())
            return FetchFailed("the server holds no layout named MAP_N");
        return;
    }
    // One unfinished request holds back the whole set, so maps are built in a single pass and not
    // from a partial answer.
    for (const PendingLayout& p : m_layoutJobs)
        if (!p.job->done())
            return;
    // Every layout has answered: a map is its layouts 0, 1, ... up to the first gap.
    std::map<std::string, std::map<int, MapLayout>> layouts;
    for (const PendingLayout& p : m_layoutJobs) {
        const FetchOutcome& o = p.job->result();
        const auto json = o.succeeded() ? ParseJsonSafe(o.body) : std::nullopt;
        const auto data = json ? JsonString(*json, "map_data") : std::nullopt;
        const auto layout = data ? MapLayout::Unzip(*data) : std::nullopt;
        // An unreadable or blank layout is left out of the table, which makes it a gap: if number
        // 2 fails, its map ends after stages 0 and 1.
        if (layout && layout->PaintedCount() > 0)
            layouts[p.map][p.number] = *layout;
        else
            Log::Error("StageManager: the server's layout " + p.map + "_" +
                       std::to_string(p.number) + " could not be read");
    }
    m_layoutJobs.clear();
    m_fetching = false;
    int loaded = 0;
    // The table is sorted by name, so new maps join m_maps alphabetically whatever order the
    // server listed them in, and that order decides which map opens next.
    for (const auto& [name, stages] : layouts) {
        StagePack pack{name, {}};
        for (int n = 0; stages.count(n); ++n)
            pack.stages.push_back({stages.at(n), std::nullopt});
        if (pack.stages.empty())
            continue;
        // The pack is turned into text and read back, so a server's map passes the same reading as
        // a shipped one. Its stages carry no par here, which leaves AddMap to compute them.
        if (AddMap(name, pack.ToText())) {
            ++loaded;
            Log::Info("StageManager: the map " + name + " comes from the development server (" +
                      std::to_string(pack.stages.size()) + " stages)");
        }
    }
    if (loaded == 0)
        FetchFailed("no map starts at a readable layout NAME_0");
}

}  // namespace lb
