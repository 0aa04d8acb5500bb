#pragma once
// The main camera: plays its intro on the menu, then follows the hero with a
// fixed offset, smoothing position and angles over a follow time that the
// hero's moves change. Under a roof it rises less than the hero does. It can
// be parked at a point for a moment or made to follow another object.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

class CameraController final : public Component {
    RW_COMPONENT(CameraController)

public:
    // State of the camera's animator in which the intro has reached its run pose.
    static constexpr const char* kRunPoseState = "CameraMenuRun";
    // State the intro waits in on the menu.
    static constexpr const char* kMenuPoseState = "CameraMenu";

    float timeFollow = 0.25f;
    float originTimeFollow = 0.25f;
    glm::vec3 originDeltaPoint{0.0f};
    glm::vec3 originPoint{0.0f};  // menu rest position, then the follow offset
    glm::vec3 originAngle{0.0f};  // menu rest angles, then the angle offset
    glm::vec3 deltaPoint{0.0f};
    glm::vec3 deltaAngle{0.0f};
    bool mesStartFollow = false;
    glm::vec3 velocityPoint{0.0f};
    glm::vec3 velocityRotate{0.0f};
    Handle<GameObject> objectFollow;
    float heightBasic = -1.0f;
    float heightUnder = -20.7f;
    float numConver = 2.5f;
    float heightMaxAllow = 15.0f;
    bool allowFollow = true;

    // The controller on the main camera, or null.
    static CameraController* OnMainCamera();

    void CallStart();
    void ResetTimeFollow() { timeFollow = originTimeFollow; }
    void ResetDeltaPoint() { deltaPoint = originDeltaPoint; }
    void UpdateDeltaPoint(const glm::vec3& addMore) { deltaPoint += addMore; }
    void SetObjectFollow(GameObject* newObject) { objectFollow = newObject; }
    void SetPointAngle(const glm::vec3& newPoint, const glm::vec3& newAngle, float timeStay,
                       float newTimeFollow);
    void ResetPointAngle();
    void StartAllowFollow() { allowFollow = true; }
    void CheckDoneAnimation();
    // The offset the camera aims at for the followed object now (roof rule
    // applied).
    glm::vec3 TargetOffset() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Reflect(Reflector& r) override;
};

}  // namespace rw
