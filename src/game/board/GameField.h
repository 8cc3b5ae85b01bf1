#pragma once
// GameField, GameValue: fields of the board's view components whose values live in the Game
// they show.

#include "game/board/Game.h"

namespace lb {

/// Reads as the value `Get` finds for `Owner` (in the game the owner shows) and writes it
/// there through `Set`, so that a component keeps its named field while the game stays the
/// one home of the value. Not copyable: it belongs to its owner.
template <class Owner, class T, T (*Get)(const Owner&), void (*Set)(Owner&, T)>
class GameField {
public:
    explicit GameField(Owner& owner) : m_owner(owner) {}
    GameField(const GameField&) = delete;
    GameField& operator=(const GameField& other) { return *this = T(other); }

    operator T() const { return Get(m_owner); }
    GameField& operator=(T value) {
        Set(m_owner, value);
        return *this;
    }
    GameField& operator+=(T value) { return *this = T(Get(m_owner) + value); }

private:
    Owner& m_owner;
};

/// A GameField for a value the Game reads with `Get` and writes with `Set`, in the game that
/// `Owner::game()` answers; it reads `Detached` while the owner shows no game.
template <class Owner, class T, T (Game::*Get)() const, void (Game::*Set)(T), T Detached = T{}>
class GameValue {
public:
    explicit GameValue(Owner& owner) : m_owner(owner) {}
    GameValue(const GameValue&) = delete;
    GameValue& operator=(const GameValue& other) { return *this = T(other); }

    operator T() const {
        const Game* g = m_owner.game();
        return g ? (g->*Get)() : Detached;
    }
    GameValue& operator=(T value) {
        if (Game* g = m_owner.game())
            (g->*Set)(value);
        return *this;
    }
    GameValue& operator+=(T value) { return *this = T(T(*this) + value); }

private:
    Owner& m_owner;
};

}  // namespace lb
