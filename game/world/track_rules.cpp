/*
 * Loads a folder's content files as templates and turns each broken rule into a message in one
 * shared list, so one run reports on many files. CheckTrackRules sets the content root and hands
 * the sorted files to TrackCheck::File, which checks each tree and collects piece codes, pools and
 * sequencers. Pools must run after the last File, because a scene index may refer to a pool found
 * in another file. The collected component pointers own nothing, so the loaded objects have to
 * stay alive until Pools is done.
 */
#include "game/world/track_rules.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/content.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "game/world/barrier_controller.h"
#include "game/world/barrier_information.h"
#include "game/world/content_assets.h"
#include "game/world/create_pool_terrains.h"
#include "game/world/item_information.h"
#include "game/world/lane_ground.h"
#include "game/world/terrain_controller.h"
#include "game/world/terrain_information.h"

namespace rw {

namespace {

std::string Where(const std::string& file, const GameObject& go) {
    return file + ": " + go.transform()->Path() + ": ";
}

bool HasSolidCollider(const GameObject& go) {
    std::vector<Collider*> colliders;
    go.GetComponents(colliders);
    return std::any_of(colliders.begin(), colliders.end(), [](const Collider* c) { return !c->isTrigger; });
}

bool IsStartable(const GameObject& go) {
    return go.GetComponent<BarrierController>() || go.GetComponent<ItemInformation>();
}

// Goes depth first, parents before children. The callable is passed on as an lvalue, so one object
// with its captures serves the whole tree.
template <typename F>
void ForEachObject(const GameObject& root, F&& f) {
    f(root);
    for (Transform* c : root.transform()->children()) ForEachObject(*c->gameObject(), f);
}

void CheckDisplay(const GameObject& go, const std::string& file, std::vector<std::string>& out) {
    if (!IsStartable(go))
        out.push_back(Where(file, go) + "a display carries neither a BarrierController nor an ItemInformation");
}

// Alternative content is started as a barrier, a pick-up, or a group of pick-ups.
void CheckOther(const GameObject& owner, const GameObject* other, const std::string& file,
                std::vector<std::string>& out) {
    // A missing alternative is fine, and one with a component of its own needs no look at its
    // children. Otherwise each direct child must be a pick-up: a barrier there is reported, while
    // an empty group passes.
    if (!other || IsStartable(*other)) return;
    for (Transform* c : other->transform()->children()) {
        if (!c->gameObject()->GetComponent<ItemInformation>())
            out.push_back(Where(file, owner) + "objectOther \"" + other->transform()->Path() +
                          "\" has no component of its own and its child \"" + c->gameObject()->name() +
                          "\" is no pick-up");
    }
}

// The depth is the number of levels to skip. With two rows of three objects under the group, depth
// 0 takes the two rows and depth 1 takes the six objects. A null group adds nothing.
void Collect(const GameObject* group, int depth, std::vector<const GameObject*>& into) {
    if (!group) return;
    for (Transform* c : group->transform()->children()) {
        if (depth == 0) into.push_back(c->gameObject());
        else Collect(c->gameObject(), depth - 1, into);
    }
}

std::string Relative(const std::filesystem::path& p, const std::filesystem::path& dir) {
    return p.lexically_relative(dir).generic_string();
}

// Keeps the content root for the check and puts the old one back.
class RootGuard {
public:
    // old_ is set before the body runs, so it holds the root from before SetRoot.
    explicit RootGuard(const std::string& dir) : old_(Content::root()) { Content::SetRoot(dir); }
    ~RootGuard() { Content::SetRoot(old_); }
    RootGuard(const RootGuard&) = delete;
    RootGuard& operator=(const RootGuard&) = delete;

private:
    std::string old_;
};

}  // namespace

void CheckPieceRules(const GameObject& piece, const std::string& file, std::vector<std::string>& out) {
    const auto* info = piece.GetComponent<TerrainInformation>();
    if (!info) return;
    const std::string at = Where(file, piece);
    // Written as a negation so that NaN fails as well as zero and negative lengths.
    if (!(info->lengthTerrain > 0)) out.push_back(at + "lengthTerrain must be positive");
    else if (info->lengthTerrain > kMaxLengthTerrain)
        out.push_back(at + "lengthTerrain must be at most " + std::to_string(static_cast<int>(kMaxLengthTerrain)));
    if (!info->coinDisplays) out.push_back(at + "coinDisplays is not set");
    if (!info->coinInsteads) out.push_back(at + "coinInsteads is not set");

    // The displays sit at different depths: directly under containDisplays, but one level further
    // down under coinDisplays.
    std::vector<const GameObject*> displays;
    Collect(info->containDisplays.get(), 0, displays);
    Collect(info->coinDisplays.get(), 1, displays);
    for (const Handle<GameObject>& h : info->listObjectChilds) {
        const GameObject* go = h.get();
        if (!go) continue;
        // A listed object that can be started is itself the display; otherwise it is a group and
        // its direct children are.
        if (IsStartable(*go)) displays.push_back(go);
        else Collect(go, 0, displays);
    }
    for (const GameObject* d : displays) CheckDisplay(*d, file, out);

    ForEachObject(piece, [&](const GameObject& go) {
        if (const auto* b = go.GetComponent<BarrierController>()) {
            if (!(b->lengthBarrier > 0)) out.push_back(Where(file, go) + "lengthBarrier must be positive");
            CheckOther(go, b->objectOther.get(), file, out);
        }
        if (const auto* item = go.GetComponent<ItemInformation>()) CheckOther(go, item->objectOther.get(), file, out);
    });
    CheckBarrierColliders(piece, file, out);
}

void CheckBarrierColliders(const GameObject& root, const std::string& file, std::vector<std::string>& out) {
    const int barrierLayer = Layers::NameToLayer("KVR-Barrier");
    const int terrainLayer = Layers::NameToLayer("KVR-Terrain");
    // The lambda gets itself as an argument in order to recurse. inBarrier is passed by value, so
    // it reaches everything below a BarrierController but not its siblings.
    auto visit = [&](auto&& self, const GameObject& go, bool inBarrier) -> void {
        inBarrier = inBarrier || go.GetComponent<BarrierController>();
        const bool solid = HasSolidCollider(go);
        const bool described = go.GetComponent<BarrierInformation>() != nullptr;
        // Ground inside a barrier (a collapsing road section) is not hit as a barrier.
        if (inBarrier && solid && go.layer() != terrainLayer && !described)
            out.push_back(Where(file, go) + "a barrier collider without a BarrierInformation");
        // One object can give two messages: a solid collider in a barrier, without a
        // BarrierInformation and on a third layer, breaks this rule and the one above. A
        // BarrierInformation asks for the barrier layer even where the object is on the terrain
        // layer.
        if ((described || (inBarrier && solid && go.layer() != terrainLayer)) && go.layer() != barrierLayer)
            out.push_back(Where(file, go) + "a barrier collider off the layer KVR-Barrier");
        if (described && !solid) out.push_back(Where(file, go) + "a BarrierInformation without a solid collider");
        for (Transform* c : go.transform()->children()) self(self, *c->gameObject(), inBarrier);
    };
    visit(visit, root, false);
}

namespace {

// The checks that span files: unique codes, the pool's scenes and the
// sequencer's scene indices.
class TrackCheck {
public:
    explicit TrackCheck(const std::string& contentDir) : dir_(contentDir), prefix_(contentDir + "/") {}

