/*
 * Update alternates between two steps across frames: one call taps the game and m_Model alike, and
 * a later one compares them before the next tap goes out. m_Compared remembers which step is due,
 * and both wait until the board is at rest and the game is playing. Part ends the cycle by
 * recording the difference and clearing m_IsActive, after which Update does nothing until the next
 * Begin. Cars are matched by index, so the level's list must keep the model's order.
 */
#include "app/UnpuzzleOrderPlayer.h"

#include "core/framework/IGamePlay.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Tweens.h"
#include "modes/unpuzzle/Car.h"
#include "modes/unpuzzle/Rotator.h"
#include "modes/unpuzzle/UnpuzzleCarsController.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "modes/unpuzzle/UnpuzzleLevel.h"

namespace Zarvo::App {
namespace {

std::string Cell(const Unpuzzle::GridPos& p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

} // namespace

void UnpuzzleOrderPlayer::Begin(const Unpuzzle::Grid& grid, std::vector<Tools::UnpuzzleTap> order) {
    m_Model = Unpuzzle::UnpuzzleBoard::FromGrid(grid);
    m_Order = std::move(order);
    m_Next = 0;
    m_Parting.clear();
    m_IsActive = true;
    // No tap is waiting for a check yet, so the first Update on a resting board taps straight
    // away.
    m_Compared = true;
}

// m_Next counts the taps made, so the last one sits at m_Next - 1: with m_Next at 2 the text says
// "tap 2" and describes m_Order[1].
std::string UnpuzzleOrderPlayer::Where() const {
    if (m_Next == 0) return "the start";
    return "tap " + std::to_string(m_Next) + " of " + std::to_string(m_Order.size()) + " (" +
           m_Order[static_cast<size_t>(m_Next - 1)].Text() + ")";
}

void UnpuzzleOrderPlayer::Part(const std::string& what) {
    m_Parting = Where() + ": " + what;
    m_IsActive = false;
}

bool UnpuzzleOrderPlayer::IsBoardAtRest() {
    const Unpuzzle::UnpuzzleLevel* level = _BaseBehaviour::UnpuzzleLevel();
    // A missing level counts as not at rest, which makes Update wait instead of tapping.
    if (!level) return false;
    // A car counted out drives on out of sight; it meets nothing on the board any more.
    for (const auto& h : level->listCars)
        if (h && !h->isGetOut &&
            (h->isMoving || h->isMovingBack || h->isRotating || engine::Tweens::IsTweening(h->TweenMoveID)))
            return false;
    for (const auto& h : level->listRotators)
        if (h && h->isRotating) return false;
    return true;
}

std::string UnpuzzleOrderPlayer::Compare() const {
    const Unpuzzle::UnpuzzleLevel* level = _BaseBehaviour::UnpuzzleLevel();
    if (!level) return "the board is gone";
    const auto& model = m_Model.cars();
    // Checked first, because the loop uses one index for both lists.
    if (level->listCars.size() != model.size()) return "the board has another number of cars";
    for (size_t i = 0; i < model.size(); ++i) {
        const Unpuzzle::Car* car = level->listCars[i].Get();
        if (!car) return "car " + std::to_string(i) + " is gone";
        const std::string name = "car " + std::to_string(i);
        if (car->isGetOut != model[i].isOut)
            return name +
                   (car->isGetOut ? " is out, the solver has it on the board" : " is still on the board");
        // Both sides have the car out here, so its position and hidden flag no longer matter.
        if (car->isGetOut) continue;
        if (car->gridPos != model[i].pos)
            return name + " stands at " + Cell(car->gridPos) + ", the solver has it at " + Cell(model[i].pos);
        if (car->isHidden != model[i].isHidden)
            return name + (car->isHidden ? " is still hidden" : " shows early");
    }
    return {};
}

void UnpuzzleOrderPlayer::Update() {
    if (!m_IsActive || !IsBoardAtRest()) return;
    const IGamePlay* gamePlay = _BaseBehaviour::GamePlayState();
    if (!gamePlay || !gamePlay->IsPlaying()) return;
    if (!m_Compared) {
        // Set before comparing, so each tap is checked once and idle frames after it cost no
        // further comparison.
        m_Compared = true;
        if (const std::string difference = Compare(); !difference.empty()) {
            Part(difference);
            return;
        }
    }
    // Stands after the comparison, so that the last tap of the order can be checked too.
    if (m_Next >= static_cast<int>(m_Order.size())) return;
    Unpuzzle::UnpuzzleLevel* level = _BaseBehaviour::UnpuzzleLevel();
    const Unpuzzle::UnpuzzleGroup* group = _BaseBehaviour::Unpuzzle();
    if (!level || !group || !group->carsController) return;
    const Tools::UnpuzzleTap tap = m_Order[static_cast<size_t>(m_Next)];
    // Advanced before the tap is made, because Part calls Where: a failure on the first tap must
    // read "tap 1", not "the start".
    ++m_Next;
    const int movesBefore = level->numberOfMoves;
    if (tap.isRotator) {
        if (tap.index >= static_cast<int>(level->listRotators.size()) ||
            !level->listRotators[static_cast<size_t>(tap.index)]) {
            Part("the board has no such rotator");
            return;
        }
        level->listRotators[static_cast<size_t>(tap.index)]->OnPointerDown();
        m_Model.TapRotator(tap.index);
    } else {
        if (tap.index >= static_cast<int>(level->listCars.size()) ||
            !level->listCars[static_cast<size_t>(tap.index)]) {
            Part("the board has no such car");
            return;
        }
        group->carsController->StartMoveCar(level->listCars[static_cast<size_t>(tap.index)].Get());
        m_Model.TapCar(tap.index);
    }
    // A tap that is taken lowers the move count by exactly one within the call itself: from 20 it
    // must read 19 here. If it still reads 20, the game refused the tap, and play stops even
    // though the model has already made it.
    if (level->numberOfMoves != movesBefore - 1) {
        Part("the game does not take the tap");
        return;
    }
    // The move may still be running, so the comparison is left to a later Update that finds the
    // board at rest.
    m_Compared = false;
}

} // namespace Zarvo::App
