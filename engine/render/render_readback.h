#pragma once
// Reads a camera's render target back into its texture's CPU pixels, for code
// that needs what a camera drew (a live picture sent to another player). The
// window's renderer serves it; without a window nothing is drawn and Read
// answers false, leaving the pixels as they are.
#include <functional>

#include "engine/core/engine.h"
#include "engine/render/texture.h"

namespace rw {

class RenderReadback final : public EngineSystem {
public:
    using Reader = std::function<void(Texture&)>;

    static RenderReadback& Current() { return Engine::Current().GetSystem<RenderReadback>(); }

    // Set by whatever draws; an empty reader means nothing draws.
    void SetReader(Reader reader) { reader_ = std::move(reader); }
    bool drawing() const { return static_cast<bool>(reader_); }

    // Copies what the last frame drew into the target's pixels (rows bottom to top);
    // false, with the pixels untouched, when nothing draws or it is no render target.
    bool Read(Texture& target) const {
        if (!reader_ || !target.renderTarget) return false;
        reader_(target);
        return true;
    }

private:
    Reader reader_;
};

}  // namespace rw
