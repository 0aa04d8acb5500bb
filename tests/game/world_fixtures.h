#pragma once
// Small tracks built in code for the track tests: pieces with barriers and
// coins, a pool holding them by scene, and the sequencer on a main camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/state/modules.h"
#include "game/world/barrier_controller.h"
#include "game/world/create_pool_terrains.h"
#include "game/world/item_information.h"
#include "game/world/terrain_controller.h"
#include "game/world/terrain_information.h"

namespace rwtest {

// Fresh engine and shared state per test; the guided first run is off.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        rw::Modules::ResetForTests();
        rw::Modules::gameGuide = "NO";
        rw::Random::InitState(11);
    }
    void TearDown() override { rw::Modules::ResetForTests(); }

    // Runs frames of one physics step each.
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }

    rw::GameObject* Child(rw::GameObject* parent, const std::string& name, glm::vec3 pos = glm::vec3(0.0f)) {
        rw::GameObject* go = engine.CreateObject(name, parent->isTemplate());
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(pos);
        return go;
    }

    // A piece template with empty coin groups, as content requires.
    rw::TerrainInformation* MakePieceTemplate(const std::string& code, float length = 10.0f) {
        rw::GameObject* root = engine.CreateObject("Piece" + code, true);
        auto* info = root->AddComponent<rw::TerrainInformation>();
        info->codeTerrain = code;
        info->lengthTerrain = length;
        info->coinDisplays = Child(root, "CoinDisplays");
        info->coinInsteads = Child(root, "CoinInsteads");
        info->containDisplays = Child(root, "Displays");
        info->containInsteads = Child(root, "Insteads");
        templates.push_back(root);
        return info;
    }

    // A barrier display on a piece (template or instance).
    rw::BarrierController* AddBarrier(rw::TerrainInformation* piece, const std::string& name, float z,
                                      float length = 2.0f) {
        rw::GameObject* go = Child(piece->containDisplays.get(), name, glm::vec3(0, 0, z));
        auto* b = go->AddComponent<rw::BarrierController>();
        b->lengthBarrier = length;
        return b;
    }

    // A coin line of `count` coins, each with a visible child model.
    void AddCoins(rw::TerrainInformation* piece, float z0, int count, float step = 2.0f) {
        rw::GameObject* line = Child(piece->coinDisplays.get(), "Line");
        for (int i = 0; i < count; ++i) {
            rw::GameObject* coin = Child(line, "Coin" + std::to_string(i), glm::vec3(0, 1, z0 + step * i));
            coin->AddComponent<rw::ItemInformation>();
            Child(coin, "Mesh");
        }
    }

    // The pool, built to the end, with scenes of the given codes.
    rw::CreatePoolTerrains* BuildPool(const std::vector<std::vector<std::string>>& scenes) {
        rw::GameObject* go = engine.CreateObject("PoolTerrains");
        pool = go->AddComponent<rw::CreatePoolTerrains>();
        for (rw::GameObject* t : templates) pool->listTypeTerrain.emplace_back(t);
        for (const auto& s : scenes) pool->listSceneTerrain.emplace_back(s);
        rw::Modules::poolTerrains = go;
        pool->CallStart();
        Frames(pool->totalObject + 1);
        return pool;
    }

    // The sequencer on the main camera, started.
    rw::TerrainController* MakeTrack(std::vector<int> normal = {0}, std::vector<int> bonus = {}) {
        rw::GameObject* cam = engine.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<rw::Camera>();
        track = cam->AddComponent<rw::TerrainController>();
        track->listIndexScenesNormal = std::move(normal);
        track->listIndexScenesBonus = std::move(bonus);
        Frames(1);
        return track;
    }

    // Codes of the pieces on the track.
    std::vector<std::string> TrackCodes() const {
        std::vector<std::string> out;
        for (const auto& h : track->listShowTerrain) out.push_back(h->GetComponent<rw::TerrainInformation>()->codeTerrain);
        return out;
    }

    // The pieces on the track touch end to end, each active and listed once.
    void ExpectContiguous() const {
        const auto& list = track->listShowTerrain;
        for (size_t i = 0; i < list.size(); ++i) {
            ASSERT_TRUE(list[i]);
            EXPECT_TRUE(list[i]->activeSelf());
            for (size_t k = i + 1; k < list.size(); ++k) EXPECT_FALSE(list[i] == list[k]);
            if (i == 0) continue;
            const auto* a = list[i - 1]->GetComponent<rw::TerrainInformation>();
            const auto* b = list[i]->GetComponent<rw::TerrainInformation>();
            const float gap = list[i]->transform()->localPosition().z - list[i - 1]->transform()->localPosition().z;
            EXPECT_NEAR(std::abs(gap), 0.5f * (a->lengthTerrain + b->lengthTerrain), 1e-3) << "piece " << i;
        }
    }

    rw::Engine engine;
    std::vector<rw::GameObject*> templates;
    rw::CreatePoolTerrains* pool = nullptr;
    rw::TerrainController* track = nullptr;
};

}  // namespace rwtest
