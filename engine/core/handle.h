#pragma once
// Generation-checked references to engine objects. A handle to a destroyed
// object reads as null, so code that keeps references across frames never
// touches freed memory.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace rw {

class Object;

// Slot table shared by every engine object of the process.
class ObjectRegistry {
public:
    static void Add(Object* obj);
    static void Remove(Object* obj);
    static Object* Get(uint32_t slot, uint32_t generation) {
        if (slot == 0 || slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot> slots_;
    static std::vector<uint32_t> free_;
};

// Base of every engine object that can be referred to by handle.
class Object {
public:
    Object() = default;
    // Copies are new objects: they get their own slot when registered.
    Object(const Object&) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    friend class ObjectRegistry;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Untyped part of a handle; reflection and copy remapping work on this.
class HandleBase {
public:
    HandleBase() = default;
    explicit HandleBase(const Object* o) { Set(o); }
    Object* object() const { return ObjectRegistry::Get(slot_, generation_); }
    void Set(const Object* o) {
        slot_ = o ? o->slot() : 0;
        generation_ = o ? o->generation() : 0;
    }
    explicit operator bool() const { return object() != nullptr; }
    bool operator==(const HandleBase& o) const {
        return slot_ == o.slot_ && generation_ == o.generation_;
    }

protected:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

template <class T>
class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* o) : HandleBase(o) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& o) : HandleBase(o.get()) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    Handle& operator=(const T* o) {
        Set(o);
        return *this;
    }
};

}  // namespace rw
