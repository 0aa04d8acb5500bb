/*
 * Merges neighbouring interface commands into batches and notes for each vertex how it is sampled,
 * so one batch can mix plain colour, one picture and one coverage texture. A command is tried only
 * against the last batch, which keeps the painting order. Batches hold raw texture pointers, so
 * the list's textures must outlive them.
 */
#include "engine/render/ui_batches.h"

namespace rw {

UiSampling SamplingOf(const Texture* texture) {
    if (!texture) return UiSampling::Colour;
    return texture->format() == PixelFormat::R8 ? UiSampling::Coverage : UiSampling::Picture;
}

namespace {

// Whether `cmd` can join `batch`, binding its texture to the batch's free or
// matching slot.
bool Joins(UiBatch& batch, const UiDrawCommand& cmd, UiSampling how) {
    // A batch is one unbroken index range under one clip: after indices 0 to 5, only a command
    // starting at 6 can join.
    if (cmd.clip != batch.clip || cmd.firstIndex != batch.firstIndex + batch.indexCount) return false;
    Texture* texture = cmd.texture.get();
    Texture*& slot = how == UiSampling::Coverage ? batch.coverage : batch.picture;
    if (how == UiSampling::Colour) return true;
    if (slot && slot != texture) return false;
    slot = texture;
    return true;
}

}  // namespace

void GroupUiCommands(const UiDrawList& list, std::vector<UiBatch>& batches,
                     std::vector<UiSampling>& sampling) {
    batches.clear();
    sampling.assign(list.vertices.size(), UiSampling::Colour);
    for (const UiDrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0 || cmd.firstIndex + cmd.indexCount > list.indices.size()) continue;
        const UiSampling how = SamplingOf(cmd.texture.get());
        // Sampling is stored per vertex, so a vertex shared by commands of different kinds keeps
        // the last one's.
        for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i)
            if (list.indices[i] < sampling.size()) sampling[list.indices[i]] = how;
        if (!batches.empty() && Joins(batches.back(), cmd, how)) {
            batches.back().indexCount += cmd.indexCount;
            continue;
        }
        UiBatch& b = batches.emplace_back();
        b.clip = cmd.clip;
        b.firstIndex = cmd.firstIndex;
        b.indexCount = cmd.indexCount;
        if (how == UiSampling::Picture) b.picture = cmd.texture.get();
        if (how == UiSampling::Coverage) b.coverage = cmd.texture.get();
    }
}

}  // namespace rw