    // A ContentError ends only this file's check: it becomes a message and the caller goes on with
    // the next file. JSON that is no asset and has neither "root" nor "objects" passes without a
    // message.
    void File(const std::filesystem::path& path) {
        const std::string rel = Relative(path, dir_);
        try {
            if (CheckAssetFile(rel, path.string())) return;
            const nlohmann::json j = Content::ReadJson(path.string());
            std::vector<GameObject*> roots;
            if (j.is_object() && j.contains("root")) roots.push_back(Content::LoadPrefab(rel));
            else if (j.is_object() && j.contains("objects")) roots = Content::BuildObjects(j["objects"], rel, true);
            for (GameObject* root : roots) Root(*root, rel);
        } catch (const ContentError& e) {
            out.push_back(Loader(e));
        }
    }

    void Pools() {
        size_t scenes = 0;
        for (const auto& [pool, file] : pools_) {
            const std::string at = Where(file, *pool->gameObject());
            const std::vector<std::string> known = PoolCodes(*pool, at);
            const auto& list = pool->listSceneTerrain;
            for (size_t s = 0; s < list.size(); ++s)
                for (const std::string& code : list[s].listTerrain)
                    if (std::find(known.begin(), known.end(), code) == known.end())
                        out.push_back(at + "scene " + std::to_string(s) + " names the code \"" + code +
                                      "\" of no template");
            // The largest pool sets the range for the sequencers: with pools of 3 and 5 scenes,
            // index 4 passes and 5 is reported.
            scenes = std::max(scenes, list.size());
        }
        // Without a pool the range would be empty and every index would be reported.
        if (pools_.empty()) return;
        for (const auto& [seq, file] : sequencers_)
            for (const std::vector<int>* ids : {&seq->listIndexScenesNormal, &seq->listIndexScenesBonus})
                for (int id : *ids)
                    if (id < 0 || static_cast<size_t>(id) >= scenes)
                        out.push_back(Where(file, *seq->gameObject()) + "scene index " + std::to_string(id) +
                                      " has no scene in the pool");
    }

