#pragma once
// DriveCommands: the table of drive-protocol commands and their handlers.

#include <span>
#include <string_view>

#include "apps/game/drive/DriveSession.h"
#include "apps/game/drive/DriveWords.h"

namespace lb::drive {

/// One command: its name, how many words follow it (-1: the rest of the line is one name),
/// a usage text for errors, and its handler.
struct Command {
    std::string_view name;
    int arity;
    std::string_view usage;
    Reply (*run)(DriveSession&, const DriveWords&);
};

/// Every command of the protocol.
std::span<const Command> Commands();

// The game's commands (GameCommands.cpp); each answers Fail when no game scene runs.
Reply CellCommand(DriveSession& s, const DriveWords& w);
Reply SlotCommand(DriveSession& s, const DriveWords& w);
Reply DropCommand(DriveSession& s, const DriveWords& w);
Reply DealCommand(DriveSession& s, const DriveWords& w);
Reply FillCommand(DriveSession& s, const DriveWords& w);
Reply StateCommand(DriveSession& s, const DriveWords& w);
Reply HintCommand(DriveSession& s, const DriveWords& w);
Reply StageCommand(DriveSession& s, const DriveWords& w);

}  // namespace lb::drive
