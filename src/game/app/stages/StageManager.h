#pragma once
// StageManager: the puzzle maps and the flow around a stage - the stage map, starting and
// resuming stages, their results and the win and loss popups.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/board/StagePack.h"
#include "game/corelib/UserMapInfo.h"
#include "sdk/core/Notifier.h"

namespace lb {

class FetchJob;
class GameObject;
class MainManager;

/// The puzzle-stage controller, one per game scene. It loads the shipped maps ("basic" from
/// "maps/basic.txt"), or a development server's maps over them, keeps each map's record
/// (UserMapInfo, under the map's name), starts and resumes stages on the board, and turns a
/// stage's end into stars, opened stages and maps, and the win or loss popup.
class StageManager : public Component {
public:
    /// The registered instance, found in the scene; null (and an error in the log) when the
    /// scene has none: one is never made up.
    static StageManager* Instance();
    /// The registered instance without creating one (null when none).
    static StageManager* Existing();

    /// One loaded map: its pack and every stage's par.
    struct Map {
        StagePack pack;
        std::vector<int> pars;
    };
    /// What the last stage's end gave, for its popup.
    struct Result {
        std::string mapName;
        int number = 0;
        bool won = false;
        int stars = 0;
        int moves = 0;
        int par = 0;
        int blocksLeft = 0;
        bool hasNext = false;
    };

    /// The loaded maps, in order; a cleared map opens the next one.
    std::vector<Map> m_maps;
    /// The development server whose maps replace the shipped ones ("" for none; scene).
    std::string m_serverUrl;
    /// The title state, the stage map screen and the result popups' containers (scene).
    Ref<GameObject> m_title;
    Ref<GameObject> m_stageMap;
    Ref<GameObject> m_popupClear;
    Ref<GameObject> m_popupFail;
    /// The map the stage map shows.
    int m_mapIndex = 0;
    /// The last stage's end.
    Result m_result;
    /// The maps changed (a server's maps arrived): the stage map redraws.
    Notifier<> m_mapsChanged;

    void Awake() override;
    /// Hears the board's stage events and starts the server's fetch.
    void Start() override;
    /// Polls the server's fetch.
    void Update() override;
    void OnDestroy() override;

    /// The index of the map named `name`, or -1.
    int MapIndex(std::string_view name) const;
    /// The record of map `index` (the first map is open from the start).
    UserMapInfo Record(int index) const;
    /// Stage `number` of map `index` may be played: the map is open, the stage exists and
    /// its result is not -1.
    bool IsStageOpen(int index, int number) const;
    /// The stage kept in progress (after a kill or a stage left), if it is (index, number).
    bool IsInProgress(int index, int number) const;

    /// Starts stage `number` of map `name` (resuming it when it is the one in progress);
    /// with `onlyOpen`, a locked stage is refused. The error text, or "" once started.
    std::string StartStage(const std::string& name, int number, bool onlyOpen);
    /// Shows the stage map of map `index` (leaving a stage on the board for later).
    void OpenStageMap(int index);
    /// The stage map's back control: the title state again.
    void CloseStageMap();
    /// Leaves the stage being played for the title state (the pause panel's home control);
    /// the stage stays saved.
    void LeaveStageToTitle();
    /// The win popup's NEXT: the next stage, or the stage map after the last one.
    void OnNext();
    /// The loss popup's RETRY: the same stage afresh.
    void OnRetry();
    /// Either popup's MAP.
    void OnMap();
    /// A stage is being played.
    bool InStage() const;

    /// Reads the pack `name` from its text, par computed where it lacks one; false (logged)
    /// when it holds no stage.
    bool AddMap(const std::string& name, const std::string& text);

private:
    void OnStageWon();
    void OnStageLost();
    void ClosePopups();
    void ShowPlay();
    int ComputePar(const std::string& name, int number, const MapLayout& layout) const;
    void StartFetch();
    void PollFetch();
    void FetchFailed(const std::string& why);

    struct PendingLayout {
        std::string map;
        int number = 0;
        std::shared_ptr<FetchJob> job;
    };
    Subscription m_won;
    Subscription m_lost;
    std::shared_ptr<FetchJob> m_listJob;
    std::vector<PendingLayout> m_layoutJobs;
    bool m_fetching = false;
    static inline Ref<StageManager> _instance;
};

}  // namespace lb
