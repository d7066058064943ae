// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program: the main window, the game and the four dialogs in their order
// of creation, and the one place that connects them. The game sees the forms
// only through its view and settings source, implemented here.

#include "forms/MainWindow.h"
#include "game/Game.h"

class AboutDialog;
class RulesDialog;
class SettingsDialog;
class TimeUpDialog;
class QDialog;

namespace app {

class Program final : private game::View {
public:
    explicit Program(game::RandomSource& random);
    ~Program() override;

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window, then builds the dialogs as soon as the window is
    // on its way to the screen.
    void show();

    [[nodiscard]] MainWindow& mainWindow() { return mainWindow_; }
    [[nodiscard]] AboutDialog& aboutDialog() { return (createDialogs(), *about_); }
    [[nodiscard]] SettingsDialog& settingsDialog() { return (createDialogs(), *settings_); }
    [[nodiscard]] RulesDialog& rulesDialog() { return (createDialogs(), *rules_); }
    [[nodiscard]] TimeUpDialog& timeUpDialog() { return (createDialogs(), *timeUp_); }
    [[nodiscard]] game::Game& game() { return game_; }

private:
    // The settings are read from the settings dialog when the game needs them.
    class SettingsReader final : public game::SettingsSource {
    public:
        explicit SettingsReader(Program& program) : program_(program) {}
        [[nodiscard]] game::ButtonCount buttonCount() const override;
        [[nodiscard]] int gameTime() const override;

    private:
        Program& program_;
    };

    // Builds the four dialogs in their order, once; whatever needs a dialog calls it first.
    void createDialogs();
    void connectMainWindow();
    void openModal(QDialog& dialog);

    // game::View
    void setTimeDisplay(const std::string& text) override;
    void setHitDisplay(const std::string& text) override;
    void setPauseLabelVisible(bool visible) override;
    void setTargetCaption(const std::string& caption) override;
    void setTargetSize(int width, int height) override;
    void setTargetPlace(int left, int top) override;
    void setTickEnabled(bool enabled) override;
    void openTimeUpDialog() override;
    void openSettingsDialog() override;
    void openRulesDialog() override;
    void openAboutDialog() override;

    MainWindow mainWindow_;
    SettingsReader settingsReader_;
    game::Game game_;
    // Children of the main window, which owns them; built on first need.
    AboutDialog* about_ = nullptr;
    SettingsDialog* settings_ = nullptr;
    RulesDialog* rules_ = nullptr;
    TimeUpDialog* timeUp_ = nullptr;
};

} // namespace app
