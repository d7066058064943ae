#pragma once

#include <string>

namespace game {

// What the game asks of the windows. Every operation takes effect at once; the
// dialog openers return only when the dialog has been closed.
class View {
public:
    virtual ~View() = default;

    virtual void setTimeDisplay(const std::string& text) = 0;
    virtual void setHitDisplay(const std::string& text) = 0;
    virtual void setPauseLabelVisible(bool visible) = 0;

    [[nodiscard]] virtual std::string targetCaption() const = 0;
    virtual void setTargetCaption(const std::string& caption) = 0;
    [[nodiscard]] virtual int targetWidth() const = 0;
    [[nodiscard]] virtual int targetHeight() const = 0;
    [[nodiscard]] virtual int targetTop() const = 0;
    [[nodiscard]] virtual int targetLeft() const = 0;
    virtual void setTargetWidth(int width) = 0;
    virtual void setTargetHeight(int height) = 0;
    virtual void setTargetTop(int top) = 0;
    virtual void setTargetLeft(int left) = 0;

    [[nodiscard]] virtual int boardWidth() const = 0;
    [[nodiscard]] virtual int boardHeight() const = 0;

    // Starting the tick always begins a fresh period.
    virtual void setTickEnabled(bool enabled) = 0;

    virtual void openTimeUpDialog() = 0;
    virtual void openSettingsDialog() = 0;
    virtual void openRulesDialog() = 0;
    virtual void openAboutDialog() = 0;
};

} // namespace game
