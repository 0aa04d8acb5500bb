/*
 * Drives the on-screen frame-rate log and figures. Awake reserves the strings and publishes the
 * log label, Start sets two repeating calls, and Update toggles the panel on a key press. ShowFPS
 * appends to the log and rewrites the figures, while ClearText cuts the log back, so between cuts
 * it can hold a few lines more than kMaxLines.
 */
#include "game/state/debug_controller.h"

#include <cstdio>

#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "game/state/modules.h"

namespace rw {

// kTextRoom comes to (30 + 2 * 3) * 64 = 2304 characters. Without a label, an empty handle is
// published.
void DebugController::Awake() {
    Text* label = textDebug.get();
    // Room for the kept lines and those added until the next cut, so the
    // label's text does not grow while the game runs.
    if (label) label->text.reserve(kTextRoom);
    if (Text* figures = textFigures.get()) figures->text.reserve(kFiguresSize);
    Modules::textDebug = label ? Handle<GameObject>(label->gameObject()) : Handle<GameObject>();
}

void DebugController::Start() {
    // With checkFPS off the figures are not refreshed either, since ShowFPS does both jobs.
    if (checkFPS) InvokeRepeating("ShowFPS", kFpsEvery, kFpsEvery);
    InvokeRepeating("ClearText", kClearEvery, kClearEvery);
}

void DebugController::Update() {
    if (!Input::GetKeyDown(KeyCode::DebugOverlay)) return;
    if (GameObject* panel = panelOverlay.get()) panel->SetActive(!panel->activeSelf());
}

// The labels are written in place (their strings keep their room, the cut
// label never grows past 30 lines), so the overlay allocates nothing per call.
void DebugController::ShowFPS() {
    const float smooth = Time::smoothDeltaTime();
    // The fraction is dropped: 0.03 s a frame shows 33. A frame time of 0 shows 0 instead of
    // dividing by it.
    const int fps = smooth > 0 ? static_cast<int>(1.0f / smooth) : 0;
    char line[24];
    if (Text* label = textDebug.get()) {
        std::snprintf(line, sizeof line, "\nFPS:%d", fps);
        label->text += line;
    }
    if (Text* figures = textFigures.get()) {
        char text[kFiguresSize];
        FormatFigures(FrameStats::Take(), text);
        figures->text.assign(text);
    }
}

void DebugController::ClearText() {
    if (Text* label = textDebug.get()) label->text.erase(0, LastLinesStart(label->text, kMaxLines));
}

// Counts line breaks from the end and returns the position just after the one numbered maxLines.
// For "a\nb\nc" and 2 lines, the breaks at 3 and 1 are counted and 2 is returned, which leaves
// "b\nc". With fewer breaks, or maxLines of 0 or less, the whole text stays.
size_t DebugController::LastLinesStart(const std::string& text, int maxLines) {
    int breaks = 0;
    for (size_t i = text.size(); i-- > 0;)
        if (text[i] == '\n' && ++breaks == maxLines) return i + 1;
    return 0;
}

std::string DebugController::LastLines(const std::string& text, int maxLines) {
    return text.substr(LastLinesStart(text, maxLines));
}

void DebugController::FormatFigures(const FrameStats::Averages& a, char (&out)[kFiguresSize]) {
    // 120 frames over 2 seconds give 60.0; no measured time gives 0.0.
    const double fps = a.seconds > 0 ? a.frames / a.seconds : 0.0;
    std::snprintf(out, kFiguresSize, "%.1f fps  %.0f draw calls\nlogic %.2f ms  physics %.2f ms\ndraw %.2f ms", fps,
                  a.drawCalls, a.logicMs, a.physicsMs, a.drawMs);
}

std::string DebugController::Figures(const FrameStats::Averages& a) {
    char text[kFiguresSize];
    FormatFigures(a, text);
    return text;
}

void DebugController::Reflect(Reflector& r) {
    r.Field("textDebug", textDebug);
    r.Field("checkFPS", checkFPS);
    r.Field("panelOverlay", panelOverlay);
    r.Field("textFigures", textFigures);
    r.Method("ShowFPS", &DebugController::ShowFPS);
    r.Method("ClearText", &DebugController::ClearText);
}

}  // namespace rw
