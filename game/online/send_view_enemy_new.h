#pragma once
// The live picture of a race, on both stream objects (the network copies of
// "PreSyncServer" and "PreSyncClient"). The writing copy films the own game:
// every 0.1 s, while a race runs and the ping allows, it reads the 60 × 80
// pixels its camera drew into sendImage and encodes them as a JPEG; the next
// frame streams that picture once to the other device. The reading copy
// decodes what arrives into receiveImage and shows it in myImage.
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/room_client.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace rw {

class SendViewEnemyNew final : public Component {
    RW_COMPONENT(SendViewEnemyNew)

public:
    static constexpr float kCaptureSeconds = 0.1f;

    Handle<Camera> myRender;  // the camera whose render target is filmed
    Handle<Image> myImage;    // where received frames show
    int widthImage = 60;
    int heighImage = 80;
    bool isWriting = false;
    int maxPing = 500;  // ms; above it nothing is captured
    TexturePtr sendImage, receiveImage;
    std::vector<uint8_t> byteImage;  // the last encoded frame
    bool statusSend = false;
    glm::vec4 rectImage{0, 0, 60, 80};
    int copyId = 0;  // the network copy this object stands for

    void CallStart();
    // Captures and encodes one frame (writer; a timed invocation every 0.1 s).
    void UpdateSendImage();
    // A streamed state of the other device's copy.
    void ReadStream(const RoomValues& values);

    void Update() override;
    void Reflect(Reflector& r) override;
};

}  // namespace rw
