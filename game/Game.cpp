// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/Game.h"

#include <string>

namespace game {

Game::Game(View& view, const SettingsSource& settings, RandomSource& random, BoardSize board)
    : view_(view), settings_(settings), random_(random), board_(board) {}

TimeUpFigures Game::timeUpFigures() const {
    return {settings_.gameTime(), state_.hitsShown};
}

std::string_view Game::wordFor(int r) {
    return r < RightWordBelow ? RightWord : LeftWord;
}

void Game::showTime(int seconds) {
    state_.timeShown = seconds;
    view_.setTimeDisplay(std::to_string(seconds));
}

void Game::showHits(int hits) {
    state_.hitsShown = hits;
    view_.setHitDisplay(std::to_string(hits));
}

void Game::showCaption(std::string_view caption) {
    state_.targetCaption = caption;
    view_.setTargetCaption(state_.targetCaption);
}

void Game::showPauseLabel(bool shown) {
    state_.pauseLabelShown = shown;
    view_.setPauseLabelVisible(shown);
}

void Game::wordDraw() {
    const int r = random_.random(WordDrawRange) + 1;
    state_.drawnWord = wordFor(r);
    showCaption(state_.drawnWord);
}

// Keeps the target wholly on the board. The comparison is strict, so a draw
// that leaves the target exactly touching the far edge stays where it is.
void Game::place() {
    Rect& target = state_.target;
    target.top = random_.random(board_.height);
    if (board_.height - target.height < target.top)
        target.top -= target.height;
    target.left = random_.random(board_.width);
    if (board_.width - target.width < target.left)
        target.left -= target.width;
    view_.setTargetPlace(target.left, target.top);
}

void Game::score() {
    ++state_.hitcount;
    showHits(state_.hitcount);
    place();
}

void Game::startUp() {
    state_.paused = false;
    state_.timeleft = StartTime;
    showTime(StartTime);
    random_.randomize();
    state_.target.width = TargetWidth;
    state_.target.height = TargetHeight;
    view_.setTargetSize(TargetWidth, TargetHeight);
    place();
    wordDraw(); // whatever the mode: the settings dialog does not exist yet
}

void Game::release(MouseButton button) {
    if (state_.paused)
        return;
    if (settings_.buttonCount() == ButtonCount::One) {
        score();
        state_.drawnWord.clear();
        showCaption({});
        return;
    }
    // The tests read what the target shows, not the word drawn: a target that
    // still reads "Pause" scores nothing.
    if (state_.targetCaption == LeftWord && button == MouseButton::Left) {
        score();
        wordDraw();
    }
    // Made on the caption as it reads now; a left hit that drew "Jobb" cannot
    // score twice, since this test asks for the right button.
    if (state_.targetCaption == RightWord && button == MouseButton::Right) {
        score();
        wordDraw();
    }
}

void Game::tick() {
    if (state_.paused)
        return; // a zero typed into the open settings dialog must not end the game
    if (state_.timeleft > 0)
        --state_.timeleft;
    showTime(state_.timeleft);
    if (state_.timeleft == 0) {
        view_.setTickEnabled(false);
        view_.openTimeUpDialog();
    }
}

void Game::pauseToggle() {
    if (!state_.paused) {
        state_.paused = true;
        showPauseLabel(true);
        showCaption(PauseCaption);
    } else {
        state_.paused = false;
        showPauseLabel(false);
        showCaption(state_.drawnWord);
        if (settings_.buttonCount() == ButtonCount::One)
            showCaption({});
    }
}

// Only the flag, and back to what it was: a game paused by the toggle stays
// paused, as its pause label and its "Pause" on the target still say.
void Game::modalPause(void (View::*open)()) {
    const bool pausedBefore = state_.paused;
    state_.paused = true;
    (view_.*open)();
    state_.paused = pausedBefore;
}

void Game::rules() {
    modalPause(&View::openRulesDialog);
}

void Game::about() {
    modalPause(&View::openAboutDialog);
}

// Starts the game again, its time included: the Reflex figure divides the
// hits by the whole game time, so the countdown must run all of it.
void Game::settingsCommand() {
    modalPause(&View::openSettingsDialog);
    state_.paused = false;
    showPauseLabel(false);
    state_.hitcount = 0;
    showHits(0);
    const int r = random_.random(WordDrawRange) + 1; // drawn in either mode
    state_.timeleft = settings_.gameTime();
    showTime(state_.timeleft);
    view_.setTickEnabled(true);
    if (settings_.buttonCount() == ButtonCount::Two) {
        state_.drawnWord = wordFor(r);
        showCaption(state_.drawnWord);
    } else {
        showCaption({});
    }
}

void Game::newGame() {
    state_.timeleft = settings_.gameTime();
    showTime(state_.timeleft);
    view_.setTickEnabled(true);
    state_.hitcount = 0;
    showHits(0);
}

} // namespace game
