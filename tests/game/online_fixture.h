#pragma once
// A fresh engine, an in-memory store, fresh shared state and a loopback score
// server the game's links point at; the device identifier is fixed.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/http_client.h"
#include "engine/platform/prefs.h"
#include "game/online/score_service.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/support/frames_until.h"
#include "tests/support/http_responder.h"

namespace rwtest {

class OnlineFixture : public ::testing::Test {
protected:
    static constexpr const char* kPost = "/PostScoreRW.php";
    static constexpr const char* kCountry = "/GetScoreCountryRW.php";
    static constexpr const char* kLiveRace = "/GetDataMultiplayerRW.php";

    void SetUp() override {
        rw::Prefs::OpenInMemory();
        rw::Modules::ResetForTests();
        rw::SaveLoadData::khoaBiMat = rw::SaveLoadData::BuiltInKey();
        rw::Device::SetIdentifierForTests("dev0123456789");
        rw::Modules::SetServerAddress(server.base());
        rw::ScoreService::lastRows.clear();
    }
    void TearDown() override {
        rw::Device::SetIdentifierForTests(std::nullopt);
        rw::Prefs::Close();
        rw::Modules::ResetForTests();
    }

    bool FramesUntil(const std::function<bool()>& done) { return rw::test::FramesUntil(engine, done); }
    // Whether no request is running.
    static bool Idle() { return rw::HttpClient::Current().inFlightCount() == 0; }
    // Runs frames over `seconds` of game time.
    void RunSeconds(double seconds, double dt = 1.0 / 60) {
        for (double t = 0; t < seconds; t += dt) engine.Tick(dt);
    }

    rw::Engine engine;
    rw::test::HttpResponder server;
};

}  // namespace rwtest
