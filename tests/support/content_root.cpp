// Tests and benchmarks read the source tree's content: set before main() runs.
#include "engine/core/content.h"

namespace {

const bool kContentRootSet = [] {
    rw::Content::SetRoot(RW_CONTENT_DIR);
    return true;
}();

}  // namespace