    std::vector<std::string> out;

private:
    void Root(const GameObject& root, const std::string& file) {
        ForEachObject(root, [&](const GameObject& go) {
            if (const auto* p = go.GetComponent<CreatePoolTerrains>()) pools_.emplace_back(p, file);
            if (const auto* t = go.GetComponent<TerrainController>()) sequencers_.emplace_back(t, file);
        });
        const auto* info = root.GetComponent<TerrainInformation>();
        // CheckPieceRules already checks a piece's barriers, so they are checked here just for
        // other trees; doing both would double the messages.
        if (!info) {
            CheckBarrierColliders(root, file, out);
            return;
        }
        CheckPieceRules(root, file, out);
        for (const LaneGap& gap : FindLaneGaps(root, info->lengthTerrain))
            out.push_back(Where(file, root) + DescribeLaneGap(gap));
        // emplace keeps the first entry, so a third piece with the same code is reported against
        // the first file too.
        auto [it, fresh] = codes_.emplace(info->codeTerrain, file);
        if (!fresh)
            out.push_back(Where(file, root) + "code \"" + info->codeTerrain + "\" is also used by " + it->second);
    }

    std::vector<std::string> PoolCodes(const CreatePoolTerrains& pool, const std::string& at) {
        std::vector<std::string> known;
        for (const Handle<GameObject>& t : pool.listTypeTerrain)
            if (const auto* info = t ? t->GetComponent<TerrainInformation>() : nullptr)
                known.push_back(info->codeTerrain);
        for (const std::string& f : pool.listTypeTerrainFiles) {
            try {
                if (const auto* info = Content::LoadPrefab(f)->GetComponent<TerrainInformation>())
                    known.push_back(info->codeTerrain);
                else
                    out.push_back(at + "piece file \"" + f + "\" has no TerrainInformation on its root");
            } catch (const ContentError& e) {
                // The failed file's code stays unknown, so scenes that name it are reported as
                // well.
                out.push_back(at + Loader(e));
            }
        }
        return known;
    }

    // The loader names files by their full path; messages name them within the folder.
    std::string Loader(const ContentError& e) const {
        std::string message = e.what();
        // The search resumes where it erased, because the rest has moved there. With the prefix
        // "data/", "data/a.json: data/b.json" becomes "a.json: b.json".
        for (size_t at = message.find(prefix_); at != std::string::npos; at = message.find(prefix_, at))
            message.erase(at, prefix_.size());
        return message;
    }

    std::filesystem::path dir_;
    std::string prefix_;
    std::map<std::string, std::string> codes_;  // code -> file of its first template
    std::vector<std::pair<const CreatePoolTerrains*, std::string>> pools_;
    std::vector<std::pair<const TerrainController*, std::string>> sequencers_;
};

}  // namespace

std::vector<std::string> CheckTrackRules(const std::string& contentDir) {
    const RootGuard guard(contentDir);
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(contentDir))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting gives the messages the same order on each run and
    // fixes which file counts as a code's first user.
    std::sort(files.begin(), files.end());
    TrackCheck check(contentDir);
    for (const auto& f : files) check.File(f);
    check.Pools();
    // A member is not moved on return by itself; without std::move the list would be copied.
    return std::move(check.out);
}

}  // namespace rw
