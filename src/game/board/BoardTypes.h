#pragma once
// The board's enumerations, with the values the saved game and the map editor rely on.

namespace lb {

/// Kind of a cell; declared for the map format, no flow uses it.
enum class TileType { Normal = 0, Empty = 1, Obstacle = 2 };

/// Phase marker of a cell; declared, no flow uses it.
enum class TileStatus { Start = 0, Mid = 1, End = 2 };

/// Colour choice of the map editor's colour buttons.
enum class TileColorType {
    None = 0,
    Type1,
    Type2,
    Type3,
    Type4,
    Type5,
    Type6,
    Type7,
    Type8,
    Type9,
    Type10,
    Type11,
    Type12,
    Type13,
    Type14,
    Type15,
    Type16,
    Type17,
    Type18,
    Type19,
    Type20
};

/// Mission kinds; declared, no flow uses them.
enum class MissionType { None = 0, Cross = 1, Line = 2, Line2 = 3, Line3 = 4, Combo = 5 };

/// Reward carried by a cell's block; only carried in the saved game.
enum class RewardType { None = 0, Coin = 1, Bomb = 2, LineH = 3, LineV = 4, Score = 5 };

/// The item picked for use in the game in progress.
enum class ItemType { None = 0, Hammer = 1, LineH = 2, LineV = 3 };

}  // namespace lb
