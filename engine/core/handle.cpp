#include "engine/core/handle.h"

namespace rw {

std::vector<ObjectRegistry::Slot> ObjectRegistry::slots_(1);
std::vector<uint32_t> ObjectRegistry::free_;

void ObjectRegistry::Add(Object* obj) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[slot].object = obj;
    obj->slot_ = slot;
    obj->generation_ = slots_[slot].generation;
}

void ObjectRegistry::Remove(Object* obj) {
    if (obj->slot_ == 0) return;
    Slot& s = slots_[obj->slot_];
    s.object = nullptr;
    ++s.generation;
    free_.push_back(obj->slot_);
    obj->slot_ = 0;
}

size_t ObjectRegistry::LiveCount() { return slots_.size() - 1 - free_.size(); }

Object::~Object() { ObjectRegistry::Remove(this); }

}  // namespace rw
