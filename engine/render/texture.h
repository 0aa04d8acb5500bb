#pragma once
// Pictures in memory: CPU pixels that the renderer uploads when their version
// changes, or a render target that a camera fills on the GPU. Shared between
// materials, sprites, the glyph atlas and interface images.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace rw {

enum class PixelFormat { R8, RGBA8 };

class Texture {
public:
    Texture(int width, int height, PixelFormat format);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return format_; }
    int channels() const { return format_ == PixelFormat::R8 ? 1 : 4; }

    // Rows bottom to top, tightly packed (width × channels bytes a row).
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Call after editing pixels(): the renderer uploads on its next use.
    void MarkDirty();
    // Call after editing only rows [first, end) of pixels(): the renderer then
    // uploads just the rows changed since its copy (the glyph atlas adds a glyph
    // at a time to a large picture).
    void MarkRowsDirty(int first, int end);
    uint64_t version() const { return version_; }
    // The rows changed after `version`, as [first, end); false when those changes
    // are not all known by row, and the whole picture must go up.
    bool ChangedRowsSince(uint64_t version, int& first, int& end) const;
    // Resizes and clears the pixels (and the GPU copy on next use).
    void Resize(int width, int height);

    // A render target is drawn by a camera; its CPU pixels are filled only when
    // read back.
    bool renderTarget = false;
    bool linearFilter = true;
    bool repeat = false;
    std::string name;

    // Renderer-owned GPU state; released with the texture.
    struct GpuState {
        virtual ~GpuState() = default;
    };
    std::unique_ptr<GpuState> gpu;

private:
    int width_, height_;
    PixelFormat format_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    // The last changes by rows, each at its version's slot, and the last change
    // of the whole picture.
    struct RowChange {
        uint64_t version = 0;
        int first = 0, end = 0;
    };
    std::array<RowChange, 16> rowChanges_{};
    uint64_t wholeVersion_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

// A rectangle of a texture with a pivot, as interface images use it.
struct Sprite {
    TexturePtr texture;
    glm::vec4 rect{0, 0, 0, 0};  // x, y (from the lower left), width, height in pixels
    glm::vec2 pivot{0.5f, 0.5f};  // 0..1 of the rectangle
    std::string name;

    // uv min (x, y) and max (z, w) of the rectangle.
    glm::vec4 UvRect() const;
    glm::vec2 size() const { return {rect.z, rect.w}; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace rw
