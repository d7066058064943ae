#pragma once

// The main window: the board with the target, the two displays, the pause
// label, the menu and the one-second tick. It is the view the game talks to.

#include "game/Game.h"
#include "game/View.h"

#include <QMainWindow>

class QAction;
class QGroupBox;
class QMenu;
class QTimer;

namespace toolkit {
class Announcer;
class Label;
class Panel;
class SpeedButton;
} // namespace toolkit

class TFoform : public QMainWindow, public game::View {
    Q_OBJECT

public:
    static constexpr QSize ClientSize{521, 400};
    static constexpr QPoint FirstPlace{144, 102};
    static constexpr QSize BoardSize{400, 400};
    static constexpr int TickPeriodMs = 1000;

    explicit TFoform(QWidget* parent = nullptr);

    // Runs the game's start-up; called once, before any dialog exists.
    void FormCreate(game::Game& game);
    void setDialogs(QDialog& about, QDialog& settings, QDialog& rules, QDialog& timeUp);

    toolkit::Panel* Pnl4;
    toolkit::Panel* Pnl5;
    QGroupBox* GB1;
    toolkit::Label* showtime;
    QGroupBox* GB2;
    toolkit::Label* talalatok;
    toolkit::Panel* Panel;
    toolkit::Label* LblPause;
    toolkit::SpeedButton* gomb;
    QMenuBar* MainMenu1;
    QTimer* Timer1;

    QMenu* Fjl1;
    QAction* jjtkF21;
    QAction* Pause1;
    QAction* N1;
    QAction* Kilps1;
    QMenu* Belltsok1;
    QAction* Jtkmenet1;
    QMenu* Sg1;
    QAction* Jtkszablyok1;
    QAction* N2;
    QAction* Nvjegy1;

    // game::View
    void setTimeDisplay(const std::string& text) override;
    void setHitDisplay(const std::string& text) override;
    void setPauseLabelVisible(bool visible) override;
    std::string targetCaption() const override;
    void setTargetCaption(const std::string& caption) override;
    int targetWidth() const override;
    int targetHeight() const override;
    int targetTop() const override;
    int targetLeft() const override;
    void setTargetWidth(int width) override;
    void setTargetHeight(int height) override;
    void setTargetTop(int top) override;
    void setTargetLeft(int left) override;
    int boardWidth() const override;
    int boardHeight() const override;
    void setTickEnabled(bool enabled) override;
    void openTimeUpDialog() override;
    void openSettingsDialog() override;
    void openRulesDialog() override;
    void openAboutDialog() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Timer1Timer();
    void gombMouseUp(Qt::MouseButton button);
    void jjtkF21Click();
    void Pause1Click();
    void Kilps1Click();
    void Jtkmenet1Click();
    void Jtkszablyok1Click();
    void Nvjegy1Click();

    void buildMenu();
    void open(QDialog* dialog);

    toolkit::Announcer* announcer_ = nullptr;
    game::Game* game_ = nullptr;
    bool shown_ = false;
    QDialog* about_ = nullptr;
    QDialog* settings_ = nullptr;
    QDialog* rules_ = nullptr;
    QDialog* timeUp_ = nullptr;
};
