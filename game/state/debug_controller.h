#pragma once
// The frame-rate overlay: a label that gains a line "FPS:<n>" every second
// and keeps its last 30 lines, published as Modules::textDebug, and a line of
// figures (measured frames a second, draw calls, and the milliseconds a frame spends
// in logic, physics and drawing). F3 shows or hides the overlay's panel.
#include <string>

#include "engine/core/component.h"
#include "engine/core/frame_stats.h"
#include "engine/ui/text.h"

namespace rw {

class DebugController final : public Component {
    RW_COMPONENT(DebugController)

public:
    Handle<Text> textDebug;
    bool checkFPS = true;
    // The overlay's panel, shown and hidden by F3; the figures label inside it.
    Handle<GameObject> panelOverlay;
    Handle<Text> textFigures;

    static constexpr float kFpsEvery = 1.0f;
    static constexpr float kClearEvery = 3.0f;
    static constexpr int kMaxLines = 30;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Appends this second's frame rate and refreshes the figures.
    void ShowFPS();
    // Keeps only the last kMaxLines lines of the label.
    void ClearText();
    void Reflect(Reflector& r) override;

    // The text with at most `maxLines` lines: the last ones, joined by line
    // breaks; and where in the text those lines start.
    static std::string LastLines(const std::string& text, int maxLines);
    static size_t LastLinesStart(const std::string& text, int maxLines);
    // The figures: frames a second over the averaged time, draw calls, and
    // the milliseconds of logic, physics and drawing.
    static std::string Figures(const FrameStats::Averages& a);

private:
    static constexpr size_t kFiguresSize = 160;
    static constexpr size_t kTextRoom = (kMaxLines + 2 * static_cast<size_t>(kClearEvery / kFpsEvery)) * 64;
    static void FormatFigures(const FrameStats::Averages& a, char (&out)[kFiguresSize]);
};

}  // namespace rw
