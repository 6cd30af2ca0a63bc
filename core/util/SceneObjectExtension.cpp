/*
 * Applies a layer to an object and then walks its children recursively, skipping inactive
 * branches.
 */
#include "core/util/SceneObjectExtension.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Zarvo {

namespace {

void SetLayerBelow(engine::Transform* parent, int layer) {
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        if (!child->activeInHierarchy()) continue; // nothing under it is active either
        child->SetLayer(layer);
        SetLayerBelow(child->transform(), layer);
    }
}

} // namespace

void SceneObjectExtension::SetLayer(engine::GameObject* obj, int layer) {
    if (!obj) return;
    // The starting object takes the layer even when inactive; only its descendants are tested. A
    // null object is ignored.
    obj->SetLayer(layer);
    SetLayerBelow(obj->transform(), layer);
}

} // namespace Zarvo
