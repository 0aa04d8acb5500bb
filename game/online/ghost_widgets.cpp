/*
 * Looks up panel widgets by child name, passing any missing link on as null, and prepares names
 * for display.
 */
#include "game/online/ghost_widgets.h"

#include "game/state/modules.h"

namespace rw {

Text* ChildText(GameObject* parent, const char* name) {
    GameObject* child = parent ? Modules::GetChildGameObject(parent, name) : nullptr;
    return child ? child->GetComponent<Text>() : nullptr;
}

Image* ChildImage(GameObject* parent, const char* name) {
    GameObject* child = parent ? Modules::GetChildGameObject(parent, name) : nullptr;
    return child ? child->GetComponent<Image>() : nullptr;
}

std::string UpperName(std::string name) {
    // Bytes of multi-byte UTF-8 letters lie outside a to z, so they pass through unbroken.
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

}  // namespace rw
