#pragma once
// Layers of object trees.
//
//   SetLayer(obj, layer)   the object and each descendant active in the hierarchy take the layer; an
//                          inactive object below it keeps its layer, and so does everything under that
namespace engine {
class GameObject;
}

namespace Zarvo {

class SceneObjectExtension {
public:
    SceneObjectExtension() = delete;

    static void SetLayer(engine::GameObject* obj, int layer);
};

} // namespace Zarvo
