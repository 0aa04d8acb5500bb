#pragma once
// The terrain sequencer, on the main camera: lays the pieces of the current
// scene end to end, moves the world towards the hero every frame, recycles the
// piece that fell behind, accrues the distance score, raises the run speed on a
// schedule, runs the bonus road (laid backwards, then run forwards), remembers
// where the track stood for the next menu, and drives the score-to-beat
// indicator of the in-run display.
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"

namespace rw {

class CreatePoolTerrains;

class TerrainController final : public Component {
    RW_COMPONENT(TerrainController)

public:
    int indexScenesNow = 0;
    std::vector<int> listIndexScenesNormal;
    std::vector<int> listIndexScenesBonus;
    int maxShowTerrainFront = 4;
    int maxShowTerrainBack = 4;
    int originMaxShowFront = 4;
    int originMaxShowBack = 4;
    int runFront = 1;  // 1 forward, -1 backward (first half of a bonus road)
    std::vector<Handle<GameObject>> listShowTerrain;  // on the track, in laying order
    int runCodeTerrain = 0;
    float pointCodeTerrain = 0;
    std::string listCodeTerrain;  // codes to replay, or the codes on the track
    float numEditSpeed = 0.75f;   // world units per second per unit of speedGame
    float pointBySpeed = 1.0f;
    float timeChangeSpeed = 3.0f;
    float stepSpeedMove = 0.001f;
    float destanShowMore = 15.0f;
    Handle<GameObject> effectAvatar;  // badge template
    Handle<GameObject> containEffectAvatar;
    Handle<CreatePoolTerrains> poolTerrains;
    float oldSpeedGame = 1.0f;
    int oldIndexScenesNow = -1;
    float pointFirst = 0;
    float distanEffect = 3.0f;
    float speedEffect = 0.25f;
    float oldTimeEffect = 0;
    float oldTimeLoad = 0;

    // The sequencer on the main camera, or null.
    static TerrainController* OnMainCamera();

    void ResetTerrain();
    void SetNewScene(int indexScene);
    void SetBonusScene();
    void AddNewTerrain(bool handleSafe);
    // (scene, first piece index, first piece depth, ground height) to save.
    // `groundNear` is the hero's GetGroundNear: the hero sits above the track,
    // so whoever saves the position reads it and hands it in.
    glm::vec4 GetPointRunTerrain(float groundNear);
    void GetListCodeTerrainNow();
    void UpdateSpeedMap();
    void UpdateSpeedBack();
    void CreateEffectAvatar(SpritePtr picture, const std::string& name);
    void LoadImage(const std::string& url);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void Reflect(Reflector& r) override;

private:
    const std::vector<Handle<GameObject>>* SceneNow() const;
    void ClearTrack();
    void PushBack();
    void MoveAndRecycle(float d);
    void ShowScore();
    void UpdateScoreToBeat();
    int shownScore_ = -1;  // the score label's number, so it is rebuilt only on change
    int shownGap_ = -1;
    std::vector<TexturePtr> avatarPictures_;  // the target picture downloaded last
};

}  // namespace rw
