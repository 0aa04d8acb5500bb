/*
 * Gives each registered object a slot and generation, by which handles tell whether it still
 * exists. Add reuses freed slots first, and the Object destructor calls Remove.
 */
#include "engine/core/handle.h"

#include "engine/core/expects.h"

namespace rw {

// Slot 0 is never handed out; it means unregistered or null.
std::vector<ObjectRegistry::Slot> ObjectRegistry::slots_(1);
std::vector<uint32_t> ObjectRegistry::free_;

void ObjectRegistry::Add(Object* obj) {
    // Registered twice, the first slot would keep pointing at the object.
    RW_EXPECTS(obj->slot_ == 0);
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        RW_EXPECTS(slots_[slot].object == nullptr);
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
    RW_EXPECTS(obj->slot_ < slots_.size() && slots_[obj->slot_].object == obj);
    Slot& s = slots_[obj->slot_];
    s.object = nullptr;
    // A handle with slot 3, generation 1 stops matching, even once slot 3 is reused as generation
    // 2.
    ++s.generation;
    free_.push_back(obj->slot_);
    obj->slot_ = 0;
}

size_t ObjectRegistry::LiveCount() { return slots_.size() - 1 - free_.size(); }

Object::~Object() { ObjectRegistry::Remove(this); }

}  // namespace rw
