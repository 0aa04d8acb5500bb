/*
 * Carries a small picture of a race from one device to the other; isWriting decides which half of
 * the code an object runs. CallStart has to come first on the writing copy, as it makes the frame
 * and starts the timer that captures into it. A capture leaves its JPEG in byteImage and raises
 * statusSend, and Update lowers the flag as it sends, so one capture goes out at most once. Both
 * halves rest while Modules::startViewOnline is false.
 */
#include "game/online/send_view_enemy_new.h"

#include <algorithm>
#include <variant>

#include "engine/platform/picture.h"
#include "engine/render/render_readback.h"
#include "game/online/network_magnager.h"
#include "game/state/modules.h"

namespace rw {

namespace {
TexturePtr NewFrame(int width, int height) {
    // A width or height of 0 or less still gives a texture one pixel wide or high.
    auto picture = std::make_shared<Texture>(std::max(width, 1), std::max(height, 1), PixelFormat::RGBA8);
    picture->linearFilter = true;
    return picture;
}

// The rectangle of the render target that is filmed: its lower-left
// width × height pixels, rows bottom to top.
void CopyCorner(const Texture& from, Texture& to) {
    // The smaller size of the two bounds the copy, so neither buffer is overrun when the target is
    // smaller than the frame.
    const int w = std::min(from.width(), to.width()), h = std::min(from.height(), to.height());
    for (int y = 0; y < h; ++y) {
        // Rows are found by each texture's own width, at 4 bytes a pixel: from a target 400 wide
        // into a frame 60 wide, row 2 is read at byte 3200 and written at byte 480.
        const uint8_t* src = from.pixels().data() + static_cast<size_t>(y) * from.width() * 4;
        std::copy(src, src + static_cast<size_t>(w) * 4, to.pixels().data() + static_cast<size_t>(y) * to.width() * 4);
    }
    to.MarkDirty();
}
}  // namespace

void SendViewEnemyNew::CallStart() {
    statusSend = false;
    rectImage = {0.0f, 0.0f, static_cast<float>(widthImage), static_cast<float>(heighImage)};
    // Without this a second CallStart would leave two capture timers running.
    CancelInvoke("UpdateSendImage");
    if (isWriting) {
        sendImage = NewFrame(widthImage, heighImage);
        InvokeRepeating("UpdateSendImage", kCaptureSeconds, kCaptureSeconds);
    } else {
        receiveImage = NewFrame(widthImage, heighImage);
    }
}

void SendViewEnemyNew::UpdateSendImage() {
    if (!Modules::startViewOnline || !sendImage) return;
    if (RoomClient::Current().PingMs() > maxPing) return;
    // Without a window nothing is drawn: the frame keeps its last (at first black) pixels.
    if (Camera* camera = myRender.get())
        if (const TexturePtr& target = camera->targetTexture; target && RenderReadback::Current().Read(*target))
            CopyCorner(*target, *sendImage);
    std::vector<uint8_t> jpeg = EncodeJpeg(*sendImage, NetworkMagnager::kJpegQuality);
    // A failed encoding leaves byteImage and statusSend as they were.
    if (jpeg.empty()) return;
    byteImage = std::move(jpeg);
    statusSend = true;
}

void SendViewEnemyNew::Update() {
    if (!isWriting || !Modules::startViewOnline || !statusSend) return;
    // Lowered before the network is looked up: with no NetworkMagnager the frame is dropped, not
    // kept for later.
    statusSend = false;
    if (NetworkMagnager* network = NetworkMagnager::Instance()) network->SendFrame(copyId, byteImage);
}

void SendViewEnemyNew::ReadStream(const RoomValues& values) {
    if (isWriting || !Modules::startViewOnline || values.empty()) return;
    Image* image = myImage.get();
    const auto* bytes = std::get_if<rwproto::Bytes>(&values.front());
    if (!image || !bytes) return;
    // A frame larger than the stream's picture is not one of ours.
    TexturePtr frame = DecodePicture(*bytes, nullptr, std::max(widthImage, heighImage));
    // A frame that cannot be decoded leaves the last picture on show.
    if (!frame) return;
    receiveImage = frame;
    image->SetSprite(MakeSprite(receiveImage, rectImage));
    ++NetworkMagnager::record.framesReceived;
}

void SendViewEnemyNew::Reflect(Reflector& r) {
    r.Field("myRender", myRender);
    r.Field("myImage", myImage);
    r.Field("widthImage", widthImage);
    r.Field("heighImage", heighImage);
    r.Field("isWriting", isWriting);
    r.Field("maxPing", maxPing);
    r.Field("statusSend", statusSend);
    r.Field("rectImage", rectImage);
    r.Field("copyId", copyId);
    r.Method("CallStart", &SendViewEnemyNew::CallStart);
    r.Method("UpdateSendImage", &SendViewEnemyNew::UpdateSendImage);
}

}  // namespace rw
