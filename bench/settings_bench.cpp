// The settings' repeated work: the label widths AutoScaleUILabel sets every
// frame, the look for due reminders the running game makes every minute (on a
// store of the game's size), and the language change's walk over an
// interface of many widgets.
#include <benchmark/benchmark.h>

#include <string>

#include "app/all_components.h"
#include "engine/core/engine.h"
#include "engine/platform/local_notifications.h"
#include "engine/platform/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/settings/auto_scale_ui_label.h"
#include "game/state/interface_language.h"

namespace {

void BM_AutoScaleLabels(benchmark::State& state) {
    rw::Engine e;
    const int labels = static_cast<int>(state.range(0));
    for (int i = 0; i < labels; ++i) {
        rw::GameObject* bg = e.CreateObject("Background");
        bg->AddComponent<rw::RectTransform>()->sizeDelta = {200, 40};
        rw::GameObject* go = e.CreateObject("Label");
        go->AddComponent<rw::RectTransform>()->sizeDelta = {180, 36};
        go->AddComponent<rw::Text>()->text = "ПАРАМЕТРЫ " + std::to_string(i);
        auto* label = go->AddComponent<rw::AutoScaleUILabel>();
        label->background = bg->GetComponent<rw::RectTransform>();
    }
    e.Tick(1.0 / 60);
    for (auto _ : state) e.Tick(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * labels);
}
BENCHMARK(BM_AutoScaleLabels)->Arg(1)->Arg(20);

// A store as the game keeps it: its saved entries (about a hundred) and one reminder.
void BM_DeliverDueReminders(benchmark::State& state) {
    rw::Prefs::OpenInMemory();
    for (int i = 0; i < 100; ++i) rw::Prefs::SetString("Entry" + std::to_string(i), "value");
    rw::LocalNotifications::Schedule({1, rw::LocalNotifications::Now() + 86400, 86400, "Title", "Text"});
    class NoSink final : public rw::NotificationSink {
    public:
        bool Show(const std::string&, const std::string&) override { return true; }
    } sink;
    for (auto _ : state) benchmark::DoNotOptimize(rw::LocalNotifications::DeliverDue(0, sink));
    rw::Prefs::Close();
}
BENCHMARK(BM_DeliverDueReminders);

void BM_ChangeAllLanguageOfInterface(benchmark::State& state) {
    rw::RegisterAllComponents();
    rw::Engine e;
    rw::GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<rw::Canvas>();
    const int widgets = static_cast<int>(state.range(0));
    for (int i = 0; i < widgets; ++i) {
        rw::GameObject* go = e.CreateObject("Widget" + std::to_string(i));
        go->transform()->SetParent(canvas->transform(), false);
        go->AddComponent<rw::RectTransform>();
        go->AddComponent<rw::Text>();
    }
    for (auto _ : state) rw::ChangeAllLanguageOfInterface();
    state.SetItemsProcessed(state.iterations() * widgets);
}
BENCHMARK(BM_ChangeAllLanguageOfInterface)->Arg(500);

}  // namespace
