/*
 * Drives a debug label and a line of figures from two repeating timers: one appends the frame
 * rate, the other trims the label. Awake publishes the label's object through Modules, so other
 * code can reach it too. The timers name their methods by string, and those strings must match the
 * ones registered in Reflect.
 */
#include "game/state/debug_controller.h"

#include <cstdio>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "game/state/modules.h"

namespace rw {

void DebugController::Awake() {
    Text* label = textDebug.get();
    Modules::textDebug = label ? Handle<GameObject>(label->gameObject()) : Handle<GameObject>();
}

void DebugController::Start() {
    // With checkFPS off, the timer updates neither the label nor the figures; trimming goes on
    // regardless.
    if (checkFPS) InvokeRepeating("ShowFPS", kFpsEvery, kFpsEvery);
    InvokeRepeating("ClearText", kClearEvery, kClearEvery);
}

void DebugController::Update() {
    if (!Input::GetKeyDown(KeyCode::DebugOverlay)) return;
    if (GameObject* panel = panelOverlay.get()) panel->SetActive(!panel->activeSelf());
}

void DebugController::ShowFPS() {
    const float smooth = Time::smoothDeltaTime();
    // The fraction is cut off, so 0.016 s gives 62; a zero delta shows 0 instead of dividing by
    // it.
    const int fps = smooth > 0 ? static_cast<int>(1.0f / smooth) : 0;
    if (Text* label = textDebug.get()) label->text += "\nFPS:" + std::to_string(fps);
    if (Text* figures = textFigures.get()) figures->text = Figures(FrameStats::Take());
}

// Runs every third second, so the label can hold a few lines more than kMaxLines between trims.
void DebugController::ClearText() {
    if (Text* label = textDebug.get()) label->text = LastLines(label->text, kMaxLines);
}

// Records where each line begins and cuts at the first one to keep: "a\nb\nc" with 2 lines has
// starts 0, 2, 4, and the cut at 2 leaves "b\nc". A trailing line break counts as an empty last
// line. maxLines must be at least 1.
std::string DebugController::LastLines(const std::string& text, int maxLines) {
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') starts.push_back(i + 1);
    if (static_cast<int>(starts.size()) <= maxLines) return text;
    return text.substr(starts[starts.size() - static_cast<size_t>(maxLines)]);
}

std::string DebugController::Figures(const FrameStats::Averages& a) {
    // The rate comes from the whole averaged span: 30 frames in 0.5 s give 60.0. A span of zero
    // gives 0.
    const double fps = a.seconds > 0 ? a.frames / a.seconds : 0.0;
    char line[160];
    std::snprintf(line, sizeof line, "%.1f fps  %.0f draw calls\nlogic %.2f ms  physics %.2f ms\ndraw %.2f ms", fps,
                  a.drawCalls, a.logicMs, a.physicsMs, a.drawMs);
    return line;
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
