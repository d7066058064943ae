#include "game/Game.h"

#include <string>

namespace game {

namespace {

class InitialSettings final : public SettingsSource {
public:
    int mode() const override { return TwoButtonMode; }
    int gameTime() const override { return StartTime; }
};

const InitialSettings initialSettings;

} // namespace

Game::Game(View& view, RandomSource& random) : view_(view), random_(random) {}

void Game::bindSettings(const SettingsSource& settings) {
    settings_ = &settings;
}

const SettingsSource& Game::settings() const {
    return settings_ ? *settings_ : initialSettings;
}

std::string_view Game::wordFor(int r) {
    return r < RightWordBelow ? RightWord : LeftWord;
}

void Game::wordDraw() {
    const int r = random_.random(WordDrawRange) + 1;
    state_.gombtext = wordFor(r);
    view_.setTargetCaption(state_.gombtext);
}

// Keeps the target wholly on the board. Values are applied at once and read
// back, so a board or target of another size works the same way.
void Game::place() {
    view_.setTargetTop(random_.random(view_.boardHeight()));
    if (view_.boardHeight() - view_.targetHeight() < view_.targetTop())
        view_.setTargetTop(view_.targetTop() - view_.targetHeight());
    view_.setTargetLeft(random_.random(view_.boardWidth()));
    if (view_.boardWidth() - view_.targetWidth() < view_.targetLeft())
        view_.setTargetLeft(view_.targetLeft() - view_.targetWidth());
}

void Game::score() {
    ++state_.hitcount;
    view_.setHitDisplay(std::to_string(state_.hitcount));
    place();
}

void Game::startUp() {
    state_.paused = false;
    state_.timeleft = StartTime;
    view_.setTimeDisplay(std::to_string(StartTime));
    random_.randomize();
    view_.setTargetWidth(TargetWidth);
    view_.setTargetHeight(TargetHeight);
    place();
    wordDraw();
}

void Game::release(MouseButton button) {
    if (state_.paused)
        return;
    const int mode = settings().mode();
    if (mode == OneButtonMode) {
        score();
        state_.gombtext.clear();
        view_.setTargetCaption({});
    }
    if (mode != TwoButtonMode)
        return;
    if (view_.targetCaption() == LeftWord && button == MouseButton::Left) {
        score();
        wordDraw();
    }
    // Reads the caption again: a left hit that drew "Jobb" must not score twice,
    // which the button test already prevents.
    if (view_.targetCaption() == RightWord && button == MouseButton::Right) {
        score();
        wordDraw();
    }
}

void Game::tick() {
    if (state_.paused)
        return; // a zero typed into the open settings dialog must not end the game
    if (state_.timeleft > 0)
        --state_.timeleft;
    view_.setTimeDisplay(std::to_string(state_.timeleft));
    if (state_.timeleft == 0) {
        view_.setTickEnabled(false);
        view_.openTimeUpDialog();
    }
}

void Game::pauseToggle() {
    if (!state_.paused) {
        state_.paused = true;
        view_.setPauseLabelVisible(true);
        view_.setTargetCaption(std::string(PauseCaption));
    } else {
        state_.paused = false;
        view_.setPauseLabelVisible(false);
        view_.setTargetCaption(state_.gombtext);
        if (settings().mode() == OneButtonMode)
            view_.setTargetCaption({});
    }
}

void Game::modalPause(void (View::*open)()) {
    state_.paused = true;
    (view_.*open)();
    state_.paused = false;
}

void Game::rules() {
    modalPause(&View::openRulesDialog);
}

void Game::about() {
    modalPause(&View::openAboutDialog);
}

void Game::settingsCommand() {
    modalPause(&View::openSettingsDialog);
    view_.setPauseLabelVisible(false);
    state_.hitcount = 0;
    view_.setHitDisplay("0");
    const int r = random_.random(WordDrawRange) + 1;
    view_.setTimeDisplay(std::to_string(settings().gameTime()));
    const int mode = settings().mode();
    if (mode == TwoButtonMode) {
        state_.gombtext = wordFor(r);
        view_.setTargetCaption(state_.gombtext);
    }
    if (mode == OneButtonMode)
        view_.setTargetCaption({});
}

void Game::newGame() {
    state_.timeleft = settings().gameTime();
    view_.setTimeDisplay(std::to_string(state_.timeleft));
    view_.setTickEnabled(true);
    state_.hitcount = 0;
    view_.setHitDisplay("0");
}

void Game::liveGameTime(int value) {
    state_.timeleft = value;
}

} // namespace game
