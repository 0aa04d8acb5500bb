/*
 * Holds the shared list of enabled shadows, created on first use, and names the reflected fields.
 */
#include "engine/render/blob_shadow.h"

namespace rw {

EnabledList<BlobShadow>& BlobShadow::All() {
    static EnabledList<BlobShadow> list;
    return list;
}

void BlobShadow::Reflect(Reflector& r) {
    r.Field("radius", radius);
    r.Field("opacity", opacity);
    r.Field("hardness", hardness);
}

}  // namespace rw
